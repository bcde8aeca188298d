#include "world/PropBlast.h"

#include <set>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "weapons/HitReceivers.h"

ENG_COMPONENT(PropBlast);

namespace {
constexpr std::string_view kPropTag = "Destructible";
}  // namespace

void PropBlast::fields(eng::FieldVisitor& v) {
  v("damage", damage);
  v("radius", radius);
  v("hitMask", hitMask);
}

namespace {
// The whole a collider belongs to: its highest ancestor with the same tag (a zombie's bones carry
// the zombie's tag, a prop's pieces sit under the tagged root).
const eng::Transform* wholeOf(const eng::Transform& part) {
  const eng::Transform* whole = &part;
  for (const eng::Transform* t = part.parent(); t; t = t->parent())
    if (t->object().tag == part.object().tag) whole = t;
  return whole;
}
}  // namespace

void PropBlast::onFirstFrame() {
  const eng::Vec3 centre = transform().position();
  // A character is many colliders: it takes one hit, on the first one found. The prop that went
  // up is not hit by its own blast.
  std::set<const eng::Transform*> reached;
  for (const eng::Transform* t = transform().parent(); t; t = t->parent())
    if (t->object().tag == kPropTag) reached.insert(t);
  for (eng::Collider* c : eng::physics::overlapSphere(centre, radius, hitMask, false)) {
    if (!reached.insert(wholeOf(c->object().transform())).second) continue;
    HitReceivers::Deliver(c->object(), Hit{.damage = damage, .shooter = nullptr, .kind = HitKind::Blast, .point = centre});
  }
}
