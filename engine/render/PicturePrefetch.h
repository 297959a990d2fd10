#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

#include "PngDecoder.h"

namespace engine {

// Pictures being decoded on threads of their own, by full path, until the game thread takes
// them: a texture that a coming screen needs is then made without waiting for its decode.
class PicturePrefetch {
public:
    // Starts decoding `fullPath` unless it is already on its way.
    void start(const std::string& fullPath, int maxSide);
    bool has(const std::string& fullPath) const { return pending.count(fullPath) != 0; }
    // The decoded picture, waiting for it if need be; none when it was never started or did
    // not decode (the caller then decodes on its own thread, which says why).
    std::optional<DecodedPicture> take(const std::string& fullPath);
    // Waits for every decode still running and drops what they made.
    void clear() { pending.clear(); }

private:
    std::map<std::string, std::future<std::optional<DecodedPicture>>> pending;
};

}  // namespace engine
