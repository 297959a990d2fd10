/*
 * Wraps the engine's optional lookup so that an absent key or a value of another type becomes null
 * or empty text. The number readers convert what textAt gives, and the array helpers accept null,
 * so lookups can be chained without tests in between.
 */
#include "plist_values.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;

const PlistArray* arrayAt(const PlistDictionary& dictionary, const std::string& key) {
    const PlistValue* value = dictionary.objectForKey(key);
    return value ? value->asArray() : nullptr;
}

const PlistDictionary* dictionaryAt(const PlistDictionary& dictionary, const std::string& key) {
    const PlistValue* value = dictionary.objectForKey(key);
    return value ? value->asDictionary() : nullptr;
}

std::string textAt(const PlistDictionary& dictionary, const std::string& key) {
    const PlistValue* value = dictionary.objectForKey(key);
    return value ? value->text() : std::string();
}

int intAt(const PlistDictionary& dictionary, const std::string& key) {
    return engine::intFromText(textAt(dictionary, key));
}

double realAt(const PlistDictionary& dictionary, const std::string& key) {
    return engine::doubleFromText(textAt(dictionary, key));
}

std::size_t countOf(const PlistArray* array) { return array ? array->count() : 0; }

const PlistArray* listAt(const PlistArray* array, std::size_t index) {
    // A null array counts 0 elements, so no index passes and the pointer is not followed.
    return index < countOf(array) ? array->objectAtIndex(index)->asArray() : nullptr;
}

std::vector<const PlistDictionary*> entriesOf(const PlistArray* array) {
    std::vector<const PlistDictionary*> entries;
    for (std::size_t index = 0; index < countOf(array); ++index) {
        // Skipping other elements closes the gaps: from a dictionary, a text and a dictionary, the
        // third element becomes entry 1.
        if (const PlistDictionary* entry = array->objectAtIndex(index)->asDictionary())
            entries.push_back(entry);
    }
    return entries;
}

std::string describe(const PlistValue& value) {
    const std::string& file = value.file();
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    return file.substr(file.find_last_of('/') + 1) + ": " + value.keyPath();
}

std::string describe(const PlistValue& value, const std::string& key) {
    // The root has an empty key path, so its keys get no leading dot.
    return describe(value) + (value.keyPath().empty() ? "" : ".") + key;
}

std::vector<std::string> missingKeys(const PlistDictionary& dictionary,
                                     const std::vector<std::string>& keys) {
    std::vector<std::string> missing;
    for (const std::string& key : keys) {
        if (!dictionary.hasKey(key)) missing.push_back(key);
    }
    return missing;
}
