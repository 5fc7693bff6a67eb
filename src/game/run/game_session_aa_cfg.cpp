/*
 * Loads three configs through asset references and binds them in the container for the length of a
 * run. BindGameSessionConfigs polls the three handles once a frame, reports their mean progress,
 * then binds what arrived. ReleaseGameConfigs undoes both steps, and _isLoaded links the two by
 * making a repeated bind return early until a release.
 */
#include "game/run/game_session_aa_cfg.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/inject/container.h"
#include "engine/serial/archive.h"
#include "game/battle/traps/traps_prefabs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/presentation/characters/steps/steps_config.h"
#include "game/presentation/vfx/string_prefab_pair_container.h"

namespace torvane {

TORVANE_TYPE(GameSessionAACfg);

namespace {

void ReportError(std::string_view cause) {
  FirebaseAnalyticsWrapper::LogError(Format("Can't dynamic bind or load game session configs: {0}", cause));
}

// Only logs and never throws for a bad status, so one failed asset does not keep the others from
// being bound.
void CheckHandleValid(const AssetHandle& handle, std::string_view failedHandleName) {
  if (const std::string status = AddressablesUtils::LogAboutInvalidHandle(handle); !status.empty()) {
    ReportError(Format("failed handle {0}, {1}", failedHandleName, status));
  }
}

/// A load that failed is logged, and binds nothing.
template <class T>
void BindLoaded(Container& container, const AssetHandle& handle, std::string_view handleName, std::string id = {}) {
  CheckHandleValid(handle, handleName);
  if (const Shared<T> asset = handle.Result().As<T>()) container.BindInstance(asset).WithId(std::move(id));
}

}  // namespace

void GameSessionAACfg::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _stepsCloudConfigRef, _stepsConfigRef, _trapsPrefabsConfigRef);
}

// Exceptions end in the log rather than with the caller, so an awaited call that returns is no
// proof that the configs are bound.
Task<> GameSessionAACfg::BindGameSessionConfigs(Action<float> onPercentsComplete) {
  if (_isLoaded) co_return;
  try {
    const std::array handles{AddressablesUtils::GetLoadingHandle(_stepsCloudConfigRef),
                             AddressablesUtils::GetLoadingHandle(_stepsConfigRef),
                             AddressablesUtils::GetLoadingHandle(_trapsPrefabsConfigRef)};
    const auto& [clouds, steps, traps] = handles;
    while (!AddressablesUtils::IsCompletedHandles(handles)) {
      // The three loads weigh the same whatever their size: 1.0, 0.5 and 0.0 give 0.5.
      onPercentsComplete((clouds.PercentComplete() + steps.PercentComplete() + traps.PercentComplete()) / 3);
      co_await WaitForEndOfFrame();
    }
    // This container is bound under an id, and ReleaseGameConfigs must unbind it with the same
    // one.
    BindLoaded<StringPrefabPairContainer>(*_container, clouds, "stepsCloudConfigHandle", kStepCloudsId);
    BindLoaded<StepsConfig>(*_container, steps, "stepsConfigHandle");
    BindLoaded<TrapsPrefabsConfig>(*_container, traps, "trapsPrefabsConfigHandle");
    // Set last, so that an exception above leaves it false and a later call does not return early.
    _isLoaded = true;
  } catch (const std::exception& error) {
    ReportError(error.what());
  }
}

void GameSessionAACfg::ReleaseGameConfigs() {
  _isLoaded = false;
  // The bindings go before the assets are released, so that the container no longer hands out a
  // config whose asset is being let go.
  _container->Unbind<StringPrefabPairContainer>(kStepCloudsId);
  _container->Unbind<StepsConfig>();
  _container->Unbind<TrapsPrefabsConfig>();
  _stepsCloudConfigRef.ReleaseAsset();
  _stepsConfigRef.ReleaseAsset();
  _trapsPrefabsConfigRef.ReleaseAsset();
}

}  // namespace torvane
