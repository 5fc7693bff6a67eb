#pragma once

#include "game/modes/rotational_mode_type.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class GraphicRaycaster;
}  // namespace engine

namespace torvane {

class AttractParticlesOnTop;
class BottomPanelManager;
class ContentMover;
class LocalDataBase;
class MapInMenuSubScreen;
class MenuScreenBackgroundLoader;
class MenuToMapTransition;
class PlayButton;
class TimeScaleHelper;
class VisualInventory;
struct PlayMenuToMapTransitionParams;

/// Opens the menu on one of its tabs.
class MenuScreenData : public IScreenData {
 public:
  explicit MenuScreenData(int selectedSubmenuId, std::optional<torvane::MoveToShopData> moveToShopData = {})
      : SelectedSubmenuId(selectedSubmenuId), MoveToShopData(std::move(moveToShopData)) {}

  int SelectedSubmenuId;
  std::optional<torvane::MoveToShopData> MoveToShopData;
  bool Ads = false;
};

/// The main menu: five pages side by side. It keeps only the shown page's renders and particles running, and flies the
/// map's camera to the chapter that the player picks.
class MenuScreen : public ScreenBase {
 public:
  static constexpr char ScreenName[] = "Menu";
  static constexpr int ShopScreenId = 0;
  static constexpr int InventoryScreenId = 1;
  static constexpr int ChapterSelectScreenId = 2;
  static constexpr int ModesScreenId = 3;
  static constexpr int GuildScreenId = 4;
  /// World units a second.
  static constexpr float CameraMoveToLookSpeed = 50;

  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void SetData(Shared<IScreenData> screenData) override;

  const Ref<PlayButton>& StartButton() const { return _startButton; }
  const Ref<BottomPanelManager>& GetBottomPanelManager() const { return _bottomPanelManager; }
  /// -1 until the first tab is shown.
  int CurrentScreenId() const { return _currentScreenId; }

  void SetActiveTransparentBlock(bool active);
  void SetActiveParticleViews(bool flag);
  /// Every counter shows its true amount at once.
  void ResetResourceViewCount();

  /// For screens that cover the whole menu.
  void SetActiveAllRenderersAndCanvasVisibility(bool isVisible);
  void SetActiveRenderInCurrentTab();
  void UpdateOnInventoryScreen(bool isShown);
  void UpdateOnChapterSelectScreen(bool isShown);
  /// The preload's step that draws the inventory's background once.
  Task<> UpdateInventoryView(Action<float> onLoadingPercents);

  void StartPlayAnimationToLastChapter();
  Task<> StartPlayAnimationToChapter(int chapterIndex);
  void StartPlayAnimationToRotationalMode(RotationalModeType mode);
  void InvokeOnSelectNewChapter(int newChapterIndex) { OnSelectNewChapter.Raise(newChapterIndex); }

  Event<int> OnTabSwitch;
  Event<Ref<MenuScreenData>> OnMenuScreenDataSet;
  Event<int> OnSelectNewChapter;

 private:
  void Start() override;
  void OnDisable() override { SetActiveParticleViews(false); }
  void OnDestroy() override;

  Task<> WaitBindMapSubScreenAndSubscribe();
  void OnOpenMenuTab(int id);
  /// Only the shown tab's effects play. The first tab has no previous one, -1.
  void ActivateUiVfxOnNewSubScreen(int previous, int next);
  void SetUiVfxPlaying(int tab, bool isPlaying);
  void SetCanvasesEnabled(bool isEnabled);
  void DisableCanvasesExceptMapScreen();
  Task<> ActivateAllCanvasesOnExitFromMapScreenAfterOneFrame(int newTab);
  /// Until the way back from the map gives them back.
  void BlockTouches();
  Task<> MoveCameraToLookAndStartMenuToMapTransition(PlayMenuToMapTransitionParams params,
                                                     std::optional<RotationalModeType> modeType);

  Ref<PlayButton> _startButton;
  Ref<BottomPanelManager> _bottomPanelManager;
  Ref<ContentMover> _contentMover;
  /// Each tab's canvas, in tab order.
  std::vector<Ref<Canvas>> _subScreens;
  Ref<SceneObject> _transparentBlock;

  Inject<VisualInventory> _visualInventory;
  Inject<LocalDataBase> _localDataBase;
  InjectOptional<AttractParticlesOnTop> _attractParticlesOnTop;
  Inject<TimeScaleHelper> _timeScaleHelper;
  Inject<MenuScreenBackgroundLoader> _menuScreenBackgroundLoader;
  InjectLazy<MapInMenuSubScreen> _mapSubScreen;
  std::vector<Ref<GraphicRaycaster>> _menuRayCasters;
  Shared<MenuToMapTransition> _menuToMapTransition;
  int _currentScreenId = -1;
};

}  // namespace torvane
