#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/locale/localization.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// The catalogue of configured effects.
class EffectsBook : public Asset {
 public:
  /// The values that the text of an effect's mechanic shows when so many pieces of its set are worn.
  static std::optional<TermParameters> GetParametersByMech(Ref<BaseEffect> effect, int currentAmount);

  /// Empty when there is no such effect, or it is no `T`.
  template <class T = BaseEffect>
  Ref<T> GetConfigByName(std::string_view effectTypeName) const {
    return Find(effectTypeName).template As<T>();
  }
  /// The set effect of a mechanic; empty when it has none.
  Ref<BaseEffect> GetEffectByMech(std::string_view mechParam) const;

 private:
  Ref<BaseEffect> Find(std::string_view effectTypeName) const;
};

}  // namespace torvane
