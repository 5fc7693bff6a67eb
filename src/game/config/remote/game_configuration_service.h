#pragma once

#include "engine/assets/asset.h"
#include "engine/async/task.h"
#include "game/core/enable_settings.h"
#include "game/prelude.h"

namespace torvane {

/// Whether the server may replace configuration, and run experiments.
class GameConfigurationSettings : public Asset, public virtual IEnableSettings {
 public:
  void Describe(Archive& archive) override;
  bool IsEnabled() const override { return _isEnabled; }
  bool IsAbTestsEnabled() const { return _isAbTestsEnabled; }

 private:
  bool _isEnabled = false;
  bool _isAbTestsEnabled = false;
};

/// Downloads configuration records from the server, and lays them over the shipped assets.
class IGameConfigurationService {
 public:
  virtual ~IGameConfigurationService() = default;

  /// The keys of the records that have changed; none if that could not be learnt.
  virtual Task<std::vector<std::string>> ListConfigsToDownload() = 0;
  virtual Task<bool> DownloadGameConfigurations(std::vector<std::string> configKeys) = 0;
  virtual Task<bool> DownloadGameConfig(std::string key) = 0;
  virtual void ApplyAllGameConfigurations() = 0;
  virtual void ApplyGameConfiguration(std::string_view key) = 0;
};

/// The server has no records to offer yet.
class NakamaGameConfigurationService final : public Object, public virtual IGameConfigurationService {
 public:
  Task<std::vector<std::string>> ListConfigsToDownload() override { return {}; }
  Task<bool> DownloadGameConfigurations(std::vector<std::string>) override { return FromResult(true); }
  Task<bool> DownloadGameConfig(std::string) override { return FromResult(true); }
  void ApplyAllGameConfigurations() override {}
  void ApplyGameConfiguration(std::string_view) override {}
};

/// Applies the variants of the running experiments, of which there are none yet.
class ABGameConfigurationService : public Object {
 public:
  void ApplyABConfigurations() {}
};

}  // namespace torvane
