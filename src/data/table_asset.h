// The text asset a manager reads its table from: the scene-set one, or else the resource of the
// table's name. A missing table is logged and reads as empty, so the game runs on with no rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class Engine;

// Fills `slot` from the resource `name` when the scene left it unset; returns its text.
std::string_view LoadTableAsset(Engine& engine, std::optional<std::string>& slot, const char* name);

} // namespace pawvane
