// The layout texts of one map, read once when the run scene starts so that loading a layout at a
// chunk recycle reads no file and allocates nothing: the texts of level numbers 0, 1, 2, ... up
// to the first number without a file. A number outside that range is looked up when first asked
// for and remembered, found or not.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pawvane {

class Resources;

class LevelLibrary {
public:
    // Reads the map's layouts (level ids stage + 0, + 1, ...). Layouts of another map already
    // read are dropped.
    void Preload(const Resources* resources, int stage);
    // The text of "Levels/<levelId>", or nullptr when there is none.
    const std::string* Find(const Resources* resources, int levelId);
    int stage() const { return stage_; }
    size_t preloadedCount() const { return texts_.size(); }

private:
    int stage_ = 0;
    std::vector<std::string> texts_;                                 // level numbers 0 .. n-1
    std::vector<std::pair<int, std::optional<std::string>>> others_; // by level id
};

// "Levels/<levelId>".
std::string LevelResourceName(int levelId);

} // namespace pawvane
