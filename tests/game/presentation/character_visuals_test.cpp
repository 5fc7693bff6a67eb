/*
 * Checks what characters and their effects show: the flash, squash and tint of a hit, the dissolve
 * of a dead body, the footprints, the blob shadows and the ground cracks. The tests put objects
 * into the scene, from inline YAML or from the game's own prefabs, ask a component for an effect,
 * step the simulated time and then read the outcome off materials, transforms, particles or a
 * search of the scene. The waits are therefore part of what is tested: a short one looks into the
 * middle of an effect, a longer one past its end.
 */
#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/characters/steps/steps_config.h"
#include "game/presentation/characters/steps/steps_view.h"
#include "game/presentation/vfx/blob_shadow_from_shells_system.h"
#include "game/presentation/vfx/crack_spawner.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class CharacterVisualsTest : public GameTest {
 protected:
  // Lays the two components over the sample model, with its skinned mesh named as the part to
  // dissolve. VisualDamage still needs its Init from the test, which hands it the renderer to
  // colour and the transform to squash.
  static Ref<SceneObject> AddGoblin() {
    return Instantiate(
        Prefabs::Build(YamlNode::Parse("{extends: models/samples/sample_goblin, VisualDamage: {}, DeathDissolver: "
                                       "{RenderersToDissolve: [skinnedMeshRenderer]}}")));
  }
};

TEST_F(CharacterVisualsTest, HitsFlashAndSquashAndTintsComeAndGo) {
  const auto goblin = AddGoblin();
  const auto body = goblin->GetComponentInChildren<SkinnedMeshRenderer>();
  const auto visuals = goblin->GetComponent<VisualDamage>();
  // Looks the material up anew at each call, so a value is the one the body wears at that moment.
  const auto value = [&](const char* key) { return body->GetMaterial()->GetFloat(key); };
  visuals->Init({body}, goblin->GetTransform());

  visuals->GetVisualDamageColor()->ApplyNormalDamage();
  visuals->GetVisualDamageColor()->SetActiveVisualDamage(DamageType::poison, true);
  visuals->GetVisualDamageScale()->StartTween();
  // A tenth of a second falls within both the flash and the squash; the full second stepped below
  // outlasts them.
  StepSeconds(0.1f);
  EXPECT_GT(value("_AdditionImpact"), 0);
  EXPECT_NE(goblin->GetTransform()->LocalScale(), Vector3::One);
  StepSeconds(1);
  EXPECT_EQ(value("_AdditionImpact"), 0);
  // Unlike the flash, the poison tint does not run out by itself: it stays at full strength until
  // it is switched off, and then needs a moment to fade.
  EXPECT_EQ(value("_PoisonBlend"), 1);
  EXPECT_EQ(goblin->GetTransform()->LocalScale(), Vector3::One);

  visuals->GetVisualDamageColor()->SetActiveVisualDamage(DamageType::poison, false);
  StepSeconds(0.6f);
  EXPECT_EQ(value("_PoisonBlend"), 0);
}

TEST_F(CharacterVisualsTest, WithTheSquashesSwitchedOffAHitStillFlashesButLeavesTheBodyItsShape) {
  const auto goblin = AddGoblin();
  const auto body = goblin->GetComponentInChildren<SkinnedMeshRenderer>();
  const auto visuals = goblin->GetComponent<VisualDamage>();
  visuals->Init({body}, goblin->GetTransform());
  ASSERT_TRUE(VisualDamageScale::Global->IsEnabled) << "squashes play unless switched off";

  // The switch is shared by all bodies and is thrown after Init, so it has to be heeded when a
  // tween starts, not when the body is set up.
  VisualDamageScale::Global->IsEnabled = false;
  visuals->GetVisualDamageColor()->ApplyNormalDamage();
  visuals->GetVisualDamageScale()->StartTween();
  StepSeconds(0.1f);
  EXPECT_GT(body->GetMaterial()->GetFloat("_AdditionImpact"), 0);
  // The test above finds the body out of shape at this same moment, so an unchanged scale here
  // means that no squash began, not that one had already ended.
  EXPECT_EQ(goblin->GetTransform()->LocalScale(), Vector3::One);
}

