// The engine's share of a crowded room, without the game: where to look first when CrowdedRoom gets slower.
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kRoomWidth = 18, kRoomLength = 26;
constexpr int kObstacles = 20, kAgents = 50, kShells = 500;
constexpr float kShellStep = 0.3f, kShellRadius = 0.2f;
/// As the characters' agents are set up: they reach their speed at once.
constexpr float kAgentAcceleration = 200;
/// How fast the point that the agents chase runs up and down the room, in metres a second.
constexpr float kHeroSpeed = 5;

template <class T>
Ref<T> Spawn(std::string_view layer, Vector3 position) {
  const Ref<SceneObject> object = SceneObject::Create();
  object->SetLayer(LayerMask::NameToLayer(layer));
  object->GetTransform()->SetPosition(position);
  return object->AddComponent<T>();
}

Vector3 RandomPlace() { return {Random::RangeFloat(1, kRoomWidth - 1), 0, Random::RangeFloat(1, kRoomLength - 1)}; }

/// A floor with obstacles on it, in an application of its own.
struct Room {
  Room() {
    Random::InitState(1);
    Spawn<BoxCollider>("Floor", {kRoomWidth / 2, -1, kRoomLength / 2})->SetSize({kRoomWidth, 2, kRoomLength});
    for (int i = 0; i < kObstacles; ++i)
      Spawn<BoxCollider>("NavMesh", {3.f + i % 4 * 4, 1, 5.f + i / 4 * 4})->SetSize({2, 4, 2});
    surface->ground = LayerMask::GetMask({"Floor"});
    surface->obstacles = LayerMask::GetMask({"NavMesh"});
    surface->BuildNavMesh();
  }

  Application app{{.virtualClock = true}};
  Ref<NavMeshSurface> surface = Spawn<NavMeshSurface>("Default", {});
};

void BakeEveryAgentType(benchmark::State& state) {
  const Room room;
  for (auto _ : state) {
    room.surface->BuildNavMesh();
    for (int type = 0; type < std::ssize(NavMesh::AgentTypes()); ++type)
      NavMesh::SamplePosition({}, 5, NavMesh::kAllAreas, type);
  }
}
BENCHMARK(BakeEveryAgentType)->Unit(benchmark::kMillisecond);

void AgentsAndShells(benchmark::State& state) {
  Room room;
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < kAgents; ++i) {
    agents.push_back(Spawn<NavMeshAgent>("Character", RandomPlace()));
    agents.back()->acceleration = kAgentAcceleration;
    agents.back()->GetSceneObject()->AddComponent<CapsuleCollider>()->SetCenter(Vector3::Up);
  }
  std::vector<Ref<Transform>> shells;
  for (int i = 0; i < kShells; ++i) {
    const auto shell = Spawn<SphereCollider>("Shell", RandomPlace() + Vector3::Up);
    shell->SetTrigger(true);
    shell->SetRadius(kShellRadius);
    shell->GetTransform()->SetEulerAngles({0, Random::RangeFloat(0, 360), 0});
    shells.push_back(shell->GetTransform());
  }

  for (auto _ : state) {
    // Each finds a new path every step, as one that chases the hero does.
    const Vector3 hero(kRoomWidth / 2, 0, PingPong(Time::Now() * kHeroSpeed, kRoomLength));
    for (const auto& agent : agents) agent->SetDestination(hero);
    for (const auto& shell : shells) {
      const Vector3 position = shell->Position(), forward = shell->Forward();
      const auto hit = Physics::Raycast(position, forward, kShellStep, room.surface->obstacles);
      if (hit) shell->SetForward(Vector3::Reflect(forward, hit->normal));
      const Vector3 next = position + shell->Forward() * kShellStep;
      shell->SetPosition({Repeat(next.x, kRoomWidth), next.y, Repeat(next.z, kRoomLength)});
    }
    room.app.RunFrame();
  }
}
BENCHMARK(AgentsAndShells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
