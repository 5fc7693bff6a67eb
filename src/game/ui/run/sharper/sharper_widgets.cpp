/*
 * Holds the table's card slots and the panels of answer buttons, with a variant that words and
 * colours its accept button after the ads service. A panel is switched as a whole by SetActive,
 * while its buttons fade through a canvas group of their own, so hiding them leaves their objects
 * active. Interactability and alpha are separate states: fading the buttons in does not make them
 * clickable again.
 */
#include "game/ui/run/sharper/sharper_widgets.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/run/encounters/neutrals_applier.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/shop/currency_glyphs.h"
#include "game/ui/run/abilities/choose_ability_button_components.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

namespace {

// The group is added on first use, so a button needs none set up beforehand.
Ref<CanvasGroup> GroupOf(const BetterButton& button) {
  return button.GetSceneObject()->GetOrAddComponent<CanvasGroup>();
}

/// The answers when the game costs a video.
class SharperAdsButtonsPanel : public SharperButtonsPanel {
 public:
  void Describe(Archive& archive) override {
    SharperButtonsPanel::Describe(archive);
    TORVANE_FIELDS(archive, _adsButtonText, _noAdsDisabledButtonSprite);
  }

  void SetActive(bool flag) override {
    SharperButtonsPanel::SetActive(flag);
    // Text and colour are renewed at each switch, so they follow the service's state at that
    // moment.
    _adsButtonText->SetText(_noAdsService->GetAdsButtonText("play"));
    _noAdsService->UpdateAdsButtonColor(_acceptButton, _noAdsDisabledButtonSprite);
  }

 private:
  Ref<Text> _adsButtonText;
  Shared<Sprite> _noAdsDisabledButtonSprite;
  Inject<NoAdsService> _noAdsService;
};

/// Adds the price of another game to its label.
class BadSharperCurrencyCountText : public Component {
  void Start() override {
    const Ref<Text> label = GetComponent<Text>();
    // Appends to the text already in the label, so running this twice would show the price twice.
    label->SetText(fmt::format("{} {} {}", label->GetText(), NeutralsApplier::BAD_SHARPER_REUSE_COST,
                               CurrencyGlyphs::GetByName(CurrencyGlyph::Gems)));
  }
};

TORVANE_TYPE(SharperAdsButtonsPanel);
TORVANE_TYPE(BadSharperCurrencyCountText);

}  // namespace

TORVANE_TYPE(GamblerCardSlot);
TORVANE_TYPE(SharperButtonsPanel);

void GamblerCardSlot::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _card, GlowHelp);
}

void GamblerCardSlot::SetCard(Ref<ChooseAbilityButtonComponents> card) {
  _card = std::move(card);
  // A null card just empties the slot; the card that was there keeps its parent.
  if (_card) _card->GetTransform()->SetParent(GetTransform(), true);
}

void SharperButtonsPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, GlowHelp);
  TORVANE_OPTIONAL_FIELDS(archive, _acceptButton, _declineButton);
}

void SharperButtonsPanel::SetActive(bool flag) { GetSceneObject()->SetActive(flag); }

void SharperButtonsPanel::SetActions(const Action<>& onAccept, const Action<>& onDecline) {
  if (_acceptButton) _acceptButton->RemoveAllAndAddListener(onAccept);
  if (_declineButton) _declineButton->RemoveAllAndAddListener(onDecline);
}

void SharperButtonsPanel::DisableAndHideButtons() {
  SetButtonsInteractable(false);
  for (const Ref<BetterButton>& button : {_acceptButton, _declineButton}) {
    if (button) GroupOf(*button)->alpha = 0;
  }
}

void SharperButtonsPanel::SetButtonsInteractable(bool flag) {
  for (const Ref<BetterButton>& button : {_acceptButton, _declineButton}) {
    if (button) button->SetInteractable(flag);
  }
}

void SharperButtonsPanel::ShowButtonsWithSequence(const Tween& sequence, float duration) {
  // Accept fades in beside the sequence's latest step and decline is appended after it, so the two
  // answers appear one after the other.
  if (_acceptButton) sequence.Join(UiTweens::Fade(GroupOf(*_acceptButton), 1, duration));
  if (_declineButton) sequence.Append(UiTweens::Fade(GroupOf(*_declineButton), 1, duration));
}

}  // namespace torvane
