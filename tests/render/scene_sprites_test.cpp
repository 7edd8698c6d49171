// Every picture a scene names is drawn in the generated atlas: the boot, the lobby (with its
// popups, shown or not) and a run (its HUD and popups), each walked whole, hidden objects too.
#include "lobby/ui_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "render/sprite_atlas_generator.h"
#include "run_fixture.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class SceneSpritesTest : public RunFixture {
protected:
    // The sprite names under every UI root of the active scene.
    std::set<std::string> Named() const {
        std::vector<UIRoot*> roots;
        engine->FindObjectsOfType(roots);
        std::set<std::string> names;
        for (const UIRoot* root : roots) {
            std::vector<Sprite*> sprites;
            root->gameObject().GetComponentsInChildren(sprites, true);
            for (const Sprite* s : sprites)
                if (!s->spriteName.empty()) names.insert(s->spriteName);
        }
        return names;
    }
};

TEST_F(SceneSpritesTest, EveryPictureTheScenesNameIsInTheAtlas) {
    const render::GeneratedAtlas atlas = render::SpriteAtlasGenerator::Generate(nullptr);
    std::set<std::string> names;
    Boot();
    names.merge(Named());
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    ASSERT_NE(UIManager::instance, nullptr);
    names.merge(Named());
    SetRelay({0});
    ASSERT_TRUE(StartRun());
    names.merge(Named());
    EXPECT_GT(names.size(), 20u) << "the scenes were walked";
    for (const std::string& name : names)
        EXPECT_NE(atlas.Find(name), nullptr) << name << " is named by a scene but not drawn";
}

} // namespace
} // namespace pawvane::testing
