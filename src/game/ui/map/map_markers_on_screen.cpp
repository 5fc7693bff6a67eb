#include "game/ui/map/map_markers_on_screen.h"

#include "engine/base/strings.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/modes/rotational_mode_locks.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/ui/map/scene/map_scene_config.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {
namespace {

const AssetReferenceGameObject& ChooseLook(const MapMarkers& looks, int index, int markersCount, bool isHardMode) {
  const int current = markersCount - 1;
  if (index < current) return looks.Completed;
  if (index == current && !(isHardMode && index == HardModeManager::MaxHardModeChapter)) return looks.Current;
  return isHardMode ? looks.LockedAndIndicator : looks.Locked;
}

/// A text's words, across the middle of its box, rather than its whole width: a line of a few words in a wide box
/// leaves the sides bare.
Rect InkedScreenRect(const RectTransform& element) {
  const Rect box = element.ScreenRect();
  const Ref<Text> text = element.GetComponent<Text>();
  if (!text || element.Size().x <= 0) return box;
  if (IsBlank(text->GetText())) return {box.Center(), Vector2::Zero};
  const float width = std::min(text->PreferredWidth() * box.width / element.Size().x, box.width);
  return {box.x + (box.width - width) / 2, box.y, width, box.height};
}

/// How far a marker's box stands off another, along the side where they lie furthest apart: below 0 as it slides
/// under it.
float Apart(const Rect& marker, const Rect& clear) {
  return std::max(std::max(clear.x - marker.XMax(), marker.x - clear.XMax()),
                  std::max(clear.y - marker.YMax(), marker.y - clear.YMax()));
}

Ref<SceneObject> TooltipAnchor(const Ref<SceneObject>& marker) {
  for (const Ref<Transform>& part : marker->GetComponentsInChildren<Transform>(true)) {
    if (part->Name() == "TooltipPivot") return part->GetSceneObject();
  }
  return marker;
}

}  // namespace

TORVANE_TYPE(MapMarkersOnScreen);

void MapMarkersOnScreen::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _3DOffsetFor2DPosition);
  TORVANE_OPTIONAL_FIELDS(archive, _topBarHeight, _keepClearOf, _keepHeroClearOf);
}

void MapMarkersOnScreen::Init(Ref<MapSceneConfig> mapSceneConfig,
                              Ref<MapChapterScreenSceneReferences> sceneReferences) {
  _mapSceneConfig = std::move(mapSceneConfig);
  _sceneReferences = std::move(sceneReferences);
  if (_rotationalModeLocks)
    _rotationalModeLocks->OnTutorialFinished.Subscribe(this, &MapMarkersOnScreen::RebuildModeMarkers);
}

void MapMarkersOnScreen::GenerateMarkers(int markersCount, bool isChapters, bool isHardMode) {
  for (const Marker& marker : std::exchange(_markers, {})) Destroy(marker.view);

  const std::vector<ChapterData>& chapters = _sceneReferences->GetChapterData(isChapters);
  for (int index = 0; index < std::ssize(chapters); ++index) {
    AddScreenMarker(ChooseLook(_mapSceneConfig->mapMarkers, index, markersCount, isHardMode).Load(),
                    {chapters[index].Marker},
                    {this, [this, index](Ref<SceneObject> anchor) { OnSelectNewChapter.Raise(index, anchor); }});
  }
  RebuildModeMarkers();
}

void MapMarkersOnScreen::UpdateMarkersPositions() {
  if (!_sceneReferences) return;
  const Vector2 area = RectTransform::Of(*this)->Size();
  for (const Marker& marker : _markers) {
    const Vector3 point =
        _sceneReferences->Camera->WorldToViewportPoint(marker.anchor->Position() + _3DOffsetFor2DPosition);
    const Vector3 place{(point.x - 0.5f) * area.x, (point.y - 0.5f) * area.y, 0};
    // One whose middle passes the side of the page or goes under the top bar is not shown, as one half hidden there
    // looks broken. It fades out over the half of it before that line, rather than blink out as the map is swiped.
    const float half = std::max(RectTransform::Of(*marker.view)->Size().y, 1.0f) / 2;
    const float room = std::min(area.x / 2 - std::abs(place.x), area.y / 2 - _topBarHeight - place.y);
    marker.view->GetTransform()->SetLocalPosition(place);
    const float shown = std::min(std::clamp(room / half, 0.0f, 1.0f),
                                 ShownBesideWhatItKeepsClearOf(RectTransform::Of(*marker.view)->ScreenRect()));
    // What is behind the camera would show mirrored, and what is beyond its reach would crowd the horizon.
    marker.view->SetActive(point.z > 0 && point.z < _sceneReferences->Camera->farClipPlane && shown > 0);
    marker.view->GetOrAddComponent<CanvasGroup>()->alpha = shown;
  }
}

