#pragma once

#include "game/data/run_enums.h"
#include "game/loot/chests/loot_box_source.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

/// The records of the game event journal. Each lists its fields for a `Writer`, which leaves out an absent text.
namespace journal {

/// Builds the compact JSON of one record.
class Writer {
 public:
  void Field(std::string_view name, int value);
  void Field(std::string_view name, const std::optional<std::string>& text);
  template <NamedEnum E>
  void Field(std::string_view name, E value) {
    Field(name, EnumName(value));
  }

  std::string Text() const { return "{" + _members + "}"; }

 private:
  void Add(std::string_view name, std::string_view json);

  std::string _members;
};

using Text = std::optional<std::string>;

// Written at once.

struct RoomFinished {
  void Write(Writer& out) const {
    out.Field("gameMode", gameMode);
    out.Field("rotationalModeType", rotationalModeType);
  }

  GameModeState gameMode{};
  RotationalModeType rotationalModeType{};
};

/// A run's game mode, and its rotational mode's name when it has one.
struct ModeRun {
  void Write(Writer& out) const {
    out.Field("gameMode", gameMode);
    out.Field("rotationalModeName", rotationalModeName);
  }

  GameModeState gameMode{};
  Text rotationalModeName;
};

struct ModeFinished : ModeRun {};

struct ChapterFinished {
  void Write(Writer& out) const { out.Field("chapterIndex", chapterIndex); }

  int chapterIndex = 0;
};

struct GameStarted : ModeRun {};

struct LootBoxOpened {
  void Write(Writer& out) const {
    out.Field("lootBoxName", lootBoxName);
    out.Field("gameMode", gameMode);
    out.Field("lootBoxSource", lootBoxSource);
    out.Field("rotationalModeName", rotationalModeName);
  }

  Text lootBoxName;
  GameModeState gameMode{};
  LootBoxSource lootBoxSource{};
  Text rotationalModeName;
};

struct AdWatched {
  void Write(Writer&) const {}
};

struct ConsumableChange {
  void Write(Writer& out) const {
    out.Field("consumableName", consumableName);
    out.Field("delta", delta);
  }

  Text consumableName;
  int delta = 0;
};

struct CoreLevelReached {
  void Write(Writer& out) const { out.Field("amount", amount); }

  int amount = 0;
};

struct ItemUpgrade {
  void Write(Writer& out) const {
    out.Field("itemName", itemName);
    out.Field("itemType", itemType);
  }

  Text itemName;
  Text itemType;
};

/// An item that left the bag or was made, with its rarity.
struct RatedItem {
  void Write(Writer& out) const {
    out.Field("itemName", itemName);
    out.Field("itemType", itemType);
    out.Field("rarity", rarity);
  }

  Text itemName;
  Text itemType;
  int rarity = 0;
};

struct ItemSold : RatedItem {};

struct ItemCrafted : RatedItem {};

// Held until the room is torn down.

struct OneEnemyKill {
  void Write(Writer& out) const {
    out.Field("monsterName", monsterName);
    out.Field("monsterType", monsterType);
    out.Field("weaponType", weaponType);
    out.Field("chapter", chapter);
  }

  Text monsterName;
  Text monsterType;
  Text weaponType;
  int chapter = 0;
};

struct InteractNPC {
  void Write(Writer& out) const { out.Field("npcName", npcName); }

  Text npcName;
};

struct ElementalEffectTriggered {
  void Write(Writer& out) const { out.Field("effectType", effectType); }

  Text effectType;
};

struct PlayerRevived {
  void Write(Writer&) const {}
};

/// Damage, summed over one room.
struct Stackable {
  void Write(Writer& out) const {
    out.Field("amount", amount);
    out.Field("levelName", levelName);
  }
  /// Refuses a record of another room.
  bool Add(const Stackable& other);

  int amount = 0;
  Text levelName;
};

struct DamageTake : Stackable {
  DamageTake(int damage, Text room) : Stackable{damage, std::move(room)} {}
};

struct DealDamage : Stackable {
  DealDamage(int damage, Text room) : Stackable{damage, std::move(room)} {}
};

/// A record's line of the journal: its qualified type name, its JSON and a line feed.
template <class T>
std::string LineOf(const T& record, const std::type_info& type = typeid(T)) {
  Writer writer;
  record.Write(writer);
  return "Src.Game.Quests.Scripts." + ShortTypeName(type) + writer.Text() + "\n";
}

}  // namespace journal

}  // namespace torvane
