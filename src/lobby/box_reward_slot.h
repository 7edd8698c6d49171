// BoxRewardSlot: one line of the box reward popup: a picture, "+count", and for a cat line the
// cat's picture on its grade's colours with a mark when the cat is new.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <string>
#include <vector>

namespace pawvane {

class GameObject;
class Label;
class Sprite;

class BoxRewardSlot : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Sprite* RewardImg = nullptr;
    Label* RewardCount = nullptr;
    GameObject* NewTxt = nullptr; // the new-cat mark
    Sprite* rewardBG = nullptr;
    std::vector<Color> catGradeTopColors;    // element g - 1 for grade g
    std::vector<Color> CatGradeBottomColors; // the same

    // rType is a RewardItemType value; a Cat line (3003) takes cImg, its grade's colours and
    // the new mark. Every line reads "+count".
    void setData(int rType, int count, const std::string& cImg, int cGrade, bool isNew);
};

} // namespace pawvane
