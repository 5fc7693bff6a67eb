/*
 * Runs a card game from the deal to the last save. Meet opens the game that the sharper's table
 * row names, and its callback brings the result to OnGameFinished, which grants the prize and then
 * lets the row's temper choose what follows. Honest sharpers may pass into Meet again as
 * AdsCardSharper, dark ones may repeat through MeetBadSharperAgain, and the others finish at once.
 * The prize must be applied before each follow-up, because KeepPrize writes the session there.
 * Each path ends in SharperMeetFinished.
 */
#include "game/run/encounters/sharper_encounter.h"

#include "engine/base/log.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/modes/rotational_mode_data.h"
#include "game/quests/quest_strings.h"
#include "game/run/ability_granter.h"
#include "game/run/encounters/neutrals_applier.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/shop/ads/ads.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/sharper/sharper_cards_data.h"

namespace torvane {

namespace {

constexpr char kPrizeVfx[] = "ShrineVFX_nonDelay";
/// How often an ordinary sharper leaves without offering a game for a video.
constexpr float kLeaveChance = 0.5f;

// Honest may lead on to a game for a video, Dark to a repeat of his own game, and Single ends the
// meeting after one game.
enum class Temper { Honest, Dark, Single };

// One row of the table. The deal member points to the method that opens the game, so an opener
// must have this exact signature to be listed.
struct Sharper {
  NeutralNpcEnum type;
  Temper temper;
  const char* questName;
  void (AbilitiesViewManager::*deal)(AbilitiesViewManager::SharperCallback, Action<>);
};

// A type handed to Meet needs a row here. For one that is absent, the search in SharperOf ends at
// index 7, one past the last row.
constexpr Sharper kSharpers[] = {
    {NeutralNpcEnum::CardSharper, Temper::Honest, QuestStrings::Sharper, &AbilitiesViewManager::CallUsualGambler},
    {NeutralNpcEnum::BossCardSharper, Temper::Honest, QuestStrings::BossSharper,
     &AbilitiesViewManager::CallBossSharper},
    {NeutralNpcEnum::DarkSharper, Temper::Dark, QuestStrings::DarkShaprer, &AbilitiesViewManager::CallDarkGambler},
    {NeutralNpcEnum::BadDarkSharper, Temper::Dark, QuestStrings::BadDarkSharper,
     &AbilitiesViewManager::CallBadDarkGambler},
    {NeutralNpcEnum::AdsCardSharper, Temper::Single, QuestStrings::AdsSharper, &AbilitiesViewManager::CallAdsSharper},
    {NeutralNpcEnum::StartSharper, Temper::Single, QuestStrings::AdsSharper, &AbilitiesViewManager::CallStartSharper},
    {NeutralNpcEnum::DungeonAdsCardSharper, Temper::Single, QuestStrings::AdsSharper,
     &AbilitiesViewManager::CallDungeonAdsSharper},
};

const Sharper& SharperOf(NeutralNpcEnum type) {
  return At(kSharpers, std::ranges::find(kSharpers, type, &Sharper::type) - std::begin(kSharpers));
}

// The card is a variant, and monostate in it means that the player ended the game without a card.
bool HasCard(const SharperCardsData& result) { return !std::holds_alternative<std::monostate>(result.SelectedCard); }

}  // namespace

void SharperEncounter::Meet(NeutralNpcEnum sharperType, Action<> onScreenOpened) {
  // The game for a video is counted when it opens, whatever its result. With 3 left, 2 remain even
  // if no card is taken.
  if (sharperType == NeutralNpcEnum::AdsCardSharper) --_saveGame->SharperInfo.Count;
  _npcView->Activate();
  EnablePlayerAndUI(false);
  // The sharper's type is captured by value because the game reports back after Meet has returned.
  const AbilitiesViewManager::SharperCallback onFinished(
      this, [this, sharperType](const SharperCardsData& result) { OnGameFinished(sharperType, result); });
  std::invoke(SharperOf(sharperType).deal, *_abilitiesViewManager, onFinished, onScreenOpened);
}

void SharperEncounter::OnGameFinished(NeutralNpcEnum sharperType, const SharperCardsData& result) {
  const Sharper& sharper = SharperOf(sharperType);
  // An honest sharper's game is reported with or without a card, while the other tempers report it
  // only when a card was taken.
  if (sharper.temper == Temper::Honest || HasCard(result)) {
    ReportInteraction(sharper.questName);
    ShowVfxOnPlayer(kPrizeVfx);
  }
  // The prize comes before the switch, since the branches below can save the session and open
  // another game.
  ApplySharperPrize(result, sharper.temper == Temper::Dark ? Source::DARK_SHARPER : Source::SHARPER, 0);
  switch (sharper.temper) {
    case Temper::Honest:
      return TryCallingAdsSharper(sharperType);
    case Temper::Dark:
      return TryCallSharperAgain(result, sharperType, PanelType::ForAds);
    case Temper::Single:
      return SharperMeetFinished(sharperType);
  }
}

// Grants whatever the card holds: an ability by name, a bundle of consumables or a chest.
// Abilities and an empty result are written to analytics here together with the offer, the empty
// one under an empty name; bundles and chests are not. The rerollCount is 0 for a first game and 1
// for both repeats of a dark sharper.
void SharperEncounter::ApplySharperPrize(const SharperCardsData& result, Source source, int rerollCount) {
  const Offer offer{source, result.Passives, result.AbilityTokens, result.RerollPassives, rerollCount};
  if (const auto* name = std::get_if<std::string>(&result.SelectedCard)) {
    const Shared<BaseEffect> effect = _abilityGranter->Create(*name);
    // A heal acts at once through Run rather than through Grant, so its pick is passed to the pool
    // manager separately.
    if (*name == kHeal) {
      AbilityGranter::Run(effect, _player, _entityManager);
      _abilitiesPoolManager->PickAbility(kHeal, AbilitySource::Sharper);
    } else {
      _abilityGranter->Grant(effect, _player, AbilitySource::Sharper);
    }
    WriteGettingPassiveAbilityAnalytics(*name, offer);
  } else if (const auto* bundle = std::get_if<Shared<ConsumablesInfo>>(&result.SelectedCard)) {
    _localDataBase->PlayerProgress->Consumables->Add(**bundle);
  } else if (const auto* card = std::get_if<LootBoxCardInfo>(&result.SelectedCard)) {
    LootboxHelper::OpenedChests chests{_lootboxHelper->TryToDropLootbox(card->Key, true, LootBoxSource::Sharper)};
    // The drop may yield no chest, in which case the list's single entry is empty and no chest
    // screen opens.
    if (chests.front()) _chestViewManager->ShowListLootboxes(chests, _screenManager, true, true);
  } else {
    WriteGettingPassiveAbilityAnalytics("", offer);
  }
}

void SharperEncounter::TryCallingAdsSharper(NeutralNpcEnum sharperType) {
  DeactivateAction(sharperType);
  EnablePlayerAndUI(false);
  // The boss sharper is tested first, so he never leaves by chance and no random number is drawn
  // for him. For the others a draw of 0.3 ends the meeting and 0.7 lets it go on.
  const bool leaves =
      sharperType != NeutralNpcEnum::BossCardSharper && CashedRandomGenerator::RangeFloat(0, 1) < kLeaveChance;
  const Ref<RotationalModeData> mode = _localDataBase->PlayerProgress->GetRotationalModeData();
  if (leaves || !AdsSharperAvailable() || (mode && mode->ModeName == "Dungeon"))
    return SharperMeetFinished(sharperType);
  // The prize is saved under the first sharper's type, before Meet goes on as AdsCardSharper and
  // spends one of the counted games.
  KeepPrize(sharperType);
  Meet(NeutralNpcEnum::AdsCardSharper, {});
}

bool SharperEncounter::AdsSharperAvailable() const {
  return _saveGame->SharperInfo.Count > 0 && _adsService->RewardedVideoModule()->IsRewardVideoAvailable();
}

// Offers a dark sharper's cards again only if the last game gave a card. The check for gems
// applies to the currency panel alone.
void SharperEncounter::TryCallSharperAgain(const SharperCardsData& result, NeutralNpcEnum sharperType,
                                           PanelType panelType) {
  EnablePlayerAndUI(false);
  const bool canPay =
      panelType == PanelType::ForAds || _saveGame->Consumables->Gems() >= NeutralsApplier::BAD_SHARPER_REUSE_COST;
  HasCard(result) && canPay ? MeetBadSharperAgain(sharperType, panelType) : SharperMeetFinished(sharperType);
}

// Runs one repeat. After the video game the callback asks TryCallSharperAgain for the gem game,
// and after the gem game it finishes, so a dark meeting has at most three games.
void SharperEncounter::MeetBadSharperAgain(NeutralNpcEnum sharperType, PanelType panelType) {
  KeepPrize(sharperType);
  _npcView->Activate();
  // Both kinds of repeat lower the same count that AdsCardSharper uses.
  --_saveGame->SharperInfo.Count;
  const AbilitiesViewManager::SharperCallback onFinished(
      this, [this, sharperType, panelType](const SharperCardsData& result) {
        ShowVfxOnPlayer(kPrizeVfx);
        ApplySharperPrize(result, Source::DARK_SHARPER, 1);
        panelType == PanelType::ForAds ? TryCallSharperAgain(result, sharperType, PanelType::ForCurrency)
                                       : SharperMeetFinished(sharperType);
      });
  _abilitiesViewManager->CallBadSharperAgain(onFinished, {}, panelType);
}

void SharperEncounter::KeepPrize(NeutralNpcEnum sharperType) {
  const Ref<NPCInThisRoom> record = _localDataBase->LevelModel()->RoomState.NpcDictionary().GetOr(sharperType);
  // An honest sharper comes here after DeactivateAction, but a dark one at his first repeat does
  // not, so the call is made for a record not yet triggered.
  if (record && !record->IsTriggeredByPlayer) DeactivateAction(sharperType);
  _playerProgressManager->SaveGameSession();
}

void SharperEncounter::SharperMeetFinished(NeutralNpcEnum sharperType) {
  Leave();
  // The sharper who stays for a game for a video has no place in the room: the one he follows is already marked met.
  if (_localDataBase->LevelModel()->RoomState.NpcDictionary().GetOr(sharperType)) DeactivateAction(sharperType);
  _playerProgressManager->SaveGameSession();
  // A game for a video or for gems is spent from the save: it must hold the spend now that the run's file holds the
  // prize, or a game killed before the run's end would give it back.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the sharper's games");
}

}  // namespace torvane
