#pragma once

#include "engine/serial/enum_names.h"
#include "game/inventory/items/serializable_item.h"
#include "game/prelude.h"

namespace torvane {

enum class Gender { Male = 0, Female = 1 };
TORVANE_ENUM(Gender, Male, Female);

enum class ActivityFlag { Engaged = 1, Nervous = 2, Dropped3 = 3, Dropped7 = 4 };
TORVANE_ENUM(ActivityFlag, Engaged, Nervous, Dropped3, Dropped7);

enum class PaymentFlag { VirginNonPayer = 1, Payer = 2, SlyPayer = 3, SleepingPayer = 4, NonPayer = 5 };
TORVANE_ENUM(PaymentFlag, VirginNonPayer, Payer, SlyPayer, SleepingPayer, NonPayer);

/// How a player plays and pays, as the shop's targeting sees it.
struct UserFlags {
  void Describe(Archive& archive);
  bool operator==(const UserFlags&) const = default;
  int GetHashCode() const;
  std::string ToString() const;

  torvane::ActivityFlag ActivityFlag = ActivityFlag::Engaged;
  int ConstantPayingTier = 1;
  int DynamicPayingTier = 1;
  torvane::PaymentFlag PaymentFlag = PaymentFlag::VirginNonPayer;
};

/// One worn item as other players see it.
struct UserMetadataSlot {
  static UserMetadataSlot Of(const SerializableItem& item);

  void Describe(Archive& archive);
  bool operator==(const UserMetadataSlot& other) const;
  Shared<SerializableItem> ToSerializableItem() const;
  std::string ToString() const;

  std::string ItemType;
  std::string Key;
  int Rarity = 0;
  /// Stars and steps belong to an older item format, which a level of 0 marks.
  int StarsCount = 0;
  int UpgradeStep = 0;
  int Level = 0;
  std::vector<SerializableParamForce> SecondParamsValues;
};

/// A player's public profile, kept as the metadata of the account.
struct UserMetadata {
  /// The profile of someone who has not played yet.
  static UserMetadata CreateEmptyMetadata();

  void Describe(Archive& archive);
  /// Experience takes no part.
  bool operator==(const UserMetadata& other) const;
  std::string ToString() const;

  int DamageBasic = 0;
  int DamageFast = 0;
  int DamageHeavy = 0;
  int DamageMagic = 0;
  int DamagePet = 0;
  bool Consent = false;
  int DisplayNameChangeCount = 0;
  float Experience = 0;
  int Force = 0;
  torvane::Gender Gender = Gender::Male;
  int Health = 0;
  int Level = 0;
  int MaxStage = 0;
  std::vector<UserMetadataSlot> Slots;
  torvane::UserFlags UserFlags;
  std::string CharacterSkin;
  bool UseCharacterSkin = false;
};

namespace UserProfile {

/// The guild that a profile page shows.
struct GuildInfo {
  std::string AvatarUrl;
  std::string Name;
  bool Open = false;
  std::string UpdateTime;
};

}  // namespace UserProfile
}  // namespace torvane
