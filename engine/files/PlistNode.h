#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include "PlistIntegerText.h"

namespace engine {

// Owning handle of a libplist tree (used inside engine/files only).
struct PlistNodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistNodeFree>;

// XML or binary property list. The bytes pass our structure checks before libplist reads
// them (see PlistStructureCheck.h); null, and `problem` says why, when they are not a
// readable property list. <integer> text that libplist would not read as decimal is
// rewritten first, as `integers` says.
PlistNode plistFromBytes(const std::vector<unsigned char>& bytes, std::string& problem,
                         IntegerText integers);

// Visits a dictionary's entries in file order as visit(std::string key, plist_t value); a
// template, so that a parse pays no call wrapper per entry.
template <typename Visit>
void forEachDictionaryItem(plist_t dictionary, Visit&& visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    if (!iterator) return;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        if (!key) break;
        std::string name(key);
        std::free(key);
        if (value) visit(std::move(name), value);
    }
    std::free(iterator);
}

// The text of a scalar node (integer as decimal, real as its shortest exact text without an
// exponent, boolean as "1" or "0", string as is); nothing for containers and kinds without a text
// form.
std::optional<std::string> scalarText(plist_t node);

const char* plistKindName(plist_t node);

}  // namespace engine
