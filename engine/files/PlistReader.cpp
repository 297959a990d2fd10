/*
 * Loads a property list in stages: the bytes are read, plistFromBytes parses them into a libplist
 * tree, and the reader walks that tree recursively from the root, copying it into engine values.
 * Each value is created with its Place, so a problem met midway can already be logged with its
 * file and key path. A node without a text form costs only that entry, while an unreadable list or
 * a root that is no dictionary gives null. The libplist tree is freed when loading returns.
 */
#include "PlistNode.h"
#include "PlistStructureCheck.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

namespace engine {

// Turns a libplist tree into our values, every scalar as text.
class PlistReader {
public:
    static PlistDictionary* root(plist_t node, const std::string& file) {
        auto* result = new PlistDictionary(PlistValue::Kind::Dictionary, nullptr, nullptr, 0);
        // Set before the fill, because a report made while filling climbs to the root and reads
        // the file name from this origin.
        result->origin.reset(new PlistValue::Origin{file, {}});
        fill(result, node);
        return result;
    }

private:
    // Where a value goes: a key of a dictionary, or else an index of an array.
    struct Place {
        PlistValue* container;
        const std::string* key;
        std::size_t index;
    };

    static PlistValue* build(plist_t node, const Place& place) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT: {
                auto* result = make<PlistDictionary>(PlistValue::Kind::Dictionary, place);
                fill(result, node);
                return result;
            }
            case PLIST_ARRAY:
                return array(node, place);
            default:
                return scalar(node, place);
        }
    }

    template <typename Value>
    static Value* make(PlistValue::Kind kind, const Place& place) {
        return new Value(kind, place.container, place.key, place.index);
    }

    static void fill(PlistDictionary* result, plist_t node) {
        // Values keep pointers to the strings in `order`, so the vector must not reallocate while
        // it grows; reserving the full entry count up front prevents that.
        result->order.reserve(plist_dict_get_size(node));
        forEachDictionaryItem(node, [&](std::string key, plist_t item) {
            if (result->hasKey(key)) {
                result->report(result->childPath(key), "appears twice; the first is kept");
                return;
            }
            // The key is stored before the value is built, since the value takes the address of
            // the stored string. When the build gives null, the key is removed again so that
            // `order` and `entries` name the same keys.
            const std::string& name = result->order.emplace_back(std::move(key));
            if (PlistValue* value = build(item, Place{result, &name, 0})) {
                result->entries.emplace(name, value);
            } else {
                result->order.pop_back();
            }
        });
    }

    static PlistArray* array(plist_t node, const Place& place) {
        auto* result = make<PlistArray>(PlistValue::Kind::Array, place);
        const uint32_t count = plist_array_get_size(node);
        result->items.reserve(count);
        for (uint32_t index = 0; index < count; ++index) {
            const Place element{result, nullptr, index};
            PlistValue* value = build(plist_array_get_item(node, index), element);
            // Keep the indices of later elements as in the file.
            result->items.push_back(value ? value
                                          : make<PlistValue>(PlistValue::Kind::Text, element));
        }
        return result;
    }

    static PlistValue* scalar(plist_t node, const Place& place) {
        // Created before the text is known, so that a failure can be reported under its key path;
        // the release has to follow that report.
        auto* value = make<PlistValue>(PlistValue::Kind::Text, place);
        auto text = scalarText(node);
        if (!text) {
            value->report(value->keyPath(),
                          std::string(plistKindName(node)) + " is not supported, ignored");
            value->release();
            return nullptr;
        }
        value->scalar = std::move(*text);
        return value;
    }
};

PlistDictionary* PlistDictionary::createWithContentsOfFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        log("property list: no file given (was it found?)");
        return nullptr;
    }
    // The extra byte lets an oversized file be refused as too large, where a cut at exactly the
    // limit would look like a complete file.
    const auto bytes = FileUtils::shared().readFile(fullPath, kPlistMaxBytes + 1);
    return bytes ? createWithBytes(*bytes, fullPath) : nullptr;
}

PlistDictionary* PlistDictionary::createWithBytes(const std::vector<unsigned char>& bytes,
                                                  const std::string& sourceName) {
    std::string problem;
    const PlistNode root = plistFromBytes(bytes, problem, IntegerText::KeepWritten);
    if (!root) {
        log("%s: not a readable property list (%s)", sourceName.c_str(), problem.c_str());
        return nullptr;
    }
    if (plist_get_node_type(root.get()) != PLIST_DICT) {
        log("%s: the root is %s, expected a dictionary", sourceName.c_str(),
            plistKindName(root.get()));
        return nullptr;
    }
    PlistDictionary* result = PlistReader::root(root.get(), sourceName);
    // A caller that keeps the result beyond the autorelease must retain it.
    result->autorelease();
    return result;
}

PlistDictionary* PlistDictionary::createWithFile(const std::string& name) {
    // An empty path ends here, so createWithContentsOfFile does not add its own message about a
    // missing file.
    const std::string fullPath = FileUtils::shared().fullPathOrLog(name, "property list");
    return fullPath.empty() ? nullptr : createWithContentsOfFile(fullPath);
}

}  // namespace engine
