/*
 * Shows a countdown overlay in place of a rewarded video and reports whether it ran to its end. On
 * injection it hands Play to the local ad network, if there is one, and the skip button only sets
 * a flag that the countdown reads each frame.
 */
#include "game/shop/ads/placeholder_video.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/maths/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "services/ads/rewarded_ad_network.h"

namespace torvane {

TORVANE_TYPE(PlaceholderVideo);

void PlaceholderVideo::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _overlay, _countdown, _skipVideo, _seconds);
}

void PlaceholderVideo::OnInjected() {
  if (_network) _network->Placeholder = {this, &PlaceholderVideo::Play};
  _skipVideo->OnClick.Subscribe(this, [this] { _isSkipped = true; });
}

Task<bool> PlaceholderVideo::Play() {
  // A video cut short by the end of its scene must not leave the game stopped.
  const ScopeGuard resume([this, timeScale = Time::TimeScale()] {
    if (_overlay) _overlay->SetActive(false);
    Time::SetTimeScale(timeScale);
  });
  Time::SetTimeScale(0);
  _overlay->SetActive(true);
  // A skip left from an earlier play would end this one at once.
  _isSkipped = false;

  // Scaled time stands still at scale 0, so only the unscaled delta can bring the countdown to its
  // end.
  for (float left = _seconds; left > 0 && !_isSkipped; left -= Time::UnscaledDeltaTime()) {
    // Rounding up shows 3 for 2.4 seconds left, and never 0.
    _countdown->SetText(std::to_string(CeilToInt(left)));
    co_await NextFrame();
  }
  co_return !_isSkipped;
}

}  // namespace torvane
