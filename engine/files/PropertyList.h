#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class PlistArray;
class PlistDictionary;

// Conversions of configuration text, C-library style: leading white space is skipped, then
// the longest leading number is taken; text without one gives 0.
int intFromText(const std::string& text);
double doubleFromText(const std::string& text);
bool flagFromText(const std::string& text);  // an integer; non-zero is true
// "{x,y}" -> point; malformed text gives (0, 0).
Vec2 pointFromText(const std::string& text);

// One node of a loaded property list. Every scalar (string, integer, real, boolean, date)
// is kept as its text. Each value knows the file it came from and its key path, so that
// errors can name both.
class PlistValue : public Ref {
public:
    enum class Kind { Text, Array, Dictionary };

    Kind kind() const { return type; }
    const std::string& file() const { return sourceFile; }
    const std::string& keyPath() const { return path; }

    const std::string& text() const;  // empty for containers
    int intValue() const { return intFromText(text()); }
    float floatValue() const { return static_cast<float>(doubleFromText(text())); }
    double doubleValue() const { return doubleFromText(text()); }
    bool boolValue() const { return flagFromText(text()); }

    const PlistArray* asArray() const;            // null unless an array
    const PlistDictionary* asDictionary() const;  // null unless a dictionary

protected:
    PlistValue(Kind kind, std::string file, std::string keyPath);

private:
    Kind type;
    std::string sourceFile;
    std::string path;
    std::string scalar;
    friend class PlistReader;
};

class PlistArray : public PlistValue {
public:
    std::size_t count() const { return items.size(); }
    // Out of range logs the file and key path and answers null.
    const PlistValue* objectAtIndex(std::size_t index) const;
    // Element as text, array or dictionary; the wrong kind or absence logs and answers
    // empty text or null.
    std::string textAtIndex(std::size_t index) const;
    const PlistArray* arrayAtIndex(std::size_t index) const;
    const PlistDictionary* dictionaryAtIndex(std::size_t index) const;
    ~PlistArray() override;

private:
    using PlistValue::PlistValue;
    std::vector<PlistValue*> items;
    friend class PlistReader;
};

class PlistDictionary : public PlistValue {
public:
    // Loads an XML or binary property list whose root is a dictionary (full path). On failure
    // logs the file and the reason and answers null. The result is autoreleased.
    static PlistDictionary* createWithContentsOfFile(const std::string& fullPath);

    bool hasKey(const std::string& key) const;
    const PlistValue* objectForKey(const std::string& key) const;  // null when absent
    // Required values: absence or the wrong kind logs "<file>: <key path>: ..." and answers
    // empty text, 0 or null.
    std::string textForKey(const std::string& key) const;
    int intForKey(const std::string& key) const { return intFromText(textForKey(key)); }
    float floatForKey(const std::string& key) const;
    bool flagForKey(const std::string& key) const { return flagFromText(textForKey(key)); }
    const PlistArray* arrayForKey(const std::string& key) const;
    const PlistDictionary* dictionaryForKey(const std::string& key) const;
    // Keys in the file's order.
    const std::vector<std::string>& keys() const { return order; }
    ~PlistDictionary() override;

private:
    using PlistValue::PlistValue;
    std::map<std::string, PlistValue*> entries;
    std::vector<std::string> order;
    friend class PlistReader;
};

}  // namespace engine
