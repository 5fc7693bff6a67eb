#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace torvane {

class ChooseAbilityData;
class ChooseSingleAbilityPanel;

/// The choice of an ability after a level-up. It opens itself once its offer is ready and nothing above it is queued.
class ChooseAbilityScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;
  void SetActivation(bool flag) override;

  const Ref<ChooseSingleAbilityPanel>& SingleAbilityPanel() const { return _singleAbilityPanel; }
  /// The last offer came to nothing.
  bool IsError() const;

 private:
  Task<> Prepare(Shared<ChooseAbilityData> data);
  bool IsAnotherScreenQueuedAbove() const;

  Ref<ChooseSingleAbilityPanel> _singleAbilityPanel;
  Shared<ChooseAbilityData> _data;
  bool _isActiveAnyAsync = false;
};

}  // namespace torvane
