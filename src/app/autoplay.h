// The autoplay demo: the whole game path without a display, played by the bot through the
// player's input. Boot scene (signing in, the story held through, the nickname typed when asked)
// -> lobby (on a fresh profile its tutorial: the first box, the new cat into the relay, Start)
// -> (on a fresh profile, the tutorial run, whose instructions the bot taps through) -> the
// lobby again, where the bot claims the missions the last run completed, levels up a cat it can
// afford, fills the open relay slots, shops, opens a box with each key it holds and presses
// Start -> a run on the stored map and relay, played to the result screen -> back to the lobby,
// where the bot claims the run's missions, shops and opens its boxes -> one summary line, and
// exit 0. With several runs the lobby steps and the run repeat, a line
// each with the profile the run left, and a total.
#pragma once

#include "app_options.h"

#include <string>
#include <vector>

namespace pawvane {

class Engine;

// One run: what it made, and the profile it left.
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
    // What the bot did in the lobby after the run, before its line: keys used on boxes, boxes
    // whose reward it took, and its purchases (offers bought, packages taken).
    int keysSpent = 0;
    int boxesOpened = 0;
    int purchases = 0;
    double gameSeconds = 0; // game time of the whole session, up to the end of this run
    double runSeconds = 0;  // game time of the run itself (its scenes, start to result)
    // The profile back in the lobby: the user level, the gold held, the cats owned, the sum of
    // their levels and the cats in the relay.
    int userLevel = 0;
    int goldHeld = 0;
    int catsOwned = 0;
    int catLevels = 0;
    int relayCats = 0;
    std::string Line() const;
    // The line of run `number` of several, with the profile it left.
    std::string RunLine(int number) const;
};

// A session of one or more runs in a row.
struct AutoplaySession {
    std::vector<AutoplaySummary> runs; // the runs that reached the lobby again
    bool finished = false;             // all of them did
    double gameSeconds = 0;
    // The runs added up, and the profile from before the first to after the last.
    std::string TotalLine() const;
};

// Plays the session on an engine whose scenes are registered and whose boot scene is loading:
// `runs` runs, each started from the lobby by the bot. Gives up after `maxGameSeconds` of game
// time.
AutoplaySession PlayAutoplay(Engine& engine, double maxGameSeconds, double frameSeconds,
                             int runs = 1);

// The app's --autoplay: prints the summary and the speed against real time.
int RunAutoplay(const AppOptions& options);

} // namespace pawvane
