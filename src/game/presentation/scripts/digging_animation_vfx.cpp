/*
 * Runs a digging timeline as an awaitable task: a flag is raised when play starts, and the wait
 * lasts until the timeline's signal lowers it.
 */
#include "game/presentation/scripts/digging_animation_vfx.h"

#include "engine/animation/playable_director.h"
#include "engine/animation/signals.h"
#include "engine/async/waits.h"
#include "engine/serial/archive.h"

namespace torvane {
namespace {

// Has to match the name of the outputs in the timeline.
constexpr char kPlayerOutput[] = "Player";

}  // namespace

TORVANE_TYPE(DiggingAnimationVFX);
TORVANE_SIGNAL(DiggingAnimationVFX, SetEndDigging);

void DiggingAnimationVFX::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _playableDirector, _defaultPoint);
  TORVANE_OPTIONAL_FIELDS(archive, _points);
}

void DiggingAnimationVFX::Init(Ref<Animator> playerAnimator) {
  _playableDirector->BindAnimator(kPlayerOutput, std::move(playerAnimator));
}

Task<> DiggingAnimationVFX::PlayAndWaitAsync() {
  // Raised before Play, so that a signal sent while playing starts is not overwritten.
  _isDigging = true;
  _playableDirector->SetTime(0);
  _playableDirector->Play();
  co_await WaitWhile([this] { return _isDigging; });
}

Ref<Transform> DiggingAnimationVFX::GetPointByChapter(int chapterIndex) const {
  // With three points, index 2 gives the last one, while 3 or -1 gives the default.
  return chapterIndex >= 0 && chapterIndex < std::ssize(_points) ? _points[chapterIndex] : _defaultPoint;
}

}  // namespace torvane
