#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzzer shares: a private folder in memory for inputs that the engine reads
// through files, a silent log (millions of broken inputs would flood it), and a pool drain
// so that each input's objects die before the next.
namespace fuzz {

// Silences the log and makes the work folder; call once, from LLVMFuzzerInitialize.
void prepare();
// The process's own folder (removed at exit), without a trailing slash.
const std::string& workFolder();
// Writes `size` bytes to `name` in the work folder and answers its full path.
std::string writeInput(const std::string& name, const uint8_t* data, std::size_t size);
// Links every file named in `files` (full paths) into the work folder under its own name,
// so that inputs there can refer to shipped pictures.
void linkIntoWorkFolder(const std::vector<std::string>& files);
// The shipped configuration in the work folder, made the asset root: its pictures, sounds
// and fonts linked, its three property lists copied.
void prepareConfiguration();
// The shipped property lists again, the one that the input's first byte picks replaced by
// the rest of the input; false, writing nothing, for an empty input.
bool writeConfigurationFrom(const uint8_t* data, std::size_t size);
// Releases everything autoreleased while handling one input.
void drainPool();
// A property of the reader that does not hold: stops the run so libFuzzer keeps the input.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(expr) ((expr) ? (void)0 : ::fuzz::fail(#expr))
