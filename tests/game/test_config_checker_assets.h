#pragma once

#include <cstddef>
#include <string>

#include "tests/support/TestFiles.h"

// A copy of the shipped assets in a temporary folder, with small edits of the property-list
// text: each broken configuration in the checker's tests is the shipped one with one thing
// changed.
class AssetCopy {
public:
    AssetCopy();

    const std::string& root() const { return folder.path(); }

    // The `nth` `<key>key</key>` of the file (counted from 0) and its value.
    void removeKey(const char* file, const std::string& key, int nth = 0);
    void setValue(const char* file, const std::string& key, const std::string& value, int nth = 0);
    // Element `index` of the array under the first `key` removed, or repeated `copies` more
    // times after itself.
    void removeElement(const char* file, const std::string& key, int index);
    void repeatElement(const char* file, const std::string& key, int index, int copies);
    // The first occurrence of `from`.
    void replaceText(const char* file, const std::string& from, const std::string& to);
    void removeFile(const char* path);
    void write(const char* file, const std::string& text);
    std::string read(const char* file) const;

private:
    struct Range {
        std::size_t start;
        std::size_t end;
    };
    Range elementRange(const std::string& xml, const std::string& key, int index) const;

    TempDir folder;
};
