// torvane-drive: plays the real game from a script, on a virtual clock. See docs/driver.md.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

#include "drive/game_access.h"
#include "drive/script.h"
#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"

namespace {

using namespace engine;

/// A play that went through, but in which the game logged an error. A game that cannot start (a content error, a
/// locked data folder) ends with `kExitFailure`, as a command that fails does and as the game itself exits then; only a
/// bad option or script file ends with `kExitBadUsage`.
constexpr int kExitGameLoggedError = 3;

struct Options {
  std::string dataFolder;
  std::string server = "local";
  std::optional<uint64_t> seed;
  std::string window = "540x960";
  std::string script;
};

/// CLI11 would read a negative seed, or one past the largest, as the largest: they would all play one game.
std::string CheckSeed(const std::string& text) {
  uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error == std::errc() && end == text.data() + text.size()) return "";
  return fmt::format("{} is not a whole number from 0 to {}", text, std::numeric_limits<uint64_t>::max());
}

int Refuse(std::string_view reason, int status) { return engine::Refuse("torvane-drive", reason, status); }

void Play(const Options& options, Vector2Int windowSize, std::istream& script) {
  // A relaunch finds the files of the game before it, and its clock goes on from where that one stopped.
  std::optional<TemporaryFolder> scratch;
  const std::filesystem::path folder =
      options.dataFolder.empty() ? scratch.emplace().Path() : std::filesystem::path(options.dataFolder);
  std::unique_ptr<Application> application;
  const auto launch = [&] {
    const std::optional<DateTime> now = application ? std::optional(DateTime::UtcNow()) : std::nullopt;
    application.reset();
    application = std::make_unique<Application>(
        ApplicationOptions{.dataFolder = folder, .virtualClock = true, .virtualStart = now});
    Screen::SetSize(windowSize);
    drive::BootGame(options.server);
  };
  if (options.seed) Random::InitState(*options.seed);
  launch();
  drive::Driver driver(options.seed ? *options.seed : Random::Source().NextBits());
  try {
    drive::RunScript(driver, script, std::cout, launch);
  } catch (const drive::GameQuit& quit) {
    // The game ends then as its window does, with the rest of the script unplayed.
    std::cerr << "torvane-drive: " << quit.what() << "; the lines below it are not played\n";
  }
}

int Run(const Options& options) {
  Vector2Int windowSize;
  try {
    windowSize = WindowSizeOption(options.window);
    drive::CheckServer(options.server);
  } catch (const std::invalid_argument& error) {
    return Refuse(error.what(), kExitBadUsage);
  }
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file || std::filesystem::is_directory(options.script))
      return Refuse("cannot read " + options.script, kExitBadUsage);
  }

  std::atomic<int> errors = 0;
  const LogListener listener([&](LogLevel level, std::string_view) { errors += level >= LogLevel::Error; });
  try {
    Play(options, windowSize, file.is_open() ? file : std::cin);
  } catch (const std::exception& error) {
    return Refuse(error.what(), kExitFailure);
  }
  return errors == 0 ? 0 : Refuse(fmt::format("the game logged {} error(s)", errors.load()), kExitGameLoggedError);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App commandLine("Plays Torvane from a script, as fast as it can.", "torvane-drive");
  commandLine.add_option("--data-dir", options.dataFolder, "The player's files (default: a fresh temporary folder)")
      ->type_name("DIR");
  commandLine.add_option("--server", options.server, "The game server")
      ->type_name("local|off|URL")
      ->capture_default_str();
  commandLine.add_option("--seed", options.seed, "Makes the play-through repeatable")
      ->type_name("N")
      ->check(CheckSeed, "N");
  commandLine.add_option("--window", options.window, "The screen's size")->type_name("WxH")->capture_default_str();
  commandLine.add_option("SCRIPT", options.script, "A file of commands, or - for standard input")
      ->type_name("")
      ->required();
  commandLine.footer(drive::DescribeCommands());
  try {
    commandLine.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return commandLine.exit(request);
  } catch (const CLI::ExtrasError&) {
    return Refuse(UnexpectedArguments(commandLine.remaining(true)), kExitBadUsage);
  } catch (const CLI::RequiredError& error) {
    // A mistyped option leaves no script either: the option is the mistake to name, not the script it displaced.
    const std::vector<std::string> unexpected = commandLine.remaining(true);
    return Refuse(unexpected.empty() ? std::string(error.what()) : UnexpectedArguments(unexpected), kExitBadUsage);
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what(), kExitBadUsage);
  }
  return Run(options);
}
