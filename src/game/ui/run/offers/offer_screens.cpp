// The screens on which the people and shrines of a run make their offers.

#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/key_shortcut.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/effects/base_effect.h"
#include "game/save/save_game.h"
#include "game/shop/ads/ads.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/offers/active_ability_data.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/offers/require_data.h"
#include "game/ui/run/offers/rewarded_offer.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {
namespace {

/// One ability, to take at some price or to leave.
class SingleOfferScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _abilityChoosePanel, _negativeButton);
  }

 protected:
  // The part that both offers share. The derived screens call it from SetData() after
  // OnScreenOpened has run, and wire their own accept button afterwards.
  void ShowOffer(const Ref<BaseEffect>& effect, const Action<>& onCancel) {
    // Kept in a member because a drawn effect exists nowhere in the record: accepting must hand
    // over the effect that is on view.
    _effect = effect ? effect : _abilityChoosePanel->GetRandomEffect();
    _abilityChoosePanel->UpdateView(*_effect);
    // Replaces the listeners instead of adding one, so that data set a second time does not leave
    // the earlier offer's action on the button.
    _negativeButton->RemoveAllAndAddListener(CloseThen(onCancel));
  }

  // Builds a listener that closes the screen first and runs the action second. The action is
  // captured by value, since the reference passed in may be gone by the time of the click.
  Action<> CloseThen(const Action<>& action) {
    return {this, [this, action] {
              Close();
              action();
            }};
  }

  Ref<BetterButton> _negativeButton;
  Ref<BaseEffect> _effect;

 private:
  Ref<ChooseAbilityElement> _abilityChoosePanel;
};

/// The devil's price is a share of the hero's health.
class DevilScreen : public SingleOfferScreen {
 public:
  void Describe(Archive& archive) override {
    SingleOfferScreen::Describe(archive);
    TORVANE_FIELDS(archive, _positiveButton, _hpAmountTitle, _localizationKey);
  }

  void SetData(Shared<IScreenData> screenData) override {
    // Throws on the wrong kind of record before the opening action has run or any widget has
    // changed.
    const Shared<DevilsOfferData> data = RequireData<DevilsOfferData>(screenData);
    data->OnScreenOpened();
    ShowOffer(data->Effect, data->OnCancelAction);
    // The translated text is itself the format pattern, and the health amount is put into it.
    _hpAmountTitle->SetText(Format(
        Helpers::TryGetTranslation(_localizationKey, LocalizationAliases::InteractiveObjectGroup), data->HPAmount));
    // Here the action runs before the closing, the reverse of CloseThen(). The captured record
    // stays alive as long as the listener does, while _effect is read at the click, so it must
    // still be the effect that ShowOffer() put on view.
    _positiveButton->RemoveAllAndAddListener({this, [this, data] {
                                                data->OnAcceptAction(_effect);
                                                Close();
                                              }});
  }

 private:
  Ref<BetterButton> _positiveButton;
  Ref<Text> _hpAmountTitle;
  std::string _localizationKey = "devil_offer";
};

/// The gunsmith's first gift ever is free; the others cost a video.
class GunsmithScreen : public SingleOfferScreen {
 public:
  void Describe(Archive& archive) override {
    SingleOfferScreen::Describe(archive);
    TORVANE_FIELDS(archive, _adsButton, _adsButtonText, _freeColor, _videoColor);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<GunsmithScreenData> data = RequireData<GunsmithScreenData>(screenData);
    data->OnScreenOpened();
    ShowOffer(data->Effect, data->OnCancelAction);

    // The free gift is spent as it is taken, not as it is shown: a game closed over the offer saves, and the run comes
    // back to him unmet, so a flag set here would cost the player the gift he never got.
    const bool isFree = !_saveGame->IsNotFirstMeetingWithGunsmith;
    // Shared by both ways of paying, so that a free gift and a watched video end in the same
    // closing and the same action.
    const Action<> accept = CloseThen(data->OnAcceptAction);
    // Marks the gift as spent before anything else, so that code run by the closing or by the
    // accept action already sees the new value.
    const Action<> takeFree = {this, [this, accept] {
                                 _saveGame->IsNotFirstMeetingWithGunsmith = true;
                                 accept();
                               }};
    // A free gift leaves no button to refuse it: this hides the one that ShowOffer() has just
    // wired. It is set both ways, so a later paid offer gets the button back.
    _negativeButton->GetSceneObject()->SetActive(!isFree);
    _adsButtonText->SetText(isFree ? Helpers::TryGetTranslation(LocalizationAliases::Get)
                                   : _noAdsService->GetAdsButtonText(LocalizationAliases::Get));
    // Blue is the colour of a video everywhere else: a free gift must not look as though it plays one.
    _adsButton->GetComponent<Image>()->color = isFree ? _freeColor : _videoColor;
    // The shortcut works for the free gift only, so a key press cannot start a video.
    _adsButton->GetComponent<KeyShortcut>()->SetEnabled(isFree);
    _adsButton->RemoveAllAndAddListener(isFree ? takeFree : Action<>(this, [this, accept] { ViewVideo(accept); }));
  }

 private:
  // The offer stays open while the video runs, and only a reward closes it, through `accept`. A
  // failure brings up a message over the offer. When neither flag is set nothing happens, and the
  // player can try again or refuse.
  void ViewVideo(const Action<>& accept) {
    ShowRewardedOffer(_ads, _analytics, EventConstants::ADS_SOURCE::GUNSMITH,
                      {this, [this, accept](bool isRewarded, bool isFailed) {
                         if (isRewarded) accept();
                         if (isFailed) ShowAdsUnavailable(*_screenManager);
                       }});
  }

