/*
 * Makes a private copy of the asset folder and edits its files as plain text, so that tests can
 * damage it at will. Property lists are not parsed: the helpers find a key's tag, take the element
 * after it by counting nested tags, and cut or replace that range. Each edit reads the whole file,
 * changes it in memory and writes it back, so edits to the same file add up.
 */
#include "tests/game/test_config_checker_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string keyTag(const std::string& key) { return "<key>" + key + "</key>"; }

// Counts from 0. A missing key is recorded as a test failure but does not stop the code; the end
// of the text is returned, so removeKey then erases nothing.
std::size_t keyAt(const std::string& xml, const std::string& key, int nth) {
    std::size_t at = xml.find(keyTag(key));
    for (int i = 0; i < nth && at != std::string::npos; ++i) at = xml.find(keyTag(key), at + 1);
    if (at == std::string::npos) ADD_FAILURE() << "no key " << key << " #" << nth;
    return at == std::string::npos ? xml.size() : at;
}

// The start of the value that follows the key at `keyStart`.
std::size_t valueStart(const std::string& xml, const std::string& key, std::size_t keyStart) {
    // Looks for the next tag after the key, which skips line breaks and indentation between the
    // two.
    return xml.find('<', keyStart + keyTag(key).size());
}

// Just past the element that starts at the first tag from `from`, nested ones included.
std::size_t valueEnd(const std::string& xml, std::size_t from) {
    int depth = 0;
    std::size_t at = xml.find('<', from);
    while (at < xml.size()) {
        const std::size_t close = xml.find('>', at);
        const std::string tag = xml.substr(at + 1, close - at - 1);
        // An opening tag adds one level, a closing tag removes one, and a tag that closes itself
        // changes nothing. For <array><dict/></array> the depth goes 1, 1, 0 and the end is just
        // past the array; a lone <array/> ends at once.
        if (tag.back() != '/') depth += tag.front() == '/' ? -1 : 1;
        at = close + 1;
        if (depth == 0) return at;
        at = xml.find('<', at);
    }
    return xml.size();
}

}  // namespace

AssetCopy::AssetCopy() {
    // The whole tree is copied, so the shipped assets are never edited.
    std::filesystem::copy(BRINEFALL_ASSETS, folder.path(),
                          std::filesystem::copy_options::recursive);
}

void AssetCopy::removeKey(const char* file, const std::string& key, int nth) {
    std::string xml = read(file);
    const std::size_t at = keyAt(xml, key, nth);
    // Key and value go together; a key left without its value would shift the pairs that follow.
    xml.erase(at, valueEnd(xml, valueStart(xml, key, at)) - at);
    write(file, xml);
}

void AssetCopy::setValue(const char* file, const std::string& key, const std::string& value,
                         int nth) {
    std::string xml = read(file);
    const std::size_t start = valueStart(xml, key, keyAt(xml, key, nth));
    xml.replace(start, valueEnd(xml, start) - start, value);
    write(file, xml);
}

AssetCopy::Range AssetCopy::elementRange(const std::string& xml, const std::string& key,
                                         int index) const {
    const std::size_t array = valueStart(xml, key, keyAt(xml, key, 0));
    // Steps past the array's own opening tag to its first element; each round of the loop then
    // skips one whole element. The index must name an existing element.
    std::size_t start = xml.find('<', xml.find('>', array) + 1);
    for (int i = 0; i < index; ++i) start = xml.find('<', valueEnd(xml, start));
    return {start, valueEnd(xml, start)};
}

void AssetCopy::removeElement(const char* file, const std::string& key, int index) {
    std::string xml = read(file);
    const Range element = elementRange(xml, key, index);
    xml.erase(element.start, element.end - element.start);
    write(file, xml);
}

void AssetCopy::repeatElement(const char* file, const std::string& key, int index, int copies) {
    std::string xml = read(file);
    const Range element = elementRange(xml, key, index);
    const std::string text = xml.substr(element.start, element.end - element.start);
    // The same offset serves each time, because the copies are inserted at it and the text before
    // it does not move. The total grows by the number of copies.
    for (int i = 0; i < copies; ++i) xml.insert(element.end, text);
    write(file, xml);
}

void AssetCopy::replaceText(const char* file, const std::string& from, const std::string& to) {
    std::string xml = read(file);
    const std::size_t at = xml.find(from);
    // Stops this edit before anything is written if the text is not there. Otherwise just the
    // first occurrence changes, also in binary files such as sounds.
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
    write(file, xml);
}

// Removing a path that does not exist raises no error, so a mistyped name shows up only in the
// check that follows.
void AssetCopy::removeFile(const char* path) { std::filesystem::remove(folder.file(path)); }

void AssetCopy::write(const char* file, const std::string& text) {
    // Binary mode keeps picture and sound bytes unchanged on platforms that translate line ends.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next read.
    std::ofstream(folder.file(file), std::ios::binary) << text;
}

std::string AssetCopy::read(const char* file) const { return fileText(folder.file(file)); }
