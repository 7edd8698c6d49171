// RescueInfoPupControl: how a cat is rescued from the boxes, opened from the key-and-box view. A
// plain popup: it opens and closes with the base operations.
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class RescueInfoPupControl : public PopupBase {};

} // namespace pawvane
