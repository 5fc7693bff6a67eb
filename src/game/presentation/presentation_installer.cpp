#include "game/presentation/presentation_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "?CameraController CameraSettingsConfig CameraBorders CameraShakeManager GameMultiCamera DayPresetsOrderConfig PreloadedShaderCollections MonsterSoundsController VFXSystem EnemyPresentationSystem BlobShadowFromShellsSystem"

namespace torvane {

void InstallPresentation(Container& container) {
  container.BindInstance(Assets::Load<CameraSettingsConfig>("config/presentation/CameraSettingsConfig"));
  container.BindInstance(Assets::Load<LightPresetsConfig>("config/presentation/LightPresetsConfig"));
  container.BindInstance(Assets::Load<PreloadedShaderCollections>("config/presentation/PreloadedShaderCollections"));
  container.BindInstance(Assets::Load<DayPresetsOrderConfig>("environments/DayPresetsOrder"));
  container.BindInstance(Assets::Load<MonsterSoundsContainer>("config/monster_sounds"));
  container.Bind<CameraController>();
  container.Bind<MonsterSoundsController>();
}

void InstallBattlePresentation(Container& container) {
  container.BindMethod<GameMultiCamera>([](Container&) { return Shared<GameMultiCamera>(SceneManager::FindObjectOfType<GameMultiCamera>(true)); });
  container.BindMethod<CameraBorders>([](Container&) { return Shared<CameraBorders>(SceneManager::FindObjectOfType<CameraBorders>(true)); });
  container.Bind<CameraShakeManager>();
  container.Bind<VFXSystem>();
  container.Bind<EnemyPresentationSystem>();
  container.Bind<BlobShadowFromShellsSystem>();
}

}  // namespace torvane
