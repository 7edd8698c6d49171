// Storage format
//   prefs.db   table prefs(key TEXT PRIMARY KEY, value BLOB): value = nonce (24 bytes) followed
//              by the XChaCha20-Poly1305 ciphertext and its 16-byte tag. The plaintext is one
//              type tag byte followed by the payload: int = 4 bytes little-endian, bool = 1 byte
//              (0 or 1), string = its bytes, int array = 4 bytes little-endian per element. The
//              associated data is the key name, so a value moved to another row fails to open.
//   prefs.key  the 32 raw key bytes, mode 0600, made once per install.
//   kept-<date>-<time>/  what could not be read (a database without its key, a junk key file,
//              a damaged database), moved there under its own name before a fresh start; see
//              data_folder.h. A key file open to others is made owner-only and used.
//
// Durability: WAL with synchronous=NORMAL. Each set is a single-statement autocommit
// transaction, which SQLite writes to the WAL before the set returns, so a killed process keeps
// every set that returned and never a half-written one. NORMAL skips the fsync per commit: after
// a power cut (not a process kill) the last sets before it may roll back, whole. That trade keeps
// a set in the tens of microseconds, which matters because the game writes on every change.
#include "preference_store.h"

#include "data_folder.h"
#include "log.h"
#include "private_file.h"
#include "sodium_init.h"
#include "startup_error.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

#include <sodium.h>
#include <sqlite3.h>

namespace pawvane {
namespace {

static_assert(sizeof(int) == 4, "stored ints are 32 bits");

constexpr const char* kKeyFile = "prefs.key";
// SQLite's name for a database that lives in memory only.
constexpr const char* kInMemory = ":memory:";
// Larger than a key, so that a wrong size is reported as such; small enough to read whole.
constexpr size_t kMaxKeyFileBytes = 4096;
// The database and the journal files that belong with it.
const std::vector<std::string> kDatabaseFiles{"prefs.db", "prefs.db-wal", "prefs.db-shm"};
constexpr const char* kNewGame = "A new game was started.";
constexpr const char* kPutTheKeyBack =
    "A new game was started. If you find the key file again: quit Pawvane, put it into that "
    "folder as prefs.key, and move every file of that folder back into the data folder, "
    "replacing the new ones. Your saved game comes back as it was.";

constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kKeyBytes == 32 && kNonceBytes == 24);

enum class ValueType : unsigned char { Int = 1, String = 2, Bool = 3, IntArray = 4 };

void PutInt(std::vector<unsigned char>& out, int value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(u >> shift));
}

int ReadInt(const unsigned char* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int>(u);
}

// Resets a reused statement however the function using it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

} // namespace

