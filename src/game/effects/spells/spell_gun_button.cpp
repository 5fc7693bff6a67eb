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
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

namespace {

constexpr float kSlideTime = 0.15f;
constexpr float kLockedAlpha = 0.5f;
constexpr float kReadyTime = 0.4f;
constexpr float kPressTime = 0.2f;
constexpr float kPressGrowth = 0.2f;
constexpr float kPressShrink = 0.1f;

void Switch(const Ref<ParticleSystem>& particles, bool on) {
  if (!particles) return;
  if (on) return particles->Play();
  particles->Stop();
  particles->Clear();
}

}  // namespace

TORVANE_TYPE(SpellGunButton);
TORVANE_TYPE(UsedAbilityIndicator);

void SpellGunButton::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _content, _backgroundImage, _iconImage, _typeImage, _weaponTypeBig, _ringImage,
                 _reversedFills, _shadowBackground, _lockIcon, _tutorialVfx);
  TORVANE_FIELDS(archive, _vfxActivationPS, _vfxAbilityAvailablePS, _coolDownTimer, _canvasGroup, _disabledAlpha,
                 _vfxLifeTime);
}

void SpellGunButton::Update() {
  if (Input::Touches().empty()) {
    _startTouchTime.reset();
  } else if (!_startTouchTime) {
    _startTouchTime = Time::Now();
  }
}

void SpellGunButton::OnPointerDown(const PointerEventData&) {
  if (_interactable) UseSpell();
}

void SpellGunButton::OnPointerEnter(const PointerEventData&) {
  if (_interactable && _startTouchTime && Time::Now() - *_startTouchTime < kSlideTime) UseSpell();
}

void SpellGunButton::UseSpell() {
  if (_autoActivation) return;
  onUse.Raise();
  _scaleSequence.Kill();
  _scaleSequence = Tweens::Sequence(this)
                       .Append(Tweens::Scale(GetTransform(), _scale + kPressGrowth, kPressTime))
                       .Join(UiTweens::Fade(_canvasGroup, _disabledAlpha, kPressTime))
                       .Append(Tweens::Scale(GetTransform(), _scale - kPressShrink, kPressTime));
}

void SpellGunButton::SetSpellGunItem(const SpellGunUsing& slot, bool autoActivation) {
  _autoActivation = autoActivation;
  _isItemSet = bool(slot.SpellGunItem);
  _content->SetActive(_isItemSet);
  SetEnabledLook(_interactable);
  SetVfx(_isItemSet && _interactable && !autoActivation);
  if (_isItemSet) ShowItem(slot.SpellGunItem);
}

void SpellGunButton::ShowItem(const Ref<IItem>& item) {
  _iconImage->SetSprite(_itemIcons->GetSprite(item->Key));
  _backgroundImage->SetSprite(_itemConfig->GetSpellGunBackgroundRef(item).Load());
  TypeIndicator->Sprite = _itemConfig->GetInventoryItemIconRefByType(item->ItemType).Load();
  _typeImage->SetSprite(TypeIndicator->Sprite);
  _weaponTypeBig->SetSprite(TypeIndicator->Sprite);
}

void SpellGunButton::SetProgress(float current, float max) {
  const float left = max > 0 ? std::clamp(current / max, 0.f, 1.f) : 0;
  SetInteractable(left <= 0);
  _ringImage->fillAmount = 1 - left;
  for (const Ref<Image>& fill : _reversedFills) fill->fillAmount = left;
  _coolDownTimer->SetText(std::to_string(CeilToInt(current)));
  _coolingDown = left > 0;
  ShowCountdown();
  if (left <= 0 && _isItemSet) PlayReady();
}

void SpellGunButton::PlayReady() {
  if (!_autoActivation) ActivateVfx();
  _scaleSequence.Kill();
  _scaleSequence = Tweens::Scale(GetTransform(), _scale, kReadyTime);
  _canvasGroup->alpha = 1;
}

void SpellGunButton::SetInteractable(bool value) {
  if (std::exchange(_interactable, value) == value) return;
  SetEnabledLook(value);
  if (!_autoActivation) SetVfx(value);
}

void SpellGunButton::SetEnabledLook(bool value) {
  value = value && _isItemSet;
  _shadowBackground->raycastTarget = value && !_autoActivation;
  _backgroundImage->shine = value;
  _canvasGroup->alpha = value ? 1 : _disabledAlpha;
  SetAvailabilityVfx(value);
}

void SpellGunButton::SetLock(bool locked) {
  SetInteractable(!locked);
  _locked = locked;
  _lockIcon->SetActive(locked);
  ShowCountdown();
  for (const Ref<Image>& image : {_backgroundImage, _iconImage, _ringImage}) image->greyscale = locked;
  _canvasGroup->alpha = locked ? kLockedAlpha : 1;
}

void SpellGunButton::ShowCountdown() { _coolDownTimer->GetSceneObject()->SetActive(_coolingDown && !_locked); }

void SpellGunButton::SetVfx(bool active) {
  if (ViewVFX) Switch(_vfxActivationPS, active);
}

void SpellGunButton::SetAvailabilityVfx(bool on) { Switch(_vfxAbilityAvailablePS, on); }

void SpellGunButton::PlayVfxSequence() {
  SetVfx(true);
  _showVFXSequence.Kill();
  _showVFXSequence =
      Tweens::Sequence(this).AppendInterval(_vfxLifeTime).AppendCallback({this, [this] { SetVfx(false); }});
}

void SpellGunButton::ShowWeaponTypeBig(bool flag) {
  TypeIndicator->IsActive = flag;
  _weaponTypeBig->GetSceneObject()->SetActive(flag);
  _iconImage->GetSceneObject()->SetActive(!flag);
}

void SpellGunButton::ResetScale(float newScale) {
  _scaleSequence.Kill();
  _scale = newScale;
  GetTransform()->SetLocalScale(Vector3::One * newScale);
}

void SpellGunButton::SetTutorialVfxActive(bool active) {
  if (_tutorialVfx) _tutorialVfx->SetActive(active);
}

void UsedAbilityIndicator::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _backGround, _icon, _canvasGroup, _lifeTime, _fadeDuration);
}

void UsedAbilityIndicator::Awake() {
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
  _sequence.Restart();
}

}  // namespace torvane
