/*
 * Turns a character's health into a filling, a trail that catches up with it and a rounded-up
 * number, on a canvas bar or one hung in the world. A refresh converts the world point to a canvas
 * point, places the bar, then passes on the share and the number; the share moves the filling at
 * once and restarts one kept tween for the trail. The world variant reuses that path through its
 * overrides, sending both shares to the shader of a separate mesh object whose life it manages
 * itself. Each refresh puts that object back over its character, so stepping aside has to come
 * after it.
 */
#include "game/ui/run/bars/health_bar.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/vantoric_cheat.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/debug/debug_screens.h"
#include "game/ui/run/moveables_screen_base.h"

namespace torvane {
namespace {

constexpr float kTrailSeconds = 0.5f;
// Shares closer than this count as equal, so float noise neither redraws the filling nor restarts
// the trail.
constexpr float kSameShare = 0.0001f;
/// Screen pixels left between a gauge that steps aside and what it keeps clear of.
constexpr float kAsideGap = 4;

/// The bar's own rectangle, read through its transform's handle: every bar in sight is placed in every frame, and
/// another handle to it would write its count, a line of its own for each bar.
RectTransform& OwnRect(const Component& bar) {
  RectTransform* rect = AsRect(bar.GetTransform().Get());
  return rect ? *rect : *RectTransform::Of(bar);
}

}  // namespace

TORVANE_TYPE(HealthBarArmorEffectItem);
TORVANE_TYPE(HealthBarEffectContainer);
TORVANE_TYPE(HealthBar);
TORVANE_TYPE(WorldHealthBar);

void HealthBarArmorEffectItem::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _armorSprite, _brokenArmorSprite, _effectImage);
}

// Fades in over a quarter of the time, holds for half and fades out over the last quarter: an
// `armorTime` of 2 gives 0.5, 1 and 0.5 seconds.
void HealthBarArmorEffectItem::ShowArmorEffect(float armorTime, bool isBroken) {
  _effectImage->SetSprite(isBroken ? _brokenArmorSprite : _armorSprite);
  GetSceneObject()->SetActive(true);

  const auto setAlpha = [this](float alpha) { _effectImage->color.a = alpha; };
  // A second hit may come during a flash: left running, the earlier sequence would write the same
  // alpha and, at its end, hide the object under the new one.
  _armorSequence.Kill();
  _armorSequence = Tweens::Sequence(this)
                       .Append(Tweens::Value(this, 0.0f, 1.0f, armorTime / 4, setAlpha))
                       .AppendInterval(armorTime / 2)
                       .Append(Tweens::Value(this, 1.0f, 0.0f, armorTime / 4, setAlpha))
                       .OnComplete({this, [this] { GetSceneObject()->SetActive(false); }});
}

void HealthBarEffectContainer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _armorEffectItem, _hunterEffectItem, _armorStrikeEffectItem);
}

void HealthBarEffectContainer::SetHunted(bool isHunted) { _hunterEffectItem->SetActive(isHunted); }

void HealthBarEffectContainer::SetArmorStrike(bool isActive) { _armorStrikeEffectItem->SetActive(isActive); }

void HealthBarEffectContainer::HideAll() {
  _armorEffectItem->GetSceneObject()->SetActive(false);
  SetHunted(false);
  SetArmorStrike(false);
}

void HealthBar::Describe(Archive& archive) {
  ProgressBar::Describe(archive);
  TORVANE_FIELDS(archive, _text, _deltaBar, _effectContainer, _isFixed);
  // A prefab may leave these out, so the references among them are tested before use here.
  TORVANE_OPTIONAL_FIELDS(archive, _abilitiesIndicator, _cheatEnemyViewer, _splitArmor, _spaceFromTimer);
}

void HealthBar::Init(std::string hpBarId, bool spaceFromTimerEnable) {
  _hpBarId = std::move(hpBarId);
  if (HPBarIds::IsBoss(_hpBarId) && _spaceFromTimer) _spaceFromTimer->SetActive(spaceFromTimerEnable);
  _effectContainer->HideAll();
  if (_cheatEnemyViewer) _cheatEnemyViewer->Init();
  // A boss's number shows only while the cheat asks for it; other kinds of bar show theirs
  // regardless.
  for (const Ref<Text>& number : _text)
    number->SetEnabled(!HPBarIds::IsBoss(_hpBarId) || VantoricCheat::Get()->ShowBossHP());
}

void HealthBar::RefreshView(float percentage) { RefreshRectOnBar(_bar, percentage); }

