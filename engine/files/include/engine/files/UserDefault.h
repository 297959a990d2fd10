#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The player's persistent key-value settings: one XML property list, "UserSettings.plist",
// in the user-data folder of FileUtils. Values live in memory; flush() writes the whole
// store atomically. A store that cannot be read is renamed aside
// ("UserSettings.plist.damaged-<n>") and logged, and the game starts with defaults.
class UserDefault {
public:
    static constexpr const char* kStoreFileName = "UserSettings.plist";

    // Reads the store on first use, from the user-data folder set at that time.
    static UserDefault& shared();
    // A store at an explicit path (tests, tools). Reads it now.
    explicit UserDefault(std::string storePath);
    // A store read from bytes already in memory (tools, fuzzing): it has no file, so nothing
    // is set aside or saved; damaged bytes are logged, naming `sourceName`, and give defaults.
    static UserDefault fromBytes(const std::vector<unsigned char>& bytes,
                                 const std::string& sourceName);

    // Absent keys give the caller's default.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setFloatForKey(const std::string& key, float value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);

    // Writes every value: temporary file beside the store, fsync, rename, fsync the folder.
    // On failure logs the path and the reason, leaves the old store as it was, answers false.
    bool flush();
    // Drops the values in memory and reads the store again, from FileUtils' user-data folder
    // for the shared store.
    void reload();
    // Empty when no user-data folder is set: values then live in memory only.
    const std::string& storePath() const { return path; }

private:
    struct Value {
        bool isInteger = false;
        double real = 0.0;
        int64_t integer = 0;
    };

    UserDefault() = default;
    void read();
    // Takes the values of a store's bytes; answers what is wrong with them, or empty text.
    std::string readValues(const std::vector<unsigned char>& bytes, const std::string& name);
    void setAside(const std::string& reason);
    std::string serialised() const;

    bool isShared = false;
    // False after a damaged store could not be moved aside: writing would destroy it.
    bool writable = true;
    std::string path;
    std::map<std::string, Value> values;
};

}  // namespace engine
