/*
 * Shows one spell gun's item, cooldown and lock, and turns touches into casts in the manual mode.
 * Cooldown and lock are kept as separate flags, and both must be clear before the button reacts;
 * progress and lock updates each recompute that and then adjust the transparency. The animations
 * are built on waking and replayed from their start, so they have to be rebuilt when the resting
 * scale changes. A second small component flashes the icon of a used spell.
 */
#include "game/effects/spells/spell_gun_button.h"

#include "engine/async/time.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

namespace {

constexpr float kSlideTime = 0.15f;
constexpr float kLockedAlpha = 0.5f;
constexpr float kReadyTime = 0.4f;
constexpr float kPressTime = 0.2f;
constexpr float kPressGrowth = 0.2f;
constexpr float kPressShrink = 0.1f;
constexpr float kShineTime = 1.5f;

void Switch(const Ref<ParticleSystem>& particles, bool on) {
  if (!particles) return;
  if (on) return particles->Play();
  particles->Stop();
  // Stopping only ends the emission; clearing removes the particles that are already in the air.
  particles->Clear();
}

}  // namespace

TORVANE_TYPE(SpellGunButton);
TORVANE_TYPE(UsedAbilityIndicator);

void SpellGunButton::Describe(Archive& archive) {
  ItemElementView::Describe(archive);
  TORVANE_FIELDS(archive, _fillImage, _ringImage, _reversedFills, _shadowBackground, _lockIcon, _itemTypeGameObject,
                 _touchDeadZone, _shine, _vfxActivationPS, _coolDownTimer, _canvasGroup, _disabledAlpha, _vfxLifeTime);
  TORVANE_OPTIONAL_FIELDS(archive, _weaponTypeBig, _weaponTypeParentCanvas, _tutorialVfx, _vfxAbilityAvailablePS);
}

void SpellGunButton::Awake() {
  ItemElementView::Awake();
  // One axis stands for the whole scale, as the tweens here scale the button evenly.
  _scale = GetTransform()->LocalScale().x;
  for (const Ref<Image>& image : {_fillImage, Icon(), _ringImage, _backGroundImage}) {
    if (image) _grayscales.push_back(image);
  }
  // Built once and replayed from their start; nothing kills them but the button's end.
  _shineSequence = Tweens::Sequence(this)
                       .AppendCallback({this,
                                        [this] {
                                          _shine->shineFactor = 0;
                                          // The room may have locked the guns since the button became ready.
                                          if (!_autoActivation) SetVfx(_isItemSet && _interactable);
                                        }})
                       .Append(Tweens::To(
                           this, [this] { return _shine->shineFactor.value_or(0); },
                           [this](float factor) { _shine->shineFactor = factor; }, 1.f, kShineTime))
                       .SetAutoKill(false)
                       .Pause();
  BuildScaleSequences();
  _showVFXSequence = Tweens::Sequence(this)
                         .AppendCallback({this, [this] { SetVfx(true); }})
                         .AppendInterval(_vfxLifeTime)
                         .AppendCallback({this, [this] { SetVfx(false); }})
                         .SetAutoKill(false)
                         .Pause();
}

void SpellGunButton::BuildScaleSequences() {
  // The old sequence does not end by itself and still aims at the former scale, so it is killed
  // before it is replaced.
  _readySequence.Kill();
  _readySequence = Tweens::Sequence(this)
                       .Append(Tweens::Scale(GetTransform(), _scale, kReadyTime))
                       .Join(UiTweens::Fade(_canvasGroup, 1, kReadyTime))
                       .SetAutoKill(false)
                       .Pause();
  _scaleSequence.Kill();
  // With a resting scale of 1, a press swells the button to 1.2 while it dims, then shrinks it to
  // 0.9. It stays there until the ready sequence brings it back to 1.
  _scaleSequence = Tweens::Sequence(this)
                       .Append(Tweens::Scale(GetTransform(), _scale + kPressGrowth, kPressTime))
                       .Join(UiTweens::Fade(_canvasGroup, _disabledAlpha, kPressTime))
                       .Append(Tweens::Scale(GetTransform(), _scale - kPressShrink, kPressTime))
                       .SetAutoKill(false)
                       .Pause();
}

void SpellGunButton::OnEnable() {
  if (_touchDeadZone) _touchDeadZone->SetActive(true);
}

void SpellGunButton::OnDisable() {
  if (_touchDeadZone) _touchDeadZone->SetActive(false);
}

void SpellGunButton::Update() {
  if (Input::Touches().empty()) {
    _startTouchTime.reset();
  } else if (!_startTouchTime) {
    // Keeps the moment when the first finger came down; further fingers do not renew it, and it is
    // cleared once all are lifted.
    _startTouchTime = Time::Now();
  }
}

void SpellGunButton::OnPointerDown(const PointerEventData&) {
  if (_interactable) UseSpell();
}

