// Text resources by name, from the assets folder.
//
// A name is a relative path without extension, as the game logic writes it: "Levels/1003" is the
// file Levels/1003.txt, "catData" is tables/catData.csv. Lookup tries, in order, <name>.txt,
// <name>.csv and tables/<name>.csv under the assets folder. A missing resource is an ordinary
// answer (std::nullopt), not an error. Names that could leave the assets folder ("..", absolute
// paths, backslashes, control characters) are refused and read as missing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class Resources {
public:
    explicit Resources(std::filesystem::path assetsDir) : root_(std::move(assetsDir)) {}

    std::optional<std::string> LoadText(std::string_view name) const;
    const std::filesystem::path& root() const { return root_; }

    static bool IsSafeName(std::string_view name);
    // The assets folder to use when none is given: $PAWVANE_ASSETS, then an "assets" folder
    // beside or above the executable, then the source tree's (known at build time).
    static std::filesystem::path DefaultAssetsDir();

private:
    std::filesystem::path root_;
};

} // namespace pawvane
