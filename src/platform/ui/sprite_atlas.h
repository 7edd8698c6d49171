// The table of sprite names and their pixel sizes, which makes a sprite "pixel perfect" (its
// natural size) when it changes picture. The sprite generator writes the table next to the
// pictures; tests register the few names they use.
//
// The table is one per process (like a loaded atlas): Default() is the one sprites use unless
// they are given another.
#pragma once

#include "platform/math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class SpriteAtlas {
public:
    static SpriteAtlas& Default();

    void Register(std::string name, Vector2 pixelSize);
    // Lines "name,width,height"; blank lines and lines starting with '#' are skipped, malformed
    // lines are logged and skipped. Returns the number of sprites read.
    int LoadCsv(std::string_view text);
    std::optional<Vector2> SizeOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return SizeOf(name).has_value(); }
    void Clear() { sizes_.clear(); }
    size_t size() const { return sizes_.size(); }

private:
    std::map<std::string, Vector2, std::less<>> sizes_;
};

} // namespace pawvane