float MapMarkersOnScreen::ShownBesideWhatItKeepsClearOf(const Rect& marker) const {
  const float half = std::max(std::min(marker.width, marker.height), 1.0f) / 2;
  float shown = 1;
  for (const Ref<RectTransform>& element : _keepClearOf) {
    if (!element || !element->GetSceneObject()->ActiveInHierarchy()) continue;
    const Rect clear = InkedScreenRect(*element);
    if (clear.width <= 0 || clear.height <= 0) continue;
    // Gone once the marker's middle is under it, where the two stand half its side apart the other way.
    shown = std::min(shown, std::clamp(1 + Apart(marker, clear) / half, 0.0f, 1.0f));
  }
  return shown;
}

float MapMarkersOnScreen::ChapterMarkerDepthUnderHerosWay(int index, const Ref<SceneObject>& hero) {
  UpdateMarkersPositions();
  if (index < 0 || index >= std::ssize(_markers) || _markers[index].isMode) return 0;
  const Rect marker = RectTransform::Of(*_markers[index].view)->ScreenRect();
  // It stays on the page, and under the top bar, as it may go up beside the name's words.
  const Rect page = RectTransform::Of(*this)->ScreenRect();
  const float barLine = page.YMax() - _topBarHeight * page.height / std::max(RectTransform::Of(*this)->Size().y, 1.0f);
  float depth =
      std::max({0.0f, page.x - marker.x, marker.XMax() - page.XMax(), page.y - marker.y, marker.YMax() - barLine});
  const auto underAny = [&](const Rect& box, const std::vector<Ref<RectTransform>>& list) {
    for (const Ref<RectTransform>& element : list) {
      if (!element || !element->GetSceneObject()->ActiveInHierarchy()) continue;
      depth = std::max(depth, -Apart(box, InkedScreenRect(*element)));
    }
  };
  underAny(marker, _keepClearOf);
  underAny(marker, _keepHeroClearOf);
  // His plume reaches well above the marker at his feet, into the chapter's name as the map is panned up the road.
  if (const std::optional<Rect> figure = hero ? FigureScreenRect(*hero) : std::nullopt) {
    depth = std::max(depth, figure->YMax() - barLine);
    underAny(*figure, _keepClearOf);
  }
  return depth;
}

std::optional<Rect> MapMarkersOnScreen::FigureScreenRect(const SceneObject& hero) const {
  if (!_sceneReferences) return std::nullopt;
  const Camera& camera = *_sceneReferences->Camera;
  const Rect page = RectTransform::Of(*this)->ScreenRect();
  std::optional<Rect> seen;
  for (const Ref<Renderer>& part : hero.GetComponentsInChildren<Renderer>()) {
    const Rect shown = camera.WorldToViewportRect(part->GetBounds());
    const Vector2 low = page.Min() + Vector2::Scale(shown.Min(), page.Size());
    const Vector2 high = page.Min() + Vector2::Scale(shown.Max(), page.Size());
    seen =
        seen ? Rect::MinMax(Vector2::Min(seen->Min(), low), Vector2::Max(seen->Max(), high)) : Rect::MinMax(low, high);
  }
  return seen;
}

void MapMarkersOnScreen::RebuildModeMarkers() {
  std::erase_if(_markers, [](const Marker& marker) {
    if (marker.isMode) Destroy(marker.view);
    return marker.isMode;
  });

  for (const RotationalModeMapData& place : _sceneReferences->GetRotationalModeMapData()) {
    const RotationalModeType mode = place.RotationalModeType;
    if (_rotationalModeLocks && !_rotationalModeLocks->IsUnlocked(mode)) continue;
    AddScreenMarker(_mapSceneConfig->mapMarkers.RotationalModeMarker.at(mode).Load(),
                    {.anchor = place.Marker, .isMode = true},
                    {this, [this, mode] { OnSelectRotationalMode.Raise(mode); }});
  }
}

void MapMarkersOnScreen::AddScreenMarker(const Ref<SceneObject>& prefab, Marker marker,
                                         Action<Ref<SceneObject>> onClick) {
  marker.view = _container->Instantiate(prefab, GetTransform());
  marker.view->GetComponentInChildren<Button>()->OnClick.Subscribe(
      this, [onClick, anchor = TooltipAnchor(marker.view)] { onClick(anchor); });
  _markers.push_back(std::move(marker));
}

}  // namespace torvane
