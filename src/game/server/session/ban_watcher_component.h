#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class INakamaSessionManager;
class ISaveGameManager;
class SaveGame;
class SimpleSceneScreenManager;

/// Tells the player when the server has banned the account, which also wipes the save, or wants a newer game.
class BanWatcherComponent : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;

 private:
  /// The ban dialog's terms.
  static constexpr char Group[] = "client_server";
  static constexpr char Term[] = "banned_description";
  static constexpr char ButtonTerm[] = "button_contact";

  void OnUnauthorizedOperation();
  void OnUpdateCheck();
  void ContactSupport();

  Ref<SimpleSceneScreenManager> _screenManager;
  std::string _urlToOpen = "mailto:support@torvane.example?subject=Support";
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<SaveGame> _saveGame;
  Inject<SaveGame> _defaultSaveGame{"Default"};
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
