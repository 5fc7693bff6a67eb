/*
 * Draws pages of content to PNG files, section by section, and tiles their thumbnails into
 * captioned contact sheets. Sections register themselves during static initialization; the run
 * then gives each one it sets up a gallery and an application of its own, in which the section's
 * function adds pages. Each page's shot leaves a file and a thumbnail in memory. Once the
 * section's application is gone, a second one renders the captions for the sheets, and the
 * failures of all sections are summed.
 */
#include "content/gallery/gallery.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace torvane {
namespace {

using namespace engine;

constexpr Vector2Int kSheetSize{1920, 1560};
constexpr int kTallestThumbnail = 480;
constexpr int kCaptionHeight = 30;
constexpr int kGap = 4;
constexpr float kCaptionFontSize = 19;
constexpr Color kPaper = Color::Hex(0x1b1f3b);

// Local to the function, since registrations from other source files may run before this file's
// own globals exist. The map's order makes sections run by name.
std::map<std::string, void (*)(Gallery&)>& Sections() {
  static std::map<std::string, void (*)(Gallery&)> sections;
  return sections;
}

// Resizes the screen to the strip and leaves it so: pages set their own size before drawing. Needs
// a running application for its one frame.
Bitmap Caption(const std::string& words, int width) {
  Screen::SetSize({width, kCaptionHeight});
  const Ref<SceneObject> canvas = SceneObject::Create("caption");
  canvas->AddComponent<CanvasScaler>()->referenceResolution = Screen::Size().ToVector2();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<Camera>()->backgroundColor = kPaper;
  const Ref<Text> text = canvas->AddComponent<Text>();
  text->SetFontSize(kCaptionFontSize);
  text->SetText(words);
  Application::Current().RunFrame();
  const Bitmap picture = Graphics::Screenshot();
  Destroy(canvas);
  return picture;
}

}  // namespace

Gallery::Gallery(std::filesystem::path folder, std::string_view section, std::string_view filter)
    : _folder(std::move(folder)), _section(section), _filter(filter) {}

bool Gallery::AddSection(std::string_view name, void (*addPages)(Gallery&)) {
  return Sections().emplace(name, addPages).second;
}

int Gallery::Run(const std::filesystem::path& folder, std::string_view filter) {
  Display::EnsureContext();
  int failures = 0;
  size_t shot = 0;
  for (const auto& [section, addPages] : Sections()) {
    // A filter that starts with one section's name spares the others from being set up.
    const std::string named(filter.substr(0, filter.find('/')));
    // "environments/x" sets up that section alone; "env" is no section's name, so every section is
    // set up and its pages are matched one by one.
    if (Sections().contains(named) && named != section) continue;

    Gallery gallery(folder, section, filter);
    {
      const Application application({.virtualClock = true});
      // Seeded anew for each section, so that its random draws do not depend on which sections ran
      // before.
      Random::InitState(1);
      failures += !Guarded([&] { addPages(gallery); }, section);
    }
    gallery.WriteContactSheets();
    failures += gallery._failures;
    shot += gallery._thumbnails.size();
  }
  // A mistyped filter would otherwise pass for a gallery in which nothing failed.
  if (shot == 0 && failures == 0) throw std::invalid_argument(fmt::format("no page matches \"{}\"", filter));
  return failures;
}

bool Gallery::Wants(std::string_view name) const {
  // Matches anywhere in the joined name, so "_open" picks such pages from every section.
  return fmt::format("{}/{}", _section, name).find(_filter) != std::string::npos;
}

void Gallery::Wait(float seconds) {
  for (int frames = RoundToInt(seconds / Time::kFixedStep); frames > 0; --frames) Application::Current().RunFrame();
}

void Gallery::Page(std::string_view name, const std::function<void()>& setUp, Vector2Int size) {
  if (!Wants(name)) return;
  // A callback that throws in a frame, like a task that fails unawaited, is only logged: the page would pass for drawn.
  std::atomic<int> errors = 0;
  const LogListener listener([&](LogLevel level, std::string_view) { errors += level >= LogLevel::Error; });
  Screen::SetSize(size);
  const Ref<Scene> previous = SceneManager::GetActiveScene(), stage = SceneManager::CreateScene("Gallery");
  SceneManager::SetActiveScene(stage);
  const auto draw = [&] {
    setUp();
    Application::Current().RunFrame();
    Shoot(name);
  };
  const bool drawn = Guarded(draw, name);
  // The previous scene is active again before the stage goes. The frame after the unloading runs
  // while the listener still counts, so errors logged in teardown fail this page too.
  if (previous) SceneManager::SetActiveScene(previous);
  if (stage) SceneManager::UnloadScene(stage);
  Application::Current().RunFrame();
  _failures += !drawn || errors > 0;
}

void Gallery::Fail(std::string_view name, std::string_view reason) {
  LogError("{}/{}: {}", _section, name, reason);
  ++_failures;
}

void Gallery::Shoot(std::string_view name) {
  if (!Wants(name)) return;
  Bitmap picture = Graphics::Screenshot();
  const std::filesystem::path file = _folder / _section / fmt::format("{}.png", name);
  std::filesystem::create_directories(file.parent_path());
  picture.SavePng(file);

  if (picture.height > kTallestThumbnail) {
    // Multiplied before dividing, to keep the integer ratio: 1080x1920 becomes 270x480. The file
    // saved above keeps full size.
    picture = picture.Resized(picture.width * kTallestThumbnail / picture.height, kTallestThumbnail);
  }
  _thumbnails.push_back({file.stem(), std::move(picture)});
}

void Gallery::WriteContactSheets() const {
  if (_thumbnails.empty()) return;
  const Application application({.virtualClock = true});
  Vector2Int cell;
  for (const auto& [name, picture] : _thumbnails) {
    cell = {std::max(cell.x, picture.width + kGap), std::max(cell.y, picture.height + kCaptionHeight)};
  }
  // With thumbnails of 270x480, a cell is 274x510, which gives 7 columns, 3 rows and 21 to a
  // sheet. Heights are capped when shot, so rows never come to 0; a picture wider than the sheet
  // still gets one column.
  const int columns = std::max(kSheetSize.x / cell.x, 1), perSheet = columns * (kSheetSize.y / cell.y);
  // Numbered as wide as the last, so that the sheets sort in their order by name too.
  const int sheets = (std::ssize(_thumbnails) + perSheet - 1) / perSheet;
  const auto digits = fmt::formatted_size("{}", sheets);

  for (int first = 0; first < std::ssize(_thumbnails); first += perSheet) {
    const int count = std::min<int>(perSheet, _thumbnails.size() - first);
    // Cut to what it holds: a last sheet of 9 in 7 columns is 7 cells wide and 2 high.
    Bitmap sheet(std::min(count, columns) * cell.x, (count + columns - 1) / columns * cell.y, kPaper);
    for (int i = 0; i < count; ++i) {
      const auto& [name, picture] = _thumbnails[first + i];
      const Vector2Int corner(i % columns * cell.x, i / columns * cell.y);
      sheet.Paste(picture, corner.x, corner.y);
      sheet.Paste(Caption(name, picture.width), corner.x, corner.y + picture.height);
    }
    const std::filesystem::path file = _folder / fmt::format("{}-{:0{}}.png", _section, first / perSheet + 1, digits);
    sheet.SavePng(file);
    fmt::print("{}\n", file.native());
  }
}

}  // namespace torvane
