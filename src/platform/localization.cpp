/*
 * Holds the parsed text table, the selected language and the listeners to be told of a switch.
 * LoadCsv resolves column positions once and stores each row's cells in kLanguages order, so
 * lookups index them directly with current_. SetLanguage changes current_ and then walks the
 * listeners, which may register, leave or switch again from inside the walk; notifying_ and
 * vacant_ keep the slots valid meanwhile. A reference returned by Text should be used only until
 * the next load or language switch, since those clear the containers behind it.
 */
#include "localization.h"

#include "csv.h"
#include "log.h"
#include "resources.h"

namespace pawvane {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// The match is exact and case-sensitive. The position found doubles as the index into Row::text.
std::optional<int> Localization::LanguageIndex(std::string_view name) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool Localization::LoadCsv(std::string_view csv, std::string* error) {
    auto fail = [&](std::string message) {
        // Log before the move below, which may leave message empty.
        PV_LOG_WARN("localization: %s", message.c_str());
        if (error) *error = std::move(message);
        return false;
    };
    // The old table goes first, so a failure in the header checks leaves no rows and loaded()
    // false.
    rows_.clear();
    order_.clear();
    warned_.clear();
    loaded_ = false;

    CsvTable table = ParseCsv(csv);
    if (table.rows.empty()) return fail("the table is empty");

    // Column of each language, found by the header's names.
    const std::vector<std::string>& header = table.rows.front();
    if (header.empty() || Trim(header[0]) != "KEY") return fail("the first header cell is not KEY");
    std::array<size_t, kLanguageCount> column{};
    for (size_t lang = 0; lang < kLanguages.size(); ++lang) {
        // Column 0 holds KEY and the search starts at 1, so 0 can mean "not found". If a language
        // is named twice, the last such column wins.
        column[lang] = 0;
        for (size_t c = 1; c < header.size(); ++c)
            if (Trim(header[c]) == kLanguages[lang]) column[lang] = c;
        if (column[lang] == 0)
            return fail("the header has no column " + std::string(kLanguages[lang]));
    }

    for (size_t r = 1; r < table.rows.size(); ++r) {
        const std::vector<std::string>& cells = table.rows[r];
        const std::string_view key = cells.empty() ? std::string_view{} : Trim(cells[0]);
        if (key.empty()) continue; // a spacer row
        Row row;
        // A row shorter than the header leaves the remaining texts empty, which Text treats like
        // empty cells.
        for (size_t lang = 0; lang < kLanguages.size(); ++lang)
            if (column[lang] < cells.size()) row.text[lang] = cells[column[lang]];
        auto [it, added] = rows_.emplace(std::string(key), std::move(row));
        if (!added) {
            PV_LOG_WARN("localization: key '%s' appears twice; the first row is kept",
                        it->first.c_str());
            // Skipping order_ as well keeps keys() free of duplicates and the same length as
            // size().
            continue;
        }
        order_.push_back(it->first);
    }
    // Set before the parse error is checked: a table with a good header but a malformed body
    // returns false, yet its parsed rows stay usable and loaded() is true.
    loaded_ = true;
    if (!table.error.empty()) return fail(table.error);
    return true;
}

// When the resource is missing LoadCsv is not reached, so a table loaded earlier stays in place.
bool Localization::Load(const Resources& resources) {
    std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        PV_LOG_WARN("localization: the resource '%s' is missing", kResourceName.data());
        return false;
    }
    return LoadCsv(*text);
}

