// Base64 for bytes inside JSON: what it writes reads back, and only whole base64 text reads.
#include "platform/base64.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(Base64, ReadsBackWhatItWritesAndNothingElse) {
    const std::vector<uint8_t> bytes = {'P', 'V', 'R', 'J', 0, 1, 0xff, 0x80};
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::span<const uint8_t> part(bytes.data(), n);
        const auto back = FromBase64(ToBase64(part));
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, std::string(part.begin(), part.end())) << n;
    }
    EXPECT_EQ(ToBase64(bytes), "UFZSSgAB/4A=");
    for (const char* bad : {"%%%%", "UFZSSgAB/4A", "UFZSSgAB/4A=!", "UFZS SgAB"})
        EXPECT_FALSE(FromBase64(bad)) << bad;
}

} // namespace
} // namespace pawvane
