#!/usr/bin/env bash
# An operator's walk through the real player at 1280x720: five taps, the default password, the playlist
# page, a URL added, the back arrow; the settings document on disk must then hold the URL. A screenshot of
# each screen is kept in the folder given as the second argument.
set -euo pipefail
player="$1"
shots="$2"
mkdir -p "$shots"
if [ -z "${WALK_INSIDE_XVFB:-}" ]; then
    export WALK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

root=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$root"' EXIT
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_RUNTIME_DIR="$root/runtime"
mkdir -p "$XDG_DATA_HOME/lumaloop/LocalState" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_DATA_HOME/lumaloop/LocalState/Lumaloop.settings"
url="https://videos.example/walk.mp4"

matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
"$player" >"$root/player.log" 2>&1 &
for _ in $(seq 100); do grep -q "Page shown: Lumaloop.View.MainPage" "$root/player.log" && break; sleep 0.1; done

shot() { sleep 1.5; import -window root "$shots/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; }

shot 01-player
for _ in 1 2 3 4 5; do click 640 360; sleep 0.1; done
shot 02-password
xdotool type 1234
xdotool key Return # Enter chooses the prompt's OK
shot 03-settings-menu
click 250 163 # Lumaloop Settings
shot 04-lumaloop-settings
click 160 251 # Playlist
shot 05-playlist
click 548 160 # Add a video URL
sleep 1
xdotool type "$url"
shot 06-add-url
click 741 445 # Add
shot 07-playlist-with-url
click 48 48 # back arrow: saves the settings document
shot 08-lumaloop-settings-again

for _ in $(seq 50); do grep -q "$url" "$settings" 2>/dev/null && break; sleep 0.1; done
if ! grep -q "$url" "$settings"; then
    echo "The settings document does not hold $url:" >&2
    cat "$settings" >&2 || true
    exit 1
fi
echo "The settings document holds $url; screenshots in $shots"
