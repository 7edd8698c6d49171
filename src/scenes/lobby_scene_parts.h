// The pieces the lobby scene is put together from (lobby_scene_*.cpp): each builds one part of
// the lobby under its parent and wires the lobby controller's fields.
#pragma once

#include "scene_widgets.h"

namespace pawvane {

class Engine;
class GameObject;
class PopupBase;
class SettingsPupControl;
class Transform;
class UIManager;

namespace lobby_scene {

// Draw order: the views, the bars over them, the backdrop, the popups, the cover.
inline constexpr int kContentDepth = 2;
inline constexpr int kBarDepth = 10;
inline constexpr int kBackdropDepth = 20;
inline constexpr int kPopupDepth = 30;
inline constexpr int kCoverDepth = 100;

// The shipped catalogue's size, for a lobby opened without the boot's catalogue.
inline constexpr int kShippedCatCount = 16;
// The cats the lobby shows, one card and one model each: the catalogue's rows.
int CatCount();

// A red "N" badge at `at` on its parent, UIManager's badge `index`, hidden until the lobby counts
// something new.
void Badge(Engine& e, Transform& parent, UIManager& ui, int index, Vector2 at);
// The header: level, name and experience bar on the left, gold and jewels on the right.
void BuildHeader(Engine& e, Transform& root, UIManager& ui);
// The lobby's world: the camera and its stop for each view, the podium with the cat models, the
// meadow, the rail that keeps the row of views with the camera, and the home view's box that
// spins the cat.
void BuildLobbyStage(Engine& e, Transform& views, Transform& homeView, UIManager& ui);
// The home view: the relay bar, the map choice and the start button.
void BuildHomeView(Engine& e, Transform& view, UIManager& ui);
// The keys-and-boxes view: its title, the key slots with the free key's timer and the cage.
void BuildKeyBoxView(Engine& e, Transform& view, UIManager& ui);
// The keys-and-boxes view's cage on its stand in the world (which must be built first), the
// spot a key is dropped on and the hint; after the key slots, whose buttons it drives.
void BuildBoxView(Engine& e, Transform& view, UIManager& ui);
// The inventory of the cat storage view.
void BuildCatStorageView(Engine& e, Transform& view, UIManager& ui);
// The cat list popup and the cat info card over it.
void BuildCatPopups(Engine& e, Transform& root, UIManager& ui,
                    const scene_widgets::PopupBackdrop& backdrop);
// The profile and options popups, with their entries in the header and the views (which must
// be built first).
void BuildProfilePopups(Engine& e, Transform& root, UIManager& ui,
                        const scene_widgets::PopupBackdrop& backdrop);
// The settings popup, opened from the options popup `options`.
SettingsPupControl& BuildSettings(Engine& e, Transform& root, PopupBase& options);
// The shop view, and its tab in the home view (which must be built first).
void BuildShopView(Engine& e, Transform& view, UIManager& ui);
void BuildShopTab(Engine& e, Transform& homeView, UIManager& ui);
// The game-start popup of the paid maps.
void BuildGameStartPup(Engine& e, Transform& root, UIManager& ui,
                       const scene_widgets::PopupBackdrop& backdrop);
// The popups on the shared backdrop: the cat popups, the mission popups and the common dialog.
void BuildPopups(Engine& e, Transform& root, UIManager& ui);
// The lobby tutorial's panel, over the views and tabs (built before it) and under the popups.
void BuildTutorial(Engine& e, Transform& root, UIManager& ui);
// The box reward popup.
void BuildBoxRewardPup(Engine& e, Transform& root, UIManager& ui,
                       const scene_widgets::PopupBackdrop& backdrop);
// The home view's entries to the two mission popups, with their badges.
void BuildMissionEntries(Engine& e, Transform& view, UIManager& ui);
// The rewarded video's screen, over the popups.
void BuildRewardedVideoScreen(Engine& e, Transform& root, UIManager& ui);
// The cumulative and the daily mission popups.
void BuildMissionPopups(Engine& e, Transform& root, UIManager& ui,
                        const scene_widgets::PopupBackdrop& backdrop);

// The home view's entry to the ranking, and the ranking popup.
void BuildRankingEntry(Engine& e, Transform& view, UIManager& ui);
void BuildRankingPup(Engine& e, Transform& root, UIManager& ui,
                     const scene_widgets::PopupBackdrop& backdrop);
// A row of the ranking's look (RankItemSlot), drawn from `depth` up.
GameObject& BuildRankRow(Engine& e, Transform* parent, const char* name, int depth);

// The home view's entries to the games service's achievements and leaderboard, and their popups.
void BuildGamesEntries(Engine& e, Transform& view, UIManager& ui);
void BuildGamesPups(Engine& e, Transform& root, UIManager& ui,
                    const scene_widgets::PopupBackdrop& backdrop);

} // namespace lobby_scene
} // namespace pawvane