struct PreferenceStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    unsigned char key[kKeyBytes] = {};
    // Reused so that a get or a set does not allocate once they have grown.
    std::vector<unsigned char> plain;
    std::vector<unsigned char> sealed;
    std::set<std::string, std::less<>> warned; // keys whose value was reported as not opening
    int batchDepth = 0;                        // open Batch objects
    bool batchBroken = false; // an inner Batch ended without Commit: the outermost keeps nothing

    ~Impl() {
        for (sqlite3_stmt* s : {select, upsert, exists, remove, removeAll})
            sqlite3_finalize(s);
        if (db) sqlite3_close(db);
        sodium_memzero(key, sizeof key);
        if (!plain.empty()) sodium_memzero(plain.data(), plain.size());
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("preference store: " + what + ": " +
                                 (db ? sqlite3_errmsg(db) : "out of memory"));
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            Fail(std::string("cannot prepare ") + sql);
        return s;
    }

    enum class KeyRead { Loaded, Missing, Unreadable };

    // Loads the key. Unreadable: `why` says what is wrong with the file, in plain words. A file
    // the player's user may not read is not junk but someone else's: that stops the game.
    KeyRead ReadKey(const std::filesystem::path& path, std::string& why) {
        EnsureSodium();
        std::optional<PrivateFileContents> existing;
        try {
            existing = ReadPrivateFile(path, kMaxKeyFileBytes);
        } catch (const PrivateFileError& e) {
            if (e.code == EACCES || e.code == EPERM)
                throw StartupError(path, "Pawvane may not read its key file " + path.string() + ".",
                                   "It belongs to another user (was the game started with "
                                   "sudo?): give it back to your user (sudo chown $USER " +
                                       path.string() +
                                       "), or start the game with --data-dir and a folder of "
                                       "your own.");
            why = e.code == ELOOP ? "is a link, which the game does not follow"
                  : e.code == 0   ? "is not a plain file of 32 bytes"
                                  : std::string("cannot be read (") + std::strerror(e.code) + ")";
            return KeyRead::Unreadable;
        }
        if (!existing) return KeyRead::Missing;
        std::string& bytes = existing->bytes;
        const bool rightSize = bytes.size() == kKeyBytes;
        if (rightSize) std::memcpy(key, bytes.data(), kKeyBytes);
        if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
        if (!rightSize) {
            why = "is damaged: it holds " + std::to_string(bytes.size()) +
                  " bytes where a key has " + std::to_string(kKeyBytes);
            return KeyRead::Unreadable;
        }
        if ((existing->mode & 077) != 0) {
            // Copied without its mode, most likely; the data folder is the player's alone.
            PV_LOG_WARN("preference store: the key file %s was open to others; making it "
                        "owner-only",
                        path.c_str());
            ::chmod(path.c_str(), 0600);
        }
        return KeyRead::Loaded;
    }

    void CreateKey(const std::filesystem::path& path) {
        unsigned char fresh[kKeyBytes];
        randombytes_buf(fresh, sizeof fresh);
        // False means another process created it first; either way the file now holds the
        // key every process of this install shares.
        CreatePrivateFile(path,
                          std::string_view(reinterpret_cast<const char*>(fresh), sizeof fresh));
        sodium_memzero(fresh, sizeof fresh);
        std::string why;
        if (ReadKey(path, why) != KeyRead::Loaded)
            throw StartupError(
                path, "Pawvane made a new key file " + path.string() + " and cannot read it back.",
                "Check the disk and the data folder, or start the game with "
                "--data-dir and another folder.");
    }

    // Opens the database. False, with `why`, when the file is damaged; any other failure stops
    // the game with a StartupError naming the file.
    bool OpenDatabase(const std::filesystem::path& path, std::string& why) {
        try {
            if (OpenDatabaseOrThrow(path)) return true;
            CloseDatabase();
            why = "some of its pages are corrupt";
            return false;
        } catch (const std::runtime_error& e) {
            const int rc = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_NOMEM;
            CloseDatabase();
            if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
                why = rc == SQLITE_NOTADB ? "it is not a database any more"
                                          : "some of its pages are corrupt";
                return false;
            }
            throw StartupError(path,
                               "Pawvane cannot open its saved game " + path.string() + ": " +
                                   sqlite3_errstr(rc) + ".",
                               "Check that your user owns the data folder and its files and may "
                               "write them, or start the game with --data-dir and a folder of "
                               "your own.");
        }
    }

    void CloseDatabase() {
        for (sqlite3_stmt** s : {&select, &upsert, &exists, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // False when the integrity check finds damage.
    bool OpenDatabaseOrThrow(const std::filesystem::path& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
            Fail("cannot open " + path.string());
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // journal_mode answers with the mode in force; anything but WAL is worth knowing about
        // (the rollback journal is still crash-safe, only slower).
        sqlite3_stmt* mode = Prepare("PRAGMA journal_mode=WAL");
        if (sqlite3_step(mode) == SQLITE_ROW && path != kInMemory) {
            const auto* text = sqlite3_column_text(mode, 0);
            if (!text || std::strcmp(reinterpret_cast<const char*>(text), "wal") != 0)
                PV_LOG_WARN("preference store: WAL journal unavailable, using %s",
                            text ? reinterpret_cast<const char*>(text) : "?");
        }
        sqlite3_finalize(mode);
        Exec("PRAGMA synchronous=NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
             "NULL) WITHOUT ROWID");
        // A damaged page found now is kept aside with the file; found later, it would cost the
        // values on it one by one. The store is small: the check takes a moment.
        sqlite3_stmt* check = Prepare("PRAGMA quick_check");
        const int rc = sqlite3_step(check);
        const auto* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        const bool ok = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
        sqlite3_finalize(check);
        if (!ok) {
            if (rc == SQLITE_ROW) return false;
            Fail("quick_check");
        }
        select = Prepare("SELECT value FROM prefs WHERE key = ?1");
        upsert = Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        exists = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        remove = Prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll = Prepare("DELETE FROM prefs");
        return true;
    }

    static void BindKey(sqlite3_stmt* s, std::string_view name) {
        // A null pointer would bind SQL NULL; an empty view may carry one.
        sqlite3_bind_text(s, 1, name.data() ? name.data() : "", static_cast<int>(name.size()),
                          SQLITE_STATIC);
    }

    // Runs a statement that returns no rows, as its own committed transaction (outside a Batch).
    void Run(sqlite3_stmt* s, std::string_view name, const char* what) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            Fail(std::string(what) + " '" + std::string(name) + "' failed (" + std::to_string(rc) +
                 ")");
    }

    // Seals `plain` (type tag already first) and stores it under `name`.
    void Store(std::string_view name) {
        sealed.resize(kNonceBytes + plain.size() + kTagBytes);
        randombytes_buf(sealed.data(), kNonceBytes);
        unsigned long long sealedLength = 0;
        crypto_aead_xchacha20poly1305_ietf_encrypt(
            sealed.data() + kNonceBytes, &sealedLength, plain.data(), plain.size(),
            reinterpret_cast<const unsigned char*>(name.data()), name.size(), nullptr,
            sealed.data(), key);
        sodium_memzero(plain.data(), plain.size());

        StatementUse use(upsert);
        BindKey(upsert, name);
        sqlite3_bind_blob(upsert, 2, sealed.data(), static_cast<int>(kNonceBytes + sealedLength),
                          SQLITE_STATIC);
        Run(upsert, name, "set");
    }

    void Begin(ValueType type, size_t payload) {
        plain.clear();
        plain.reserve(1 + payload);
        plain.push_back(static_cast<unsigned char>(type));
    }

    // Opens the value under `name` into `plain` and returns its payload size, or -1 when it is
    // absent, unreadable or of another type.
    long Open(std::string_view name, ValueType type) {
        StatementUse use(select);
        BindKey(select, name);
        const int rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                PV_LOG_ERROR("preference store: reading '%.*s' failed: %s",
                             static_cast<int>(name.size()), name.data(), sqlite3_errmsg(db));
            return -1;
        }
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(select, 0));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(select, 0));
        if (!blob || size < kNonceBytes + kTagBytes + 1) return -1;
        plain.resize(size - kNonceBytes - kTagBytes);
        unsigned long long plainLength = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                plain.data(), &plainLength, nullptr, blob + kNonceBytes, size - kNonceBytes,
                reinterpret_cast<const unsigned char*>(name.data()), name.size(), blob, key) != 0) {
            // Once per key: a damaged value may well be read every frame.
            if (warned.emplace(name).second)
                PV_LOG_WARN("preference store: value under '%.*s' does not open; reading it as "
                            "absent",
                            static_cast<int>(name.size()), name.data());
            return -1;
        }
        if (plainLength < 1 || plain[0] != static_cast<unsigned char>(type)) return -1;
        return static_cast<long>(plainLength - 1);
    }
};

