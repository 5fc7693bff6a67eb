#pragma once

namespace engine {

/// An object whose tasks may run on after it has been destroyed.
class ILingering {
 public:
  virtual ~ILingering() = default;
  /// Asked once the object's own life has ended. Its tasks are cancelled when this turns false.
  virtual bool IsLingering() const = 0;
};

}  // namespace engine
