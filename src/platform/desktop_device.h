// The device on a desktop (Linux and other POSIX systems).
//
// Language: the locale environment (LC_ALL, then LC_MESSAGES, then LANG). Identifier: 32 random
// hex characters made once and kept in <dataDir>/device-id (mode 0600); it also serves the
// backend account, so it is never logged. Links: http and https only, handed to xdg-open as one
// argument (no shell ever sees it), without waiting for it; with no display they are only logged.
#pragma once

#include "device.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pawvane {

class DesktopDevice final : public Device {
public:
    DesktopDevice(std::filesystem::path dataDir, bool developmentRun, bool networkReachable);

    std::string SystemLanguage() const override;
    // Throws std::runtime_error when the identifier can be neither read nor kept.
    std::string UniqueIdentifier() override;
    bool IsNetworkReachable() const override { return networkReachable_; }
    bool IsDevelopmentRun() const override { return developmentRun_; }
    void OpenURL(std::string_view url) override;

    // Whether OpenURL hands a link on: "http://" or "https://" (any case) followed by a host and
    // nothing but printable ASCII (no control characters, no spaces), at most 8 KiB.
    static bool IsOpenableUrl(std::string_view url);
    // The language of a locale name such as "ko_KR.UTF-8", as SystemLanguage names it.
    static std::string LanguageOfLocale(std::string_view locale);

private:
    std::filesystem::path dataDir_;
    bool developmentRun_;
    bool networkReachable_;
    std::string identifier_; // read or made on first use
};

} // namespace pawvane
