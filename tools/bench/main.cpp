// torvane-bench: the game's benchmarks, each registered from its own file in this folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A benchmark that cannot set its game up (its room, a screen that never opens) throws: told in one line, it fails
  // the run, rather than abort it.
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torvane-bench: %s\n", error.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
