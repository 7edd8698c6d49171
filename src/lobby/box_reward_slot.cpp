/*
 * Fills one reward line in place: the count is written for any reward type, while the picture,
 * gradient and new mark are touched only for a Cat, so another type leaves those widgets as they
 * were.
 */
#include "box_reward_slot.h"

#include "data/reward_enums.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

#include <algorithm>

namespace pawvane {

namespace {

Color GradeColor(const std::vector<Color>& colors, int grade) {
    if (colors.empty()) return {1, 1, 1, 1};
    const int last = static_cast<int>(colors.size()) - 1;
    // Grades count from 1 and are clamped: with three colours, grade 1 takes element 0, grade 0
    // also takes element 0, and grade 7 takes element 2.
    return colors[static_cast<size_t>(std::clamp(grade - 1, 0, last))];
}

} // namespace

void BoxRewardSlot::setData(int rType, int count, const std::string& cImg, int cGrade, bool isNew) {
    if (rType == static_cast<int>(RewardItemType::Cat)) {
        if (NewTxt) NewTxt->SetActive(isNew);
        if (RewardImg) RewardImg->spriteName = cImg;
        if (rewardBG)
            rewardBG->SetGradient(GradeColor(catGradeTopColors, cGrade),
                                  GradeColor(CatGradeBottomColors, cGrade));
    }
    if (RewardCount) {
        std::string& text = RewardCount->text;
        text.assign(1, '+');
        text += std::to_string(count);
    }
}

} // namespace pawvane
