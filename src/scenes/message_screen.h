// The message screen: a few plain sentences on a board, a title above them and one button under
// them, in a scene of its own. The app shows it before or instead of the game when the player's
// files need a word (a data folder that cannot be used, a save kept aside): drawn by the game's
// own renderer, but built from nothing the game loads, so it works with no assets and no store.
// Its texts are English: the player's language is in the store it talks about.
//
//   MessageRoot (UIRoot)
//     Backdrop   the whole screen, deep blue
//     Title      the heading
//     Text       the sentences, wrapped to the board
//     CloseButton  its caption; a click, Return, Space or Escape calls `close`
#pragma once

#include <functional>
#include <string>

namespace pawvane {

class Engine;

struct MessageScreenText {
    std::string title;
    std::string text;
    std::string button; // "Continue", "Quit"
};

void BuildMessageScreen(Engine& engine, const MessageScreenText& message,
                        std::function<void()> close);

} // namespace pawvane
