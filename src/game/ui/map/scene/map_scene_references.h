#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace engine {
class Camera;
class SplinePath;
}  // namespace engine

namespace torvane {

class GlobalShaderSetter;
class HorizontalToVerticalFOV;
class MapMaterialModifier;
class SwapRenderTextureCamera;

/// The places of one chapter on the map.
struct ChapterData {
  /// Whether the chapter's village, where its tower's sparkles rise, stands left of the road in that view; false
  /// where it has none.
  bool VillageStandsLeftIn(const Transform& view) const;

  /// May be empty.
  Ref<Transform> TowerSpawnVFXPoint;
  Ref<Transform> Marker;
  /// The camera's place behind the menu, and behind the chapter's own screen.
  Ref<Transform> LookChapter;
  Ref<Transform> EnterChapter;
  /// The hero walks from the one to the other when the chapter is unlocked, and then stands there.
  Ref<Transform> StartPlayerPoint;
  Ref<Transform> EndPlayerPoint;
  std::vector<Ref<Transform>> EnemySpawnPoints;
  std::vector<Ref<Transform>> EnemyStands;
};

/// The places of one rotational mode on the map.
struct RotationalModeMapData {
  void Describe(Archive& archive);

  torvane::RotationalModeType RotationalModeType = RotationalModeType::None;
  Ref<Transform> Marker;
  Ref<Transform> LookChapter;
  Ref<Transform> EnterChapter;
  Ref<Transform> PlayerPoint;
  Event<> OnOpenScreen;
  Event<> OnCloseScreen;
};

/// How the camera sees the map in one of its two views.
struct CameraLookParams {
  void Describe(Archive& archive);

  /// A global shader value's name, and its value.
  std::pair<std::string, float> SaturationValue{"_Saturation", 1.0f};
  float FOV = 0;
};

/// The island's edge, and a line well inside it.
struct BorderPaths {
  Ref<SplinePath> BorderPath;
  Ref<SplinePath> InnerPath;
};

/// A rule that shows or hides scenery as the player gets on.
class IActivationObjects : public Object {
 public:
  virtual void ActivateObjects(bool isChapter, int chapterIndex) = 0;
};

/// Shows an object from some index on.
class ActivateObjectOnLevelIndex : public IActivationObjects {
 public:
  void Describe(Archive& archive) override;
  void ActivateObjects(bool isChapter, int chapterIndex) override;

 private:
  int _levelIndex = 0;
  Ref<SceneObject> _activationObject;
};

/// Hides objects from the lowest chapter listed for them on. The prologue's map hides none.
class DisableObjectsOnChaptersWithPrevious : public IActivationObjects {
 public:
  struct ActivationData {
    void Describe(Archive& archive);

    std::vector<int> ChapterIndexes;
    std::vector<Ref<SceneObject>> DisableObject;
  };

  void Describe(Archive& archive) override;
  void ActivateObjects(bool isChapter, int chapterIndex) override;

  std::vector<ActivationData> DisableObjects;
};

/// Where everything is in the map's scene. `ChapterMapBuilder` fills in the chapters and the border.
class MapChapterScreenSceneReferences : public Component {
 public:
  void Describe(Archive& archive) override;

  const std::vector<ChapterData>& GetChapterData(bool isCompletePrologue) const {
    return isCompletePrologue ? Chapters : Prologues;
  }
  const std::vector<RotationalModeMapData>& GetRotationalModeMapData() const { return _modeMapDatas; }
  void ActivateObjects(bool isChapter, int chapterIndex);
  void AddActivationObjects(Shared<IActivationObjects> rule) { _activationObjects.push_back(std::move(rule)); }
  /// Draws the map in every frame.
  void RenderInRealtime();

  /// A copy of a prefab on the map's layer, at a point.
  Ref<SceneObject> Spawn(const Ref<SceneObject>& prefab, const Transform& point) const;

  std::vector<ChapterData> Chapters;
  std::vector<ChapterData> Prologues;
  BorderPaths IslandCameraBorder;
  CameraLookParams LookParams;
  CameraLookParams EnterParams;
  /// From the camera to the ground that it looks at.
  float CameraHeight = 100;
  Ref<torvane::SwapRenderTextureCamera> SwapRenderTextureCamera;
  Ref<MapMaterialModifier> MaterialModifier;
  Ref<engine::Camera> Camera;
  Ref<HorizontalToVerticalFOV> CameraFOV;
  Ref<torvane::GlobalShaderSetter> GlobalShaderSetter;
  /// Its rotation is the camera's behind the menu.
  Ref<Transform> DefaultCameraPosition;
  Ref<Transform> PlayModeParent;

 private:
  std::vector<RotationalModeMapData> _modeMapDatas;
  std::vector<Shared<IActivationObjects>> _activationObjects;
};

}  // namespace torvane
