/*
 * Fills the dialog from its data: SetData lets the base screen take the data first, then sets the
 * title, one of two pictures and the buttons that have a text.
 */
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/map/session_without_keys_dialog_data.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

/// Says why a run can't start: the bag is full, or the player has no keys.
class SessionWithoutKeysDialogScreen final : public AgreementDialogScreen {
 public:
  void Describe(Archive& archive) override {
    AgreementDialogScreen::Describe(archive);
    TORVANE_FIELDS(archive, _inventoryIsFullImage, _dontHaveKeysImage);
    TORVANE_OPTIONAL_FIELDS(archive, _title);
  }

  void SetData(Shared<IScreenData> screenData) override {
    AgreementDialogScreen::SetData(screenData);
    const auto data = screenData.As<SessionWithoutKeysDialogData>();
    // Data of another type gets only the base's treatment, and the pictures stay as they were.
    if (!data) return;
    if (_title) _title->SetText(data->Title);
    // The two calls take opposite values, so exactly one picture is switched on.
    _inventoryIsFullImage->SetActive(data->IsInventoryIsFullDialog);
    _dontHaveKeysImage->SetActive(!data->IsInventoryIsFullDialog);
    // A missing text counts as an empty one, and either hides the button.
    _positiveButton->GetSceneObject()->SetActive(!data->PositiveButtonText.value_or("").empty());
    _negativeButton->GetSceneObject()->SetActive(!data->NegativeButtonText.value_or("").empty());
    _analytics->LogInventoryFullScreenOpen();
  }

 private:
  // May be absent from the layout, hence the check before use; both pictures are required.
  Ref<Text> _title;
  Ref<SceneObject> _inventoryIsFullImage;
  Ref<SceneObject> _dontHaveKeysImage;
  Inject<IAnalytics> _analytics;
};
TORVANE_TYPE(SessionWithoutKeysDialogScreen);

}  // namespace torvane
