#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/action.h"
#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

enum class NeutralNpcEnum;
enum class PanelType;
struct SharperCardsData;

class BaseEffect;
class LocalDataBase;
class PauseScreen;
class ScreenManager;
class SharperConfig;

/// Shows the screens on which the player receives abilities.
class AbilitiesViewManager : public Object {
 public:
  /// Ends when one is taken, or at once after the delay if the run that asked has ended by then. Without `abilities`,
  /// the offer is drawn from the pool.
  Task<> ChooseAbilityAsync(Action<Ref<BaseEffect>> onEffectChosen, int abilitiesCount,
                            std::vector<std::string> abilities, float delay, std::string chestName);
  /// Ends when the notice has gone, or as `ChooseAbilityAsync` does if the run has ended.
  Task<> AddBoosterAbilityAsync(std::string effectName, std::string activeBooster, float delay);

  /// Announces a new ability, unless it is the heal.
  void OnNewEffectSelect(const std::string& effect);
  /// These keep the pause screen's list, and do nothing while that screen is not loaded.
  void OnAbilityAdded(const std::vector<std::string>& abilities);
  void ClearAllAbilities();
  void OnAbilityRemoved(const std::string& name);
  /// `delta` is its price in health.
  void GetDevilsOffer(Action<Ref<BaseEffect>> onEffectChosen, float delta, Action<> onCancelAction,
                      Ref<BaseEffect> effect, Action<> onScreenOpened);

  /// Each of these queues one card game.
  using SharperCallback = Action<const SharperCardsData&>;
  void CallUsualGambler(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallDarkGambler(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallBadDarkGambler(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallBossSharper(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallAdsSharper(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallStartSharper(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallDungeonAdsSharper(SharperCallback onCallFinished, Action<> onScreenOpen);
  void CallBadSharperAgain(SharperCallback onCallFinished, Action<> onScreenOpen, PanelType panelType);

  /// Raised with the name of each ability that is chosen.
  Event<std::string> OnNewEffectAdd;

 private:
  Action<Ref<BaseEffect>> ThenAnnounce(Action<Ref<BaseEffect>> onEffectChosen);
  /// Without a configuration, the game goes on with the cards of the last one.
  void CallSharper(SharperCallback onCallFinished, Action<> onScreenOpen, Ref<SharperConfig> config,
                   PanelType panelType, bool isBadSharper, NeutralNpcEnum npc);
  bool InDungeon() const;
  int64_t CurrentRun() const;
  /// Whether that run still goes on. The cards of a level that the run's last blow gave wait out their delay under its
  /// result, which pauses the game: dealt after it, they would open over the menu, or over the next run's loading
  /// screen, which would then never come off, since they pause the game beneath it.
  bool IsStillOn(int64_t run) const;
  Ref<PauseScreen> LoadedPauseScreen() const;

  Inject<ScreenManager> _screenManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<SharperConfig> _usualSharperConfig;
  Inject<SharperConfig> _startSharperConfig{"StartSharper"};
  Inject<SharperConfig> _bossSharperConfig{"BossSharper"};
  Inject<SharperConfig> _adsSharperConfig{"AdsSharper"};
  Inject<SharperConfig> _darkSharperConfig{"DarkSharper"};
  Inject<SharperConfig> _darkBadSharperConfig{"DarkBadSharper"};
  Inject<SharperConfig> _dungeonUsualSharperConfig{"DungeonUsualSharper"};
  Inject<SharperConfig> _dungeonAdsSharperConfig{"DungeonAdsSharper"};
  Inject<SharperConfig> _dungeonDarkSharperConfig{"DungeonDarkSharper"};
  Inject<SharperConfig> _dungeonDarkBadSharperConfig{"DungeonDarkBadSharper"};
};

}  // namespace torvane
