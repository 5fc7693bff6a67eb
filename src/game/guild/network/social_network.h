#pragma once

#include "game/prelude.h"

namespace torvane {

/// A guild, as the server describes it.
struct GroupInfo {
  std::string Id;
  std::string Name;
};

/// The player's guild.
class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;

  /// Empty while the player is in no guild.
  virtual std::optional<GroupInfo> CurrentGroup() const = 0;
  virtual Event<std::optional<GroupInfo>>& GroupInfoUpdated() = 0;
};

/// There are no guilds to join yet.
class SocialNetwork final : public Object, public virtual ISocialNetwork {
 public:
  std::optional<GroupInfo> CurrentGroup() const override { return std::nullopt; }
  Event<std::optional<GroupInfo>>& GroupInfoUpdated() override { return _groupInfoUpdated; }

 private:
  Event<std::optional<GroupInfo>> _groupInfoUpdated;
};

}  // namespace torvane
