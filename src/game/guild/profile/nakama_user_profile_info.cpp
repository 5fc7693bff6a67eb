#include "game/guild/profile/nakama_user_profile_info.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/maths/scalar.h"
#include "engine/base/strings.h"
#include "engine/serial/json.h"
#include "game/analytics/analytics.h"
#include "game/core/logging/log_facade.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/server/connection_settings.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/time/nakama_date_time.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[User Profile]";

constexpr float kExperienceTolerance = 0.01f;

/// Turns the failure of an update into a warning and a result. Call it while that failure is being handled.
ProfileUpdateResult ReportFailure(const std::exception& failure, std::string_view operation) {
  const bool isRefusal = dynamic_cast<const ApiResponseException*>(&failure) != nullptr;
  FirebaseAnalyticsWrapper::LogWarning(Format("{0} {1} during {2}: {3}", kLogPrefix,
                                              isRefusal ? "Nakama error" : "Error", operation,
                                              DescribeException(failure)));
  return ProfileUpdateResult::Error;
}

/// Whether the server answered the call, refusing it, so that it was not carried out. A call that reached no server,
/// or whose answer was lost or came too late, may have been.
bool IsRefusedByTheServer(const std::exception& failure) {
  const auto* refusal = dynamic_cast<const ApiResponseException*>(&failure);
  return refusal && refusal->StatusCode > 0;
}

}  // namespace

void NakamaUserProfileInfo::OnInjected() {
  const auto update = &NakamaUserProfileInfo::UpdateAccountMetadataIfChanged;
  _saveGame->OnLevelChanged.Subscribe(this, update);
  _saveGame->OnLastChapterChanged.Subscribe(this, update);
  _localDataBase->OnBasicCharacteristicsChange.Subscribe(this, update);
  _characterSkinManager->OnSkinChanged.Subscribe(this, update);
  _characterSkinManager->OnSelectedUseCharacterSkinChanged.Subscribe(this, update);
}

std::string NakamaUserProfileInfo::DisplayName() {
  if (!IsBlank(_storage->DisplayName())) return _storage->DisplayName();
  if (IsBlank(_storage->TmpDisplayName())) _storage->SetTmpDisplayName(_nameGenerator->GenerateName());
  return _storage->TmpDisplayName();
}

Task<ProfileUpdateResult> NakamaUserProfileInfo::UpdateDisplayNameAsync(std::string newName) {
  if (!_nameValidator->IsValid(newName)) co_return ProfileUpdateResult::IncorrectName;
  if (!co_await CanUpdate()) co_return ProfileUpdateResult::Error;
  try {
    // A call whose answer is lost may still have been carried out: until the server says, or the next fetch shows,
    // the name stays on record as sent (SettleUnconfirmedName).
    _storage->SetUnconfirmedDisplayName(newName);
    co_await _sessionManager->Client()->UpdateAccountAsync(_sessionManager->CurrentSession(), {.DisplayName = newName});
    _storage->SetUnconfirmedDisplayName("");
    co_await UpdateChangeCountAsync();
    SetDisplayNameLocally(newName);
    ++_namesChosen;
    _displayNameChanged.Raise(this);
    co_return ProfileUpdateResult::Updated;
  } catch (const std::exception& failure) {
    if (IsRefusedByTheServer(failure)) _storage->SetUnconfirmedDisplayName("");
    co_return ReportFailure(failure, "profile update");
  }
}

Task<ProfileUpdateResult> NakamaUserProfileInfo::UpdateChangeCountAsync() {
  if (!co_await CanUpdate()) co_return ProfileUpdateResult::Error;
  try {
    ++GetUserMetadata().DisplayNameChangeCount;
    co_await SendMetadata();
    _storage->Save();
    _displayNameChanged.Raise(this);
    co_return ProfileUpdateResult::Updated;
  } catch (const std::exception& failure) {
    co_return ReportFailure(failure, "profile update");
  }
}

