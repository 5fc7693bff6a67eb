#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace engine {
class RawImage;
class RenderTexture;
class Scene;
}  // namespace engine

namespace torvane {

class MapChapterScreenSceneReferences;
enum class RealtimeRenderType;

/// Brings the map's scene in beside the menu, and has its camera draw into the menu's picture.
class MapSceneLoader : public Object {
 public:
  MapSceneLoader(std::string mapScene, Ref<RawImage> mapImage)
      : _mapScene(std::move(mapScene)), _mapImage(std::move(mapImage)) {}

  Task<> PreloadMapSceneAsync(Action<float> onLoadingPercents);
  void Unload();
  /// While it draws, the map's scene is the active one, whose light and fog all cameras use.
  void ActivateRender(RealtimeRenderType renderType);
  /// Empty until the scene is in.
  const Ref<MapChapterScreenSceneReferences>& SceneReferences() const { return _sceneReferences; }

  Event<> OnSceneReferencesLoaded;
  Event<Shared<RenderTexture>> OnSetRenderTexture;

 private:
  void HandOver(const Shared<RenderTexture>& texture);

  std::string _mapScene;
  Ref<RawImage> _mapImage;
  Ref<Scene> _scene;
  Ref<Scene> _previousScene;
  Ref<MapChapterScreenSceneReferences> _sceneReferences;
};

}  // namespace torvane
