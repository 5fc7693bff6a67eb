/*
 * Loads the graphics tables and searches them. A GPU's score is found by matching parts of the
 * vendor's and model's names. Since a Mali driver may leave out the core count on which the score
 * depends, the detector first finds the phone in a table of its maker's devices and takes the
 * fuller GPU name from there. Searches that find nothing fall back on the name they were given or
 * on `kUnknownScore`.
 */
#include "game/ui/settings/graphics/graphics_tables.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"

namespace torvane {
namespace {

// Case matters here, so callers that want it ignored lower both sides first.
bool HasPart(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// Expects `name` in lower case, as only the row's side is lowered here. The number settles what
// the name can't: if no row bears the name, the number alone decides; if one does, the number is
// ignored; if several do, the number must match too, or the first of them is taken when it is
// blank.
const MobileDeviceInfoModel* FindDevice(const MobileDeviceInfoVendor& table, const std::string& name,
                                        const std::string& number) {
  const auto hasNumber = [&](const MobileDeviceInfoModel& row) {
    return std::ranges::any_of(row.ModelNumbers,
                               [&](const std::string& known) { return EqualsIgnoreCase(known, number); });
  };
  const auto isNamed = [&](const MobileDeviceInfoModel& row) { return HasPart(ToLower(row.Model), name); };
  const auto& rows = table.MobileDevicesList;
  const auto candidates = std::ranges::count_if(rows, isNamed);
  const auto found = std::ranges::find_if(rows, [&](const MobileDeviceInfoModel& row) {
    if (candidates == 0) return hasNumber(row);
    return isNamed(row) && (candidates == 1 || IsBlank(number) || hasNumber(row));
  });
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace

TORVANE_TYPE(CustomGraphicsSettingsInfo);
TORVANE_TYPE(GPUBenchmarkResultsInfo);
TORVANE_TYPE(AdaptiveGraphicsOnLevelsInfo);
TORVANE_TYPE(MobileDeviceInfoVendor);

// Loads as the base type, so one function serves every table; the caller narrows the result with
// `As`.
Shared<Object> FindGraphicsAsset(std::string_view name) {
  return Assets::TryLoad<Object>(fmt::format("config/graphics/{}", name));
}

void CustomGraphicsSetiings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, HighQualityFX, UseBlobShadow, LODShader, RenderResolution, Safe_Render_Resolution,
                 GraphicsScore, HideNonActiveSubScreensInMenu);
}

void CustomGraphicsSettingsInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, Graphics, HigherGraphicsOffset); }

void CleanBenchResult::Describe(Archive& archive) { TORVANE_FIELDS(archive, Vendor, Model, BenchResult); }

void GPUBenchmarkResultsInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, BenchmarkResults); }

// The first match wins and a row's model need only be a part of the GPU's name, so order matters:
// a row for "G7" ahead of one for "G78" would answer for both.
int GPUBenchmarkResultsInfo::GetGraphicsScore(std::string_view vendorGPU, std::string_view modelGPU) const {
  for (const CleanBenchResult& row : BenchmarkResults) {
    if (HasPart(vendorGPU, EnumName(row.Vendor)) && HasPart(modelGPU, row.Model)) return ToInt(row.BenchResult);
  }
  LogInfo("Can't find this gpu vendor: {}, model: {} in list", vendorGPU, modelGPU);
  return kUnknownScore;
}

void AdaptiveGraphicsOnLevelsInfo::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, LevelsCountCheck, HighLevelQuality, MaxAvgFPSToDowngrade, MinAvgFPSToUpgrade);
}

void MobileDeviceInfoModel::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, Model, ModelNumbers, Systems, Cpus, Gpus, Sensors);
}

void MobileDeviceInfoVendor::Describe(Archive& archive) { TORVANE_FIELDS(archive, MobileDevicesList); }

std::string MobileDeviceDetector::GetRealGpuName(const std::string& gpuName, const std::string& deviceModel,
                                                 const std::string& deviceName) {
  if (!HasPart(gpuName, "Mali")) return gpuName;
  std::vector<std::string> words = Split(ToLower(deviceModel), ' ', SplitOptions::RemoveEmpty);
  // Pads or cuts to exactly two words, so both can be read even from a blank model: "Acme X100
  // Pro" gives "acme" and "x100", and "Acme" gives "acme" and an empty number.
  words.resize(2);
  const std::string& maker = words[0];
  std::string name = ToLower(deviceName);

  auto table = FindGraphicsAsset("MobileDeviceInfo_" + maker).As<MobileDeviceInfoVendor>();
  if (!table) {
    LogWarning("Unable to detect the device known vendor name for the {} named {}, using the common DB ", deviceModel,
               name);
    table = FindGraphicsAsset("MobileDeviceInfo_other").As<MobileDeviceInfoVendor>();
  } else if (!HasPart(name, maker)) {
    // In a maker's own table the search is for the maker and the name together, so "x100" becomes
    // "acme x100". The common table is searched by the name as it came.
    name = maker + " " + name;
  }

  const MobileDeviceInfoModel* device = table ? FindDevice(*table, name, words[1]) : nullptr;
  if (!device) LogWarning("Can't find device info for {} named {}", deviceModel, name);
  if (!device || device->Gpus.empty()) return gpuName;
  // A device may list several GPUs. The one that contains the driver's name is preferred, so
  // "Mali-G78" can become "Mali-G78 MP14"; if none does, the first listed stands for the device.
  const auto match = std::ranges::find_if(device->Gpus, [&](const std::string& gpu) { return HasPart(gpu, gpuName); });
  return match == device->Gpus.end() ? device->Gpus.front() : *match;
}

}  // namespace torvane
