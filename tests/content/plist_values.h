#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/files/PropertyList.h"

// Optional lookups into loaded property lists. The engine's required lookups log every
// absence; these stay silent so that a check reports what is missing in its own words.
const engine::PlistArray* arrayAt(const engine::PlistDictionary& dictionary,
                                  const std::string& key);
const engine::PlistDictionary* dictionaryAt(const engine::PlistDictionary& dictionary,
                                            const std::string& key);
// Empty when absent or not text.
std::string textAt(const engine::PlistDictionary& dictionary, const std::string& key);
int intAt(const engine::PlistDictionary& dictionary, const std::string& key);
double realAt(const engine::PlistDictionary& dictionary, const std::string& key);

std::size_t countOf(const engine::PlistArray* array);
// Element `index` when it is an array, else null.
const engine::PlistArray* listAt(const engine::PlistArray* array, std::size_t index);
// The dictionaries among the elements of `array`, in order; none for null.
std::vector<const engine::PlistDictionary*> entriesOf(const engine::PlistArray* array);

// "GameInfo.plist: GFO_Bosses[2].OB_BossType", for failure messages.
std::string describe(const engine::PlistValue& value);
std::string describe(const engine::PlistValue& value, const std::string& key);

// Those of `keys` that `dictionary` lacks.
std::vector<std::string> missingKeys(const engine::PlistDictionary& dictionary,
                                     const std::vector<std::string>& keys);
