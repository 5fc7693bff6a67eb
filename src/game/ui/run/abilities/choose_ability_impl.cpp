/*
 * Fills an offer of abilities, lets it be swapped for a second one drawn along with it, and
 * applies the picked card. ReInit resets the state and stores the owner's callbacks,
 * GenerateEffects fills ChosenEffects and RerollEffects, InitReroll sets up the two reroll
 * buttons, and SelectAbility applies a pick. The gems path and the video path both end in Reroll.
 * SaveOffer keeps the run's progress in step with a drawn offer, so a change that must outlive a
 * restart goes through it.
 */
#include "game/ui/run/abilities/choose_ability_impl.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/launch/actions_cost_config.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/shop/ads/ads.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/shop/currency_glyphs.h"
#include "game/shop/shop_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/offers/rewarded_offer.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/shop/shop_lot_purchase_screen_data.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(ChooseAbilityImpl);

bool ChooseAbilityImpl::IsErrorSequence(const Names& names) {
  return names.empty() || std::ranges::any_of(names, &std::string::empty);
}

void ChooseAbilityImpl::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _adsRerollButton, _gemsRerollButton, _hardRerollCost, _hardRerollText, _adsRerollButtonText,
                 _noAdsDisabledButtonSprite);
}

void ChooseAbilityImpl::ReInit(Shared<ChooseAbilityData> data, Action<> onChoose, Action<> updateButtons,
                               Action<> onRerrolButtonClick) {
  // GetRandomEffects only appends, so both lists must be empty before GenerateEffects runs.
  ChosenEffects.clear();
  RerollEffects.clear();
  _chooseAbilityData = std::move(data);
  _onChooseAbility = std::move(onChoose);
  _updateButtons = std::move(updateButtons);
  _onRerrolButtonClick = std::move(onRerrolButtonClick);
  _rerollMethod = PassiveRerollMethod::None;
  // Taken before any card is applied, so that LogChoice can report the tokens before and after the
  // choice.
  _abilityTokensBeforeChoose = _abilitiesPoolManager->PoolData->GetAbilityTokens();
}

// Sources are tried in order: a fixed list, the offer kept in the run, then a fresh draw. A draw
// with an empty name in it is not saved, and the panel's InitButtons rejects it.
void ChooseAbilityImpl::GenerateEffects() {
  if (!_chooseAbilityData->Abilities.empty()) {
    ChosenEffects = RerollEffects = _chooseAbilityData->Abilities;
    return;
  }
  const PlayerProgress& run = *_localDataBase->PlayerProgress;
  if (run.AbilitiesReadyToReceive && !IsErrorSequence(*run.AbilitiesReadyToReceive)) {
    ChosenEffects = *run.AbilitiesReadyToReceive;
    RerollEffects = run.RerollAbilitiesReadyToReceive.value_or(Names());
    return;
  }
  GetRandomEffects(_chooseAbilityData->OptionsNumber, _chooseAbilityData->ChestName);
  if (!IsErrorSequence(ChosenEffects))
    SaveOffer(ChosenEffects, RerollEffects.empty() ? std::nullopt : std::optional(RerollEffects));
}

// Draws the cards and their replacements in one go, so a reroll needs no new draw. With count 3
// there are up to 6 draws; if the fifth comes back empty, the whole reroll list is dropped and
// there is no reroll.
void ChooseAbilityImpl::GetRandomEffects(int count, const std::string& chestName) {
  const std::string chest = GetChestName(chestName);
  // The marks of shown abilities serve this draw alone; the guard clears them on the early return
  // and on an exception too.
  const ScopeGuard forgetShown([this] { _abilitiesPoolManager->ClearShownAbilities(); });
  // The chest's expressions see what is already on the cards.
  const auto draw = [&](bool isRequired) {
    std::string name = _abilitiesPoolManager->GetPassiveAbility(chest, isRequired);
    if (!name.empty()) _abilitiesPoolManager->AddShownAbility(name, AbilitySource::LevelUp);
    return name;
  };
  for (int i = 0; i < count; ++i) ChosenEffects.push_back(draw(true));
  for (int i = 0; i < count; ++i) {
    RerollEffects.push_back(draw(false));
    if (RerollEffects.back().empty()) return RerollEffects.clear();
  }
}

// The rotational mode's chest comes before even a chest named by the offer. The hard or main chest
// is used outside that mode when the offer names none.
std::string ChooseAbilityImpl::GetChestName(const std::string& chestName) const {
  if (_localDataBase->GameModeStates == GameModeState::Rotational)
    return _localDataBase->PlayerProgress->GetRotationalModeData()->LevelUpChestKey;
  if (!chestName.empty()) return chestName;
  return _hardModeManager->IsActiveMode() ? PoolConstants::HardChest : PoolConstants::MainChest;
}

