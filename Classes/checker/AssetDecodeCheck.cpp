/*
 * Opens an asset and answers with an empty string when it is usable, or with words for what is
 * wrong. Pictures and fonts go through the engine's loaders, while a sound is judged by its size
 * and the tags in its header bytes. sound() recognises the container first and hands Ogg and RIFF
 * files to helpers that look further into the same bytes.
 */
#include "Classes/checker/AssetDecodeCheck.h"

#include <cstring>
#include <vector>

#include "engine/files/FileLimits.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/text/BMFont.h"

namespace {

constexpr const char* kSeeLog = " (the log says why)";

// The size test comes first, so a header that ends early counts as a mismatch and is not read past
// its end.
bool startsWith(const std::vector<unsigned char>& bytes, std::size_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    return bytes.size() >= at + length && std::memcmp(&bytes[at], text, length) == 0;
}

// An Ogg stream's first page carries the codec's identification packet.
std::string oggProblem(const std::vector<unsigned char>& head) {
    constexpr std::size_t kSegmentCountAt = 26;
    if (head.size() <= kSegmentCountAt) return "an Ogg file cut short in its first page";
    // Byte 26 counts the segments and their one-byte lengths follow, so with one segment the
    // packet starts at 26 + 1 + 1 = 28.
    const std::size_t packet = kSegmentCountAt + 1 + head[kSegmentCountAt];
    if (startsWith(head, packet, "\x01vorbis") || startsWith(head, packet, "OpusHead")) return {};
    return "an Ogg file whose first page holds no Vorbis or Opus stream";
}

std::string waveProblem(const std::vector<unsigned char>& head) {
    // sound() has matched RIFF at 0; a four-byte size follows, so the form type is at 8 and the
    // first chunk at 12.
    if (!startsWith(head, 8, "WAVE")) return "a RIFF file that is not WAVE audio";
    if (!startsWith(head, 12, "fmt ")) return "a WAVE file without its format chunk first";
    return {};
}

}  // namespace

namespace AssetDecodeCheck {

std::string picture(const std::string& fullPath) {
    if (engine::Texture2D::createWithPngFile(fullPath, 1.0f)) return {};
    return std::string("not a PNG picture the game can decode") + kSeeLog;
}

std::string font(const std::string& path, const std::string& fullPath, const std::string& shown) {
    const auto bytes =
        engine::FileUtils::shared().readFileWithin(fullPath, engine::kFontMaxBytes, "font");
    if (!bytes) return std::string("cannot be read as a font") + kSeeLog;
    const engine::BMFont* font = engine::BMFont::createFromText(
        std::string(bytes->begin(), bytes->end()), fullPath, engine::FileUtils::directoryOf(path));
    // Stops at the first character without a usable glyph; the cast keeps bytes above 127 from
    // becoming negative codes.
    for (const char shownCharacter : shown) {
        const engine::BMFontGlyph* glyph = font->glyph(static_cast<unsigned char>(shownCharacter));
        if (!glyph) return std::string("no glyph for \"") + shownCharacter + "\"";
        if (!font->pageTexture(glyph->page))
            return "the picture of page " + std::to_string(glyph->page) + " (holding \"" +
                   shownCharacter + "\") cannot be loaded" + kSeeLog;
    }
    return {};
}

std::string sound(const std::string& fullPath) {
    const engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.fitsLimit(fullPath, engine::kSoundMaxBytes, "sound"))
        return std::string("too large or unreadable") + kSeeLog;
    constexpr std::size_t kHeaderBytes = 64;
    const auto head = files.readFile(fullPath, kHeaderBytes);
    if (!head) return std::string("unreadable") + kSeeLog;
    if (startsWith(*head, 0, "OggS")) return oggProblem(*head);
    if (startsWith(*head, 0, "RIFF")) return waveProblem(*head);
    // These two are accepted on their tag alone.
    if (startsWith(*head, 0, "fLaC") || startsWith(*head, 0, "ID3")) return {};
    return "not a sound file the game can play (neither Ogg, WAVE, FLAC nor MP3)";
}

}  // namespace AssetDecodeCheck
