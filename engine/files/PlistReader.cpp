#include "PlistNode.h"
#include "PlistStructureCheck.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

namespace engine {

// Turns a libplist tree into our values, every scalar as text.
class PlistReader {
public:
    explicit PlistReader(std::string sourceFile) : file(std::move(sourceFile)) {}

    PlistDictionary* dictionary(plist_t node, const std::string& path) {
        auto* result = new PlistDictionary(PlistValue::Kind::Dictionary, file, path);
        forEachDictionaryItem(node, [&](const std::string& key, plist_t item) {
            const std::string itemPath = result->childPath(key);
            if (result->hasKey(key)) {
                result->report(itemPath, "appears twice; the first is kept");
                return;
            }
            if (PlistValue* value = build(item, itemPath)) {
                result->entries[key] = value;
                result->order.push_back(key);
            }
        });
        return result;
    }

private:
    PlistValue* build(plist_t node, const std::string& path) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT:
                return dictionary(node, path);
            case PLIST_ARRAY:
                return array(node, path);
            default:
                return scalar(node, path);
        }
    }

    PlistArray* array(plist_t node, const std::string& path) {
        auto* result = new PlistArray(PlistValue::Kind::Array, file, path);
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t index = 0; index < count; ++index) {
            const std::string itemPath = result->elementPath(index);
            PlistValue* value = build(plist_array_get_item(node, index), itemPath);
            // Keep the indices of later elements as in the file.
            result->items.push_back(value ? value
                                          : new PlistValue(PlistValue::Kind::Text, file, itemPath));
        }
        return result;
    }

    PlistValue* scalar(plist_t node, const std::string& path) {
        auto text = scalarText(node);
        if (!text) {
            log("%s: %s: %s is not supported, ignored", file.c_str(), path.c_str(),
                plistKindName(node));
            return nullptr;
        }
        auto* value = new PlistValue(PlistValue::Kind::Text, file, path);
        value->scalar = std::move(*text);
        return value;
    }

    std::string file;
};

PlistDictionary* PlistDictionary::createWithContentsOfFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        log("property list: no file given (was it found?)");
        return nullptr;
    }
    const auto bytes = FileUtils::shared().readFile(fullPath, kPlistMaxBytes + 1);
    return bytes ? createWithBytes(*bytes, fullPath) : nullptr;
}

PlistDictionary* PlistDictionary::createWithBytes(const std::vector<unsigned char>& bytes,
                                                  const std::string& sourceName) {
    std::string problem;
    const PlistNode root = plistFromBytes(bytes, problem);
    if (!root) {
        log("%s: not a readable property list (%s)", sourceName.c_str(), problem.c_str());
        return nullptr;
    }
    if (plist_get_node_type(root.get()) != PLIST_DICT) {
        log("%s: the root is %s, expected a dictionary", sourceName.c_str(),
            plistKindName(root.get()));
        return nullptr;
    }
    PlistDictionary* result = PlistReader(sourceName).dictionary(root.get(), "");
    result->autorelease();
    return result;
}

PlistDictionary* PlistDictionary::createWithFile(const std::string& name) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(name, "property list");
    return fullPath.empty() ? nullptr : createWithContentsOfFile(fullPath);
}

}  // namespace engine
