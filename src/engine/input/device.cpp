/*
 * Answers questions about the machine, and passes the clipboard and addresses on to the desktop
 * through SDL and command-line tools. The clipboard text, the opened addresses and the answer set
 * for tests lie in one shared state; Display::HasWindow decides whether a call goes past that
 * state to the desktop. OpenUrl makes its checks in order: scheme, window, program, then SDL's own
 * result.
 */
#include "engine/input/device.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr float kDesktopDpi = 160;
constexpr std::string_view kSafeSchemes[] = {"https://", "http://", "mailto:"};

struct DeviceState {
  std::string clipboard;
  std::vector<std::string> openedUrls;
  bool opensUrls = true;
};
PerApp<DeviceState> state;

utsname System() {
  utsname system{};
  uname(&system);
  return system;
}

bool IsOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  // With no PATH set, no program counts as found; empty entries in it are skipped.
  if (!path) return false;
  for (const std::string& folder : Split(path, ':', SplitOptions::RemoveEmpty)) {
    if (access(fmt::format("{}/{}", folder, program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

/// SDL hands every address to xdg-open, and answers that it did even where there is none; and a desktop without a
/// mail program has nothing to open a mail address with.
bool HasProgramFor(const std::string& url) {
  if (!IsOnPath("xdg-open")) return false;
  if (!url.starts_with("mailto:") || !IsOnPath("xdg-mime")) return true;
  const std::unique_ptr<FILE, decltype(&pclose)> query(
      popen("xdg-mime query default x-scheme-handler/mailto 2>/dev/null", "r"), &pclose);
  std::array<char, 256> program{};
  // No output means that no mail program is set: fgets then gives null, or the trimmed line is
  // empty. A query that could not be started counts as a program found, which leaves the attempt
  // to SDL.
  return !query || (std::fgets(program.data(), program.size(), query.get()) && !Trim(program.data()).empty());
}

}  // namespace

Rect Device::SafeArea() { return {Vector2::Zero, Screen::Size().ToVector2()}; }
float Device::Dpi() { return kDesktopDpi; }

std::string Device::Clipboard() {
  // The kept copy is read only without a window; with one, text that another program has copied
  // since must win.
  if (!Display::HasWindow()) return state->clipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void Device::SetClipboard(const std::string& text) {
  state->clipboard = text;
  if (Display::HasWindow()) SDL_SetClipboardText(text.c_str());
}

bool Device::OpenUrl(const std::string& url) {
  // Addresses come from the server and from other players, and the desktop would also run a file for us.
  if (std::ranges::none_of(kSafeSchemes, [&](std::string_view scheme) { return url.starts_with(scheme); })) {
    LogWarning("Refused to open the address \"{}\"", url);
    return false;
  }
  // Noted ahead of the window and program checks, so the list also holds addresses that then
  // failed to open, but none with a refused scheme.
  state->openedUrls.push_back(url);
  if (!Display::HasWindow()) return state->opensUrls;
  if (!HasProgramFor(url)) {
    LogWarning("Nothing on this desktop opens {}", url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  LogWarning("Could not open {}: {}", url, SDL_GetError());
  return false;
}

const std::vector<std::string>& Device::OpenedUrls() { return state->openedUrls; }
void Device::SetOpensUrls(bool opens) { state->opensUrls = opens; }

int64_t Device::FreeSpace() {
  // Counts what an ordinary user may still write, without the blocks reserved for privileged ones.
  // It throws if the folder's disk cannot be queried.
  return static_cast<int64_t>(std::filesystem::space(DataFolder::Current().Root()).available);
}

NetworkReachability Device::Reachability() { return NetworkReachability::ReachableViaLocalAreaNetwork; }

std::string Device::Name() { return System().nodename; }
std::string Device::ProcessorType() { return System().machine; }

std::string Device::SystemLanguage() {
  // SDL returns one block, sorted by preference and ended by an entry with a null language, so an
  // empty list shows as that null. One SDL_free releases all of it.
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
  if (!locale || !locale->language) return {};
  return locale->country ? fmt::format("{}_{}", locale->language, locale->country) : locale->language;
}

std::string Device::Model() { return fmt::format("PC ({})", System().machine); }

std::string Device::OperatingSystem() {
  const utsname system = System();
  return fmt::format("{} {}", system.sysname, system.release);
}

int Device::MemoryMegabytes() { return SDL_GetSystemRAM(); }
int Device::ProcessorCount() { return SDL_GetCPUCount(); }

}  // namespace engine
