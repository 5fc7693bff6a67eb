/*
 * Turns each particle bounce into news of the object below it: a ray goes straight down from the
 * bounce point, and listeners get the scene object that it hits, or no call when it hits nothing.
 */
#include "game/presentation/scripts/particle_system_collision.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace torvane {

TORVANE_TYPE(ParticleSystemCollision);

void ParticleSystemCollision::Awake() {
  GetComponent<ParticleSystem>()->Bounced.Subscribe(this, &ParticleSystemCollision::OnBounce);
}

void ParticleSystemCollision::OnBounce(Vector3 position) {
  if (!ParticleCollision) return;
  // A local system gives positions in its object's space, while the ray needs a world position.
  if (GetComponent<ParticleSystem>()->settings.local) position = GetTransform()->TransformPoint(position);
  if (const auto hit = Physics::Raycast(Ray(position, Vector3::Down)))
    ParticleCollision(hit->collider->GetSceneObject());
}

}  // namespace torvane
