// A board for the ranking popup's pictures and layout checks, served by the scripted backend:
// 12,345 players, a tie for second place, names as long as the nickname dialog takes and in the
// five languages' scripts, scores of eight digits and relays of one to four cats. The player
// ("Me", `myUserId`) stands 42nd.
#pragma once

#include "platform/backend_client.h"

#include <array>
#include <string>

namespace pawvane::testing {

inline RankingReply SampleRankingPage(int offset, int count, const std::string& myUserId) {
    constexpr int kTotal = 12345;
    constexpr int kMine = 41;
    static const std::array<const char*, 6> kNames{"Wwwwwwwwwwwww", "고양이대장", "ねこまる",
                                                   "喵喵队长",      "Мурзик",     "Tabby Dash"};
    auto entry = [&](int position) {
        RankingEntry e;
        e.userId = position == kMine ? myUserId : "u" + std::to_string(position);
        e.userName =
            position == kMine ? "Me" : kNames[static_cast<size_t>(position) % kNames.size()];
        // Second place is shared by positions 1 and 2.
        e.rank = position == 2 ? 2 : position + 1;
        e.score = 98765432 - 104729 * (position == 2 ? 1 : position);
        e.level = 1 + position % 20;
        for (int c = 0; c <= position % 4; ++c)
            e.cats.push_back({(position * 3 + c * 5) % 16, 1 + (position + c * 7) % 30});
        return e;
    };
    RankingReply reply;
    reply.total = kTotal;
    reply.offset = offset < 0 ? kMine - count / 2 : offset;
    for (int p = reply.offset; p < reply.offset + count && p < kTotal; ++p)
        reply.data.push_back(entry(p));
    reply.hasMe = true;
    reply.me = entry(kMine);
    reply.myPosition = kMine;
    return reply;
}

} // namespace pawvane::testing
