// Text resources by name, from the assets folder.
//
// A name is a relative path without extension, as the game logic writes it: "Levels/1003" is the
// file Levels/1003.txt, "catData" is tables/catData.csv. Lookup tries, in order, <name>.txt,
// <name>.csv and tables/<name>.csv under the assets folder. A missing resource is an ordinary
// answer (std::nullopt), not an error. Names that could leave the assets folder ("..", absolute
// paths, backslashes, control characters) are refused and read as missing.
//
// What the build makes (the synthesized sounds) lives in a second folder, the build tree's
// assets folder; FindFile looks in the assets folder first, then there.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

// Told of every text resource read, found (its text) or not (null): the run journal marks the
// layouts a run reads.
class ResourceReadObserver {
public:
    virtual void OnLoadText(std::string_view name, const std::string* text) = 0;

protected:
    ~ResourceReadObserver() = default;
};

class Resources {
public:
    explicit Resources(std::filesystem::path assetsDir, std::filesystem::path generatedDir = {})
        : root_(std::move(assetsDir)), generated_(std::move(generatedDir)) {}

    std::optional<std::string> LoadText(std::string_view name) const;
    // The file of resource `name` with the first of `extensions` that exists, in the assets
    // folder, then in the generated one; nullopt when there is none or the name is unsafe.
    std::optional<std::filesystem::path>
    FindFile(std::string_view name, std::initializer_list<std::string_view> extensions) const;
    const std::filesystem::path& root() const { return root_; }
    // Not owned; null for none.
    void SetReadObserver(ResourceReadObserver* observer) { observer_ = observer; }
    // From now on each text is read from its file once and kept, found or not (the first few
    // thousand names), by this object and every copy made of it afterwards, which share them. For a
    // process that reads the same files over and over while they stay as they are: a replay worker,
    // whose every replay reads the build's tables and layouts again.
    void KeepTexts();

    static bool IsSafeName(std::string_view name);
    // The assets folder to use when none is given: $PAWVANE_ASSETS, then an "assets" folder
    // beside or above the executable, then the source tree's (known at build time).
    static std::filesystem::path DefaultAssetsDir();
    // The folder of what the build makes when none is given: $PAWVANE_GENERATED_ASSETS, then the
    // first "assets" folder holding "sounds" beside or above the executable (the build tree's).
    static std::filesystem::path DefaultGeneratedDir();

private:
    std::optional<std::string> ReadText(std::string_view name) const;

    struct KeptTexts;

    std::filesystem::path root_;
    std::filesystem::path generated_;
    ResourceReadObserver* observer_ = nullptr;
    std::shared_ptr<KeptTexts> kept_;
};

} // namespace pawvane
