/*
 * Looks entries up in the property lists, tests that they hold what the game expects, and reports
 * problems with their file and key path. The lookups go through check(), which tests the kind
 * first and then the text; they return null for an entry the caller cannot use, already reported
 * if it was present. Frame names are compared with the sheets read by loadSheets(), which must
 * therefore run first. Pictures, fonts and sounds share decodes(), which finds the file and then
 * passes it to a decoder test. The effect that callers pass in ends the message with the
 * consequence for the game.
 */
#include "Classes/checker/ConfigInspector.h"

#include <cctype>
#include <utility>

#include "Classes/checker/AssetDecodeCheck.h"
#include "Classes/common/FrameLookup.h"
#include "engine/files/FileUtils.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;

namespace {

const char* kindName(PlistValue::Kind kind) {
    switch (kind) {
        case PlistValue::Kind::Text:
            return "a single value";
        case PlistValue::Kind::Array:
            return "an array";
        case PlistValue::Kind::Dictionary:
            return "a dictionary";
    }
    return "something else";
}

const char* typeName(ConfigInspector::Type type) {
    switch (type) {
        case ConfigInspector::Type::Text:
            return "a text";
        case ConfigInspector::Type::Integer:
            return "an integer";
        case ConfigInspector::Type::Real:
            return "a number";
        case ConfigInspector::Type::Flag:
            return "a flag (0 or 1)";
        case ConfigInspector::Type::Position:
            return "a position {x,y}";
        case ConfigInspector::Type::Array:
            return "an array";
        case ConfigInspector::Type::Dictionary:
            return "a dictionary";
    }
    return "a value";
}

// Numbers, flags and positions are all stored as text in a property list value, so they share the
// Text kind and check() looks at their characters afterwards.
PlistValue::Kind kindFor(ConfigInspector::Type type) {
    if (type == ConfigInspector::Type::Array) return PlistValue::Kind::Array;
    if (type == ConfigInspector::Type::Dictionary) return PlistValue::Kind::Dictionary;
    return PlistValue::Kind::Text;
}

// Whether the game's number conversion finds a number at the start of `text` (after white
// space and a sign) rather than falling back to 0.
bool hasLeadingNumber(const std::string& text, bool real) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const auto digitAt = [&](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    // For a real, ".5" and "-.5" count as numbers; for an integer they do not, since a digit must
    // come first. A lone "." fails both ways.
    return digitAt(at) || (real && at < text.size() && text[at] == '.' && digitAt(at + 1));
}

// Integer text with a leading zero ("0150", "0x10"): the game reads its decimal digits, so
// "0150" is 150 and "0x10" is 0, which may not be what its writer meant.
bool hasLeadingZero(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // A following letter or digit is needed, so "0" and "0.5" pass as plain while "-07" is caught.
    return at + 1 < text.size() && text[at] == '0' &&
           std::isalnum(static_cast<unsigned char>(text[at + 1]));
}

}  // namespace

ConfigInspector::ConfigInspector(ConfigReport& report, std::string density)
    : problems(report), densityName(std::move(density)) {}

// Reports nothing: an absent key, an array or a dictionary simply counts as off.
bool ConfigInspector::switchedOn(const PlistDictionary& in, const char* key) {
    const PlistValue* value = in.objectForKey(key);
    return value && value->kind() == PlistValue::Kind::Text && value->boolValue();
}

std::string ConfigInspector::fileOf(const PlistValue& value) {
    const std::string& root = engine::FileUtils::shared().assetRoot();
    const std::string& file = value.file();
    // The slash test keeps a sibling folder apart: with the root "/data/assets",
    // "/data/assets/a.plist" becomes "a.plist" but "/data/assets2/a.plist" stays whole.
    if (!root.empty() && file.size() > root.size() && file.compare(0, root.size(), root) == 0 &&
        file[root.size()] == '/') {
        return file.substr(root.size() + 1);
    }
    return file;
}

