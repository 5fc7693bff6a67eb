/*
 * Hands the projectile's four fields to the archive, its radius starting at 0.
 */
#include "game/config/shell_ref_data.h"

#include "engine/serial/archive.h"

namespace torvane {

void ShellRefData::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, ShellRef, ShellVFX, ColliderRadius); }

}  // namespace torvane
