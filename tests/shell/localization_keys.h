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

std::vector<KeyUse> ScanSourceForKeys(std::string_view text, std::string_view file);
// `table` is the resource name ("catData", "MissionData", "PackageData"); other tables hold no
// keys and give nothing.
std::vector<KeyUse> ScanTableForKeys(std::string_view text, std::string_view table);

} // namespace pawvane::testing
