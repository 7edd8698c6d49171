/*
 * Boils the state of a run down to one 64-bit number. Each value is widened to 64 bits and fed
 * into a running FNV-1a hash, so the order of the Add calls is part of the result: moving, adding
 * or dropping one changes the hash, and journals made before would no longer match.
 */
#include "run_state_hash.h"

#include "data/data_manager.h"
#include "journal_codec.h"
#include "platform/engine.h"
#include "run/game_controller.h"

#include <bit>
#include <vector>

namespace pawvane {
namespace {

class Hasher {
public:
    // Lowest byte first whatever the machine's byte order: 0x0102 goes in as 02, 01 and six zeros.
    void Add(uint64_t v) {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<uint8_t>(v >> (8 * i));
        hash = Fnv1a64(bytes, hash);
    }
    // Through uint32_t first, so that -1 becomes 0x00000000FFFFFFFF and is not sign-extended.
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v)); }
    // Hashes the bits, not the value: 0.0 and -0.0 compare equal but hash differently.
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }

    uint64_t hash = 0xcbf29ce484222325ull;
};

// The flag of the topmost parent decides, so a child of a persistent object is left out too.
bool InPersistentTree(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject().persistent();
}

void AddController(Hasher& h, const GameController& gc) {
    for (bool flag :
         {gc.isGameStart, gc.isPause, gc.isCharDeath, gc.isCharHit, gc.isTrap, gc.isInvincibility,
          gc.isUpScore, gc.isSkillOn, gc.isNext, gc.isTutorial, gc.isNewRecord})
        h.Add(flag);
    for (int n : {gc.charNum, gc.cookieNum, gc.currentStage, gc.currentLevel, gc.currentGold,
                  gc.avoidCnt, gc.keyScoreCnt, gc.nowMapCoin, gc.NowScore})
        h.Add(n);
    for (float f : {gc.currentScore, gc.plusScore, gc.maxHP, gc.mapSpeed, gc.currentMapSpeed})
        h.Add(f);
}

} // namespace

uint64_t RunStateHash(const Engine& engine) {
    Hasher h;
    h.Add(engine.time.time);
    h.Add(engine.time.fixedTime);
    h.Add(static_cast<uint64_t>(engine.time.frameCount));
    h.Add(engine.time.timeScale);
    h.Add(engine.fixedAccumulator());
    for (uint32_t s : engine.random.state())
        h.Add(static_cast<uint64_t>(s));
    if (const GameController* gc = GameController::instance) AddController(h, *gc);
    if (const DataManager* dm = DataManager::instance) {
        for (int n : {dm->currentRelayCnt, dm->currentCoin, dm->currentKeyValue,
                      dm->currentSkillCnt, dm->avoidTotal, dm->destroyObsTotal})
            h.Add(n);
        for (float f : {dm->currentHP, dm->currentSP, dm->currentScore})
            h.Add(f);
    }
    std::vector<Component*> components;
    engine.FindObjectsOfType(components);
    const GameObject* last = nullptr;
    for (const Component* c : components) {
        const GameObject& object = c->gameObject();
        // Components of one object that follow each other add its position once.
        if (&object == last || InPersistentTree(object)) continue;
        last = &object;
        h.Add(object.transform().position());
    }
    return h.hash;
}

} // namespace pawvane
