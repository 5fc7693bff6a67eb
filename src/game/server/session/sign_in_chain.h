#pragma once

#include "engine/inject/inject.h"
#include "game/server/session/authenticator.h"

namespace torvane {

class BuildMetadata;
class FacebookAbConfiguration;
class ICredentialsStorage;
class IFacebookSessionManager;
class INakamaConnectionSettings;
class IPlatformService;

/// Signs in with the first that works of the platform's account, Facebook and the unique id. A ban stops the chain.
/// A sign-in waits for the initialisation under way, and before there is one it goes straight to the unique id.
class NakamaAuthenticator : public Object, public INakamaAuthenticator {
 public:
  Task<> InitializeAsync() override;
  Task<Authentication> AuthenticateAsync(Ref<IClient> client) override;

 private:
  Inject<IFacebookSessionManager> _facebookAuthenticator;
  Inject<IAuthenticator> _userUniqueIdAuthenticator;
  Inject<IPlatformService> _platformAuthenticator;
  Inject<FacebookAbConfiguration> _facebookAbConfiguration;
  std::optional<Task<>> _initialization;
};

/// Signs in with the id that the server made for this installation, asking for one first if there is none.
class UserUniqueIdAuthenticator : public Object, public IAuthenticator {
 public:
  /// Makes a new unique id: without a session, with the HTTP key, as the sign-in does; or for a signed-in account.
  static constexpr char GenerateUuuidRpcId[] = "generate_uuid";

  Task<> InitializeAsync() override { return {}; }
  Task<Authentication> AuthenticateAsync(Ref<IClient> client) override { return MapServerFailure(SignIn(client)); }

 private:
  Task<Shared<ISession>> SignIn(Ref<IClient> client);

  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<BuildMetadata> _buildMetadata;
};

/// Signs in with the device's id. It is for tools; the game's chain doesn't use it.
class DeviceIdAuthenticator : public Object, public IAuthenticator {
 public:
  Task<> InitializeAsync() override { return {}; }
  Task<Authentication> AuthenticateAsync(Ref<IClient> client) override { return MapServerFailure(SignIn(client)); }

 private:
  Task<Shared<ISession>> SignIn(Ref<IClient> client);

  Inject<ICredentialsStorage> _credentialsStorage;
};

}  // namespace torvane
