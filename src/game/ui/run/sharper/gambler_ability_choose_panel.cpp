/*
 * Runs a round of the sharper's card game on screen. Choose stores the game, deals unless the
 * previous cards are kept, and takes the prize's id from the dealer before the player acts.
 * Accepting leads to Shuffle, and a tap after it goes through CardClickAction to SelectCardInSlot,
 * which reveals the card, takes any payment due and reports the result. _panelState decides what a
 * tap does: a tooltip before the shuffle, a pick after it, and nothing during it or once a card is
 * picked. A card's id is its index in _cards and says nothing about the slot it lies in after a
 * shuffle.
 */
#include "game/ui/run/sharper/gambler_ability_choose_panel.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/events_helper.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/vantoric_cheat.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/encounters/neutrals_applier.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/choose_ability_button_components.h"
#include "game/ui/run/offers/rewarded_offer.h"
#include "game/ui/run/sharper/sharper_widgets.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

namespace {

constexpr float kOpeningDelay = 0.3f;
constexpr float kQuickMove = 0.2f;
constexpr float kDiscardTime = 0.1f;
constexpr float kHelpDelay = 2;
constexpr float kPrizeScale = 1.7f;
constexpr float kPrizeShowTime = 1;

// The result indexes both _buttonPanels and the accept actions in InitButtons. JustPlay gives 0,
// the two ad types 1, ForCurrency 3, and AcceptDecline gets 2 as the remaining case, where a new
// PanelType would land too.
int ButtonsIndex(PanelType type) {
  if (type == PanelType::JustPlay) return 0;
  if (type == PanelType::ForAds || type == PanelType::OnlyForAds) return 1;
  return type == PanelType::ForCurrency ? 3 : 2;
}

// Callers test for an ability and a chest first, because std::get throws on another alternative. A
// bundle in which nothing is found gives an empty name, for which ShowCardTooltip shows nothing.
std::string ConsumableName(const SharperCard& card) {
  const auto found = std::get<Shared<ConsumablesInfo>>(card)->GetNotNullValue();
  return found ? found->Key : "";
}

std::string ChestName(const LootBoxCardInfo& chest) {
  return Helpers::TryGetTranslation(chest.Localization, LocalizationAliases::LootboxesGroup);
}

// The first card is copied before its slot is overwritten. Shuffle may pass the same slot twice,
// and then both writes set the card it already had.
void SwapCardsInSlots(GamblerCardSlot& first, GamblerCardSlot& second) {
  const auto card = first.Card();
  first.SetCard(second.Card());
  second.SetCard(card);
}

}  // namespace

TORVANE_TYPE(GamblerAbilityChoosePanel);

void GamblerAbilityChoosePanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _buttonPanels, _slots, _dealer, _cardsCanvasGroup, _question, _sharperName, _cardTitle,
                 _cardDescription, _shuffleDuration, _questionScaleOnDuration, _cardFlipDuration,
                 _moveCardToCenterDuration);
}

void GamblerAbilityChoosePanel::Awake() {
  // The order of the slots at this moment fixes the card ids for the panel's lifetime.
  for (const Ref<GamblerCardSlot>& slot : _slots) _cards.push_back(slot->Card());
}

void GamblerAbilityChoosePanel::Choose(Shared<GamblerScreenData> game, Action<> meetWithGamblerFinishedCallback) {
  _game = std::move(game);
  _meetWithGamblerFinishedCallback = std::move(meetWithGamblerFinishedCallback);
  // The panel serves several rounds, and a state left at Picked would keep taps from showing
  // tooltips.
  _panelState = PanelState::Pending;
  _isRoundPaidInGems = false;
  InitButtons();
  _sharperName->SetText(Helpers::TryGetTranslation(_game->IsBadSharper ? BADDINI_NAME : GOODINI_NAME,
                                                   LocalizationAliases::InteractiveObjectGroup));
  // A reused table keeps its faces, its picked marks and its inactive slots, and the dealer keeps
  // the ids not yet taken, from which the next prize comes.
  if (!_game->ReusePreviousCards) DealCards();

  // Taking an id removes it from the dealer, so this must happen once a round.
  const std::optional<int> prize = _dealer->TakeRewardCardId();
  if (!prize) {
    LogError("[Sharper] No card can be won");
    // Later, because the screen opens after it has taken its data.
    Tweens::DelayedCall(this, kOpeningDelay, {this, &GamblerAbilityChoosePanel::ReturnNullAndClose}).SetUnscaled();
    return;
  }
  _prepickedCardId = *prize;
  LogInfo("[Sharper] Prepicked card id ={};", _prepickedCardId);
  AskToPlay();
}

