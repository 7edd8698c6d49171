// The lobby's small tap components. Each hears the click of the widget on its object (a button,
// or a DefaultButton's Return on the desktop) and passes it on:
//   BtnClickEvent  a relay: runs its handlers in order;
//   ButtonSelect   the start button (Forest starts at once, another map asks first) and the
//                  relay-cat buttons (the cat idx_ for the relay slot being filled);
//   LobbyViewBtn   a view tab: prepares the view vIdx, then moves the lobby camera to it.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

#include <functional>
#include <vector>

namespace pawvane {

// The tap roles of ButtonSelect.
enum class UIEnum { None = 0, BackButton = 1, Start = 2, CharSelect = 3 };

class BtnClickEvent : public Component, public UIEventHandler {
public:
    std::vector<std::function<void()>> onClick; // scene-set

    void OnClick() override;
};

class ButtonSelect : public Component, public UIEventHandler {
public:
    // ---- scene-set -------------------------------------------------------------------------
    UIEnum stateEnum = UIEnum::None;
    int idx_ = 0;

    void OnClick() override;
};

class LobbyViewBtn : public Component, public UIEventHandler {
public:
    // The lobby views.
    static constexpr int kHome = 0;
    static constexpr int kCatStorage = 1;
    static constexpr int kKeysAndBoxes = 2;
    static constexpr int kShop = 3;

    int vIdx = kHome; // scene-set

    void OnClick() override;
};

} // namespace pawvane
