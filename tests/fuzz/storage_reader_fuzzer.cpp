#include <cstdint>

#include "engine/base/strings.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/json_storage_base.h"
#include "game/save/storage/saver_encripting.h"
#include "game/save/stored_records.h"

// Any bytes, as storage text or as the JSON inside it, must give a save or a clean error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace torvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    SaverEncripting::Decrypt(text, "password");
  } catch (const FormatError&) {
  }
  try {
    FromStoredDate(ParseStoredRecord<Shared<SerializableSaveGame>>(text)->LastExitTime);
  } catch (const std::runtime_error&) {
  }
  Object::FreeUnowned();
  return 0;
}
