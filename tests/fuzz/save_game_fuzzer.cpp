#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "game/core/di_resolve.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/json_storage_base.h"
#include "game/startup/boot.h"

// The save's JSON, from the data folder or from the server's copy, goes through the real game's load: whatever it takes
// over, it must write back in a form that it takes over again, unchanged.
namespace {

using namespace torvane;

[[noreturn]] void Fail(std::string_view what) {
  std::cerr << "save_game_fuzzer: " << what << '\n';
  std::abort();
}

struct Game {
  Game() : app(ApplicationOptions{.virtualClock = true, .virtualStart = DateTime(2025, 3, 7, 9, 5, 3)}) {
    SetConsoleLogLevel(LogLevel::Exception);
    Boot("off");
    for (int frame = 0; !DiResolve::GetSceneContext(DiResolve::kRootScene); ++frame) {
      if (frame == 500) Fail("the root scene did not load");
      app.RunFrame();
    }
    saves = DiResolve::ResolveDependency<ISaveGameManager>();
    fresh = ToJson(saves->GetSerializedSaveGame());
  }

  std::string Written() const { return ToJson(saves->GetSerializedSaveGame()); }

  /// Takes the text over as the file's load and the server's merge do. False where the game refuses it.
  bool TakeOver(std::string_view text) {
    try {
      saves->ApplySaveGame(ParseStoredRecord<Shared<SerializableSaveGame>>(text));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  Application app;
  Shared<ISaveGameManager> saves;
  std::string fresh;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the game's own statics may go first at exit.
  static Game& game = *new Game;
  if (!game.TakeOver(game.fresh)) Fail("the game refuses a new player's save");
  if (game.TakeOver(std::string_view(reinterpret_cast<const char*>(data), size))) {
    const std::string written = game.Written();
    if (!game.TakeOver(written)) Fail("the game refuses the save that it wrote:\n" + written);
    if (game.Written() != written) Fail("a save changes when it is read back:\n" + written);
  }
  game.app.RunFrame();
  return 0;
}
