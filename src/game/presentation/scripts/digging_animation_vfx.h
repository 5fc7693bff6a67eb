#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class PlayableDirector;
}  // namespace engine

namespace torvane {

/// The root of the map's digging scene: puts the menu hero into its timeline, plays it, and hears from the timeline
/// when the digging is over. Its spots are where the map camera looks while the hero digs, one for each chapter.
class DiggingAnimationVFX : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The timeline's "Player" outputs drive this animator.
  void Init(Ref<Animator> playerAnimator);
  /// Plays from the start, and ends once the timeline calls `SetEndDigging`: without that signal it never ends.
  Task<> PlayAndWaitAsync();
  /// For the signal at the end of the timeline.
  void SetEndDigging() { _isDigging = false; }
  /// The default spot for a chapter that has none of its own.
  Ref<Transform> GetPointByChapter(int chapterIndex) const;

 private:
  Ref<PlayableDirector> _playableDirector;
  Ref<Transform> _defaultPoint;
  std::vector<Ref<Transform>> _points;
  bool _isDigging = false;
};

}  // namespace torvane
