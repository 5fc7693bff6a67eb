#pragma once

#include "engine/tween/tween.h"
#include "game/ui/widgets/bars/progress_bar.h"

namespace engine {
class Camera;
class Image;
class MeshRenderer;
class RectTransform;
class Sprite;
}  // namespace engine

namespace torvane {

class CheatEnemyViewer;
class WeaponTypeIndicatorState;

/// The shield that flashes on a bar when armour takes a hit, or breaks.
class HealthBarArmorEffectItem : public Component {
 public:
  void Describe(Archive& archive) override;
  void ShowArmorEffect(float armorTime, bool isBroken);

 private:
  Shared<Sprite> _armorSprite;
  Shared<Sprite> _brokenArmorSprite;
  Ref<Image> _effectImage;
  Tween _armorSequence;
};

/// The marks beside a bar.
class HealthBarEffectContainer : public Component {
 public:
  void Describe(Archive& archive) override;

  void ShowArmorEffect(float armorTime, bool isBroken) { _armorEffectItem->ShowArmorEffect(armorTime, isBroken); }
  void SetHunted(bool isHunted);
  void SetArmorStrike(bool isActive);
  void HideAll();

 private:
  Ref<HealthBarArmorEffectItem> _armorEffectItem;
  Ref<SceneObject> _hunterEffectItem;
  Ref<SceneObject> _armorStrikeEffectItem;
};

/// The bar over a character. A paler bar trails behind it, to show what a hit has taken.
class HealthBar : public ProgressBar {
 public:
  using ProgressBar::RefreshView;
  void Describe(Archive& archive) override;

  /// A boss's bar leaves room for a countdown over it when `spaceFromTimerEnable`.
  void Init(std::string hpBarId, bool spaceFromTimerEnable = false);
  /// Shows the filling at once; the trail follows by itself.
  void RefreshView(float percentage) override;
  /// Follows a point of the world, as the camera sees it over the canvas. `health` is the current and the maximum.
  virtual void RefreshView(Vector3 worldPosition, Vector2 health, const RectTransform& canvasRect,
                           const Ref<Camera>& camera);
  void RefreshView(Vector2 canvasPosition, Vector2 health);
  /// Shows a share at once, with no trail.
  void UpdatePercents(float percentage);
  void ForcedSetValue(float value);
  void ClearDelta() { UpdatePercents(_shownPercent); }
  /// No state hides it.
  void SetAbilityIndicator(const Ref<WeaponTypeIndicatorState>& state);
  /// All of it that shows, in screen pixels.
  Rect ShownScreenRect() const;
  /// The same in the space of the canvas that holds it, from the poses of its parts rather than their places on the
  /// screen, which its move every frame would leave to be worked out again. Their box about its place is measured again
  /// only once something under it has changed its layout or moved, or it has been scaled or turned: every bar by the
  /// top of the view asks for it in every frame.
  Rect ShownCanvasRect() const;
  /// How far over its point the top of that reaches, in the canvas's units.
  float ShownReach() const;

  const std::string& BarId() const { return _hpBarId; }
  /// It stays where it was laid out, rather than following a character.
  bool IsFixed() const { return _isFixed; }
  const Ref<HealthBarEffectContainer>& EffectContainer() const { return _effectContainer; }
  /// A developer's panel; most bars have none.
  const Ref<torvane::CheatEnemyViewer>& CheatEnemyViewer() const { return _cheatEnemyViewer; }

 protected:
  virtual void RefreshDelta(float percentage);

 private:
  void ShowPercent(float percentage);
  void ShowNumber(float health);

  // What placing a bar reads comes first, together: every bar in sight is placed in every frame.
  std::vector<Ref<Text>> _text;
  bool _isFixed = false;
  /// The marks follow the character by themselves, rather than with the bar.
  bool _splitArmor = false;
  bool _isInited = false;
  float _shownPercent = 1;
  /// Where the trail has got to, and where its animation set off from and is heading.
  float _lastPercent = 1;
  float _trailFrom = 1;
  float _trailTo = 1;
  std::optional<int> _shownNumber;
  /// The box of its parts about its place, as last measured, with its rectangle's count of changes, its scale and its
  /// turn then.
  mutable Rect _shownShape;
  mutable std::optional<uint32_t> _shownShapeChanges;
  mutable Vector3 _shownShapeScale;
  mutable Quaternion _shownShapeRotation;

  Ref<RectTransform> _deltaBar;
  Ref<HealthBarEffectContainer> _effectContainer;
  Ref<Image> _abilitiesIndicator;
  Ref<torvane::CheatEnemyViewer> _cheatEnemyViewer;
  /// Pushes a boss's bar below a countdown.
  Ref<SceneObject> _spaceFromTimer;

  Ref<RectTransform> _effectContainerRectTransform;
  Ref<SceneObject> _abilitiesIndicatorRoot;
  std::string _hpBarId;
  Tween _tween;
};

/// `keepClear` (screen pixels) widened by the gap that a bar stepping aside of it leaves round it.
Rect AsideClearOf(const Rect& keepClear);
/// The side, true for up or right, that a bar steps to off what it keeps clear of, its middle `lean` off that one's
/// that way: the side that it leans to, or, while it leans by no more than a quarter of `size`, `leans`, the one that
/// it last took, so that a bar about level does not flicker from one side to the other.
bool SideLeanedTo(bool leans, float lean, float size);

/// A bar that hangs in the world over its character, facing the camera, in place of one drawn on the canvas.
class WorldHealthBar : public HealthBar {
 public:
  using HealthBar::RefreshView;
  void Describe(Archive& archive) override;

  void RefreshView(float percentage) override;
  void RefreshView(Vector3 worldPosition, Vector2 health, const RectTransform& canvasRect,
                   const Ref<Camera>& camera) override;
  /// Made again if the room that held it has ended.
  const Ref<MeshRenderer>& WorldCopy();
  /// Moves the gauge up or down the view, to the side it leans to, just far enough that it covers nothing of `bar`
  /// (screen pixels), and then across it, to the side it leans to, off `body`, which stands under the bar. Called after
  /// each placement.
  void StepAsideOf(const Rect& bar, const std::optional<Rect>& body, const Ref<Camera>& camera);
  /// Where the gauge shows on the screen (pixels), while it is shown.
  std::optional<Rect> GaugeScreenRect(const Ref<Camera>& camera);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RefreshDelta(float percentage) override;

 private:
  void SetShaderValue(const char* name, float value);
  /// The copy hangs in the world, where no canvas hides it: it shows only while the bars' screen does.
  bool IsOnShownCanvas() const;
  /// How far the gauge, shown at `shown`, goes up the screen (down, if less than 0) to cover nothing of `bar`.
  float UpwardOff(const Rect& bar, const Rect& shown);
  /// How far the gauge, stepped to `stepped`, goes on across the screen to stand beside `body`.
  float AcrossBeside(const Rect& body, const Rect& stepped);

  Ref<MeshRenderer> _worldPrefab;
  Ref<MeshRenderer> _worldHealthBarInstance;
  Vector3 _offset;
  /// The sides it last stepped to, over or under a bar and right or left of a body, each kept while it is about level
  /// with what it keeps clear of, so that it does not flicker from one side to the other.
  bool _leansUp = true;
  bool _leansRight = true;
};

}  // namespace torvane
