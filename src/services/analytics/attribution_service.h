#pragma once

#include "services/analytics/event_service.h"

namespace services {

/// The service that credits installs and revenue to advertising campaigns.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;

  virtual void Start(bool debugLogs) = 0;
  virtual void SendEvent(const std::string& name, EventParameters parameters) = 0;
};

/// Writes `analytics/attribution.jsonl`, once started.
class LocalAttributionService : public engine::Object, public IAttributionService {
 public:
  void Start(bool debugLogs) override {
    _journal.Write("launch");
    _journal.SetEnabled(true);
  }
  void SendEvent(const std::string& name, EventParameters parameters) override {
    _journal.WriteEvent(name, std::move(parameters));
  }

 private:
  Journal _journal{"attribution"};
};

}  // namespace services
