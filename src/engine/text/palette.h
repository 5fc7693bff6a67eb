#pragma once

#include <optional>
#include <string_view>

#include "engine/base/maths/color.h"

namespace engine {

/// A colour by its name in content/palette.yaml, or from "#RGB", "#RRGGBB" or "#RRGGBBAA". A suffix sets the opacity
/// in per cent: "night/60".
std::optional<Color> FindColor(std::string_view text);

/// The same for a name that the code knows: it throws if there is no such colour.
Color PaletteColor(std::string_view name);

}  // namespace engine
