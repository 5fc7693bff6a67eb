#pragma once

#include "game/prelude.h"

namespace torvane {

/// Content labels, their sizes, and the downloader.
void InstallDownloads(Container& container);

}  // namespace torvane
