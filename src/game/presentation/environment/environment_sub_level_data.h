#pragma once

#include "game/prelude.h"
#include "game/run/room_model.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace torvane {

class DayPresetsConfig;
class IEnvironmentGate;
class IEnvironmentGateNavMesh;
class IEnvironmentLevelVisual;

/// The scenery of one kind and size of room, with its gate.
class EnvironmentSubLevelData : public Object {
 public:
  /// The particles that come and go with a day preset.
  struct PSKeyPair {
    void Describe(Archive& archive);

    std::string Key;
    std::vector<Ref<ParticleSystem>> EnablePss;
    std::vector<Ref<ParticleSystem>> DisablePss;
  };

  void Describe(Archive& archive) override;

  /// Whether it is the scenery of that kind and size of room.
  bool Serves(const torvane::EnvironmentData& envData) const;
  /// Shows its scenery exactly when it is the one asked for, and tells whether it is.
  bool ActivateWithEnvironmentData(const torvane::EnvironmentData& envData, const Ref<Light>& directionalLight);
  void ActivatePsForCurrentPreset(const std::string& currentPresetName);
  /// Closes the gate, and puts out its lights.
  void Reset();

  template <class TLevelEffect>
  std::vector<Ref<TLevelEffect>> GetLevelEffects() const {
    std::vector<Ref<TLevelEffect>> effects;
    for (const auto& visual : _levelVisual) {
      if (const Ref<TLevelEffect> effect = visual.template As<TLevelEffect>()) effects.push_back(effect);
    }
    return effects;
  }

  torvane::EnvironmentData EnvironmentData;
  Ref<SceneObject> EnvironmentParentGo;
  Shared<IEnvironmentGate> Gate;
  Shared<IEnvironmentGateNavMesh> GateNavMesh;
  /// It may be empty.
  Shared<torvane::DayPresetsConfig> DayPresetsConfig;

 private:
  /// Further kinds of room that share this scenery.
  std::vector<EnvironmentType> _otherTypes;
  std::vector<Shared<IEnvironmentLevelVisual>> _levelVisual;
  std::vector<PSKeyPair> _psPairsForDayPresets;
};

}  // namespace torvane
