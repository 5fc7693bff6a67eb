#pragma once

#include "engine/assets/asset.h"
#include "engine/base/date_time.h"
#include "game/core/enable_settings.h"
#include "game/prelude.h"

namespace torvane {

/// Where the game server is, and whether the game talks to it at all.
class INakamaConnectionSettings : public virtual IEnableSettings {
 public:
  virtual const std::string& Scheme() const = 0;
  virtual const std::string& ServerKey() const = 0;
  virtual const std::string& Host() const = 0;
  virtual int Port() const = 0;
  /// The key of the RPCs that run without a session.
  virtual const std::string& HttpKey() const = 0;
  virtual void SetEnabled(bool isEnabled) = 0;
  /// In seconds. A session counts as active until half an hour before that, so it must be well above 1800.
  virtual int SessionExpirationTime() const = 0;
};

/// The connection settings as an asset. The keys belong to the deployment: only content holds them.
class NakamaConnectionSettings : public Asset, public INakamaConnectionSettings {
 public:
  static constexpr char ProdServerHost[] = "play.torvane.example";
  static constexpr char DevServerHost[] = "dev.torvane.example";
  static constexpr char TestServerHost[] = "test.torvane.example";
  static constexpr char LoopbackHost[] = "127.0.0.1";
  static constexpr int ProdServerPort = 443;
  static constexpr int DevServerPort = 7350;
  static constexpr int DevSecureServerPort = 47350;
  static constexpr int TestServerPort = 7450;
  static constexpr int TestSecureServerPort = 47450;

  void Describe(Archive& archive) override;
  const std::string& Scheme() const override { return _scheme; }
  const std::string& ServerKey() const override { return _serverKey; }
  const std::string& Host() const override { return _host; }
  int Port() const override { return _port; }
  const std::string& HttpKey() const override { return _httpKey; }
  bool IsEnabled() const override { return _isEnabled; }
  void SetEnabled(bool isEnabled) override { _isEnabled = isEnabled; }
  int SessionExpirationTime() const override { return _sessionExpirationTime; }

  void SetAddress(std::string scheme, std::string host, int port);
  void SetProdHost() { SetAddress(_scheme, ProdServerHost, ProdServerPort); }
  void SetDevHost() { SetAddress(_scheme, DevServerHost, DevServerPort); }
  void SetTestHost() { SetAddress(_scheme, TestServerHost, TestServerPort); }
  void SetLocalHost() { SetAddress("http", "localhost", DevServerPort); }
  void SetSecureConnection();

 private:
  bool _isEnabled = false;
  std::string _scheme = "http";
  std::string _serverKey;
  std::string _host = LoopbackHost;
  int _port = DevServerPort;
  std::string _httpKey;
  int _sessionExpirationTime = 7200;
};

/// Which build this is. The server is told the version code.
class BuildMetadata : public Asset {
 public:
  void Describe(Archive& archive) override;
  int VersionCode() const { return _versionCode; }
  DateTime BuildDate() const { return DateTime::Parse(_buildDate); }
  void SetData(int versionCode, DateTime buildDate);
  void SetCurrentDate() { SetData(_versionCode, DateTime::UtcNow()); }
  std::string ToString() const;

 private:
  int _versionCode = 0;
  std::string _buildDate;
};

/// Where a newer version of the game is to be had.
class InAppUpdatesSettings : public Asset {
 public:
  void Describe(Archive& archive) override;
  const std::string& MarketUrl() const { return _playMarketUrl; }

 private:
  std::string _playMarketUrl;
  std::string _appStoreUrl;
};

}  // namespace torvane
