#pragma once

#include <gtest/gtest.h>

#include <string>

#include "asset_lookup.h"
#include "config_files.h"
#include "content_names.h"
#include "plist_values.h"

// Tests of the configuration files as the sd lookup finds them (both densities share them).
class ConfiguredContent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config.complete()) << joinedLines(config.complaints()); }

    const engine::PlistDictionary& game() const { return config.game(); }
    const engine::PlistDictionary& images() const { return config.images(); }

    // Every element of section `name` is a dictionary; answers them.
    std::vector<const engine::PlistDictionary*> entriesOfSection(const std::string& name) const {
        const engine::PlistArray* section = arrayAt(game(), name);
        const auto entries = entriesOf(section);
        EXPECT_EQ(entries.size(), countOf(section))
            << "GameInfo.plist: " << name << " holds something other than dictionaries";
        return entries;
    }

    static void expectKeys(const engine::PlistDictionary& entry,
                           const std::vector<std::string>& keys) {
        const auto missing = missingKeys(entry, keys);
        EXPECT_TRUE(missing.empty()) << describe(entry) << " lacks" << joinedLines(missing);
    }

    // ImagesInfo.plist's `key` holds one frame list per kind, each at most kMaxFrames long
    // and, for a living animation, not empty.
    void expectFrameLists(const std::string& key, std::size_t kinds, bool living) const {
        const engine::PlistArray* lists = arrayAt(images(), key);
        EXPECT_EQ(countOf(lists), kinds) << key << ": one frame list per kind";
        for (std::size_t index = 0; index < countOf(lists); ++index) {
            const engine::PlistArray* list = listAt(lists, index);
            const std::size_t frames = countOf(list);
            EXPECT_TRUE(list && frames <= kMaxFrames && (frames > 0 || !living))
                << key << "[" << index << "]: " << (list ? "" : "not a list, ") << frames
                << " frames";
        }
    }

    AssetLookup lookup{kSd};
    ConfigFiles config;
};
