#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class ContinuousAnimatedProgressBar;
class CoreProgressionsConfig;
class CurrencyParticleSpawner;
class LocalDataBase;
class LootBoxService;
class ScreenManager;
class WavePanel;
enum class RotationalModeType;

/// A counter of the HUD that only some modes show.
struct ResourceViewByModePair {
  void Describe(Archive& archive);

  std::vector<RotationalModeType> Mode;
  Ref<SceneObject> ResourceParent;
};

/// What lies over a room while the hero fights.
class HUDScreen : public ScreenBase {
 public:
  /// The HUD of the control layout in use, while it is loaded; empty outside a run.
  static Ref<HUDScreen> FindLoaded(const ScreenManager& screens);

  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;

  /// `exp` is how full the level's bar is, from 0 to 1.
  void RefreshAll(int newLevel, float exp);
  /// Shows the keys in place of the level bar for a moment.
  void PlayFadeKeysAnimation();
  void EnableButtons() { SetButtonsActive(true); }
  void DisableButtons() { SetButtonsActive(false); }
  Ref<WavePanel> GetWavePanel() const { return _wavePanel; }
  /// Where the wave line shows, in screen pixels; empty while the room has no waves.
  std::optional<Rect> WaveLineScreenRect() const;
  const std::vector<Ref<BetterButton>>& SpellGunButtons() const { return _spellGunButtons; }
  /// Where the row along the top (the pause button, the level bar, the counters) shows, in screen pixels: what a
  /// health bar must stay under. Empty while none of it shows.
  std::optional<Rect> TopPanelScreenRect() const;
  /// Where the buttons that show (pause, spell guns) are, in screen pixels: what nothing thrown in a fight may cover.
  std::vector<Rect> ButtonScreenRects() const;
  /// Where the room's number shows under the top row as a room ends, in screen pixels; empty while it is faded out.
  std::optional<Rect> RoomNumberScreenRect() const;
  /// Where the line that names a new ability shows, in screen pixels; empty while it is hidden.
  std::optional<Rect> NewAbilityLineScreenRect() const;

 private:
  void Awake() override;
  void Start() override;
  void ScreenOpened() override;
  void ShowOnlyKeys(bool value);
  void UpdateResourceViewWithCurrentMode();
  void RefreshExpBar(int newLevel, float exp);
  void ShowLevel(int level);
  void PlayRoomFinished();
  void StopRoomFinished();
  void SetKeysAlpha(float alpha);
  /// `sequence`, then the room's keys faded in, held for `seconds` and faded out again.
  Tween AppendKeysShownFor(const Tween& sequence, float seconds);
  void SetButtonsActive(bool flag);
  void HideButtons();
  /// Only what `HideButtons` hid comes back: a button that something else keeps hidden stays so.
  void ShowHiddenButtons();
  bool IsAfterBattle() const;
  void HoldCounters();
  void OnScreenShown(const std::string& name);
  void ReleaseCounters();

  Ref<ContinuousAnimatedProgressBar> _expBar;
  Ref<Text> _levelText;
  /// The bar and its label, which the keys take the place of.
  Ref<SceneObject> _levelBar;
  /// Shown for a while once the room is cleared.
  std::vector<Ref<CanvasGroup>> _roomFinishedGroups;
  std::vector<Ref<CurrencyParticleSpawner>> _updateViewOnShowTopPanel;
  std::vector<Ref<BetterButton>> _buttons;
  std::vector<Ref<BetterButton>> _spellGunButtons;
  /// The buttons that the hero's fall took out of sight, to show again when he is raised.
  std::vector<Ref<SceneObject>> _buttonsHidden;
  Ref<WavePanel> _wavePanel;
  Ref<CanvasGroup> _canvasGroup;
  /// The line that names a new ability, which shows while its alpha is above nought.
  Ref<CanvasGroup> _newAbilityLine;
  std::vector<ResourceViewByModePair> _resourceViewPairs;

  InjectLazy<LocalDataBase> _localDataBase;
  InjectLazy<CoreProgressionsConfig> _coreProgressionsConfig;
  InjectLazy<LootBoxService> _lootBoxService;
  Tween _roomFinishedSequence;
  Tween _fastFadeKeys;
  /// Until then, opening the HUD leaves the counters as they are.
  float _keepCountersUntil = 0;
  /// A chest's loot is the run's as it drops, before the chest shows: the counters keep what they showed until its
  /// screens have gone, lest they tell what the chest holds before it is opened.
  bool _countersHeld = false;
  bool _countersWaitForTheQueue = false;
  /// The level that the bar shows; none before its first refresh.
  std::optional<int> _lastLevel;
};

}  // namespace torvane