Task<ProfileUpdateResult> NakamaUserProfileInfo::UpdateAccountAsync() {
  _storage->Save();
  if (!co_await CanUpdate()) co_return ProfileUpdateResult::Error;
  try {
    co_await SendMetadata();
    co_return ProfileUpdateResult::Updated;
  } catch (const std::exception& failure) {
    co_return ReportFailure(failure, "profile metadata update");
  }
}

Task<bool> NakamaUserProfileInfo::RefreshAccountAsync(TimeSpan timeout) {
  const auto warnOfTimeout = [](const Cancelled& failure) {
    FirebaseAnalyticsWrapper::LogWarning(
        Format("{0} Fetch account operation timeout exceeded: {1}", kLogPrefix, DescribeException(failure)));
  };
  try {
    const int namesChosenBefore = _namesChosen;
    const Task<services::ApiAccount> fetch =
        _sessionManager->Client()->GetAccountAsync(_sessionManager->CurrentSession());
    if (co_await WhenAny(fetch, DelayRealtime(timeout)) != 0) {
      warnOfTimeout(Cancelled());
      co_return false;
    }
    _apiAccount = fetch.Result();
    // A name chosen while the fetch was on its way is newer than the one that its reply brings.
    OnAccountUpdated(_apiAccount->User, /*isNameCurrent=*/_namesChosen == namesChosenBefore);
    co_return true;
  } catch (const Cancelled& failure) {
    warnOfTimeout(failure);
  } catch (const std::exception& failure) {
    FirebaseAnalyticsWrapper::LogWarning(
        Format("{0} Could not fetch account: {1}", kLogPrefix, DescribeException(failure)));
  }
  co_return false;
}

Task<bool> NakamaUserProfileInfo::CanUpdate() {
  if (!_connectionSettings->IsEnabled()) return FromResult(false);
  return _sessionManager->RefreshSessionAsyncIfExpired();
}

Task<> NakamaUserProfileInfo::SendMetadata() {
  return _sessionManager->Client()->RpcAsync(_sessionManager->CurrentSession(), UpdateUserMetadataRpcId,
                                             ToJson(GetUserMetadata(), kGeneralJson));
}

void NakamaUserProfileInfo::OnAccountUpdated(const services::ApiUser& user, bool isNameCurrent) {
  const bool isSentNameTaken = isNameCurrent && SettleUnconfirmedName(user);
  if (isNameCurrent) SetDisplayNameLocally(user.DisplayName);
  bool isServerBehind = TakeNewerMetadata(user);
  // Counted as the lost answer would have had it counted: the price of the next change asks only whether the player has
  // made one since his first choice.
  if (isSentNameTaken) {
    ++GetUserMetadata().DisplayNameChangeCount;
    isServerBehind = true;
  }
  _storage->SetCreateTime(user.CreateTime);
  _storage->SetUsername(user.Username);
  _displayNameChanged.Raise(this);
  if (isServerBehind) UpdateAccountAsync().Forget();
}

bool NakamaUserProfileInfo::SettleUnconfirmedName(const services::ApiUser& user) {
  const std::string sent = _storage->UnconfirmedDisplayName();
  if (sent.empty()) return false;
  _storage->SetUnconfirmedDisplayName("");
  return user.DisplayName == sent && sent != _storage->DisplayName();
}

bool NakamaUserProfileInfo::TakeNewerMetadata(const services::ApiUser& user) {
  const auto updateTime = NakamaDateTime::TryParseNakamaDate(user.UpdateTime);
  if (!updateTime || !IsNewerThanStored(*updateTime)) return false;
  UserMetadata metadata = ParseUserMetadataFromJson(user.Metadata);
  // A change of name is counted here, and the count sent after the name: where the server took the name and failed
  // the count, it holds one fewer, and taken, that would give the player a change for nothing. The account's count
  // never goes down; another account's, signed in to with copied credentials, is its own.
  const bool isSameAccount = _storage->Username() == user.Username;
  const int countedHere = isSameAccount ? GetUserMetadata().DisplayNameChangeCount : 0;
  const bool isServerBehind = metadata.DisplayNameChangeCount < countedHere;
  metadata.DisplayNameChangeCount = std::max(metadata.DisplayNameChangeCount, countedHere);
  SetUserMetadataLocally(std::move(metadata));
  _storage->SetLastUpdateTime(NakamaDateTime::ToNakamaDateString(*updateTime));
  return isServerBehind;
}

