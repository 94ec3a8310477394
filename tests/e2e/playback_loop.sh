#!/usr/bin/env bash
# The real player at 1280x720 with a settings document listing a red and a green clip: the screen must
# show both colours, and one of them again, so the list plays and loops.
set -euo pipefail
player="$1"
clips="$2"
if [ -z "${PLAYBACK_INSIDE_XVFB:-}" ]; then
    export PLAYBACK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

root=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$root"' EXIT
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_RUNTIME_DIR="$root/runtime"
export LUMALOOP_MPV_AO=null
local_folder="$XDG_DATA_HOME/lumaloop/LocalState"
mkdir -p "$local_folder" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '<Lumaloop Platform="WINDOWS">\r\n\t<LumaloopSettings>\r\n\t\t<Playlists>\r\n\t\t\t<Playlist>\r\n\t\t\t\t<PlaylistModel Path="%s" IsFile="true"></PlaylistModel>\r\n\t\t\t\t<PlaylistModel Path="%s" IsFile="true"></PlaylistModel>\r\n\t\t\t</Playlist>\r\n\t\t</Playlists>\r\n\t</LumaloopSettings>\r\n</Lumaloop>' \
    "$clips/red.mp4" "$clips/green.mp4" >"$local_folder/Lumaloop.settings"

matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
"$player" >"$root/player.log" 2>&1 &
for _ in $(seq 100); do grep -q "Page shown: Lumaloop.View.MainPage" "$root/player.log" && break; sleep 0.1; done

# The screen's mean colour, sampled for about eight seconds (the clips last one second each).
seen=""
for _ in $(seq 40); do
    colour=$(import -window root -resize 1x1 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}')
    red=$((16#${colour:1:2})) green=$((16#${colour:3:2}))
    if [ "$red" -gt 150 ] && [ "$green" -lt 60 ]; then seen+="R"; elif [ "$green" -gt 80 ] && [ "$red" -lt 60 ]; then seen+="G"; fi
    sleep 0.2
done
echo "Colours seen: $seen"
# Red, then green, then red again: the list played in order and came round.
if ! grep -q "R.*G.*R\|G.*R.*G" <<<"$seen"; then
    echo "The player did not loop its two clips" >&2
    cat "$root/player.log" >&2
    exit 1
fi
