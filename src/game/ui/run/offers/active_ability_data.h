#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class BaseEffect;

/// For "ActiveAbilityChoose": an active ability in exchange for the one carried, if any.
class ActiveAbilityData : public IScreenData {
 public:
  Action<> OnAbilityPicked;
  Ref<BaseEffect> CurrentEffect;
  Ref<BaseEffect> NewEffect;
};

}  // namespace torvane
