#include <map>

#include "engine/audio/audio.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using State = MonsterSoundStates;

// A boss's sound for one phase stands over his sound for every phase, which covers the phases that have none of their
// own; of two for one state and phase the first is used.
TEST(MonsterSoundsTest, APhasesOwnSoundStandsOverTheOneForEveryPhase) {
  const MonsterSounds boss{.MonsterName = "zz_boss",
                           .StateSounds = {{State::AttackState, "every", StateSound::kEveryPhase},
                                           {State::AttackState, "second", 1},
                                           {State::DashState, "first", StateSound::kEveryPhase},
                                           {State::DashState, "later", StateSound::kEveryPhase},
                                           {State::Teleport, "third", 2}}};
  struct Case {
    State state;
    int phase;
    const char* sound;
  };
  for (const Case& each :
       {Case{State::AttackState, 1, "second"}, Case{State::AttackState, 0, "every"},
        Case{State::AttackState, 2, "every"}, Case{State::DashState, 0, "first"}, Case{State::Teleport, 2, "third"},
        Case{State::Teleport, 0, nullptr}, Case{State::Death, StateSound::kEveryPhase, nullptr}}) {
    SCOPED_TRACE(fmt::format("{} in phase {}", EnumName(each.state), each.phase));
    const StateSound* found = boss.GetByState(each.state, each.phase);
    ASSERT_EQ(found != nullptr, each.sound != nullptr);
    if (found) EXPECT_EQ(found->SoundKey, each.sound);
  }
}

using MonsterVoicesTest = RoomTest;

// Each monster dies with his own cry, and an elite or hard form with that of the monster that he is a form of.
TEST_F(MonsterVoicesTest, EachMonsterDiesWithItsOwnCryAndItsFormsWithTheSame) {
  const std::map<std::string, std::string> cries = {{"moss_slime", "event:/Monsters/Squelch"},
                                                    {"bone_footman_elite", "event:/Monsters/Rattle"},
                                                    {"moss_slime_hard", "event:/Monsters/Squelch"}};
  PlayRoom("..s.e.h..\n.........\n....@....", "{s: moss_slime, e: bone_footman_elite, h: moss_slime_hard}");
  std::vector<std::string> heard;
  const Shared<Object> listener = New<Object>();
  Audio::Started().Subscribe(listener, [&heard](const std::string& path) { heard.push_back(path); });
  ASSERT_EQ(Enemies().size(), cries.size());
  for (const Ref<Entity>& enemy : Enemies()) {
    const std::string id = CharacteristicsComponent::Of(enemy)->Id;
    heard.clear();
    Kill(enemy);
    StepSeconds(0.2f);
    EXPECT_TRUE(Contains(heard, cries.at(id))) << id << " died in silence";
  }
}

}  // namespace
}  // namespace torvane
