// Marks its object, and everything under it, as out of reach of the keyboard focus: the arrows
// never move onto a button there. For controls that the keys already work in their own way, as
// the run's pause and skill buttons, whose arrows are swipes.
#pragma once

#include "platform/component.h"

namespace pawvane {

class KeyFocusSkip final : public Component {};

} // namespace pawvane
