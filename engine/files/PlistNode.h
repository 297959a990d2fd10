#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plist/plist.h>

namespace engine {

// Owning handle of a libplist tree (used inside engine/files only).
struct PlistNodeFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistNodeFree>;

// XML or binary property list. The bytes pass our structure checks before libplist reads
// them (see PlistStructureCheck.h); null, and `problem` says why, when they are not a
// readable property list.
PlistNode plistFromBytes(const std::vector<unsigned char>& bytes, std::string& problem);
// XML text of a tree.
std::string plistToXml(plist_t node);

// Visits a dictionary's entries in file order.
void forEachDictionaryItem(plist_t dictionary,
                           const std::function<void(const std::string& key, plist_t value)>& visit);

// The text of a scalar node (integer as decimal, real as its shortest exact text without an
// exponent, boolean as "1" or "0", string as is); nothing for containers and kinds without a text
// form.
std::optional<std::string> scalarText(plist_t node);

const char* plistKindName(plist_t node);

}  // namespace engine
