// PlayerSettings: the player's choices of how the game looks, sounds aside, and plays on this
// device: graphics quality, frame-rate cap, fullscreen, the accessibility aids, the controls.
//
// Every setting is a small int with a fixed list of choices (a switch is 0 or 1), kept in the
// preference store under its own key, so a change writes one value at once and survives a
// relaunch. They are local to the device: the cloud save never carries them (a phone's graphics
// quality means nothing on a desktop), and a restore from the cloud leaves them as they are.
//
// Whoever shows or applies a setting reads it where it is used (the renderer every frame, the
// window loop every frame, the HUD when it is built), so a change applies at once. changes()
// rises with every change, for readers that cache what they derive from the settings.
//
// Values that are not among a setting's choices are refused (a damaged store, a bad caller):
// reading falls back to the default, Set returns false and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pawvane {

class PreferenceStore;

enum class Setting : uint8_t {
    Quality,       // GraphicsQuality
    FrameRateCap,  // 30 or 60 frames per second
    Fullscreen,    // 0 windowed, 1 fullscreen
    ColorBlind,    // 0 the usual colours, 1 the colour-blind-safe palette
    ReducedMotion, // 1: no camera shake, no swing of the world's bend, fewer particles
    TextSize,      // percent: 100, 125, 150
    HighContrast,  // 1: the HUD drawn on solid dark plates with white text
    // The controls: how the run turns a finger into moves and where its buttons sit. A run's
    // journal records them (ControlSettings), so a replay plays its input as it was played.
    SwipeDistance, // pixels a press moves before it is a swipe: 40 short, 60 normal, 90 long
    DeadZone,      // degrees either side of a diagonal where a swipe waits: 0, 10, 20
    ButtonSize,    // percent of the run's on-screen buttons: 100, 120, 140
    LeftHanded,    // 1: the HUD's buttons mirrored to the left
    Count
};

enum class GraphicsQuality : uint8_t { Low = 0, Medium = 1, High = 2 };

class PlayerSettings {
public:
    static constexpr size_t kCount = static_cast<size_t>(Setting::Count);
    static constexpr size_t kMaxChoices = 3;

    struct Info {
        std::string_view key; // preference key
        int defaultValue;     // before the player chose
        std::array<int, kMaxChoices> choices;
        size_t choiceCount;
    };
    static const Info& InfoOf(Setting setting);
    static std::span<const int> Choices(Setting setting);

    // All defaults, held in memory only until Attach.
    PlayerSettings();
    // Reads every stored setting from `store` and writes every later change to it (null: memory
    // only). The store must outlive this object.
    void Attach(PreferenceStore* store);

    int Get(Setting setting) const { return values_[static_cast<size_t>(setting)]; }
    bool On(Setting setting) const { return Get(setting) != 0; }
    // Whether the player (or the first-run measurement) has chosen this setting yet.
    bool Chosen(Setting setting) const;
    // Stores and applies `value`; false, changing nothing, when it is not one of the choices.
    bool Set(Setting setting, int value);
    // The choice after the current one, wrapping round (what a tap on the setting's button does).
    int NextChoice(Setting setting) const;
    uint64_t changes() const { return changes_; }

    GraphicsQuality quality() const { return static_cast<GraphicsQuality>(Get(Setting::Quality)); }
    // The text size as a factor: 1, 1.25 or 1.5.
    float textScale() const { return static_cast<float>(Get(Setting::TextSize)) / 100.0f; }

private:
    static std::optional<int> Valid(Setting setting, int value);

    std::array<int, kCount> values_{};
    PreferenceStore* store_ = nullptr;
    uint64_t changes_ = 0;
};

} // namespace pawvane
