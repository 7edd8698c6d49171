// The autoplay bot: plays a run through the input a player gives — swipes as touches on the
// screen, presses of the HUD's buttons at their place on screen — never by calling the game.
//
// In the boot scene it does what a new player does: types a nickname into the nickname dialog
// and confirms it when the dialog shows, and holds the story pressed so that it plays faster.
// In the lobby, once it has filled its screens and nothing is moving, it takes one step at a
// time, each its own function: the lobby tutorial's steps while it runs; then it claims what the
// last run completed: it opens each mission list whose badge shows, presses every claim button
// it sees, scrolls the list on to the end and closes it, and taps away a level-up popup a claim's
// experience opens over the list; then, once a visit, a level-up of a cat it can afford (the cat
// storage view, the cat's card, its level-up button); a cat for each open relay slot that stands
// empty (the slot, the cat list, the card's equip); then its shopping by a thrifty rule
// (thrifty_shopper.h: the shop tab, the offer, the dialog's Yes, the notice's OK; the package of
// the day's button); then a box for each key it holds: the keys view, a drag of the key from its
// slot onto the cage's drop spot (tagged KeySlotBtn::kCageTag; with none it keeps its keys)
// and the reward popup's OK once the box has opened; and last Start. A paid map's game-start
// popup it answers with the gold start when it has the gold, else it closes it and walks back to
// the Forest. Another popup the lobby opens
// by itself (the rating request) it closes with the back key.
//
// Each frame it looks at the armed slots ahead in the three lanes (and the moving hazards), moves
// one lane at a time toward the lane whose nearest hazard is farthest away, preferring lanes with
// pickups (health when health runs low), fires the skill when it is ready, struggles out of traps,
// taps through the tutorial's instructions and leaves the result screen for the lobby.
//
// Step() runs after a frame; what it queues is seen at the next frame's input point.
#pragma once

#include "platform/input.h"
#include "platform/math.h"

#include <array>
#include <cstdint>

namespace pawvane {

class CharacterControllerIngame;
class Engine;
class GameController;
class GameObject;
class PreloaderManger;
class UIManager;

class AutoplayBot {
public:
    // How quickly the bot sees and acts. The defaults are the demo's (and its recorded summary);
    // the balancing report plays slower bots to find where the layouts catch a player out.
    struct Reflexes {
        float lookAheadSeconds = 0.9f; // how far ahead a hazard matters, in time
        int reactionFrames = 0;        // frames from wanting another lane to the swipe
    };

    explicit AutoplayBot(Engine& engine) : engine_(engine) {}

    Reflexes reflexes;

    void Step();
    // A new scene: forget what the last one was doing.
    void OnSceneStart();

    // What the bot did, for the summary.
    int swipes() const { return swipes_; }
    int presses() const { return presses_; }
    int missionsClaimed() const { return claims_; }
    int keysSpent() const { return keysSpent_; }
    int boxesOpened() const { return boxesOpened_; }
    int purchases() const { return purchases_; } // offers bought and packages taken
    // Whether the bot still has errands in the lobby before its next Start: missions to claim,
    // shopping, or boxes to open.
    bool ErrandsPending(const UIManager& lobby) const;
    // Whether the lobby's missions still keep the bot busy: the lobby is still filling its
    // screens, a mission list is open, or a list it has not looked at yet has rewards waiting.
    bool MissionsPending(const UIManager& lobby) const;

private:
    enum class Phase { Idle, SwipeMove, SwipeEnd, TapEnd, Hold, KeyEnd, DragMove };
    static constexpr int kDragSteps = 6; // frames a key takes from its slot to the cage
    static constexpr int kFinger = 3;
    static constexpr const char* kNickname = "Autoplay";

    void PlayBoot(PreloaderManger& boot);
    void PlayLobby(const UIManager& lobby);
    // The lobby's steps. Each returns true when it tapped something or waits for the screen.
    bool PlayLobbyTutorial(const UIManager& lobby);
    // A paid map's game-start popup: its gold start when the gold is there, else the Forest.
    bool AnswerGameStart(const UIManager& lobby);
    // A popup the lobby opened by itself (a level reached, the rating request): the back key.
    bool DismissOtherPopup(const UIManager& lobby);
    bool LevelUpACat(const UIManager& lobby);
    bool FillTheRelay(const UIManager& lobby);
    // One step of shopping: false once there is nothing (more) a thrifty player buys.
    bool GoShopping(const UIManager& lobby);
    // One step of opening a box with a key held: false once no key is left or there is no cage.
    bool OpenABox(const UIManager& lobby);
    void StartTheRun(const UIManager& lobby);
    // Taps the active object of that name; false when there is none.
    bool TapNamed(const char* name);
    // One step of claiming the missions' rewards; false when there is nothing (more) to claim.
    bool ClaimMissions(const UIManager& lobby);
    void PlayRun(GameController& gc, CharacterControllerIngame& runner);
    // The lane (0 left, 1 centre, 2 right) to move toward, from the slots ahead.
    int ChooseLane(const GameController& gc, const CharacterControllerIngame& runner) const;
    void BeginSwipe(Vector2 delta);
    // Presses `from`, moves the finger to `to` over kDragSteps frames and lets go there.
    void BeginDrag(const GameObject& from, const GameObject& to);
    // Presses and releases the widget of `object` where it is on screen.
    void Tap(const GameObject& object);
    // Whether a press where `object` is on screen would land on it (nothing covers it).
    bool Reaches(const GameObject& object) const;
    void TapScreen(Vector2 screen);
    // Presses a key; it is let go at the next step.
    void PressKey(KeyCode key);

    Engine& engine_;
    Phase phase_ = Phase::Idle;
    Vector2 at_{};
    Vector2 delta_{};
    Vector2 dragTo_{};
    int dragStep_ = 0;
    KeyCode key_ = KeyCode::Escape; // the key held down in the KeyEnd phase
    int rest_ = 0;                  // frames to wait before the next gesture
    int swipes_ = 0;
    int presses_ = 0;
    int resultFrames_ = 0;
    int waited_ = 0; // frames the wanted lane has waited for its swipe
    bool runStarted_ = false;
    bool shortOfGold_ = false; // a paid map cost more than the gold: start in the Forest
    bool leftResult_ = false;
    bool levelUpDone_ = false; // this lobby visit's level-up is done (or there was none)
    int levelUpCat_ = -1;      // the cat being levelled up, -1 before the card opens
    int claims_ = 0;
    int keysSpent_ = 0;
    int boxesOpened_ = 0;
    int purchases_ = 0;
    bool shopDone_ = false;    // this lobby visit's shopping is done
    bool shopping_ = false;    // the common dialog standing is one the shopping opened
    bool offerBought_ = false; // this visit's one key is bought
    bool boxesDone_ = false;   // this lobby visit's boxes are opened (or cannot be)
    bool dropped_ = false;     // a key was just let go over the cage
    int dropsMissed_ = 0;      // key drags this visit that opened no box
    std::array<bool, 2> missionListsSeen_{}; // in this lobby: cumulative, daily
};

} // namespace pawvane
