// The runner's scripted input files: a script that reads writes back, line by line, as the
// same events, bit for bit.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "hosts/desktop/InputScript.h"

namespace {
using brinefall::HostEvent;
using brinefall::ScriptedEvent;

// Coordinates are compared as bytes because == would reject a NaN that came back intact and would
// let -0.0 pass for 0.0.
bool same(const ScriptedEvent& a, const ScriptedEvent& b) {
    const HostEvent& x = a.event;
    const HostEvent& y = b.event;
    return a.frame == b.frame && x.kind == y.kind && x.touchId == y.touchId &&
           std::memcmp(&x.x, &y.x, sizeof x.x) == 0 && std::memcmp(&x.y, &y.y, sizeof x.y) == 0 &&
           x.key == y.key;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto script = brinefall::InputScript::parse(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
    if (!script.error.empty()) {
        // With a start position of 0, rfind can match only at the front, so this is a prefix test:
        // the error must open with the name given to parse.
        FUZZ_CHECK(script.error.rfind("fuzz.script:", 0) == 0);
        return 0;
    }
    // A script without events writes an empty text, which must then parse without error to no
    // events.
    std::string written;
    for (const ScriptedEvent& scripted : script.events)
        written += brinefall::scriptLine(scripted.frame, scripted.event) + "\n";
    const auto again = brinefall::InputScript::parse(written, "written.script");
    FUZZ_CHECK(again.error.empty());
    // The counts must agree first, since the loop below indexes both lists by the first one's
    // size.
    FUZZ_CHECK(again.events.size() == script.events.size());
    for (std::size_t index = 0; index < script.events.size(); ++index)
        FUZZ_CHECK(same(script.events[index], again.events[index]));
    return 0;
}
