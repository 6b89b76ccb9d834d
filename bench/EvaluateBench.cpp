// Evaluate and FormatResult over the expressions people type.

#include "ExpressionCorpus.h"

#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"
#include "core/format/ResultFormat.h"

#include <benchmark/benchmark.h>

namespace {

// Built on the first call, which comes before the timed loop, so generating the 100,000
// expressions is not measured; later runs reuse the same list.
const std::vector<std::string>& Corpus()
{
    static const std::vector<std::string> corpus = ExpressionCorpus().Take(100000);
    return corpus;
}

void BM_EvaluateAndFormat(benchmark::State& state)
{
    const auto& corpus = Corpus();
    // Built once ahead of the loop, so the timing holds evaluation and formatting only.
    const std::string picture = BuildResultFormat(false, 6, false);
    const Separators separators;
    EvalContext context;
    std::size_t i = 0;
    std::size_t failed = 0;
    for (auto _ : state) {
        // The remainder wraps the index: pass 100,000 takes expression 0 again.
        const std::string& text = corpus[i++ % corpus.size()];
        try {
            benchmark::DoNotOptimize(FormatResult(Evaluate(text, context), picture, separators));
        } catch (const Exception&) {
            // A throwing expression is counted and the run goes on; its time stays in the
            // measurement.
            ++failed;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["failed_share"] =
        benchmark::Counter(static_cast<double>(failed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EvaluateAndFormat);

void BM_EvaluateMillionTermSum(benchmark::State& state)
{
    // "1" and 999,999 times "+1" make 1,999,999 characters, just within the reserve.
    std::string sum = "1";
    sum.reserve(2000000);
    for (int i = 1; i < 1000000; ++i)
        sum += "+1";
    EvalContext context;
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(sum, context));
    // Items are terms here, so the rate reads as terms per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000000);
}
BENCHMARK(BM_EvaluateMillionTermSum)->Unit(benchmark::kMillisecond);

} // namespace
