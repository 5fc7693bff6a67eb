#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/effects/shells/shell_effect.h"

namespace torvane {

/// Shells that each inflict one element, drawn from a list.
class RandomElementalDamageEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  using ShellEffect::DestroySelf;
  void DestroySelf() override;

  /// The element drawn for each shell in flight, as an index into the list.
  OrderedMap<Ref<ShellView>, int> ElementalEffectIndexes;

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override;
  void RemoveShell(const Ref<ShellView>& view) override;

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override;

  /// The index drawn for a shell, 0 for one that has none.
  int ElementIndexOf(const Ref<ShellView>& view) const;

 private:
  /// A status that a shot may bring, and the share of the heavy weapon's damage that it deals.
  struct RandomElementalEffect {
    void Describe(Archive& archive);

    Shared<BaseEffect> ElementalEffect;
    float DamageCoef = 0;
  };

  /// A status of the hero's, which a monster that shrugs off bad effects never gets.
  void CreateElementalEffect(const Ref<Entity>& enemy, const Ref<BaseEffect>& element, float damage) const;

  std::vector<RandomElementalEffect> _effectsList;
};

}  // namespace torvane
