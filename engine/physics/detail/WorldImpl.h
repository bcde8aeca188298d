#pragma once
// Module-internal state of a PhysicsWorld: the Bullet world and the records that tie colliders,
// bodies and joints to their Bullet objects. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/LayerBroadphase.h"
#include "engine/physics/detail/PhysicsWorldInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

namespace eng {
class Transform;
class Behaviour;
}

namespace eng::detail {

struct BodyRec;
struct ColliderRec;

/// What a Bullet collision object or shape stands for (stored as its user pointer).
struct ProxyTag {
  enum class Kind { Collider, Body, Query };
  Kind kind = Kind::Collider;
  ColliderRec* collider = nullptr;
  BodyRec* body = nullptr;
  /// Query shapes: layers they may touch and whether triggers count.
  LayerMask mask = ~LayerMask{0};
  bool triggers = true;
};

/// How a component leaves the world.
enum class Leave { Disabled, Destroyed, Teardown };

struct ColliderRec {
  Collider* collider = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  std::size_t slot = 0;
  bool isCapsule = false;
  ProxyTag tag;
  /// Out: not in the Bullet world (empty shape); Child: a child shape of the owner body's
  /// compound; Standalone: its own collision object (static solids, triggers, the capsule).
  enum class Mode { Out, Child, Standalone };
  Mode mode = Mode::Out;
  /// The live body it belongs to (nullptr for static colliders and the capsule).
  BodyRec* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;
  /// What the current Bullet shape was built from.
  ColliderShape builtShape;
  Vec3 builtScale{1};
  bool builtTrigger = false;
  bool builtHull = false;
  bool built = false;
  /// Layer of its object when its proxy last entered the broadphase.
  int builtLayer = 0;
  /// Last seen local-to-world matrix of the collider's object (skips unchanged poses).
  Mat4 lastMatrix{0};
  /// The transform's world version lastMatrix was read at (kNoVersion: none).
  std::uint32_t lastVersion = kNoVersion;
  static constexpr std::uint32_t kNoVersion = ~std::uint32_t{0};
  /// Child: position in the owner's compound and child list.
  int childIndex = -1;
  /// Standalone: Bullet transform of the shape frame. Child: the shape frame relative to the
  /// body's object (before the centre-of-mass shift).
  btTransform frame = btTransform::getIdentity();
  /// Whether a behaviour would hear a stay of this collider, as found in the world's stay round
  /// `stayRound` (it holds while no game code runs: see collectContacts).
  std::uint64_t stayRound = 0;
  bool hearsStay = false;
};

struct BodyRec {
  RigidBody* rb = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  std::size_t slot = 0;
  ProxyTag tag;
  std::unique_ptr<btCompoundShape> compound;
  /// The compound's revision when it was made: while it stays so, the compound was never filled.
  int emptyCompoundRevision = 0;
  std::unique_ptr<btRigidBody> body;
  /// Solid colliders in compound child order.
  std::vector<ColliderRec*> children;
  bool structureDirty = true;
  bool inWorld = false;
  /// Whether it was dynamic when last added to the Bullet world (pair filtering reads it).
  bool addedDynamic = false;
  /// Centre of mass relative to the object's origin, in the object's rotated frame (metres).
  Vec3 com{0};
  /// Object pose when last synced or written back; a difference means game code moved it.
  Vec3 lastPos{0};
  Quat lastRot{1, 0, 0, 0};
  bool poseKnown = false;
  bool badPoseLogged = false;
  /// Velocities and centre of mass before the current step (impact speeds, swept motion).
  Vec3 velocityBefore{0};
  Vec3 angularBefore{0};
  btVector3 comBefore{0, 0, 0};
  /// Hierarchy depth of its object: parents are written back before children.
  int depth = 0;
  /// Its pose was not handed to Bullet since the object last moved (a parked body's never is).
  bool poseStale = false;
  /// Kept out of the Bullet world: a kinematic body with no solid collider and no dynamic body
  /// jointed to it (a bone of a living ragdoll, which its animation drives). Nothing can touch it
  /// or find it, so the step does no work for it and no pass over the bodies reads it; it enters
  /// the world when it gets a collider, turns dynamic or anchors a dynamic body's joint.
  bool parked = false;
  /// A joint ties it to a dynamic body, whose solve reads its pose.
  bool anchorsDynamic = false;
  /// Colliders whose owner it is, and joints built on it: a body without either leaves the
  /// world without a walk over every collider and joint.
  int ownedColliders = 0;
  int joints = 0;
  /// Asks for a rebuild at the next sync (and tells the world one is due).
  void markStructureDirty();
};

struct JointRec {
  Joint* joint = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  std::size_t slot = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  std::vector<float> key;
  /// The first rigid body on the joint's object and the body-set version it was looked up at.
  RigidBody* ownBody = nullptr;
  std::uint64_t ownBodyVersion = ~std::uint64_t{0};
  /// Joint frames in the Bullet frames of a and b (world when b is empty).
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  bool project = false;
  float projectDistance = 0;
  float projectAngleRad = 0;
  bool warned = false;
};

/// Two colliders in a contact; ordered by creation index so maps iterate deterministically.
struct PairKey {
  std::uint64_t lo = 0, hi = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  Collider* a = nullptr;
  Collider* b = nullptr;
  std::weak_ptr<int> aLife, bLife;
  bool seen = false;
};

/// Pairs sorted by key, one entry per key (a sorted vector: a step's pairs cost no allocation).
using PairTable = std::vector<std::pair<PairKey, PairState>>;
/// Drops every pair that has `c` on either side.
inline void dropPairsOf(PairTable& table, const Collider& c) {
  std::erase_if(table, [&](const auto& entry) { return entry.second.a == &c || entry.second.b == &c; });
}

/// Takes a child collider out of its body's compound (the body is rebuilt at the next sync).
void detachChild(ColliderRec& r);

/// Broadphase filter: which proxy pairs Bullet's collision detection looks at. It is asked when
/// two boxes start to overlap, so a change of layer or membership re-adds the proxy.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Keeps trigger pairs up to date even when the body on the other side sleeps. Two trigger
/// spheres (a noise and the sensors that hear it) are tested centre to centre instead of through
/// a contact manifold: the overlapping ones are listed in `sphereOverlaps` for the step's contacts.
struct Dispatcher : btCollisionDispatcher {
  explicit Dispatcher(btCollisionConfiguration* config);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  /// Trigger-sphere pairs found overlapping since the list was last cleared.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> sphereOverlaps;
};

}  // namespace eng::detail

