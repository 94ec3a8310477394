#include "logging/Logger.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using Utility::Logger::Logger;
using namespace std::chrono_literals;

namespace {

std::string g_logPath;

std::size_t CountLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

// The producer's cost of one call while the writer runs: each call is timed on its own, and the counter is
// the mean over the producer threads of each thread's median.
void LogMessageCall(benchmark::State& state)
{
    std::vector<std::int64_t> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Logger::LogMessage("benchmark record");
        samples.push_back((std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    state.counters["median_ns"]
        = benchmark::Counter(static_cast<double>(samples[samples.size() / 2]), benchmark::Counter::kAvgThreads);
}
BENCHMARK(LogMessageCall)->Threads(8)->Iterations(50000)->UseRealTime();

// Records per second reaching the file: 8 producers log a batch into an emptied log, timed until the writer
// has appended the last; every record must be in the file.
void RecordsWritten(benchmark::State& state)
{
    constexpr int producers = 8;
    const int perProducer = static_cast<int>(state.range(0)) / producers;
    const std::size_t batch = static_cast<std::size_t>(perProducer) * producers;
    double records = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (!Logger::Drain(120s)) {
            state.SkipWithError("the writer did not drain");
            break;
        }
        ::unlink(g_logPath.c_str());
        auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p)
            threads.emplace_back([perProducer] {
                for (int i = 0; i < perProducer; ++i)
                    Logger::LogMessage("throughput record");
            });
        for (auto& thread : threads)
            thread.join();
        if (!Logger::Drain(120s)) {
            state.SkipWithError("the writer did not drain");
            break;
        }
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        if (CountLines(g_logPath) != batch) {
            state.SkipWithError("records were lost");
            break;
        }
        records += static_cast<double>(batch);
        seconds += elapsed;
    }
    state.counters["records_per_s"] = seconds > 0 ? records / seconds : 0;
}
BENCHMARK(RecordsWritten)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Platform::Testing::TemporaryXdgFolders folders;
    g_logPath = folders.LocalFolder() + "/Lumaloop_ServiceLog.txt";
    // An existing log, so the path is known from the first record on.
    std::ofstream(g_logPath).flush();
    Logger::LogMessage("benchmark start");
    Logger::Drain(10s);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Logger::Drain(120s);
    return 0;
}
