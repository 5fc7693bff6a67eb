#include "game/quests/triggers/quest_triggers_handler.h"

#include "engine/inject/container.h"
#include "game/inventory/inventory_manager.h"
#include "game/quests/triggers/quests_in_game_cache.h"
#include "game/save/save_game.h"
#include "support/game/game_test.h"

namespace torvane {

namespace {

/// A quest manager without quests, which the tests below ask what it was told.
class QuestsProbe : public Object, public virtual IQuestsManager {
 public:
  Event<const std::string&>& OnQuestRewardTaken() override { return _rewardTaken; }
  void CheckQuestsInGame(const QuestTriggers&) override {}
  void SetQuestTriggersHandler(Ref<QuestTriggersHandler>) override {}

 private:
  Event<const std::string&> _rewardTaken;
};

/// Notes the replayed kills, then fails.
class FaultyQuests : public QuestsProbe {
 public:
  void CheckQuests(const QuestTriggers& triggers) override {
    if (!triggers.contains("Kill")) return;
    Kills.push_back(triggers.at("Kill") + triggers.at("EnemyType"));
    throw std::runtime_error("faulty quests");
  }

  std::vector<std::string> Kills;
};

/// Notes each check that it is asked to make.
class NotingQuests : public QuestsProbe {
 public:
  void CheckQuests(const QuestTriggers& triggers) override { Checks.push_back(triggers); }

  /// "key=value" for each checked trigger whose key begins with one of the prefixes, in order.
  std::vector<std::string> Checked(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> checked;
    for (const QuestTriggers& triggers : Checks) {
      for (const auto& [key, value] : triggers) {
        if (std::ranges::any_of(prefixes, [&](std::string_view prefix) { return key.starts_with(prefix); }))
          checked.push_back(key + "=" + value);
      }
    }
    return checked;
  }

  std::vector<QuestTriggers> Checks;
};

/// Notes, as "key=value" joined by commas, each check of a run as it happens and each full check, and whether the full
/// one came while the run's record was replayed on the way back to the menu.
class RunNotingQuests : public QuestsProbe {
 public:
  void CheckQuests(const QuestTriggers& triggers) override {
    const bool isLeaving = handler && handler->InProcessExecuteGameCache();
    Checks.push_back(Text(triggers) + (isLeaving ? " (leaving)" : ""));
  }
  void CheckQuestsInGame(const QuestTriggers& triggers) override { InGame.push_back(Text(triggers)); }

  Ref<QuestTriggersHandler> handler;
  std::vector<std::string> Checks;
  std::vector<std::string> InGame;

 private:
  static std::string Text(const QuestTriggers& triggers) {
    std::string text;
    for (const auto& [key, value] : triggers) text += (text.empty() ? "" : ",") + key + "=" + value;
    return text;
  }
};

class QuestTriggersTest : public GameTest {
 protected:
  /// Boots, and makes a trigger handler of its own, whose one quest manager is `Quests`.
  template <class Quests>
  Ref<Quests> HandlerWith() {
    BootToRootScene();
    _container = New<Container>(Get<Container>());
    _container->Bind<QuestTriggersHandler>();
    _container->Bind<Quests>().template As<IQuestsManager>();
    handler = _container->Resolve<QuestTriggersHandler>();
    return _container->Resolve<Quests>();
  }

  Ref<QuestTriggersHandler> handler;

