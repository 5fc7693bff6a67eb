/*
 * Registers with the container what the screens draw on: config assets are loaded and bound as
 * instances, services are bound by type, and the screen manager joins in a separate step that
 * needs the two parents from the UI scene.
 */
#include "game/ui/screens/screens_installer.h"

#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/sound/fmod_sound_manager.h"
#include "game/ui/loading/tips_service.h"
#include "game/ui/run/abilities/ability_accents.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_config.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/manager/time_scale_helper.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

void InstallScreens(Container& container) {
  container.BindInstance(SettingsConfig::LoadCopy());
  InstallSound(container);

  container.BindInstance(Assets::Load<ScreensConfig>(ScreensConfig::kKey));
  container.BindInstance(Assets::Load<TipsPreset>("config/tips"));
  container.BindInstance(Assets::Load<AbilityAccents>(AbilityAccents::kKey));
  // Each table is bound under its own name as the id, since they share one type and the id is what
  // tells them apart.
  for (const auto& table : Assets::LoadAll<StringSpriteRefPairContainer>("config/icons")) {
    container.BindInstance(table).WithId(table->Name());
  }
  container.Bind<CameraManager>();
  container.Bind<TimeScaleHelper>();
  container.Bind<TooltipHelper>().As<IScreenManagerUser>();
}

void InstallScreenManager(Container& container, Ref<Transform> screensRoot, Ref<Transform> screensRootHide) {
  // Switched off before the manager is bound, so that this parent is already inactive by the time
  // the manager can make anything under it.
  screensRootHide->GetSceneObject()->SetActive(false);
  container.BindInstance(screensRoot).WithId("screensRoot");
  container.BindInstance(screensRootHide).WithId("screensRootHide");
  container.Bind<ScreenManager>().NonLazy();
}

}  // namespace torvane
