/*
 * Shows the result of a run: loot, experience, rooms, mode and subscription bonuses. Setting the
 * data fills every part but leaves the continue button off and its hint transparent. The end of
 * the experience bar's animation, listened for while the screen is open, then runs the caller's
 * follow-up and lets the player go on. A level-up window on top holds the hint back until it
 * closes. The player leaves by the continue button or by a suggested action; both run the same
 * continue action, and each path disables itself after the first press.
 */
#include "game/ui/run/result/reward_screen.h"

#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/tickable_rotational_mode_data.h"
#include "game/save/consumables/consumables_info.h"
#include "game/shop/currency_glyphs.h"
#include "game/shop/subscription.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/bars/ring_progress_bar.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(PostSessionActionsPanel);
TORVANE_TYPE(RewardScreen);

namespace {

constexpr float kHintFadeSeconds = 0.2f;

// Only the keys are kept between calls; the translation is looked up each time. A mode outside the
// table gets an empty title.
std::string ModeTitle(RotationalModeType mode) {
  static const std::map<RotationalModeType, std::string> kTerms = {{RotationalModeType::GoldRush, "gold_rush_title"},
                                                                   {RotationalModeType::Dungeon, "Dungeon"},
                                                                   {RotationalModeType::Portal, "portal_label"},
                                                                   {RotationalModeType::BossLair, "bosslair_label"}};
  const auto term = kTerms.find(mode);
  return term == kTerms.end() ? "" : Helpers::TryGetTranslation(term->second, LocalizationAliases::ModesGroup);
}

}  // namespace

void PostSessionActionsPanel::PostSessionActionButton::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _actionType, _button);
}

void PostSessionActionsPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _postSessionActionButtons);
}

// Adds the group where the layout has none, so the callers need no check.
Ref<CanvasGroup> PostSessionActionsPanel::Group() { return GetSceneObject()->GetOrAddComponent<CanvasGroup>(); }

// Every button gets its listener, but only the suggested ones are shown. The panel stays
// transparent and deaf to taps until it is offered.
void PostSessionActionsPanel::SetPostSessionActions(const std::vector<PostSessionActionType>& postSessionActions,
                                                    const Action<>& onContinueAction) {
  const Ref<CanvasGroup> group = Group();
  group->alpha = 0;
  group->interactable = false;
  for (const auto& [type, button] : _postSessionActionButtons) {
    button->GetSceneObject()->SetActive(Contains(postSessionActions, type));
    // A press disables the buttons, so a panel that is filled again has to enable them first.
    button->SetEnabled(true);
    button->RemoveAllAndAddListener({this, [this, type, onContinueAction] {
                                       // One suggestion leads on, once, as the continue does.
                                       for (const PostSessionActionButton& each : _postSessionActionButtons)
                                         each._button->SetEnabled(false);
                                       // Stored before the continue action runs, so that whatever
                                       // the action leads to can already read the choice.
                                       _postSessionActionService->ActiveAction = type;
                                       _analytics->LogPostSessionActionButtonPress(type);
                                       if (onContinueAction) onContinueAction();
                                     }});
  }
}

// Taps count at once, before the fade is over. The fade runs on unscaled time, so a stopped game
// clock does not hold it up.
void PostSessionActionsPanel::Offer(float fadeSeconds) {
  const Ref<CanvasGroup> group = Group();
  group->interactable = true;
  UiTweens::Fade(group, 1, fadeSeconds).SetUnscaled();
}

void RewardScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _lootedItemsGrid, _itemsCanvasGroup, _continueButton, _tapToContinue, _progressBar,
                 _objLevelHolder, _progressTextLevelCap, _progressLevelsBar, _progressLevelsText, _chapterText,
                 _roomText, _roomCountText, _levelsBarPanel, _objModeStory, _objGameModTitle, _endTimeText,
                 _challengeTimePanel, _challengeTimeText, _postSessionActionsPanel, _subscriptionGoldBonusTexts);
  TORVANE_OPTIONAL_FIELDS(archive, _noLootText);
}

// What an earlier showing left behind is reset before the data is checked, so the button and hint
// never carry over from one result to the next.
void RewardScreen::SetData(Shared<IScreenData> screenData) {
  _data = screenData.As<RewardData>();
  _hintDue = false;
  // Killed before the alpha is cleared: a fade still running would write the alpha again.
  _hintFade.Kill();
  _tapToContinue->color.a = 0;
  _continueButton->SetEnabled(false);
  if (!_data) return FirebaseAnalyticsWrapper::LogError("Incorrect data!");

  if (_data->CanvasSortingOrder) SetOrder(*_data->CanvasSortingOrder);
  // Off unless the boss lair part below switches it on.
  _challengeTimePanel->SetActive(false);
  // Not awaited: the rest of the screen is filled without waiting for the item icons.
  RevealItems().Forget();
  // The mode comes last of these three, because it overrides what the other two switch on or off.
  ShowExperience();
  ShowRooms();
  ShowMode();
  _continueButton->RemoveAllAndAddListener({this, &RewardScreen::Continue});
  // The hint and the suggestions take turns: one is shown only where the other is not.
  _tapToContinue->GetSceneObject()->SetActive(!_data->IsViewPostSessionAction);
  _postSessionActionsPanel->GetSceneObject()->SetActive(_data->IsViewPostSessionAction);
  _postSessionActionsPanel->SetPostSessionActions(_data->PostSessionActionTypes, _data->OnContinueAction);
  ShowSubscriptionBonuses();
}

