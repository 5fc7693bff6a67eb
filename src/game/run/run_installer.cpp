#include "game/run/run_installer.h"

#include "?Assets Container SessionManager GameSessionAACfg ActionsCostConfig ReviveManager BoostersManager BoostersConfig HardModeManager AbilitiesPoolManager AbilitiesTokenCostConfig RotationalModeService RotationalModeHelper RotationalModeLocks RotationalModeLauncher SessionManagerGameLauncher SessionManagerGameLauncherChecker PlayerProgressManager PostSessionActionService"

namespace torvane {

namespace {

template <class T>
Binder<T> BindConfig(Container& container, const std::string& name) {
  return container.BindInstance(Assets::Load<T>("config/run/" + name));
}

}  // namespace

void InstallRuns(Container& container) {
  BindConfig<GameSessionAACfg>(container, "GameSessionAACfg");
  BindConfig<ReviveConfig>(container, "ReviveConfig");
  for (const char* id : {"ReviveCostConfig", "EnergyCostConfig"}) BindConfig<ActionsCostConfig>(container, id).WithId(id);
  BindConfig<BoostersConfig>(container, "BoostersConfig");
  BindConfig<AbilitiesTokenCostConfig>(container, "AbilitiesTokenCostConfig");
  BindConfig<UnlockedAbilitiesConfig>(container, "UnlockedAbilitiesConfig");
  BindConfig<SharpOrDarkConfig>(container, "SharpOrDarkConfig");
  BindConfig<RotationalModesList>(container, "RotationalModesList");

  container.Bind<ReviveManager>();
  container.Bind<SessionManager>().As<IScreenManagerUser>();
  container.Bind<BoostersManager>().NonLazy();
  container.Bind<RotationalModeService>().As<IRotationalModeService, IScreenManagerUser>();
  container.Bind<RotationalModeHelper>();
  container.Bind<HardModeManager>();
  container.Bind<RotationalModeLocks>().NonLazy();
  container.Bind<PostSessionActionService>().NonLazy();
  container.Bind<AbilitiesPoolManager>();
}

void InstallRunLaunchers(Container& container) {
  container.Bind<SessionManagerGameLauncher>().NonLazy();
  container.Bind<SessionManagerGameLauncherChecker>().NonLazy();
  container.Bind<PlayerProgressManager>().NonLazy();
  container.Bind<RotationalModeLauncher>().NonLazy();
}

}  // namespace torvane
