#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/files/TextConversions.h"

namespace engine {

class PlistArray;
class PlistDictionary;

// One node of a loaded property list. Every scalar is kept as its text: strings as they are,
// integers in decimal, reals as the shortest text without an exponent that reads back
// exactly (so <real>100000</real> is "100000", an integer too), booleans as "1" or "0" (so
// that the flag conversion reads them). Each value knows the file it came from and
// its key path ("GFO_Characters[2].CH_Price"), so that errors can name both. A value keeps
// only its place in its container; the file name lives once at the root and a key path is
// built when asked for, since the game parses its files again at every set-up.
class PlistValue : public Ref {
public:
    enum class Kind { Text, Array, Dictionary };

    Kind kind() const { return type; }
    const std::string& file() const;
    std::string keyPath() const;

    const std::string& text() const { return scalar; }  // empty for containers
    int intValue() const { return intFromText(scalar); }
    float floatValue() const { return static_cast<float>(doubleFromText(scalar)); }
    double doubleValue() const { return doubleFromText(scalar); }
    bool boolValue() const { return flagFromText(scalar); }

    const PlistArray* asArray() const;            // null unless an array
    const PlistDictionary* asDictionary() const;  // null unless a dictionary

protected:
    // `key` (in the container's keys) names a dictionary entry; without it `index` names an
    // array element. A root has no container.
    PlistValue(Kind kind, const PlistValue* container, const std::string* key, std::size_t index);

    std::string childPath(const std::string& key) const;
    std::string elementPath(std::size_t index) const;
    // Logs "<file>: <key path>: <problem>".
    void report(const std::string& keyPath, const std::string& problem) const;
    // Logs and answers false when a looked-up value is not of the kind wanted.
    static bool expect(const PlistValue& value, Kind wanted);
    // Drops a container's reference to a child; a child someone else still holds keeps its
    // file and key path, since its container goes.
    static void releaseChild(PlistValue* child);

private:
    // The file and key path of a root, or of a value that outlived its container.
    struct Origin {
        std::string file;
        std::string keyPath;
    };

    Kind type;
    const PlistValue* owner;
    const std::string* ownerKey;
    std::size_t ownerIndex;
    std::unique_ptr<const Origin> origin;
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
    const PlistValue* element(std::size_t index, Kind wanted) const;

    std::vector<PlistValue*> items;
    friend class PlistReader;
};

class PlistDictionary : public PlistValue {
public:
    // Loads an XML or binary property list whose root is a dictionary (full path). On failure
    // logs the file and the reason and answers null. The result is autoreleased.
    static PlistDictionary* createWithContentsOfFile(const std::string& fullPath);
    // The same for bytes already in memory; `sourceName` stands for the file in messages.
    static PlistDictionary* createWithBytes(const std::vector<unsigned char>& bytes,
                                            const std::string& sourceName);
    // The same for an asset name, found through the file lookup.
    static PlistDictionary* createWithFile(const std::string& name);

    bool hasKey(const std::string& key) const { return entries.count(key) != 0; }
    const PlistValue* objectForKey(const std::string& key) const;  // null when absent
    // Required values: absence or the wrong kind logs "<file>: <key path>: ..." and answers
    // empty text, 0 or null.
    std::string textForKey(const std::string& key) const;
    int intForKey(const std::string& key) const { return intFromText(textForKey(key)); }
    float floatForKey(const std::string& key) const;
    bool flagForKey(const std::string& key) const { return flagFromText(textForKey(key)); }
    // "{x,y}", "{w,h}", "{{x,y},{w,h}}" texts; malformed text logs the file and key and
    // answers zeros.
    Vec2 pointForKey(const std::string& key) const;
    Size sizeForKey(const std::string& key) const;
    Rect rectForKey(const std::string& key) const;
    const PlistArray* arrayForKey(const std::string& key) const;
    const PlistDictionary* dictionaryForKey(const std::string& key) const;
    // Keys in the file's order.
    const std::vector<std::string>& keys() const { return order; }
    ~PlistDictionary() override;

private:
    using PlistValue::PlistValue;
    const PlistValue* entry(const std::string& key, Kind wanted) const;
    template <typename T>
    T parsed(const std::string& key, std::optional<T> (*parse)(const std::string&),
             const char* what) const;

    // The keys in `entries` view the strings in `order`, which is sized once (the reader
    // reserves the entry count) so that they never move.
    std::map<std::string_view, PlistValue*> entries;
    std::vector<std::string> order;
    friend class PlistReader;
};

}  // namespace engine