void RewardScreen::ScreenOpened() {
  ModalScreenBase::ScreenOpened();
  // The fight is over: the hero's bar, by the gate he left by, would hang over the result's title.
  if (const Ref<ScreenBase> bars = GetScreenManager()->GetLoadedScreen(ScreensNames::HPBars))
    bars->SetActivation(false);
  // Dropping an earlier subscription first keeps a second opening from running the follow-up twice
  // for one animation.
  _progressBar->AnimationEnded.UnsubscribeAll(this);
  _progressBar->AnimationEnded.Subscribe(this, &RewardScreen::OnAnimationEnded);
  GetScreenManager()->OnScreenOpen.UnsubscribeAll(this);
  GetScreenManager()->OnScreenClose.UnsubscribeAll(this);
  GetScreenManager()->OnScreenOpen.Subscribe(this, &RewardScreen::OnScreenShown);
  GetScreenManager()->OnScreenClose.Subscribe(this, &RewardScreen::OnScreenHidden);
}

// Without this, a closed result would still answer to other screens opening and closing.
void RewardScreen::ScreenClosed() {
  ModalScreenBase::ScreenClosed();
  _progressBar->AnimationEnded.UnsubscribeAll(this);
  GetScreenManager()->OnScreenOpen.UnsubscribeAll(this);
  GetScreenManager()->OnScreenClose.UnsubscribeAll(this);
}

// The grid is hidden by its alpha while it fills, and appears in one go. Whether it is empty is
// known only after the wait, so the text for no loot stays off until then.
Task<> RewardScreen::RevealItems() {
  _itemsCanvasGroup->alpha = 0;
  if (_noLootText) _noLootText->SetActive(false);
  co_await _lootedItemsGrid->ShowLootedItemsAsync(_data->LootedItems, _data->ConsumablesInfo, /*showConsumables=*/true);
  if (_noLootText) _noLootText->SetActive(_lootedItemsGrid->IsEmpty());
  _itemsCanvasGroup->alpha = 1;
}

void RewardScreen::ShowExperience() {
  _levelsBarPanel->SetActive(true);
  const TempLevelInfo& info = _data->TempLevelInfo;
  _progressBar->RefreshView(info.ReceivedLevels, info.TotalExp, info.LastLevelPercentage, info.OldLevelPercentage,
                            info.OldPlayerLevel, info.PlayerMaxLevel, DurationPerLevel);
  // The old level is compared, not the new one: with a maximum of 10, a run that goes from 9 to 10
  // still shows the level holder, and the next run shows the cap text.
  const bool capped = !info.CanGetExpInThisChapter || info.OldPlayerLevel == info.PlayerMaxLevel;
  _objLevelHolder->SetActive(!capped);
  _progressTextLevelCap->SetActive(capped);
}

void RewardScreen::ShowRooms() {
  // Both counts are needed; with either missing, the text and the bar are hidden.
  const bool counted = _data->CountOfCompletedLevels && _data->CountOfTotalLevels;
  _progressLevelsText->GetSceneObject()->SetActive(counted);
  _progressLevelsBar->SetActivation(counted);
  if (!counted) return;
  const int completed = *_data->CountOfCompletedLevels;
  const int total = *_data->CountOfTotalLevels;
  _progressLevelsText->SetText(Helpers::TryGetTranslation("top_stage") + Format(" {0}/{1}", completed, total));
  // The floor of 1 avoids a division by zero when the total is 0; 3 rooms of 10 fill the bar to
  // 0.3.
  _progressLevelsBar->RefreshView(static_cast<float>(completed) / std::max(total, 1), "");
}

void RewardScreen::ShowMode() {
  const bool isRotational = _data->ModeState == GameModeState::Rotational;
  _chapterText->SetText(_data->ChapterIndex ? Helpers::TryGetStageTranslation(_data->ModeState, *_data->ChapterIndex)
                                            : "");
  _chapterText->GetSceneObject()->SetActive(_data->ChapterIndex.has_value());
  _objModeStory->SetActive(!isRotational);
  _objGameModTitle->SetActive(isRotational);
  _roomCountText->GetSceneObject()->SetActive(false);
  const Shared<RotationalModeData>& mode = _data->RotationalModeData;
  const auto timed = isRotational ? mode.As<TickableRotationalModeData>() : nullptr;
  // Shown only for a timed mode whose time has run out.
  _endTimeText->SetActive(timed && timed->LeftSeconds() <= 0);
  if (!isRotational) return;

  // A rotational mode hides the chapter even if an index was given, undoing the line above.
  _chapterText->GetSceneObject()->SetActive(false);
  _roomText->SetText(mode ? ModeTitle(mode->ModeType) : "");
  if (!mode) return;
  // The bar may have been hidden for want of room counts; a dungeon shows it regardless.
  if (mode->ModeType == RotationalModeType::Dungeon) _progressLevelsBar->SetActivation(true);
  if (const auto lair = mode.As<BossLairModeData>(); lair && mode->ModeType == RotationalModeType::BossLair)
    ShowBossLair(*lair);
}