void ChooseAbilityImpl::SaveOffer(std::optional<Names> offer, std::optional<Names> reroll) {
  _localDataBase->PlayerProgress->AbilitiesReadyToReceive = std::move(offer);
  _localDataBase->PlayerProgress->RerollAbilitiesReadyToReceive = std::move(reroll);
  _playerProgressManager->SaveGameSession();
}

// Index is a position in ChosenEffects. A name that FindEffect does not know is logged as an
// error, yet the owner is still told and the saved offer is still cleared, so the run does not
// keep an offer that cannot be applied.
void ChooseAbilityImpl::SelectAbility(int index) {
  const std::string name = At(ChosenEffects, index);
  const Ref<BaseEffect> effect = FindEffect(name);
  // Set before the callbacks, because ViewVideo and the screen's IsError read the outcome from the
  // shared data.
  _chooseAbilityData->Outcome = effect ? ChoiceOutcome::Taken : ChoiceOutcome::Failed;
  if (effect) {
    _chooseAbilityData->Action(effect);
    LogChoice(name);
  } else {
    FirebaseAnalyticsWrapper::LogError("Effect " + name + " does not belong to passive effects pool");
  }
  _onChooseAbility();
  SaveOffer(std::nullopt, std::nullopt);
}

// Compares type names list by list, so a name found in several lists resolves to the passive
// effect first. Returns null when no list has it.
Ref<BaseEffect> ChooseAbilityImpl::FindEffect(const std::string& name) const {
  for (const auto* effects :
       {&_effectsBook->PlayerPassiveEffects, &_effectsBook->InstantEffects, &_effectsBook->Debuffs}) {
    for (const Shared<BaseEffect>& effect : *effects) {
      if (effect->EffectTypeName() == name) return effect;
    }
  }
  return nullptr;
}

// Of the cards A, B and C with B picked, A and C are reported as the others. The reroll list is
// sent only after a reroll; otherwise it would name cards that were not shown.
void ChooseAbilityImpl::LogChoice(const std::string& name) const {
  Names others = ChosenEffects;
  std::erase(others, name);
  _analytics->LogGettingPassiveAbility(name, others, EventConstants::PassiveAbilitySource::LEVEL_UP, 0, _rerollMethod,
                                       ChosenEffects,
                                       _rerollMethod == PassiveRerollMethod::None ? Names() : RerollEffects,
                                       _abilityTokensBeforeChoose, _abilitiesPoolManager->PoolData->GetAbilityTokens());
}

// In the normal mode the reroll opens when the last unlocked chapter index reaches 1. The
// rotational mode has no such condition, and other modes have no reroll.
bool ChooseAbilityImpl::IsValidReroll() const {
  const GameModeState mode = _localDataBase->GameModeStates;
  const bool isAllowed = mode == GameModeState::Rotational ||
                         (mode == GameModeState::Normal && _saveGame->LastUnlockedChapterIndex() >= 1);
  return isAllowed && !IsErrorSequence(RerollEffects);
}

void ChooseAbilityImpl::InitReroll() {
  if (!IsValidReroll()) return HideRerollButtons();
  InitVideoButton();
  InitGemsButton();
}

void ChooseAbilityImpl::InitVideoButton() {
  const bool isAvailable = _ads->RewardedVideoModule()->IsRewardVideoAvailable();
  _adsRerollButton->GetSceneObject()->SetActive(isAvailable);
  _adsRerollButton->RemoveAllAndAddListener({this, [this, isAvailable] { ViewVideo(isAvailable).Forget(); }});
  _adsRerollButtonText->SetText(_noAdsService->GetAdsButtonText("abilities/Reroll"));
  _noAdsService->UpdateAdsButtonColor(_adsRerollButton, _noAdsDisabledButtonSprite);
}

void ChooseAbilityImpl::InitGemsButton() {
  _gemsRerollButton->GetSceneObject()->SetActive(true);
  UpdateGemsText();
  // With enough gems the owner is told before the reroll, so the multiple panel can cancel a
  // pending apply before the cards change.
  _gemsRerollButton->RemoveAllAndAddListener({this, [this] {
                                                if (!HasEnoughGems()) return OfferMissingGems();
                                                _onRerrolButtonClick();
                                                ProcessRerollForGems();
                                              }});
}

bool ChooseAbilityImpl::HasEnoughGems() const {
  return _saveGame->Consumables->IsEnoughFor(*_hardRerollCost->HardPrice);
}

