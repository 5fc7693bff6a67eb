#include <CLI/CLI.hpp>
#include <optional>

#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/audio/audio.h"
#include "engine/base/data_folder.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "game/server/server_choice.h"
#include "game/startup/boot.h"

namespace {

using namespace engine;

struct Options {
  std::filesystem::path dataFolder;
  std::string server = "local";
  std::string window = "540x960";
  /// The default window may shrink to fit a smaller screen; one asked for keeps its size.
  WindowFit windowFit = WindowFit::ShrinkToScreen;
};

int Refuse(std::string_view reason, int status) { return engine::Refuse("torvane", reason, status); }

/// The window's size. Every option is checked here, before the data folder is taken and the window opens: a bad one
/// throws `std::invalid_argument`.
Vector2Int CheckOptions(const Options& options) {
  torvane::ServerChoice::Check(options.server);
  // A window would grow to its least size, out of the shape asked for.
  return WindowSizeOption(options.window, Display::SmallestWindow);
}

void Play(const Options& options, Vector2Int windowSize) {
  Application::QuitOnSignals();
  std::optional<Application> application;
  try {
    application.emplace(ApplicationOptions{.dataFolder = options.dataFolder.empty() ? DataFolder::DefaultRoot("torvane")
                                                                                    : options.dataFolder});
  } catch (const FileError& error) {
    // A folder that cannot be had (none named, read-only, a file, or another copy's) is the player's to mend.
    throw FileError(fmt::format("{}. Choose a folder with --data-dir DIR", error.what()));
  }
  Display::OpenWindow("Torvane", windowSize, options.windowFit);
  Screen::SetSize(Display::WindowSize());
  Audio::OpenDevice();
  torvane::Boot(options.server);
  application->Run();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App command("Torvane. The mouse is a finger; WASD moves; 1 to 3 cast spells put on buttons; Escape pauses.",
                   "torvane");
  command.add_option("--data-dir", options.dataFolder, "Where the player's files are kept")->type_name("DIR");
  command.add_option("--server", options.server, "The game server")->type_name("local|off|URL")->capture_default_str();
  command.add_option("--window", options.window, "The window's size")->type_name("WxH")->capture_default_str();

  Vector2Int windowSize;
  try {
    command.parse(argc, argv);
    if (command.count("--window") > 0) options.windowFit = WindowFit::Exact;
    windowSize = CheckOptions(options);
  } catch (const CLI::Success& help) {
    return command.exit(help);
  } catch (const CLI::ExtrasError&) {
    return Refuse(UnexpectedArguments(command.remaining(true)), kExitBadUsage);
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what(), kExitBadUsage);
  } catch (const std::invalid_argument& error) {
    return Refuse(error.what(), kExitBadUsage);
  }
  // From here on a failure is the game's, whatever its kind.
  try {
    Play(options, windowSize);
    return 0;
  } catch (const std::exception& error) {
    return Refuse(error.what(), kExitFailure);
  }
}
