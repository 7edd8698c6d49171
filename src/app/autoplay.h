// The autoplay demo: the whole game path without a display, played by the bot through the
// player's input. Boot scene (signing in, the story held through, the nickname typed when asked)
// -> lobby -> (on a fresh profile, the tutorial run, whose instructions the bot taps through) -> a
// run on the stored map and relay, played to the result screen -> back to the lobby, where the
// bot claims the missions the run completed -> one summary line, and exit 0.
//
// The lobby scene is still empty; where the lobby's start button will begin the run, the driver
// loads the run scene itself.
#pragma once

#include "app_options.h"

#include <string>

namespace pawvane {

class Engine;

struct AutoplaySummary {
    bool finished = false; // reached the lobby again after the run
    int score = 0;
    int gold = 0;
    int keys = 0;
    int dodges = 0;
    int catsUsed = 0;
    int mapsReached = 0;
    bool tutorialPlayed = false;
    int missionsClaimed = 0; // rewards the bot claimed in the lobby after the run
    double gameSeconds = 0;  // game time of the whole session
    double runSeconds = 0;   // game time of the run itself (its scenes, start to result)
    std::string Line() const;
};

// Plays the session on an engine whose scenes are registered and whose boot scene is loading.
// Gives up after `maxGameSeconds` of game time.
AutoplaySummary PlayAutoplay(Engine& engine, double maxGameSeconds, double frameSeconds);

// The app's --autoplay: prints the summary and the speed against real time.
int RunAutoplay(const AppOptions& options);

} // namespace pawvane