void HealthBar::RefreshView(Vector3 worldPosition, Vector2 health, const RectTransform& canvasRect,
                            const Ref<Camera>& camera) {
  RefreshView(MoveablesScreenBase::WorldToCanvasPosition(canvasRect, worldPosition, camera), health);
}

void HealthBar::RefreshView(Vector2 canvasPosition, Vector2 health) {
  // With no maximum there is no share to divide out, so the bar keeps its last place, filling and
  // number.
  if (health.y == 0) return;
  if (!_isFixed) OwnRect(*this).SetAnchoredPosition(canvasPosition);
  // Split marks are placed on their own, at the same point as the character, even when the bar
  // itself is fixed.
  if (_splitArmor) {
    if (!_effectContainerRectTransform) _effectContainerRectTransform = RectTransform::Of(*_effectContainer);
    _effectContainerRectTransform->SetAnchoredPosition(canvasPosition);
  }
  ShowPercent(health.x / health.y);
  ShowNumber(health.x);
}

// Stops the trail first, or its next step would overwrite the share set here. Filling and trail
// then stand level, so a later refresh with the same share starts no animation. The number is left
// as it was.
void HealthBar::UpdatePercents(float percentage) {
  _tween.Kill();
  _shownPercent = percentage;
  RefreshDelta(percentage);
  RefreshView(percentage);
}

void HealthBar::ForcedSetValue(float value) {
  ShowPercent(value);
  ShowNumber(value);
}

Rect HealthBar::ShownScreenRect() const {
  // The bar hangs from its frame, which each kind of bar lifts to its own height over the character.
  return engine::ShownScreenRect(*this).value_or(RectTransform::Of(*this)->ScreenRect());
}

Rect HealthBar::ShownCanvasRect() const {
  const RectTransform& own = OwnRect(*this);
  // A hidden bar answers with its own rectangle alone and leaves the kept measurement untouched.
  if (!GetSceneObject()->ActiveInHierarchy()) return engine::LocalAffine(own).Apply(own.GetRect());
  const Vector2 place = own.LocalPosition().XY();
  // Position is left out of this test on purpose: a bar that only moves keeps its measured shape,
  // and the place is added back at the end.
  if (_shownShapeChanges != own.LayoutChanges() || _shownShapeScale != own.LocalScale() ||
      _shownShapeRotation != own.LocalRotation()) {
    _shownShapeChanges = own.LayoutChanges();
    _shownShapeScale = own.LocalScale();
    _shownShapeRotation = own.LocalRotation();
    const Rect measured = engine::ShownRectInParent(*this).value_or(engine::LocalAffine(own).Apply(own.GetRect()));
    // Kept relative to the bar's place: a box starting at (90, 40) for a bar at (100, 50) is
    // stored as (-10, -10), and once the bar is at (120, 50) it comes out as (110, 40) without
    // measuring again.
    _shownShape = Rect{measured.Min() - place, measured.Size()};
  }
  return Rect{_shownShape.Min() + place, _shownShape.Size()};
}

float HealthBar::ShownReach() const { return ShownCanvasRect().YMax() - OwnRect(*this).AnchoredPosition().y; }

void HealthBar::SetAbilityIndicator(const Ref<WeaponTypeIndicatorState>& state) {
  if (!_abilitiesIndicator) return;
  // The image's parent is what gets switched, so whatever else hangs under it shows and hides
  // along with the icon. It is looked up once and kept.
  if (!_abilitiesIndicatorRoot)
    _abilitiesIndicatorRoot = _abilitiesIndicator->GetTransform()->Parent()->GetSceneObject();
  _abilitiesIndicatorRoot->SetActive(state && state->IsActive);
  if (state) _abilitiesIndicator->SetSprite(state->Sprite);
}

void HealthBar::ShowPercent(float percentage) {
  // The trail starts where the bar is first shown.
  if (!std::exchange(_isInited, true)) RefreshDelta(percentage);
  // Compared with the share last drawn, not the last one asked for, so a run of tiny changes still
  // adds up to a redraw.
  if (std::abs(percentage - _shownPercent) >= kSameShare) {
    _shownPercent = percentage;
    RefreshView(percentage);
  }
  // This compares with the trail, not the filling: an unchanged share still gets past here while
  // the trail lags behind.
  if (std::abs(percentage - _lastPercent) < kSameShare) return;
  // Each refresh sets the trail off again from where it has got to, so that under a refresh every frame it closes in
  // on the bar ever more slowly, rather than sliding there in a fixed time.
  _trailFrom = _lastPercent;
  // With the trail at 1 and a new share of 0.6, progress 0.5 puts it at 0.8; a hit to 0.4 at that
  // moment sets it off again from 0.8 towards 0.4.
  _trailTo = percentage;
  if (_tween) return _tween.Restart();
  // The callback reads both ends from the fields at each step, so restarting the same tween picks
  // up new ones. Auto-kill is off to keep it for that, and the last step takes the target itself,
  // free of rounding error.
  _tween = Tweens::Custom(this, kTrailSeconds, nullptr, [this](float progress) {
             RefreshDelta(progress == 1 ? _trailTo : _trailFrom + (_trailTo - _trailFrom) * progress);
           }).SetAutoKill(false);
}

