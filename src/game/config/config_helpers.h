#pragma once

namespace torvane::ConfigHelpers {

/// The screen's diagonal.
float DeviceDiagonalSizeInInches();
/// Whether the screen is as large as a tablet's.
bool IsPad();

}  // namespace torvane::ConfigHelpers
