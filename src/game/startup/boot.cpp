#include "game/startup/boot.h"

#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"
#include "game/config/font_aa_refs_config.h"
#include "game/core/di_resolve.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/logging/engine_logger_with_date_and_time.h"
#include "game/server/server_choice.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {

namespace {

constexpr char kProductName[] = "Torvane";

}  // namespace

void Boot(const std::string& server) {
  ServerChoice::Select(server);
  SceneManager::LoadScene(kLaunchScene);
}

void FailToStart(const std::exception& failure) {
  Application::Current().Fail(std::make_exception_ptr(
      std::runtime_error(fmt::format("The game could not start: {}", DescribeException(failure)))));
}

/// The launch scene's only work: makes sure that the player's language can be shown, and loads the root scene.
class RootLoader : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _fontsConfig, _settingsConfig, _keepCurrentLanguageIfNotAllLoaded);
  }

 private:
  void Start() override {
    LogInfo(" {} - {}", kProductName, kGameVersion);
    if (!Helpers::IsReleaseBuild()) EngineLoggerWithDateAndTime::Install();
    LoadRootScene().Forget();
  }

  Task<> LoadRootScene() {
    try {
      co_await LoadFonts();
    } catch (const std::exception& failure) {
      LogError("[FONTS] Failed loading fonts:{0}", DescribeException(failure));
    }
    // The splash of this scene is the window's first picture; building the root scene takes longer than showing it.
    co_await NextFrame();
    try {
      SceneManager::LoadScene(DiResolve::kRootScene);
    } catch (const std::exception& failure) {
      FailToStart(failure);
    }
  }

  Task<> LoadFonts() {
    // Loading the settings switches to the saved language.
    _settingsConfig->Clone()->Load();

    bool isAvailable = co_await _fontsConfig->IsLoadedCurrentLanguageAsync();
    if (!isAvailable && !_keepCurrentLanguageIfNotAllLoaded) {
      _fontsConfig->SetDefaultLanguage();
      isAvailable = true;
    }
    co_await _fontsConfig->LoadCurrentLanguageAsync(isAvailable);
  }

  Shared<FontAARefsConfig> _fontsConfig;
  Shared<SettingsConfig> _settingsConfig;
  bool _keepCurrentLanguageIfNotAllLoaded = false;
};
TORVANE_TYPE(RootLoader);

}  // namespace torvane
