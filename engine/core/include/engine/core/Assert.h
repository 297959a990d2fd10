#pragma once

namespace engine {
[[noreturn]] void assertionFailed(const char* expression, const char* file, int line);
}

// Invariant check that stays on in release builds and names the failed expression.
#define ENGINE_ASSERT(expr) \
    ((expr) ? (void)0 : ::engine::assertionFailed(#expr, __FILE__, __LINE__))
