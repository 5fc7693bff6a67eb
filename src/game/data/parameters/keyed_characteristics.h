#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/data/parameters/characteristics_parameter.h"

namespace torvane {

class LocalDataBase;
class SaveGame;
class SerializableItem;
class SerializableTalent;
class TalentsManager;

/// A character's values as one keyed list, in which "current_" entries hold the running values. A change to a key that
/// the list lacks is skipped. Battles use `UnitCharacteristics` instead.
class KeyedCharacteristics {
 public:
  using List = std::vector<CharacteristicsParameter>;

  /// The first entry of that key, or null.
  CharacteristicsParameter* operator[](std::string_view id);

  void ApplyItem(const SerializableItem& item) { AddItem(item, 1); }
  void TakeOffItem(const SerializableItem& item) { AddItem(item, -1); }
  void ApplyTalent(const TalentsManager& talentsManager, Ref<SerializableTalent> talent);
  void ApplyParams(const List& list);
  void TakeOffParams(const List& list);
  /// Adds the running entries first. Records of keys that the list lacks are ignored.
  void OverwriteParams(const List& list);

  void AddCurrentParamForKey(std::string_view key, bool initAsMax);
  virtual void AddAdditionalParams();
  List GetCurrents() const;

  List Parameters;

 protected:
  ~KeyedCharacteristics() = default;
  virtual void OnMissing(std::string_view key) const {}

  void ApplyParam(const CharacteristicsParameter& parameter) { Add(parameter.Key, parameter.Value); }
  void TakeOffParam(const CharacteristicsParameter& parameter);
  void OverwriteParam(const CharacteristicsParameter& parameter);

 private:
  void Add(std::string_view key, float amount);
  void AddItem(const SerializableItem& item, float sign);
};

/// The working copy of a `BasicCharacteristics`.
class CreatureCharacteristics final : public KeyedCharacteristics {
 public:
  explicit CreatureCharacteristics(List parameters);

  using KeyedCharacteristics::ApplyParam;
  using KeyedCharacteristics::OverwriteParam;
  using KeyedCharacteristics::TakeOffParam;

  /// The save's talents, then its worn items.
  void ApplyAll(const SaveGame& saveGame, const TalentsManager& talentsManager);
  /// Scales an enemy's health, damage and gold by the room's coefficients, to no less than 1.
  void AddAdditionalCoef(const LocalDataBase& localDataBase);
};

/// The base values of one character. It warns of additions to keys that it lacks.
class BasicCharacteristics : public Asset, public KeyedCharacteristics {
 public:
  void Describe(Archive& archive) override;
  void AddAdditionalParams() override;
  /// Sets or adds the "current_" entries of the list, and ignores the others.
  void OverwriteCurrentParams(const List& list);
  void SetEquipForces(float equipForce);
  CreatureCharacteristics GetClone() const { return CreatureCharacteristics(Parameters); }

  std::string Id;

 private:
  void OnMissing(std::string_view key) const override;
};

}  // namespace torvane