void HealthBar::ShowNumber(float health) {
  // Rounded up, so that 0.2 health left reads as 1 and not as 0. The texts are rewritten only when
  // the whole number changes.
  const int number = CeilToInt(health);
  if (std::exchange(_shownNumber, number) == number) return;
  for (const Ref<Text>& text : _text) text->SetText(std::to_string(number));
}

void HealthBar::RefreshDelta(float percentage) {
  // Recorded even without a trail to draw, since the next change is measured from it.
  _lastPercent = percentage;
  if (_deltaBar) RefreshRectOnBar(_deltaBar, percentage);
}

void WorldHealthBar::Describe(Archive& archive) {
  HealthBar::Describe(archive);
  TORVANE_FIELDS(archive, _worldPrefab, _offset);
}

void WorldHealthBar::Awake() {
  HealthBar::Awake();
  WorldCopy();
}

// Covers a canvas that is hidden while no refresh comes. It only hides; showing the copy again is
// left to the next refresh.
void WorldHealthBar::LateUpdate() {
  if (_worldHealthBarInstance && !IsOnShownCanvas()) _worldHealthBarInstance->GetSceneObject()->SetActive(false);
}

bool WorldHealthBar::IsOnShownCanvas() const {
  const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
  return canvas && canvas->IsShown();
}

void WorldHealthBar::OnDisable() {
  HealthBar::OnDisable();
  if (_worldHealthBarInstance) _worldHealthBarInstance->GetSceneObject()->SetActive(false);
}

// The copy is made without a parent, so it would outlive the bar if it were not destroyed here.
void WorldHealthBar::OnDestroy() {
  Destroy(_worldHealthBarInstance ? _worldHealthBarInstance->GetSceneObject() : nullptr);
  HealthBar::OnDestroy();
}

Rect AsideClearOf(const Rect& keepClear) { return keepClear.Grown(kAsideGap); }

// With a size of 40, a lean of 12 gives true and -12 gives false, while 8 is within the quarter of
// 10 and keeps the earlier side.
bool SideLeanedTo(bool leans, float lean, float size) { return std::abs(lean) > size / 4 ? lean > 0 : leans; }

void WorldHealthBar::StepAsideOf(const Rect& bar, const std::optional<Rect>& body, const Ref<Camera>& camera) {
  const std::optional<Rect> shown = GaugeScreenRect(camera);
  // An empty result also covers a missing copy or camera, so both exist past this point.
  if (!shown) return;
  const Ref<Transform> gauge = WorldCopy()->GetTransform();
  const Vector3 centre = gauge->Position();
  const Vector3 up = gauge->Up() * (gauge->LossyScale().y / 2);
  const Vector3 right = gauge->Right() * (gauge->LossyScale().x / 2);
  // The screen pixels that half the gauge's height and half its width span, signed as its up and right run along the
  // view.
  const Vector3 middle = camera->WorldToScreenPoint(centre);
  const float halfHeight = camera->WorldToScreenPoint(centre + up).y - middle.y;
  const float halfWidth = camera->WorldToScreenPoint(centre + right).x - middle.x;
  // Seen nearly edge-on, the gauge spans almost no pixels, and dividing by that would throw it far
  // away.
  if (std::abs(halfHeight) < 0.5f || std::abs(halfWidth) < 0.5f) return;

  const float upward = UpwardOff(bar, *shown);
  const Rect stepped{shown->Min() + Vector2{0, upward}, shown->Size()};
  // Measured from where the upward step leaves the gauge, since that step may already have taken
  // it off the body.
  const float across = body ? AcrossBeside(*body, stepped) : 0;
  // Pixels become world distance through the half sizes: 15 pixels up with a half height of 10
  // moves it by 1.5 times `up`. A negative half size turns the sign round, so the step still goes
  // the right way on the screen.
  if (upward != 0 || across != 0)
    gauge->SetPosition(centre + up * (upward / halfHeight) + right * (across / halfWidth));
}

