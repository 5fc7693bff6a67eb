#pragma once

namespace torvane {

/// Settings with an on/off switch.
class IEnableSettings {
 public:
  virtual ~IEnableSettings() = default;
  virtual bool IsEnabled() const = 0;
};

}  // namespace torvane
