#pragma once

#include <stdexcept>

#include "game/ui/screens/screen_data.h"

namespace torvane {

/// For a screen that cannot do without its record: any other is an error.
template <class T>
Shared<T> RequireData(const Shared<IScreenData>& screenData) {
  Shared<T> data = screenData.As<T>();
  if (!data) throw std::invalid_argument("Invalid cast: the screen was given the wrong kind of data");
  return data;
}

}  // namespace torvane
