// Nothing on screen flashes more than three times a second (the common limit below which flashes
// are not known to trigger seizures), measured over a recorded run: the golden journal replayed
// frame by frame while each thing that can flash is sampled. A flash is the moment a thing turns
// bright (its signal rises past half way); no second of the run may hold more than three of one
// thing's flashes. The run is long and busy (four maps, hundreds of dodges, hits and a cat lost),
// so the fast combos and the blinking after a hit are all in it.
#include "journal/journal_folder.h"
#include "journal/run_replay.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/tween/tween_color.h"
#include "platform/ui/sprite.h"
#include "run/character_controller_ingame.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

const std::filesystem::path kData = PAWVANE_JOURNAL_TEST_DATA;
constexpr int kMostFlashesPerSecond = 3;

// One thing that can flash: its brightness now, 0 (dark, or not shown) to 1 (at its brightest).
struct Signal {
    const char* name;
    std::function<float(Engine&)> brightness;
};

// The flashes of one signal, counted over a sliding second of game time.
class FlashCount {
public:
    void Sample(float brightness, double time) {
        const bool bright = brightness > 0.5f;
        if (bright && !bright_) {
            onsets_.push_back(time);
            ++total_;
        }
        bright_ = bright;
        while (!onsets_.empty() && onsets_.front() <= time - 1.0)
            onsets_.pop_front();
        if (static_cast<int>(onsets_.size()) > most_) {
            most_ = static_cast<int>(onsets_.size());
            mostAt_ = time;
        }
    }
    int most() const { return most_; }
    double mostAt() const { return mostAt_; }
    int total() const { return total_; }

private:
    std::deque<double> onsets_;
    bool bright_ = false;
    int most_ = 0, total_ = 0;
    double mostAt_ = 0;
};

// The running cat's body: white, blinking red while it cannot be hit and while it waits for the
// relay. Its flash is the turn to red.
float CatBlink(Engine&) {
    const CharacterControllerIngame* cat = CharacterControllerIngame::instance;
    if (!cat || !cat->tweenC) return 0;
    const auto* body = cat->tweenC->gameObject().GetComponent<MeshRenderer>();
    return body ? 1 - body->color.g : 0;
}

// The render's flash of the cat on a hit starts with the animator's "Hit".
float CatHit(Engine&) {
    const CharacterControllerIngame* cat = CharacterControllerIngame::instance;
    return cat && cat->anim_ && cat->anim_->GetBool("Hit") ? 1 : 0;
}

// The HUD's glow behind the combo at each dodge.
float ComboFlash(Engine& e) {
    const GameObject* o = e.Find("ComboFlash");
    const Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s && o->activeInHierarchy() ? s->color.a / 0.8f : 0;
}

TEST(FlashLimit, NothingFlashesMoreThanThreeTimesASecondOverARecordedRun) {
    const DecodedJournal d = ReadJournalFile(kData / "golden-seed5.pvj");
    ASSERT_TRUE(d.journal) << d.error;
    RunReplay replay(*d.journal, Resources(Resources::DefaultAssetsDir()), ReplayLimits{});
    ASSERT_TRUE(replay.refusal().empty()) << replay.refusal();
    const Signal signals[] = {
        {"the cat's blink", CatBlink}, {"the hit flash", CatHit}, {"the combo flash", ComboFlash}};
    std::vector<FlashCount> counts(std::size(signals));
    while (replay.Step()) {
        Engine& e = replay.engine();
        for (size_t i = 0; i < counts.size(); ++i)
            counts[i].Sample(signals[i].brightness(e), e.time.time);
    }
    ASSERT_TRUE(replay.Outcome().ok());
    for (size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE(signals[i].name);
        EXPECT_GT(counts[i].total(), 0) << "the run shows it at least once";
        EXPECT_LE(counts[i].most(), kMostFlashesPerSecond)
            << "the second before " << counts[i].mostAt() << " s of game time";
    }
}

} // namespace
} // namespace pawvane
