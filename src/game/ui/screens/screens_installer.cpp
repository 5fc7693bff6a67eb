#include "game/ui/screens/screens_installer.h"

#include "game/presentation/sound/fmod_sound_manager.h"
#include "game/ui/loading/tips_service.h"
#include "?CameraManager Container ScreenManager ScreensConfig SceneObject SettingsConfig StringSpriteRefPairContainer TimeScaleHelper TooltipHelper Transform"

namespace torvane {

void InstallScreens(Container& container) {
  container.BindInstance(SettingsConfig::LoadCopy());
  InstallSound(container);

  container.BindInstance(Assets::Load<ScreensConfig>("config/screens"));
  container.BindInstance(Assets::Load<TipsPreset>("config/tips"));
  for (const auto& table : Assets::LoadAll<StringSpriteRefPairContainer>("config/icons")) {
    container.BindInstance(table).WithId(table->Name());
  }
  container.Bind<CameraManager>();
  container.Bind<TimeScaleHelper>();
  container.Bind<TooltipHelper>().As<IScreenManagerUser>();
}

void InstallScreenManager(Container& container, Ref<Transform> screensRoot, Ref<Transform> screensRootHide) {
  screensRootHide->GetSceneObject()->SetActive(false);
  container.BindInstance(screensRoot).WithId("screensRoot");
  container.BindInstance(screensRootHide).WithId("screensRootHide");
  container.Bind<ScreenManager>().NonLazy();
}

}  // namespace torvane
