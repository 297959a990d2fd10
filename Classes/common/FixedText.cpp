/*
 * Copies a text into a character field of fixed size, always terminated, and logs any cut.
 */
#include "Classes/common/FixedText.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/files/PropertyList.h"

void copyFixedText(char* field, std::size_t fieldSize, const std::string& text,
                   const engine::PlistValue* source) {
    // One byte is kept for the terminator, so a 64-byte field takes 63 bytes of text; fieldSize
    // must be at least 1.
    const std::size_t length = std::min(text.size(), fieldSize - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
    if (length < text.size()) {
        engine::log("%s: %s: \"%s\" is longer than %zu bytes, cut to \"%s\"",
                    source ? source->file().c_str() : "?", source ? source->keyPath().c_str() : "?",
                    text.c_str(), fieldSize - 1, field);
    }
}
