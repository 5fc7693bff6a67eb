#pragma once

namespace torvane {

/// A record into which its loader stamps the save version on every write.
class IVersion {
 public:
  virtual ~IVersion() = default;
  virtual void SetVersion(int version) = 0;
};

}  // namespace torvane
