// One row of the box table "boxData": what opening a box with a key of one grade may grant.
#pragma once

namespace pawvane {

struct BoxData {
    int BId = 0;
    int BType = 0;    // the KeyGrade whose boxes the row belongs to
    int rType_1 = 0;  // how the first reward slot is drawn (gold)
    int rCount_1 = 0; // gold granted
    int rType_2 = 0;
    int rCount_2 = 0; // jewels granted
    int rType_3 = 0;  // 3003 (Cat) shows the cat in the third slot
    int rCount_3 = 0; // pieces of cat rCatId granted
    int rCatId = 0;
    int getRewardChange = 0; // weight in the draw
};

} // namespace pawvane