PreferenceStore::PreferenceStore(const std::filesystem::path& dataDir)
    : impl_(std::make_unique<Impl>()) {
    OpenDataFolder(dataDir);
    const std::filesystem::path keyPath = dataDir / kKeyFile;
    const std::filesystem::path dbPath = dataDir / kDatabaseFiles[0];
    std::error_code ec;
    const bool hadDatabase = std::filesystem::exists(dbPath, ec);
    const std::string where = " in " + std::filesystem::absolute(dataDir, ec).string();
    std::string why;
    switch (impl_->ReadKey(keyPath, why)) {
    case Impl::KeyRead::Loaded:
        break;
    case Impl::KeyRead::Missing:
        // A new key would make every stored value read as absent, and then be overwritten.
        if (hadDatabase)
            Keep(KeepAside(dataDir, kDatabaseFiles,
                           "The key file prefs.key" + where +
                               " is missing, so the saved game prefs.db cannot be opened.",
                           kPutTheKeyBack));
        impl_->CreateKey(keyPath);
        break;
    case Impl::KeyRead::Unreadable: {
        std::vector<std::string> names{kKeyFile};
        names.insert(names.end(), kDatabaseFiles.begin(), kDatabaseFiles.end());
        Keep(KeepAside(dataDir, names,
                       "The key file prefs.key" + where + " " + why +
                           (hadDatabase ? ", so the saved game prefs.db cannot be opened." : "."),
                       hadDatabase ? kPutTheKeyBack : kNewGame));
        impl_->CreateKey(keyPath);
        break;
    }
    }
    if (!impl_->OpenDatabase(dbPath, why)) {
        Keep(KeepAside(dataDir, kDatabaseFiles,
                       "The saved game prefs.db" + where + " is damaged (" + why +
                           ") and cannot be read.",
                       "A new game was started. If you have a copy of prefs.db from a backup, "
                       "quit Pawvane and put it back into the data folder."));
        if (!impl_->OpenDatabase(dbPath, why))
            throw StartupError(dbPath,
                               "Pawvane cannot make a new saved game " + dbPath.string() + ".",
                               "Check the disk, or start the game with --data-dir and another "
                               "folder.");
    }
}

