/*
 * Fills a database file in a temporary folder with accounts, scores and cloud saves, then starts
 * an embedded server over it. The rows come from functions of the position alone, so a test can
 * work out what the server should return for a place. The server uses the database by reference
 * and is therefore dropped first, by Stop or the destructor.
 */
#include "ranked_board.h"

#include "database_options.h"
#include "embedded_server.h"
#include "sql_database.h"

#include <cstdio>

namespace pawvane::testing {

namespace {

constexpr int kCatCount = 16;

std::string UserIdAt(int position) {
    char id[16];
    // Position 0 gives p99999999 and position 1 gives p99999998; the zero padding keeps text order
    // equal to number order.
    std::snprintf(id, sizeof id, "p%08d", 99999999 - position);
    return id;
}

} // namespace

// Position 12 gives cat 12 at level 13 and cat 1 at level 20. The two cats are 5 apart modulo 16,
// so they always differ and their level keys below cannot collide.
std::vector<std::pair<int, int>> RankedBoard::RelayAt(int position) {
    return {{position % kCatCount, 1 + position % 20},
            {(position + 5) % kCatCount, 1 + (position + 7) % 20}};
}

RankedBoard::RankedBoard(int players) {
    server::DatabaseOptions options;
    options.sqlitePath = (dir_ / "board.db").string();
    options.sqliteSync = "normal";
    db_ = server::OpenDatabase(options);
    db_->Transaction(server::TxKind::Write, [&](server::SqlSession& s) {
        for (int p = 0; p < players; ++p) {
            const std::string id = UserIdAt(p);
            s.Exec("INSERT INTO accounts (user_id, user_name, display_name, created_at)"
                   " VALUES ($1, $2, $3, 0)",
                   {id, "device-" + id, NameAt(p)});
            s.Exec("INSERT INTO scores (board, owner_id, score, level, updated_at)"
                   " VALUES ('BestScore_World', $1, $2, 1, 0)",
                   {id, int64_t{ScoreAt(p)}});
            const auto relay = RelayAt(p);
            // For position 0 the lists become {"SelectCat_0":"0","SelectCat_1":"5"} and
            // {"catL_0":"1","catL_5":"8"}: cats are keyed by slot, levels by cat id.
            std::string cats = "{", levels = "{";
            for (size_t slot = 0; slot < relay.size(); ++slot) {
                const auto [cat, level] = relay[slot];
                cats += (slot ? ",\"SelectCat_" : "\"SelectCat_") + std::to_string(slot) + "\":\"" +
                        std::to_string(cat) + "\"";
                levels += (slot ? ",\"catL_" : "\"catL_") + std::to_string(cat) + "\":\"" +
                          std::to_string(level) + "\"";
            }
            s.Exec("INSERT INTO user_lists (user_id, position, items, updated_at)"
                   " VALUES ($1, 0, $2, 0), ($1, 5, $3, 0)",
                   {id, cats + "}", levels + "}"});
        }
    });
    server::ServerSettings settings;
    settings.authPerAddressPerMinute = 0;
    settings.authPerAccountPerMinute = 0;
    settings.scoreCheck.keepUnverified = true; // the players' own scores come bare
    server_ = std::make_unique<server::EmbeddedServer>(*db_, settings);
}

RankedBoard::~RankedBoard() {
    server_.reset();
    db_.reset();
}

const std::string& RankedBoard::url() const {
    static const std::string none;
    return server_ ? server_->url() : none;
}

void RankedBoard::Stop() {
    server_.reset();
}

} // namespace pawvane::testing
