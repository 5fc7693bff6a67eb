#pragma once

#include "engine/tween/tweens.h"
#include "game/ui/widgets/bars/progress_bar.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace torvane {

class CheatEnemyViewer;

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
  static bool IsBossBar(std::string_view barId) { return barId.find("Boss") != std::string_view::npos; }

  using ProgressBar::RefreshView;
  void Describe(Archive& archive) override;

  void Init(std::string hpBarId);
  /// `health` is the current and the maximum.
  void RefreshView(Vector2 canvasPosition, Vector2 health);
  /// Shows a share at once, with no trail.
  void UpdatePercents(float percentage);
  void ForcedSetValue(float value);
  void ClearDelta() { UpdatePercents(_shownPercent); }
  /// No sprite hides it.
  void SetAbilityIndicator(const Shared<Sprite>& sprite);

  const std::string& BarId() const { return _hpBarId; }
  const Ref<HealthBarEffectContainer>& EffectContainer() const { return _effectContainer; }
  /// A developer's panel; most bars have none.
  const Ref<torvane::CheatEnemyViewer>& CheatEnemyViewer() const { return _cheatEnemyViewer; }

 private:
  void ShowPercent(float percentage);
  void ShowNumber(float health);
  void RefreshDelta(float percentage);

  std::vector<Ref<Text>> _text;
  Ref<RectTransform> _deltaBar;
  Ref<HealthBarEffectContainer> _effectContainer;
  Ref<Image> _abilitiesIndicator;
  Ref<torvane::CheatEnemyViewer> _cheatEnemyViewer;
  bool _isFixed = false;

  std::string _hpBarId;
  float _shownPercent = 1;
  /// Where the trail has got to.
  float _lastPercent = 1;
  std::optional<int> _shownNumber;
  Tween _tween;
};

}  // namespace torvane
