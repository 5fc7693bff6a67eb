#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// The news item that opens by itself in the menu.
class IImportantNewsService {
 public:
  virtual ~IImportantNewsService() = default;
  virtual Task<> PreloadImportantNews() = 0;
};

/// There is no news yet.
class NakamaImportantNewsService final : public Object, public virtual IImportantNewsService {
 public:
  Task<> PreloadImportantNews() override { return {}; }
};

}  // namespace torvane