void GamblerAbilityChoosePanel::InitButtons() {
  using Self = GamblerAbilityChoosePanel;
  for (const Ref<SharperButtonsPanel>& panel : _buttonPanels) panel->SetActive(false);
  const int index = ButtonsIndex(_game->PanelType);
  // Lies in the same order as _buttonPanels, and the two must change together: ForCurrency gives
  // index 3, hence the gems panel and PlayGambleForCurrency.
  const std::array accept{&Self::PlayGamble, &Self::PlayAdsGamble, &Self::PlayGamble, &Self::PlayGambleForCurrency};
  _currentButtonsPanel = At(_buttonPanels, index);
  _currentButtonsPanel->SetActive(true);
  _currentButtonsPanel->DisableAndHideButtons();
  _currentButtonsPanel->SetActions({this, accept[index]}, {this, &Self::ReturnNullAndClose});
  StartHelp({_currentButtonsPanel->GlowHelp});
}

// Returns card 0 to slot 0, card 1 to slot 1 and so on, which undoes earlier shuffles, and reopens
// the slots closed by earlier picks. A reused table skips all this.
void GamblerAbilityChoosePanel::DealCards() {
  for (int id = 0; id < SharperDealer::CardsAmount; ++id) {
    const Card card = At(_cards, id);
    const Ref<GamblerCardSlot> slot = At(_slots, id);
    slot->SetCard(card);
    slot->State = GamblerCardSlotState::Active;
    card->IsPicked = false;
  }
  InitCards(_dealer->GenerateNewCardsData(_game->SharperConfig->Container));
}

void GamblerAbilityChoosePanel::InitCards(const SharperDealer::Deal& deal) {
  for (int id = 0; id < SharperDealer::CardsAmount; ++id) {
    const Card card = At(_cards, id);
    // The lambda holds its own copy of the card's reference, since the loop variable is gone by
    // the time a tap arrives.
    card->InitCard(id, deal[id], *_icons, {this, [this, card] { CardClickAction(card); }});
  }
}

void GamblerAbilityChoosePanel::AskToPlay() {
  // OnlyForAds is left out: it shares the ad buttons but asks the first-time question.
  const bool isRepeat = _game->PanelType == PanelType::ForAds || _game->PanelType == PanelType::ForCurrency;
  SetQuestion(isRepeat ? PLAY_AGAIN_STRING : PLAY_STRING);
  // SelectCardInSlot faded these texts in, and on a reused table the last prize's name would
  // otherwise still be showing.
  _cardTitle->color.a = _cardDescription->color.a = 0;
  _cardsCanvasGroup->alpha = 1;

  // An earlier sequence left running could enable the buttons before this one has finished.
  _letsPlaySequence.Kill();
  _letsPlaySequence = Tweens::Sequence(this).SetUnscaled();
  for (const Card& card : _cards) {
    card->EnableAndFlipToFront();
    card->InfoIcon->GetSceneObject()->SetActive(true);
    // The flips share one start time, so the cards turn together from 0.3 to 0.5 seconds, and the
    // question grows after them.
    if (!card->IsPicked) _letsPlaySequence.Insert(kOpeningDelay, card->FlipCardToFront(kQuickMove));
  }
  _letsPlaySequence.Append(Tweens::Scale(_question->GetTransform(), 1.0f, _questionScaleOnDuration));
  _currentButtonsPanel->ShowButtonsWithSequence(_letsPlaySequence, _questionScaleOnDuration);
  // The buttons accept presses only at the end of the sequence, so a shuffle cannot start while
  // the cards are still opening.
  _letsPlaySequence.AppendCallback({this, [this] { _currentButtonsPanel->SetButtonsInteractable(true); }});
}

