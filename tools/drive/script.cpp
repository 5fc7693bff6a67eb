#include "drive/script.h"

#include <cmath>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <ranges>

#include "drive/game_access.h"
#include "engine/app/application.h"
#include "engine/base/strings.h"
#include "engine/base/system_memory.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace drive {
namespace {

constexpr std::string_view kBlanks = " \t\r";

/// What is left of a command's line.
class Arguments {
 public:
  explicit Arguments(std::string_view text) : _text(text.substr(0, text.find_last_not_of(kBlanks) + 1)) {
    SkipBlanks();
  }

  bool IsEmpty() const { return _text.empty(); }

  std::string Word() { return std::string(Take(_text.find_first_of(kBlanks))); }

  /// All that is left. Quotes around it are dropped.
  std::string Rest() { return std::string(engine::Unquoted(Take(_text.size()))); }

  /// A number too near 0 for a float is 0.
  float Number() {
    const std::string word = Word();
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (end != word.data() + word.size() || error == std::errc::invalid_argument || std::isnan(number))
      throw CommandError(fmt::format("\"{}\" is not a number", word));
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (error == std::errc::result_out_of_range || std::abs(number) > kLargest)
      throw CommandError(fmt::format("\"{}\" is out of range: a number lies within {:g} of 0", word, kLargest));
    return static_cast<float>(number);
  }

  engine::Vector2 Point() { return {Number(), Number()}; }

  /// All that is left, as one JSON value: its quotes are its own.
  engine::Json Value() {
    const std::string_view text = Take(_text.size());
    std::optional<engine::Json> value = engine::Json::TryParse(text);
    if (!value) throw CommandError(fmt::format("\"{}\" is not a JSON value", text));
    return std::move(*value);
  }

  float Duration() {
    const float seconds = Number();
    if (seconds < 0) throw CommandError("a time cannot be negative");
    return seconds;
  }

  /// The time with which a line ends.
  float Seconds(std::optional<float> fallback = std::nullopt) {
    const float seconds = IsEmpty() && fallback ? *fallback : Duration();
    ExpectEnd();
    return seconds;
  }

  void ExpectEnd() const {
    if (!IsEmpty()) throw CommandError(fmt::format("\"{}\" is one argument too many", _text));
  }

 private:
  std::string_view Take(size_t length) {
    if (IsEmpty()) throw CommandError("an argument is missing");
    const std::string_view taken = _text.substr(0, length);
    _text.remove_prefix(taken.size());
    SkipBlanks();
    return taken;
  }

  void SkipBlanks() { _text.remove_prefix(std::min(_text.find_first_not_of(kBlanks), _text.size())); }

  std::string_view _text;
};

struct Call {
  /// Prints a command's answer, which takes no argument after those that the command has read.
  void Print(const engine::Json& json) {
    arguments.ExpectEnd();
    output << json.Dump() << std::endl;
  }

