/*
 * Holds the table of the state lists and checks list texts against it in one streaming pass.
 * CheckListEncoding bounds the length, then lets nlohmann's SAX parser drive a ListReader, which
 * follows the nesting depth, counts members and notes what is wrong. A bad item does not stop the
 * parse, so malformed JSON further on is still found and takes precedence over it.
 */
#include "state_list_wire.h"

#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace pawvane::server {

// Each row's `position` equals its index here, so a row that moves needs its number changed too.
// With fewer rows than kStateListCount this would still compile and leave entries with empty names
// at the end.
const std::array<StateListWire, kStateListCount> kStateLists = {{
    {0, "SelectCat", "sCatIDs", "SetSelectCatList", "GetSelectCatList"},
    {1, "Slot", "cSlotStates", "SetSelectCatSlot", "GetSelectCatSlot"},
    {2, "key", "HaveKey", "SetHaveKeyList", "GetHaveKeyList"},
    {3, "catS", "CatStates", "SetCatStates", "GetCatStates"},
    {4, "catP", "CatPieces", "SetCatPieces", "GetCatPieces"},
    {5, "catL", "CatLevels", "SetCatLevels", "GetCatLevels"},
    {6, "mState", "MStates", "SetMissionStates", "GetMissionStates"},
    {7, "mCount", "MCounts", "SetMissionCounts", "GetMissionCounts"},
    {8, "dailyS", "DailyStates", "SetDailyMStates", "GetDailyMStates"},
    {9, "dailyC", "DailyCounts", "SetDailyMCounts", "GetDailyMCounts"},
    {10, "mapS", "MapStates", "SetMapStates", "GetMapStates"},
    {11, "cLv", "selectCatLvs", "SetSelectCatLvList", "GetSelectCatLvList"},
}};

// Exact, case-sensitive match. The result points into the static table, so it stays valid and is
// not the caller's to free; null means no list has that attribute.
const StateListWire* StateListByAttribute(std::string_view attribute) {
    for (const auto& list : kStateLists) {
        if (list.attribute == attribute) return &list;
    }
    return nullptr;
}

namespace {

constexpr size_t kMaxItems = 1000;

// Accepts 0 to 9999 in one spelling only: "0" and "12" pass, "07" and "10000" do not.
bool IsIndex(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// from_chars takes a minus sign but no plus, space or fraction, and fails outside int32: "-5"
// passes, "+5", "1.0" and "2147483648" do not.
bool IsItemValue(std::string_view text) {
    if (text.empty()) return true; // the game skips empty items
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The length test comes first because it keeps the later index and substr in range. For the key
// "catS", "catS_12" passes and "catS_" fails.
bool IsItemName(std::string_view name, std::string_view itemKey) {
    return name.size() > itemKey.size() + 1 && name.substr(0, itemKey.size()) == itemKey &&
           name[itemKey.size()] == '_' && IsIndex(name.substr(itemKey.size() + 1));
}

// Reads a list text as the JSON parser sees it without building it (a cloud-save write checks
// up to twelve lists of a few dozen items each, and a tree costs an allocation per item): counts
// the top-level object's members and keeps the first fault of a member's name or value. A
// nested value is a fault of its member; what is inside it is not looked at.
class ListReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Keeps only a view of the key, which must outlive the reader.
    explicit ListReader(std::string_view itemKey) : itemKey_(itemKey) {}

    bool notObject = false;
    size_t items = 0;
    // Views a string literal, so it can be returned after the reader is gone.
    std::optional<std::string_view> fault;

    bool null() override { return Value(false); }
    bool boolean(bool) override { return Value(false); }
    bool number_integer(number_integer_t) override { return Value(false); }
    bool number_unsigned(number_unsigned_t) override { return Value(false); }
    bool number_float(number_float_t, const string_t&) override { return Value(false); }
    bool string(string_t& text) override { return Value(IsItemValue(text)); }
    bool binary(binary_t&) override { return Value(false); }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // Depth 1 is directly inside the top-level value; names in nested objects are neither
        // counted nor checked.
        if (depth_ != 1) return true;
        ++items;
        if (!IsItemName(name, itemKey_)) Fault("has an item whose name is not <item key>_<index>");
        return true;
    }
    // Returning false makes sax_parse report failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value(bool isItemValue) {
        if (depth_ == 0) notObject = true;
        if (depth_ == 1 && !isItemValue) Fault("has an item that is not a decimal text");
        return true;
    }
    bool Open(bool object) {
        if (depth_ == 0 && !object) notObject = true;
        // Judged before the depth goes up, so the fault falls on the member holding the nested
        // value.
        if (depth_ == 1) Fault("has an item that is not a decimal text");
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    void Fault(std::string_view why) {
        if (!fault) fault = why;
    }

    std::string_view itemKey_;
    int depth_ = 0;
};

} // namespace

// The checks rank: length, JSON shape, item count, then the first item fault. "{}" is valid; empty
// text is not JSON.
std::optional<std::string_view> CheckListEncoding(std::string_view text, std::string_view itemKey) {
    if (text.size() > kMaxListText) return "is too long";
    ListReader reader(itemKey);
    if (!nlohmann::json::sax_parse(text, &reader) || reader.notObject) {
        return "is not the JSON text of an object";
    }
    if (reader.items > kMaxItems) return "has too many items";
    return reader.fault;
}

} // namespace pawvane::server
