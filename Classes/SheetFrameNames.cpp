/*
 * Collects the names of the sprite frames that the sheets provide, aliases included. read() goes
 * through the fixed list of sheets, and readSheet() finds each file, tests whether it is usable
 * and adds its names to the shared collection. A faulty sheet is reported and skipped, so the
 * others still contribute. The density only words the reports; the file lookup is given the sheet
 * name alone.
 */
#include "Classes/SheetFrameNames.h"

#include "Classes/SpriteSheets.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

using engine::PlistDictionary;
using engine::PlistValue;

namespace {

// Takes a null dictionary and answers null for a missing or wrongly typed value, so callers can
// look up without testing first.
const PlistDictionary* dictionaryUnder(const PlistDictionary* in, const char* key) {
    const PlistValue* value = in ? in->objectForKey(key) : nullptr;
    return value ? value->asDictionary() : nullptr;
}

// What keeps the engine from taking any frame of the sheet; empty when nothing does.
std::string unusable(const PlistDictionary* sheet, const std::string& fullPath) {
    const PlistDictionary* metadata = dictionaryUnder(sheet, "metadata");
    if (!metadata || !dictionaryUnder(sheet, "frames")) {
        return "not a sprite sheet (frames and metadata)";
    }
    const PlistValue* format = metadata->objectForKey("format");
    // A missing format counts as 0 and is turned down by the next test.
    const int version = format ? format->intValue() : 0;
    if (version != 2 && version != 3) {
        return "sheet format " + std::to_string(version) + " is not 2 or 3";
    }
    const PlistValue* texture = metadata->objectForKey("textureFileName");
    const std::string folder = engine::FileUtils::directoryOf(fullPath);
    // The texture is looked for in the sheet's own folder.
    if (!texture || texture->text().empty() ||
        !engine::FileUtils::shared().isFileExist(folder + texture->text())) {
        return "its texture file is missing";
    }
    return "";
}

}  // namespace

std::string SheetFrameNames::label(const std::string& density) {
    return density + " sprite sheets";
}

void SheetFrameNames::read(ConfigReport& report, const std::string& density) {
    for (const char* sheet : kSpriteSheets) readSheet(report, density, sheet);
}

void SheetFrameNames::readSheet(ConfigReport& report, const std::string& density,
                                const std::string& sheet) {
    const std::string fullPath = engine::FileUtils::shared().fullPathForFilename(sheet);
    const PlistDictionary* content =
        fullPath.empty() ? nullptr : PlistDictionary::createWithContentsOfFile(fullPath);
    const std::string fault = fullPath.empty() ? "not found" : unusable(content, fullPath);
    if (!fault.empty()) {
        report.error(label(density), sheet,
                     fault + "; the game on " + density + " screens lacks every frame it holds");
        return;
    }
    // These lookups need no null tests: unusable() has already made sure of both dictionaries and
    // of a format of 2 or 3. Aliases are read for format 3 only.
    const bool withAliases =
        dictionaryUnder(content, "metadata")->objectForKey("format")->intValue() == 3;
    const PlistDictionary& frames = *dictionaryUnder(content, "frames");
    for (const std::string& name : frames.keys()) {
        // The engine skips an entry that is not a dictionary.
        const PlistDictionary* entry = dictionaryUnder(&frames, name.c_str());
        if (!entry) continue;
        names.insert(name);
        const PlistValue* aliases = withAliases ? entry->objectForKey("aliases") : nullptr;
        if (!aliases || !aliases->asArray()) continue;
        for (std::size_t i = 0; i < aliases->asArray()->count(); ++i) {
            names.insert(aliases->asArray()->objectAtIndex(i)->text());
        }
    }
}
