#pragma once

#include "engine/base/date_time.h"
#include "engine/inject/inject.h"
#include "game/guild/profile/user_profile_info.h"
#include "services/game_server/api_records.h"

namespace torvane {

class CharacterSkinManager;
class IAnalytics;
class INakamaConnectionSettings;
class INakamaSessionManager;
class INameGenerator;
class INameValidator;
class InventoryManager;
class LocalDataBase;
class SaveGame;

/// The profile on the game server. It sends the hero's summary whenever something that other players see has changed.
class NakamaUserProfileInfo final : public Object, public virtual IUserProfileInfo {
 public:
  static constexpr char UpdateUserMetadataRpcId[] = "update_user_metadata";

  void OnInjected() override;

  std::string DisplayName() override;
  UserMetadata& GetUserMetadata() override { return _storage->GetUserMetadata(); }
  std::string CreateTime() const override { return _storage->CreateTime(); }
  const services::ApiAccount* Account() const override { return _apiAccount ? &*_apiAccount : nullptr; }
  Event<Ref<IUserProfileInfo>>& DisplayNameChanged() override { return _displayNameChanged; }

  Task<ProfileUpdateResult> UpdateDisplayNameAsync(std::string newName) override;
  Task<ProfileUpdateResult> UpdateChangeCountAsync() override;
  Task<ProfileUpdateResult> UpdateAccountAsync() override;
  Task<bool> RefreshAccountAsync(TimeSpan timeout) override;

 private:
  Task<bool> CanUpdate();
  Task<> SendMetadata();
  /// Takes a fetched account; its name only where no name was chosen here since the fetch was asked.
  void OnAccountUpdated(const services::ApiUser& user, bool isNameCurrent);
  /// Takes the account's metadata where it is newer than the stored, keeping the greater count of name changes, and
  /// tells whether the server holds fewer of them than this device: it is sent them again.
  bool TakeNewerMetadata(const services::ApiUser& user);
  /// Whether the fetched account holds a new name that was sent from here and never answered: the server took it, and
  /// the change has not been counted. Either way, the fetch settles it.
  bool SettleUnconfirmedName(const services::ApiUser& user);
  bool IsNewerThanStored(DateTime serverUpdateTime) const;
  UserMetadata ParseUserMetadataFromJson(std::string_view json);
  void SetDisplayNameLocally(std::string name);
  void SetUserMetadataLocally(UserMetadata metadata);
  void UpdateAccountMetadataIfChanged();
  UserMetadata SummariseHero();

  Inject<INakamaConnectionSettings> _connectionSettings;
  Inject<INakamaSessionManager> _sessionManager;
  Inject<IUserProfileInfoStorage> _storage;
  Inject<INameValidator> _nameValidator;
  Inject<IAnalytics> _analytics;
  Inject<SaveGame> _saveGame;
  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<INameGenerator> _nameGenerator;
  Inject<CharacterSkinManager> _characterSkinManager;
  std::optional<services::ApiAccount> _apiAccount;
  /// How many names the player has chosen on this launch.
  int _namesChosen = 0;
  Event<Ref<IUserProfileInfo>> _displayNameChanged;
};

}  // namespace torvane
