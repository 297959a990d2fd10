// The entry points the phone's natives hand over to, called in the order and with the
// arguments the input says: surfaces of any size, frames, pauses and resumes, and touch sets
// of any ids and positions (infinite and NaN included). The game is launched once, with the
// shipped configuration, and lives on from input to input as it does on a phone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/TouchDispatcher.h"
#include "jni/NativeEntry.h"

namespace {

// Reads the input front to back; past its end every value is 0.
class Reader {
public:
    Reader(const uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    template <typename Value>
    Value value() {
        unsigned char bytes[sizeof(Value)] = {};
        for (unsigned char& b : bytes) b = byte();
        Value result;
        std::memcpy(&result, bytes, sizeof result);
        return result;
    }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

constexpr int kMaxCalls = 200;
constexpr int kMaxTouches = 12;

void touches(Reader& input) {
    const auto phase = static_cast<engine::TouchPhase>(input.byte() % 4);
    std::vector<engine::HostTouch> set(input.byte() % (kMaxTouches + 1));
    for (engine::HostTouch& touch : set) {
        touch.id = input.value<int32_t>();
        touch.pixels = engine::Vec2(input.value<float>(), input.value<float>());
    }
    engine::Director::shared().touchDispatcher().handleTouches(phase, set);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    fuzz::prepareConfiguration();
    brinefallSetPaths(fuzz::workFolder(), fuzz::workFolder() + "/user-data");
    brinefallSurfaceCreated(960, 640);
    // The phone's process ends with the game running; here the scenes go before the engine's
    // own statics, so that the leak check at exit sees them released.
    std::atexit([] {
        engine::Director::shared().reset();
        fuzz::drainPool();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader input(data, size);
    for (int call = 0; call < kMaxCalls && input.more(); ++call) {
        switch (input.byte() % 6) {
            case 0:
            case 1:
                brinefallRenderFrame();
                break;
            case 2:
                touches(input);
                break;
            case 3:
                engine::Application::enterBackground();
                break;
            case 4:
                engine::Application::enterForeground();
                break;
            default:
                brinefallSurfaceCreated(input.value<int32_t>(), input.value<int32_t>());
        }
    }
    fuzz::drainPool();
    return 0;
}
