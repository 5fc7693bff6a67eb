#pragma once

#include "engine/serial/json.h"
#include "game/analytics/attribution/installs_attributor.h"

namespace services {
class IAttributionService;
}

namespace torvane {

class AppsFlyerSettings;

/// Reports payments and watched videos to the attribution service, which it starts once, after a delay.
class AppsFlyerWrapper : public Object, public IInstallsAttributorWrapper {
 public:
  Task<> InitializeAsync() override;
  void LogPurchaseEvent(const RevenueEventData& revenue) override;
  void LogRewardedVideoView() override;

 private:
  bool IsEnabled() const;
  void SendEventWithLog(const std::string& name, const Json::Object& parameters);

  Inject<AppsFlyerSettings> _appsFlyerSettings;
  Inject<IInstallsAttributionSettings> _installsAttributionSettings;
  Inject<services::IAttributionService> _service;
  bool _isInitialized = false;
};

}  // namespace torvane
