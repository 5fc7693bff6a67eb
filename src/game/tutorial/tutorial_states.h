/*
 * Holds the player's tutorial progress as flags, counters and step numbers, which Describe hands
 * to an archive. Most of it is plain public data that callers read and assign directly. The values
 * that are tied to one another, or that others listen to, are private and change through setters,
 * which update the linked fields or raise one of the three events.
 */
#pragma once

#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

/// Which tutorials and hints the player has started, seen or finished. Part of the save.
class TutorialStates {
 public:
  void Describe(Archive& archive);

  /// These three describe one lesson, in its present and its older forms, and keep each other in step.
  bool UpgradeLevelItemTutorialFinished() const { return _upgradeLevelItemTutorialFinished; }
  // With true, this also sets the in-chapter flag, so both getters can change after one call.
  void SetUpgradeLevelItemTutorialFinished(bool value);
  int ForcedUpgradeItemTutorialFinished() const { return _forcedUpgradeItemTutorialFinished; }
  // Takes a step number, not a flag. A value of 0 or more also finishes the level lesson if that
  // was still open; a negative one is merely stored.
  void SetForcedUpgradeItemTutorialFinished(int value);
  bool ForcedUpgradeItemTutorialInChapterFinished() const { return _forcedUpgradeItemTutorialInChapterFinished; }
  // Besides its own flag, this moves the step number to 3 and marks the level lesson as finished.
  void SetForcedUpgradeItemTutorialInChapterFinished(bool value);

  /// These setters raise their event on every assignment.
  bool UpgradeRarityItemTutorialFinished() const { return _upgradeRarityItemTutorialFinished; }
  // The event has no argument and is raised for false as well, so listeners have to read the
  // getter.
  void SetUpgradeRarityItemTutorialFinished(bool value);
  bool RotationalModeGoldRushTutorialStarted() const { return _rotationalModeGoldRushTutorialStarted; }
  void SetRotationalModeGoldRushTutorialStarted(bool value);
  bool RotationalModeGoldRushTutorialFinished() const { return _rotationalModeGoldRushTutorialFinished; }
  void SetRotationalModeGoldRushTutorialFinished(bool value);
  bool RotationalModePortalTutorialStarted() const { return _rotationalModePortalTutorialStarted; }
  void SetRotationalModePortalTutorialStarted(bool value);
  bool RotationalModePortalTutorialFinished() const { return _rotationalModePortalTutorialFinished; }
  void SetRotationalModePortalTutorialFinished(bool value);
  bool RotationalModeDungeonTutorialStarted() const { return _rotationalModeDungeonTutorialStarted; }
  void SetRotationalModeDungeonTutorialStarted(bool value);
  bool RotationalModeDungeonTutorialFinished() const { return _rotationalModeDungeonTutorialFinished; }
  void SetRotationalModeDungeonTutorialFinished(bool value);

  // Assigning one of the public fields raises no event and changes no other field.
  bool TutorialFilmWasShowed = false;
  bool TutorialLevelsWereFinished = false;
  bool EquipForceTutorialShowed = false;
  bool TalentsTutorialShowed = false;
  bool ChapterSelectTutorialShowed = false;
  bool HeavyWeaponTutorialShowed = false;
  bool MagicWeaponTutorialShowed = false;
  bool GuildTutorialShowed = false;
  bool PrologueChaptersFinished = false;
  bool PickItemTutorialFinished = false;
  bool PutOnStrongestItemTutorialFinished = false;
  int PutOnStrongestItemShowTutorialCount = 0;
  bool UpgradeStrongestItemTutorialFinished = false;
  int UpgradeStrongestItemShowTutorialCount = 0;
  bool UpgradeRarityItemTutorialStarted = false;
  bool ForgeItemIndicatorLockedView = false;
  bool UpgradeItemWarningTutorialFinished = false;
  bool UpgradeItemWarningOtherSlotTutorialFinished = false;
  bool NewBlueprintTutorialFinished = false;
  bool OpenChestTutorialFinished = false;
  // Starts at -1, so a stored 0 can be told from a state that was not set yet.
  int UpgradeItemTutorialState = -1;
  bool TutorialFilmTwoWasShown = false;
  bool CollectionTutorialFinished = false;
  bool GuildChestTutorialFinished = false;
  bool GuildJoinedTutorialFinished = false;
  bool FirstChestOpenTutorialFinished = false;
  bool RotationalModeTutorialFinished = false;
  // Separate from the flags of the single modes: their setters do not touch this pair, so whoever
  // needs both has to set both.
  bool RotationalModeTutorialStarted = false;
  bool HeavyWeaponMicroTutor = false;
  bool MagicWeaponMicroTutor = false;
  // Unlike the other flags, this one starts out true, so a new object has it switched on.
  bool EnableContextTutorials = true;
  int TutorContextChangeCount = 0;
  int TutorContextUpgradeCount = 0;
  bool OpenChestTutorialStarted = false;
  bool NoAdsQuickOfferClicked = false;
  bool InstantLootTutorialStarted = false;
  bool InstantLootTutorialFinished = false;
  bool BoosterTutorialFinished = false;
  bool TavernSwitchTutorialFinished = false;
  /// A space and a key for each skin that was seen.
  std::string CheckedCharacterSkins;
  bool YoomoneyNewsScreenViewed = false;
  bool HardMode = false;

  // The events are not part of Describe. Subscriptions belong to this object and have to be made
  // anew on another one.
  Event<> OnUpgradeItemRarityTutorialFinished;
  Event<RotationalModeType> OnRotationalModeTutorialStarted;
  Event<RotationalModeType> OnRotationalModeTutorialFinished;

 private:
  // Code inside the class that writes these fields directly skips the linked updates and the
  // events, so changes from outside go through the setters.
  bool _upgradeLevelItemTutorialFinished = false;
  bool _upgradeRarityItemTutorialFinished = false;
  // Starts at 0, which is also a step that SetForcedUpgradeItemTutorialFinished accepts. To learn
  // whether the lesson was done, read the level flag, since the number alone does not tell the two
  // apart.
  int _forcedUpgradeItemTutorialFinished = 0;
  bool _forcedUpgradeItemTutorialInChapterFinished = false;
  bool _rotationalModeGoldRushTutorialFinished = false;
  bool _rotationalModeGoldRushTutorialStarted = false;
  bool _rotationalModePortalTutorialFinished = false;
  bool _rotationalModePortalTutorialStarted = false;
  bool _rotationalModeDungeonTutorialFinished = false;
  bool _rotationalModeDungeonTutorialStarted = false;
};

}  // namespace torvane
