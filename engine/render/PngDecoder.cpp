#include "PngDecoder.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// Deflate cannot compress better than 1032 to 1, so a file of N bytes never inflates to
// more than 1032 N bytes of picture data.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// Where the bit depth and colour type sit: after the 8-byte signature, the IHDR chunk's
// length and name, and its width and height. libpng has checked that IHDR comes first.
constexpr std::size_t kBitDepthOffset = 24;
constexpr std::size_t kColourTypeOffset = 25;

int channelsOfColourType(std::uint8_t colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;  // grey, palette
    }
}

// The fewest bytes of picture data the header's size needs once inflated.
std::uint64_t leastPictureBytes(const png_image& image, const std::vector<unsigned char>& file) {
    if (file.size() <= kColourTypeOffset) return 0;
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(file[kBitDepthOffset]) *
                                       channelsOfColourType(file[kColourTypeOffset]);
    return static_cast<std::uint64_t>(image.width) * image.height * bitsPerPixel / 8;
}

// libpng allocates what an ancillary chunk's length claims (up to 2 GiB) before it finds the
// data missing, so every chunk's length is checked against the file first. Answers what is
// wrong, or empty text.
std::string chunkPastTheEnd(const std::vector<unsigned char>& file) {
    constexpr std::size_t kSignatureBytes = 8;
    constexpr std::size_t kChunkFrameBytes = 12;  // length, name and CRC around the data
    // Not a PNG file at all: libpng says so.
    if (file.size() < kSignatureBytes || png_sig_cmp(file.data(), 0, kSignatureBytes) != 0)
        return {};
    for (std::size_t at = kSignatureBytes; at + 8 <= file.size();) {
        const std::uint64_t length = std::uint64_t(file[at]) << 24 |
                                     std::uint64_t(file[at + 1]) << 16 |
                                     std::uint64_t(file[at + 2]) << 8 | file[at + 3];
        if (at + kChunkFrameBytes + length > file.size()) {
            return "a chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes; the file has " + std::to_string(file.size());
        }
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0) break;
        at += kChunkFrameBytes + length;
    }
    return {};
}

// What is wrong with a header that claims more than the limit or than the file's data can
// hold; empty text when it fits.
std::string headerProblem(const png_image& image, const std::vector<unsigned char>& file,
                          int maxSide) {
    const auto limit = static_cast<png_uint_32>(maxSide);
    if (image.width > limit || image.height > limit) {
        return "picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
               " pixels is larger than " + std::to_string(maxSide) + " on a side";
    }
    if (leastPictureBytes(image, file) > file.size() * kMaxDeflateRatio) {
        return "damaged PNG picture (" + std::to_string(file.size()) + " bytes cannot hold " +
               std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels)";
    }
    return {};
}

// The picture in `bytes`, or none with what is wrong in `problem`.
std::optional<DecodedPicture> decodePng(const std::vector<unsigned char>& bytes, int maxSide,
                                        std::string& problem) {
    if (problem = chunkPastTheEnd(bytes); !problem.empty()) {
        problem = "damaged PNG picture (" + problem + ")";
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("not a readable PNG picture (") + image.message + ")";
        return std::nullopt;
    }
    if (problem = headerProblem(image, bytes, maxSide); !problem.empty()) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Every colour type, bit depth and palette comes out as 8-bit RGBA, rows top-down.
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture picture;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        problem = std::string("damaged PNG picture (") + image.message + ")";
        return std::nullopt;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

}  // namespace

std::optional<DecodedPicture> decodePngFile(const std::string& fullPath, int maxSide) {
    const auto bytes = FileUtils::shared().readFile(fullPath);
    if (!bytes) return std::nullopt;
    std::string problem;
    auto picture = decodePng(*bytes, maxSide, problem);
    if (!picture) log("%s: %s", fullPath.c_str(), problem.c_str());
    return picture;
}

std::optional<DecodedPicture> decodePngFileQuietly(const std::string& fullPath, int maxSide) {
    std::ifstream in(fullPath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    std::string problem;
    return in.bad() ? std::nullopt : decodePng(bytes, maxSide, problem);
}

}  // namespace engine
