#pragma once

#include <optional>

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"
#include "game/ui/screens/screen_data.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace torvane {

class BaseEffect;
class StringSpriteRefPairContainer;

/// An ability's picture on the HUD, under a second copy that fills up or drains.
class AbilityIconView : public Component {
 public:
  void Describe(Archive& archive) override;

  void Set(const std::string& key);
  void BottomToTop();
  void TopToBottom();
  void SetFilledValue(float value);
  /// The callback follows a second later.
  void ViewVfx(Action<> callback = {});

 private:
  Ref<Image> _icon;
  Ref<Image> _filledIcon;
  Ref<ParticleSystem> _vfx;
  Inject<StringSpriteRefPairContainer> _icons{"AbilityIcons"};
};

/// Draws what an ability reports on a view. It listens for as long as both live.
class AbilityIcon : public Object {
 public:
  /// Empty for an effect that reports nothing.
  static Shared<AbilityIcon> For(const Ref<BaseEffect>& effect);

  explicit AbilityIcon(std::string key) : _key(std::move(key)) {}

  const std::string& Key() const { return _key; }
  /// Each new icon has the screen make new views for all: a view after the first shows what the one before it showed.
  void Init(Ref<AbilityIconView> view);

 protected:
  virtual void Subscribe() = 0;
  /// The first view's look.
  virtual void SetUpView() {}

  void Burst() { _abilityIconView->ViewVfx(); }
  /// Plays the burst, and hides the view a second later.
  void BurstAndHide();
  void Fill(float value);
  void FillByCount(int count, int max) { Fill(1 - static_cast<float>(count) / static_cast<float>(max)); }
  void FillFromTheTop(bool fromTheTop);
  void SetVisible(bool isVisible);

 private:
  /// What the view shows: an ability may report only now and then, a buff only as it starts and ends.
  struct Look {
    std::optional<float> fill;
    std::optional<bool> fromTheTop;
    std::optional<bool> visible;
  };

  void ShowLook();

  Ref<AbilityIconView> _abilityIconView;
  std::string _key;
  bool _isSubscribed = false;
  Look _look;
};

/// The icons that the strip shows.
class AbilityIconsViewScreenData : public IScreenData {
 public:
  explicit AbilityIconsViewScreenData(std::vector<Ref<AbilityIcon>> abilityIcons)
      : AbilityIcons(std::move(abilityIcons)) {}

  std::vector<Ref<AbilityIcon>> AbilityIcons;
};

}  // namespace torvane
