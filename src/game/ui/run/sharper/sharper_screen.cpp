/*
 * Hosts the gambler panel in a modal screen. The data handed in is narrowed to the gambler's own
 * type and told that the screen has opened before the panel gets it, along with the callback that
 * closes the screen.
 */
#include "engine/serial/archive.h"
#include "game/ui/run/offers/require_data.h"
#include "game/ui/run/sharper/gambler_ability_choose_panel.h"
#include "game/ui/screens/modal_screen_base.h"

namespace torvane {
namespace {

/// The screen around the sharper's table.
class SharperScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _gamblerPanel);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<GamblerScreenData> game = RequireData<GamblerScreenData>(screenData);
    game->OnScreenOpen();
    _gamblerPanel->Choose(game, {this, &SharperScreen::Close});
  }

  void SetActivation(bool flag) override {
    ModalScreenBase::SetActivation(flag);
    // Closing stops the panel's help too.
    if (!flag) _gamblerPanel->StopHelp();
  }

 private:
  Ref<GamblerAbilityChoosePanel> _gamblerPanel;
};
TORVANE_TYPE(SharperScreen);

}  // namespace
}  // namespace torvane
