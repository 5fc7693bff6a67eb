#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/pointer_events.h"
#include "game/prelude.h"
#include "game/ui/inventory/item_element_view.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class IItem;
class InventoryManager;
class SpellGunUsing;

/// The kind of spell that fires next, as shown over the hero's health bar.
class WeaponTypeIndicatorState : public Object {
 public:
  bool IsActive = false;
  Shared<engine::Sprite> Sprite;
};

/// One spell gun on the HUD: an item cell that shows the gun's cooldown and, in the manual mode, fires it.
class SpellGunButton : public ItemElementView, public IPointerDownHandler, public IPointerEnterHandler {
 public:
  void Describe(Archive& archive) override;
  /// Nothing without an item.
  Task<> SetAsync(Shared<IItem> item, bool setBottomText) override;
  void OnPointerDown(const PointerEventData& event) override;
  /// A finger that lands beside the button and slides onto it at once also fires it.
  void OnPointerEnter(const PointerEventData& event) override;
  /// Not `SetEnabled`, which switches the component.
  virtual void SetEnabledLook(bool value);
  virtual void SetVfx(bool active);

  void SetSpellGunItem(const SpellGunUsing& slot, bool autoActivation);
  void SetProgress(float current, float max);
  /// Only while it is neither cooling down nor locked.
  bool Interactable() const { return _interactable; }
  void SetLock(bool locked);
  void UseSpell();
  void SetItemTypeIcon(const std::string& itemType);
  /// Calls back with the icon of the item's type, at once when it is loaded already.
  void InitTypeIconSprite(Action<Shared<Sprite>> onLoaded = {});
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

 protected:
  void SetIcon(Shared<Sprite> sprite) override;
  void SetBackground() override;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void SetInteractable(bool value);
  void ShowsItem(bool has);
  /// They tween to the resting scale, so they follow it.
  void BuildScaleSequences();
  /// The countdown stops while the guns are locked, and would only sit under the lock.
  void ShowCountdown();

  Ref<Image> _fillImage;
  Ref<Image> _ringImage;
  std::vector<Ref<Image>> _reversedFills;
  Ref<Image> _shadowBackground;
  Ref<Image> _lockIcon;
  Ref<Image> _weaponTypeBig;
  Ref<Canvas> _weaponTypeParentCanvas;
  Ref<SceneObject> _itemTypeGameObject;
  /// Catches the touches around the button, so that a near miss neither fires nor steers.
  Ref<SceneObject> _touchDeadZone;
  Ref<SceneObject> _tutorialVfx;
  /// Its streak, set by hand, runs over the button once it is ready.
  Ref<Image> _shine;
  Ref<ParticleSystem> _vfxActivationPS;
  Ref<ParticleSystem> _vfxAbilityAvailablePS;
  Ref<Text> _coolDownTimer;
  Ref<CanvasGroup> _canvasGroup;
  float _disabledAlpha = 0.8f;
  float _vfxLifeTime = 1;
  Inject<InventoryManager> _inventoryManager;

  bool _interactable = false;
  bool _autoActivation = false;
  bool _isItemSet = false;
  bool _isFiiledIcon = false;
  bool _locked = false;
  bool _coolingDown = false;
  std::optional<float> _startTouchTime;
  float _scale = 1;
  Shared<Sprite> _typeIconSprite;
  /// The images that turn grey while the guns are locked.
  std::vector<Ref<Image>> _grayscales;
  Tween _shineSequence;
  Tween _readySequence;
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
