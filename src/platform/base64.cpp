/*
 * Converts bytes to base64 text and back with libsodium, sizing each output string beforehand and
 * trimming it afterwards.
 */
#include "base64.h"

#include <sodium.h>

namespace pawvane {

std::string ToBase64(std::span<const uint8_t> bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating zero
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    // Four characters carry three bytes, and the extra 3 cover a remainder: "TWFu" gets room for 6
    // and fills 3.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder can succeed after stopping at a foreign character, so the
    // end must be compared too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

} // namespace pawvane
