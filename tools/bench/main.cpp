// torvane-bench: the game's benchmarks, each registered from its own file in this folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A benchmark that cannot set its game up (its room, a screen that never opens) throws: told in one line, it fails
  // the run, rather than abort it.
  size_t matched = 0;
  try {
    matched = benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torvane-bench: %s\n", error.what());
    return 1;
  }
  benchmark::Shutdown();
  // A filter that is no regular expression, or that names no benchmark, has been told in a line already: it must not
  // pass for a run in which nothing was slow.
  return matched == 0 ? 1 : 0;
}