// Leaves the question at zero scale, so the new text stays unseen until the caller's sequence
// scales it back to 1.
void GamblerAbilityChoosePanel::SetQuestion(const char* key) {
  _question->SetText(Helpers::TryGetTranslation(key, LocalizationAliases::InteractiveObjectGroup));
  _question->GetTransform()->SetLocalScale({0, 0, 0});
}

// The glows light up after two seconds unless StopHelp comes first. Earlier help is stopped before
// the list is replaced, or glows already lit would stay on with nothing left to refer to them.
void GamblerAbilityChoosePanel::StartHelp(std::vector<Ref<SceneObject>> glows) {
  StopHelp();
  _helpGlows = std::move(glows);
  const auto show = [this] {
    for (const Ref<SceneObject>& glow : _helpGlows) glow->SetActive(true);
  };
  _helpSequence = Tweens::DelayedCall(this, kHelpDelay, {this, show}).SetUnscaled();
}

// May be called repeatedly: killing the tween cancels glows still to come, and the exchange
// empties the list, so a second call finds nothing to turn off.
void GamblerAbilityChoosePanel::StopHelp() {
  _helpSequence.Kill();
  for (const Ref<SceneObject>& glow : std::exchange(_helpGlows, {})) glow->SetActive(false);
}

void GamblerAbilityChoosePanel::PlayAdsGamble() {
  StopHelp();
  // Hidden while the offer runs, so it cannot be accepted twice. The panel returns if no reward
  // was earned, and a failure also brings up the notice.
  _currentButtonsPanel->SetActive(false);
  ShowRewardedOffer(_ads, _analytics, EventConstants::NpcEnumToAdsSource(_game->NeutralNpcEnum),
                    {this, [this](bool isRewarded, bool isFailed) {
                       isRewarded ? PlayGamble() : _currentButtonsPanel->SetActive(true);
                       if (isFailed) ShowAdsUnavailable(*_screenManager);
                     }});
}

void GamblerAbilityChoosePanel::PlayGambleForCurrency() {
  // Only marks the round as owed; PayForTheRound takes the gems once the card has been revealed.
  _isRoundPaidInGems = true;
  PlayGamble();
}

void GamblerAbilityChoosePanel::PayForTheRound() {
  // The gems go as the round's card is given, whose encounter then saves both: a save that lands while the cards are
  // still on the table, as the phone is put away, would keep the spend of a round that the run's file never held.
  if (!std::exchange(_isRoundPaidInGems, false)) return;
  const auto price = New<ConsumablesInfo>();
  price->SetGems(NeutralsApplier::BAD_SHARPER_REUSE_COST);
  _saveGame->Consumables->SetGems(_saveGame->Consumables->Gems() - price->Gems());
  _analytics->LogInAppPurchase("BAD_SHARPER_GAME", EventConstants::PURCHASE_TYPE_ID::BAD_SHARPER_GAME, 1,
                               EventsHelper::CreateConsumablesParameters(price));
}

// Serves both the decline button and a table without a prize. The empty card is the variant's
// std::monostate, which lets the receiver tell "nothing won" from a prize.
void GamblerAbilityChoosePanel::ReturnNullAndClose() {
  StopHelp();
  _meetWithGamblerFinishedCallback();
  _game->action(ResultWith({}));
  _currentButtonsPanel->SetButtonsInteractable(true);
}

// The passives are the true abilities of the whole deal, whichever card was won, and the tokens
// are read from the pool at the moment of the call.
SharperCardsData GamblerAbilityChoosePanel::ResultWith(SharperCard card) const {
  return {std::move(card), _dealer->RealPassiveAbilities(), {}, _abilitiesPoolManager->PoolData->GetAbilityTokens()};
}

