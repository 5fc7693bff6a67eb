#pragma once

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"
#include "game/inventory/talents/serializable_talents_info.h"

namespace torvane {

/// What a talent adds to one characteristic, at each of its levels.
struct TalentParameter {
  void Describe(Archive& archive);
  int MaxLevel() const { return static_cast<int>(Values.size()) - 1; }
  /// The nearest level that has a value.
  float operator[](int level) const;

  std::string Key;
  std::vector<float> Values;
};

struct TalentParametersContainer {
  void Describe(Archive& archive);

  std::vector<TalentParameter> TalentParameters;
};

/// A permanent upgrade of the hero, bought with talent points.
class Talent : public Object {
 public:
  void Describe(Archive& archive) override;
  /// Null when the talent does not change that characteristic.
  const TalentParameter* GetComponent(std::string_view key) const;
  Shared<SerializableTalent> ToSerializable() const { return New<SerializableTalent>(Key, 0); }

  std::string Key;
  TalentParametersContainer ParameterContainers;
  /// Entry k is the price of level k.
  std::vector<int> Cost;
  /// The levels of a disabled talent are refunded.
  bool Enabled = true;
  /// The account level that unlocks it.
  int MinLevel = 0;
};

/// The talents, in the order in which they are shown.
class TalentsConfig : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  /// Empty for an unknown key.
  Ref<Talent> operator[](std::string_view key) const;
  /// Every talent at level 0.
  SerializableTalentsInfo ToSerializable() const;

  std::vector<Shared<Talent>> TalentsInfo;
  /// In gems.
  int ResetCost = 100;
};

struct TalentPointsInfo {
  void Describe(Archive& archive);

  int RequiredLevel = 0;
  int CountOfPoints = 0;
};

/// The talent points that each account level grants.
class TalentPointsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  OrderedMap<int, int> TalentPointsDictionary() const;

  std::vector<torvane::TalentPointsInfo> TalentPointsInfo;
};

}  // namespace torvane
