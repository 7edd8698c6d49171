// The player's preference store: typed values under text keys, kept encrypted in one SQLite file.
//
// Each value is sealed with XChaCha20-Poly1305 (libsodium) under a per-install 256-bit key that
// lives in its own file (mode 0600) beside the database. The key name is the associated data, so
// a value copied under another key fails to open. A value that fails to open — tampered, from
// another install, or stored with another type — reads as absent, as does anything unreadable.
//
// Every set is one committed transaction in WAL mode, so a killed process never loses a value
// that a set has returned from, and never leaves one half written. Nothing is buffered. A set or
// delete that cannot be written throws std::runtime_error rather than pretend it was kept.
//
// Single-threaded: the game uses it from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class PreferenceStore {
public:
    // Opens (creating when needed) <dataDir>/prefs.db and <dataDir>/prefs.key. Throws
    // std::runtime_error with a clear message when the folder, the key file or the database
    // cannot be opened; a key file of the wrong size or mode is refused, never silently replaced.
    explicit PreferenceStore(const std::filesystem::path& dataDir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Absent (or unreadable) values read as the given default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::vector<int> GetIntArray(std::string_view key) const; // empty when absent
    std::optional<int> TryGetInt(std::string_view key) const;
    std::optional<std::string> TryGetString(std::string_view key) const;
    std::optional<bool> TryGetBool(std::string_view key) const;
    std::optional<std::vector<int>> TryGetIntArray(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetIntArray(std::string_view key, std::span<const int> values);

    // Whether a row exists under the key, whatever its type and whether or not it opens.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane
