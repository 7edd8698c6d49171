// Facts about the device the game runs on, behind one interface so tests and the headless app
// can choose them. DesktopDevice is the real one; tests use a fake with settable answers.
#pragma once

#include <string>
#include <string_view>

namespace pawvane {

class Device {
public:
    virtual ~Device() = default;

    // The device's language as one of "Korean", "English", "Japanese", "Chinese", "Russian", or
    // another language's English name ("Unknown" when it cannot be told).
    virtual std::string SystemLanguage() const = 0;
    // A random identifier made once per install and kept; the same on every later call and run.
    virtual std::string UniqueIdentifier() = 0;
    virtual bool IsNetworkReachable() const = 0;
    // True in a development run (the editor-like mode some boot paths take).
    virtual bool IsDevelopmentRun() const = 0;
    // Opens an http or https link outside the game; anything else is refused and logged.
    virtual void OpenURL(std::string_view url) = 0;
};

} // namespace pawvane