TEST_F(CharacterVisualsTest, ABodyDissolvesOnceALifeAndComesBackWhole) {
  const auto goblin = AddGoblin();
  const auto dissolver = goblin->GetComponent<DeathDissolver>();
  const auto material = goblin->GetComponentInChildren<SkinnedMeshRenderer>()->GetMaterial();
  int ends = 0;
  // Both requests carry the same end callback, so a second dissolve in one life would show as a
  // count of 2. The start callback is left empty.
  for (int request = 0; request < 2; ++request) dissolver->AsyncDissolveActivation({}, {goblin, [&] { ++ends; }});
  StepSeconds(1.5f);
  EXPECT_TRUE(material->IsKeywordEnabled("DISSOLVE_ON"));

  // Switched off while the dissolve keyword is still on, as a body is when it goes before its
  // effect is over. The end must have been reported by then, with no step in between.
  goblin->SetActive(false);
  EXPECT_EQ(ends, 1);
  goblin->SetActive(true);
  // Long enough for a leftover dissolve to report a second end or to turn the keyword on again on
  // the revived body.
  StepSeconds(2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(material->IsKeywordEnabled("DISSOLVE_ON"));
}

TEST_F(CharacterVisualsTest, ADissolveWithNothingToBurnAwayStillEndsForWhoeverWaitsOnIt) {
  // No renderers are listed, so there is nothing whose progress could mark the end; the callbacks
  // must come all the same.
  const auto goblin =
      Instantiate(Prefabs::Build(YamlNode::Parse("{extends: models/samples/sample_goblin, DeathDissolver: {}}")));
  const auto dissolver = goblin->GetComponent<DeathDissolver>();
  int starts = 0;
  int ends = 0;
  dissolver->AsyncDissolveActivation({goblin, [&] { ++starts; }}, {goblin, [&] { ++ends; }});
  StepSeconds(0.5f);
  EXPECT_EQ(ends, 0) << "the death plays for its second first";
  // Brings the total to 1.5 seconds, past the one-second wait.
  StepSeconds(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);

  int completions = 0;
  // This call has no death to wait for: with nothing to dissolve it completes before it returns,
  // hence no step before the check.
  dissolver->ActivateDissolve({goblin, [&] { ++completions; }});
  EXPECT_EQ(completions, 1);
}

TEST_F(CharacterVisualsTest, TheDissolveParamsGiveTheMaterialsTheNoiseAndColoursOfEveryDissolvingPrefab) {
  const auto goblin = Instantiate(Prefabs::Build(YamlNode::Parse(
      "{extends: models/samples/sample_goblin, DeathDissolver: {RenderersToDissolve: [skinnedMeshRenderer], "
      "color1: gold, noiseTexture: textures/dissolve_noise}}")));
  const auto dissolver = goblin->GetComponent<DeathDissolver>();
  const auto material = goblin->GetComponentInChildren<SkinnedMeshRenderer>()->GetMaterial();
  // Spoils the texture and the edge first, so that the right values below can only have been
  // written by ApplyDissolveParams.
  material->SetTexture(DeathDissolver::DissolveTextureKey, nullptr);
  material->SetFloat(DeathDissolver::DissolveEdgeKey, 1);
  dissolver->ApplyDissolveParams();
  // Without this, a missing texture would equal another missing one, here and in the loop over the
  // prefabs.
  ASSERT_TRUE(dissolver->NoiseTexture());
  EXPECT_EQ(material->GetTexture("_NoiseTex"), dissolver->NoiseTexture());
  EXPECT_EQ(material->GetColor("_EdgeColour1").ToHexRgb(), "FFC53D");
  EXPECT_EQ(material->GetFloat("_Edges"), 0);

  for (const char* prefab : {"prefabs/characters/enemy", "prefabs/characters/ally", "prefabs/traps/trap",
                             "prefabs/traps/saw", "prefabs/traps/block"}) {
    EXPECT_EQ(Assets::Load<DeathDissolver>(prefab)->NoiseTexture(), dissolver->NoiseTexture()) << prefab;
  }
}

TEST_F(CharacterVisualsTest, TheHerosLeftFootLeavesTheMirrorImageOfHisRightFootsPrint) {
  const auto hero = Instantiate(Prefabs::Build(YamlNode::Parse("{extends: prefabs/characters/hero}")));
  const StepInfo* dirt = (*Assets::Load<StepsConfig>("config/steps"))["dirt"];
  ASSERT_TRUE(dirt);
  // Keyed by the foot's object name. A repeated name would be dropped by emplace, so the size of 2
  // checked below also proves the names distinct.
  std::map<std::string, Billboard> prints;
  for (const Ref<FootView>& foot : hero->GetComponentsInChildren<FootView>()) {
    foot->SetCurrentSteps(dirt);
    foot->Spawn();
    const auto particles = foot->GetComponentInChildren<ParticleSystem>();
    ASSERT_EQ(particles->ParticleCount(), 1);
    prints.emplace(foot->GetSceneObject()->name, particles->Look(particles->Particles()[0]));
  }
  ASSERT_EQ(prints.size(), 2u);
  const Billboard &left = prints.at("footL"), &right = prints.at("footR");
  EXPECT_EQ(left.roll, right.roll) << "both point the way he walks";
  // Rules out a width of zero, which would equal its own negative and pass for a mirror image.
  EXPECT_GT(right.size.x, 0);
  EXPECT_EQ(left.size.x, -right.size.x);
  EXPECT_EQ(left.size.y, right.size.y);
}

TEST_F(CharacterVisualsTest, AShellReusedWithinAFrameKeepsItsShadow) {
  BootToRootScene();
  // The shadows come from this pool, so it is filled before the system asks for one.
  Await(Get<GamePool>()->BlobShadowForShellsPool->Prewarm(AssetReference("prefabs/characters/P_Circle_BlobShadow_NPC"),
                                                          2));
  const auto shadows = Get<Container>()->Create<BlobShadowFromShellsSystem>();
  shadows->Init(nullptr, Get<RootScheduler>());
  shadows->Start();
  const auto shell = SceneObject::Create("shell")->GetTransform();
  shadows->AddBlobShadow(shell, Vector2::One);
  Step();

  // Removed and added again with no step between: a removal that is only carried out later must
  // not take the new shadow along. One shadow must remain and follow the shell.
  shadows->RemoveBlobShadow(shell);
  shadows->AddBlobShadow(shell, Vector2::One);
  shell->SetPosition({4, 5, 6});
  Step();
  const auto blobs = SceneManager::FindObjectsOfType<BlobShadow>();
  ASSERT_EQ(blobs.size(), 1u);
  // The shadow takes x and z from the shell but stays just above the ground: a shell at (4, 5, 6)
  // has it at (4, 0.01, 6).
  EXPECT_EQ(blobs[0]->GetTransform()->Position(), Vector3(4, 0.01f, 6));

  shadows->RemoveBlobShadow(shell);
  Step();
  EXPECT_TRUE(SceneManager::FindObjectsOfType<BlobShadow>().empty());
  shadows->Stop();
}

TEST_F(CharacterVisualsTest, ACrackOpensAndClosesAgain) {
  const auto spawner = Instantiate(Assets::Load<CrackSpawner>("vfx/vfx_fissure"));
  spawner->Distance = 24;
  spawner->SpawnCrack();
  StepSeconds(0.5f);
  // Stops the test if there are no cracks, as the next line reads one without a check.
  ASSERT_GE(SceneManager::FindObjectsOfType<Crack>().size(), 8u);
  EXPECT_EQ(SceneManager::FindObjectOfType<Crack>()->GetBlendShape(1), 100);
  StepSeconds(2);
  EXPECT_FALSE(SceneManager::FindObjectOfType<Crack>());
}

}  // namespace
}  // namespace torvane
