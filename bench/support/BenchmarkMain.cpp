// The main of every benchmark program: Google Benchmark's own, with its
// defaults set so that ratios against a floor hold on a busy machine. Each
// benchmark runs as several repetitions shuffled among the others', so that a
// program and its floor meet the same load, and the aggregates (median and
// spread) are shown. Flags given on the command line still win.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string repetitions = "--benchmark_repetitions=6";
  std::string aggregates = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args{argv[0], interleave.data(), repetitions.data(), aggregates.data()};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