// The transparent hash and comparison let the view be looked up without building a std::string.
const Localization::Row* Localization::FindRow(std::string_view key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

bool Localization::Has(std::string_view key) const {
    return FindRow(key) != nullptr;
}

// The pointer refers into the table and is invalid after the next LoadCsv.
const std::string* Localization::Cell(std::string_view key, int languageIndex) const {
    const Row* row = FindRow(key);
    if (!row || languageIndex < 0 || languageIndex >= kLanguageCount) return nullptr;
    return &row->text[static_cast<size_t>(languageIndex)];
}

const std::string& Localization::Text(std::string_view key) {
    if (const Row* row = FindRow(key)) {
        const std::string& text = row->text[static_cast<size_t>(current_)];
        if (!text.empty()) return text;
        const std::string& english = row->text[kEnglish];
        if (!english.empty()) return english;
    }
    // Missing (or empty in every language that matters): the key stands in for its text, and
    // the warning is given once per key so a label refreshed every frame does not flood the log.
    auto it = warned_.find(key);
    if (it == warned_.end()) {
        it = warned_.emplace(key).first;
        PV_LOG_WARN("localization: no %s text for key '%s'", language().data(), it->c_str());
    }
    // Returning the entry in warned_ rather than the argument gives the reference an owner that
    // outlives the caller's view.
    return *it;
}

void Localization::SetLanguage(std::string_view name) {
    std::optional<int> index = LanguageIndex(name);
    if (!index) {
        PV_LOG_WARN("localization: unknown language '%.*s'", static_cast<int>(name.size()),
                    name.data());
        return;
    }
    // The index must change before the walk, because listeners fetch their texts during it.
    // Clearing warned_ lets a key be reported again for the new language.
    current_ = *index;
    warned_.clear();
    LocalizeAll();
}

void Localization::Register(Listener& listener) {
    if (IsRegistered(listener)) return;
    listener.localizationSlot_ = listeners_.size();
    listeners_.push_back(&listener);
}

// Outside a walk the last listener moves into the freed slot, so nothing is shifted: removing A
// from [A, B, C] gives [C, B].
void Localization::Unregister(Listener& listener) {
    if (!IsRegistered(listener)) return;
    const size_t slot = listener.localizationSlot_;
    if (notifying_ > 0) {
        // The list is being walked: leave a hole, closed when the walk ends.
        listeners_[slot] = nullptr;
        ++vacant_;
    } else {
        Listener* moved = listeners_.back();
        listeners_[slot] = moved;
        moved->localizationSlot_ = slot;
        listeners_.pop_back();
    }
    // This comes last because the listener may itself be the one moved, in which case its slot was
    // just rewritten above.
    listener.localizationSlot_ = Listener::kNotRegistered;
}

void Localization::LocalizeAll() {
    // A counter rather than a flag, since OnLocalize may start a nested walk; only the outermost
    // one closes the holes.
    ++notifying_;
    // Listeners that register during the walk localized themselves when they were enabled.
    const size_t count = listeners_.size();
    // Indexing survives a reallocation caused by Register, and the null test skips listeners that
    // left earlier in the walk.
    for (size_t i = 0; i < count; ++i)
        if (Listener* l = listeners_[i]) l->OnLocalize();
    if (--notifying_ == 0 && vacant_ > 0) {
        // Compacts in place: kept never passes the read position. [A, null, C] becomes [A, C],
        // with C's slot changed from 2 to 1.
        size_t kept = 0;
        for (Listener* l : listeners_) {
            if (!l) continue;
            l->localizationSlot_ = kept;
            listeners_[kept++] = l;
        }
        listeners_.resize(kept);
        vacant_ = 0;
    }
}

void Localization::AppendGrouped(std::string& out, int64_t value, char separator) {
    // Digits are produced right to left into a small buffer; uint64 keeps INT64_MIN exact.
    char buffer[32];
    size_t pos = sizeof buffer;
    uint64_t magnitude =
        value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    int digits = 0;
    // The loop body runs at least once, so 0 prints as "0". For -1234567 it writes 7, 6, 5, a
    // separator, 4, 3, 2, a separator and 1, then the sign is added in front. The longest result,
    // 19 digits with 6 separators and a sign, takes 26 of the 32 bytes.
    do {
        if (digits > 0 && digits % 3 == 0) buffer[--pos] = separator;
        buffer[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0) buffer[--pos] = '-';
    out.append(buffer + pos, sizeof buffer - pos);
}

void Localization::AppendNumber(std::string& out, int64_t value) const {
    AppendGrouped(out, value, current_ == kRussian ? ' ' : ',');
}

std::string Localization::FormatNumber(int64_t value) const {
    std::string out;
    AppendNumber(out, value);
    return out;
}

} // namespace pawvane