void RewardScreen::ShowBossLair(const BossLairModeData& lair) {
  // The time spent is shown only if some was left at the end.
  if (lair.LeftSeconds > 0) {
    // The allowance less what is left: 300 s with 215 s left gives 85 s, shown as 1m 25s. The
    // floor covers more time left than was allowed.
    const int spent = std::max(0, ToInt(lair.ChallengeSeconds - lair.LeftSeconds));
    _challengeTimePanel->SetActive(true);
    _challengeTimeText->SetText(
        Format("{0} {1}: <color=#F9E000>{2}m {3}s</color>", CurrencyGlyphs::GetByName(CurrencyGlyph::Timer),
               Helpers::TryGetTranslation("challenge_time", LocalizationAliases::ModesGroup), spent / 60, spent % 60));
  }
  // Takes back the experience panel that was switched on earlier.
  _levelsBarPanel->SetActive(false);
  _roomCountText->GetSceneObject()->SetActive(true);
  // One less than the count, and not below zero: 5 shows as 4, and 0 stays 0.
  _roomCountText->SetText(Format("{0} {1}", Helpers::TryGetTranslation("Wave"), std::max(lair.WavesCount - 1, 0)));
}

void RewardScreen::ShowSubscriptionBonuses() {
  // All go off first, since an earlier showing may have had more active subscriptions than this
  // one.
  for (const Ref<Text>& text : _subscriptionGoldBonusTexts) text->GetSceneObject()->SetActive(false);
  const std::vector<Shared<Subscription>> active = _subscriptionManager->FindActiveSubscriptions();
  // Subscriptions beyond the number of texts in the layout are left out.
  for (size_t i = 0; i < active.size() && i < _subscriptionGoldBonusTexts.size(); ++i) {
    const Ref<Text>& text = _subscriptionGoldBonusTexts[i];
    text->GetSceneObject()->SetActive(true);
    text->SetText(Format("{0}: {1} <color=#35EB08>+{2}%</color>",
                         Helpers::TryGetTranslation(active[i]->Title, LocalizationAliases::ShopGroup),
                         Helpers::TryGetTranslation("subscription_gold_bonus", LocalizationAliases::ShopGroup),
                         active[i]->GoldBonus));
  }
}

void RewardScreen::OnAnimationEnded() {
  if (!_data) return;
  // Set before the follow-up runs: that may open level-up windows, and the hint shown at their
  // closing depends on this flag.
  _hintDue = true;
  if (_data->AfterAnimations) _data->AfterAnimations();
  ShowHint();
  if (_data->IsViewPostSessionAction) _postSessionActionsPanel->Offer(kHintFadeSeconds);
  _continueButton->SetEnabled(true);
}

// Called both when the animation ends and when a level-up window closes; whichever comes once the
// hint is due and no such window is open starts the fade.
void RewardScreen::ShowHint() {
  if (!_hintDue || GetScreenManager()->IsScreenOpen(ScreensNames::LevelUpScreen)) return;
  _hintFade.Kill();
  _hintFade = UiTweens::Fade(Ref<Graphic>(_tapToContinue), 1, kHintFadeSeconds).SetUnscaled();
}

void RewardScreen::OnScreenShown(const std::string& name) {
  if (name != ScreensNames::LevelUpScreen) return;
  // The fade is stopped first, or it would bring the hint back under the window.
  _hintFade.Kill();
  _tapToContinue->color.a = 0;
}

void RewardScreen::OnScreenHidden(const std::string& name) {
  // With several windows queued, a fade begun here is cut short as the next one opens.
  if (name == ScreensNames::LevelUpScreen) ShowHint();
}

void RewardScreen::Continue() {
  // Once is enough: the second tap of a double tap, before the screens that the way on opens have come over the result,
  // would take the way back to the menu a second time.
  _continueButton->SetEnabled(false);
  // A copy of its own keeps the data, and the action in it, alive even if the action leads to new
  // data being set on this screen.
  const Shared<RewardData> data = _data;
  if (data->OnContinueAction) data->OnContinueAction();
  // Logged as None, which tells this way out from a suggested action.
  _analytics->LogPostSessionActionButtonPress(PostSessionActionType::None);
}

}  // namespace torvane
