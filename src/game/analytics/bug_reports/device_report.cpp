/*
 * Builds the plain-text head of a bug report by joining titled blocks, which Section lays out from
 * pairs of a name and a value. CreateDeviceInfo fixes the order of the blocks and takes the user
 * name and version code from its caller, while the helpers query the device, screen, scene and GPU
 * during the call. Some entries are constants rather than queries. No state is kept here between
 * calls.
 */
#include "game/analytics/bug_reports/device_report.h"

#include "engine/async/time.h"
#include "engine/base/format.h"
#include "engine/input/device.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/prelude.h"

namespace torvane {
namespace {

constexpr char kSeparator[] = "====================";
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = kKilobyte * kKilobyte;
#ifdef NDEBUG
constexpr bool kIsDebugBuild = false;
#else
constexpr bool kIsDebugBuild = true;
#endif

// An empty list still gives the title, the separator and a blank line, which is how "Device
// Information" serves as a heading for the blocks after it. A pair such as {"DPI", 96} becomes the
// line "DPI: 96".
std::string Section(std::string_view name, std::initializer_list<std::pair<const char*, FormatArgument>> entries) {
  std::string text = fmt::format("{}\n{}\n", name, kSeparator);
  for (const auto& [key, value] : entries) text += fmt::format("{}: {}\n", key, value.ToString());
  return text + '\n';
}

// Memory is scaled from megabytes to bytes because GetBytesReadable expects bytes: 8192 is shown
// as "8 GB".
std::string SystemSection() {
  return Section("System", {{"Operating System", Device::OperatingSystem()},
                            {"Device Name", Device::Name()},
                            {"Device Type", "Desktop"},
                            {"Device Model", Device::Model()},
                            {"CPU Type", Device::ProcessorType()},
                            {"CPU Count", Device::ProcessorCount()},
                            {"System Memory", GetBytesReadable(Device::MemoryMegabytes() * kMegabyte)},
                            {"Available Space", Format("{0} MB", Device::FreeSpace() / kMegabyte)}});
}

std::string EngineSection(int versionCode) {
  return Section("Torvane", {{"Version", versionCode},
                             {"Debug", kIsDebugBuild},
                             {"System Language", Device::SystemLanguage()},
                             {"Platform", "Linux"},
                             {"Application Version", versionCode}});
}

// The comparison is strict, so a square screen is reported as Portrait.
std::string DisplaySection() {
  return Section("Display", {{"Resolution", Format("{0}x{1}", Screen::Width(), Screen::Height())},
                             {"DPI", Device::Dpi()},
                             {"Fullscreen", false},
                             {"Orientation", Screen::Width() > Screen::Height() ? "Landscape" : "Portrait"}});
}

// Needs an active scene, whose load time and name are read directly. The scene and the quality
// level are each written as a name followed by an index, as in "name (2)".
std::string RuntimeSection() {
  const Ref<Scene> scene = SceneManager::GetActiveScene();
  const int quality = QualitySettings::QualityLevel();
  return Section("Runtime",
                 {{"Play Time", Time::UnscaledNow()},
                  {"Level Play Time", Time::Now() - scene->LoadTime()},
                  {"Current Level", Format("{0} ({1})", scene->name, IndexOf(SceneManager::Scenes(), scene))},
                  {"Quality Level", Format("{0} ({1})", At(QualitySettings::Names(), quality), quality)}});
}

/// Beside the driver's own words, what every OpenGL ES 3.0 context guarantees.
std::string GraphicsSection() {
  // The fixed entries below follow from ES 3.0: it requires at least four colour attachments and
  // includes 3D textures, while compute shaders came only with ES 3.1.
  const GpuInfo& gpu = Display::Info();
  return Section("Graphics", {{"Device Name", gpu.name},
                              {"Device Vendor", gpu.vendor},
                              {"Device Version", gpu.version},
                              {"Max Tex Size", gpu.maxTextureSize},
                              {"NPOT Support", "Full"},
                              {"Render Textures Count", 4},
                              {"3D Textures", true},
                              {"Compute Shaders", false},
                              {"Shadows", true},
                              {"Sparse Textures", false}});
}

}  // namespace

// The closing separator marks where the head ends and the text appended by the caller begins.
std::string CreateDeviceInfo(const std::string& username, int versionCode) {
  return Section("User info", {{"Nakama username", username}}) + Section("Device Information", {}) + SystemSection() +
         EngineSection(versionCode) + DisplaySection() + RuntimeSection() +
         Section("Features",
                 {{"Location", false}, {"Accelerometer", false}, {"Gyroscope", false}, {"Vibration", false}}) +
         GraphicsSection() + '\n' + kSeparator + '\n';
}

std::string GetBytesReadable(int64_t bytes) {
  static constexpr std::array kUnits{"KB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < kKilobyte) return Format("{0} B", bytes);
  size_t unit = 0;
  // Whole divisions stop below one megabyte, so that the last division can be done in floating
  // point and keep a fraction. For 3221225472 the value goes to 3145728 and then 3072, with unit
  // at 2, and 3072 / 1024 gives "3 GB". 1536 skips the loop and gives "1.5 KB". The largest
  // int64_t takes five rounds and ends at EB, so the index stays inside kUnits.
  for (; bytes >= kMegabyte; bytes /= kKilobyte) ++unit;
  return Format("{0:0.###} {1}", static_cast<double>(bytes) / kKilobyte, kUnits.at(unit));
}

}  // namespace torvane
