// Every localization key the game's scenes are built with, read from the built objects: the
// boot (its story and dialogs), the lobby, and the run with its HUD, pause, result and the
// tutorial's instructions, hidden ones included. It sees what the source scan cannot: keys a
// builder picks from an array or passes on through a variable.
#include "platform/localization.h"
#include "platform/ui/ui_root.h"
#include "run_fixture.h"
#include "shell/custom_ui_localize.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class SceneKeysTest : public RunFixture {
protected:
    // The keys of the active scene's localized labels that the table lacks, and how many keyed
    // labels there are.
    std::vector<std::string> MissingKeys(size_t& keyed) {
        std::vector<std::string> missing;
        std::vector<UIRoot*> roots;
        engine->FindObjectsOfType(roots);
        std::vector<CustomUILocalize*> labels;
        for (const UIRoot* root : roots) {
            root->gameObject().GetComponentsInChildren(labels, /*includeInactive=*/true);
            for (const CustomUILocalize* l : labels) {
                if (l->key.empty()) continue;
                ++keyed;
                if (!engine->localization().Has(l->key))
                    missing.push_back(engine->activeSceneName() + ": '" + l->key + "' on " +
                                      l->gameObject().name);
            }
        }
        return missing;
    }
};

TEST_F(SceneKeysTest, EveryKeyTheScenesAreBuiltWithIsInTheTable) {
    size_t keyed = 0;
    Boot(/*tutorialDone=*/false);
    EXPECT_EQ(MissingKeys(keyed), std::vector<std::string>{});
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    ASSERT_EQ(engine->activeSceneBuildIndex(), static_cast<int>(SceneEnum::Lobby));
    EXPECT_EQ(MissingKeys(keyed), std::vector<std::string>{});
    ASSERT_TRUE(StartRun(1000)); // the tutorial's run, with its instructions
    EXPECT_EQ(MissingKeys(keyed), std::vector<std::string>{});
    EXPECT_GT(keyed, 40u) << "the walk reaches the scenes' labels";
}

} // namespace
} // namespace pawvane::testing
