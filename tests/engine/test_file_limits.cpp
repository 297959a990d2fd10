// Each kind of file has a size limit checked before it is read; the big files are sparse,
// made here, so they take no disk space and are never committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileLimits.h"
#include "engine/render/Texture2D.h"
#include "engine/text/BMFont.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestFiles.h"

using namespace engine;

namespace {
// What this process has read from files so far ("rchar" of /proc/self/io).
std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

std::string copyOf(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

// Zeros added to the end of the file without writing them.
void growSparse(const std::string& path, std::uintmax_t extra) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + extra);
}

void append(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}
}  // namespace

// A 2 x 1 picture followed by 200 MB of zeros: only the picture is read.
TEST(FileLimits, NothingAfterAPngsEndChunkIsRead) {
    TempDir temp;
    const std::string png = copyOf(resourceFixture("png/rgba.png"), temp.file("padded.png"));
    growSparse(png, std::uintmax_t(200) << 20);
    const std::uint64_t before = bytesReadSoFar();
    Texture2D* texture = Texture2D::createWithPngFile(png, 1.0f);
    const std::uint64_t read = bytesReadSoFar() - before;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 2);
    EXPECT_LT(read, 1u << 20);
    AutoreleasePool::current().drain();
}

TEST(FileLimits, AFileLargerThanItsKindAllowsIsRefusedByName) {
    TempDir temp;
    ScopedFileLookup lookup(temp.path(), {});
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recorder = backend.get();
    AudioEngine::shared().setBackend(std::move(backend));

    // A picture whose second chunk is larger than any picture may be.
    const std::string png = temp.file("huge.png");
    const std::string picture = fileText(resourceFixture("png/rgba.png"));
    std::ofstream(png, std::ios::binary)
        << picture.substr(0, 33) << std::string("\x04\x10\x00\x00prVt", 8);
    growSparse(png, (std::uintmax_t(65) << 20) + 4);
    append(png, picture.substr(33));
    {
        LogCapture log;
        EXPECT_EQ(Texture2D::createWithPngFile(png, 1.0f), nullptr);
        EXPECT_TRUE(log.has({png, "picture file larger than 67108864 bytes"}));
    }

    const std::string font = temp.file("huge.fnt");
    std::ofstream(font) << "info face=\"huge\" size=12\ncommon lineHeight=14 base=11\n";
    growSparse(font, kFontMaxBytes);
    {
        LogCapture log;
        EXPECT_EQ(BMFont::fontForFile(font), nullptr);
        EXPECT_TRUE(log.has({font, "font file larger than"}));
    }

    const std::string music = temp.file("huge.ogg");
    std::ofstream(music) << "OggS";
    growSparse(music, kSoundMaxBytes);
    {
        LogCapture log;
        AudioEngine::shared().playBackgroundMusic(music, true);
        AudioEngine::shared().preloadEffect(music);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& line) {
                                    return line.find(music + ": sound file larger than") == 0;
                                }),
                  2);
        EXPECT_TRUE(recorder->calls().empty());
    }
    AudioEngine::shared().setBackend(nullptr);
}
