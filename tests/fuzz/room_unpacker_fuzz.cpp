#include "engine/base/codecs.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/config/levels/stream_utils.h"

/// Feeds the input to each layer of a packed room in turn, since random bytes would never get past the outer ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  SetConsoleLogLevel(LogLevel::Exception);
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const std::string& packed : {input, ToBase64(input), ToBase64(Deflate(input)), StreamUtils::PackData(input)}) {
    try {
      StreamUtils::UnpackEngineData<LevelInfoData>(packed);
    } catch (const FormatError&) {
      // Text that is not Base64 is the caller's to report.
    }
  }
  Object::FreeUnowned();
  return 0;
}
