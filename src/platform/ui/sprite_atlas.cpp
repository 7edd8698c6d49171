/*
 * Fills a map from sprite name to pixel size, line by line from CSV text or by single Register
 * calls, and answers lookups from it. Registering a name again replaces its size, so the last line
 * for a name wins, though LoadCsv counts both.
 */
#include "sprite_atlas.h"

#include "platform/log.h"

#include <charconv>

namespace pawvane {

SpriteAtlas& SpriteAtlas::Default() {
    static SpriteAtlas atlas;
    return atlas;
}

void SpriteAtlas::Register(std::string name, Vector2 pixelSize) {
    sizes_[std::move(name)] = pixelSize;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole field and not be negative: "12" passes, "12px" and "-1" do
    // not.
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

} // namespace

int SpriteAtlas::LoadCsv(std::string_view text) {
    int count = 0, lineNo = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = Trim(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        const size_t c1 = line.find(',');
        const size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
        Vector2 size;
        // For "a,10,20" the commas are at 1 and 4, so the width is the 2 characters from 2. A
        // fourth field ends up in the height text and makes it fail.
        if (c2 == std::string_view::npos || !ParseFloat(line.substr(c1 + 1, c2 - c1 - 1), size.x) ||
            !ParseFloat(line.substr(c2 + 1), size.y) || Trim(line.substr(0, c1)).empty()) {
            PV_LOG_WARN("sprite table line %d is not 'name,width,height'", lineNo);
            continue;
        }
        Register(std::string(Trim(line.substr(0, c1))), size);
        ++count;
    }
    return count;
}

std::optional<Vector2> SpriteAtlas::SizeOf(std::string_view name) const {
    const auto it = sizes_.find(name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

} // namespace pawvane
