/*
 * Maps resource names to files under the asset folders and reads their text. LoadText takes a text
 * from the shared map once KeepTexts has made one, otherwise from ReadText, and tells the observer
 * in both cases. ReadText and FindFile check the name before building a path from it. The default
 * folders come from an environment variable or a walk up from the executable.
 */
#include "resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

namespace pawvane {

namespace {

constexpr size_t kMaxKeptTexts = 4096;

} // namespace

struct Resources::KeptTexts {
    std::mutex mutex; // copies may read on other threads
    // An empty optional records a missing resource, so a miss is remembered too. std::less<>
    // allows a lookup by string_view without building a string.
    std::map<std::string, std::optional<std::string>, std::less<>> texts;
};

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
    // No segment may be "." or "..".
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: "Levels/" is refused on its
    // second turn, with start equal to the size 7.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    std::optional<std::string> text;
    if (kept_) {
        // Held through the file read as well, so threads asking for the same new name do not both
        // read it before it is kept.
        std::lock_guard lock(kept_->mutex);
        auto it = kept_->texts.find(name);
        if (it != kept_->texts.end()) {
            text = it->second;
        } else {
            text = ReadText(name);
            // The names a run reads may come from its journal (a map's number): a bounded
            // number are kept, the rest read from their files each time.
            if (kept_->texts.size() < kMaxKeptTexts) kept_->texts.emplace(name, text);
        }
    } else {
        text = ReadText(name);
    }
    // Called after the lock is released. The pointer refers to the local copy, so it is good only
    // during the call.
    if (observer_) observer_->OnLoadText(name, text ? &*text : nullptr);
    return text;
}

void Resources::KeepTexts() {
    if (!kept_) kept_ = std::make_shared<KeptTexts>();
}

std::optional<std::string> Resources::ReadText(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    const std::string n(name);
    for (const std::filesystem::path& candidate :
         {root_ / (n + ".txt"), root_ / (n + ".csv"), root_ / "tables" / (n + ".csv")}) {
        std::ifstream in(candidate, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return std::move(text).str();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path>
Resources::FindFile(std::string_view name,
                    std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::error_code ec;
    // Folder order outranks extension order: with {".wav", ".ogg"}, an .ogg in root_ wins over a
    // .wav in generated_.
    for (const std::filesystem::path* dir : {&root_, &generated_}) {
        if (dir->empty()) continue;
        for (std::string_view ext : extensions) {
            std::filesystem::path file = *dir / (std::string(name) + std::string(ext));
            // With ec, a failed file check counts as no match and does not throw.
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::filesystem::path Resources::DefaultAssetsDir() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("PAWVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The walk must stop at the root, whose parent_path is itself, or it would never end.
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "tables", ec)) return dir / "assets";
        }
    }
    return PAWVANE_SOURCE_ASSETS_DIR;
}

// Returns an empty path when nothing is found, which FindFile skips.
std::filesystem::path Resources::DefaultGeneratedDir() {
    if (const char* env = std::getenv("PAWVANE_GENERATED_ASSETS"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
        if (std::filesystem::is_directory(dir / "assets" / "sounds", ec)) return dir / "assets";
    return {};
}

} // namespace pawvane
