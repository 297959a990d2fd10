// Inputs the fuzzers (fuzz/) found to break a reader or its writer, kept as tests of the
// behaviour that was expected of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/files/UserDefault.h"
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
