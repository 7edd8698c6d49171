// A chunk skips its slots while it is far from the runner, so its bound on where they are must
// follow them: a slot that comes near the runner steps (here: starts its approach animation)
// however far its chunk is, whether the magnet moved it, it was put somewhere and the chunk told
// to measure again, or it stands on a chunk of its own.
#include "platform/animator.h"
#include "platform/game_object.h"
#include "run_fixture.h"
#include "track/chunk_slots.h"
#include "track/obstacle_checker.h"

namespace pawvane::testing {
namespace {

constexpr BlockTypes kAnimated = BlockTypes::ANIMNONE; // starts its animation within 50
constexpr float kFarAway = 5000;                       // well beyond every slot's reach

enum class Move { Pulled, PutAndRemeasured, OnAChunkOfItsOwn };

struct MoveCase {
    const char* name;
    Move move;
};

class ChunkSlotsTest : public RunFixture, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StartRun(1000));
        ASSERT_TRUE(StepUntil([this] { return !gc().isInvincibility; }, 3));
    }
    // A chunk far ahead holding one slot with an animated block, as the scene builds them; with
    // or without the chunk's ChunkSlots.
    ObstacleChecker& FarSlot(bool chunkSlots) {
        GameObject& chunk = engine->CreateObject("FarChunk");
        chunk.transform().localPosition = {0, 0, kFarAway};
        if (chunkSlots) chunk.AddComponent<ChunkSlots>();
        GameObject& anchor = engine->CreateObject("Anchor", &chunk.transform());
        anchor.transform().localPosition = {0, 0, 40};
        GameObject& slot = engine->CreateObject("Slot", &anchor.transform());
        ObstacleChecker& checker = slot.AddComponent<ObstacleChecker>();
        GameObject& block = engine->CreateObject("Block", &slot.transform());
        block.AddComponent<Animator>().SetBool("Play", false);
        block.SetActive(false);
        checker.obstacles[static_cast<size_t>(kAnimated) - 1] = &block;
        StepFrames(1);
        checker.SetItemshow(static_cast<int>(kAnimated) - 1);
        return checker;
    }
};

TEST_P(ChunkSlotsTest, ASlotNearTheRunnerStepsHoweverFarItsChunkIs) {
    const Move move = GetParam().move;
    ObstacleChecker& slot = FarSlot(move != Move::OnAChunkOfItsOwn);
    ASSERT_NE(slot.group(), nullptr) << "every slot is stepped by a chunk";
    ASSERT_NE(slot.anim_, nullptr);
    StepFrames(2);
    ASSERT_GE(slot.group()->reach(), 0) << "measured at its first step";
    EXPECT_FALSE(slot.anim_->GetBool("Play")) << "far from the runner";

    const Vector3 near = runner().MyPos() + Vector3{0, 0, 30};
    switch (move) {
    case Move::Pulled: // as the magnet moves a slot
        slot.transform().SetPosition(near);
        slot.group()->SlotMoved(near);
        break;
    case Move::PutAndRemeasured:
    case Move::OnAChunkOfItsOwn:
        slot.transform().SetPosition(near);
        slot.group()->Remeasure();
        break;
    }
    StepFrames(2);
    EXPECT_TRUE(slot.anim_->GetBool("Play")) << "30 units from the runner";
}

INSTANTIATE_TEST_SUITE_P(Moves, ChunkSlotsTest,
                         ::testing::Values(MoveCase{"pulled", Move::Pulled},
                                           MoveCase{"put_and_remeasured", Move::PutAndRemeasured},
                                           MoveCase{"on_a_chunk_of_its_own",
                                                    Move::OnAChunkOfItsOwn}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace pawvane::testing
