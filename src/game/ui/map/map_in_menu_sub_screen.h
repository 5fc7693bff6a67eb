#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_events.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace engine {
class RawImage;
class RenderTexture;
}  // namespace engine

namespace torvane {

class HardModeManager;
class LocalDataBase;
class MapChapterScreenSceneReferences;
class MapMarkersOnScreen;
class MapSceneCameraMover;
class MapSceneConfig;
class MapSceneEnemiesBuilder;
class MapSceneEnemyStandsBuilder;
class MapSceneLoader;
class MapScenePlayerBuilder;
class MapSceneVFXSpawner;
class NewChapterMapTransition;
class SaveGame;
class TooltipHelper;
class WideWindowPlacement;
struct ChapterData;
enum class RealtimeRenderType;

/// The menu's chapters tab. It owns the map's scene and all that stands on it, and is bound in the UI scene's container
/// for as long as it exists.
class MapInMenuSubScreen : public Component, public IDragHandler, public IEndDragHandler {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;

  Task<> LoadMapSceneAsync(Action<float> onLoadingPercents);
  /// Empty until the map is loaded.
  Ref<MapChapterScreenSceneReferences> SceneReferences() const;
  /// Without drawing, the figures stand still too.
  void ActivateRender(RealtimeRenderType renderType);
  /// The page's own picture of the map, under its buttons.
  Ref<RawImage> MapImage() const { return _mapImage; }

  /// The stands and monsters of the newest chapter, of a given one, or of none.
  void ShowObjectsWithFadeOpenMenuScreen();
  void ShowObjectsFadeOpenMapScreen(std::optional<int> stageIndex, bool showEnemiesOnLockedAsGhosts);
  void ShowObjectsAsOpenRotationalModeScreen();

  Task<> PrewarmTransitionAsync(int newChapterIndex, bool isPrologue);
  Task<> ShowNewChapterTransition(int newChapterIndex, bool isPrologue);
  /// Moves the map to the other difficulty, after the save's switch has been set.
  Task<> ActivateHardModeTransitionAsync(bool isActiveHardMode);
  bool HardModeMoved() const { return _hardModeMoved; }

  /// An index beyond either end gives that end.
  const ChapterData& GetChapterDataByIndex(int index) const;
  const ChapterData& GetCurrentChapterData() const { return GetChapterDataByIndex(GetCurrentStageIndex()); }
  const ChapterData& GetLastUnlockedChapterData() const {
    return GetChapterDataByIndex(GetLastUnlockedStageIndex(true));
  }
  int GetLastUnlockedStageIndex(bool clampToLastLevel) const;
  int GetCurrentStageIndex() const;
  /// Whether the map shows the chapters, not the prologue.
  bool IsCompletePrologues() const;

  void SetPlayerVisibility(bool isVisible);
  /// Whether the hero stands at that chapter's stop, so that the chapter's screen shows him there.
  bool IsHeroAtChapter(int index) const;
  Ref<SceneObject> GetPlayer() const;
  void StopCameraGlide();

  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  Event<Shared<RenderTexture>> OnSetRenderTexture;
  Event<int> OnSelectNewChapter;
  Event<RotationalModeType> OnSelectRotationalMode;

 private:
  void OnDestroy() override;
  void SetUpMap();
  void SetUpMarkers();
  void SelectChapter(int index, const Ref<SceneObject>& anchor);
  void ShowChapter(int index, bool useVFX, bool showEnemiesOnLockedAsGhosts);
  /// Beside the road, the chapter's name stands on the side away from the chapter's village.
  void PlaceTitleClearOfTheVillage(int index);
  bool VillageStandsLeft(int index) const;
  bool IsHardMode() const;
  Vector2 CanvasDelta(const PointerEventData& event) const;

  /// Makes a part of the map, whose tasks and tweens end with this tab.
  template <class T, class... Args>
  Shared<T> Make(Args&&... args);

  Shared<MapSceneConfig> _mapSceneConfig;
  std::string _mapScene;
  Ref<RawImage> _mapImage;
  Ref<MapMarkersOnScreen> _markersOnScreen;
  Ref<WideWindowPlacement> _titlePlacement;

  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<Container> _container;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<HardModeManager> _hardModeManager;

  Shared<MapSceneLoader> _mapSceneLoader;
  Shared<MapSceneCameraMover> _cameraMover;
  Shared<MapScenePlayerBuilder> _mapPlayerBuilder;
  Shared<MapSceneEnemiesBuilder> _mapEnemiesBuilder;
  Shared<MapSceneEnemyStandsBuilder> _mapEnemyStandsBuilder;
  Shared<MapSceneVFXSpawner> _vfxSpawner;
  Shared<NewChapterMapTransition> _newChapterMapTransition;
  bool _hardModeMoved = false;
};

}  // namespace torvane
