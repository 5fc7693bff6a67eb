#pragma once

#include "game/run/encounters/encounter.h"

namespace torvane {

class ChestViewManager;
class IAds;
class ISaveGameManager;
class LootboxHelper;
class SaveGame;
enum class PanelType;
struct SharperCardsData;

/// A card game. An honest sharper may offer a second one for a video; a dark one offers his cards again, first for a
/// video and then for gems.
class SharperEncounter : public Encounter {
 public:
  using Encounter::Encounter;
  void Meet(NeutralNpcEnum sharperType, Action<> onScreenOpened);

 private:
  using Source = EventConstants::PassiveAbilitySource;

  void OnGameFinished(NeutralNpcEnum sharperType, const SharperCardsData& result);
  void ApplySharperPrize(const SharperCardsData& result, Source source, int rerollCount);
  void TryCallingAdsSharper(NeutralNpcEnum sharperType);
  bool AdsSharperAvailable() const;
  void TryCallSharperAgain(const SharperCardsData& result, NeutralNpcEnum sharperType, PanelType panelType);
  void MeetBadSharperAgain(NeutralNpcEnum sharperType, PanelType panelType);
  /// The game's prize is the run's before the next offer waits on the player: the run's file holds it, with the
  /// sharper met, so that a game killed at that offer starts again with the prize and without another game.
  void KeepPrize(NeutralNpcEnum sharperType);
  void SharperMeetFinished(NeutralNpcEnum sharperType);

  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<IAds> _adsService;
  Inject<LootboxHelper> _lootboxHelper;
  Inject<ChestViewManager> _chestViewManager;
};

}  // namespace torvane
