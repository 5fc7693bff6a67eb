#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/audio/synth.h"

/// The notation of content/sounds; see docs/engine/audio.md. Both functions throw `std::invalid_argument`.
namespace engine {

/// Layers joined by " + ", each `VOICE PITCH SECONDS [OPTION VALUE]...`: "noise 1800>120 .5 + sine 120>35 .4 vol .8".
Score ParseSoundRecipe(std::string_view recipe);

/// A loop. Each track is `VOICE [OPTION VALUE]... | STEPS`, two steps to a beat, and repeats up to the longest's
/// length.
Score ParseMusic(float tempo, std::span<const std::string> tracks);

}  // namespace engine