// Builds the path from the container because a missing entry has no value to ask. At the root the
// key stands alone, without a leading dot.
std::string ConfigInspector::pathOf(const PlistValue& container, const std::string& key) {
    return container.keyPath().empty() ? key : container.keyPath() + "." + key;
}

std::string ConfigInspector::pathOf(const PlistValue& container, std::size_t index) {
    return container.keyPath() + "[" + std::to_string(index) + "]";
}

void ConfigInspector::error(const PlistValue& at, const std::string& what) {
    problems.error(fileOf(at), at.keyPath(), what);
}

void ConfigInspector::warning(const PlistValue& at, const std::string& what) {
    problems.warning(fileOf(at), at.keyPath(), what);
}

// Reports an absent key itself and leaves the rest to optional(), so an entry is called missing or
// unfit, not both.
const PlistValue* ConfigInspector::require(const PlistDictionary& in, const std::string& key,
                                           Type type, const std::string& effect) {
    if (!in.hasKey(key)) {
        problems.error(fileOf(in), pathOf(in, key),
                       std::string("missing (") + typeName(type) + " is needed); " + effect);
        return nullptr;
    }
    return optional(in, key, type, effect);
}

// An absent key gives null without a report; a present value that fails check() also gives null,
// but has been reported.
const PlistValue* ConfigInspector::optional(const PlistDictionary& in, const std::string& key,
                                            Type type, const std::string& effect) {
    const PlistValue* value = in.objectForKey(key);
    return value && check(*value, type, effect) ? value : nullptr;
}

void ConfigInspector::requireKeys(const PlistDictionary& in, const std::vector<KeyRule>& rules) {
    for (const KeyRule& rule : rules) {
        require(in, rule.key, rule.type,
                std::string("the game then uses 0 or an empty text for ") + rule.meaning);
    }
}

const PlistArray* ConfigInspector::requireArray(const PlistDictionary& in, const std::string& key,
                                                const std::string& effect) {
    const PlistValue* value = require(in, key, Type::Array, effect);
    return value ? value->asArray() : nullptr;
}

const PlistDictionary* ConfigInspector::requireDictionary(const PlistDictionary& in,
                                                          const std::string& key,
                                                          const std::string& effect) {
    const PlistValue* value = require(in, key, Type::Dictionary, effect);
    return value ? value->asDictionary() : nullptr;
}

const PlistValue* ConfigInspector::element(const PlistArray& array, std::size_t index, Type type,
                                           const std::string& effect) {
    // Tested before objectAtIndex() so that a short array is reported with the index that was
    // wanted: index 3 of 3 elements is already missing.
    if (index >= array.count()) {
        problems.error(
            fileOf(array), pathOf(array, index),
            "missing (the array has " + std::to_string(array.count()) + " elements); " + effect);
        return nullptr;
    }
    const PlistValue* value = array.objectAtIndex(index);
    return value && check(*value, type, effect) ? value : nullptr;
}

// False means the caller must not use the value. Odd numbers only draw a warning and still give
// true, because the game has a reading for them.
bool ConfigInspector::check(const PlistValue& value, Type type, const std::string& effect) {
    if (value.kind() != kindFor(type)) {
        error(value, std::string("expected ") + typeName(type) + ", found " +
                         kindName(value.kind()) + "; " + effect);
        return false;
    }
    const std::string& text = value.text();
    const bool integral = type == Type::Integer || type == Type::Flag;
    if ((integral || type == Type::Real) && !hasLeadingNumber(text, type == Type::Real)) {
        warning(value, "\"" + text + "\" holds no number, so the game reads it as 0");
    }
    // "0x10" passes the test above through its first digit and is caught here, with 0 shown as the
    // game's reading.
    if (integral && hasLeadingZero(text)) {
        warning(value, "\"" + text + "\" is not plain decimal: the game reads it as " +
                           std::to_string(value.intValue()) +
                           " (a leading zero is no octal, \"0x\" no hexadecimal)");
    }
    if (type == Type::Position && !engine::parsePoint(text)) {
        error(value, "\"" + text + "\" is not a position {x,y}; the item is placed at (0, 0)");
        return false;
    }
    return true;
}

