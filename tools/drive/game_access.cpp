#include "drive/game_access.h"

#include "engine/ui/canvas.h"
#include "engine/ui/shown_elements.h"
#include "game/startup/boot.h"
#include "game/ui/screens/screen_base.h"

namespace drive {

using namespace engine;

void BootGame(const std::string& server) { torvane::Boot(server); }

std::vector<std::string> OpenScreens() {
  std::vector<std::string> names;
  for (const ShownElement& element : CollectShownElements()) {
    const Ref<Canvas>& canvas = element.rect->GetParts().canvas;
    if (!canvas || !canvas->overrideSorting) continue;
    // A canvas that no manager has taken in goes by its object's name.
    const Ref<torvane::ScreenBase> screen = canvas->GetComponent<torvane::ScreenBase>();
    names.push_back(screen && !screen->GetScreenInfo().Name.empty() ? screen->GetScreenInfo().Name : canvas->Name());
  }
  return names;
}

Json GameState() {
  const std::vector<std::string> screens = OpenScreens();
  return Json::Object{{"screens", Json::Array(screens.begin(), screens.end())},
                      {"mode", nullptr},
                      {"chapter", nullptr},
                      {"room", nullptr},
                      {"health", nullptr},
                      {"enemies", 0},
                      {"playerLevel", nullptr},
                      {"consumables", Json::Object{}},
                      {"objects", Object::LiveCount()}};
}

}  // namespace drive
