#pragma once

#include <optional>

#include "engine/base/maths/geometry.h"
#include "engine/base/maths/vector.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace torvane {

class MapChapterScreenSceneReferences;
class MapSceneConfig;
class RotationalModeLocks;

/// The map's buttons: flat markers, children of this object, each of which follows a point of the scene.
class MapMarkersOnScreen : public Component {
 public:
  void Describe(Archive& archive) override;

  void Init(Ref<MapSceneConfig> mapSceneConfig, Ref<MapChapterScreenSceneReferences> sceneReferences);
  /// One for each chapter, of which the first `markersCount` are unlocked, and one for each unlocked mode.
  void GenerateMarkers(int markersCount, bool isChapters, bool isHardMode);

  /// With the object that a tooltip should point at.
  Event<int, Ref<SceneObject>> OnSelectNewChapter;
  Event<RotationalModeType> OnSelectRotationalMode;

  /// How far the marker of that chapter stands under the start button, the chapter's name, the settings button or a
  /// bar, or past the page's side, where the camera now is, in screen pixels: 0 while it stands clear of them all.
  /// Given the hero who stands over it, his figure counts too, as it rises above the marker into the name, the
  /// settings button and the top bar. The map's pan stops before either goes under them.
  float ChapterMarkerDepthUnderHerosWay(int index, const Ref<SceneObject>& hero);

 private:
  struct Marker {
    Ref<Transform> anchor;
    Ref<SceneObject> view;
    bool isMode = false;
  };

  void LateUpdate() override { UpdateMarkersPositions(); }
  void UpdateMarkersPositions();
  /// From 1 while the marker's box stays clear of them, to 0 once its middle is under one, in screen pixels.
  float ShownBesideWhatItKeepsClearOf(const Rect& marker) const;
  /// The box round all that `hero` draws, as the map's camera shows it on the page, in screen pixels.
  std::optional<Rect> FigureScreenRect(const SceneObject& hero) const;
  void RebuildModeMarkers();
  void AddScreenMarker(const Ref<SceneObject>& prefab, Marker marker, Action<Ref<SceneObject>> onClick);

  Vector3 _3DOffsetFor2DPosition;
  /// In canvas units: the menu's top bar over the page. A marker fades out as its middle nears it, and is not shown
  /// past it, as at the page's sides.
  float _topBarHeight = 0;
  /// What a marker must not be seen under, as it follows the road on a swipe or as the hero walks on after a win: the
  /// chapter's name and progress, by their words rather than their whole width, and the settings button over the page.
  /// It fades out as it slides under one, and is not shown once its middle is there.
  std::vector<Ref<RectTransform>> _keepClearOf;
  /// What the marker of the chapter the hero stands at must stay clear of as the map is panned, besides those above:
  /// the start button that plays it and the tab bar.
  std::vector<Ref<RectTransform>> _keepHeroClearOf;
  Inject<Container> _container;
  InjectOptional<RotationalModeLocks> _rotationalModeLocks;
  Ref<MapChapterScreenSceneReferences> _sceneReferences;
  Ref<MapSceneConfig> _mapSceneConfig;
  std::vector<Marker> _markers;
};

}  // namespace torvane
