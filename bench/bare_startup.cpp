// The floor for the runner's start-up as a whole process: a process that reads and decodes
// the files named on its command line with the engine's own readers (property lists,
// pictures, fonts) and ends. It links the engine alone, so its own start (loading, linking)
// is the least a program that reads these files pays.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/FileDecoding.h"

int main(int argc, char** argv) {
    const std::vector<std::string> paths(argv + 1, argv + argc);
    const std::size_t made = bench::readAndDecode(paths);
    if (made != paths.size()) {
        std::fprintf(stderr, "bare_startup: %zu of %zu files did not decode\n", paths.size() - made,
                     paths.size());
        return 1;
    }
    return 0;
}
