// The game's libraries against their layering: each subsystem folder under src/ is one library,
// its CMakeLists names the libraries it links, and those links must form an acyclic graph in
// which every header a folder includes from another game folder belongs to a library it reaches
// through its links. Every library's include folder is the whole src/, so a header of a higher
// library would compile anywhere; this test is what keeps a lower library from calling up.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// The folders whose libraries are the game: pawvane_<folder>, built from src/<folder>.
const std::vector<std::string> kGameFolders = {"data", "run", "track", "lobby", "online", "shell"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

bool IsGameFolder(const std::string& name) {
    return std::find(kGameFolders.begin(), kGameFolders.end(), name) != kGameFolders.end();
}

// The game libraries that `cmake` links to pawvane_<folder>, read from its target_link_libraries.
std::set<std::string> LinkedFolders(const std::string& cmake, const std::string& folder) {
    std::set<std::string> linked;
    const std::regex call("target_link_libraries\\(\\s*pawvane_" + folder + "\\b([^)]*)\\)");
    const std::regex library("\\bpawvane_([a-z]+)\\b");
    for (std::sregex_iterator c(cmake.begin(), cmake.end(), call), end; c != end; ++c) {
        const std::string args = (*c)[1];
        for (std::sregex_iterator l(args.begin(), args.end(), library); l != end; ++l)
            if (IsGameFolder((*l)[1])) linked.insert((*l)[1]);
    }
    return linked;
}

// The other game folders whose headers `source` includes.
std::set<std::string> IncludedFolders(const std::string& source, const std::string& own) {
    std::set<std::string> used;
    const std::regex include("#include \"([a-z]+)/[^\"]+\"");
    for (std::sregex_iterator i(source.begin(), source.end(), include), end; i != end; ++i)
        if (IsGameFolder((*i)[1]) && (*i)[1] != own) used.insert((*i)[1]);
    return used;
}

// A cycle through the links, as "a -> b -> a", or "" when the graph has none.
std::string FindCycle(const Graph& links) {
    std::map<std::string, int> state; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    auto visit = [&](auto& self, const std::string& at) -> void {
        state[at] = 1;
        path.push_back(at);
        for (const std::string& next : links.count(at) ? links.at(at) : std::set<std::string>{}) {
            if (!cycle.empty()) return;
            if (state[next] == 1) {
                for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                    cycle += *p + " -> ";
                cycle += next;
                return;
            }
            if (state[next] == 0) self(self, next);
        }
        path.pop_back();
        state[at] = 2;
    };
    for (const auto& [folder, _] : links)
        if (cycle.empty() && state[folder] == 0) visit(visit, folder);
    return cycle;
}

std::set<std::string> Reachable(const Graph& links, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        if (!links.count(at)) continue;
        for (const std::string& next : links.at(at))
            if (seen.insert(next).second) todo.push_back(next);
    }
    return seen;
}

Graph ShippedLinks() {
    Graph links;
    for (const std::string& folder : kGameFolders) {
        const fs::path cmake = fs::path(PAWVANE_SOURCE_DIR) / "src" / folder / "CMakeLists.txt";
        links[folder] = LinkedFolders(ReadFile(cmake), folder);
    }
    return links;
}

TEST(LibraryLayersTest, GraphReadingFindsLinksAndCycles) {
    const std::string cmake = "target_link_libraries(pawvane_track PUBLIC pawvane_platform\n"
                              "    pawvane_data pawvane_run)\n"
                              "target_link_libraries(pawvane_other PUBLIC pawvane_lobby)\n";
    EXPECT_EQ(LinkedFolders(cmake, "track"), (std::set<std::string>{"data", "run"}));
    EXPECT_EQ(IncludedFolders("#include \"run/a.h\"\n#include \"track/b.h\"\n"
                              "#include \"platform/c.h\"\n#include \"d.h\"\n",
                              "track"),
              std::set<std::string>{"run"});

    struct Case {
        Graph links;
        std::string cycle;
    };
    const std::vector<Case> cases = {
        {{{"run", {"data"}}, {"track", {"run", "data"}}, {"data", {}}}, ""},
        {{{"run", {"track"}}, {"track", {"run"}}}, "run -> track -> run"},
        {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "a -> b -> c -> a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCycle(c.links), c.cycle);
}

TEST(LibraryLayersTest, GameLibrariesFormAnAcyclicGraph) {
    EXPECT_EQ(FindCycle(ShippedLinks()), "");
}

TEST(LibraryLayersTest, EveryIncludeOfAnotherGameFolderIsReachedThroughTheLinks) {
    const Graph links = ShippedLinks();
    for (const std::string& folder : kGameFolders) {
        const std::set<std::string> reached = Reachable(links, folder);
        for (const auto& entry :
             fs::directory_iterator(fs::path(PAWVANE_SOURCE_DIR) / "src" / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            for (const std::string& used : IncludedFolders(ReadFile(entry.path()), folder))
                EXPECT_TRUE(reached.count(used))
                    << entry.path().filename() << " in src/" << folder << " includes a header of "
                    << used << ", which pawvane_" << folder << " does not link";
        }
    }
}

} // namespace
} // namespace pawvane