void GamblerAbilityChoosePanel::PlayGamble() {
  StopHelp();
  _currentButtonsPanel->SetActive(false);
  SetQuestion("pick_a_card");
  _middle = MiddleOfCards();
  // Set before the coroutine starts, so taps are ignored from its first step on.
  _panelState = PanelState::Shuffle;
  Shuffle().Forget();
}

// Halfway between the first and the last slot, so these two must lie at opposite corners of the
// table: corners at (-2, 1) and (2, -1) give (0, 0).
Vector3 GamblerAbilityChoosePanel::MiddleOfCards() const {
  return (_slots.front()->GetTransform()->Position() + _slots.back()->GetTransform()->Position()) / 2.0f;
}

Task<> GamblerAbilityChoosePanel::Shuffle() {
  std::vector<Ref<GamblerCardSlot>> slots = _slots;
  // Slots picked in earlier rounds sit out, so after one pick five cards are shuffled and the won
  // card stays where it is.
  std::erase_if(slots, [](const auto& slot) { return slot->State != GamblerCardSlotState::Active; });

  _soundManager->OneShotSound(SoundsVariables::CardShuffle);
  for (const auto& slot : slots) slot->Card()->FlipCardToBottom(kQuickMove);
  // The pause equals the length of the flip, so the cards are face down before they start to
  // gather.
  co_await DelayRealtime(kQuickMove);
  for (const auto& slot : slots) slot->Card()->MoveTo(_middle, kQuickMove);
  co_await DelayRealtime(kQuickMove);

  // The swaps happen while the cards lie face down on one spot, where the exchange cannot be
  // followed. A slot may draw itself and keep its card.
  for (const auto& slot : slots) SwapCardsInSlots(*slot, *slots[CashedRandomGenerator::RangeInt(0, Count(slots) - 1)]);
  _shuffleSequence = Tweens::Sequence(this).SetUnscaled();
  for (const auto& slot : slots) {
    const Ref<Transform> card = slot->Card()->GetTransform();
    // Ends the gathering move, which could otherwise pull against the move to the new slot.
    Tweens::Kill(card);
    // Appended moves run one after another: six cards at the default 0.05 seconds take 0.3
    // seconds. Local zero is the centre of the slot that now holds the card.
    _shuffleSequence.Append(Tweens::LocalMove(card, {0, 0, 0}, _shuffleDuration));
  }
  _shuffleSequence.Append(Tweens::Scale(_question->GetTransform(), 1.0f, _questionScaleOnDuration));
  co_await _shuffleSequence.WaitForCompletion();

  // Reached only when the cards lie in their slots; until then CardClickAction drops taps.
  _panelState = PanelState::Play;
  std::vector<Ref<SceneObject>> glows;
  for (const auto& slot : slots) glows.push_back(slot->GlowHelp);
  StartHelp(std::move(glows));
}

void GamblerAbilityChoosePanel::CardClickAction(const Card& card) {
  StopHelp();
  if (_panelState == PanelState::Pending) ShowCardTooltip(card);
  if (_panelState != PanelState::Play) return;

  const Ref<GamblerCardSlot> slot = SlotOf(card);
  const Card prize = At(_cards, _prepickedCardId);
  // The tapped slot receives the prize while both cards are face down. If the prize is card 4 and
  // card 1 is tapped, they trade slots, and the slot found above now holds card 4. With the cheat
  // flag set there is no trade, and the tapped card itself is won.
  if (card != prize && !VantoricCheat::Get()->CardsFliped()) {
    SwapCardsInSlots(*slot, *SlotOf(prize));
    // Both cards jump to their new places without a tween, since a visible move would give the
    // trade away.
    prize->GetTransform()->SetLocalPosition({0, 0, 0});
    card->GetTransform()->SetLocalPosition({0, 0, 0});
  }
  // Cleared after a pick, so the flag lasts for one round.
  VantoricCheat::Get()->SetCardsFliped(false);
  SelectCardInSlot(slot).Forget();
}

