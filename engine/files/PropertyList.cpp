/*
 * Gives typed, logged access to a loaded tree of values. A contained value stores no path of its
 * own, only its container and its key or index there; file and key path are worked out by climbing
 * to the root when a message needs them. Getters for required values find the value, let expect()
 * compare its kind, and answer empty or null after logging a failure. Containers own a reference
 * to each child, and a child that outlives its container is first given its own origin.
 */
#include "engine/files/PropertyList.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* kindName(PlistValue::Kind kind) {
    switch (kind) {
        case PlistValue::Kind::Text:
            return "text";
        case PlistValue::Kind::Array:
            return "an array";
        case PlistValue::Kind::Dictionary:
            return "a dictionary";
    }
    return "?";
}
}  // namespace

// The container is not retained and the key is not copied: both must stay in place until
// releaseChild() detaches or frees this value.
PlistValue::PlistValue(Kind kind, const PlistValue* container, const std::string* key,
                       std::size_t index)
    : type(kind), owner(container), ownerKey(key), ownerIndex(index) {}

const std::string& PlistValue::file() const {
    // Relies on the topmost value having an origin, since it is dereferenced without a test.
    const PlistValue* root = this;
    while (root->owner) root = root->owner;
    return root->origin->file;
}

std::string PlistValue::keyPath() const {
    // Climbs one container per call. Element 2 of array "b" in the root's dictionary "a" gives
    // "a.b[2]"; the root's own path is empty, so no dot leads.
    if (!owner) return origin->keyPath;
    return ownerKey ? owner->childPath(*ownerKey) : owner->elementPath(ownerIndex);
}

const PlistArray* PlistValue::asArray() const {
    // The cast holds because PlistReader gives this kind only to PlistArray objects; kind and
    // class must be kept in step.
    return type == Kind::Array ? static_cast<const PlistArray*>(this) : nullptr;
}

const PlistDictionary* PlistValue::asDictionary() const {
    return type == Kind::Dictionary ? static_cast<const PlistDictionary*>(this) : nullptr;
}

std::string PlistValue::childPath(const std::string& childKey) const {
    std::string path = keyPath();
    return path.empty() ? childKey : path + "." + childKey;
}

std::string PlistValue::elementPath(std::size_t elementIndex) const {
    return keyPath() + "[" + std::to_string(elementIndex) + "]";
}

// The path is passed in, not taken from this value, so that a container can name a child that does
// not exist.
void PlistValue::report(const std::string& keyPath, const std::string& problem) const {
    log("%s: %s: %s", file().c_str(), keyPath.c_str(), problem.c_str());
}

bool PlistValue::expect(const PlistValue& value, Kind wanted) {
    if (value.type == wanted) return true;
    value.report(value.keyPath(),
                 std::string("is ") + kindName(value.type) + ", expected " + kindName(wanted));
    return false;
}

void PlistValue::releaseChild(PlistValue* child) {
    if (child->referenceCount() > 1) {
        // Another holder keeps the child alive beyond its container. File and path must be worked
        // out while `owner` is still set; clearing it afterwards keeps later messages from
        // climbing into a destroyed container.
        child->origin.reset(new Origin{child->file(), child->keyPath()});
        child->owner = nullptr;
    }
    child->release();
}

PlistArray::~PlistArray() {
    for (PlistValue* item : items) releaseChild(item);
}

const PlistValue* PlistArray::objectAtIndex(std::size_t index) const {
    if (index < items.size()) return items[index];
    report(elementPath(index),
           "missing (the array has " + std::to_string(items.size()) + " elements)");
    return nullptr;
}

const PlistValue* PlistArray::element(std::size_t index, Kind wanted) const {
    // objectAtIndex() is called here only for its message and null answer.
    if (index >= items.size()) return objectAtIndex(index);
    const PlistValue* item = items[index];
    return expect(*item, wanted) ? item : nullptr;
}

std::string PlistArray::textAtIndex(std::size_t index) const {
    const PlistValue* item = element(index, Kind::Text);
    return item ? item->text() : std::string();
}

const PlistArray* PlistArray::arrayAtIndex(std::size_t index) const {
    const PlistValue* item = element(index, Kind::Array);
    return item ? item->asArray() : nullptr;
}

const PlistDictionary* PlistArray::dictionaryAtIndex(std::size_t index) const {
    const PlistValue* item = element(index, Kind::Dictionary);
    return item ? item->asDictionary() : nullptr;
}

PlistDictionary::~PlistDictionary() {
    // Runs before the members are destroyed, so the key strings in `order`, to which the children
    // point, can still be read for their paths.
    for (auto& entryPair : entries) releaseChild(entryPair.second);
}

const PlistValue* PlistDictionary::objectForKey(const std::string& key) const {
    // Absence is not logged here, unlike in entry(), so optional keys can be looked up quietly.
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : found->second;
}

const PlistValue* PlistDictionary::entry(const std::string& key, Kind wanted) const {
    const PlistValue* value = objectForKey(key);
    if (!value) {
        report(childPath(key), "missing");
        return nullptr;
    }
    return expect(*value, wanted) ? value : nullptr;
}

std::string PlistDictionary::textForKey(const std::string& key) const {
    const PlistValue* value = entry(key, Kind::Text);
    return value ? value->text() : std::string();
}

float PlistDictionary::floatForKey(const std::string& key) const {
    // A missing value or one of the wrong kind has been logged by now and arrives as empty text,
    // which gives 0.
    return static_cast<float>(doubleFromText(textForKey(key)));
}

template <typename T>
T PlistDictionary::parsed(const std::string& key, std::optional<T> (*parse)(const std::string&),
                          const char* what) const {
    const PlistValue* value = entry(key, Kind::Text);
    // entry() has already logged why there is no value; only text that `parse` rejects gets the
    // "malformed" message. Both cases answer a default T.
    if (!value) return T();
    if (const auto result = parse(value->text())) return *result;
    report(value->keyPath(), std::string("malformed ") + what + " \"" + value->text() + "\"");
    return T();
}

Vec2 PlistDictionary::pointForKey(const std::string& key) const {
    return parsed(key, parsePoint, "point");
}

Size PlistDictionary::sizeForKey(const std::string& key) const {
    return parsed(key, parseSize, "size");
}

Rect PlistDictionary::rectForKey(const std::string& key) const {
    return parsed(key, parseRect, "rectangle");
}

const PlistArray* PlistDictionary::arrayForKey(const std::string& key) const {
    const PlistValue* value = entry(key, Kind::Array);
    return value ? value->asArray() : nullptr;
}

const PlistDictionary* PlistDictionary::dictionaryForKey(const std::string& key) const {
    const PlistValue* value = entry(key, Kind::Dictionary);
    return value ? value->asDictionary() : nullptr;
}

}  // namespace engine
