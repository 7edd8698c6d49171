/*
 * Exercises a store that keeps typed values under string keys in a SQLite file, prefs.db, next to
 * a 32-byte key file, prefs.key. Many of the tests follow one path: a short-lived store writes and
 * closes, the files on disk are then changed by raw SQL, copying, replacing or chmod, and a second
 * store on the same folder shows what can still be read. Closing before the change matters,
 * because the reopened store must get its answers from disk. Two tests fork a writer and kill it,
 * checking single sets and batches against what the writer reported through a pipe.
 */
#include "platform/preference_store.h"
#include "platform/startup_error.h"
#include "temp_dir.h"

#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pawvane {
namespace {

using pawvane::testing::TempDir;

// Runs `body` on the store's database through a connection of its own (the store must be
// closed, so that what the body changes is what the next store reads).
void WithDatabase(const TempDir& dir, const std::function<void(sqlite3*)>& body) {
    // ASSERT_EQ returns from this helper alone, so after a failed open the body is skipped but the
    // calling test goes on to its next line.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
    body(db);
    // SQLite refuses to close a connection that still has an open prepared statement, so a body
    // must finalize what it prepares before it returns.
    sqlite3_close(db);
}

// Gives the stored bytes as they lie in the row, without the store's decoding. A missing row and a
// zero-length value both come back as an empty vector.
std::vector<unsigned char> ReadBlob(sqlite3* db, const std::string& key) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &s, nullptr);
    // The length -1 makes SQLite read the key up to its first NUL, so keys with a NUL inside
    // cannot be looked up here.
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<unsigned char> out;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
        // The pointer belongs to the statement and dies with the next step or finalize, so the
        // bytes are copied out first.
        out.assign(p, p + sqlite3_column_bytes(s, 0));
    }
    sqlite3_finalize(s);
    return out;
}

