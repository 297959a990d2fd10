/*
 * Reads property lists in XML and binary form and checks that both give the same tree of text
 * values, converted to numbers, flags and points when asked. The first tests load fixture files;
 * the later ones build their bytes in place with small encoders, so that a limit can be met
 * exactly or passed by one. Unusable input must give a null root and a log message naming the file
 * and the problem. A LogCapture therefore has to exist before the call whose message is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/files/PropertyList.h"
#include "engine/files/UserDefault.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Each test body runs once per fixture file, so an expectation holds for the XML and the binary
// reader alike.
class PlistReading : public ::testing::TestWithParam<const char*> {
protected:
    // The path is kept because the tests compare it with file() and with the start of logged
    // messages. The tree is left to the autorelease pool, so callers don't release it.
    const PlistDictionary* load() {
        path = resourceFixture(std::string("plists/") + GetParam());
        return PlistDictionary::createWithContentsOfFile(path);
    }

    ScopedFileLookup lookup{resourceFixture("plists"), {}};
    std::string path;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, PlistReading,
                         ::testing::Values("config.plist", "config.bplist"));

TEST_P(PlistReading, EveryScalarComesBackAsText) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->textForKey("Name"), "Brinefall");
    EXPECT_EQ(root->textForKey("Price"), "150 coins");
    // The getter converts the stored text, so the integer leading "150 coins" is enough.
    EXPECT_EQ(root->intForKey("Price"), 150);
    EXPECT_EQ(root->textForKey("Count"), "42");
    EXPECT_EQ(root->textForKey("Negative"), "-17");
    EXPECT_EQ(root->intForKey("Negative"), -17);
    EXPECT_EQ(root->textForKey("Ratio"), "0.25");
    EXPECT_EQ(root->floatForKey("Ratio"), 0.25f);
    // This is 10^20, beyond 64-bit integers, and its text still has all its digits and no
    // exponent.
    EXPECT_EQ(root->textForKey("Big"), "100000000000000000000");
    // Booleans are held as the texts "1" and "0", which the flag getter then reads as integers.
    EXPECT_EQ(root->textForKey("Enabled"), "1");
    EXPECT_EQ(root->textForKey("Disabled"), "0");
    EXPECT_TRUE(root->flagForKey("Enabled"));
    EXPECT_FALSE(root->flagForKey("Disabled"));
    EXPECT_EQ(root->pointForKey("Position"), Vec2(0.25f, 0.8f));
}

TEST_P(PlistReading, NestedContainersKeepOrderAndKeyPaths) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> order{"Name",     "Price",      "Count",   "Negative",
                                         "Ratio",    "Big",        "Enabled", "Disabled",
                                         "Position", "Characters", "Nested"};
    // Keys keep the order listed above, which is not alphabetical: "Price" comes before "Count".
    EXPECT_EQ(root->keys(), order);

    const PlistArray* characters = root->arrayForKey("Characters");
    ASSERT_NE(characters, nullptr);
    ASSERT_EQ(characters->count(), 2u);
    const PlistDictionary* second = characters->dictionaryAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->intForKey("CH_Price"), 300);
    // A key path joins keys with dots and adds an element's index in brackets, counted from 0, so
    // the second character is Characters[1].
    EXPECT_EQ(second->keyPath(), "Characters[1]");
    EXPECT_EQ(second->file(), path);

    const PlistArray* speeds = characters->dictionaryAtIndex(0)->arrayForKey("CH_Speeds");
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(speeds->textAtIndex(0), "1.5");
    EXPECT_EQ(speeds->objectAtIndex(1)->intValue(), 2);
    EXPECT_EQ(speeds->objectAtIndex(1)->keyPath(), "Characters[0].CH_Speeds[1]");

    EXPECT_EQ(root->dictionaryForKey("Nested")->dictionaryForKey("Inner")->textForKey("Deep"),
              "yes");
}

// A failed lookup answers with an empty value of the kind asked for: "" for text, null for
// containers, a zero point for points. The message has the form "file: key path: problem", so the
// faulty entry can be found from the log alone.
TEST_P(PlistReading, MissingKeysAndWrongKindsNameFileAndKeyPath) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    const PlistArray* characters = root->arrayForKey("Characters");
    LogCapture log;

    EXPECT_EQ(characters->dictionaryAtIndex(1)->textForKey("CH_Name"), "");
    EXPECT_TRUE(log.has({path + ": Characters[1].CH_Name: missing"}));

    // The array has two elements, so index 2 is the first one past its end; the message gives the
    // count as well.
    EXPECT_EQ(characters->dictionaryAtIndex(2), nullptr);
    EXPECT_TRUE(log.has({path + ": Characters[2]: missing", "2 elements"}));

    EXPECT_EQ(root->arrayForKey("Name"), nullptr);
    EXPECT_TRUE(log.has({path + ": Name: is text, expected an array"}));

    EXPECT_EQ(root->textForKey("Nested"), "");
    EXPECT_TRUE(log.has({path + ": Nested: is a dictionary, expected text"}));

    // The entry exists and is text, so the complaint is about its content, and it quotes that
    // content.
    EXPECT_EQ(root->pointForKey("Name"), Vec2());
    EXPECT_TRUE(log.has({path + ": Name: malformed point \"Brinefall\""}));

    EXPECT_FALSE(root->hasKey("Absent"));
    EXPECT_EQ(root->objectForKey("Absent"), nullptr);
}

// A damaged file, a readable file with the wrong root and a missing file all answer null, so the
// logged reason is what tells them apart.
TEST(PlistDamage, UnreadableFilesAnswerNullAndSayWhy) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"truncated.plist", "not a readable property list"},
        {"truncated.bplist", "not a readable property list"},
        {"array_root.plist", "the root is an array, expected a dictionary"},
        {"absent.plist", "cannot be opened"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message from an earlier file from satisfying this
        // one.
        LogCapture log;
        const std::string path = resourceFixture(std::string("plists/") + c.file);
        EXPECT_EQ(PlistDictionary::createWithContentsOfFile(path), nullptr) << c.file;
        EXPECT_TRUE(log.has({path, c.reason})) << c.file;
    }
}

TEST(PlistDamage, ANameFoundNowhereIsNamed) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    LogCapture log;
    EXPECT_EQ(PlistDictionary::createWithFile("GameInfo.plist"), nullptr);
    EXPECT_TRUE(log.has({"GameInfo.plist", "property list not found"}));
    // Loading a name that does exist shows that the lookup itself works, so the null above is due
    // to the name.
    EXPECT_NE(PlistDictionary::createWithFile("config.plist"), nullptr);
}

// The single reference is the one the pool will give up. Whoever needs the tree, or a part of it,
// after the pool drains must retain it first.
TEST(PlistLifetime, TheLoadedTreeIsAutoreleased) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    PlistDictionary* root = PlistDictionary::createWithFile("config.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(AutoreleasePool::current().contains(root));
    EXPECT_EQ(root->referenceCount(), 1u);
}

namespace {
using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Writes the most significant byte first, as the binary format requires, whatever the host's byte
// order. With width 2, 0x0102 becomes 01 02. Bytes above the width are dropped, so 256 written
// with width 1 becomes 0; the width has to fit the largest value.
void appendBig(Bytes& out, uint64_t value, int width) {
    for (int k = width - 1; k >= 0; --k)
        out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

// A binary property list of encoded objects, object 0 the root; offsets are four bytes wide,
// references `width`.
Bytes binaryPlist(const std::vector<Bytes>& objects, int width) {
    Bytes out = bytesOf("bplist00");
    std::vector<uint64_t> offsets;
    for (const Bytes& object : objects) {
        // Taken before the object is appended, so it is the position of the object's marker byte.
        // The header is eight bytes long, so object 0 starts at 8.
        offsets.push_back(out.size());
        out.insert(out.end(), object.begin(), object.end());
    }
    const uint64_t table = out.size();
    for (uint64_t offset : offsets) appendBig(out, offset, 4);
    // The trailer is the last 32 bytes of the file: six zeros, the offset width, the reference
    // width, then the object count, the root's index and the table's position at eight bytes each.
    // A reader starts from here, so order and sizes must stay exact.
    out.insert(out.end(), 6, 0);
    out.push_back(4);
    out.push_back(static_cast<unsigned char>(width));
    appendBig(out, objects.size(), 8);
    appendBig(out, 0, 8);
    appendBig(out, table, 8);
    return out;
}

// Markers with fewer than 15 elements or characters.
Bytes array(const std::vector<uint64_t>& items, int width) {
    // The high half of the marker gives the kind and the low half the count, so two items give
    // 0xA2. A low half of 15 would announce a separate length, which these encoders don't write.
    Bytes out{static_cast<unsigned char>(0xA0 | items.size())};
    for (uint64_t item : items) appendBig(out, item, width);
    return out;
}

// Holds exactly one pair. Both arguments are object indices, not contents, and the key's reference
// comes before the value's.
Bytes dictionary(uint64_t key, uint64_t value, int width) {
    Bytes out{0xD1};
    appendBig(out, key, width);
    appendBig(out, value, width);
    return out;
}

Bytes ascii(const std::string& text) {
    Bytes out{static_cast<unsigned char>(0x50 | text.size())};
    for (char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

// The low half counts 16-bit units, so a surrogate pair counts as two. Units are written as given,
// paired or not, which lets a test build invalid text.
Bytes utf16(const std::vector<uint16_t>& units) {
    Bytes out{static_cast<unsigned char>(0x60 | units.size())};
    for (uint16_t unit : units) appendBig(out, unit, 2);
    return out;
}

// Marker 0x23 announces a real of 2^3 = 8 bytes. The bits are copied into an integer so that
// appendBig can put them in file order.
Bytes real(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes out{0x23};
    appendBig(out, bits, 8);
    return out;
}

// {"V": value}
Bytes binaryWithValue(const Bytes& value) {
    // Object 0 is the dictionary, 1 the key and 2 the value, which is why problems with the value
    // are reported as "object 2".
    return binaryPlist({dictionary(1, 2, 1), ascii("V"), value}, 1);
}

// A dictionary holding arrays, `levels` containers deep in all.
std::string nestedXml(std::size_t levels) {
    std::string text = "<?xml version=\"1.0\"?><plist><dict><key>a</key>";
    // The dictionary is the first level, so counting starts at 1: 64 levels are one dictionary and
    // 63 arrays.
    for (std::size_t k = 1; k < levels; ++k) text += "<array>";
    for (std::size_t k = 1; k < levels; ++k) text += "</array>";
    return text + "</dict></plist>";
}

// The arrays start at object 2. Before each push objects.size() is the new array's own index, so
// adding 1 refers to the next array; the last one is empty. For three levels, object 2 refers to
// object 3 and object 3 ends the chain. References are four bytes wide because 200,000 objects
// need more than two. `levels` must be at least 2, since the root always refers to object 2.
Bytes nestedBinary(std::size_t levels) {
    std::vector<Bytes> objects{dictionary(1, 2, 4), ascii("a")};
    for (std::size_t k = 1; k < levels; ++k) {
        objects.push_back(k + 1 < levels ? array({objects.size() + 1}, 4) : array({}, 4));
    }
    return binaryPlist(objects, 4);
}

// No file of this name is opened; it is the name that messages about these bytes begin with.
const engine::PlistDictionary* read(const Bytes& bytes) {
    return engine::PlistDictionary::createWithBytes(bytes, "hostile.plist");
}
}  // namespace

// However a real is written, its text becomes plain digits: "150000.0" gives "150000" and "1e-7"
// gives "0.0000001". The integer and flag getters depend on that, since an exponent would end an
// integer early: "1e20" would read as 1, while the full digits clamp to INT_MAX. 0.5 is cut to 0,
// so its flag is false.
TEST(PlistReals, WholeNumbersWrittenAsRealsReadBackThroughEveryConversion) {
    const struct {
        const char* written;
        double value;
        const char* text;
        int integer;
        bool flag;
    } cases[] = {
        {"100000", 100000.0, "100000", 100000, true},
        {"1000000", 1000000.0, "1000000", 1000000, true},
        {"150000.0", 150000.0, "150000", 150000, true},
        {"-2.75", -2.75, "-2.75", -2, true},
        {"0.5", 0.5, "0.5", 0, false},
        {"1e-7", 1e-7, "0.0000001", 0, false},
        {"1e20", 1e20, "100000000000000000000", INT_MAX, true},
    };
    ScopedFileLookup lookup(".", {});
    for (const auto& c : cases) {
        const Bytes forms[] = {
            bytesOf(std::string("<?xml version=\"1.0\"?><plist><dict><key>V</key><real>") +
                    c.written + "</real></dict></plist>"),
            binaryWithValue(real(c.value)),
        };
        for (const Bytes& bytes : forms) {
            // The binary header starts with "b" and XML with "<", so the first byte is enough to
            // name the form in a failure.
            SCOPED_TRACE(std::string(c.written) + (bytes[0] == 'b' ? " (binary)" : " (XML)"));
            const PlistDictionary* root = read(bytes);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->textForKey("V"), c.text);
            EXPECT_EQ(root->objectForKey("V")->doubleValue(), c.value);
            EXPECT_EQ(root->floatForKey("V"), static_cast<float>(c.value));
            EXPECT_EQ(root->intForKey("V"), c.integer);
            EXPECT_EQ(root->flagForKey("V"), c.flag);
        }
    }
}

// Each input breaks one rule, and the message has to name that rule. Where a limit has a number,
// an input lies just beyond it: 65 levels against 64, and one byte more than 8 MiB. The far larger
// inputs check that the refusal also holds when the nesting would exhaust a recursive reader.
TEST(PlistLimits, HostileFilesAreRefusedWithTheProblemNamed) {
    // 50 arrays each holding the next one twice: 2^50 copies when read.
    std::vector<Bytes> doubling;
    // Array k refers to object k + 1 twice, so the last array, 49, refers to the text added next
    // as object 50. The file stays tiny; the growth appears when shared objects are copied out.
    for (uint64_t k = 0; k < 50; ++k) doubling.push_back(array({k + 1, k + 1}, 1));
    doubling.push_back(ascii("x"));
    Bytes tableOutside = binaryWithValue(ascii("x"));
    // The file's last byte is the lowest byte of the table's position. The true position is 15,
    // after 8 header bytes and objects of 3, 2 and 2; 0xF0 makes it 240, past the end of this
    // 59-byte file.
    tableOutside.back() = 0xF0;
    const struct {
        const char* name;
        Bytes bytes;
        const char* problem;
    } cases[] = {
        {"UTF-16 key holding U+0000", bytesOf(fileText(resourceFixture("plists/nul_key.bplist"))),
         "object 1 is a dictionary key holding U+0000"},
        {"ASCII key holding a zero byte",
         binaryPlist({dictionary(1, 2, 1), ascii(std::string("a\0", 2)), ascii("x")}, 1),
         "object 1 is a dictionary key holding U+0000"},
        {"50,000 nested XML arrays", bytesOf(nestedXml(50000)), "nested deeper than 64 levels"},
        {"a quote hiding the end of a tag",
         bytesOf("<plist><dict><key>a</key><string x=\"><array><array>\">b</string></dict>"
                 "</plist>"),
         "a quoted '>' in markup"},
        {"200,000 nested binary arrays", nestedBinary(200000), "nested deeper than 64 levels"},
        {"65 levels of XML", bytesOf(nestedXml(65)), "nested deeper than 64 levels"},
        {"65 levels of binary", nestedBinary(65), "nested deeper than 64 levels"},
        {"an array inside itself", binaryPlist({array({0}, 1)}, 1), "object 0 contains itself"},
        {"shared arrays doubling 50 times", binaryPlist(doubling, 1), "more than 250000 elements"},
        {"a key that is a number", binaryPlist({dictionary(1, 2, 1), {0x10, 0x05}, ascii("x")}, 1),
         "object 1 is a dictionary key that is not text"},
        {"a lone surrogate", binaryWithValue(utf16({0x0041, 0xD800})),
         "object 2 holds a lone surrogate"},
        {"a reference past the objects", binaryPlist({dictionary(1, 7, 1), ascii("V")}, 1),
         "a reference to object 7 of 2"},
        {"text longer than the file", binaryWithValue({0x5E, 'x'}),
         "object 2 runs past the objects"},
        {"an offset table outside the file", tableOutside,
         "the offset table lies outside the file"},
        {"a file over 8 MiB", Bytes((8u << 20) + 1, ' '), "larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(read(c.bytes), nullptr);
        EXPECT_TRUE(log.has({"hostile.plist: not a readable property list (", c.problem}))
            << (log.lines.empty() ? "" : log.lines[0]);
    }
}

// The counterpart of the refusals: inputs at a limit, or merely resembling a refused one, must
// still load. Nesting of exactly 64 levels passes, a proper surrogate pair is valid text, and tags
// inside comments or CDATA are not markup.
TEST(PlistLimits, RealShapesStayReadable) {
    ScopedFileLookup lookup(".", {});
    // Ten arrays each holding the next one twice: 1024 copies of the text when read.
    std::vector<Bytes> shared{dictionary(1, 2, 1), ascii("a")};
    // Objects 2 to 11 are the arrays and 12 is the text, so array 11 refers to the text twice. The
    // copies number 2 + 4 + ... + 1024 = 2046, far below the limit of 250000 elements.
    for (uint64_t k = 2; k < 12; ++k) shared.push_back(array({k + 1, k + 1}, 1));
    shared.push_back(ascii("x"));
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"64 levels of XML", bytesOf(nestedXml(64))},
        {"64 levels of binary", nestedBinary(64)},
        {"the usual header", bytesOf(fileText(resourceFixture("plists/config.plist")))},
        {"markup inside comments and CDATA",
         bytesOf("<?xml version=\"1.0\"?><!-- <array><array> --><plist><dict><key>a</key>"
                 "<string><![CDATA[</dict><array>]]></string></dict></plist>")},
        {"paired surrogates", binaryWithValue(utf16({0xD83D, 0xDC1F}))},
        {"shared arrays", binaryPlist(shared, 1)},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_NE(read(c.bytes), nullptr)
            << c.name << ": " << (log.lines.empty() ? "" : log.lines[0]);
    }
}

// Silencing changes what is said, not what is answered: the same bytes are refused both times, and
// the message appears once the log is on again.
TEST(PlistLimits, ASilencedLogLetsReadersRefuseQuietly) {
    const Bytes hostile = bytesOf(fileText(resourceFixture("plists/nul_key.bplist")));
    LogCapture log;
    engine::setLogSilenced(true);
    EXPECT_EQ(read(hostile), nullptr);
    // The switch is not tied to a scope, so it has to be turned back by hand, before the second
    // read and before any later test that expects messages.
    engine::setLogSilenced(false);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(read(hostile), nullptr);
    EXPECT_TRUE(log.contains("U+0000"));
}

// libplist alone reads "0150" as octal 104 and "0x10" as 16; integers here are decimal in
// every reader, as the same text in <string> or <real> already reads.
TEST(PlistIntegers, IntegerTextReadsAsTheDecimalNumberItShows) {
    const struct {
        const char* written;
        int value;
    } cases[] = {
        {"150", 150},    {"0150", 150}, {"08", 8}, {"010", 10}, {"0x10", 0},
        {"-0150", -150}, {"+007", 7},   {"0", 0},  {"-5", -5},  {"00", 0},
    };
    ScopedFileLookup lookup(".", {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // A second integer follows the first so that the special handling of V's text is seen to
        // leave its neighbour alone.
        const std::string xml = std::string("<?xml version=\"1.0\"?><plist><dict><key>V</key>") +
                                "<integer>" + c.written + "</integer><key>W</key>" +
                                "<integer>12</integer></dict></plist>";
        const PlistDictionary* root = read(bytesOf(xml));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->intForKey("V"), c.value);
        // The text stays as written, leading zeros and sign included; the decimal reading happens
        // on conversion, so "0150" gives 150.
        EXPECT_EQ(root->textForKey("V"), c.written);
        EXPECT_EQ(root->intForKey("W"), 12);
        // UserDefault reads the same bytes and must agree with PlistDictionary. The default of -99
        // is none of the expected values, so a key that was not found cannot pass for a match, not
        // even where 0 is expected.
        const engine::UserDefault store = engine::UserDefault::fromBytes(bytesOf(xml), "s.plist");
        EXPECT_EQ(store.getIntegerForKey("V", -99), c.value);
        EXPECT_EQ(store.getIntegerForKey("W", -99), 12);
    }
}
