// Declared with the tutorial; nothing reads it.
#pragma once

namespace pawvane {

enum class TutoState { MoveBtn = 0, NextBtn = 1 };

} // namespace pawvane
