#pragma once

#include "game/ui/dialogs/agreement_dialog_data.h"

namespace torvane {

/// For "StartSessionWithoutKeysDialogScreen", which says why a run can't start.
class SessionWithoutKeysDialogData : public AgreementDialogData {
 public:
  using AgreementDialogData::AgreementDialogData;

  std::string Title;
  bool IsInventoryIsFullDialog = false;
};

}  // namespace torvane
