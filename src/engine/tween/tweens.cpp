/*
 * Builds tweens as states that TweenState::Launch registers, and moves them once a frame. The step
 * at FramePhase::Tweens walks the roots, killing those whose owner is gone and advancing those
 * that play. Kill and IsTweening search the same roots by owner, so they do not look inside
 * sequences.
 */
#include "engine/tween/tweens.h"

#include <optional>

#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

class ValueState final : public TweenState {
 public:
  ValueState(Ref<Object> owner, float duration, std::function<void()> begin, std::function<void(float)> show)
      : TweenState(std::move(owner), duration, Ease::OutQuad), _begin(std::move(begin)), _show(std::move(show)) {}

 private:
  // A tween that throws would do so every frame, so it ends there.
  void Begin() override {
    if (_begin && !Guarded(_begin, "Tween")) Kill();
  }
  void Show(float progress, Move) override {
    if (!Guarded([&] { _show(progress); }, "Tween")) Kill();
  }

  std::function<void()> _begin;
  std::function<void(float)> _show;
};

/// The frame whose tween update has run last.
PerApp<std::optional<int>> movedInFrame;

void UpdateTweens() {
  *movedInFrame = Time::FrameCount();
  TweenState::ForEachRoot([](TweenState& state) {
    // Checked before advancing, because the tween's functions may capture the owner. Paused tweens
    // end here too.
    if (state.HasLostOwner()) {
      state.Kill();
    } else if (state.playing && (state.unscaled || Time::DeltaTime() > 0)) {
      state.Advance(state.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
  });
}

TORVANE_FRAME_STEP(FramePhase::Tweens, 0, UpdateTweens);

}  // namespace

// The optional is empty until the first update, and an empty one equals no frame number.
bool Tweens::HaveMovedThisFrame() { return *movedInFrame == Time::FrameCount(); }

Tween Tweens::Sequence(Ref<Object> owner) { return TweenState::Launch(New<SequenceState>(std::move(owner))); }

Tween Tweens::Custom(Ref<Object> owner, float duration, std::function<void()> begin, std::function<void(float)> show) {
  return TweenState::Launch(New<ValueState>(std::move(owner), duration, std::move(begin), std::move(show)));
}

Tween Tweens::DelayedCall(Ref<Object> owner, float seconds, Action<> callback) {
  return Sequence(std::move(owner)).AppendInterval(seconds).OnComplete(std::move(callback));
}

// Roots() returns a copy, so callbacks run by a kill may launch or kill tweens during the loop.
// Without an owner a tween is not completed, as showing its end could use the lost object.
void Tweens::Kill(Ref<Object> owner, bool complete) {
  for (const Shared<TweenState>& state : TweenState::Roots()) {
    if (state->owner == owner) Tween(state).Kill(complete && !state->HasLostOwner());
  }
}

bool Tweens::IsTweening(Ref<Object> owner) {
  return std::ranges::any_of(TweenState::Roots(),
                             [&](const auto& state) { return state->owner == owner && state->playing; });
}

}  // namespace engine