bool NakamaUserProfileInfo::IsNewerThanStored(DateTime serverUpdateTime) const {
  if (_storage->LastUpdateTime().empty()) return true;
  if (const auto stored = NakamaDateTime::TryParseNakamaDate(_storage->LastUpdateTime()))
    return serverUpdateTime > *stored;
  LogWarning("{} Failed to parse last update time", kLogPrefix);
  return false;
}

UserMetadata NakamaUserProfileInfo::ParseUserMetadataFromJson(std::string_view json) {
  UserMetadata metadata = GetUserMetadata();
  if (!IsBlank(json) && json != "{}") Guarded([&] { metadata = FromJson<UserMetadata>(json, kGeneralJson); });
  return metadata;
}

void NakamaUserProfileInfo::SetUserMetadataLocally(UserMetadata metadata) {
  _storage->SetUserMetadata(std::move(metadata));
}

void NakamaUserProfileInfo::SetDisplayNameLocally(std::string name) {
  _storage->SetDisplayName(std::move(name));
  _analytics->SetPlayerName(_storage->DisplayName());
}

void NakamaUserProfileInfo::UpdateAccountMetadataIfChanged() {
  try {
    UserMetadata current = SummariseHero();
    UserMetadata& stored = GetUserMetadata();
    if (current == stored && std::abs(current.Experience - stored.Experience) <= kExperienceTolerance) return;
    stored = std::move(current);
    // Until this device has taken the account's profile from the server, the rest of the record is a new player's:
    // sent now, it would wipe the name changes and the consent that another device stored there.
    if (IsBlank(_storage->LastUpdateTime())) {
      _storage->Save();
      return;
    }
    UpdateAccountAsync().Forget();
  } catch (const std::exception& failure) {
    FirebaseAnalyticsWrapper::LogException(failure);
  }
}

UserMetadata NakamaUserProfileInfo::SummariseHero() {
  const Shared<UnitCharacteristics> basic = _localDataBase->PlayerProgress->Characteristics;
  const auto damageOf = [this](std::string_view itemType) {
    return CeilToInt(DamageFormulas::GetDamageByItemType(itemType, _localDataBase->PlayerCharacteristics(),
                                                         _inventoryManager, nullptr));
  };

  UserMetadata summary = GetUserMetadata();
  summary.Force = CeilToInt(ForceFormulas::PlayerForce(basic));
  summary.Health = CeilToInt(HPFormulas::GetPlayerHealthMax(basic));
  summary.Level = _saveGame->PlayerLevel();
  summary.Experience = _saveGame->Exp();
  summary.MaxStage = _saveGame->LastUnlockedChapterIndex();
  summary.DamageBasic = damageOf(CharacteristicsNames::WeaponBasic);
  summary.DamageFast = damageOf(CharacteristicsNames::WeaponFast);
  summary.DamageHeavy = damageOf(CharacteristicsNames::WeaponHeavy);
  summary.DamageMagic = damageOf(CharacteristicsNames::WeaponMagic);
  summary.DamagePet = damageOf(CharacteristicsNames::Pet);

  const Inventory& inventory = *_saveGame->Inventory;
  summary.Slots.clear();
  for (const Shared<SerializableItem>& item : inventory.WornItems) summary.Slots.push_back(UserMetadataSlot::Of(*item));
  summary.CharacterSkin = inventory.SelectedCharacterSkinKey();
  summary.UseCharacterSkin = inventory.UseCharacterSkin();
  return summary;
}

}  // namespace torvane