// Puts raw bytes into a row behind the store's back, replacing the row of that key or adding one,
// so a test can plant values the store itself would not write.
void WriteBlob(sqlite3* db, const std::string& key, const std::vector<unsigned char>& blob) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // SQLite binds NULL, not an empty blob, when the pointer is null. The size is passed
    // separately, so NUL bytes inside the value are kept.
    sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes, mode_t mode) {
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before chmod. The chmod is needed because a new file's mode is otherwise cut
    // down by the umask.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

// Builds 80000 bytes of distinct values spread over the whole int range. The cast keeps the low 32
// bits of the product: i = 1 gives 2654435761 - 4294967296 = -1640531535, and i = 2 gives
// 1013904226. A lost, repeated or misplaced element therefore shows up in a comparison.
std::vector<int> LargeArray() {
    std::vector<int> v(20000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<int>(i * 2654435761u);
    return v;
}

// Every kind of value the game keeps, with the edges of each type.
struct Sample {
    // No key may appear in two of these four maps: a set of another type replaces the value, so
    // the map written later would wipe out the earlier entry.
    std::map<std::string, int> ints{{"Int_Zero", 0},       {"Int_One", 1},
                                    {"Int_Negative", -42}, {"Int_Min", INT_MIN},
                                    {"Int_Max", INT_MAX},  {"", 7}};
    // Str_Nul passes its length, 3, because a string built from the bare literal would stop at the
    // NUL and hold only "a".
    std::map<std::string, std::string> strings{{"Str_Empty", ""},
                                               {"Str_Ascii", "Whiskers"},
                                               {"Str_Unicode", "고양이 🐱 кошка 猫 ねこ"},
                                               {"Str_Nul", std::string("a\0b", 3)},
                                               {"Str_Large", std::string(200000, 'x')},
                                               {"키 이름", "unicode key"}};
    std::map<std::string, bool> bools{{"Bool_True", true}, {"Bool_False", false}};
    std::map<std::string, std::vector<int>> arrays{{"Arr_Empty", {}},
                                                   {"Arr_Edges", {0, -1, INT_MIN, INT_MAX, 5}},
                                                   {"Arr_Large", LargeArray()}};

    // Works on any store, so the same sample can be written once and checked both before and after
    // a reopen.
    void WriteTo(PreferenceStore& store) const {
        for (const auto& [k, v] : ints)
            store.SetInt(k, v);
        for (const auto& [k, v] : strings)
            store.SetString(k, v);
        for (const auto& [k, v] : bools)
            store.SetBool(k, v);
        for (const auto& [k, v] : arrays)
            store.SetIntArray(k, v);
    }

    // Checks through both ways of reading. TryGet tells a stored value from an absent one, while
    // Get could hide an absence behind its default, so the defaults here are chosen to differ from
    // the sample.
    void ExpectIn(const PreferenceStore& store) const {
        for (const auto& [k, v] : ints) {
            // An empty optional is unequal to any plain value, so an absent key fails here even
            // where the expected value is 0.
            EXPECT_EQ(store.TryGetInt(k), v) << k;
            // None of the sample ints is 99, so a fallback cannot pass for the stored value.
            EXPECT_EQ(store.GetInt(k, 99), v) << k;
        }
        for (const auto& [k, v] : strings)
            EXPECT_EQ(store.TryGetString(k), v) << k;
        for (const auto& [k, v] : bools) {
            EXPECT_EQ(store.TryGetBool(k), v) << k;
            // The default is the opposite of the expected value, so falling back to it fails for
            // true and for false alike.
            EXPECT_EQ(store.GetBool(k, !v), v) << k;
        }
        for (const auto& [k, v] : arrays) {
            // This keeps Arr_Empty honest: a stored empty array must come back as a present, empty
            // vector, not as an absent value.
            EXPECT_EQ(store.TryGetIntArray(k), v) << k;
            EXPECT_TRUE(store.HasKey(k)) << k;
        }
    }
};

TEST(PreferenceStore, EveryTypeRoundTripsAndSurvivesReopening) {
    TempDir dir;
    const Sample sample;
    {
        // The inner scope closes this store before the next one opens. The first check covers
        // reading back within one store, the second shows that the values came from disk.
        PreferenceStore store(dir.path());
        sample.WriteTo(store);
        sample.ExpectIn(store);
    }
    PreferenceStore reopened(dir.path());
    sample.ExpectIn(reopened);
}

// Get falls back to a zero, empty or false value, or to the caller's default when one is given.
// TryGet reports the absence itself.
TEST(PreferenceStore, AbsentValuesReadAsDefaults) {
    TempDir dir;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", -5), -5);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(store.GetBool("Missing"));
    EXPECT_TRUE(store.GetBool("Missing", true));
    EXPECT_TRUE(store.GetIntArray("Missing").empty());
    // The optional converts to bool by whether it holds a value, so a stored 0 or false would make
    // these checks fail.
    EXPECT_FALSE(store.TryGetInt("Missing"));
    EXPECT_FALSE(store.TryGetString("Missing"));
    EXPECT_FALSE(store.TryGetBool("Missing"));
    EXPECT_FALSE(store.TryGetIntArray("Missing"));
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST(PreferenceStore, SetReplacesAndDeletesRemove) {
    TempDir dir;
    PreferenceStore store(dir.path());
    store.SetInt("Gold", 10);
    store.SetInt("Gold", 20);
    EXPECT_EQ(store.GetInt("Gold"), 20);
    // A set of another type replaces the value and its type.
    store.SetString("Gold", "twenty");
    // A key holds one value of one type: after the string is set, the int 20 must not linger where
    // TryGetInt could still find it.
    EXPECT_EQ(store.GetString("Gold"), "twenty");
    EXPECT_FALSE(store.TryGetInt("Gold"));

    store.SetBool("Flag", true);
    store.SetInt("Other", 1);
    EXPECT_TRUE(store.HasKey("Flag"));
    store.DeleteKey("Flag");
    EXPECT_FALSE(store.HasKey("Flag"));
    EXPECT_FALSE(store.TryGetBool("Flag"));
    // DeleteKey removes only the key it is given; the neighbour set just before it has to stay.
    EXPECT_TRUE(store.HasKey("Other"));
    store.DeleteKey("NeverThere"); // not an error

    // An empty key is a key like any other, however the empty text is made.
    store.SetInt(std::string_view(), 5);
    // A default-made string_view has a null data pointer, unlike a literal, and SQLite binds a
    // null text pointer as NULL. Both forms have to reach the same row.
    EXPECT_EQ(store.GetInt(""), 5);
    EXPECT_TRUE(store.HasKey(std::string_view()));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_FALSE(store.HasKey("Other"));
    store.SetInt("Other", 2); // usable after clearing
    EXPECT_EQ(store.GetInt("Other"), 2);
}

// Reading with the wrong type neither converts nor throws: TryGet gives nothing and Get gives its
// default. HasKey does not look at the type and stays true.
TEST(PreferenceStore, ValueReadAsAnotherTypeIsAbsent) {
    TempDir dir;
    PreferenceStore store(dir.path());
    store.SetInt("I", 1);
    store.SetBool("B", true);
    // The explicit length keeps the three NUL bytes. The payload equals that of a little-endian
    // int 1, so only the type stored with the value can keep TryGetInt from reading it as 1.
    store.SetString("S", std::string("\x01\x00\x00\x00", 4)); // bytes of an int 1
    store.SetIntArray("A", std::vector<int>{1});

    EXPECT_FALSE(store.TryGetString("I"));
    EXPECT_FALSE(store.TryGetBool("I"));
    EXPECT_FALSE(store.TryGetIntArray("I"));
    EXPECT_FALSE(store.TryGetInt("B"));
    EXPECT_FALSE(store.TryGetString("B"));
    EXPECT_FALSE(store.TryGetInt("S"));
    EXPECT_FALSE(store.TryGetIntArray("S"));
    EXPECT_FALSE(store.TryGetInt("A"));
    EXPECT_FALSE(store.TryGetString("A"));
    // The array's single element is 1 and the plain default is 0, so 3 can only be the fallback
    // passed in.
    EXPECT_EQ(store.GetInt("A", 3), 3);
    for (const char* key : {"I", "B", "S", "A"})
        EXPECT_TRUE(store.HasKey(key)) << key;
}

// A stored value is bound to the name it was written under, so copying a valid row to another key
// does not carry the value along.
TEST(PreferenceStore, ValueMovedUnderAnotherKeyIsAbsent) {
    TempDir dir;
    { PreferenceStore(dir.path()).SetInt("MyGold", 999999); }
    // The temporary store above was destroyed at the end of its statement, so the database is
    // closed before the row is copied.
    WithDatabase(dir, [](sqlite3* db) { WriteBlob(db, "MyJewel", ReadBlob(db, "MyGold")); });
    PreferenceStore store(dir.path());
    // The original still reads, which shows that the copied bytes are valid and that only the new
    // name makes them unreadable.
    EXPECT_EQ(store.GetInt("MyGold"), 999999);
    // HasKey tells only that a row exists. A row whose value cannot be read is therefore present
    // for HasKey and absent for TryGetInt.
    EXPECT_TRUE(store.HasKey("MyJewel"));
    EXPECT_FALSE(store.TryGetInt("MyJewel"));
    EXPECT_EQ(store.GetInt("MyJewel", -1), -1);
}

// Damages one part of a stored int at a time. In each case the read must quietly give an absent
// value, never a wrong number or an exception.
TEST(PreferenceStore, TamperedOrTruncatedValueIsAbsent) {
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    // A stored int is 45 bytes: nonce in bytes 0 to 23, type in byte 24, payload in 25 to 28, tag
    // in 29 to 44. Byte 26 is thus the second payload byte, and the size cases leave 44, 24, 0 and
    // 46 bytes.
    const std::vector<Case> cases{
        {"nonce byte", [](auto& b) { b[0] ^= 0x01; }},
        {"first ciphertext byte (type tag)", [](auto& b) { b[24] ^= 0x01; }},
        {"payload byte", [](auto& b) { b[26] ^= 0x80; }},
        {"tag byte", [](auto& b) { b.back() ^= 0x01; }},
        {"truncated tag", [](auto& b) { b.pop_back(); }},
        {"only the nonce", [](auto& b) { b.resize(24); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"extra byte", [](auto& b) { b.push_back(0); }},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so the damage of one cannot hide or cause the
        // failure of the next.
        TempDir dir;
        { PreferenceStore(dir.path()).SetInt("MyGold", 123456); }
        WithDatabase(dir, [&](sqlite3* db) {
            std::vector<unsigned char> blob = ReadBlob(db, "MyGold");
            // Pins the layout the offsets above rely on. If it fails, the lambda returns before
            // the damage is done, and the reads below fail as well.
            ASSERT_EQ(blob.size(), 24u + 1 + 4 + 16);
            c.damage(blob);
            WriteBlob(db, "MyGold", blob);
        });
        PreferenceStore store(dir.path());
        EXPECT_FALSE(store.TryGetInt("MyGold")) << c.name;
        EXPECT_EQ(store.GetInt("MyGold", 5), 5) << c.name;
    }
}

TEST(PreferenceStore, EachWriteUsesAFreshNonce) {
    TempDir dir;
    std::vector<unsigned char> first, second;
    {
        PreferenceStore store(dir.path());
        store.SetInt("Same", 1);
        // The store is still open, and the body only reads. The second connection sees the row
        // because SetInt has already committed when it returns.
        WithDatabase(dir, [&](sqlite3* db) { first = ReadBlob(db, "Same"); });
        // The same value is set again on purpose: a store that skipped unchanged values would
        // leave the old bytes in place and fail the comparison.
        store.SetInt("Same", 1);
        WithDatabase(dir, [&](sqlite3* db) { second = ReadBlob(db, "Same"); });
    }
    ASSERT_EQ(first.size(), second.size());
    // The first 24 bytes are the nonce. If it repeated, equal values would give equal bytes, and
    // the file would show which values had not changed.
    EXPECT_NE(std::vector(first.begin(), first.begin() + 24),
              std::vector(second.begin(), second.begin() + 24));
    EXPECT_NE(first, second);
}

TEST(PreferenceStore, DatabaseOfAnotherInstallReadsAbsent) {
    TempDir mine, theirs;
    { PreferenceStore(theirs.path()).SetString("MyName", "Mittens"); }
    { PreferenceStore(mine.path()).SetInt("Local", 1); } // makes our own key
    // Only the database is replaced; the key file in `mine` stays. Both stores are closed, so
    // prefs.db alone carries the row.
    std::filesystem::copy_file(theirs / "prefs.db", mine / "prefs.db",
                               std::filesystem::copy_options::overwrite_existing);
    PreferenceStore store(mine.path());
    // The row can be found by its key name, but its value was sealed with the other folder's key
    // and reads as absent.
    EXPECT_TRUE(store.HasKey("MyName"));
    EXPECT_FALSE(store.TryGetString("MyName"));
}

TEST(PreferenceStore, KeyFileIsCreatedOwnerOnlyAndKept) {
    TempDir dir;
    { PreferenceStore(dir.path()).SetInt("A", 1); }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "prefs.key").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // No temporary file is left behind.
    size_t files = 0;
    // Adds 1 for each file name that contains ".tmp", so a temporary left over from writing the
    // key would be counted.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(files, 0u);
    // A new store reads the old value, so it took the existing key file instead of making a new
    // one.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("A"), 1);
}

// A saved game whose key file is then replaced by `bytes` (or removed, for nullopt).
void SaveAGameThenSpoilItsKey(const TempDir& dir, const std::optional<std::string>& bytes) {
    {
        // The inner scope closes the store, so the save is complete on disk and sealed with the
        // good key before that key is taken away.
        PreferenceStore store(dir.path());
        store.SetInt("MyGold", 700);
        store.SetIntArray("HaveKeyList", std::vector<int>{0, 2, 1, 1});
    }
    std::filesystem::remove(dir / "prefs.key");
    // Mode 0600 leaves the content as the only thing wrong with the key file.
    if (bytes) WriteFile(dir / "prefs.key", *bytes, 0600);
}

// Searching backwards from position 0 can match only at the start, so this picks names that begin
// with "kept-". The order of the result is unspecified, which does not matter while callers expect
// a single folder.
std::vector<std::filesystem::path> KeptFolders(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("kept-", 0) == 0) out.push_back(entry.path());
    return out;
}

// When the key file cannot serve, opening the store moves the old save and any spoilt key into a
// folder of their own and starts a new game, so nothing the player had is overwritten.
TEST(PreferenceStore, AnUnreadableKeyFileIsKeptAsideWithTheSaveNeverReplaced) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
    };
    // The lengths 31 and 33 lie on either side of the valid 32. "missing" leaves no file at all,
    // while "empty" leaves one of zero length.
    const std::vector<Case> cases{{"missing", std::nullopt},
                                  {"empty", ""},
                                  {"31 bytes", std::string(31, 'k')},
                                  {"33 bytes", std::string(33, 'k')},
                                  {"binary junk", std::string("\x7f\x45\x4c\x46\x00\xff", 6)}};
    for (const Case& c : cases) {
        TempDir dir;
        SaveAGameThenSpoilItsKey(dir, c.bytes);
        // Taken before the next store opens, because opening is what moves the database away.
        const std::string savedDatabase = pawvane::testing::ReadFileBytes(dir / "prefs.db");
        PreferenceStore store(dir.path());
        EXPECT_FALSE(store.HasKey("MyGold")) << c.name << ": a new game";
        // Writing to the new game comes before the comparison below, so it also shows that the
        // kept copy is no longer being written to.
        store.SetInt("MyGold", 5);
        ASSERT_EQ(store.kept().size(), 1u) << c.name;
        const KeptFiles& kept = store.kept()[0];
        const auto folders = KeptFolders(dir.path());
        ASSERT_EQ(folders.size(), 1u) << c.name;
        // The folder that the store reports has to be the one found on disk, since the player is
        // sent there by the notice.
        EXPECT_EQ(kept.folder, folders[0]);
        EXPECT_EQ(pawvane::testing::ReadFileBytes(kept.folder / "prefs.db"), savedDatabase)
            << c.name << ": the save was moved whole";
        if (c.bytes) {
            EXPECT_EQ(pawvane::testing::ReadFileBytes(kept.folder / "prefs.key"), *c.bytes)
                << c.name << ": the spoilt key is kept too";
        }
        // The notice must name both files, the folder and the step to take; the next test follows
        // those steps.
        const std::string notice = kept.Describe();
        for (const std::string& part : {std::string("prefs.key"), std::string("prefs.db"),
                                        kept.folder.string(), std::string("put it into")})
            EXPECT_NE(notice.find(part), std::string::npos) << c.name << ": " << notice;
    }
}

