#include "PicturePrefetch.h"

namespace engine {

void PicturePrefetch::start(const std::string& fullPath, int maxSide) {
    if (has(fullPath)) return;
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
