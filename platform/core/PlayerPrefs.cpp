/*
 * Keeps the preferences as one JSON object in memory, behind a single mutex. Each access goes
 * through Values, which loads the file on first use or when the folder has changed; setters and
 * deletions change only memory until Save writes the whole object out. The mutex is not recursive,
 * so code that holds it must not call a public method that locks; FilePath takes no lock and may
 * be called.
 */
#include "platform/core/PlayerPrefs.h"

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/io/File.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {

namespace {

struct Store {
    std::mutex mutex;
    json values = json::object();
    std::string loadedFrom;  // the file the values belong to; empty: not loaded
    bool loaded = false;
};

Store& TheStore() {
    static Store s;
    // Registered once, on first use, however many threads get here first.
    static const bool registered = [] {
        // Each test starts from what is on disk, as a fresh process would.
        Engine::AddResetHook([] {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.values = json::object();
            // Makes the next access read the file again, so changes that were not saved are
            // dropped.
            s.loaded = false;
        });
        return true;
    }();
    (void)registered;
    return s;
}

// A missing, unparsable or non-object file gives an empty object, so callers can look up keys in
// the result without checking it.
json ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return json::object();
    try {
        json j = json::parse(io::File::ReadAllText(path));
        if (j.is_object()) return j;
        Debug::LogWarning("PlayerPrefs: " + path + " holds no object; starting with empty preferences");
    } catch (const std::exception& e) {
        Debug::LogWarning("PlayerPrefs: cannot read " + path + " (" + e.what() + "); starting with empty preferences");
    }
    return json::object();
}

// The persistent folder may be set after start-up (tests, the main job's options); the store
// follows it.
json& Values(Store& s) {
    std::string path = PlayerPrefs::FilePath();
    if (!s.loaded || s.loadedFrom != path) {
        // Replaces what is in memory, so a switch of folder drops unsaved changes made for the old
        // one.
        s.values = ReadFile(path);
        s.loadedFrom = path;
        s.loaded = true;
    }
    return s.values;
}

// Gives null for a missing key or a value of the wrong type. The pointer leads into the store, so
// use it only while the lock is held.
template <typename Pred>
const json* Find(json& values, const std::string& key, Pred typeOk) {
    auto it = values.find(key);
    return it != values.end() && typeOk(*it) ? &*it : nullptr;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return (fs::path(Application::persistentDataPath) / kFileName).string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const json* v = Find(Values(s), key, [](const json& j) { return j.is_number_integer(); });
    return v ? v->get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    Values(s)[key] = value;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Integers do not count: a 2 in the file gives the default, while SetFloat with 2 stores a
    // double that is written as 2.0 and reads back as a float.
    const json* v = Find(Values(s), key, [](const json& j) { return j.is_number_float(); });
    return v ? static_cast<float>(v->get<double>()) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    Values(s)[key] = static_cast<double>(value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const json* v = Find(Values(s), key, [](const json& j) { return j.is_string(); });
    return v ? v->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    Values(s)[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return Values(s).contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    Values(s).erase(key);
}

void PlayerPrefs::DeleteAll() {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Values runs first and marks the current file as loaded; without that, the next access could
    // read the old entries back from disk.
    Values(s) = json::object();
}

bool PlayerPrefs::Save() {
    auto& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    try {
        // With an empty folder FilePath would be a bare file name in the working directory;
        // throwing here sends the case down the same logged failure path.
        if (Application::persistentDataPath.empty()) throw std::runtime_error("no persistent folder");
        fs::create_directories(Application::persistentDataPath);
        // Texts from scripts may carry broken UTF-8; they are stored with replacement characters
        // rather than failing the whole save.
        io::File::WriteAtomic(FilePath(), Values(s).dump(1, '\t', false, json::error_handler_t::replace));
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("PlayerPrefs.Save failed: " + FilePath() + " (" + e.what() + ")");
        return false;
    }
}

}  // namespace engine
