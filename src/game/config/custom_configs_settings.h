#pragma once

#include "game/config/gd_downloadable.h"

namespace torvane {

struct CustomConfig {
  void Describe(Archive& archive);

  std::string Name;
  std::string Key;
  bool IsUpdate = false;
};

/// The custom sets of configuration that the debugging tools list.
class CustomConfigsSettings : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  std::vector<CustomConfig> CustomConfigs;
};

}  // namespace torvane
