#pragma once

#include "engine/tween/tween.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace torvane {

/// A screen that fades in over a dimmed background, and takes no touches while it moves, nor for a double tap's time
/// as it opens. It reports its opening at once, and its closing when it has faded out.
class ModalScreenBase : public ScreenBase {
 public:
  void Describe(Archive& archive) override;

  float DisappearanceDuration() const { return _disappearanceDuration; }
  const Tween& LastSequence() const { return _lastSequence; }
  Ref<Image> GetDim() const override { return _background; }

 protected:
  void Awake() override;
  void PlayOpenSequence() override;
  void PlayCloseSequence() override;

  Ref<Image> _background;
  /// Left empty, it is the descendant "screenContent".
  std::vector<Ref<CanvasGroup>> _screenContent;

 private:
  void CreateBlocker();
  void BeginSequence();

  float _backgroundAlpha = 0;
  float _appearanceDuration = 0.1f;
  float _appearanceInitialScale = 0.9f;
  float _disappearanceDuration = 0.1f;
  /// Whether it goes on taking touches for a double tap's time once faded out, doing nothing with them: a dialog whose
  /// close button lies over the settings' own takes the second tap of a double tap on it, which would close the
  /// settings too.
  bool _holdsTouchesAfterClosing = false;
  Tween _lastSequence;
  Ref<SceneObject> _blocker;
};

}  // namespace torvane
