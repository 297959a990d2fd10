/*
 * Gives the fuzzers a private work folder, writes their inputs there and stops the process when
 * that setup fails. prepareConfiguration links the asset folders in, keeps the shipped
 * configuration texts in memory and points the file lookup at the work folder; it has to run
 * before writeConfigurationFrom, which takes its unchanged files from those texts.
 */
#include "FuzzSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace fuzz {

namespace {
// Memory-backed when the machine has it: the fuzzers write an input file per run.
std::string temporaryRoot() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path().string();
}

struct WorkFolder {
    WorkFolder() {
        std::string pattern = temporaryRoot() + "/brinefall-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern must be writable and holds the real
        // path only after the call.
        if (!::mkdtemp(pattern.data())) fail("cannot create the work folder");
        path = pattern;
    }
    ~WorkFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};
}  // namespace

const std::string& workFolder() {
    static WorkFolder folder;
    return folder.path;
}

void prepare() {
    engine::setLogSilenced(true);
    // Called for its effect: the folder is created now rather than at the first input.
    workFolder();
}

std::string writeInput(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::string path = workFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write the input file");
    return path;
}

// A relative target would be resolved from the work folder, so pass absolute paths. A name that
// already exists there counts as a failure, so each can be linked only once.
void linkIntoWorkFolder(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::filesystem::path target(file);
        std::error_code error;
        std::filesystem::create_symlink(target, workFolder() / target.filename(), error);
        if (error) fail("cannot link a shipped file into the work folder");
    }
}

namespace {
const char* const kConfigurationFiles[] = {"GameInfo.plist", "ImagesInfo.plist",
                                           "SoundsInfo.plist"};
std::string shippedConfiguration[std::size(kConfigurationFiles)];
}  // namespace

void prepareConfiguration() {
    linkIntoWorkFolder(
        {BRINEFALL_ASSETS "/Font", BRINEFALL_ASSETS "/Images", BRINEFALL_ASSETS "/Sounds"});
    for (std::size_t index = 0; index < std::size(kConfigurationFiles); ++index) {
        std::ifstream in(std::string(BRINEFALL_ASSETS "/") + kConfigurationFiles[index],
                         std::ios::binary);
        std::string& text = shippedConfiguration[index];
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        writeInput(kConfigurationFiles[index], reinterpret_cast<const uint8_t*>(text.data()),
                   text.size());
    }
    engine::FileUtils::shared().setAssetRoot(workFolder());
}

bool writeConfigurationFrom(const uint8_t* data, std::size_t size) {
    if (size == 0) return false;
    // The first byte picks the file and the rest becomes its content: 7 % 3 = 1 replaces
    // ImagesInfo.plist.
    const std::size_t replaced = data[0] % std::size(kConfigurationFiles);
    // All the files are written again on each call, which restores the one that the previous input
    // had replaced.
    for (std::size_t index = 0; index < std::size(kConfigurationFiles); ++index) {
        const std::string& text = shippedConfiguration[index];
        if (index == replaced)
            writeInput(kConfigurationFiles[index], data + 1, size - 1);
        else
            writeInput(kConfigurationFiles[index], reinterpret_cast<const uint8_t*>(text.data()),
                       text.size());
    }
    return true;
}

void drainPool() { engine::AutoreleasePool::current().drain(); }

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // abort skips static destructors, so the work folder and its last input stay on disk.
    std::abort();
}

}  // namespace fuzz
