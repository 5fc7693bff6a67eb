#pragma once

namespace torvane {

/// The longest gap between the two taps of a double tap, in seconds. The stick counts two touches this close as one
/// double tap; and a screen that closes under a quick double tap holds the touches for this long after it, so that
/// the second tap does not press what lay beneath its button.
inline constexpr float kDoubleTapSeconds = 0.2f;

}  // namespace torvane
