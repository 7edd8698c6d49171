// The player's preference store: typed values under text keys, kept encrypted in one SQLite file.
//
// Each value is sealed with XChaCha20-Poly1305 (libsodium) under a per-install 256-bit key that
// lives in its own file (mode 0600) beside the database. The key name is the associated data, so
// a value copied under another key fails to open. A value that fails to open — tampered, from
// another install, or stored with another type — reads as absent, as does anything unreadable.
//
// Every set outside a Batch is one committed transaction in WAL mode, so a killed process never
// loses a value that a set has returned from, and never leaves one half written. Nothing is
// buffered. A set or delete that cannot be written throws std::runtime_error rather than pretend it
// was kept.
//
// A Batch groups several sets into one transaction, so that a value spread over several keys (a
// reward paying gold, jewels and pieces at once) is kept whole or not at all.
//
// Single-threaded: the game uses it from the main thread only.
#pragma once

#include "data_folder.h"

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
    // Opens (creating when needed) <dataDir>/prefs.db and <dataDir>/prefs.key. What cannot be
    // read is never overwritten: a missing or junk key file, or a damaged database, is moved
    // aside with what belongs with it (KeepAside, see kept()) and the store starts empty. A
    // folder or file the game may not use throws StartupError, in words for the player.
    explicit PreferenceStore(const std::filesystem::path& dataDir);
    // A store that lives in memory only, under a fresh key, and is gone with the object: a replay
    // plays its run on one, leaving no file behind.
    static std::unique_ptr<PreferenceStore> InMemory();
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

    // The sets and deletes made while it lives become one committed transaction: Commit() writes
    // them all, and a batch left without it (an exception on the way) keeps none. Batches nest;
    // only the outermost commits, and it keeps none when an inner one was left uncommitted.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Throws std::runtime_error, keeping nothing, when the transaction cannot be written.
        void Commit();

    private:
        PreferenceStore& store_;
        bool done_ = false;
    };

    // What opening moved aside, for the player to be told; empty when everything was read.
    const std::vector<KeptFiles>& kept() const { return kept_; }

private:
    struct InMemoryTag {};
    explicit PreferenceStore(InMemoryTag);
    void Keep(KeptFiles kept);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<KeptFiles> kept_;
};

} // namespace pawvane
