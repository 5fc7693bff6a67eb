#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"
#include "engine/locale/localization.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// The catalogue of the effects that are found by name. Each list holds the assets of one folder of content/effects.
class EffectsBook : public Asset {
 public:
  using Effects = std::vector<Shared<BaseEffect>>;

  static constexpr char kKey[] = "config/effects_book";

  static constexpr char VALUE[] = "Value";
  static constexpr char MAX_VALUE[] = "MaxValue";
  static constexpr char CURRENT_AMOUNT[] = "CurrentAmount";

  /// The values that the text of an effect's mechanic shows when so many pieces of its set are worn.
  static std::optional<TermParameters> GetParametersByMech(Ref<BaseEffect> effect, int currentAmount);
  static bool CheckMechParam(const Ref<BaseEffect>& item, std::string_view mechParam);

  void OnLoaded() override;

  /// Empty when there is no such effect, or it is no `T`.
  template <class T = BaseEffect>
  Ref<T> GetConfigByName(std::string_view effectTypeName) const {
    return Find(effectTypeName).template As<T>();
  }
  /// The set effect of a mechanic; empty when it has none.
  Ref<BaseEffect> GetEffectByMech(std::string_view mechParam) const;
  bool IsDebuff(std::string_view effectName) const;
  /// Of two effects with one name, the one in the later list is kept.
  OrderedMap<std::string, Ref<BaseEffect>> GenerateEffectsDictionary() const;

  /// The abilities that a run offers.
  Effects PlayerPassiveEffects;
  Effects tickableEffects;
  /// The active abilities.
  Effects InstantEffects;
  Effects GunsmithEffects;
  Effects Debuffs;
  Effects EnemyMechEffects;
  /// Of equipment sets, and of the mechanics of items.
  Effects EquipSetEffects;
  Effects CharacterSkinEffects;

 private:
  Ref<BaseEffect> Find(std::string_view effectTypeName) const;

  mutable OrderedMap<std::string, Ref<BaseEffect>> _effectsAsDict;
};

}  // namespace torvane
