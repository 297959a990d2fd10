/*
 * Turns property list bytes into a libplist tree and its scalar nodes into text. The structure
 * check runs before libplist sees the bytes, then integers are rewritten as the caller's mode
 * asks.
 */
#include "PlistNode.h"

#include <cstdint>

#include "PlistStructureCheck.h"
#include "engine/files/TextConversions.h"

namespace engine {

PlistNode plistFromBytes(const std::vector<unsigned char>& bytes, std::string& problem,
                         IntegerText integers) {
    // An empty `problem` means success, and any earlier text in it is replaced.
    problem = plistStructureProblem(bytes.data(), bytes.size());
    if (!problem.empty()) return nullptr;
    const auto rewritten = withDecimalIntegers(bytes, integers);
    // Refers to `rewritten` or to the caller's bytes without a copy, so both must live until the
    // parse is done.
    const std::vector<unsigned char>& read = rewritten ? *rewritten : bytes;
    plist_t root = nullptr;
    // The size check above keeps the length far inside libplist's 32-bit range (a rewrite
    // only shortens).
    plist_from_memory(reinterpret_cast<const char*>(read.data()),
                      static_cast<uint32_t>(read.size()), &root);
    if (!root) problem = "damaged or empty";
    return PlistNode(root);
}

std::optional<std::string> scalarText(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return text ? std::string(text, length) : std::string();
        }
        case PLIST_UINT: {
            // libplist keeps every <integer> as unsigned; negative ones come back as their
            // two's-complement pattern.
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // The cast restores the sign: a stored 18446744073709551466 becomes "-150".
            return std::to_string(static_cast<int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0.0;
            plist_get_real_val(node, &value);
            return textFromDouble(value);
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return std::string(value ? "1" : "0");
        }
        default:
            // No value at all, so that callers can tell a container, date or data node from an
            // empty string.
            return std::nullopt;
    }
}

// Names for messages, in particular for the kinds that scalarText() refuses; the texts are
// literals and must not be freed.
const char* plistKindName(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return "a dictionary";
        case PLIST_ARRAY:
            return "an array";
        case PLIST_DATE:
            return "a date";
        case PLIST_DATA:
            return "binary data";
        case PLIST_UID:
            return "a uid";
        default:
            return "a scalar";
    }
}

}  // namespace engine
