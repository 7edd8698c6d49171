/*
 * Keeps the layout texts in two stores. Preload fills one with consecutive ids from the map's base
 * id; Find turns an id into an index there, then searches the list of other ids, and loads a text
 * only when neither has an entry.
 */
#include "level_library.h"

#include "platform/resources.h"

namespace pawvane {

namespace {
// A map with more layouts than this is cut here; the rest are looked up one by one.
constexpr int kMaxPreload = 1000;
} // namespace

std::string LevelResourceName(int levelId) {
    return "Levels/" + std::to_string(levelId);
}

void LevelLibrary::Preload(const Resources* resources, int stage) {
    stage_ = stage;
    texts_.clear();
    others_.clear();
    if (!resources) return;
    for (int n = 0; n < kMaxPreload; ++n) {
        std::optional<std::string> text = resources->LoadText(LevelResourceName(stage + n));
        if (!text) break;
        texts_.push_back(std::move(*text));
    }
    // Find returns pointers into this list; with this room, adding an entry moves none of the
    // earlier ones up to the 64th.
    others_.reserve(64);
}

const std::string* LevelLibrary::Find(const Resources* resources, int levelId) {
    // With stage 1000, id 1007 gives index 7, while 999 gives -1 and goes to the other list.
    const long n = static_cast<long>(levelId) - stage_;
    if (n >= 0 && static_cast<size_t>(n) < texts_.size()) return &texts_[static_cast<size_t>(n)];
    for (auto& [id, text] : others_)
        if (id == levelId) return text ? &*text : nullptr;
    std::optional<std::string> text =
        resources ? resources->LoadText(LevelResourceName(levelId)) : std::nullopt;
    others_.emplace_back(levelId, std::move(text));
    return others_.back().second ? &*others_.back().second : nullptr;
}

} // namespace pawvane
