/*
 * Loads the map's scene next to the running one, finds its references and passes the camera's
 * texture on to the menu's image. PreloadMapSceneAsync has to finish first, as ActivateRender does
 * nothing without the references.
 */
#include "game/ui/map/scene/map_scene_loader.h"

#include "engine/render/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

Task<> MapSceneLoader::PreloadMapSceneAsync(Action<float> onLoadingPercents) {
  // With a scene already held, the call ends without reporting progress.
  if (_scene) co_return;
  _scene = co_await SceneManager::LoadSceneAsync(_mapScene, LoadSceneMode::Additive);
  if (onLoadingPercents) onLoadingPercents(1);

  for (const Shared<SceneObject>& root : _scene->RootObjects()) {
    if (!_sceneReferences) _sceneReferences = root->GetComponentInChildren<MapChapterScreenSceneReferences>();
  }
  if (!_sceneReferences) co_return;
  OnSceneReferencesLoaded.Raise();

  const Ref<SwapRenderTextureCamera> camera = _sceneReferences->SwapRenderTextureCamera;
  // Subscribing comes first, so that a texture created from here on reaches HandOver; the one the
  // camera has by then is passed on directly below.
  camera->OnCreateRenderTexture.Subscribe(this, &MapSceneLoader::HandOver);
  ActivateRender(RealtimeRenderType::Realtime);
  HandOver(camera->GetRenderTexture());
}

void MapSceneLoader::Unload() {
  if (_scene) SceneManager::UnloadScene(_scene);
}

void MapSceneLoader::ActivateRender(RealtimeRenderType renderType) {
  if (!_sceneReferences) return;
  _sceneReferences->SwapRenderTextureCamera->SetRealtimeRender(renderType);

  const bool isActive = SceneManager::GetActiveScene() == _scene;
  if (renderType != RealtimeRenderType::NoRealtime) {
    // Remembered only on the way in. A second call while the map is active would otherwise store
    // the map as its own predecessor, leaving no scene to return to.
    if (!isActive) _previousScene = SceneManager::GetActiveScene();
    SceneManager::SetActiveScene(_scene);
  } else if (isActive && _previousScene) {
    SceneManager::SetActiveScene(_previousScene);
  }
}

void MapSceneLoader::HandOver(const Shared<RenderTexture>& texture) {
  _mapImage->texture = texture;
  OnSetRenderTexture.Raise(texture);
}

}  // namespace torvane
