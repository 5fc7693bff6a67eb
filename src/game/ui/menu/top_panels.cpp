// What the top of the menu and of the chapter screen shows, by tab and by open screen.

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/save/save_game.h"
#include "game/ui/menu/bottom_panel.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// Both flags move together, because hiding by alpha alone would leave an unseen group catching
// presses meant for what lies under it.
void SetTouchable(CanvasGroup& group, bool isTouchable) { group.interactable = group.blocksRaycasts = isTouchable; }

void SetShown(CanvasGroup& group, bool isShown) {
  SetTouchable(group, isShown);
  group.alpha = isShown ? 1 : 0;
}

}  // namespace

/// Swaps the level for the tickets on the modes tab and for the guild on its own, and hides the counters under some
/// screens.
class TopPanel : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _screens, _resourcePanel, _bottomPanelManager, _levelPanel, _challengeTicketPanel,
                   _guildPanel, _energyPanel);
  }

 private:
  static constexpr int kChallengeTicketViewPanelId = MenuScreen::ModesScreenId;
  static constexpr int kGuildPanelId = MenuScreen::GuildScreenId;
  static constexpr float kChangePanelAnimationTime = 0.15f;

  void Start() override {
    // This has to be set before the first pick, since ChangePanels dereferences it as the panel to
    // fade out.
    _currentViewPanel = _levelPanel;
    for (const Ref<CanvasGroup>& panel : {_levelPanel, _challengeTicketPanel, _guildPanel})
      SetShown(*panel, panel == _levelPanel);
    _bottomPanelManager->OnElementPick.Subscribe(this, &TopPanel::SubmenuChanged);
    if (!_screenManager) return;
    _screenManager->OnScreenOpen.Subscribe(this, [this](const std::string& name) { OnScreenChanged(name, true); });
    _screenManager->OnScreenClose.Subscribe(this, [this](const std::string& name) { OnScreenChanged(name, false); });
  }

  void OnScreenChanged(const std::string& name, bool isOpen) {
    if (Contains(_screens, name)) _resourcePanel->SetActive(!isOpen);
  }

  void SubmenuChanged(int tab) {
    // Energy is set on each pick, at once and without a fade, whereas ChangePanels does nothing
    // between two tabs that both show the level.
    SetViewEnergyPanel(tab != kGuildPanelId);
    ChangePanels(tab == kGuildPanelId                 ? _guildPanel
                 : tab == kChallengeTicketViewPanelId ? _challengeTicketPanel
                                                      : _levelPanel);
  }

  void SetViewEnergyPanel(bool value) { SetShown(*_energyPanel, value); }

  void ChangePanels(const Ref<CanvasGroup>& visibleElement) {
    // Were the shown panel let through, it would be both the new and the previous one: its touch
    // would go off and the second fade would take it to alpha 0.
    if (visibleElement == _currentViewPanel) return;
    // A swap covers just its own two groups, so the running one is completed, not merely stopped.
    // If the modes tab and then the guild's are picked 0.1 seconds apart, the level, still waiting
    // for its fade-out, goes to alpha 0 instead of staying visible.
    _changePanelSequence.Kill(/*complete=*/true);

    // The target is recorded before the fades run, so a pick in mid-fade is compared with the
    // panel on its way in.
    const Ref<CanvasGroup> previous = std::exchange(_currentViewPanel, visibleElement);
    SetTouchable(*visibleElement, true);
    SetTouchable(*previous, false);
    // Appended fades run one after the other: 0.15 seconds in, then 0.15 out, with both panels
    // visible in between. Touch has already changed hands above.
    _changePanelSequence = Tweens::Sequence(this)
                               .Append(UiTweens::Fade(visibleElement, 1, kChangePanelAnimationTime))
                               .Append(UiTweens::Fade(previous, 0, kChangePanelAnimationTime));
  }

  std::vector<std::string> _screens = {ScreensNames::ItemScreen};
  Ref<SceneObject> _resourcePanel;
  Ref<BottomPanelManager> _bottomPanelManager;
  Ref<CanvasGroup> _levelPanel;
  Ref<CanvasGroup> _challengeTicketPanel;
  Ref<CanvasGroup> _guildPanel;
  Ref<CanvasGroup> _energyPanel;
  Ref<CanvasGroup> _currentViewPanel;
  Tween _changePanelSequence;
  Inject<ScreenManager> _screenManager;
};
TORVANE_TYPE(TopPanel);

/// Shows the counters on some tabs only. It sits beside the tab bar.
class ResourcePanelsController : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _resourcesPanel, _flags);
  }

 private:
  void Awake() override {
    _panelManager = GetComponent<BottomPanelManager>();
    _panelManager->OnElementPick.Subscribe(this, &ResourcePanelsController::Refresh);
  }
  // The tab's id indexes `_flags`, where a nonzero value shows the counters: with {1, 0, 1}, tab 1
  // hides them and tabs 0 and 2 show them.
  void Refresh(int tab) { _resourcesPanel->SetActive(At(_flags, tab)); }

  Ref<BottomPanelManager> _panelManager;
  Ref<SceneObject> _resourcesPanel;
  std::vector<int> _flags;
};
TORVANE_TYPE(ResourcePanelsController);

/// On the chapter screen, the instant-loot tokens take the level's place once the player has heard of them.
class TopPanelByMapSelectedScreen : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _screen, _levelPanel, _instantLootTokenPanel);
  }

 private:
  void Awake() override {
    // Refresh reads the save, so without one nothing is subscribed and both panels stay as they
    // are.
    if (!_saveGame) return;
    _screen->OnOpen.Subscribe(this, &TopPanelByMapSelectedScreen::Refresh);
    // This sets the panels without waiting for an opening; later openings read the flags again, as
    // the tutorial may have moved on.
    Refresh();
  }

  void Refresh() {
    const TutorialStates& states = _saveGame->TutorialStates;
    const bool knowsInstantLoot = states.InstantLootTutorialStarted || states.InstantLootTutorialFinished;
    SetShown(*_instantLootTokenPanel, knowsInstantLoot);
    SetShown(*_levelPanel, !knowsInstantLoot);
  }

  Ref<ScreenBase> _screen;
  Ref<CanvasGroup> _levelPanel;
  Ref<CanvasGroup> _instantLootTokenPanel;
  Inject<SaveGame> _saveGame;
};
TORVANE_TYPE(TopPanelByMapSelectedScreen);

/// A drop-down list of the menu, which any change of tab closes.
class OptionsList : public Component {
 public:
  void Open() { GetSceneObject()->SetActive(true); }
  void Close() { GetSceneObject()->SetActive(false); }

 private:
  void Start() override {
    // Outside a MenuScreen there are no tabs to follow, and the list stays open until Close is
    // called.
    if (const Ref<MenuScreen> menu = GetComponentInParent<MenuScreen>())
      menu->OnTabSwitch.Subscribe(this, &OptionsList::Close);
  }
};
TORVANE_TYPE(OptionsList);

}  // namespace torvane
