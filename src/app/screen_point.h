// Where a widget is on the window, for the drivers that play through the player's own input
// (the autoplay bot, the headless run's first-start walk): they press it there, as a finger does.
#pragma once

#include "platform/math.h"

#include <optional>

namespace pawvane {

class Engine;
class GameObject;

// The centre of the object's widget in window pixels, or nullopt without a widget or a UI root.
std::optional<Vector2> ScreenPointOf(const Engine& engine, const GameObject& object);

} // namespace pawvane
