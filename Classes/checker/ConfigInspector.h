#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Classes/checker/ConfigReport.h"
#include "Classes/checker/SheetFrameNames.h"
#include "engine/files/PropertyList.h"

// The three configuration files as the game loads them; null where one could not be read.
struct ConfigFiles {
    const engine::PlistDictionary* gameInfo = nullptr;
    const engine::PlistDictionary* imagesInfo = nullptr;
    const engine::PlistDictionary* soundsInfo = nullptr;
};

// The checks every configuration rule is made of: a key of the right type, a frame the
// sheets know, a file the lookup finds, a text that fits its field. Each failed check goes
// into the report with the file, the key path and `effect`, what the game would do. Nothing
// here logs through the reader's own accessors, so a check never reports a problem twice.
class ConfigInspector {
public:
    enum class Type { Text, Integer, Real, Flag, Position, Array, Dictionary };
    // A key the game reads, and what its value means to the game.
    struct KeyRule {
        const char* key;
        Type type;
        const char* meaning;
    };

    // `density` names the screen class ("hd" or "sd") whose folder the search paths point at.
    ConfigInspector(ConfigReport& report, std::string density);

    ConfigReport& report() { return problems; }
    const std::string& density() const { return densityName; }

    // A flag of the configuration read quietly: false when absent or not a single value.
    static bool switchedOn(const engine::PlistDictionary& in, const char* key);
    // The file a value came from, relative to the asset root.
    static std::string fileOf(const engine::PlistValue& value);
    static std::string pathOf(const engine::PlistValue& container, const std::string& key);
    static std::string pathOf(const engine::PlistValue& container, std::size_t index);
    void error(const engine::PlistValue& at, const std::string& what);
    void warning(const engine::PlistValue& at, const std::string& what);

    // The value under `key`, or null. Absent or of another type is an error saying `effect`.
    const engine::PlistValue* require(const engine::PlistDictionary& in, const std::string& key,
                                      Type type, const std::string& effect);
    // The same, but an absent key is allowed and reported by nobody.
    const engine::PlistValue* optional(const engine::PlistDictionary& in, const std::string& key,
                                       Type type, const std::string& effect);
    const engine::PlistArray* requireArray(const engine::PlistDictionary& in,
                                           const std::string& key, const std::string& effect);
    const engine::PlistDictionary* requireDictionary(const engine::PlistDictionary& in,
                                                     const std::string& key,
                                                     const std::string& effect);
    // Every key of `rules` in `in`, each one required.
    void requireKeys(const engine::PlistDictionary& in, const std::vector<KeyRule>& rules);
    // Element `index` of `array` (null and an error when it is missing or of another type).
    const engine::PlistValue* element(const engine::PlistArray& array, std::size_t index, Type type,
                                      const std::string& effect);
    // A value found: of the container kind `type` asks for, or a scalar that reads as one.
    // A number that reads as 0 only because the text has none is a warning.
    bool check(const engine::PlistValue& value, Type type, const std::string& effect);

    // Reads the frame names of the four sheets the search paths find; a sheet missing, broken
    // or without its texture is an error.
    void loadSheets();
    // A text value naming a sprite frame of the sheets.
    void frameName(const engine::PlistValue& value, const std::string& effect);
    // An animation: frame names, at most 32, at least one when `needsOne`.
    void frameList(const engine::PlistValue& value, bool needsOne, const std::string& effect);
    // A frame the program itself names.
    void fixedFrame(const std::string& name, const std::string& effect);
    // A file the game opens by this asset path; `source` is the value that named it, if any.
    // Its full path, or empty and an error.
    std::string file(const std::string& path, const engine::PlistValue* source,
                     const std::string& effect);
    // Such a file that must also decode as the game decodes it: a picture, a bitmap font
    // with a glyph for each character of `shown`, a sound.
    void picture(const std::string& path, const engine::PlistValue* source,
                 const std::string& effect);
    void font(const std::string& path, const std::string& shown, const std::string& effect);
    void sound(const std::string& path, const engine::PlistValue* source,
               const std::string& effect);
    // `prefix` + the value's text must leave room for the terminator in a field of
    // `fieldSize` bytes.
    void fits(const engine::PlistValue& value, std::size_t prefix, std::size_t fieldSize,
              const std::string& effect);

private:
    // A file found by `file` whose content `problemOf` finds no fault with.
    void decodes(const std::string& path, const engine::PlistValue* source,
                 const std::string& effect,
                 const std::function<std::string(const std::string& fullPath)>& problemOf);
    // An error on the value that named the file, or on the file itself.
    void fileError(const std::string& path, const engine::PlistValue* source,
                   const std::string& what);

    ConfigReport& problems;
    std::string densityName;
    SheetFrameNames sheets;
};
