/*
 * Measures turning a generated settings object into XML, reading that XML back, and a bare libxml2
 * pass over the same text. Input is prepared before each timed loop, and byte counts are set after
 * it, so the results also show throughput. Comparing the last two shows how much of the reading
 * time goes beyond parsing.
 */
#include "app/persistence/ObjectXMLSerializer.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

using namespace Lumaloop;
using Settings = Common::ObjectXMLSerializer<Model::SettingsModel>;

namespace {

// A settings document with 1,000 playlist entries, local files and web URLs alternating.
std::shared_ptr<Model::SettingsModel> LargeSettings()
{
    auto settings = std::make_shared<Model::SettingsModel>();
    auto& playlist = *settings->lumaloopSettingsmodel->playlists->Playlist;
    for (int i = 0; i < 1000; ++i) {
        auto entry = std::make_shared<Model::PlaylistModel>();
        entry->IsFile = i % 2 == 0;
        // Entry 0 is a file and entry 1 a URL; the "&" in the URLs has to be escaped in XML, so
        // both directions also exercise escaping.
        entry->Path = entry->IsFile
            ? "/home/kiosk/Videos/Lobby/clip-" + std::to_string(i) + ".mp4"
            : "https://media.example.org/loops/clip-" + std::to_string(i) + ".mp4?quality=1080&v=2";
        playlist.Append(std::move(entry));
    }
    return settings;
}

void Serialize(benchmark::State& state)
{
    auto settings = LargeSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::SerializeXml(settings));
    // One more serialization, after the timed loop, just to learn the size of the text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Settings::SerializeXml(settings).size()));
}
BENCHMARK(Serialize)->Unit(benchmark::kMicrosecond);

void Deserialize(benchmark::State& state)
{
    std::string text = Settings::SerializeXml(LargeSettings());
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::DeserializeXml(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Deserialize)->Unit(benchmark::kMicrosecond);

// The floor for Deserialize: libxml2's text reader visiting every node of the same text with the same
// options, building nothing.
void BareTextReaderPass(benchmark::State& state)
{
    std::string text = Settings::SerializeXml(LargeSettings());
    for (auto _ : state) {
        xmlTextReaderPtr reader
            = xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
        int nodes = 0;
        // The reader returns 1 for a node, 0 at the end and -1 on an error, so either of the last
        // two ends the pass.
        while (xmlTextReaderRead(reader) == 1)
            ++nodes;
        xmlFreeTextReader(reader);
        // Keeps the count in use, so the compiler cannot drop it.
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareTextReaderPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
