// Which face of the Noto CJK collection the current language draws its Han characters with:
// the same code point has a Japanese, a Korean, a Simplified and a Traditional Chinese shape.
// Korean and Japanese take their own faces; Chinese takes the Simplified or the Traditional face
// as the localization table's Chinese texts are written in one script or the other; English and
// Russian have no CJK text of their own and keep the face in use (so a switch between them
// reopens nothing).
#pragma once

#include "font_set.h"

namespace pawvane {
class Localization;
}

namespace pawvane::render {

CjkFace CjkFaceForLanguage(const Localization& table, CjkFace current);

// Whether the table's Chinese texts are in Traditional characters: more characters that only
// Traditional writing uses than characters that only Simplified writing uses. False for a table
// with neither (Simplified is the default).
bool ChineseTextsAreTraditional(const Localization& table);

} // namespace pawvane::render