void ConfigInspector::loadSheets() { sheets.read(problems, densityName); }

void ConfigInspector::frameName(const PlistValue& value, const std::string& effect) {
    // The kind is tested first, so an array in place of a name gets that one error and is not
    // looked up.
    if (!check(value, Type::Text, effect) || sheets.contains(value.text())) return;
    error(value, "no sprite frame \"" + value.text() + "\" in the " +
                     SheetFrameNames::label(densityName) + "; " + effect);
}

void ConfigInspector::frameList(const PlistValue& value, bool needsOne, const std::string& effect) {
    if (!check(value, Type::Array, effect)) return;
    const PlistArray& names = *value.asArray();
    if (needsOne && names.count() == 0) {
        error(value, "no frame names; " + effect);
    }
    // The names past the limit are still looked up below, so an overlong list and its unknown
    // names are reported together.
    if (names.count() > static_cast<std::size_t>(FrameLookup::kMaxAnimationFrames)) {
        error(value, std::to_string(names.count()) + " frames, but an animation holds " +
                         std::to_string(FrameLookup::kMaxAnimationFrames) +
                         "; the game drops the rest");
    }
    for (std::size_t i = 0; i < names.count(); ++i) frameName(*names.objectAtIndex(i), effect);
}

void ConfigInspector::fixedFrame(const std::string& name, const std::string& effect) {
    if (!sheets.contains(name))
        problems.error(SheetFrameNames::label(densityName), name,
                       "no such sprite frame; " + effect);
}

// Returns the full path, or an empty string after reporting that the lookup found nothing;
// decodes() relies on that to stop without a second error.
std::string ConfigInspector::file(const std::string& path, const PlistValue* source,
                                  const std::string& effect) {
    std::string fullPath = engine::FileUtils::shared().fullPathForFilename(path);
    if (fullPath.empty()) fileError(path, source, "not among the assets; " + effect);
    return fullPath;
}

void ConfigInspector::picture(const std::string& path, const PlistValue* source,
                              const std::string& effect) {
    decodes(path, source, effect, AssetDecodeCheck::picture);
}

void ConfigInspector::font(const std::string& path, const std::string& shown,
                           const std::string& effect) {
    // The font test needs the short path as well as the full one, so the lambda carries path and
    // shown into a call that takes a single argument.
    decodes(path, nullptr, effect, [&](const std::string& fullPath) {
        return AssetDecodeCheck::font(path, fullPath, shown);
    });
}

void ConfigInspector::sound(const std::string& path, const PlistValue* source,
                            const std::string& effect) {
    decodes(path, source, effect, AssetDecodeCheck::sound);
}

// problemOf gets the full path and answers with an empty string when the file is usable. Messages
// name the short path, not the full one.
void ConfigInspector::decodes(const std::string& path, const PlistValue* source,
                              const std::string& effect,
                              const std::function<std::string(const std::string&)>& problemOf) {
    const std::string fullPath = file(path, source, effect);
    if (fullPath.empty()) return;
    const std::string problem = problemOf(fullPath);
    if (!problem.empty()) fileError(path, source, problem + "; " + effect);
}

void ConfigInspector::fileError(const std::string& path, const PlistValue* source,
                                const std::string& what) {
    // With a source the problem is filed at the entry that names the file, and the text has to
    // read on after "is"; without one it is filed under the asset's path.
    if (source) {
        error(*source, "\"" + path + "\" is " + what);
    } else {
        problems.error(path, "", what);
    }
}

void ConfigInspector::fits(const PlistValue& value, std::size_t prefix, std::size_t fieldSize,
                           const std::string& effect) {
    const std::size_t length = prefix + value.text().size();
    // Strictly less, because the field also holds the terminating zero: in a field of 64 bytes, 63
    // fit and 64 do not.
    if (length < fieldSize) return;
    error(value, std::to_string(length) + " bytes where the game keeps at most " +
                     std::to_string(fieldSize - 1) + "; the text is cut and " + effect);
}
