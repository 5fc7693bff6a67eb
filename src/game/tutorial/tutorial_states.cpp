/*
 * Passes the tutorial progress to an archive through one list of fields, and holds the setters
 * whose assignment has a side effect. The setters of the upgrade lesson adjust each other's
 * fields, so that a lesson finished in one form can count as finished in the others. Those of the
 * rarity upgrade and the rotational modes store the value first and raise an event after it, so a
 * listener that calls the getter already sees the new value.
 */
#include "game/tutorial/tutorial_states.h"

#include "engine/serial/properties.h"

namespace torvane {

// The list names the private fields, not their setters, so going through the archive raises no
// event and does not bring the linked upgrade fields into step. A field added to the class has to
// be added here as well, or the archive does not get it.
void TutorialStates::Describe(Archive& archive) {
  TORVANE_PROPERTIES(
      archive, TutorialFilmWasShowed, TutorialLevelsWereFinished, EquipForceTutorialShowed, TalentsTutorialShowed,
      ChapterSelectTutorialShowed, HeavyWeaponTutorialShowed, MagicWeaponTutorialShowed, GuildTutorialShowed,
      PrologueChaptersFinished, PickItemTutorialFinished, PutOnStrongestItemTutorialFinished,
      PutOnStrongestItemShowTutorialCount, UpgradeStrongestItemTutorialFinished, UpgradeStrongestItemShowTutorialCount,
      _upgradeLevelItemTutorialFinished, UpgradeRarityItemTutorialStarted, _upgradeRarityItemTutorialFinished,
      ForgeItemIndicatorLockedView, UpgradeItemWarningTutorialFinished, UpgradeItemWarningOtherSlotTutorialFinished,
      NewBlueprintTutorialFinished, OpenChestTutorialFinished, UpgradeItemTutorialState,
      _forcedUpgradeItemTutorialFinished, TutorialFilmTwoWasShown, _forcedUpgradeItemTutorialInChapterFinished,
      CollectionTutorialFinished, GuildChestTutorialFinished, GuildJoinedTutorialFinished,
      FirstChestOpenTutorialFinished, RotationalModeTutorialFinished, RotationalModeTutorialStarted,
      _rotationalModeGoldRushTutorialFinished, _rotationalModeGoldRushTutorialStarted,
      _rotationalModePortalTutorialFinished, _rotationalModePortalTutorialStarted,
      _rotationalModeDungeonTutorialFinished, _rotationalModeDungeonTutorialStarted, HeavyWeaponMicroTutor,
      MagicWeaponMicroTutor, EnableContextTutorials, TutorContextChangeCount, TutorContextUpgradeCount,
      OpenChestTutorialStarted, NoAdsQuickOfferClicked, InstantLootTutorialStarted, InstantLootTutorialFinished,
      BoosterTutorialFinished, TavernSwitchTutorialFinished, CheckedCharacterSkins, YoomoneyNewsScreenViewed, HardMode);
}

// Passing false clears this one flag and leaves the in-chapter flag as it was.
void TutorialStates::SetUpgradeLevelItemTutorialFinished(bool value) {
  _upgradeLevelItemTutorialFinished = value;
  if (value) _forcedUpgradeItemTutorialInChapterFinished = true;
}

// A step of 0 or more counts as having done the lesson. On a new object, a call with 0 stores 0
// and then sets the level flag and, through its setter, the in-chapter flag; a call with -1 stores
// -1 and stops there. Once the level flag is set, a call changes the number alone.
void TutorialStates::SetForcedUpgradeItemTutorialFinished(int value) {
  _forcedUpgradeItemTutorialFinished = value;
  if (value >= 0 && !_upgradeLevelItemTutorialFinished) SetUpgradeLevelItemTutorialFinished(true);
}

void TutorialStates::SetForcedUpgradeItemTutorialInChapterFinished(bool value) {
  constexpr int kLastForcedStep = 3;
  // The fields are written directly, because SetUpgradeLevelItemTutorialFinished(true) would turn
  // the in-chapter flag to true even when false was passed.
  _forcedUpgradeItemTutorialFinished = kLastForcedStep;
  _forcedUpgradeItemTutorialInChapterFinished = value;
  _upgradeLevelItemTutorialFinished = true;
}

void TutorialStates::SetUpgradeRarityItemTutorialFinished(bool value) {
  _upgradeRarityItemTutorialFinished = value;
  OnUpgradeItemRarityTutorialFinished.Raise();
}

// The event names the mode but not the value, so a listener has to ask the getter whether the flag
// was set or cleared.
void TutorialStates::SetRotationalModeGoldRushTutorialStarted(bool value) {
  _rotationalModeGoldRushTutorialStarted = value;
  OnRotationalModeTutorialStarted.Raise(RotationalModeType::GoldRush);
}

void TutorialStates::SetRotationalModeGoldRushTutorialFinished(bool value) {
  _rotationalModeGoldRushTutorialFinished = value;
  OnRotationalModeTutorialFinished.Raise(RotationalModeType::GoldRush);
}

void TutorialStates::SetRotationalModePortalTutorialStarted(bool value) {
  _rotationalModePortalTutorialStarted = value;
  OnRotationalModeTutorialStarted.Raise(RotationalModeType::Portal);
}

void TutorialStates::SetRotationalModePortalTutorialFinished(bool value) {
  _rotationalModePortalTutorialFinished = value;
  OnRotationalModeTutorialFinished.Raise(RotationalModeType::Portal);
}

// Another mode needs the same set: two private fields, their entries in Describe, and two setters
// that raise the shared events with its own RotationalModeType.
void TutorialStates::SetRotationalModeDungeonTutorialStarted(bool value) {
  _rotationalModeDungeonTutorialStarted = value;
  OnRotationalModeTutorialStarted.Raise(RotationalModeType::Dungeon);
}

void TutorialStates::SetRotationalModeDungeonTutorialFinished(bool value) {
  _rotationalModeDungeonTutorialFinished = value;
  OnRotationalModeTutorialFinished.Raise(RotationalModeType::Dungeon);
}

}  // namespace torvane