namespace eng {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& w);
  ~Impl();

  // Registration, called by the components' moments.
  void addCollider(Collider& c);
  void removeCollider(Collider& c, detail::Leave how);
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb, detail::Leave how);
  void addJoint(Joint& j);
  void removeJoint(Joint& j, detail::Leave how);
  /// Picks up components that were live before this world existed.
  void adoptScene(Scene& scene);

  // Keeping Bullet in step with the scene.
  /// Brings shapes, memberships and poses up to date. forStep also reads kinematic motion.
  void sync(bool forStep);
  void syncColliderStructure(detail::ColliderRec& r);
  /// Whether the collider's built shape, mode or owner may be out of date, from what is cheap to
  /// read (its fields, its pose, its body); false when the hierarchy and the world's membership
  /// are as they were at the last structure sync.
  bool structureMayDiffer(const detail::ColliderRec& r) const;
  void syncColliderPose(detail::ColliderRec& r);
  void rebuildBody(detail::BodyRec& b);
  /// Hands Bullet the body's pose if it changed; a body that cannot matter is left out unless
  /// `evenIfLeftOut`.
  void syncBodyPose(detail::BodyRec& b, bool evenIfLeftOut = false);
  /// Hands a body whose pose was left out its current pose, as a teleport (no derived motion).
  void freshenPose(detail::BodyRec& b);
  void syncJoints();
  void buildJoint(detail::JointRec& j);
  void dropJoint(detail::JointRec& j);
  void projectJoints();
  /// Stops continuous-detection bodies at the first thing their step's motion passed through.
  void clampSweptMotion();
  void writeBack();
  /// Makes sure a body's shape and mass are built (before impulses that need its inertia).
  void prepareBody(detail::BodyRec& b);
  /// Lists in `ownColliders`, depth first, the live collider records on `t` and below it that
  /// no other body stands between `b` and; counts in `owned` those `b` owns now.
  void collectOwnColliders(const detail::BodyRec& b, const Transform& t, int& owned);
  void addBodyToWorld(detail::BodyRec& b);
  void removeBodyFromWorld(detail::BodyRec& b);
  /// Takes a body that nothing can meet out of the Bullet world (its joints' constraints go too).
  void park(detail::BodyRec& b);
  /// Whether the body in that slot is parked (read from one array: the passes over every body
  /// skip a crowd's bones without touching their records).
  bool parkedAt(std::size_t slot) const { return parkedSlots[slot] != 0; }
  detail::BodyRec* nearestBody(const Collider& c) const;
  /// Object pose of a body read from Bullet (undoing the centre-of-mass offset).
  void bodyObjectPose(const detail::BodyRec& b, Vec3& pos, Quat& rot) const;
  btTransform bodyTransformFor(const detail::BodyRec& b, Vec3 pos, const Quat& rot) const;

  // Contacts.
  void step(float dt);
  void collectContacts();
  /// Whether a behaviour would hear a stay of `c`, kept for the current stay round.
  bool hearsStay(const Collider& c);
  void endPairsOf(Collider& c);
  /// The collider a manifold point or a query result on `obj` stands for.
  detail::ColliderRec* colliderOf(const btCollisionObject* obj, int childIndex, const btVector3& point) const;
  detail::ColliderRec* colliderOfShape(const btCollisionShape* shape) const;

  /// Sweeps the capsule by a displacement; returns the object's new position and the flags.
  Vec3 moveCharacter(CharacterController& cc, Vec3 displacement, unsigned& flags);

  /// Broadphase group and mask bits of a collider or body from the layer matrix; pairs whose bits
  /// do not meet are rejected before any other test.
  void filterBits(const detail::ColliderRec& r, int& group, int& mask) const;
  void filterBits(const detail::BodyRec& b, int& group, int& mask) const;
  /// Re-inserts every proxy when the project's layer matrix changed.
  void refreshLayerMatrix();

  // Queries.
  bool layerAllowed(const detail::ColliderRec& a, const detail::ColliderRec& b) const;
  bool triggerPairAllowed(const detail::ColliderRec& t, const detail::ColliderRec& o) const;

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  std::unique_ptr<detail::Dispatcher> dispatcher;
  detail::LayerBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::PairFilter pairFilter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<detail::ColliderRec>> colliders;
  std::vector<std::unique_ptr<detail::BodyRec>> bodies;
  std::vector<std::unique_ptr<detail::JointRec>> joints;
  /// One flag per body slot: the body is parked (BodyRec::parked).
  std::vector<std::uint8_t> parkedSlots;
  /// The joints a step looks at: all but those left idle by a parked body (remade by every
  /// syncJoints that walks all joints, which any change of bodies or joints asks for).
  std::vector<detail::JointRec*> liveJoints;
  std::unordered_map<const Transform*, detail::BodyRec*> bodyByTransform;

  bool structureDirty = true;
  /// Some body waits for a rebuild, so a query's sync cannot be skipped.
  bool bodiesDirty = true;
  bool jointsDirty = true;
  /// Changes whenever a rigid body joins or leaves (joints look up their own body again).
  std::uint64_t bodySetVersion = 0;
  /// The layer matrix the proxies' filter bits were made from.
  std::array<LayerMask, 32> matrix{};
  std::uint64_t syncedChangeCount = ~std::uint64_t{0};
  /// prepareBody's list of a body's colliders, kept for its storage.
  std::vector<detail::ColliderRec*> ownColliders;
  /// writeBack's list of the bodies that moved, kept for its storage.
  std::vector<detail::BodyRec*> movingBodies;
  /// Transform::hierarchyChangeCount() at the last structure sync of every collider.
  std::uint64_t syncedHierarchyCount = ~std::uint64_t{0};
  std::uint64_t steps = 0;
  /// Advanced whenever game code may have run while stays are sent (the colliders' hearsStay).
  std::uint64_t stayRound = 0;
  float lastDt = 0.02f;
  bool unloading = false;
  /// True while a step simulates and writes back (not while its contact messages run game code).
  bool stepping = false;

  detail::PairTable triggerPairs;
  detail::PairTable touchPairs;
};

}  // namespace eng
