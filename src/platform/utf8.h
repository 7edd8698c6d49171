// UTF-8 decoding shared by the label's layout and the renderer's font runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace pawvane {

// Decodes the sequence at s[i] and advances i past it; a malformed or cut-off sequence reads as
// U+FFFD and advances by the bytes it used. i must be < s.size().
inline uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = b & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

} // namespace pawvane
