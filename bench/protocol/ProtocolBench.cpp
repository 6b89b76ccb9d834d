// The protocol file format alone at the scale of 100,000 lines: writing the
// RTF and reading it back, without the window.

#include "core/protocol/ProtocolFile.h"
#include "core/protocol/RtfWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 100000;

// Lines as the evaluations write them, every tenth with a fragment in
// another font and colour, and some Cyrillic.
protocol::Document Protocol()
{
    protocol::Document document;
    const protocol::CharFormat plain = protocol::DefaultCharFormat();
    protocol::CharFormat red = plain;
    red.face = "Times New Roman";
    red.color = protocol::Rgb{255, 0, 0};
    red.italic = true;
    for (int i = 0; i < kLines; ++i) {
        protocol::Line& line = document.lines.emplace_back();
        const std::string text = std::to_string(i) + "*1.5+Sqrt(" + std::to_string(i) + ") = " +
                                 std::to_string(i * 1.5);
        if (i % 10 == 0) {
            line.Append("Сумма ", red);
            line.Append(text, plain);
        } else {
            line.Append(text, plain);
        }
    }
    return document;
}

void BM_WriteRtf(benchmark::State& state)
{
    const protocol::Document document = Protocol();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string rtf = protocol::WriteRtf(document);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    state.counters["lines"] = kLines;
    state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadRtf(benchmark::State& state)
{
    const std::string rtf = protocol::WriteRtf(Protocol());
    std::size_t lines = 0;
    for (auto _ : state) {
        protocol::Document document = protocol::ReadProtocolFile(rtf);
        lines = document.lines.size();
        benchmark::DoNotOptimize(document);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}

BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