  Driver& driver;
  Arguments& arguments;
  std::ostream& output;
  const Relauncher& relaunch;
};

/// The member at a dotted path of `state`, such as `settings.sound`.
const engine::Json& StateAt(const engine::Json& state, std::string_view path) {
  const engine::Json* member = &state;
  for (const auto part : std::views::split(path, '.')) {
    const std::string_view name(part.begin(), part.end());
    member = member->IsObject() ? member->Find(name) : nullptr;
    if (!member) throw CommandError(fmt::format("the state has no \"{}\"", path));
  }
  return *member;
}

void Expect(Call call) {
  const std::string path = call.arguments.Word();
  const engine::Json expected = call.arguments.Value();
  const engine::Json state = GameState();
  const engine::Json& actual = StateAt(state, path);
  if (!(actual == expected)) throw CommandError(fmt::format("{} is {}, not {}", path, actual.Dump(), expected.Dump()));
}

/// A finger drawn from one point to the other, or, with `until`, held on there until the run's room changes, as a gate
/// takes the hero, or until a screen opens, such as a hint: it lets go as that happens, even on its way.
void Drag(Call call) {
  const engine::Vector2 from = call.arguments.Point();
  const engine::Vector2 to = call.arguments.Point();
  const float seconds = call.arguments.Duration();
  if (call.arguments.IsEmpty()) return call.driver.Drag(from, to, seconds);
  if (call.arguments.Word() != "until") throw CommandError("drag takes X1 Y1 X2 Y2 SECONDS [until room|SCREEN]");
  const std::string event = call.arguments.Word();
  call.arguments.ExpectEnd();
  const engine::Json room = GameState()["room"];
  const auto happened = [&] {
    return event == "room" ? !(GameState()["room"] == room) : call.driver.IsScreenOpen(event);
  };
  if (!call.driver.DragUntil(from, to, seconds, happened)) {
    throw CommandError(event == "room" ? "the room did not change" : fmt::format("the screen {} did not open", event));
  }
}

/// The bot plays for so long, or, with `until`, until a screen opens, which fails if it does not in that time.
void Autoplay(Call call) {
  const float seconds = call.arguments.Duration();
  std::string screen;
  if (!call.arguments.IsEmpty()) {
    if (call.arguments.Word() != "until") throw CommandError("autoplay takes SECONDS [until SCREEN]");
    screen = call.arguments.Word();
  }
  call.arguments.ExpectEnd();
  if (!call.driver.Autoplay(seconds, screen))
    throw CommandError(fmt::format("the screen {} did not open in {} s", screen, seconds));
}

struct Command {
  std::string_view name;
  std::string_view usage;
  void (*run)(Call call);
};

engine::Json MostNumerousFirst(std::vector<std::pair<std::string, int>> counts) {
  std::ranges::stable_sort(counts, std::greater{}, &std::pair<std::string, int>::second);
  engine::Json::Object json;
  for (auto& [name, count] : counts) json.emplace_back(std::move(name), count);
  return engine::Json(std::move(json));
}

/// The live objects of each class that has at least `minimum` of them.
engine::Json ObjectsByType(int minimum) {
  engine::Json::Object counts;
  for (auto& [type, count] : engine::Object::CountByType()) {
    if (count >= minimum) counts.emplace_back(std::move(type), count);
  }
  return engine::Json(std::move(counts));
}

/// The scene objects and components under an object, itself included.
int CountSubtree(const engine::SceneObject& object, const std::string& path, int level, int depth,
                 std::map<std::string, int>& counts) {
  int total = 1 + static_cast<int>(object.Components().size());
  for (const auto& child : object.GetTransform()->Children()) {
    const engine::Ref<engine::SceneObject> childObject = child->GetSceneObject();
    total += CountSubtree(*childObject, path + "/" + childObject->name, level + 1, depth, counts);
  }
  if (level <= depth) counts[path] += total;
  return total;
}

/// Per path of names down to DEPTH below each scene's roots, the objects under it; siblings of one name add up, so
/// a pool shows as one line.
engine::Json ObjectsTree(int depth) {
  std::map<std::string, int> counts;
  for (const auto& scene : engine::SceneManager::Scenes()) {
    for (const auto& root : scene->RootObjects()) CountSubtree(*root, scene->name + ":" + root->name, 0, depth, counts);
  }
  return MostNumerousFirst({counts.begin(), counts.end()});
}

void CountByTypeInTree(const engine::SceneObject& object, std::map<std::string, int>& counts) {
  ++counts[object.TypeName()];
  for (const auto& component : object.Components()) ++counts[component->TypeName()];
  for (const auto& child : object.GetTransform()->Children()) CountByTypeInTree(*child->GetSceneObject(), counts);
}

/// The live objects that no scene's tree holds, by class: assets, records, services, and what has been destroyed
/// but is still owned.
engine::Json ObjectsOutsideScenes() {
  std::map<std::string, int> inScenes;
  for (const auto& scene : engine::SceneManager::Scenes()) {
    for (const auto& root : scene->RootObjects()) CountByTypeInTree(*root, inScenes);
  }
  std::vector<std::pair<std::string, int>> outside;
  for (auto& [type, count] : engine::Object::CountByType()) {
    if (count > inScenes[type]) outside.emplace_back(std::move(type), count - inScenes[type]);
  }
  return MostNumerousFirst(std::move(outside));
}

/// The process's memory as the engine reads it, in kB.
engine::Json MemoryNow() {
  const engine::MemoryReading reading = engine::ReadMemory();
  constexpr size_t kBytesPerKilobyte = 1024;
  const auto kilobytes = [](size_t bytes) { return static_cast<uint64_t>(bytes / kBytesPerKilobyte); };
  return engine::Json(engine::Json::Object{
      {"heapSpan", kilobytes(reading.heapSpan)},
      {"heapInUse", kilobytes(reading.heapInUse)},
      {"heapFree", kilobytes(reading.heapFree)},
      {"heapMapped", kilobytes(reading.heapMapped)},
      {"keptInUse", kilobytes(reading.keptInUse)},
      {"residentHeap", kilobytes(reading.residentHeap)},
      {"residentAnonymous", kilobytes(reading.residentAnonymous)},
      {"residentFiles", kilobytes(reading.residentFiles)},
      {"resident", kilobytes(reading.resident)},
  });
}

/// How long a save may take to be read in before the command gives up on it.
constexpr float kSaveLoadSeconds = 10;

/// Waits until the loading of a save, tried at each frame, has taken.
void WaitForSave(Driver& driver, const std::function<bool()>& load) {
  if (!driver.WaitUntil(load, kSaveLoadSeconds)) throw CommandError("the save did not load");
}

constexpr Command kCommands[] = {
    {"wait", "SECONDS", [](Call call) { call.driver.Wait(call.arguments.Seconds()); }},
    {"wait-screen", "NAME [SECONDS]",
     [](Call call) {
       const std::string name = call.arguments.Word();
       call.driver.WaitScreen(name, call.arguments.Seconds(Driver::kDefaultPatience));
     }},
    {"tap", "TARGET", [](Call call) { call.driver.Tap(call.arguments.Rest()); }},
    {"drag", "X1 Y1 X2 Y2 SECONDS [until room|SCREEN]", Drag},
    {"key", "NAME [SECONDS]",
     [](Call call) {
       const std::string name = call.arguments.Word();
       call.driver.Key(name, call.arguments.Seconds(0));
     }},
    {"type", "TEXT", [](Call call) { call.driver.Type(call.arguments.Rest()); }},
    {"monkey", "SECONDS", [](Call call) { call.driver.Monkey(call.arguments.Seconds()); }},
    {"autoplay", "SECONDS [until SCREEN]", Autoplay},
    {"state", "", [](Call call) { call.Print(GameState()); }},
    {"ui", "", [](Call call) { call.Print(call.driver.Ui()); }},
    {"objects", "[MINIMUM]",
     [](Call call) {
       const int minimum = call.arguments.IsEmpty() ? 1 : engine::ToInt(call.arguments.Number());
       call.Print(ObjectsByType(minimum));
     }},
    {"objects-tree", "DEPTH", [](Call call) { call.Print(ObjectsTree(engine::ToInt(call.arguments.Number()))); }},
    {"objects-outside", "", [](Call call) { call.Print(ObjectsOutsideScenes()); }},
    {"memory", "", [](Call call) { call.Print(MemoryNow()); }},
    {"screenshot", "FILE", [](Call call) { call.driver.Screenshot(call.arguments.Rest()); }},
    {"skip-tutorial", "",
     [](Call call) {
       call.arguments.ExpectEnd();
       WaitForSave(call.driver, SkipTutorial);
     }},
    {"load-save", "KEY",
     [](Call call) {
       const std::string key = call.arguments.Word();
       call.arguments.ExpectEnd();
       WaitForSave(call.driver, [&] { return LoadSave(key); });
     }},
    {"room", "[NAME]",
     [](Call call) {
       const std::string name = call.arguments.IsEmpty() ? "" : call.arguments.Word();
       call.arguments.ExpectEnd();
       UseRoom(name);
       call.driver.room = name;
     }},
    {"see", "TARGET",
     [](Call call) {
       const std::string target = call.arguments.Rest();
       if (!call.driver.CanTap(target)) throw CommandError(fmt::format("\"{}\" cannot be seen", target));
     }},
    {"wait-see", "SECONDS TARGET",
     [](Call call) {
       const float seconds = call.arguments.Duration();
       const std::string target = call.arguments.Rest();
       if (!call.driver.WaitUntil([&] { return call.driver.CanTap(target); }, seconds))
         throw CommandError(fmt::format("\"{}\" could not be seen in {} s", target, seconds));
     }},
    {"expect", "KEY VALUE", Expect},
    {"relaunch", "",
     [](Call call) {
       call.arguments.ExpectEnd();
       if (!call.relaunch) throw CommandError("this player cannot relaunch the game");
       call.relaunch();
       call.driver.ForgetTheLastGame();
       // Without it, a run taken up again would find its rooms by their names, which are all the chosen one's, and
       // come back in the first of them.
       if (!call.driver.room.empty()) UseRoom(call.driver.room);
     }},
};

void RunLine(Driver& driver, std::string_view line, std::ostream& output, const Relauncher& relaunch) {
  Arguments arguments(line);
  if (arguments.IsEmpty()) return;
  const std::string name = arguments.Word();
  if (name.starts_with('#')) return;
  const auto command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw CommandError("there is no such command");
  command->run({driver, arguments, output, relaunch});
}

}  // namespace

void RunScript(Driver& driver, std::istream& script, std::ostream& output, const Relauncher& relaunch) {
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    try {
      RunLine(driver, line, output, relaunch);
    } catch (const GameQuit& quit) {
      throw GameQuit(fmt::format("line {}: {}: {}", number, line, quit.what()));
    } catch (const std::exception& error) {
      throw CommandError(fmt::format("line {}: {}: {} (open screens: {})", number, line, error.what(),
                                     fmt::join(OpenScreens(), ", ")));
    }
    if (engine::Application::IsQuitRequested())
      throw GameQuit(fmt::format("line {}: {}: the game quit itself", number, line));
  }
}

std::string DescribeCommands() {
  std::string text = "Commands:\n";
  for (const Command& command : kCommands) {
    text += fmt::format("  {}{}{}\n", command.name, command.usage.empty() ? "" : " ", command.usage);
  }
  return text;
}

}  // namespace drive
