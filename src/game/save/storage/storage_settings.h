#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The settings of the player's files, in `content/config/storage`.
class StorageSettings : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// The password of every encrypted file. Files written under one password cannot be read under another.
  static std::string Password();

 private:
  std::string _password;
};

}  // namespace torvane
