/*
 * Steers one character along a Detour path corridor and keeps the corridor, the crowd agent and
 * the transform in step. preUpdate follows outside moves of the transform, finds the next corners
 * and asks the crowd for a velocity; once the crowd has moved, postUpdate brings the corridor to
 * the crowd's position and writes the transform. ensurePlaced guards the entry points: when the
 * mesh generation has changed, it puts the agent back on the mesh and plans again. Reaching a
 * link's start takes the agent out of the crowd, and both updates leave it alone until
 * completeOffMeshLink.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Fields.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshDetail.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 4;
constexpr int kMaxStraightCorners = 256;
constexpr int kStaleLookAhead = 16;
// Closer than this to the end of the path counts as arrived (m).
constexpr float kArriveDistance = 0.05f;
// A transform farther than this from where the agent put it was moved by someone else (m).
constexpr float kOutsideMoveEpsilon = 1e-4f;
// An outside move that the mesh cannot follow by sliding further than this is a teleport (m).
constexpr float kTeleportDistance = 0.5f;

float dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Simulation state. While placed is true, corridor and pos belong to the mesh numbered by
// generation; otherwise ensurePlaced starts again from the transform. A negative crowd id means
// there is no crowd agent.
struct NavMeshAgent::Impl {
  dtPathCorridor corridor;
  bool placed = false;
  std::uint32_t generation = 0;
  int crowd = -1;
  // Position on the mesh surface (the corridor's own position jumps to a link's end early).
  Vec3 pos{0};
  // NaN fails every <= test, which is why preUpdate asks for !(distance <= epsilon): the first
  // update then counts as an outside move and follows the transform.
  Vec3 lastWritten{std::numeric_limits<float>::quiet_NaN()};
  Vec3 destination{0};
  bool destinationSet = false;
  bool hasPath = false;
  // Separates an unreachable destination (infinite remaining distance) from having none (0), and
  // lets ensurePlaced try it again on a new mesh.
  bool failed = false;
  PathStatus status = PathStatus::Invalid;
  bool onLink = false;
  OffMeshLinkData link;
  Vec3 velocity{0};
  Vec3 desired{0};
  NavCrowd::AgentParams sentParams;

  Impl() { corridor.init(kMaxPathPolys); }
};

NavMeshAgent::NavMeshAgent() : impl_(std::make_unique<Impl>()) {}

NavMeshAgent::~NavMeshAgent() {
  if (system_) {
    leaveCrowd();
    system_->removeAgent(*this);
  }
}

void NavMeshAgent::fields(FieldVisitor& v) {
  v("speed", speed);
  v("angularSpeed", angularSpeed);
  v("acceleration", acceleration);
  v("stoppingDistance", stoppingDistance);
  v("baseOffset", baseOffset);
  v("radius", radius);
  v("height", height);
  v("obstacleAvoidance", obstacleAvoidance);
  v("updatePosition", updatePosition);
  v("updateRotation", updateRotation);
}

void NavMeshAgent::onEnabled() {
  NavSystem* sys = NavSystem::current();
  if (!sys) {
    log::warnOnce("NavMeshAgent: no NavSystem in the engine; agents stay still");
    return;
  }
  system_ = sys;
  system_->addAgent(*this);
  impl_->placed = false;
}

// The crowd is left while system_ is still set, since leaveCrowd needs it. Path flags and
// destination stay, so an agent enabled again plans anew once placed. The early return lets
// onDestroyed call this after a disable.
void NavMeshAgent::onDisabled() {
  if (!system_) return;
  leaveCrowd();
  system_->removeAgent(*this);
  system_ = nullptr;
  impl_->placed = false;
  impl_->velocity = impl_->desired = Vec3{0};
}

void NavMeshAgent::onDestroyed() { onDisabled(); }

void NavMeshAgent::detachSystem() {
  impl_->crowd = -1;
  impl_->placed = false;
  system_ = nullptr;
}

NavSystem* NavMeshAgent::navSystem() const { return system_ && system_->mesh().valid() ? system_ : nullptr; }

Vec3 NavMeshAgent::surfaceFromTransform() const { return transform().position() - kUp * baseOffset; }

// Remembers what it wrote, so preUpdate can tell the agent's own move from someone else's. With
// baseOffset 0.1, a surface at y 2 puts the pivot at 2.1.
void NavMeshAgent::writeTransform(Vec3 surface) {
  const Vec3 p = surface + kUp * baseOffset;
  transform().setPosition(p);
  impl_->lastWritten = p;
}

void NavMeshAgent::leaveCrowd() {
  if (impl_->crowd < 0 || !system_) return;
  if (NavCrowd* c = system_->crowd()) c->remove(impl_->crowd);
  impl_->crowd = -1;
}

// Does nothing for an agent already in the crowd, so preUpdate can call it each time and thereby
// retry a join that gave no id.
void NavMeshAgent::joinCrowd() {
  if (impl_->crowd >= 0 || !navSystem()) return;
  NavCrowd* c = system_->crowd();
  if (!c) return;
  impl_->sentParams = {radius, height, speed, acceleration, obstacleAvoidance};
  impl_->crowd = c->add(impl_->pos, impl_->sentParams);
}

void NavMeshAgent::meshChanged() {
  impl_->crowd = -1;  // the crowd was rebuilt with the mesh
  impl_->placed = false;
  impl_->onLink = false;
  impl_->link = {};
}

// Puts the agent on the mesh near `surface` and shrinks the corridor to that one polygon, so a
// caller that wants to keep the path must plan again. placed goes false first, so the early
// returns leave the agent unplaced.
void NavMeshAgent::place(Vec3 surface) {
  Impl& m = *impl_;
  m.placed = false;
  NavSystem* sys = navSystem();
  if (!sys) return;
  const NavMeshDetail& d = sys->mesh().detail();
  Vec3 onMesh;
  const dtPolyRef ref = d.place(surface, sys->mesh().placementExtents, onMesh);
  if (!ref) return;
  m.corridor.reset(ref, dtv(onMesh));
  m.pos = onMesh;
  m.placed = true;
  m.generation = sys->mesh().generation();
  m.onLink = false;
  m.link = {};
  if (m.crowd >= 0) {
    sys->crowd()->teleport(m.crowd, onMesh);
  } else {
    joinCrowd();
  }
}

// Returns at once while the generation still matches. After a rebuild the old polygon refs mean
// nothing, so the agent is placed from its transform and its destination planned again, including
// one that failed on the old mesh.
bool NavMeshAgent::ensurePlaced() {
  Impl& m = *impl_;
  NavSystem* sys = navSystem();
  if (!sys) return false;
  if (m.placed && m.generation == sys->mesh().generation()) return true;
  const bool replan = m.destinationSet && (m.hasPath || m.failed);
  place(surfaceFromTransform());
  if (m.placed && replan) plan(m.destination);
  return m.placed;
}

bool NavMeshAgent::setDestination(Vec3 target) {
  Impl& m = *impl_;
  // Stored before placing, so a replan inside ensurePlaced already uses the new target, and a
  // failure here is tried again once the agent can be placed.
  m.destination = target;
  m.destinationSet = true;
  if (!ensurePlaced()) {
    m.hasPath = false;
    m.failed = true;
    m.status = PathStatus::Invalid;
    return false;
  }
  return plan(target);
}

bool NavMeshAgent::plan(Vec3 target) {
  Impl& m = *impl_;
  NavMesh& mesh = system_->mesh();
  NavMeshDetail& d = mesh.detail();
  const auto fail = [&m] {
    m.hasPath = false;
    m.failed = true;
    m.status = PathStatus::Invalid;
    return false;
  };
  Vec3 end;
  const dtPolyRef endRef = d.place(target, mesh.placementExtents, end);
  if (!endRef) return fail();

  // A destination that moved a little (a chased target) slides the end of the path along the
  // surface instead of planning again.
  if (m.hasPath && m.status == PathStatus::Complete && !m.onLink && m.generation == mesh.generation() &&
      m.corridor.getPathCount() > 0) {
    // The slide counts only if it ended in the target's polygon and within 1 mm of the target on
    // the ground plane; stopped by a wall, it falls through to a full search.
    if (m.corridor.moveTargetPosition(dtv(end), d.query, &d.filter) && m.corridor.getLastPoly() == endRef &&
        dist2D(fromDt(m.corridor.getTarget()), end) < 1e-3f)
      return true;
  }

  // On a link the corridor already stands at the link's end, so the new path starts beyond the
  // crossing.
  const dtPolyRef startRef = m.corridor.getFirstPoly();
  const Vec3 start = fromDt(m.corridor.getPos());
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus s = d.query->findPath(startRef, endRef, dtv(start), dtv(end), &d.filter, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(s) || n == 0) return fail();
  const bool complete = polys[n - 1] == endRef && !dtStatusDetail(s, DT_PARTIAL_RESULT);
  if (!complete) d.query->closestPointOnPoly(polys[n - 1], dtv(target), dtv(end), nullptr);
  m.corridor.setCorridor(dtv(end), polys, n);
  m.hasPath = true;
  m.failed = false;
  m.status = complete ? PathStatus::Complete : PathStatus::Partial;
  return true;
}

Vec3 NavMeshAgent::destination() const {
  return impl_->destinationSet ? impl_->destination : surfaceFromTransform();
}

// The destination itself is kept, but with hasPath and failed both false ensurePlaced does not
// plan to it again.
void NavMeshAgent::resetPath() {
  Impl& m = *impl_;
  m.hasPath = false;
  m.failed = false;
  m.status = PathStatus::Invalid;
  // On a link the corridor is kept, because completeOffMeshLink reads the link's end from it.
  if (m.placed && !m.onLink) m.corridor.reset(m.corridor.getFirstPoly(), dtv(m.pos));
}

bool NavMeshAgent::hasPath() const { return impl_->hasPath; }

PathStatus NavMeshAgent::pathStatus() const { return impl_->status; }

bool NavMeshAgent::isPathStale() const {
  Impl& m = *impl_;
  if (!m.hasPath || !system_) return false;
  NavMesh& mesh = system_->mesh();
  // Generations are compared first, as refs from an older mesh must not be checked against the new
  // one.
  if (!mesh.valid() || m.generation != mesh.generation()) return true;
  NavMeshDetail& d = mesh.detail();
  return !m.corridor.isValid(kStaleLookAhead, d.query, &d.filter);
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
  std::vector<Vec3> out;
  pathCorners(out);
  return out;
}

void NavMeshAgent::pathCorners(std::vector<Vec3>& out) const {
  Impl& m = *impl_;
  out.clear();
  if (!m.hasPath || !navSystem() || m.generation != system_->mesh().generation()) return;
  out.push_back(m.pos);
  // The corridor already starts at the link's end, so without this point the path would seem to
  // run straight from the agent to the corner after the link.
  if (m.onLink) out.push_back(m.link.endPos);
  NavMeshDetail& d = system_->mesh().detail();
  // Asked every physics step by patrolling characters: keep the buffer.
  thread_local std::vector<float> verts(static_cast<std::size_t>(kMaxStraightCorners) * 3);
  int n = 0;
  d.query->findStraightPath(m.corridor.getPos(), m.corridor.getTarget(), m.corridor.getPath(),
                            m.corridor.getPathCount(), verts.data(), nullptr, nullptr, &n, kMaxStraightCorners);
  // The first straight-path point is where the agent (or the link's end) already is.
  for (int i = 1; i < n; ++i) out.push_back(fromDt(&verts[static_cast<std::size_t>(i) * 3]));
}

float NavMeshAgent::remainingDistance() const {
  const Impl& m = *impl_;
  if (!m.hasPath) return m.failed ? std::numeric_limits<float>::infinity() : 0.0f;
  thread_local std::vector<Vec3> corners;
  pathCorners(corners);
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

Vec3 NavMeshAgent::velocity() const { return impl_->velocity; }

Vec3 NavMeshAgent::desiredVelocity() const { return impl_->desired; }

Vec3 NavMeshAgent::nextPosition() const {
  return impl_->placed ? impl_->pos + kUp * baseOffset : transform().position();
}

void NavMeshAgent::setNextPosition(Vec3 p) {
  // Ignored on a link, where sliding would drag the corridor off the link's end.
  if (!ensurePlaced() || impl_->onLink) return;
  moveTo(p - kUp * baseOffset, false);
}

bool NavMeshAgent::warp(Vec3 p) {
  if (!navSystem()) return false;
  place(p - kUp * baseOffset);
  Impl& m = *impl_;
  if (!m.placed) return false;
  writeTransform(m.pos);
  m.velocity = m.desired = Vec3{0};
  if (m.destinationSet && (m.hasPath || m.failed)) plan(m.destination);
  return true;
}

bool NavMeshAgent::isOnNavMesh() const { return impl_->placed && navSystem(); }

bool NavMeshAgent::isOnOffMeshLink() const { return impl_->onLink; }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const { return impl_->onLink ? impl_->link : OffMeshLinkData{}; }

// Moves the corridor past the link while pos stays where the agent stopped. Leaving the crowd
// keeps neighbours from pushing a character that game code is now moving.
void NavMeshAgent::enterLink(unsigned long long linkRef) {
  Impl& m = *impl_;
  NavMeshDetail& d = system_->mesh().detail();
  dtPolyRef refs[2];
  float start[3], end[3];
  if (!m.corridor.moveOverOffmeshConnection(static_cast<dtPolyRef>(linkRef), refs, start, end, d.query)) {
    plan(m.destination);
    return;
  }
  m.onLink = true;
  m.link.valid = true;
  m.link.startPos = fromDt(start);
  m.link.endPos = fromDt(end);
  NavLink* link = system_->linkById(d.linkUserId(refs[1]));
  m.link.link = link;
  m.link.linkObject = link ? &link->object() : nullptr;
  m.velocity = m.desired = Vec3{0};
  leaveCrowd();
}

void NavMeshAgent::completeOffMeshLink() {
  Impl& m = *impl_;
  if (!m.onLink) return;
  m.onLink = false;
  m.link = {};
  // pos must be the link's end before joinCrowd, which adds the crowd agent there.
  m.pos = fromDt(m.corridor.getPos());
  joinCrowd();
  if (updatePosition) writeTransform(m.pos);
}

// Slides the corridor towards `surface` and takes where it got to. Pushed straight at a wall 1 m
// ahead, a move of 1.3 m ends 0.3 m short and the agent stays at the edge; a move of 3 m ends 2 m
// short and, with teleportIfBlocked, places it anew.
void NavMeshAgent::moveTo(Vec3 surface, bool teleportIfBlocked) {
  Impl& m = *impl_;
  NavMeshDetail& d = system_->mesh().detail();
  m.corridor.movePosition(dtv(surface), d.query, &d.filter);
  const Vec3 reached = fromDt(m.corridor.getPos());
  if (teleportIfBlocked && dist2D(reached, surface) > kTeleportDistance) {
    // Moved through something the mesh cannot slide through: start again from there.
    place(surface);
    if (m.placed && m.destinationSet && m.hasPath) plan(m.destination);
    return;
  }
  m.pos = reached;
  if (m.crowd >= 0) system_->crowd()->moveTo(m.crowd, m.pos);
}

void NavMeshAgent::preUpdate(float /*dt*/) {
  Impl& m = *impl_;
  if (!ensurePlaced() || m.onLink) return;
  joinCrowd();
  if (m.crowd < 0) return;
  NavCrowd& crowd = *system_->crowd();
  NavMeshDetail& d = system_->mesh().detail();

  // Root-motion users move the transform themselves; anyone else may have moved it too.
  const Vec3 t = transform().position();
  if (!updatePosition || !(glm::distance(t, m.lastWritten) <= kOutsideMoveEpsilon)) moveTo(t - kUp * baseOffset, true);
  if (m.onLink || !m.placed) return;

  const NavCrowd::AgentParams params{radius, height, speed, acceleration, obstacleAvoidance};
  if (params.radius != m.sentParams.radius || params.height != m.sentParams.height ||
      params.maxSpeed != m.sentParams.maxSpeed || params.maxAcceleration != m.sentParams.maxAcceleration ||
      params.avoidance != m.sentParams.avoidance) {
    m.sentParams = params;
    crowd.setParams(m.crowd, params);
  }

  Vec3 want{0};
  if (m.hasPath && !stopped_) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    // Detour ends the corner list at the first link, so only the last corner can be a link start
    // or the path's end.
    const int n = m.corridor.findCorners(verts, flags, polys, kMaxCorners, d.query, &d.filter);
    if (n > 0) {
      const Vec3 last = fromDt(&verts[(n - 1) * 3]);
      const bool atLinkStart = (flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
      const bool atEnd = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
      // Radius 0.5 triggers the link within 0.25 m; a very thin agent still gets 0.05 m.
      if (atLinkStart && dist2D(m.pos, last) <= std::max(radius * 0.5f, kArriveDistance)) {
        enterLink(polys[n - 1]);
        return;
      }
      // Distance to the end or the link start when it is among the next corners.
      float goal = std::numeric_limits<float>::infinity();
      if (atLinkStart || atEnd) {
        goal = dist2D(m.pos, fromDt(verts));
        for (int i = 1; i < n; ++i) goal += dist2D(fromDt(&verts[(i - 1) * 3]), fromDt(&verts[i * 3]));
        // Only the end is shortened; a link start must be reached whatever the stopping distance.
        if (atEnd) goal -= stoppingDistance;
      }
      const float arrived = atEnd && stoppingDistance <= 0 ? kArriveDistance : 0.0f;
      if (goal > arrived) {
        Vec3 dir = fromDt(verts) - m.pos;
        dir.y = 0;
        const float len = glm::length(dir);
        if (len > 1e-5f) {
          // Radius 0.5 slows down over the last 1 m: with 0.4 m left and speed 3.5 the request is
          // 1.4 m/s. The floor of 0.1 keeps the agent from creeping ever slower, and an infinite
          // goal gives full speed.
          const float slowDown = std::max(radius * 2.0f, 1e-3f);
          const float scale = std::clamp(goal / slowDown, 0.1f, 1.0f);
          want = dir / len * speed * scale;
        }
      }
    }
  }
  // Sent even when zero, so that the crowd brakes an agent that was stopped or has arrived.
  crowd.requestVelocity(m.crowd, want);
}

