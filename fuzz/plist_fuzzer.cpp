// Property lists from outside: the structure checks, libplist, and every typed access the
// game makes on what they yield.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/files/PropertyList.h"
#include "engine/files/TextConversions.h"

namespace {
using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;

// The results are dropped, as any text may convert to anything; the point is that each conversion
// returns. walk calls this before looking at the kind, so dictionaries and arrays go through it
// too.
void convert(const PlistValue& value) {
    (void)value.intValue();
    (void)value.floatValue();
    (void)value.doubleValue();
    (void)value.boolValue();
    (void)engine::parsePoint(value.text());
    (void)engine::parseSize(value.text());
    (void)engine::parseRect(value.text());
    (void)engine::parseInteger(value.text());
    (void)engine::parseReal(value.text());
}

// Declared ahead because walk and the two container walkers call each other.
void walk(const PlistValue& value);

void walkDictionary(const PlistDictionary& dictionary) {
    for (const std::string& key : dictionary.keys()) {
        // A key that the dictionary lists itself must be found again by every lookup, whatever
        // characters it holds.
        FUZZ_CHECK(dictionary.hasKey(key));
        (void)dictionary.textForKey(key);
        (void)dictionary.intForKey(key);
        (void)dictionary.floatForKey(key);
        (void)dictionary.flagForKey(key);
        (void)dictionary.pointForKey(key);
        (void)dictionary.sizeForKey(key);
        (void)dictionary.rectForKey(key);
        const PlistValue* child = dictionary.objectForKey(key);
        FUZZ_CHECK(child != nullptr);
        // Each side is reduced to a bool, so the typed lookup must find an array exactly when the
        // child is one. For a text child both are null and false == false holds.
        FUZZ_CHECK((dictionary.arrayForKey(key) != nullptr) == (child->asArray() != nullptr));
        FUZZ_CHECK((dictionary.dictionaryForKey(key) != nullptr) ==
                   (child->asDictionary() != nullptr));
        // The recursion goes as deep as the parsed list is nested.
        walk(*child);
    }
}

void walkArray(const PlistArray& array) {
    for (std::size_t index = 0; index < array.count(); ++index) {
        const PlistValue* element = array.objectAtIndex(index);
        FUZZ_CHECK(element != nullptr);
        (void)array.textAtIndex(index);
        FUZZ_CHECK((array.arrayAtIndex(index) != nullptr) == (element->asArray() != nullptr));
        FUZZ_CHECK((array.dictionaryAtIndex(index) != nullptr) ==
                   (element->asDictionary() != nullptr));
        walk(*element);
    }
    // One past the end must answer null. For an empty array that is index 0, and this is the only
    // check made.
    FUZZ_CHECK(array.objectAtIndex(array.count()) == nullptr);
}

void walk(const PlistValue& value) {
    convert(value);
    switch (value.kind()) {
        case PlistValue::Kind::Dictionary:
            FUZZ_CHECK(value.asDictionary() != nullptr);
            walkDictionary(*value.asDictionary());
            break;
        case PlistValue::Kind::Array:
            FUZZ_CHECK(value.asArray() != nullptr);
            walkArray(*value.asArray());
            break;
        case PlistValue::Kind::Text:
            // Text must refuse both container views, or the comparisons in the walkers would take
            // a leaf for a container.
            FUZZ_CHECK(value.asArray() == nullptr && value.asDictionary() == nullptr);
            break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    // A refused input yields null and skips the walk, but still reaches the drain. The drain has
    // to follow the walk, which uses objects that the pool may own.
    if (const PlistDictionary* root = PlistDictionary::createWithBytes(bytes, "fuzz.plist"))
        walk(*root);
    fuzz::drainPool();
    return 0;
}
