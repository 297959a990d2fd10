/*
 * Holds numeric settings in a map and moves them between memory and one property-list file. read()
 * loads the file through readValues(), which stores each number as an integer or a real; the
 * getters convert either kind to the type asked for, and the setters change only the map until
 * flush() writes it. Two fields steer saving: an empty `path` means memory only, and a false
 * `writable` keeps flush() off a file that could not be read or moved aside.
 */
#include "engine/files/UserDefault.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "PlistNode.h"
#include "PlistStructureCheck.h"
#include "ScalarPlistXml.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
// Empty when no folder is set, which read() and flush() take as having no file.
std::string sharedStorePath() {
    const std::string& folder = FileUtils::shared().userDataDirectory();
    if (folder.empty()) return {};
    return folder.back() == '/' ? folder + UserDefault::kStoreFileName
                                : folder + "/" + UserDefault::kStoreFileName;
}

// lstat looks at a link itself, so a dangling link still counts as present and setAside() does not
// pick its name.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Casting a double outside int's range is undefined, so the limits are tested first; both are
// exact as doubles. 2.9 gives 2, 1e12 gives 2147483647 and NaN gives 0.
int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// A store may hold any double; a finite one beyond a float's range reads as the largest
// float (converting it is undefined).
float clampToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (!std::isfinite(value)) return static_cast<float>(value);
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}
}  // namespace

UserDefault& UserDefault::shared() {
    // Allocated once and not deleted, so code running during static destruction can still use it.
    // `isShared` has to be set before reload(), or `path` would stay empty.
    static UserDefault* store = [] {
        auto* instance = new UserDefault();
        instance->isShared = true;
        instance->reload();
        return instance;
    }();
    return *store;
}

UserDefault::UserDefault(std::string storePath) : path(std::move(storePath)) { read(); }

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const Value& value = found->second;
    return value.isInteger ? static_cast<float>(value.integer) : clampToFloat(value.real);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    values[key] = Value{false, static_cast<double>(value), 0};
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const Value& value = found->second;
    // Going through double may round an integer beyond 2^53, but such a value is far outside int's
    // range and clamps the same.
    return clampToInt(value.isInteger ? static_cast<double>(value.integer) : value.real);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    values[key] = Value{true, 0.0, value};
}

void UserDefault::reload() {
    if (isShared) path = sharedStorePath();
    values.clear();
    // Gives a store that could not be read earlier a fresh try; read() clears the flag again if it
    // still fails.
    writable = true;
    read();
}

UserDefault UserDefault::fromBytes(const std::vector<unsigned char>& bytes,
                                   const std::string& sourceName) {
    UserDefault store;
    const std::string problem = store.readValues(bytes, sourceName);
    if (!problem.empty()) {
        store.values.clear();
        log("%s: %s; starting with default settings", sourceName.c_str(), problem.c_str());
    }
    return store;
}

void UserDefault::read() {
    if (path.empty() || !exists(path)) return;
    const auto bytes = FileUtils::shared().readFile(path, kPlistMaxBytes + 1);
    if (!bytes) {
        // Unreadable is not damaged: keep it, and do not write over what we could not read.
        writable = false;
        log("%s: settings not loaded and will not be saved this session", path.c_str());
        return;
    }
    const std::string problem = readValues(*bytes, path);
    // After a successful move `path` is free and `writable` still true, so the next flush()
    // creates a new store.
    if (!problem.empty()) setAside(problem);
}

std::string UserDefault::readValues(const std::vector<unsigned char>& bytes,
                                    const std::string& name) {
    std::string problem;
    const PlistNode root = plistFromBytes(bytes, problem, IntegerText::Decimal);
    if (!root) return "not a readable property list (" + problem + ")";
    if (plist_get_node_type(root.get()) != PLIST_DICT) return "the root is not a dictionary";
    forEachDictionaryItem(root.get(), [&](const std::string& key, plist_t node) {
        switch (plist_get_node_type(node)) {
            case PLIST_REAL: {
                double real = 0.0;
                plist_get_real_val(node, &real);
                values[key] = Value{false, real, 0};
                break;
            }
            case PLIST_UINT: {
                uint64_t integer = 0;
                plist_get_uint_val(node, &integer);
                // libplist hands the integer over as 64 unsigned bits; the cast brings a negative
                // one back, so all bits set reads as -1.
                values[key] = Value{true, 0.0, static_cast<int64_t>(integer)};
                break;
            }
            default:
                // The entry does not enter the map, so the next flush() writes the store without
                // it.
                log("%s: %s: %s value ignored", name.c_str(), key.c_str(), plistKindName(node));
        }
    });
    return {};
}

void UserDefault::setAside(const std::string& reason) {
    std::string aside;
    // rename() would silently replace an existing file, so the first unused number is taken: with
    // .damaged-1 and .damaged-2 present, the store becomes .damaged-3. The empty name only lets
    // the first round run.
    for (int n = 1; aside.empty() || exists(aside); ++n) {
        aside = path + ".damaged-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        writable = false;
        log("%s: %s, and it could not be moved aside (%s); it is left as it is and settings "
            "will not be saved this session",
            path.c_str(), reason.c_str(), std::strerror(errno));
        return;
    }
    log("%s: %s; moved aside to %s, starting with default settings", path.c_str(), reason.c_str(),
        aside.c_str());
}

std::string UserDefault::serialised() const {
    std::vector<PlistScalar> scalars;
    scalars.reserve(values.size());
    for (const auto& [key, value] : values)
        scalars.push_back(PlistScalar{key, value.isInteger, value.real, value.integer});
    return scalarDictionaryXml(scalars);
}

bool UserDefault::flush() {
    bool saved = false;
    if (path.empty()) {
        log("settings: no user-data folder set; values are kept in memory only");
    } else if (!writable) {
        log("%s: not saved: the store on disk could not be read and is kept", path.c_str());
    } else {
        saved = FileUtils::shared().writeFileAtomically(path, serialised());
    }
    // The file name only, so that event logs of runs in different folders compare equal.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    // Sent on every outcome; `ok` is 0 alike for memory only, a blocked store and a failed write.
    emitEvent("settings_flush", {textField("file", file), numberField("ok", saved ? 1 : 0)});
    return saved;
}

}  // namespace engine
