#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The distinct files of a record of opens, fonts first so that their page pictures decode
// once, through the texture cache, as in the game.
std::vector<std::string> decodingOrder(const std::map<std::string, int>& opens);
int countOpens(const std::map<std::string, int>& opens);
// "GameInfo.plist x4, ImagesInfo.plist x2": each file's name and how often it was opened.
std::string describeOpens(const std::map<std::string, int>& opens);

// Reads and decodes each file once with the engine's own readers and nothing else: property
// lists into dictionaries, PNG pictures into textures, bitmap fonts into glyph tables, any
// other file into bytes. What was made stays in the caches and the pool for the caller to drop.
// Answers how many files gave what they should.
std::size_t readAndDecode(const std::vector<std::string>& fullPaths);

}  // namespace bench
