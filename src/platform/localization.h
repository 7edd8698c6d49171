// The localization table: every interface text by key, in five languages.
//
// The table is the text resource "localization" (assets/localization.csv): a header row
// KEY, Korean, English, Japanese, Chinese, Russian and one row per key, quoted as RFC 4180
// allows, so a text may hold commas, quotes and line breaks. Columns are found by their header
// names, so their order in the file does not matter; a cell that is missing or empty falls back
// to the English text, then to the key itself.
//
// Text(key) answers in the current language. SetLanguage(name) switches the language and tells
// every registered Listener to localize again, at once. Listeners are the localized widgets that
// are active: they register when enabled and leave when disabled, and localize again on their own
// when shown, so a hidden label costs nothing on a switch.
//
// Keys used in code are written as string literals where the key coverage test finds them: as
// the argument of localization().Text("…"), assigned to a `key` field (`label.key = "…"`), or in
// an array named localKeys or ending in "NameKeys" (`localKeys = {"…", …}`).
//
// Numbers shown on labels use FormatNumber: digit grouping with the separator of the current
// language (a comma, or a space for Russian), no decimals — the "{0:n0}" format.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pawvane {

class Resources;

class Localization {
public:
    static constexpr int kLanguageCount = 5;
    // The language names as stored in the profile and passed to SetLanguage, in the order of the
    // language popup's toggles.
    static constexpr std::array<std::string_view, kLanguageCount> kLanguages = {
        "Korean", "English", "Japanese", "Chinese", "Russian"};
    static constexpr int kEnglish = 1;
    static constexpr int kRussian = 4;
    static constexpr std::string_view kResourceName = "localization";

    // Something on screen whose text depends on the language.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnLocalize() = 0;

    private:
        friend class Localization;
        size_t localizationSlot_ = kNotRegistered;
        static constexpr size_t kNotRegistered = static_cast<size_t>(-1);
    };

    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // ---- the table -------------------------------------------------------------------------
    // Replaces the table with the CSV text. Returns false (and keeps what parsed) when the header
    // is not KEY plus the five language names, or the text is malformed; `error` says why.
    bool LoadCsv(std::string_view csv, std::string* error = nullptr);
    // Loads the "localization" resource; false when it is missing or malformed.
    bool Load(const Resources& resources);
    bool loaded() const { return loaded_; }
    size_t size() const { return rows_.size(); }
    // Keys in the order of the file.
    const std::vector<std::string>& keys() const { return order_; }

    // ---- lookup ----------------------------------------------------------------------------
    // The text of `key` in the current language. A key missing from the table logs one warning
    // and reads as the key itself.
    const std::string& Text(std::string_view key);
    bool Has(std::string_view key) const;
    // The cell as written, without fallback: nullptr when the key is missing, "" when the cell is
    // empty. For tests and tools.
    const std::string* Cell(std::string_view key, int languageIndex) const;

    // ---- language --------------------------------------------------------------------------
    // Switches to a language by name and tells every listener to localize again. An unknown name
    // is logged and changes nothing.
    void SetLanguage(std::string_view name);
    std::string_view language() const { return kLanguages[static_cast<size_t>(current_)]; }
    int languageIndex() const { return current_; }
    // Index of a language name, or nullopt.
    static std::optional<int> LanguageIndex(std::string_view name);

    void Register(Listener& listener);
    void Unregister(Listener& listener);
    bool IsRegistered(const Listener& listener) const {
        return listener.localizationSlot_ != Listener::kNotRegistered;
    }
    size_t listenerCount() const { return listeners_.size() - vacant_; }
    // Calls OnLocalize on every registered listener, in registration order.
    void LocalizeAll();

    // ---- numbers ---------------------------------------------------------------------------
    // "{0:n0}": 1234567 → "1,234,567" (English) or "1 234 567" (Russian).
    std::string FormatNumber(int64_t value) const;
    // The same, appended to `out` (no allocation once `out` has room).
    void AppendNumber(std::string& out, int64_t value) const;
    static void AppendGrouped(std::string& out, int64_t value, char separator);

private:
    struct Row {
        std::array<std::string, kLanguageCount> text;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Row* FindRow(std::string_view key) const;

    std::unordered_map<std::string, Row, Hash, std::equal_to<>> rows_;
    std::vector<std::string> order_;
    std::unordered_set<std::string, Hash, std::equal_to<>> warned_;
    std::vector<Listener*> listeners_; // null where one left during a notification
    size_t vacant_ = 0;
    int notifying_ = 0;
    int current_ = kEnglish;
    bool loaded_ = false;
};

} // namespace pawvane
