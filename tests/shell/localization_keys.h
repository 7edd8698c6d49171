// Finds the localization keys that code, scenes and data tables use, for the coverage test.
//
// In source text a key is a string literal
//   - passed to the table's lookup, localization().Text("…") (also through a reference named
//     loc or localization), or to the lobby's setMapData("…", …);
//   - assigned to a `key` member: label.key = "…", ptr->key = "…", { .key = "…" };
//   - inside the initializer of an array named localKeys or ending in "NameKeys":
//     localKeys = {"…", …}, ActiveSkillNameKeys = {…}. (Other "...Keys" arrays of the game hold
//     preference keys.)
// A key assigned to a `key` member with a positive AddCenterData set in the next few lines must
// hold "%%" (or "%1%" and "%2%" when isDouble is set there too).
//
// In the data tables: catData columns 2 and 3 (name and description), MissionData column 7
// (mission text, which is shown with its target, so it needs "%%") and PackageData column 1.
//
// The scenes hand keys to their builders (the scene widgets' KeyText, ClickButton, Localize, the
// boot's KeyLabel and CaptionButton, a builder's own lambdas): a builder is any function or
// lambda of the scenes with a parameter named `key` of a text type (const char*, std::string,
// std::string_view), and a string literal in that place of a call of it is a key. Builders are
// found in the scenes' sources only: elsewhere a `key` parameter is as likely a preference key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pawvane::testing {

struct KeyUse {
    std::string key;
    std::string where;              // file:line
    std::vector<std::string> needs; // placeholders its users fill
};

// A builder that takes a localization key: its name, and the place of the key among its
// parameters (from 0).
struct KeyBuilder {
    std::string name;
    size_t parameter;
    bool operator==(const KeyBuilder&) const = default;
};

std::vector<KeyBuilder> FindKeyBuilders(std::string_view text);
// `builders` adds the calls of those builders to the forms above.
std::vector<KeyUse> ScanSourceForKeys(std::string_view text, std::string_view file,
                                      const std::vector<KeyBuilder>& builders = {});
// `table` is the resource name ("catData", "MissionData", "PackageData"); other tables hold no
// keys and give nothing.
std::vector<KeyUse> ScanTableForKeys(std::string_view text, std::string_view table);

} // namespace pawvane::testing
