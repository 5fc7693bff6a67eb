#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/pointer_events.h"
#include "game/prelude.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class IItem;
class InventoryItemConfig;
class SpellGunUsing;
class StringSpriteRefPairContainer;

/// The kind of spell that fires next, as shown over the hero's health bar.
class WeaponTypeIndicatorState : public Object {
 public:
  bool IsActive = false;
  Shared<engine::Sprite> Sprite;
};

/// One spell gun on the HUD: its icon and cooldown and, in the manual mode, the way to fire it.
class SpellGunButton : public Component, public IPointerDownHandler, public IPointerEnterHandler {
 public:
  void Describe(Archive& archive) override;
  void OnPointerDown(const PointerEventData& event) override;
  /// A finger that lands beside the button and slides onto it at once also fires it.
  void OnPointerEnter(const PointerEventData& event) override;

  void SetSpellGunItem(const SpellGunUsing& slot, bool autoActivation);
  void SetProgress(float current, float max);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  void SetLock(bool locked);
  void UseSpell();
  void ShowWeaponTypeBig(bool flag);
  void PlayVfxSequence();
  void ActivateVfx() { SetVfx(_isItemSet); }
  void SetAvailabilityVfx(bool on);
  void ResetScale(float newScale);
  void SetTutorialVfxActive(bool active);

  Event<> onUse;
  /// Particles show only in battle rooms.
  bool ViewVFX = false;
  const Shared<WeaponTypeIndicatorState> TypeIndicator = New<WeaponTypeIndicatorState>();

 private:
  void Update() override;
  void ShowItem(const Ref<IItem>& item);
  void SetEnabledLook(bool value);
  void SetVfx(bool active);
  void PlayReady();
  /// The countdown stops while the guns are locked, and would only sit under the lock.
  void ShowCountdown();

  /// Holds all that an empty slot does not show.
  Ref<SceneObject> _content;
  Ref<Image> _backgroundImage;
  Ref<Image> _iconImage;
  Ref<Image> _typeImage;
  Ref<Image> _weaponTypeBig;
  Ref<Image> _ringImage;
  std::vector<Ref<Image>> _reversedFills;
  Ref<Image> _shadowBackground;
  Ref<SceneObject> _lockIcon;
  Ref<SceneObject> _tutorialVfx;
  Ref<ParticleSystem> _vfxActivationPS;
  Ref<ParticleSystem> _vfxAbilityAvailablePS;
  Ref<Text> _coolDownTimer;
  Ref<CanvasGroup> _canvasGroup;
  float _disabledAlpha = 0.8f;
  float _vfxLifeTime = 1;

  Inject<InventoryItemConfig> _itemConfig;
  Inject<StringSpriteRefPairContainer> _itemIcons{"ItemIcons"};
  bool _interactable = false;
  bool _autoActivation = false;
  bool _isItemSet = false;
  bool _locked = false;
  bool _coolingDown = false;
  std::optional<float> _startTouchTime;
  float _scale = 1;
  Tween _scaleSequence;
  Tween _showVFXSequence;
};

/// Flashes the icon of a spell that has just been cast.
class UsedAbilityIndicator : public Component {
 public:
  void Describe(Archive& archive) override;
  void ShowAbility(const Image& icon, const Image& background);

 private:
  void Awake() override;

  Ref<Image> _backGround;
  Ref<Image> _icon;
  Ref<CanvasGroup> _canvasGroup;
  float _lifeTime = 0.5f;
  float _fadeDuration = 0.2f;
  Tween _sequence;
};

}  // namespace torvane
