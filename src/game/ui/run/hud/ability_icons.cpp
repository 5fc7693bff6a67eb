/*
 * Draws the strip of ability icons and keeps each one in step with its ability. AbilityIcon::For
 * picks an icon class by the interface that an effect implements, and the screen makes a view for
 * each icon it has room for and hands it over through Init. From then on the ability's events
 * drive the icon, which changes its view and also records the fill, direction and visibility. New
 * screen data destroys the views but not the icons, so that record carries the picture over to the
 * next view.
 */
#include "game/ui/run/hud/ability_icons.h"

#include "engine/inject/container.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/effects/base_effect.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {
namespace {

/// How long after its burst starts an icon's callback comes, in game time.
constexpr float kBurstSeconds = 1;

// Holds the ability under its own interface, so that the icons below reach that interface's events
// without a cast.
template <class Ability>
class IconOf : public AbilityIcon {
 public:
  IconOf(std::string key, Ref<Ability> ability) : AbilityIcon(std::move(key)), _ability(std::move(ability)) {}

 protected:
  Ref<Ability> _ability;
};

class TimerAbilityIcon final : public IconOf<ITimerAbility> {
 public:
  using IconOf::IconOf;

 private:
  void SetUpView() override { FillFromTheTop(false); }
  void Subscribe() override {
    _ability->OnAbilityWorked.Subscribe(this, [this] { Burst(); });
    _ability->OnUpdateTimer.Subscribe(this, [this](float value) { Fill(value); });
  }
};

// Shown only between the buff's start and its end: a timer report moves the fill but does not show
// the view.
class BuffAbilityIcon final : public IconOf<IBuffAbility> {
 public:
  using IconOf::IconOf;

 private:
  void SetUpView() override {
    FillFromTheTop(true);
    SetVisible(false);
  }
  void Subscribe() override {
    _ability->OnStartBuff.Subscribe(this, [this] {
      SetVisible(true);
      Burst();
    });
    _ability->OnUpdateBuffTimer.Subscribe(this, [this](float value) { Fill(value); });
    _ability->OnEndBuff.Subscribe(this, [this] { SetVisible(false); });
  }
};

// Two timers share one fill, so each report sets the direction before the value: from the top for
// the ability's own timer, from the bottom for the buff's. Until the first report the view stays
// as the prefab has it.
class TimerBuffAbilityIcon final : public IconOf<ITimerBuffAbility> {
 public:
  using IconOf::IconOf;

 private:
  void Subscribe() override {
    _ability->OnAbilityWorked.Subscribe(this, [this] { Burst(); });
    _ability->OnUpdateTimer.Subscribe(this, [this](float value) {
      FillFromTheTop(true);
      Fill(value);
    });
    _ability->OnUpdateBuffTimer.Subscribe(this, [this](float value) {
      FillFromTheTop(false);
      Fill(value);
    });
  }
};

// The fill is the share still to go: a count of 3 out of 4 gives 1 - 0.75 = 0.25, and 4 out of 4
// gives 0. When the ability works the fill returns to 1, as for a count of 0.
class CounterAbilityIcon final : public IconOf<ICounterAbility> {
 public:
  using IconOf::IconOf;

 private:
  void SetUpView() override { FillFromTheTop(false); }
  void Subscribe() override {
    _ability->OnAbilityWorked.Subscribe(this, [this] {
      Burst();
      Fill(1);
    });
    _ability->OnUpdateCounter.Subscribe(this, [this](int count, int max) { FillByCount(count, max); });
  }
};

class CounterAndEverWorkedAbilityIcon final : public IconOf<ICounterAndEverWorkedAbility> {
 public:
  using IconOf::IconOf;

 private:
  void SetUpView() override {
    FillFromTheTop(true);
    // Init subscribes before it sets up the view, so a count reported from within this call
    // already reaches the icon.
    if (_ability) _ability->UpdateAbility();
  }
  void Subscribe() override {
    _ability->OnAbilityWorked.Subscribe(this, [this] { Burst(); });
    _ability->OnUpdateCounter.Subscribe(this, [this](int count, int max) { FillByCount(count, max); });
  }
};

class RechargeableAbilityIcon final : public IconOf<IRechargeableAbility> {
 public:
  using IconOf::IconOf;

 private:
  void SetUpView() override {
    FillFromTheTop(false);
    SetVisible(false);
  }
  void Subscribe() override {
    _ability->OnStartRecharge.Subscribe(this, [this] { SetVisible(true); });
    _ability->OnUpdateTimer.Subscribe(this, [this](float value) {
      // The hiding that follows a burst comes a second late and may fall into the next recharge;
      // showing the view at each report brings it back.
      SetVisible(true);
      Fill(value);
    });
    _ability->OnEndRecharge.Subscribe(this, [this] { BurstAndHide(); });
  }
};

}  // namespace

