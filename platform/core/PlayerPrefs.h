#pragma once
// The player-preferences store: typed values by key, kept in "PlayerPrefs.json" in the persistent
// folder. Loaded on first use, written by Save (atomically: a crash mid-save keeps the old file).
// A key holds one type; reading it as another type gives the default.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "PlayerPrefs.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file; false (with an engine error line) when it cannot be written.
    static bool Save();

    // Path of the file under the current persistent folder.
    static std::string FilePath();
};

}  // namespace engine
