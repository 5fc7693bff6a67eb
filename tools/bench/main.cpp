#include <benchmark/benchmark.h>

// Each benchmark registers itself from its own file in this folder.
BENCHMARK_MAIN();
