// The analytics service the game logs its events to: one event name with one named parameter, as
// the game's design has it (the event "Pawvane", parameter "GameStart" with an empty value). All
// of the game's events share the one event name, so the service takes the parameter only.
//
// Logging is called from game logic on the main thread, in the middle of a frame: it must cost
// the frame next to nothing and never wait for a disk or the network.
#pragma once

#include <string_view>

namespace pawvane {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // The parameter's name (the event) and its value.
    virtual void LogEvent(std::string_view name, std::string_view value) = 0;
};

} // namespace pawvane
