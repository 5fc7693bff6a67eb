#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"

namespace services {

enum class GameServicesAuthStatus { NotAvailable, Authenticating, Authenticated };

/// What proves the platform's player to the game server: a token on Android, a signed statement on Apple devices.
struct ServerCredentials {
  std::string IdToken;
  std::string PublicKeyUrl;
  std::string Signature;
  std::string Salt;
  int64_t Timestamp = 0;
};

struct ServerCredentialsResult {
  std::optional<ServerCredentials> Credentials;
  std::string Error;
};

/// The device platform's game services, as far as signing in goes.
class IGameServicesKit {
 public:
  virtual ~IGameServicesKit() = default;

  virtual bool IsAvailable() const = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void Initialize() = 0;
  /// May show the platform's own screen. The outcome arrives through `AuthStatusChanged`, with an error text or none.
  virtual void Authenticate() = 0;
  virtual engine::Event<GameServicesAuthStatus, std::string>& AuthStatusChanged() = 0;
  virtual void SignOut() = 0;
  virtual engine::Task<ServerCredentialsResult> LoadServerCredentials() = 0;
  virtual std::string LocalPlayerId() const = 0;
  virtual std::string ApplicationIdentifier() const = 0;
};

/// Signs in at once, as the data folder's local identity.
class LocalGameServicesKit : public engine::Object, public IGameServicesKit {
 public:
  bool IsAvailable() const override { return true; }
  bool IsAuthenticated() const override { return _isAuthenticated; }
  void Initialize() override;
  void Authenticate() override;
  engine::Event<GameServicesAuthStatus, std::string>& AuthStatusChanged() override { return _authStatusChanged; }
  void SignOut() override;
  engine::Task<ServerCredentialsResult> LoadServerCredentials() override;
  std::string LocalPlayerId() const override;
  std::string ApplicationIdentifier() const override { return "torvane"; }

 private:
  bool _isAuthenticated = false;
  engine::Event<GameServicesAuthStatus, std::string> _authStatusChanged;
};

}  // namespace services
