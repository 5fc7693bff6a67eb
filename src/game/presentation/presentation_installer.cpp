/*
 * Fills a container with what the presentation needs, in two separate steps: one loads shared
 * config assets and binds them with two controllers, the other binds the systems of a battle.
 */
#include "game/presentation/presentation_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/characters/entrances/enemy_presentation_system.h"
#include "game/presentation/environment/day_presets.h"
#include "game/presentation/environment/shader_warm_up.h"
#include "game/presentation/sound/monster_sounds_controller.h"
#include "game/presentation/vfx/blob_shadow_from_shells_system.h"
#include "game/presentation/vfx/vfx_system.h"

namespace torvane {

void InstallPresentation(Container& container) {
  // The configs are loaded right here, during installation, and bound as ready instances, so the
  // asset system has to be usable before this call. The paths are plain strings that the compiler
  // can't check: moving an asset means changing its path here too.
  container.BindInstance(Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig"));
  container.BindInstance(Assets::Load<LightPresetsConfig>("config/presentation/LightPresetsConfig"));
  container.BindInstance(Assets::Load<PreloadedShaderCollections>("config/presentation/PreloadedShaderCollections"));
  container.BindInstance(Assets::Load<DayPresetsOrderConfig>("environments/DayPresetsOrder"));
  container.BindInstance(Assets::Load<MonsterSoundsContainer>("config/monster_sounds"));
  // Bound by type alone, unlike the configs above: no instance is handed over.
  container.Bind<CameraController>();
  container.Bind<MonsterSoundsController>();
}

void InstallBattlePresentation(Container& container) {
  container.Bind<CameraShakeManager>();
  container.Bind<VFXSystem>();
  container.Bind<EnemyPresentationSystem>();
  container.Bind<BlobShadowFromShellsSystem>();
}

}  // namespace torvane
