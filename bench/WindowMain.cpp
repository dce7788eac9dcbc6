// The entry of the window benchmarks: the benchmarks the command line asks for, then the shared
// window destroyed before the program's static objects.

#include "bench/BenchWindow.h"

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv) ? 0 : 1;
}