// The card must lie in one of the slots, because the search result is dereferenced directly.
Ref<GamblerCardSlot> GamblerAbilityChoosePanel::SlotOf(const Card& card) const {
  return *std::ranges::find_if(_slots, [&](const Ref<GamblerCardSlot>& slot) { return slot->Card() == card; });
}

Task<> GamblerAbilityChoosePanel::SelectCardInSlot(Ref<GamblerCardSlot> slot) {
  const Card prize = slot->Card();
  // The closed slot stays out of later shuffles on this table, and IsPicked keeps its card out of
  // the opening flip in AskToPlay.
  slot->State = GamblerCardSlotState::Inactive;
  prize->IsPicked = true;
  // Set before the first wait, so a second tap during the reveal cannot pick another card.
  _panelState = PanelState::Picked;
  _question->GetTransform()->SetLocalScale({0, 0, 0});
  // The texts are still transparent here and fade in once the card has reached the middle.
  SetSelectedCardText(prize->CardData);
  for (const Card& card : _cards) {
    card->InfoIcon->GetSceneObject()->SetActive(false);
    if (card != prize) UiTweens::Fade(card->CanvasGroup, 0, kDiscardTime).SetUnscaled();
  }

  prize->MoveTo(_middle, _moveCardToCenterDuration);
  Tweens::Scale(prize->GetTransform(), kPrizeScale, _moveCardToCenterDuration).SetUnscaled();
  prize->FlipCardToFront(_cardFlipDuration);
  co_await DelayRealtime(_moveCardToCenterDuration);

  for (const Ref<Text>& text : {_cardTitle, _cardDescription})
    UiTweens::Fade(Ref<Graphic>(text), 1, kQuickMove).SetUnscaled();
  _soundManager->OneShotSound(SoundsVariables::GetCard);
  prize->Front->ShineNow();
  co_await DelayRealtime(kPrizeShowTime);

  prize->Front->shine = false;
  PayForTheRound();
  _game->action(ResultWith(prize->CardData));
  _meetWithGamblerFinishedCallback();
}

void GamblerAbilityChoosePanel::SetSelectedCardText(const SharperCard& card) {
  if (const auto* ability = std::get_if<std::string>(&card))
    return AbilityTexts::Show(*ability, _cardTitle, _cardDescription);
  const auto* chest = std::get_if<LootBoxCardInfo>(&card);
  _cardTitle->SetText(
      chest ? ChestName(*chest)
            : Helpers::TryGetTranslation(ConsumableName(card), LocalizationAliases::InteractiveObjectGroup));
  // Only abilities have a description; clearing it removes the one an earlier prize may have left.
  _cardDescription->SetText("");
}

void GamblerAbilityChoosePanel::ShowCardTooltip(const Card& card) {
  const Ref<SceneObject> target = card->GetSceneObject();
  // The bubble opens toward the table's middle, over the other row of cards: above a card of the upper row it would
  // cover the sharper's name and his question over the table.
  const TooltipSide side =
      target->GetTransform()->Position().y > MiddleOfCards().y ? TooltipSide::Under : TooltipSide::TowardTheMiddle;
  if (const auto* ability = std::get_if<std::string>(&card->CardData)) {
    AbilityTexts::ShowTooltip(*_tooltipHelper, target, *ability, side);
  } else if (const auto* chest = std::get_if<LootBoxCardInfo>(&card->CardData)) {
    _tooltipHelper->ShowToolTipNotTranslate(target, ChestName(*chest), ScreensNames::Tooltip, TooltipType::Message,
                                            nullptr, nullptr, side);
  } else if (const std::string name = ConsumableName(card->CardData); !name.empty()) {
    _tooltipHelper->ShowConsumableTooltip(target, name, side);
  }
}

}  // namespace torvane