TEST(PreferenceStore, AKeyFilePutBackAsTheNoticeSaysBringsTheKeptSaveBack) {
    TempDir player;
    TempDir backup; // where the lost key turns up again
    {
        PreferenceStore store(player.path());
        store.SetInt("MyGold", 700);
        store.SetIntArray("HaveKeyList", std::vector<int>{0, 2, 1, 1});
    }
    // Moves the key away as if it were lost. The next store then makes a new key and puts the old
    // database aside.
    std::filesystem::rename(player / "prefs.key", backup / "prefs.key");
    std::filesystem::path kept;
    {
        PreferenceStore store(player.path());
        ASSERT_EQ(store.kept().size(), 1u);
        // Copied out because the list of kept files belongs to a store that ends with this scope.
        kept = store.kept()[0].folder;
        store.SetInt("MyGold", 5); // the new game the player went on with
    }
    // The notice's steps, the game closed: the key into the kept folder, then every file of that
    // folder back into the data folder, replacing the new ones.
    std::filesystem::copy_file(backup / "prefs.key", kept / "prefs.key");
    // On POSIX, rename replaces an existing target, so the new game's key and database both give
    // way. They must go back as a pair, since the old database cannot be read with the new key.
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        std::filesystem::rename(entry.path(), player / entry.path().filename());
    PreferenceStore store(player.path());
    EXPECT_TRUE(store.kept().empty());
    // Reads 700 from the old save, not the 5 of the game started in between.
    EXPECT_EQ(store.GetInt("MyGold"), 700);
    EXPECT_EQ(store.GetIntArray("HaveKeyList"), (std::vector<int>{0, 2, 1, 1}));
}

