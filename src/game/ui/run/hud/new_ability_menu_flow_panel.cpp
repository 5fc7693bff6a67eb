#include <algorithm>
#include <deque>

#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/layout/wide_window_placement.h"

namespace torvane {

/// Announces each new ability by its name and description, one after another. It lies over the HUD's top row, out of
/// the fight, or beside the room in a window that leaves room there: the health bars keep under it while it shows over
/// the top row, as they do under that row. Its bare panel comes as what it covers goes, and goes as that comes back,
/// its words showing only while it is whole: the top row is never left bare between the two, and the words of the two
/// never show through each other.
class NewAbilityMenuFlowPanel final : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _header, _info, _canvas, _appearTime, _showTime, _disappearTime, _disableIfScreenOpened);
    TORVANE_OPTIONAL_FIELDS(archive, _covers);
  }

 private:
  void Start() override {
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
    SetWordsAlpha(0);
    Tween sequence = Tweens::Sequence(this).Append(UiTweens::Fade(_canvas, 1, _appearTime));
    sequence = JoinCovers(sequence, 0, _appearTime)
                   .Append(FadeWords(1))
                   .AppendInterval(std::max(_showTime - 2 * kWordsFadeTime, 0.f))
                   .Append(FadeWords(0))
                   .Append(UiTweens::Fade(_canvas, 0, _disappearTime));
    _lastSequence = JoinCovers(sequence, 1, _disappearTime).OnComplete({this, &NewAbilityMenuFlowPanel::ShowNext});
  }

  /// Joins to the last step of `sequence` the fade of everything the panel covers to `alpha`: nothing, where a window
  /// about as wide as it is tall, or wider, puts the panel beside the room.
  Tween JoinCovers(Tween sequence, float alpha, float duration) const {
    if (!LiesOverTheTopRow()) return sequence;
    for (const Ref<CanvasGroup>& cover : _covers) sequence = sequence.Join(UiTweens::Fade(cover, alpha, duration));
    return sequence;
  }

  bool LiesOverTheTopRow() const {
    const Ref<WideWindowPlacement> placement = GetComponent<WideWindowPlacement>();
    return !placement || placement->PlacedTall();
  }

  Tween FadeWords(float alpha) {
    return Tweens::Sequence(this)
        .Append(UiTweens::Fade(_header, alpha, kWordsFadeTime))
        .Join(UiTweens::Fade(_info, alpha, kWordsFadeTime));
  }

  void SetWordsAlpha(float alpha) {
    for (const Ref<Text>& words : {_header, _info}) words->color.a = alpha;
  }

  void ShowCovers() {
    for (const Ref<CanvasGroup>& cover : _covers) {
      if (cover) cover->alpha = 1;
    }
  }

  void OnScreenOpen(const std::string& name) {
    if (std::ranges::count(_disableIfScreenOpened, name) == 0) return;
    _lastSequence.Kill();
    _abilityToShow.clear();
    _canvas->alpha = 0;
    ShowCovers();
  }

  /// Within the panel's hold, at either end of it.
  static constexpr float kWordsFadeTime = 0.15f;

  Ref<Text> _header;
  Ref<Text> _info;
  Ref<CanvasGroup> _canvas;
  float _appearTime = 0.3f;
  float _showTime = 3;
  float _disappearTime = 0.3f;
  std::vector<std::string> _disableIfScreenOpened = {ScreensNames::LoadingScreen};
  /// The parts of the top row that lie under the panel.
  std::vector<Ref<CanvasGroup>> _covers;

  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<ScreenManager> _screenManager;
  std::deque<std::string> _abilityToShow;
  Tween _lastSequence;
};
TORVANE_TYPE(NewAbilityMenuFlowPanel);

}  // namespace torvane
