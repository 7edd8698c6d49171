#include "language_cjk_face.h"

#include "platform/localization.h"
#include "platform/utf8.h"

#include <string_view>

namespace pawvane::render {
namespace {

// Indexes of Localization::kLanguages.
constexpr int kKorean = 0, kJapanese = 2, kChinese = 3;
static_assert(Localization::kLanguages[kKorean] == "Korean" &&
              Localization::kLanguages[kJapanese] == "Japanese" &&
              Localization::kLanguages[kChinese] == "Chinese");

// Common characters written differently in the two scripts, pair by pair (the same position in
// both strings): enough of them turn up in any game text to tell the scripts apart.
constexpr std::string_view kSimplifiedOnly =
    "们这个来时说会对发开关门间头买卖东车书长钱为样给让进选择语网国见币获戏级钥复体击护冲经验"
    "务连续奖励宝跃铁数难确认设声乐";
constexpr std::string_view kTraditionalOnly =
    "們這個來時說會對發開關門間頭買賣東車書長錢為樣給讓進選擇語網國見幣獲戲級鑰復體擊護衝經驗"
    "務連續獎勵寶躍鐵數難確認設聲樂";

bool Holds(std::string_view set, uint32_t cp) {
    for (size_t i = 0; i < set.size();)
        if (DecodeUtf8(set, i) == cp) return true;
    return false;
}

} // namespace

bool ChineseTextsAreTraditional(const Localization& table) {
    int simplified = 0, traditional = 0;
    for (const std::string& key : table.keys()) {
        const std::string* text = table.Cell(key, kChinese);
        if (!text) continue;
        for (size_t i = 0; i < text->size();) {
            const uint32_t cp = DecodeUtf8(*text, i);
            if (cp < 0x3000) continue; // not CJK: skip the look-ups
            simplified += Holds(kSimplifiedOnly, cp);
            traditional += Holds(kTraditionalOnly, cp);
        }
    }
    return traditional > simplified;
}

CjkFace CjkFaceForLanguage(const Localization& table, CjkFace current) {
    switch (table.languageIndex()) {
    case kKorean:
        return CjkFace::Korean;
    case kJapanese:
        return CjkFace::Japanese;
    case kChinese:
        return ChineseTextsAreTraditional(table) ? CjkFace::TraditionalChinese
                                                 : CjkFace::SimplifiedChinese;
    default:
        return current;
    }
}

} // namespace pawvane::render
