/*
 * Collects the frame names of the sprite sheets of one density and reports the sheets and frames
 * that cannot be used. For each name in kSpriteSheets, readSheet() finds the file, has unusable()
 * test its structure, decodes the texture, and only then lets the engine's frame reader fill the
 * set that contains() searches. The search paths must already lead to the wanted density before
 * read() is called, because its density argument only goes into the report's wording. Names add up
 * over repeated calls, as the set is never cleared.
 */
#include "Classes/checker/SheetFrameNames.h"

#include "Classes/checker/ConfigInspector.h"
#include "Classes/config/SpriteSheets.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"

using engine::PlistDictionary;
using engine::PlistValue;

namespace {

// Takes a null dictionary as well, so a file that could not be loaded ends up in the same answer
// as one without the key.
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
    // A missing format counts as 0 and is therefore refused by the version test below.
    const int version = format ? format->intValue() : 0;
    if (version != 2 && version != 3) {
        return "sheet format " + std::to_string(version) + " is not 2 or 3";
    }
    const PlistValue* texture = metadata->objectForKey("textureFileName");
    // The texture is looked for beside the sheet itself, not through the search paths, so a
    // texture of another density cannot stand in for it.
    const std::string folder = engine::FileUtils::directoryOf(fullPath);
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
    const std::string lacks = "the game on " + density + " screens lacks every frame it holds";
    // The path is tested first, so a sheet that was not found is reported as such and not as a
    // malformed one.
    const std::string fault = fullPath.empty() ? "not found" : unusable(content, fullPath);
    if (!fault.empty()) {
        report.error(label(density), sheet, fault + "; " + lacks);
        return;
    }
    // unusable() answered empty, which proves that metadata, its format and its textureFileName
    // exist; the lookups from here on rely on that and do not test for null.
    const PlistDictionary& metadata = *dictionaryUnder(content, "metadata");
    const std::string textureName = metadata.objectForKey("textureFileName")->text();
    // Decoded whole, as the game does: a header alone can hide damaged pixel data.
    engine::Texture2D* texture = engine::Texture2D::createWithPngFile(
        engine::FileUtils::directoryOf(fullPath) + textureName, 1.0f);
    if (!texture) {
        report.error(label(density), sheet,
                     "its texture \"" + textureName +
                         "\" is not a PNG picture the game can decode (the log says why); " +
                         lacks);
        return;
    }
    // Accepted names go into the set, where a name used by two sheets counts once. A refused frame
    // is reported under its own file and key path, and the names already inserted stay.
    engine::readSpriteSheetFrames(
        *content, metadata.objectForKey("format")->intValue(), texture,
        [&](const std::string& name, engine::SpriteFrame*) { names.insert(name); },
        [&](const std::string& keyPath, const std::string& why) {
            report.error(ConfigInspector::fileOf(*content), keyPath,
                         why + "; the game refuses the frame and shows nothing where it is used");
        });
}