void SpellGunButton::OnPointerEnter(const PointerEventData&) {
  // A touch that began at 10.0 fires if it enters the button at 10.1, but not at 10.2, as 0.15 s
  // is the limit. This keeps a long drag across the screen from casting.
  if (_interactable && _startTouchTime && Time::Now() - *_startTouchTime < kSlideTime) UseSpell();
}

// Does not check readiness itself: the two pointer handlers do so before they call it. The
// automatic mode ignores it altogether.
void SpellGunButton::UseSpell() {
  if (_autoActivation) return;
  _touchDeadZone->SetActive(false);
  onUse.Raise();
  _scaleSequence.Restart();
}

void SpellGunButton::SetSpellGunItem(const SpellGunUsing& slot, bool autoActivation) {
  _autoActivation = autoActivation;
  const bool has = bool(slot.SpellGunItem);
  ShowsItem(has);
  // Applied directly, because `SetInteractable` does nothing when its value is unchanged, while
  // the item may have appeared or gone.
  SetEnabledLook(has && _interactable);
  if (autoActivation) {
    // A flash that is still playing is left to run out, since its sequence switches the particles
    // off at the end.
    if (!_showVFXSequence.IsPlaying()) Switch(_vfxActivationPS, false);
  } else {
    SetVfx(_interactable);
  }
  // The icon is requested on the first call with an item; later calls skip the load.
  if (has && !_isFiiledIcon) {
    // The gun worn in that type is the one shown, when there is one.
    const Shared<SerializableItem> worn = _inventoryManager->GetWornItemByType(slot.SpellGunItem->ItemType);
    SetAsync(worn ? worn : slot.SpellGunItem, true).Forget();
    _isFiiledIcon = true;
  }
  _isItemSet = has;
  if (has) {
    SetItemTypeIcon(slot.SpellGunItem->ItemType);
  } else {
    SetVfx(false);
  }
}

void SpellGunButton::ShowsItem(bool has) {
  for (const Ref<Image>& image : {Icon(), _ringImage, _fillImage, _backGroundImage}) {
    if (image) image->GetSceneObject()->SetActive(has);
  }
  for (const Ref<Image>& fill : _reversedFills) fill->GetSceneObject()->SetActive(has);
  if (_itemTypePanel) _itemTypePanel->GetSceneObject()->SetActive(has);
  _itemTypeGameObject->SetActive(has);
  _touchDeadZone->SetActive(has);
  if (has) _shadowBackground->SetEnabled(true);
}

Task<> SpellGunButton::SetAsync(Shared<IItem> item, bool setBottomText) {
  if (!item) co_return;
  // Stored before the rest, because the background and the type icon are both looked up from it.
  _item = item;
  Icon()->SetEnabled(false);
  const Task<> icon = LoadItemIconAddressableAsync(Action<Shared<Sprite>>(this, &SpellGunButton::SetIcon));
  SetBackground();
  InitTypeIconSprite();
  // Awaited last, so the background and type icon do not wait for the item's icon, while the level
  // or count text comes after it.
  co_await icon;
  if (setBottomText) SetItemLevelOrCount();
}

void SpellGunButton::SetIcon(Shared<Sprite> sprite) { ItemElementView::SetIcon(std::move(sprite)); }

void SpellGunButton::SetBackground() {
  if (!_backGroundImage || _item->Key.empty()) return;
  // Hidden before the load, so a background that cannot be loaded leaves none showing instead of
  // the former one.
  _backGroundImage->SetEnabled(false);
  if (const Shared<Sprite> background = _inventoryItemConfig->GetSpellGunBackgroundRef(_item).Load()) {
    _backGroundImage->SetSprite(background);
    _backGroundImage->SetEnabled(true);
  }
}

void SpellGunButton::SetItemTypeIcon(const std::string& itemType) {
  if (_itemTypePanel) _itemTypePanel->Init(_inventoryItemConfig->GetInventoryItemIconRefByType(itemType).Load());
}

void SpellGunButton::InitTypeIconSprite(Action<Shared<Sprite>> onLoaded) {
  if (!_item) return;
  // Loaded on first use and kept, so later callers get the same sprite without another lookup.
  if (!_typeIconSprite) _typeIconSprite = _inventoryItemConfig->GetInventoryItemIconRefByType(_item->ItemType).Load();
  if (onLoaded) onLoaded(_typeIconSprite);
}