 private:
  Shared<Container> _container;
};

TEST_F(QuestTriggersTest, ARunsTriggersAreReplayedPastAFailingQuestManager) {
  ExpectError("faulty quests");
  const Ref<FaultyQuests> quests = HandlerWith<FaultyQuests>();
  handler->CreateGameCache();
  for (const char* monster : {"Rat", "Bat"}) handler->CheckTriggerWith({{"EnemyType", "!"}}, "Kill", monster);
  EXPECT_TRUE(quests->Kills.empty());
  handler->ExecuteGameCacheAndRelease();
  EXPECT_EQ(quests->Kills, (std::vector<std::string>{"Rat!", "Bat!"}));
  EXPECT_FALSE(handler->GameCache());
}

TEST_F(QuestTriggersTest, ARunCountsAtOnceOnlyInItsOwnChecksAndEachRoomsReplayCountsWithTheContextOfTheMoment) {
  const Ref<RunNotingQuests> quests = HandlerWith<RunNotingQuests>();
  quests->handler = handler;
  quests->Checks.clear();

  handler->CreateGameCache();
  handler->CheckTriggerWith({{"EnemyType", "Boss"}}, "Kill", "Rat");
  EXPECT_EQ(quests->InGame, (std::vector<std::string>{"EnterGame=Any,EnemyType=Boss,Kill=Rat"}));
  EXPECT_TRUE(quests->Checks.empty());

  // The next room has loaded: the replay starts from no triggers, and the run goes on recording.
  handler->ExecuteGameCache();
  EXPECT_EQ(quests->Checks, (std::vector<std::string>{"EnemyType=Boss,Kill=Rat"}));
  ASSERT_TRUE(handler->GameCache());
  EXPECT_TRUE(handler->GameCache()->TriggerActions.empty());
  handler->CheckTrigger("Kill", "Bat");
  EXPECT_EQ(quests->InGame.back(), "Kill=Bat");
  EXPECT_EQ(quests->Checks.size(), 1);

  handler->ExecuteGameCacheAndRelease();
  EXPECT_EQ(quests->Checks.back(), "Kill=Bat (leaving)");
  EXPECT_FALSE(handler->GameCache());
  EXPECT_FALSE(handler->InProcessExecuteGameCache());

  // Back in the menu, a trigger is counted at once.
  handler->CheckTrigger("Kill", "Owl");
  EXPECT_EQ(quests->Checks.back(), "Kill=Owl");
  EXPECT_EQ(quests->InGame.size(), 2);
}

TEST_F(QuestTriggersTest, EachChangeOfAFollowedCounterIsEarnedOrSpent) {
  const Ref<NotingQuests> quests = HandlerWith<NotingQuests>();
  ConsumablesInfo& wallet = *Get<SaveGame>()->Consumables;
  wallet.SetGold(100);
  wallet.SetGems(10.5f);
  quests->Checks.clear();

  wallet.AddConsumable(ConsumableNames::Gold, 150);
  wallet.SetGems(7.9f);
  wallet.SetBoosterAttack(4);
  wallet.SetGold(-5);
  wallet.SetGold(-5);
  // Gems count whole; an attempt to go below nothing still reports, as a spending of 0.
  EXPECT_EQ(quests->Checked({"Earn", "Spend"}),
            (std::vector<std::string>{"EarnGold=150", "SpendGems=3", "SpendGold=250", "SpendGold=0"}));
}

TEST_F(QuestTriggersTest, PuttingOnAnItemCountsTheWornItemsAtEachRarityOrBetter) {
  const Ref<NotingQuests> quests = HandlerWith<NotingQuests>();
  const Ref<InventoryManager> items = Get<InventoryManager>();
  ItemList& worn = Get<SaveGame>()->Inventory->WornItems;
  worn = {items->CreateSerializableItem("flint_pistol", 4), items->CreateSerializableItem("warden_mail", 3),
          items->CreateSerializableItem("warden_helm", 3)};
  quests->Checks.clear();
  items->PutOnItem(items->CreateSerializableItem("pocket_owl", 1));
  ASSERT_EQ(worn.size(), 4);

  std::multiset<std::pair<int, int>> checked;
  for (const QuestTriggers& triggers : quests->Checks) {
    const std::string* rarity = triggers.Find("EquippedItemRarity");
    if (rarity) checked.emplace(std::stoi(*rarity), std::stoi(triggers.at("EquippedItemCount")));
  }
  // Rarities 4, 3, 3 and 1: one item of 4, three of 3 or better, four of 1 or better; the lower values again with
  // each step down.
  EXPECT_EQ(checked.size(), 25);
  EXPECT_EQ(checked.count({4, 1}), 1);
  EXPECT_EQ(checked.count({4, 2}), 0);
  EXPECT_EQ(checked.count({3, 3}), 1);
  EXPECT_EQ(checked.count({3, 1}), 2);
  EXPECT_EQ(checked.count({0, 4}), 1);
  EXPECT_EQ(checked.count({0, 1}), 3);
}

}  // namespace

}  // namespace torvane
