#pragma once

#include "services/analytics/event_service.h"

namespace services {

struct AccessToken {
  std::string Text;
  engine::DateTime ExpirationTime;
};

struct LoginResult {
  bool Cancelled = false;
  std::string Error;
};

/// The social network that the player can log in with, and that takes app events for install attribution.
class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;

  virtual engine::Task<> Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  /// Nothing while no user is logged in.
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  virtual engine::Task<LoginResult> LogInWithReadPermissions(std::vector<std::string> permissions) = 0;
  virtual engine::Task<LoginResult> RefreshCurrentAccessToken() = 0;
  virtual void LogOut() = 0;

  virtual void ActivateApp() = 0;
  virtual void LogPurchase(float value, const std::string& currency, EventParameters parameters) = 0;
  virtual void LogAppEvent(const std::string& name, EventParameters parameters) = 0;
};

/// Logs in at once, as the data folder's local identity, and writes app events to `analytics/social.jsonl`.
class LocalSocialNetwork : public engine::Object, public ISocialNetwork {
 public:
  engine::Task<> Initialize() override;
  bool IsInitialized() const override { return _isInitialized; }
  std::optional<AccessToken> CurrentAccessToken() const override { return _token; }
  engine::Task<LoginResult> LogInWithReadPermissions(std::vector<std::string> permissions) override;
  engine::Task<LoginResult> RefreshCurrentAccessToken() override;
  void LogOut() override;

  void ActivateApp() override { _journal.Write("activation"); }
  void LogPurchase(float value, const std::string& currency, EventParameters parameters) override;
  void LogAppEvent(const std::string& name, EventParameters parameters) override;

 private:
  void IssueToken();

  Journal _journal{"social", true};
  bool _isInitialized = false;
  std::optional<AccessToken> _token;
};

}  // namespace services
