// The lobby scene, Lobby (build index 1): its sound and the lobby controller (UIManager) with
// the header, the views the tabs move between, the popups and the loading cover.
//
// Its objects:
//   SoundManager (gives way to one that lives on)
//   LobbyCamera (Camera, CameraTP: a stop per view)
//   LobbyWorld > Podium > Turn (the slow turn) > Spin > LobbyCat_cat00..: the cat models,
//     Meadow, Prop_0.., CageStand, BoxCage > Cage (Door), LockKey_0..3, CagedCat,
//     EscapeSpot > EscapedCat_cat00.., OpenBurst, GradeGlow, GradeAura
//   UI Root > Lobby (UIManager)
//     Views (LobbyViewRail: pans with the lobby camera, one view a screen)
//       HomeView > CatTurnArea (CharObjRotate: a drag spins the cat), RelayBar (RelaySlot_0..3:
//         CatSelectBtn), Map (name, number, arrows, lock text), StartButton (ButtonSelect,
//         + LockCover, Glow), MissionButton, DailyMissionButton (+ badges)
//       CatStorageView (CatInfoView) > Grid (CatInvCard_0..: CatStorageSlot), UpgradeButton
//       KeyBoxView > Title, KeySlots (KeySlot_0..3: KeySlotBtn > Key, Count, Timer),
//         KeySlot_0_Held.. (the dragged keys), BoxView (BoxViewControl > CageDrop, BoxDes)
//     Header (level, name, experience bar, gold, jewels)
//     Tabs > HomeTab, CatsTab, KeysTab (Toggle + LobbyViewBtn, badges)
//     LobbyTutorial (TutorialControl > TutoCover, TutoKeyStep, TutoRelayStep, TutoStartStep,
//       TutoSkipButton)
//     PopupBackdrop (PopupBGClick), CatListPup (CatListPupControl > Grid > CatCard_0..),
//     CatInfoPup (CatInfoPupControl), BoxRewardPup (BoxRewardPupControl), MissionPup,
//     DailyMissionPup (MissionPupControl > List > MissionSlot0..: MissionItemSlot),
//     CommonPup (CommonPupControl)
//     UserInfoPup, OptionPup, LanguagePup, CreditPup, RateAppPup, KeyInfoPup, RescueInfoPup,
//     LevelUpPup (the profile popups; their entries: Header/ProfileButton,
//     HomeView/OptionsButton, KeyBoxView/KeyInfoButton and RescueInfoButton)
//     LoadingCover
#pragma once

namespace pawvane {

class Engine;

void BuildLobbyScene(Engine& engine);

} // namespace pawvane
