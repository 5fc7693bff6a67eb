#pragma once

#include "engine/serial/archive.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/shells/shell_effect.h"
#include "game/prelude.h"

namespace torvane {

/// Makes a kind of shell put `_effectCfg` on each enemy that it hits. The effect is started afresh, never stacked.
template <std::derived_from<ShellEffect> Shell>
class EffectOnHit : public Shell {
 public:
  void Describe(Archive& archive) override {
    Shell::Describe(archive);
    TORVANE_FIELDS(archive, _effectCfg);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return Shell::GetGamePoolPrewarmData(enemyCount, parameters).AddOtherEffect(_effectCfg, enemyCount);
  }

 protected:
  void AfterHitSomeOne(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    EffectLauncher(this->_links, this->_entityManager).Refresh(_effectCfg, enemy);
  }

 private:
  Shared<BaseEffect> _effectCfg;
};

}  // namespace torvane
