/*
 * Registers the tutorial's classes in the caller's container, with the room system in a call of
 * its own.
 */
#include "game/tutorial/tutorial_installer.h"

#include "engine/inject/container.h"
#include "game/tutorial/menu_tutorial_conditions.h"
#include "game/tutorial/prologue_service.h"
#include "game/tutorial/rooms/tutorial_system.h"
#include "game/tutorial/tutorial_service.h"

namespace torvane {

void InstallTutorial(Container& container) {
  container.Bind<PrologueService>();
  container.Bind<MenuTutorialConditions>();
  // Bound under both interfaces too, so it can be resolved through them.
  container.Bind<TutorialService>().As<IUpdate, IScreenManagerUser>();
}

void InstallTutorialRooms(Container& container) { container.Bind<TutorialSystem>(); }

}  // namespace torvane
