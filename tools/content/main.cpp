#include <CLI/CLI.hpp>
#include <set>

#include "content/gallery/gallery.h"
#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/text/font.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/config/levels/compressed_levels_container.h"

namespace {

using engine::kExitBadUsage;
using engine::kExitFailure;

int Refuse(std::string_view reason, int status) { return engine::Refuse("torvane-content", reason, status); }

int Check(const std::string& folder) {
  const engine::Application application({.virtualClock = true});
  // The output is the warnings and the list of mistakes: what loading says as it goes (a table's count of chests) is
  // neither, and an error that the log printed would only come again in the list.
  engine::SetLogEnabled(false);
  const engine::LogListener warnings([](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) fmt::print(stderr, "[warning] {}\n", message);
  });
  // A mistyped folder holds no mistakes either, and must not pass for checked.
  if (!folder.empty() && engine::Content::Files(folder).empty()) {
    return Refuse(fmt::format("there is no content under \"{}\"", folder), kExitBadUsage);
  }
  const std::vector<std::string> mistakes = engine::ContentCheck::Run(folder);
  for (const std::string& mistake : mistakes) fmt::print(stderr, "{}\n", mistake);
  return mistakes.empty() ? 0 : kExitFailure;
}

int MixSounds(const std::string& file, const std::vector<std::string>& paths) {
  const engine::Application application({.virtualClock = true});
  std::vector<engine::Audio::Cue> cues;
  for (const std::string& path : paths) cues.push_back({path, static_cast<float>(cues.size())});
  engine::Audio::MixToFile(cues, file);
  return 0;
}

/// A mistake in a grid throws, with its file, line and key, and the file is left as it was.
int PackRooms(const std::string& file) {
  const engine::Application application({.virtualClock = true});
  const std::vector<torvane::CompressedLevelPair> rooms = torvane::RoomGrids::Pack();
  const std::string packed = torvane::RoomGrids::PackedAsset(rooms);
  std::filesystem::path index(file);
  index.replace_extension(torvane::CompressedLevelsSubContainer::kNamesSuffix);
  engine::WriteFileAtomically(file, packed);
  engine::WriteFileAtomically(index, torvane::CompressedLevelsSubContainer::NamesIndex(rooms, packed));
  return 0;
}

/// The fields of every character that the content writes, and of all printable ASCII, which players type.
int PackFonts(const std::string& file) {
  const engine::Application application({.virtualClock = true});
  constexpr char32_t kFirstPrintable = ' ', kLastPrintable = '~';
  std::set<char32_t> characters;
  for (char32_t character = kFirstPrintable; character <= kLastPrintable; ++character) characters.insert(character);
  for (const std::string_view suffix : {".yaml", ".csv"}) {
    for (const std::string& path : engine::Content::Files({}, suffix)) {
      for (const char32_t character : engine::DecodeUtf8(engine::Content::ReadText(path))) {
        if (character > kLastPrintable) characters.insert(character);
      }
    }
  }
  engine::WriteFileAtomically(file, engine::Font::PackFields(std::u32string(characters.begin(), characters.end())));
  return 0;
}

/// Only a filter that names no page is bad usage; any other failure is the gallery's.
int DrawGallery(const std::string& folder, const std::string& filter) {
  try {
    return torvane::Gallery::Run(folder, filter) == 0 ? 0 : kExitFailure;
  } catch (const std::invalid_argument& error) {
    return Refuse(error.what(), kExitBadUsage);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder, filter, file;
  std::vector<std::string> events;
  CLI::App command("Checks and shows Torvane's content.", "torvane-content");
  // One at most, and a missing one is told below: the parser's own demand for one would answer a mistyped name with
  // "A subcommand is required", as if none had been given.
  command.require_subcommand(0, 1);
  CLI::App* check = command.add_subcommand("check", "Load everything and list the mistakes");
  check->add_option("FOLDER", folder, "Only this folder's definitions and tables, without the features' rules");
  CLI::App* gallery = command.add_subcommand("gallery", "Draw every screen, model and environment");
  gallery->add_option("DIR", folder, "Where the pictures go")->required();
  gallery->add_option("FILTER", filter, "Only the pages whose section/name contains this");
  CLI::App* sound = command.add_subcommand("sound", "Mix sound events into a WAV file, a second apart");
  sound->add_option("FILE", file, "The file to write")->required();
  sound->add_option("EVENTS", events, "Their paths, such as UI/Click")->required();

  CLI::App* rooms = command.add_subcommand("rooms", "Pack the rooms into the asset that the game loads");
  rooms->add_option("FILE", file, "The file to write")->required();

  CLI::App* fonts = command.add_subcommand("fonts", "Make the fonts' glyph fields for the characters of the content");
  fonts->add_option("FILE", file, "The file to write")->required();

  try {
    command.parse(argc, argv);
    if (command.get_subcommands().empty()) {
      return Refuse("name what to do: check, gallery, sound, rooms or fonts (see --help)", kExitBadUsage);
    }
    if (fonts->parsed()) return PackFonts(file);
    if (check->parsed()) return Check(folder);
    if (rooms->parsed()) return PackRooms(file);
    if (sound->parsed()) return MixSounds(file, events);
    return DrawGallery(folder, filter);
  } catch (const CLI::Success& help) {
    return command.exit(help);
  } catch (const CLI::ExtrasError&) {
    return Refuse(engine::UnexpectedArguments(command.remaining(true)), kExitBadUsage);
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what(), kExitBadUsage);
  } catch (const std::exception& error) {
    return Refuse(error.what(), kExitFailure);
  }
}
