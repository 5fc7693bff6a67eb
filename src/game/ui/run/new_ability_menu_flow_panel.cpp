/*
 * Queues the names of new abilities and shows them one at a time, each as a fade in, a hold and a
 * fade out. The end of one sequence starts the next, so the queue drains by itself. The opening of
 * a listed screen cuts this short and empties the queue.
 */
#include <deque>

#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/ui/run/abilities_view_manager.h"
#include "game/ui/screens/screen_manager.h"
#include "game/ui/screens/screens_names.h"

namespace torvane {

/// Announces each new ability by its name and description, one after another.
class NewAbilityMenuFlowPanel final : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, header, info, canvas, appearTime, showTime, disappearTime, disableIfScreenOpened);
  }

 private:
  void Start() override {
    if (!_screenManager) return;
    _abilitiesViewManager->OnNewEffectAdd.Subscribe(this, &NewAbilityMenuFlowPanel::Announce);
    _screenManager->OnScreenOpen.Subscribe(this, &NewAbilityMenuFlowPanel::OnScreenOpen);
  }

  void Announce(const std::string& ability) {
    abilityToShow.push_back(ability);
    // While a line is showing, the ability only waits in the queue; its turn comes when that
    // sequence completes.
    if (!_lastSequence.IsPlaying()) ShowNext();
  }

  void ShowNext() {
    // Ends the chain: the next announcement starts it again.
    if (abilityToShow.empty()) return;
    header->SetText(Helpers::TryGetTranslation(abilityToShow.front(), "abilities"));
    // The name's key with a suffix: `x` is described by `x_description`.
    info->SetText(Helpers::TryGetTranslation(abilityToShow.front() + "_description", "abilities"));
    abilityToShow.pop_front();
    // With the default times one ability takes 0.3 + 3 + 0.3 = 3.6 seconds.
    _lastSequence = Tweens::Sequence(this)
                        .Append(UiTweens::Fade(canvas, 1, appearTime))
                        .AppendInterval(showTime)
                        .Append(UiTweens::Fade(canvas, 0, disappearTime))
                        .OnComplete({this, &NewAbilityMenuFlowPanel::ShowNext});
  }

  void OnScreenOpen(const std::string& name) {
    if (std::ranges::count(disableIfScreenOpened, name) == 0) return;
    _lastSequence.Kill();
    abilityToShow.clear();
    // The killed sequence no longer fades the panel out, so it is hidden here at once.
    canvas->alpha = 0;
  }

  Ref<Text> header;
  Ref<Text> info;
  Ref<CanvasGroup> canvas;
  float appearTime = 0.3f;
  float showTime = 3;
  float disappearTime = 0.3f;
  std::vector<std::string> disableIfScreenOpened = {ScreensNames::LoadingScreen};

  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<ScreenManager> _screenManager;
  std::deque<std::string> abilityToShow;
  Tween _lastSequence;
};
TORVANE_TYPE(NewAbilityMenuFlowPanel);

}  // namespace torvane
