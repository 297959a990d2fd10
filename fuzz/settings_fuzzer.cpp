// The settings store: reading damaged bytes, and the promise that what a flush writes
// reads back as the same store.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/files/UserDefault.h"

namespace {
std::string fileBytes(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, got);
        std::fclose(file);
    }
    return bytes;
}

// A store read from the input, then saved: its own file reads without being set aside and
// saves again to the same bytes.
void roundTrip(const uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(fuzz::workFolder() + "/store", ignored);
    std::filesystem::create_directory(fuzz::workFolder() + "/store", ignored);
    const std::string path = fuzz::workFolder() + "/store/" + engine::UserDefault::kStoreFileName;
    fuzz::writeInput(std::string("store/") + engine::UserDefault::kStoreFileName, data, size);

    engine::UserDefault first(path);
    first.setIntegerForKey("fuzz.integer", static_cast<int>(size));
    first.setFloatForKey("fuzz.real", first.getFloatForKey("fuzz.real", 0.5f) * 3.0f);
    FUZZ_CHECK(first.flush());
    const std::string written = fileBytes(path);

    // The input itself may have been set aside; our own file never is.
    const bool inputSetAside = std::filesystem::exists(path + ".damaged-1");
    engine::UserDefault second(path);
    FUZZ_CHECK(!std::filesystem::exists(path + (inputSetAside ? ".damaged-2" : ".damaged-1")));
    FUZZ_CHECK(second.getIntegerForKey("fuzz.integer", -1) == static_cast<int>(size));
    FUZZ_CHECK(second.flush());
    FUZZ_CHECK(fileBytes(path) == written);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const engine::UserDefault store =
        engine::UserDefault::fromBytes(std::vector<unsigned char>(data, data + size), "fuzz");
    (void)store.getFloatForKey("highscore");
    (void)store.getIntegerForKey("coins");
    roundTrip(data, size);
    return 0;
}
