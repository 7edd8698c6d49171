// Marks its object as the default button of its screen: on the desktop, Return and Space click
// it while its screen is in front, as a tap on it would (press, release, click).
//
// "In front" is what a tap would find: the UI input system clicks the topmost marked object whose
// centre lies on the virtual screen and is not covered there by anything else that takes
// events. So a popup's backdrop hides the screen under it, a disabled button (which takes no
// events) is never clicked, and a popup parked off the screen waits for its turn. A selected
// text input keeps the keys to itself (Return submits it).
//
// The object needs a widget with takesEvents, as for taps; every UIEventHandler on it hears the
// click.
#pragma once

#include "platform/component.h"

namespace pawvane {

class DefaultButton final : public Component {};

} // namespace pawvane