TEST(PreferenceStore, AKeyFileOpenToOthersIsMadeOwnerOnlyAndUsed) {
    // 0644 lets others read the key and 0620 lets the group write it. The braces give both
    // elements the type mode_t.
    for (mode_t mode : {mode_t{0644}, mode_t{0620}}) {
        TempDir dir;
        { PreferenceStore(dir.path()).SetInt("MyGold", 700); }
        ::chmod((dir / "prefs.key").c_str(), mode);
        PreferenceStore store(dir.path());
        // A loose mode is no reason to give up the key: the save still opens, nothing is put
        // aside, and only the permissions change.
        EXPECT_EQ(store.GetInt("MyGold"), 700);
        EXPECT_TRUE(store.kept().empty());
        struct stat st {};
        ASSERT_EQ(::stat((dir / "prefs.key").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST(PreferenceStore, ADamagedSaveIsKeptAsideAndANewOneStarted) {
    TempDir dir;
    { PreferenceStore(dir.path()).SetInt("MyGold", 700); }
    const std::string key = pawvane::testing::ReadFileBytes(dir / "prefs.key");
    // A write-ahead log left from the good database could be replayed over the junk. Removing a
    // file that does not exist is not an error, so this works whatever the close left behind.
    std::filesystem::remove(dir / "prefs.db-wal");
    std::filesystem::remove(dir / "prefs.db-shm");
    // The junk must not be empty, because SQLite takes a zero-length file for a new database and
    // would report no damage.
    const std::string junk(5000, '\x9c');
    WriteFile(dir / "prefs.db", junk, 0600);
    PreferenceStore store(dir.path());
    ASSERT_EQ(store.kept().size(), 1u);
    EXPECT_EQ(pawvane::testing::ReadFileBytes(store.kept()[0].folder / "prefs.db"), junk);
    EXPECT_NE(store.kept()[0].Describe().find("damaged"), std::string::npos);
    // Only the database is at fault here, so the key is not moved and the new save goes on using
    // it.
    EXPECT_EQ(pawvane::testing::ReadFileBytes(dir / "prefs.key"), key) << "the key stays";
    store.SetInt("MyGold", 3);
    EXPECT_EQ(store.GetInt("MyGold"), 3);
}

TEST(PreferenceStore, UnusableDataFolderIsAClearError) {
    TempDir dir;
    WriteFile(dir / "file", "not a folder", 0600);
    try {
        PreferenceStore store(dir / "file");
        // Reached only if the constructor did not throw. An exception of another type escapes the
        // catch and fails the test too.
        ADD_FAILURE() << "a file for a folder was accepted";
    } catch (const StartupError& e) {
        EXPECT_EQ(e.file(), dir / "file");
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
}

// A child process sets values as fast as it can and reports each one after its set returned;
// it is killed mid-storm. Every reported value must be there, whole, after reopening.
TEST(PreferenceStore, KilledWriterLosesNoReturnedSetAndTearsNothing) {
    constexpr int kKeys = 4;
    // Small enough for the pipe to take it in one piece, so the reader gets whole records or none.
    struct Report {
        int key;
        int value;
    };
    TempDir dir;
    { PreferenceStore(dir.path()).SetInt("Start", 0); } // key file exists before the children
    // The highest value read back so far. The next round starts one above it, so a value left over
    // from an earlier round cannot pass for a new one.
    int base = 0;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // No store is open in the parent at this point: the earlier ones ended with their scopes.
        // SQLite connections must not be carried across a fork, so each process opens its own.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            PreferenceStore store(dir.path());
            // The child never leaves this loop by itself; it ends by the kill, or by _exit, which
            // skips the test framework's cleanup in the copied process.
            for (int value = base + 1;; ++value) {
                for (int k = 0; k < kKeys; ++k) {
                    const std::string name = "Storm_" + std::to_string(k);
                    store.SetInt(name, value);
                    // All 64 elements carry the same number, so an array mixed from two writes
                    // would show differing elements.
                    store.SetIntArray(name + "_Array", std::vector<int>(64, value));
                    store.SetString(name + "_Text", std::string(100 + value % 50, 'a' + k));
                    const Report r{k, value};
                    // Sent only after all three sets have returned, so one report vouches for the
                    // int, the array and the text.
                    if (::write(fds[1], &r, sizeof r) != sizeof r) ::_exit(1);
                }
            }
        }
        ::close(fds[1]);
        // The keys take turns, so even the smallest round of 150 reports covers each of the four
        // at least 37 times, and no entry is still 0 when it is checked.
        std::vector<int> last(kKeys, 0);
        Report r{};
        int seen = 0;
        // Kill at a different point each round, while the child is mid-write.
        const int killAfter = 150 + 97 * round;
        while (seen < killAfter && ::read(fds[0], &r, sizeof r) == sizeof r) {
            last.at(static_cast<size_t>(r.key)) = r.value;
            ++seen;
        }
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it is gone, and its file locks with it, before the
        // parent opens the database.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        // Collects reports the child sent but the parent had not read before the kill; without
        // them `last` would be too old. The loop ends at end of file because the parent closed its
        // own write end earlier.
        while (::read(fds[0], &r, sizeof r) == sizeof r)
            last.at(static_cast<size_t>(r.key)) = r.value;
        ::close(fds[0]);
        ASSERT_EQ(seen, killAfter);

        PreferenceStore store(dir.path());
        for (int k = 0; k < kKeys; ++k) {
            const std::string name = "Storm_" + std::to_string(k);
            // The set after the last reported one may have committed before the kill.
            const int value = store.GetInt(name, -1);
            EXPECT_TRUE(value == last[k] || value == last[k] + 1)
                << name << " = " << value << ", last reported " << last[k];
            const auto array = store.TryGetIntArray(name + "_Array");
            ASSERT_TRUE(array) << name;
            ASSERT_EQ(array->size(), 64u);
            // Each set commits by itself, so the three values may disagree: with 37 last reported,
            // the int may be 38 while the array is still 37. That is why each is compared with
            // `last` separately.
            const int arrayValue = array->front();
            EXPECT_TRUE(arrayValue == last[k] || arrayValue == last[k] + 1) << arrayValue;
            for (int v : *array)
                EXPECT_EQ(v, arrayValue);
            const auto text = store.TryGetString(name + "_Text");
            ASSERT_TRUE(text) << name;
            // Repeats the child's formula: value 49 gives 149 characters and value 50 gives 100,
            // so neighbouring values have different lengths.
            const auto textLength = [](int v) { return static_cast<size_t>(100 + v % 50); };
            EXPECT_TRUE(text->size() == textLength(last[k]) ||
                        text->size() == textLength(last[k] + 1))
                << text->size();
            EXPECT_EQ(*text, std::string(text->size(), static_cast<char>('a' + k)));
            base = std::max(base, value);
        }
    }
}

// A batch is kept whole or not at all: a writer killed while it books pairs of values that must
// agree never leaves one of a pair without the other, and a batch left without its commit (by an
// exception, or an inner batch left so) keeps nothing, even what was set before the inner one.
TEST(PreferenceStoreBatch, KeepsAllOfItOrNone) {
    TempDir dir;
    { PreferenceStore(dir.path()).SetInt("Start", 0); }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The store that wrote "Start" is already closed, so the child inherits no SQLite connection.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        PreferenceStore store(dir.path());
        for (int value = 1;; ++value) {
            // One batch for each value. Paid is set first and Booked last with larger writes
            // between them, so a kill in the middle would leave them unequal if the sets were
            // committed singly.
            PreferenceStore::Batch batch(store);
            store.SetInt("Paid", value);
            store.SetIntArray("Pieces", std::vector<int>(64, value));
            store.SetString("Note", std::string(100 + value % 50, 'n'));
            store.SetInt("Booked", value);
            batch.Commit();
            if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(1);
        }
    }
    ::close(fds[1]);
    int last = 0;
    // The loop body is empty because read stores straight into `last`. After 300 reports the child
    // is killed wherever it happens to be.
    for (int seen = 0; seen < 300 && ::read(fds[0], &last, sizeof last) == sizeof last; ++seen) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int v = 0; ::read(fds[0], &v, sizeof v) == sizeof v;)
        last = v;
    ::close(fds[0]);

    PreferenceStore store(dir.path());
    // The child may have committed one more batch than it could report, so last + 1 is right as
    // well.
    const int booked = store.GetInt("Booked", -1);
    EXPECT_TRUE(booked == last || booked == last + 1) << booked << ", last reported " << last;
    // All four values must come from the same batch: for 301, Paid is 301, Pieces holds 64 times
    // 301, and Note has 100 + 301 % 50 = 101 characters.
    EXPECT_EQ(store.GetInt("Paid", -1), booked);
    EXPECT_EQ(store.GetIntArray("Pieces"), std::vector<int>(64, booked));
    EXPECT_EQ(store.GetString("Note").size(), static_cast<size_t>(100 + booked % 50));

    const struct {
        const char* how;
        std::function<void(PreferenceStore&)> leave;
    } cases[] = {
        {"an exception",
         [](PreferenceStore& s) {
             // The batch is destroyed while the exception unwinds, before the handler runs, and
             // that drops the -7.
             try {
                 PreferenceStore::Batch batch(s);
                 s.SetInt("Booked", -7);
                 throw std::runtime_error("the grant failed");
             } catch (const std::runtime_error&) {
             }
         }},
        {"an inner batch left",
         [](PreferenceStore& s) {
             // Leaving the inner batch without a commit spoils the outer one too: its Commit
             // throws, and the -7 set before the inner batch began is lost.
             PreferenceStore::Batch outer(s);
             s.SetInt("Booked", -7);
             { PreferenceStore::Batch inner(s); }
             EXPECT_THROW(outer.Commit(), std::runtime_error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.leave(store);
        // Read from the same store first, then through a second one: neither the open store nor
        // the disk may show the -7.
        EXPECT_EQ(store.GetInt("Booked", -1), booked);
        store.SetInt("After", 1); // the store writes again, on its own
        EXPECT_EQ(PreferenceStore(dir.path()).GetInt("Booked", -1), booked);
    }
    {
        // An inner Commit publishes nothing. Only the outermost one does, so the second store
        // still reads the old number between the two calls.
        PreferenceStore::Batch outer(store);
        PreferenceStore::Batch inner(store);
        store.SetInt("Booked", 40);
        inner.Commit();
        EXPECT_EQ(PreferenceStore(dir.path()).GetInt("Booked", -1), booked) << "not before the end";
        outer.Commit();
    }
    // With 300 reports read, `booked` is at least 300, so 40 can only come from the outer commit.
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("Booked", -1), 40);
}

// A replay's store: values read back as set, and two stores in memory share nothing.
TEST(PreferenceStoreInMemory, KeepsItsValuesToItself) {
    const std::unique_ptr<PreferenceStore> a = PreferenceStore::InMemory();
    const std::unique_ptr<PreferenceStore> b = PreferenceStore::InMemory();
    a->SetInt("MyGold", 12);
    a->SetIntArray("CatLevels", std::vector<int>{1, 2});
    EXPECT_EQ(a->GetInt("MyGold"), 12);
    EXPECT_EQ(a->GetIntArray("CatLevels"), (std::vector<int>{1, 2}));
    // Setting a value in one store must not show in the other, although both were made the same
    // way.
    EXPECT_FALSE(b->HasKey("MyGold"));
    EXPECT_TRUE(a->kept().empty());
}

} // namespace
} // namespace pawvane
