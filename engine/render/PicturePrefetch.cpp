#include "PicturePrefetch.h"

namespace engine {

namespace {
// A browser build has its one thread: the pictures decode as they are loaded.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsToDecodeOn = false;
#else
constexpr bool kThreadsToDecodeOn = true;
#endif
}  // namespace

void PicturePrefetch::start(const std::string& fullPath, int maxSide) {
    if (!kThreadsToDecodeOn || has(fullPath)) return;
    pending.emplace(fullPath, std::async(std::launch::async, [fullPath, maxSide] {
                        return decodePngFileQuietly(fullPath, maxSide);
                    }));
}

std::optional<DecodedPicture> PicturePrefetch::take(const std::string& fullPath) {
    const auto found = pending.find(fullPath);
    if (found == pending.end()) return std::nullopt;
    std::optional<DecodedPicture> picture = found->second.get();
    pending.erase(found);
    return picture;
}

}  // namespace engine
