// The panels that show more than a text. Only prefabs name them.

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/inventory/probability_element_view.h"
#include "game/ui/rewards/reward_element.h"
#include "game/ui/tooltips/loot_tooltip_data.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// A text over some buttons, whose actions and labels come with the request.
class TooltipWithButtonsPanel : public TooltipPanel {
 public:
  void Describe(Archive& archive) override {
    TooltipPanel::Describe(archive);
    TORVANE_FIELDS(archive, _buttons);
    // A prefab may leave the particles out, which is why Press tests for them.
    TORVANE_OPTIONAL_FIELDS(archive, _attractParticlesOnTop);
  }

 private:
  void FillContent(const TooltipScreenData& data) override {
    _textComponent->SetText(data.TranslatedHeader);
    const Shared<TooltipWithButtonsData> given = data.TooltipData.As<TooltipWithButtonsData>();
    // A request without button data falls back on its plain list of actions, and the buttons then
    // get empty labels.
    const auto offer = given ? given : New<TooltipWithButtonsData>(data.Actions, std::vector<std::string>(), false);
    for (size_t i = 0; i < _buttons.size(); ++i) {
      // An empty list of actions takes the listeners off the buttons and leaves their labels as
      // they are.
      if (offer->ButtonActions.empty()) {
        _buttons[i]->OnClick.Clear();
        continue;
      }
      // The old listeners go first, so a panel that is filled again does not run the actions of an
      // earlier request. The lambda holds its own reference to the offer, which keeps the actions
      // alive after this method returns.
      _buttons[i]->RemoveAllAndAddListener({this, [this, offer, i] { Press(*offer, i); }});
      const Ref<Text> label = _buttons[i]->GetComponentInChildren<Text>(true);
      // A button without a text of its own is blanked: with three buttons and two texts, the third
      // gets an empty label.
      if (label) label->SetText(i < offer->ButtonTexts.size() ? offer->ButtonTexts[i] : "");
    }
  }

  void Press(const TooltipWithButtonsData& offer, size_t index) {
    // There may be more buttons than actions. A surplus button runs nothing here, but still moves
    // the emitter and may close the tooltip.
    if (index < offer.ButtonActions.size()) offer.ButtonActions[index]();
    if (_attractParticlesOnTop) {
      // The emitter goes to the button's first child if it has one, and otherwise to the button
      // itself.
      const Ref<Transform> button = _buttons[index]->GetTransform();
      _attractParticlesOnTop->SetParticlesEmitterPosition(
          (button->ChildCount() > 0 ? button->GetChild(0) : button)->Position());
    }
    // Closing comes last, after the action has run and the button's position has been read.
    if (offer.CloseTooltipAfterClickButton) CloseScreen();
  }

  std::vector<Ref<BetterButton>> _buttons;
  Ref<AttractParticlesOnTop> _attractParticlesOnTop;
};

/// What can be done with a guild member: a button for each action that is set.
class ClanMemberTooltip : public TooltipPanel {
 public:
  void Describe(Archive& archive) override {
    TooltipPanel::Describe(archive);
    TORVANE_FIELDS(archive, _buttons);
  }

 private:
  // Actions and buttons are paired by index, so the order of the actions in the request has to
  // match the order of the buttons in the prefab.
  void FillContent(const TooltipScreenData& data) override {
    _textComponent->SetText(data.TranslatedHeader);
    for (int i = 0; i < std::ssize(data.Actions); ++i) {
      const Ref<BetterButton> button = At(_buttons, i);
      // An unset action hides its button: with the first and third set and the second empty, only
      // the middle one of the three disappears.
      button->GetSceneObject()->SetActive(static_cast<bool>(data.Actions[i]));
      button->RemoveAllAndAddListener(data.Actions[i]);
    }
  }

  std::vector<Ref<BetterButton>> _buttons;
};

/// A row of rewards. It stays unseen until they are built and it has been placed.
class RewardTooltip : public TooltipPanel {
 public:
  void Describe(Archive& archive) override {
    TooltipPanel::Describe(archive);
    TORVANE_FIELDS(archive, _rewardElement, _wrapper);
  }

 private:
  // The rewards are built asynchronously, so this returns before the panel is filled or placed,
  // and nothing waits for the task.
  void RefreshViewInternal(const Shared<TooltipScreenData>& data) override { ShowRewards(data).Forget(); }

  // The data is taken by value because the coroutine goes on after its caller has returned; a
  // reference could be dangling by the time the rewards are ready.
  Task<> ShowRewards(Shared<TooltipScreenData> data) {
    const Shared<RewardTooltipData> rewards = data->TooltipData.As<RewardTooltipData>();
    if (!rewards) co_return;
    // This has to be set before the base refresh, where Place reads it and lets it override the
    // side in the request.
    _forciblyOnBottom = rewards->PointerOnBottom;
    _wrapper->alpha = 0;
    co_await _rewardElement->SetRewardsAsync(rewards->LootItems, false, rewards->ItemElementViewType);
    // The base class measures and places the bubble, so it runs after the rewards are built and
    // can take their size into account.
    TooltipPanel::RefreshViewInternal(data);
    _wrapper->alpha = 1;
  }

  Ref<RewardElement> _rewardElement;
  Ref<CanvasGroup> _wrapper;
};

/// The odds of what taking an item apart may give.
class SellItemTooltip : public TooltipPanel {
 public:
  void Describe(Archive& archive) override {
    TooltipPanel::Describe(archive);
    TORVANE_FIELDS(archive, _probabilityElementViews);
  }

 private:
  void RefreshViewInternal(const Shared<TooltipScreenData>& data) override {
    TooltipPanel::RefreshViewInternal(data);
    const Shared<SellItemTooltipData> odds = data->TooltipData.As<SellItemTooltipData>();
    if (!odds) return;
    // The number of views is fixed by the prefab. With five views and three odds the last two
    // views are hidden, and a sixth entry in the odds would not be shown.
    for (size_t i = 0; i < _probabilityElementViews.size(); ++i) {
      const Ref<ProbabilityElementView> view = _probabilityElementViews[i];
      const bool isUsed = i < odds->Probabilities.size();
      view->GetSceneObject()->SetActive(isUsed);
      if (isUsed) view->Set(odds->Probabilities[i].Probability, odds->Probabilities[i].Count);
    }
  }

  std::vector<Ref<ProbabilityElementView>> _probabilityElementViews;
};

TORVANE_TYPE(TooltipWithButtonsPanel);
TORVANE_TYPE(ClanMemberTooltip);
TORVANE_TYPE(RewardTooltip);
TORVANE_TYPE(SellItemTooltip);

}  // namespace
}  // namespace torvane