void NavMeshAgent::postUpdate(float dt) {
  Impl& m = *impl_;
  if (!m.placed || m.onLink || m.crowd < 0 || !navSystem()) {
    m.velocity = m.desired = Vec3{0};
    return;
  }
  NavCrowd& crowd = *system_->crowd();
  NavMeshDetail& d = system_->mesh().detail();
  // The crowd has moved the agent; following it with the corridor drops passed polygons and holds
  // pos on the mesh.
  m.corridor.movePosition(dtv(crowd.position(m.crowd)), d.query, &d.filter);
  m.pos = fromDt(m.corridor.getPos());
  m.velocity = crowd.velocity(m.crowd);
  m.desired = crowd.desiredVelocity(m.crowd);
  if (updatePosition) writeTransform(m.pos);
  if (updateRotation) turn(dt);
}

void NavMeshAgent::turn(float dt) {
  Vec3 dir = impl_->velocity;
  dir.y = 0;
  // Below 1 mm/s the direction means little, and a zero vector could not be normalised, so the
  // facing is kept.
  if (glm::length(dir) < 1e-3f) return;
  Transform& t = transform();
  const Quat goal = mathx::lookRotation(glm::normalize(dir), kUp);
  t.setRotation(mathx::rotateTowards(t.rotation(), goal, angularSpeed * dt));
}

}  // namespace eng
