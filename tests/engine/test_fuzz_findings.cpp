// Inputs the fuzzers (fuzz/) found to break a reader or its writer, kept as tests of the
// behaviour that was expected of them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/files/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

using engine::UserDefault;

// Reals beyond the 64-bit integer range made libplist's writer convert them to an integer
// while sizing its output; whatever the library does inside, every float a game can store
// must come back from the file as it was.
TEST(FuzzFindings, ExtremeSettingsValuesSurviveAFlushAndAReload) {
    using Limits = std::numeric_limits<float>;
    const float reals[] = {1e20f,
                           -9.3e18f,
                           Limits::max(),
                           -Limits::max(),
                           Limits::infinity(),
                           -Limits::infinity(),
                           Limits::denorm_min(),
                           0.0f};
    const int integers[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    TempDir temp;
    const std::string path = temp.file(UserDefault::kStoreFileName);
    {
        UserDefault store(path);
        for (std::size_t index = 0; index < std::size(reals); ++index)
            store.setFloatForKey("real_" + std::to_string(index), reals[index]);
        for (std::size_t index = 0; index < std::size(integers); ++index)
            store.setIntegerForKey("integer_" + std::to_string(index), integers[index]);
        store.setFloatForKey("nan", std::nanf(""));
        ASSERT_TRUE(store.flush());
    }
    const UserDefault store(path);
    for (std::size_t index = 0; index < std::size(reals); ++index)
        EXPECT_EQ(store.getFloatForKey("real_" + std::to_string(index), -1.0f), reals[index])
            << "real " << index;
    for (std::size_t index = 0; index < std::size(integers); ++index)
        EXPECT_EQ(store.getIntegerForKey("integer_" + std::to_string(index), -1), integers[index]);
    EXPECT_TRUE(std::isnan(store.getFloatForKey("nan", 0.0f)));
}

namespace {
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    return bytes;
}
}  // namespace

// A 60-byte picture whose second chunk claims 1,934,772,034 bytes: libpng allocated that much
// while reading the header, before any of our checks ran.
TEST(FuzzFindings, APngChunkLongerThanTheFileIsRefusedBeforeLibpngReadsIt) {
    const std::string png = fromHex(
        "89504e470d0a1a0a0000000d4948445200000010000000080806000000f0767f9773524742695458744b"
        "48445200ae426082002d49454e44ae426082");
    ASSERT_EQ(png.size(), 60u);
    TempDir folder;
    const std::string path = folder.file("claims.png");
    std::ofstream(path, std::ios::binary) << png;
    LogCapture log;
    EXPECT_EQ(engine::Texture2D::createWithPngFile(path, 1.0f), nullptr);
    EXPECT_TRUE(log.has({path, "damaged PNG", "claims 1934772034 bytes", "the file has 60"}));
}
