/*
 * Describes, compares and prints the summary of a hero that is kept in the profile's file and sent
 * to the server. The Describe methods fix the JSON keys for both places, and the comparisons
 * decide whether a fresh summary is worth storing and sending. Worn items become slots through
 * UserMetadataSlot::Of, and ToSerializableItem turns a slot back into an item.
 */
#include "game/guild/profile/user_metadata.h"

#include <algorithm>
#include <tuple>

#include "engine/base/format.h"
#include "engine/serial/archive.h"
#include "game/inventory/skins/serializable_character_skin.h"

namespace torvane {

void UserFlags::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ActivityFlag, ConstantPayingTier, DynamicPayingTier, PaymentFlag);
}

int UserFlags::GetHashCode() const {
  int hash = static_cast<int>(ActivityFlag);
  for (const int field : {static_cast<int>(PaymentFlag), ConstantPayingTier, DynamicPayingTier}) {
    // Multiplying before each step makes the order count: with both flags at zero, tiers 1 and 0
    // give 397, but 0 and 1 give 1.
    hash = (hash * 397) ^ field;
  }
  return hash;
}

std::string UserFlags::ToString() const {
  return Format("ActivityFlag: {0}\nPaymentFlag: {1}\nConstantPayingTier: {2}\nDynamicPayingTier: {3}\n",
                EnumName(ActivityFlag), EnumName(PaymentFlag), ConstantPayingTier, DynamicPayingTier);
}

// StarsCount and UpgradeStep are not taken from the item and keep their defaults.
UserMetadataSlot UserMetadataSlot::Of(const SerializableItem& item) {
  return {.ItemType = item.ItemType,
          .Key = item.Key,
          .Rarity = item.Rarity,
          .Level = item.Level,
          .SecondParamsValues = item.SecondParams};
}

void UserMetadataSlot::Describe(Archive& archive) {
  // The jsonName is the key in stored and sent data: the member can be renamed freely, but a
  // changed key no longer finds the old values.
  archive.Field("ItemType", ItemType, {.jsonName = "IT"});
  archive.Field("Key", Key);
  archive.Field("Rarity", Rarity, {.jsonName = "R"});
  archive.Field("StarsCount", StarsCount, {.jsonName = "S"});
  archive.Field("UpgradeStep", UpgradeStep, {.jsonName = "U"});
  archive.Field("Level", Level, {.jsonName = "L"});
  archive.Field("SecondParamsValues", SecondParamsValues, {.lenient = true});
}

bool UserMetadataSlot::operator==(const UserMetadataSlot& other) const {
  const auto fields = [](const UserMetadataSlot& slot) {
    return std::tie(slot.ItemType, slot.Key, slot.Rarity, slot.Level, slot.StarsCount, slot.UpgradeStep);
  };
  const auto sameParameter = [](const SerializableParamForce& a, const SerializableParamForce& b) {
    return a.Key == b.Key && a.Value == b.Value;
  };
  // Parameters are compared pair by pair, so the same ones in another order, or one more of them,
  // make the slots differ.
  return fields(*this) == fields(other) &&
         std::ranges::equal(SecondParamsValues, other.SecondParamsValues, sameParameter);
}

// A slot does not record experience or whether the item is new, so the item starts at zero
// experience, already seen. StarsCount and UpgradeStep are not passed on.
Shared<SerializableItem> UserMetadataSlot::ToSerializableItem() const {
  return New<SerializableItem>(Key, 1, ItemType, /*isNew=*/false, /*isChecked=*/true, Rarity, Level, /*experience=*/0,
                               SecondParamsValues);
}

std::string UserMetadataSlot::ToString() const {
  std::string text =
      Format("Key: {0}\nItemType: {1}\nRarity: {2}\nLevel: {3}\nSecondParamsValues: ", Key, ItemType, Rarity, Level);
  for (const SerializableParamForce& parameter : SecondParamsValues) text += "{" + parameter.ToString() + "} ";
  return text + "\n";
}

// Serves as the starting value of a new profile and again on Reset; the fields not named here keep
// their defaults.
UserMetadata UserMetadata::CreateEmptyMetadata() {
  constexpr int kStartingForce = 10;
  return {.Force = kStartingForce, .CharacterSkin = SerializableCharacterSkin::DefaultCharacterSkin};
}

void UserMetadata::Describe(Archive& archive) {
  // This key does not follow the member's name: basic damage is read and written as "Attack".
  archive.Field("DamageBasic", DamageBasic, {.jsonName = "Attack"});
  archive.Field("DamageFast", DamageFast, {.jsonName = "DF"});
  archive.Field("DamageHeavy", DamageHeavy, {.jsonName = "DH"});
  archive.Field("DamageMagic", DamageMagic, {.jsonName = "DM"});
  archive.Field("DamagePet", DamagePet, {.jsonName = "DP"});
  TORVANE_FIELDS(archive, Consent, DisplayNameChangeCount, Experience, Force, Gender, Health, Level, MaxStage);
  archive.Field("Slots", Slots, {.lenient = true});
  TORVANE_FIELDS(archive, UserFlags, CharacterSkin, UseCharacterSkin);
}

// Experience is left out on purpose of exact comparison: UpdateAccountMetadataIfChanged checks it
// separately with a tolerance of 0.01, so 100.005 against 100 is no change. A new field must be
// added to this list, or a change in it alone will not be sent.
bool UserMetadata::operator==(const UserMetadata& other) const {
  const auto fields = [](const UserMetadata& m) {
    return std::tie(m.Consent, m.DisplayNameChangeCount, m.Force, m.Gender, m.Level, m.MaxStage, m.Health,
                    m.DamageBasic, m.DamageFast, m.DamageHeavy, m.DamageMagic, m.DamagePet, m.Slots, m.UserFlags,
                    m.CharacterSkin, m.UseCharacterSkin);
  };
  return fields(*this) == fields(other);
}

// Slots and DamagePet are not printed, so two equal texts do not prove equal metadata.
std::string UserMetadata::ToString() const {
  return Format("Consent: {0}\nGender: {1}\nLevel: {2}\nForce: {3}\nDisplayNameChangeCount: {4}\nMaxStage: {5}\n",
                Consent, EnumName(Gender), Level, Force, DisplayNameChangeCount, MaxStage) +
         Format("DamageBasic: {0}\nDamageFast: {1}\nDamageHeavy: {2}\nDamageMagic: {3}\n", DamageBasic, DamageFast,
                DamageHeavy, DamageMagic) +
         Format("Experience: {0}\nHealth: {1}\nUserFlags: {2}\nCharacterSkin: {3}\nUseCharacterSkin: {4}\n", Experience,
                Health, UserFlags.ToString(), CharacterSkin, UseCharacterSkin);
}

}  // namespace torvane
