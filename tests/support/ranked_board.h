// A local server whose world board holds many players, written straight into its tables
// (registering them through the API would hash a password each), for the ranking screen's tests
// and benchmark. Players are known by their position on the board (0: the best):
//   - scores fall by 10 every three positions, so each three share a score and a rank;
//   - the user ids fall with the position, so the board's order of ties (higher id first) is
//     the order of positions;
//   - each has a cloud save whose relay holds two cats with levels, as RelayAt says.
#pragma once

#include "temp_dir.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pawvane::server {
class EmbeddedServer;
class SqlDatabase;
} // namespace pawvane::server

namespace pawvane::testing {

class RankedBoard {
public:
    static constexpr int kTopScore = 1000000;

    explicit RankedBoard(int players);
    ~RankedBoard();

    const std::string& url() const;
    // Stops the server (its requests fail from then on).
    void Stop();

    static int ScoreAt(int position) { return kTopScore - 10 * (position / 3); }
    static int RankAt(int position) { return 3 * (position / 3) + 1; }
    static std::string NameAt(int position) { return "Cat " + std::to_string(position); }
    // (cat id, level) by relay slot.
    static std::vector<std::pair<int, int>> RelayAt(int position);

private:
    TempDir dir_;
    std::unique_ptr<server::SqlDatabase> db_;
    std::unique_ptr<server::EmbeddedServer> server_;
};

} // namespace pawvane::testing