// The colour tag depends on whether the price can be paid. The price is rounded up: 4.2 is shown
// as 5.
void ChooseAbilityImpl::UpdateGemsText() {
  _hardRerollText->SetText(
      fmt::format("{} {} {}{} </color> ", Helpers::TryGetTranslation("Reroll", AbilityTexts::Group),
                  CurrencyGlyphs::GetByName(CurrencyGlyph::Gems), GameConstants::PriceOnButtonColorTag(HasEnoughGems()),
                  CeilToInt(_hardRerollCost->HardPrice->Gems())));
}

// Looks for a shop lot for the gap, rounded up: a price of 30 with 12 gems held asks for 18.
// Without a lot the tap does nothing and the owner is not told. A purchase leads straight into the
// paid reroll, with no second tap.
void ChooseAbilityImpl::OfferMissingGems() {
  const int shortfall = CeilToInt(_hardRerollCost->HardPrice->Gems() - _saveGame->Consumables->Gems());
  const std::optional<ShopLotInBlock> offer = _shopService->TryGetShopBlockAndLotForNotEnoughGems(shortfall);
  if (!offer) return;
  _onRerrolButtonClick();
  const ShopLotPurchaseScreenData::Outcome onBought(this, [this](Ref<PreprocessedShopBlock>, Ref<PreprocessedShopLot>) {
    UpdateGemsText();
    _screenManager->CloseScreen(ScreensNames::FastPurchaseScreen);
    ProcessRerollForGems();
  });
  _screenManager->ShowScreen(ScreensNames::FastPurchaseScreen,
                             New<ShopLotPurchaseScreenData>(offer->block, offer->lot, onBought));
}

void ChooseAbilityImpl::ProcessRerollForGems() {
  _analytics->LogInAppPurchase("CORE_PASSIVE_REROLL", EventConstants::PURCHASE_TYPE_ID::CORE_PASSIVE_REROLL, 1,
                               EventsHelper::CreateConsumablesParameters(_hardRerollCost->HardPrice));
  _saveGame->Consumables->Remove(*_hardRerollCost->HardPrice);
  Reroll(PassiveRerollMethod::Gems);
  // The run's file now holds the new offer, and the save must hold its price, as a paid revive's does.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the reroll's price");
}

// Goes from a tap to the rewarded video. The connection is checked first unless no-ads is enabled.
// The button is locked at the start, so that a second tap cannot start the same wait again.
Task<> ChooseAbilityImpl::ViewVideo(bool isRewardVideoAvailable) {
  // Held so that the check after the wait looks at the offer that was tapped, even if ReInit has
  // since replaced it.
  const Shared<ChooseAbilityData> offer = _chooseAbilityData;
  const Action<> unlock(this, [this] { _adsRerollButton->SetInteractable(true); });
  _adsRerollButton->SetInteractable(false);
  _onRerrolButtonClick();

  const bool isOnline = _noAdsService->IsNoAdsEnabled() || co_await _nakamaSessionManager->HasConnectionToServerAsync();
  // The cards stay live during the check.
  if (offer->Outcome != ChoiceOutcome::Pending || _rerollMethod != PassiveRerollMethod::None) co_return;
  if (!isOnline) {
    const Action<> retry(this, [this, isRewardVideoAvailable] { ViewVideo(isRewardVideoAvailable).Forget(); });
    _screenManager->ShowScreen(ScreensNames::ConnectionErrorScreen, New<ConnectionErrorScreenData>(retry, unlock));
    co_return;
  }
  if (!isRewardVideoAvailable) co_return;
  ShowRewardedOffer(_ads, _analytics, EventConstants::ADS_SOURCE::ABILITY_REROLL,
                    {this, [this, unlock](bool isRewarded, bool) {
                       if (isRewarded) Reroll(PassiveRerollMethod::RewardedVideo);
                       unlock();
                     }});
}

// Puts the second offer in place of the first and hides both buttons. In the run the second list
// moves into the first field and its own field is cleared, so a restart shows the new cards
// without another reroll.
void ChooseAbilityImpl::Reroll(PassiveRerollMethod method) {
  _rerollMethod = method;
  ChosenEffects = RerollEffects;
  _updateButtons();
  // SaveOffer takes its lists by value, so the reroll list is copied before its field is
  // overwritten.
  SaveOffer(_localDataBase->PlayerProgress->RerollAbilitiesReadyToReceive, std::nullopt);
  HideRerollButtons();
}

void ChooseAbilityImpl::HideRerollButtons() {
  _adsRerollButton->GetSceneObject()->SetActive(false);
  _gemsRerollButton->GetSceneObject()->SetActive(false);
}

}  // namespace torvane
