#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// Keeps the unfinished-run file.
class PlayerProgressManager : public Object {
 public:
  /// Stores the hero into the run state, and writes the file.
  void SaveGameSession();
  bool IsUncompletedSessionExists() const;
};

}  // namespace torvane