PreferenceStore::PreferenceStore(InMemoryTag) : impl_(std::make_unique<Impl>()) {
    EnsureSodium();
    randombytes_buf(impl_->key, sizeof impl_->key);
    std::string why;
    if (!impl_->OpenDatabase(kInMemory, why)) impl_->Fail("cannot open a store in memory");
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(InMemoryTag{}));
}

void PreferenceStore::Keep(KeptFiles kept) {
    PV_LOG_WARN("preference store: %s", kept.Describe().c_str());
    kept_.push_back(std::move(kept));
}

PreferenceStore::~PreferenceStore() = default;

std::optional<int> PreferenceStore::TryGetInt(std::string_view key) const {
    if (impl_->Open(key, ValueType::Int) != 4) return std::nullopt;
    return ReadInt(impl_->plain.data() + 1);
}

std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const {
    const long n = impl_->Open(key, ValueType::String);
    if (n < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(impl_->plain.data() + 1),
                       static_cast<size_t>(n));
}

std::optional<bool> PreferenceStore::TryGetBool(std::string_view key) const {
    if (impl_->Open(key, ValueType::Bool) != 1) return std::nullopt;
    const unsigned char b = impl_->plain[1];
    if (b > 1) return std::nullopt;
    return b == 1;
}

std::optional<std::vector<int>> PreferenceStore::TryGetIntArray(std::string_view key) const {
    const long n = impl_->Open(key, ValueType::IntArray);
    if (n < 0 || n % 4 != 0) return std::nullopt;
    std::vector<int> out(static_cast<size_t>(n / 4));
    const unsigned char* p = impl_->plain.data() + 1;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = ReadInt(p + 4 * i);
    return out;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return TryGetInt(key).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (auto v = TryGetString(key)) return std::move(*v);
    return std::string(defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
    return TryGetBool(key).value_or(defaultValue);
}

std::vector<int> PreferenceStore::GetIntArray(std::string_view key) const {
    return TryGetIntArray(key).value_or(std::vector<int>{});
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    impl_->Begin(ValueType::Int, 4);
    PutInt(impl_->plain, value);
    impl_->Store(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl_->Begin(ValueType::String, value.size());
    impl_->plain.insert(impl_->plain.end(), value.begin(), value.end());
    impl_->Store(key);
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
    impl_->Begin(ValueType::Bool, 1);
    impl_->plain.push_back(value ? 1 : 0);
    impl_->Store(key);
}

void PreferenceStore::SetIntArray(std::string_view key, std::span<const int> values) {
    impl_->Begin(ValueType::IntArray, 4 * values.size());
    for (int v : values)
        PutInt(impl_->plain, v);
    impl_->Store(key);
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
    Impl& impl = *store_.impl_;
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it.
    if (impl.batchDepth == 0) {
        impl.Exec("BEGIN IMMEDIATE");
        impl.batchBroken = false;
    }
    ++impl.batchDepth;
}

void PreferenceStore::Batch::Commit() {
    if (done_) return;
    done_ = true;
    Impl& impl = *store_.impl_;
    if (--impl.batchDepth > 0) return;
    if (impl.batchBroken) {
        impl.Exec("ROLLBACK");
        throw std::runtime_error("preference store: a batch inside this one was left unfinished, "
                                 "so none of it was kept");
    }
    if (sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(impl.db);
        sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error("preference store: COMMIT: " + error);
    }
}

PreferenceStore::Batch::~Batch() {
    if (done_) return;
    Impl& impl = *store_.impl_;
    if (--impl.batchDepth > 0) {
        impl.batchBroken = true;
        return;
    }
    if (sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        PV_LOG_ERROR("preference store: ROLLBACK failed: %s", sqlite3_errmsg(impl.db));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    StatementUse use(impl_->exists);
    Impl::BindKey(impl_->exists, key);
    const int rc = sqlite3_step(impl_->exists);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        PV_LOG_ERROR("preference store: looking up '%.*s' failed: %s", static_cast<int>(key.size()),
                     key.data(), sqlite3_errmsg(impl_->db));
    return false;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    StatementUse use(impl_->remove);
    Impl::BindKey(impl_->remove, key);
    impl_->Run(impl_->remove, key, "delete");
}

void PreferenceStore::DeleteAll() {
    StatementUse use(impl_->removeAll);
    impl_->Run(impl_->removeAll, "*", "delete all");
}

} // namespace pawvane
