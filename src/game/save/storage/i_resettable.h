#pragma once

namespace torvane {

/// A store that the progress reset empties.
class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void Reset() = 0;
};

}  // namespace torvane
