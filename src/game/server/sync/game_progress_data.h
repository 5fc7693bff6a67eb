#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

enum class GameProgressType { SaveGame, Quests, BattlePass, DailyGifts, Achievements };

/// One part of the progress, as that part's own JSON text.
struct SerializableGameProgressData {
  void Describe(Archive& archive);

  torvane::GameProgressType GameProgressType = torvane::GameProgressType::SaveGame;
  std::string GameProgressData;
};

struct SerializableGameProgressDataCollection {
  void Describe(Archive& archive);

  std::vector<SerializableGameProgressData> SerializableGameProgressDataList;
};

/// A part of the progress that travels to the server.
class IGameProgressData {
 public:
  virtual ~IGameProgressData() = default;

  virtual GameProgressType GetGameProgressType() const = 0;
  /// Throws when the text cannot be read or applied.
  virtual void ApplyGameProgress(const SerializableGameProgressData& data) = 0;
  virtual SerializableGameProgressData GetGameProgress() = 0;
};

/// Joins the parts of one data set into one text, and hands each its share of one.
class IGameProgressDataManager {
 public:
  virtual ~IGameProgressDataManager() = default;

  virtual std::string CreateCombinedGameProgressData() = 0;
  /// Entries of other data sets are skipped, and a part without an entry stays as it is.
  virtual void ApplyCombinedGameProgressData(const SerializableGameProgressDataCollection& collection) = 0;
};

/// Works on the parts that are bound under one id, in their binding order.
class GameProgressDataManagerBase : public Object, public IGameProgressDataManager {
 public:
  std::string CreateCombinedGameProgressData() override;
  void ApplyCombinedGameProgressData(const SerializableGameProgressDataCollection& collection) override;

 protected:
  explicit GameProgressDataManagerBase(const char* storageKey) : _playerProgressData(storageKey) {}

 private:
  InjectAll<IGameProgressData> _playerProgressData;
};

}  // namespace torvane
