// A device whose answers a test sets: language, identifier, network and development flags, and a
// record of the links the game asked to open.
#pragma once

#include "platform/device.h"

#include <string>
#include <vector>

namespace pawvane::testing {

class FakeDevice : public Device {
public:
    std::string SystemLanguage() const override { return language; }
    std::string UniqueIdentifier() override { return identifier; }
    bool IsNetworkReachable() const override { return networkReachable; }
    bool IsDevelopmentRun() const override { return developmentRun; }
    void OpenURL(std::string_view url) override;

    std::string language = "English";
    std::string identifier = "test-device-0001";
    bool networkReachable = true;
    bool developmentRun = false;
    std::vector<std::string> openedUrls;
};

} // namespace pawvane::testing