/// The strip of the hero's ability icons. Those for which its grids have no room are not shown.
class AbilityIconsViewScreen final : public ScreenBase {
 public:
  void Describe(Archive& archive) override {
    ScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _iconsGreeds, _maxIconsToGreed, _prefab);
  }

  void SetData(Shared<IScreenData> screenData) override {
    // The old views go even if the new data is empty or of another type, which leaves the strip
    // bare.
    for (const Ref<AbilityIconView>& view : std::exchange(_views, {})) Destroy(view->GetSceneObject());
    const auto data = screenData.As<AbilityIconsViewScreenData>();
    if (!data) return;

    for (const Ref<AbilityIcon>& icon : data->AbilityIcons) {
      // Counts the views made, not the icons seen, so an empty icon takes up no place. With 9 to a
      // grid, views 0 to 8 go to grid 0 and the tenth to grid 1. The divisor must be above zero.
      const size_t grid = _views.size() / static_cast<size_t>(_maxIconsToGreed);
      if (!icon || grid >= _iconsGreeds.size()) continue;
      _views.push_back(_container->Instantiate(_prefab, _iconsGreeds[grid])->GetComponent<AbilityIconView>());
      _views.back()->Set(icon->Key());
      icon->Init(_views.back());
    }
  }

 private:
  std::vector<Ref<Transform>> _iconsGreeds;
  int _maxIconsToGreed = 9;
  Ref<SceneObject> _prefab;
  Inject<Container> _container;
  std::vector<Ref<AbilityIconView>> _views;
};

TORVANE_TYPE(AbilityIconsViewScreen);
TORVANE_TYPE(AbilityIconView);

void AbilityIconView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _icon, _filledIcon, _vfx);
}

void AbilityIconView::Set(const std::string& key) {
  const Shared<Sprite> sprite = _icons->GetSprite(key);
  _icon->SetSprite(sprite);
  _filledIcon->SetSprite(sprite);
}

void AbilityIconView::BottomToTop() { _filledIcon->fillReversed = false; }

void AbilityIconView::TopToBottom() { _filledIcon->fillReversed = true; }

// Clamped here because a count past its maximum gives a negative share: 5 out of 4 is -0.25, drawn
// as 0.
void AbilityIconView::SetFilledValue(float value) { _filledIcon->fillAmount = Clamp01(value); }

void AbilityIconView::ViewVfx(Action<> callback) {
  _vfx->Play();
  if (callback) Tweens::Sequence(this).AppendInterval(kBurstSeconds).OnComplete(std::move(callback));
}

// The first interface that matches decides, so the order matters for an effect with several. The
// effect must not be empty, as its type name is read first. A counter that declines an icon gets
// none, even if it also matches a later interface.
Shared<AbilityIcon> AbilityIcon::For(const Ref<BaseEffect>& effect) {
  const std::string& key = effect->EffectTypeName();
  if (const auto ability = effect.As<ITimerAbility>()) return New<TimerAbilityIcon>(key, ability);
  if (const auto ability = effect.As<IBuffAbility>()) return New<BuffAbilityIcon>(key, ability);
  if (const auto ability = effect.As<ITimerBuffAbility>()) return New<TimerBuffAbilityIcon>(key, ability);
  if (const auto ability = effect.As<ICounterAbility>())
    return ability->IsViewIconEffect() ? New<CounterAbilityIcon>(key, ability) : nullptr;
  if (const auto ability = effect.As<ICounterAndEverWorkedAbility>())
    return New<CounterAndEverWorkedAbilityIcon>(key, ability);
  if (const auto ability = effect.As<IRechargeableAbility>()) return New<RechargeableAbilityIcon>(key, ability);
  return nullptr;
}

// Only the first view subscribes; doing so for later ones would handle each report twice.
void AbilityIcon::Init(Ref<AbilityIconView> view) {
  _abilityIconView = std::move(view);
  if (std::exchange(_isSubscribed, true)) return ShowLook();
  Subscribe();
  SetUpView();
}

// Values never set are skipped, which leaves the prefab's own state in place.
void AbilityIcon::ShowLook() {
  if (_look.fromTheTop) FillFromTheTop(*_look.fromTheTop);
  if (_look.fill) Fill(*_look.fill);
  if (_look.visible) SetVisible(*_look.visible);
}

void AbilityIcon::BurstAndHide() {
  // A view made in that second starts hidden.
  _look.visible = false;
  // The callback keeps this view rather than reading the field, which may hold a newer view by the
  // time the second is up.
  const Ref<AbilityIconView> view = _abilityIconView;
  view->ViewVfx({this, [view] { view->GetSceneObject()->SetActive(false); }});
}

void AbilityIcon::Fill(float value) {
  _look.fill = value;
  _abilityIconView->SetFilledValue(value);
}

void AbilityIcon::FillFromTheTop(bool fromTheTop) {
  _look.fromTheTop = fromTheTop;
  fromTheTop ? _abilityIconView->TopToBottom() : _abilityIconView->BottomToTop();
}

void AbilityIcon::SetVisible(bool isVisible) {
  _look.visible = isVisible;
  _abilityIconView->GetSceneObject()->SetActive(isVisible);
}

}  // namespace torvane