// Turns the remaining time into a share from 0 to 1, where a maximum of 0 or less counts as ready.
// With 1.5 s left of 6, the share is 0.25: the fill and ring stand at 0.75, the reversed fills at
// 0.25, and the text reads 2.
void SpellGunButton::SetProgress(float current, float max) {
  const float left = max > 0 ? std::clamp(current / max, 0.f, 1.f) : 0;
  _coolingDown = left > 0;
  // The guns cool down between waves too, under their lock, which holds until the next wave comes.
  SetInteractable(!_coolingDown && !_locked);
  _fillImage->fillAmount = 1 - left;
  _ringImage->fillAmount = 1 - left;
  for (const Ref<Image>& fill : _reversedFills) fill->fillAmount = left;
  _coolDownTimer->SetText(std::to_string(CeilToInt(current)));
  ShowCountdown();
  if (left > 0) return;
  // Each call with nothing left restarts both sequences, so repeating it in every frame would hold
  // them at their beginning.
  _readySequence.Restart();
  _shineSequence.Restart();
  if (!_locked) return;
  // Under a lock the ready animation jumps to its end, which restores the scale but also full
  // opacity; the dimming therefore has to follow it.
  _readySequence.Complete();
  _canvasGroup->alpha = kLockedAlpha;
}

void SpellGunButton::SetInteractable(bool value) {
  // An unchanged value stops here, so frequent progress updates do not restart the particles or
  // overwrite the transparency.
  if (std::exchange(_interactable, value) == value) return;
  SetEnabledLook(value);
  if (!_autoActivation) SetVfx(value);
}

void SpellGunButton::SetEnabledLook(bool value) {
  _shadowBackground->raycastTarget = value;
  _touchDeadZone->SetActive(value);
  _canvasGroup->alpha = value ? 1 : _disabledAlpha;
  Switch(_vfxAbilityAvailablePS, value);
}

void SpellGunButton::SetLock(bool locked) {
  // A button that has only just become ready would else fade back to full strength under its lock.
  _readySequence.Complete();
  _locked = locked;
  // Unlocked, it is still deaf and dimmed for as long as it cools down.
  SetInteractable(!locked && !_coolingDown);
  _lockIcon->GetSceneObject()->SetActive(locked);
  ShowCountdown();
  for (const Ref<Image>& image : _grayscales) image->greyscale = locked;
  // Comes last, since `SetInteractable` may have set the transparency for an unlocked button.
  // Locked gives 0.5, ready gives 1, and cooling down gives the disabled value, 0.8 by default.
  _canvasGroup->alpha = locked ? kLockedAlpha : _interactable ? 1 : _disabledAlpha;
}

void SpellGunButton::ShowCountdown() { _coolDownTimer->GetSceneObject()->SetActive(_coolingDown && !_locked); }

void SpellGunButton::SetVfx(bool active) {
  if (ViewVFX) Switch(_vfxActivationPS, active);
}

void SpellGunButton::SetAvailabilityVfx(bool on) { Switch(_vfxAbilityAvailablePS, on); }

void SpellGunButton::PlayVfxSequence() { _showVFXSequence.Restart(); }

void SpellGunButton::ShowWeaponTypeBig(bool flag) {
  // Repeated calls with the same flag end here, so the sprite and canvas are touched only on a
  // change.
  if (flag == TypeIndicator->IsActive) return;
  TypeIndicator->IsActive = flag;
  InitTypeIconSprite({this, [this](Shared<Sprite> sprite) { TypeIndicator->Sprite = std::move(sprite); }});
  if (!_weaponTypeBig) return;
  _weaponTypeBig->SetSprite(_typeIconSprite);
  if (_weaponTypeParentCanvas) _weaponTypeParentCanvas->SetEnabled(flag);
  // The small icon gives way to the big sign and returns with its removal; a button without a big
  // sign keeps its icon throughout.
  Icon()->GetSceneObject()->SetActive(!flag);
}

void SpellGunButton::ResetScale(float newScale) {
  // Running animations are finished first, so that they do not write the old scale over the new
  // one; the sequences are then rebuilt around it.
  _scaleSequence.Complete();
  _shineSequence.Complete();
  _scale = newScale;
  GetTransform()->SetLocalScale(Vector3::One * newScale);
  BuildScaleSequences();
}

void SpellGunButton::SetTutorialVfxActive(bool active) {
  if (_tutorialVfx) _tutorialVfx->SetActive(active);
}

void UsedAbilityIndicator::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _backGround, _icon, _canvasGroup, _lifeTime, _fadeDuration);
}

void UsedAbilityIndicator::Awake() {
  // Starts invisible, so nothing shows before the first cast. With the default times, a flash
  // lasts 0.2 + 0.5 + 0.2 = 0.9 s.
  _canvasGroup->alpha = 0;
  _sequence = Tweens::Sequence(this)
                  .Append(UiTweens::Fade(_canvasGroup, 1, _fadeDuration))
                  .AppendInterval(_lifeTime)
                  .Append(UiTweens::Fade(_canvasGroup, 0, _fadeDuration))
                  .SetAutoKill(false)
                  .Pause();
}

void UsedAbilityIndicator::ShowAbility(const Image& icon, const Image& background) {
  _icon->SetSprite(icon.GetSprite());
  _backGround->SetSprite(background.GetSprite());
  // A cast during an earlier flash starts the sequence over, so the new icon gets its full time.
  _sequence.Restart();
}

}  // namespace torvane
