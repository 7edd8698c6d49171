// LanguageListener: runs a callback at every switch of the interface language while it listens.
// For texts on screen that are not keyed labels but still follow the language, such as grouped
// numbers ("12,345" in English, "12 345" in Russian): their owner listens while it is enabled,
//
//     void OnEnable() override { language_.Listen(engine().localization()); }
//     void OnDisable() override { language_.Stop(); }
//
// and the callback writes the texts again. It leaves the table when it goes, if still listening.
#pragma once

#include "platform/localization.h"

#include <functional>
#include <utility>

namespace pawvane {

class LanguageListener : public Localization::Listener {
public:
    explicit LanguageListener(std::function<void()> onSwitch) : onSwitch_(std::move(onSwitch)) {}
    LanguageListener(const LanguageListener&) = delete;
    LanguageListener& operator=(const LanguageListener&) = delete;
    ~LanguageListener() override { Stop(); }

    void Listen(Localization& localization) {
        localization_ = &localization;
        localization.Register(*this);
    }
    void Stop() {
        if (localization_) localization_->Unregister(*this);
        localization_ = nullptr;
    }
    void OnLocalize() override { onSwitch_(); }

private:
    std::function<void()> onSwitch_;
    Localization* localization_ = nullptr;
};

} // namespace pawvane
