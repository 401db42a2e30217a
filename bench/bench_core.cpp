// Engine core benchmarks: an idle frame, Instantiate of a template.
#include <benchmark/benchmark.h>
