/*
 * Supplies the password of the encrypted files from a settings asset, which is asked for through
 * `Assets` on every call.
 */
#include "game/save/storage/storage_settings.h"

#include "engine/assets/assets.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(StorageSettings);

void StorageSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _password); }

std::string StorageSettings::Password() { return Assets::Load<StorageSettings>("config/storage")->_password; }

}  // namespace torvane
