/*
 * Makes one copy per non-null place at start, at local position zero; an unset template makes
 * none.
 */
#include "test_item_creat.h"

#include "platform/engine.h"

namespace pawvane {

void TestItemCreat::Start() {
    if (!gos_) return;
    for (Transform* t : creates) {
        if (!t) continue;
        gos_.Instantiate(engine(), t).transform().localPosition = {};
    }
}

} // namespace pawvane
