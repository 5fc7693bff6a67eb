#include <deque>

#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

/// Announces each new ability by its name and description, one after another. It steps aside of the hero's health
/// bar, which would pass under it as he walks up to the top gate, where abilities are often given.
class NewAbilityMenuFlowPanel final : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _header, _info, _canvas, _appearTime, _showTime, _disappearTime, _disableIfScreenOpened,
                   _asideMargin);
  }

 private:
  /// Where it stands: the point of the screen that it hangs from by the same point of its own, and how far from there.
  struct Place {
    Vector2 anchor;
    Vector2 position;
  };

  void Start() override {
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    _laidOut = {rect->AnchorMin(), rect->AnchoredPosition()};
    if (!_screenManager) return;
    _abilitiesViewManager->OnNewEffectAdd.Subscribe(this, &NewAbilityMenuFlowPanel::Announce);
    _screenManager->OnScreenOpen.Subscribe(this, &NewAbilityMenuFlowPanel::OnScreenOpen);
  }

  void Announce(const std::string& ability) {
    _abilityToShow.push_back(ability);
    if (!_lastSequence.IsPlaying()) ShowNext();
  }

  void ShowNext() {
    if (_abilityToShow.empty()) return;
    AbilityTexts::Show(_abilityToShow.front(), _header, _info);
    _abilityToShow.pop_front();
    // Each shows in its own place unless the bar is there.
    if (std::exchange(_aside, false)) MoveTo(_laidOut);
    _lastSequence = Tweens::Sequence(this)
                        .Append(UiTweens::Fade(_canvas, 1, _appearTime))
                        .AppendInterval(_showTime)
                        .Append(UiTweens::Fade(_canvas, 0, _disappearTime))
                        .OnComplete({this, &NewAbilityMenuFlowPanel::ShowNext});
  }

  /// The bar moves under it or it under the bar, so it looks every frame while it shows; its two places lie far enough
  /// apart that the bar is never under both.
  void LateUpdate() override {
    if (_canvas->alpha <= 0 || !_screenManager) return;
    const Ref<HPBarsScreen> bars = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars);
    const std::optional<Rect> bar = bars ? bars->PlayerBarScreenRect() : std::nullopt;
    if (!bar || !RectTransform::Of(*this)->ScreenRect().Overlaps(*bar)) return;
    _aside = !_aside;
    MoveTo(_aside ? Place{{0.5f, 0}, {0, _asideMargin}} : _laidOut);
  }

  void MoveTo(Place place) {
    const Ref<RectTransform> rect = RectTransform::Of(*this);
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.anchor);
    rect->SetAnchoredPosition(place.position);
  }

  void OnScreenOpen(const std::string& name) {
    if (std::ranges::count(_disableIfScreenOpened, name) == 0) return;
    _lastSequence.Kill();
    _abilityToShow.clear();
    _canvas->alpha = 0;
  }

  Ref<Text> _header;
  Ref<Text> _info;
  Ref<CanvasGroup> _canvas;
  float _appearTime = 0.3f;
  float _showTime = 3;
  float _disappearTime = 0.3f;
  std::vector<std::string> _disableIfScreenOpened = {ScreensNames::LoadingScreen};
  /// Canvas units from the bottom of the screen to where it stands aside: above the stick and the spell buttons.
  float _asideMargin = 560;

  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<ScreenManager> _screenManager;
  std::deque<std::string> _abilityToShow;
  Tween _lastSequence;
  Place _laidOut;
  bool _aside = false;
};
TORVANE_TYPE(NewAbilityMenuFlowPanel);

}  // namespace torvane
