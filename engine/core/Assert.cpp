/*
 * Reports a failed assertion on standard error, flushes it because abort() need not, and ends the
 * process.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertionFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
