#pragma once

#include "engine/assets/asset.h"
#include "game/core/enable_settings.h"
#include "game/prelude.h"

namespace torvane {

template <class T>
struct AnalyticsParameter;

/// The crash-report service.
class ICrashlytics {
 public:
  virtual ~ICrashlytics() = default;

  virtual Task<> InitializeAsync(bool consent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomKey(const AnalyticsParameter<std::string>& analyticsParameter) = 0;
  /// Leaves a breadcrumb. Called from any thread, one at a time.
  virtual void Log(const std::string& message) = 0;
  /// Records a non-fatal exception. Called from any thread, one at a time.
  virtual void LogException(const std::exception& exception) = 0;
};

class ICrashlyticsSettings : public virtual IEnableSettings {};

/// Whether crash reports are collected at all.
class CrashlyticsSettings : public Asset, public virtual ICrashlyticsSettings {
 public:
  void Describe(Archive& archive) override;
  bool IsEnabled() const override { return _isEnabled; }

 private:
  bool _isEnabled = false;
};

}  // namespace torvane
