#include "engine/assets/assets.h"
#include "engine/base/data_folder.h"
#include "game/server/connection_settings.h"
#include "game/ui/screens/screens_names.h"
#include "local_server/local_server.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// A game that is pointed at a server of its own, which the test can stop.
class SplashChainTest : public GameTest {
 protected:
  SplashChainTest() { StartServer(); }

  void StartServer() {
    const auto settings = Assets::Load<NakamaConnectionSettings>("config/server/connection");
    const local_server::ServerOptions options{.dataFolder = PersistentPath("remote"),
                                              .port = _port,
                                              .serverKey = settings->ServerKey(),
                                              .httpKey = settings->HttpKey()};
    std::filesystem::create_directories(options.dataFolder);
    _port = server.emplace(options).Port();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

  std::optional<local_server::LocalServer> server;

 private:
  int _port = 0;
};

TEST_F(SplashChainTest, AFirstLaunchWaitsForTheServerAndGoesOnOnceItIsBack) {
  server.reset();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  player.Wait(1);
  EXPECT_FALSE(DiResolve::GetUiSceneContext());

  StartServer();
  player.Tap("reconnectButton");
  BootToUiScene();
  player.WaitScreen(ScreensNames::Joystick);
}

TEST_F(SplashChainTest, ALaterLaunchReachesTheGameWithoutTheServer) {
  BootToUiScene(Url());
  player.WaitScreen(ScreensNames::Joystick);
  player.Wait(1);

  server.reset();
  Restart();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::Joystick);
}

}  // namespace
}  // namespace torvane
