/*
 * Lists the fields that the three settings assets serialize, and holds the setters that change an
 * address or a build stamp as a whole.
 */
#include "game/server/connection_settings.h"

namespace torvane {

TORVANE_TYPE(NakamaConnectionSettings);
TORVANE_TYPE(BuildMetadata);
TORVANE_TYPE(InAppUpdatesSettings);

void NakamaConnectionSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _isEnabled, _scheme, _serverKey, _host, _port, _httpKey, _sessionExpirationTime);
}

void NakamaConnectionSettings::SetAddress(std::string scheme, std::string host, int port) {
  _scheme = std::move(scheme);
  _host = std::move(host);
  _port = port;
}

// Choose the host first, since the port follows from it: TestServerHost gives 47450. A later
// SetDevHost would keep https but put port 7350 back.
void NakamaConnectionSettings::SetSecureConnection() {
  SetAddress("https", _host, _host == TestServerHost ? TestSecureServerPort : DevSecureServerPort);
}

void BuildMetadata::Describe(Archive& archive) { TORVANE_FIELDS(archive, _versionCode, _buildDate); }

void BuildMetadata::SetData(int versionCode, DateTime buildDate) {
  _versionCode = versionCode;
  // Kept as text, which BuildDate parses again at each call.
  _buildDate = buildDate.ToString();
}

std::string BuildMetadata::ToString() const {
  return fmt::format("Version code: {}, build date: {}", _versionCode, _buildDate);
}

void InAppUpdatesSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _playMarketUrl, _appStoreUrl); }

}  // namespace torvane