float WorldHealthBar::UpwardOff(const Rect& bar, const Rect& shown) {
  // Over his bar or under it, whichever side the pet's gauge leans to: so it stays over the pet, rather than off to
  // one side of it past his bar and number.
  const Rect clear = AsideClearOf(bar);
  // Updated even without an overlap, so the side is already settled when the two meet. For a clear
  // area from 100 to 140 and a gauge from 130 to 150, the lean is 20, over the quarter of 10: it
  // goes up, by 140 - 130 = 10.
  _leansUp = SideLeanedTo(_leansUp, shown.Center().y - clear.Center().y, clear.height);
  if (!shown.Overlaps(clear)) return 0;
  return _leansUp ? clear.YMax() - shown.YMin() : clear.YMin() - shown.YMax();
}

float WorldHealthBar::AcrossBeside(const Rect& body, const Rect& stepped) {
  // Under his bar, a pet that stands at his back would hang it across his belt: it goes on beside his body instead,
  // to the side that it leans to, still over the pet.
  const Rect beside = AsideClearOf(body);
  if (!stepped.Overlaps(beside)) return 0;
  // The threshold here is a quarter of the gauge's own width, and the side is reconsidered only
  // during an overlap.
  _leansRight = SideLeanedTo(_leansRight, stepped.Center().x - beside.Center().x, stepped.width);
  return _leansRight ? beside.XMax() - stepped.XMin() : beside.XMin() - stepped.XMax();
}

std::optional<Rect> WorldHealthBar::GaugeScreenRect(const Ref<Camera>& camera) {
  const Ref<MeshRenderer>& copy = WorldCopy();
  if (!copy || !camera || !copy->GetSceneObject()->ActiveSelf()) return std::nullopt;
  const Ref<Transform> gauge = copy->GetTransform();
  const Vector3 centre = gauge->Position(), size = gauge->LossyScale();
  const Vector3 right = gauge->Right() * (size.x / 2), up = gauge->Up() * (size.y / 2);
  const Vector2 middle = camera->WorldToScreenPoint(centre).XY();
  const Vector2 corner = camera->WorldToScreenPoint(centre + right + up).XY();
  const Vector2 half{std::abs(corner.x - middle.x), std::abs(corner.y - middle.y)};
  if (half.x < 1) return std::nullopt;
  return Rect::MinMax(middle - half, middle + half);
}

const Ref<MeshRenderer>& WorldHealthBar::WorldCopy() {
  // Made on first need and again after its destruction; without a prefab the result stays null,
  // which callers have to test.
  if (!_worldHealthBarInstance && _worldPrefab) _worldHealthBarInstance = Instantiate(_worldPrefab);
  return _worldHealthBarInstance;
}

void WorldHealthBar::RefreshView(float percentage) { SetShaderValue("_HealthAmount", percentage); }

void WorldHealthBar::RefreshDelta(float percentage) {
  HealthBar::RefreshDelta(percentage);
  SetShaderValue("_DeltaAmount", percentage);
}

void WorldHealthBar::SetShaderValue(const char* name, float value) {
  const Ref<MeshRenderer>& copy = WorldCopy();
  if (!copy) return;
  // Starts from the block already set, because the filling and the trail share it: a fresh one
  // would drop the other's value.
  MaterialPropertyBlock block = copy->GetPropertyBlock();
  block.SetFloat(name, value);
  copy->SetPropertyBlock(std::move(block));
}

void WorldHealthBar::RefreshView(Vector3 worldPosition, Vector2 health, const RectTransform& canvasRect,
                                 const Ref<Camera>& camera) {
  // The base call reaches the shader through the overridden share methods. It gives up early on a
  // zero maximum, yet the copy is still placed below.
  HealthBar::RefreshView(worldPosition, health, canvasRect, camera);
  const Ref<MeshRenderer>& copy = WorldCopy();
  if (!copy || !camera) return;
  copy->GetSceneObject()->SetActive(IsOnShownCanvas());
  const Ref<Transform> bar = copy->GetTransform();
  const Ref<Transform> eye = camera->GetTransform();
  const Vector3 forward = (bar->Position() - eye->Position()).Normalized();
  // Crossing the view direction with the camera's right gives an up that keeps the bar level in
  // the view.
  bar->SetRotation(Quaternion::LookRotation(forward, Vector3::Cross(forward, eye->Right())));
  bar->SetPosition(worldPosition);
  // The offset goes on after the world position, which would otherwise overwrite it.
  bar->SetLocalPosition(bar->LocalPosition() + _offset);
}

}  // namespace torvane
