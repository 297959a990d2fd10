#include "PngDecoder.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/FileLimits.h"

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

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, name and CRC around the data

std::uint64_t chunkLength(const unsigned char* at) {
    return std::uint64_t(at[0]) << 24 | std::uint64_t(at[1]) << 16 | std::uint64_t(at[2]) << 8 |
           at[3];
}

struct PngFile {
    std::vector<unsigned char> bytes;
    std::uint64_t size = 0;  // of the whole file
};

// The file chunk by chunk up to the end of its IEND chunk: nothing after it is read, and a
// file that would pass kPictureMaxBytes is refused before its data is. A file that is not a
// PNG or ends inside a chunk comes back as far as it goes, for the checks that follow. None,
// with what is wrong in `problem`, when it cannot be read.
std::optional<PngFile> readPngFile(const std::string& fullPath, std::string& problem) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        problem = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    PngFile file;
    file.size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::vector<unsigned char>& bytes = file.bytes;
    const auto take = [&](std::uint64_t count) {
        const std::size_t at = bytes.size();
        bytes.resize(at + count);
        in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(count));
        bytes.resize(at + static_cast<std::size_t>(in.gcount()));
        return bytes.size() == at + count;
    };
    bool more = take(kSignatureBytes) && png_sig_cmp(bytes.data(), 0, kSignatureBytes) == 0;
    while (more && take(8)) {
        const std::size_t at = bytes.size() - 8;
        const std::uint64_t length = chunkLength(&bytes[at]);
        if (at + kChunkFrameBytes + length > file.size) break;
        if (at + kChunkFrameBytes + length > kPictureMaxBytes) {
            problem =
                "picture file larger than " + std::to_string(kPictureMaxBytes) + " bytes; not read";
            return std::nullopt;
        }
        more = take(length + 4) && std::memcmp(&bytes[at + 4], "IEND", 4) != 0;
    }
    if (in.bad()) {
        problem = "read failed";
        return std::nullopt;
    }
    return file;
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
std::string chunkPastTheEnd(const PngFile& png) {
    const std::vector<unsigned char>& file = png.bytes;
    // Not a PNG file at all: libpng says so.
    if (file.size() < kSignatureBytes || png_sig_cmp(file.data(), 0, kSignatureBytes) != 0)
        return {};
    for (std::size_t at = kSignatureBytes; at + 8 <= file.size();) {
        const std::uint64_t length = chunkLength(&file[at]);
        if (at + kChunkFrameBytes + length > file.size()) {
            return "a chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes; the file has " + std::to_string(png.size);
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

// The picture of the file at `fullPath`, or none with what is wrong in `problem`.
std::optional<DecodedPicture> decodePng(const std::string& fullPath, int maxSide,
                                        std::string& problem) {
    const auto file = readPngFile(fullPath, problem);
    if (!file) return std::nullopt;
    const std::vector<unsigned char>& bytes = file->bytes;
    if (problem = chunkPastTheEnd(*file); !problem.empty()) {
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
    std::string problem;
    auto picture = decodePng(fullPath, maxSide, problem);
    if (!picture) log("%s: %s", fullPath.c_str(), problem.c_str());
    return picture;
}

std::optional<DecodedPicture> decodePngFileQuietly(const std::string& fullPath, int maxSide) {
    std::string problem;
    return decodePng(fullPath, maxSide, problem);
}

}  // namespace engine