  // Takes down the message that ViewVideo() may have brought up, so that it does not outlast the
  // offer it belongs to.
  void ScreenClosed() override {
    SingleOfferScreen::ScreenClosed();
    _screenManager->CloseScreen(ScreensNames::FastModalMessageScreen);
  }

  Ref<BetterButton> _adsButton;
  Ref<Text> _adsButtonText;
  Color _freeColor = Color::White;
  Color _videoColor = Color::White;
  Inject<SaveGame> _saveGame;
  Inject<NoAdsService> _noAdsService;
  Inject<IAds> _ads;
  Inject<IAnalytics> _analytics;
};

/// The two cards of a shrine.
class BlessingPanel : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _parrent, _abilityInfos);
  }

  // The object that BlessingScreen switches on when it gets its data and off once a card is
  // picked.
  const Ref<SceneObject>& Parrent() const { return _parrent; }

  // BlessingScreen passes 0 and 1 as the index, so the list needs at least two cards. An empty
  // effect is logged but does not stop the screen: its card is still set up, with false and an
  // empty name.
  void ShowAbility(int index, const Ref<BaseEffect>& effect, const Action<>& onPicked) {
    const Ref<AbilityButton>& card = At(_abilityInfos, index);
    if (!effect) FirebaseAnalyticsWrapper::LogWarning("Effect not found/implemented!");
    card->InitSingleButton(static_cast<bool>(effect), effect ? effect->EffectTypeName() : "", onPicked);
  }

 private:
  Ref<SceneObject> _parrent;
  std::vector<Ref<AbilityButton>> _abilityInfos;
};

/// A shrine gives one of two blessings.
class BlessingScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _blessingPanel);
  }

  void SetData(Shared<IScreenData> screenData) override {
    // No record at all leaves the screen as it is, while a record of another kind throws in the
    // next line.
    if (!screenData) return;
    const Shared<BlessingScreenData> data = RequireData<BlessingScreenData>(screenData);
    data->OnScreenOpened();
    // Needed each time, since the pick that ended an earlier visit switched the panel off.
    _blessingPanel->Parrent()->SetActive(true);
    _blessingPanel->ShowAbility(0, data->FirstEffect, Pick(data->OnFirstAbilityPicked));
    _blessingPanel->ShowAbility(1, data->SecondEffect, Pick(data->OnSecondAbilityPicked));
  }

 private:
  // Gives the blessing first, then closes the screen, then hides the cards. Both cards use it,
  // each with its own action.
  Action<> Pick(const Action<>& onPicked) {
    return {this, [this, onPicked] {
              onPicked();
              Close();
              _blessingPanel->Parrent()->SetActive(false);
            }};
  }

  Ref<BlessingPanel> _blessingPanel;
};

/// A newly found active ability beside the one that the hero carries.
class ChooseActiveAbilityPanel : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _newAbility, _currentAbility, _additionalElement, _acceptButton, _rejectButton);
  }

  // `currentEffect` may be empty, when the hero carries no active ability; `newEffect` is
  // dereferenced unchecked and must be set.
  void SetView(const Ref<BaseEffect>& currentEffect, const Ref<BaseEffect>& newEffect) {
    const bool carriesOne = static_cast<bool>(currentEffect);
    _currentAbility->GetSceneObject()->SetActive(carriesOne);
    _additionalElement->SetActive(carriesOne);
    Show(*_newAbility, *newEffect);
    // Skipped when there is nothing to compare with, as the current ability's image has just been
    // switched off and there is no effect to read.
    if (carriesOne) Show(*_currentAbility, *currentEffect);
  }

  void OnAcceptButtonClick(const Action<>& action) { _acceptButton->RemoveAllAndAddListener(action); }
  void OnRejectButtonClick(const Action<>& action) { _rejectButton->RemoveAllAndAddListener(action); }

 private:
  // Both images go through here, so the two abilities look alike. The null stands where the
  // description's text would go: only the name is written, into a text found under the image.
  void Show(Image& image, const BaseEffect& effect) {
    image.SetSprite(_icons->GetSprite(effect.EffectTypeName()));
    AbilityTexts::Show(effect.EffectTypeName(), image.GetComponentInChildren<Text>(true), nullptr);
  }

  Ref<Image> _newAbility;
  Ref<Image> _currentAbility;
  Ref<SceneObject> _additionalElement;
  Ref<BetterButton> _acceptButton;
  Ref<BetterButton> _rejectButton;
  Inject<StringSpriteRefPairContainer> _icons{"AbilityIcons"};
};

/// Asks whether to swap the active ability.
class ChooseActiveAbilityScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override {
    ScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _panel);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<ActiveAbilityData> data = RequireData<ActiveAbilityData>(screenData);
    _panel->SetView(data->CurrentEffect, data->NewEffect);
    // The record has no action for a refusal, so rejecting only closes the screen, and the one who
    // opened it gets no call through the record.
    _panel->OnRejectButtonClick({this, &ChooseActiveAbilityScreen::Close});
    // The swap is made before the screen closes. Capturing the record keeps its action alive until
    // the click.
    _panel->OnAcceptButtonClick({this, [this, data] {
                                   data->OnAbilityPicked();
                                   Close();
                                 }});
  }

 private:
  Ref<ChooseActiveAbilityPanel> _panel;
};

// SingleOfferScreen is not listed, as it serves only as the base of the next two.
TORVANE_TYPE(DevilScreen);
TORVANE_TYPE(GunsmithScreen);
TORVANE_TYPE(BlessingPanel);
TORVANE_TYPE(BlessingScreen);
TORVANE_TYPE(ChooseActiveAbilityPanel);
TORVANE_TYPE(ChooseActiveAbilityScreen);

}  // namespace
}  // namespace torvane
