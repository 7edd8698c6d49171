// KeyInfoPupControl: what the keys are for, opened from the key-and-box view. A plain popup: it
// opens and closes with the base operations.
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class KeyInfoPupControl : public PopupBase {};

} // namespace pawvane
