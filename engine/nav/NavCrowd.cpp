/*
 * Wraps a Detour crowd behind handles that stay the same when the crowd is replaced. A Detour
 * crowd has a fixed capacity and largest radius, so outgrowing either one builds a new crowd and
 * moves the agents across. The tables in Impl share the handle as index and hold what that move
 * needs: crowd index, parameters and last requested velocity. In a frame, the caller requests
 * velocities, calls update, then reads positions and velocities back. Calls with an unknown or
 * freed handle do nothing or return zero.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshDetail.h"

namespace eng {

namespace {

constexpr int kInitialCapacity = 64;

dtCrowdAgentParams toDetour(const NavCrowd::AgentParams& p, void* user) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.maxAcceleration;
  d.maxSpeed = p.maxSpeed;
  // Ranges grow with the agent: a radius of 0.5 m looks 6 m around for neighbours and walls, and
  // 15 m along the path.
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.separationWeight = 2.0f;
  // With neither flag set the agent does not steer for others, but Detour still pushes overlapping
  // agents apart.
  d.updateFlags = p.avoidance ? (DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION) : 0;
  // Selects the avoidance settings that rebuild tunes in slot 0.
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  d.userData = user;
  return d;
}

struct CrowdDel {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

}  // namespace

struct NavCrowd::Impl {
  std::unique_ptr<dtCrowd, CrowdDel> crowd;
  int capacity = 0;
  float maxRadius = 0;
  // handle -> crowd index (-1 = free slot); requested velocity kept for a rebuild.
  std::vector<int> index;
  std::vector<AgentParams> params;
  std::vector<Vec3> requested;
};

NavCrowd::NavCrowd(NavMesh& mesh) : mesh_(mesh), impl_(std::make_unique<Impl>()) {
  // Leaves room for agents larger than the bake's, so that most additions need no rebuild: a
  // radius of 0.8 gives 1.6, and 0.5 gives 1.
  rebuild(kInitialCapacity, std::max(1.0f, mesh.settings().agentRadius * 2));
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::capacity() const { return impl_->capacity; }

void NavCrowd::rebuild(int capacity, float maxRadius) {
  Impl& m = *impl_;
  std::unique_ptr<dtCrowd, CrowdDel> fresh(dtAllocCrowd());
  // On failure the current crowd stays in place untouched; in the constructor that means there is
  // none, and add then returns -1.
  if (!fresh || !fresh->init(capacity, maxRadius, mesh_.detail().mesh)) return;
  dtObstacleAvoidanceParams oa = *fresh->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 1;
  fresh->setObstacleAvoidanceParams(0, &oa);
  // Carry every live agent over with its position and motion.
  for (std::size_t h = 0; h < m.index.size(); ++h) {
    if (m.index[h] < 0) continue;
    const dtCrowdAgent* old = m.crowd->getAgent(m.index[h]);
    const dtCrowdAgentParams dp = toDetour(m.params[h], nullptr);
    const int idx = fresh->addAgent(old->npos, &dp);
    // Only the crowd index changes, so handles held by callers stay valid. An agent the new crowd
    // refuses gets -1, which frees its handle.
    m.index[h] = idx;
    if (idx < 0) {
      --live_;
      continue;
    }
    dtCrowdAgent* ag = fresh->getEditableAgent(idx);
    dtVcopy(ag->vel, old->vel);
    fresh->requestMoveVelocity(idx, dtv(m.requested[h]));
  }
  // Replaces the old crowd only now, because the loop reads positions and velocities from it.
  m.crowd = std::move(fresh);
  m.capacity = capacity;
  m.maxRadius = maxRadius;
}

int NavCrowd::crowdIndex(int handle) const {
  const Impl& m = *impl_;
  if (handle < 0 || handle >= static_cast<int>(m.index.size())) return -1;
  return m.index[static_cast<std::size_t>(handle)];
}

int NavCrowd::add(Vec3 pos, const AgentParams& params) {
  Impl& m = *impl_;
  if (!m.crowd) return -1;
  // Doubles a full crowd, 64 to 128, and widens the radius limit in the same rebuild if needed.
  if (live_ >= m.capacity || params.radius > m.maxRadius)
    rebuild(live_ >= m.capacity ? m.capacity * 2 : m.capacity, std::max(m.maxRadius, params.radius));
  const dtCrowdAgentParams dp = toDetour(params, nullptr);
  const int idx = m.crowd->addAgent(dtv(pos), &dp);
  // Nothing has been recorded yet, so a refusal leaves the tables and the live count as they were.
  if (idx < 0) return -1;
  const Vec3 zero{0};
  m.crowd->requestMoveVelocity(idx, dtv(zero));
  // Takes the lowest freed handle first, so callers must drop a handle after remove: a later add
  // can give it to another agent.
  auto freeSlot = std::find(m.index.begin(), m.index.end(), -1);
  const int handle = static_cast<int>(freeSlot - m.index.begin());
  if (freeSlot == m.index.end()) {
    m.index.push_back(idx);
    m.params.push_back(params);
    m.requested.push_back(zero);
  } else {
    *freeSlot = idx;
    m.params[static_cast<std::size_t>(handle)] = params;
    m.requested[static_cast<std::size_t>(handle)] = zero;
  }
  ++live_;
  return handle;
}

void NavCrowd::remove(int handle) {
  const int idx = crowdIndex(handle);
  // Also stops a second remove of the same handle from lowering the live count twice.
  if (idx < 0) return;
  impl_->crowd->removeAgent(idx);
  impl_->index[static_cast<std::size_t>(handle)] = -1;
  --live_;
}

void NavCrowd::setParams(int handle, const AgentParams& params) {
  const int idx = crowdIndex(handle);
  if (idx < 0) return;
  Impl& m = *impl_;
  if (params.radius > m.maxRadius) {
    // Stored before the rebuild, which takes each agent's parameters from this table.
    m.params[static_cast<std::size_t>(handle)] = params;
    rebuild(m.capacity, params.radius);
    return;
  }
  const dtCrowdAgentParams dp = toDetour(params, nullptr);
  m.crowd->updateAgentParameters(idx, &dp);
  m.params[static_cast<std::size_t>(handle)] = params;
}

void NavCrowd::requestVelocity(int handle, Vec3 velocity) {
  const int idx = crowdIndex(handle);
  if (idx < 0) return;
  // Kept here as well so that rebuild can repeat the request in a new crowd.
  impl_->requested[static_cast<std::size_t>(handle)] = velocity;
  impl_->crowd->requestMoveVelocity(idx, dtv(velocity));
}

void NavCrowd::teleport(int handle, Vec3 pos) {
  const int idx = crowdIndex(handle);
  if (idx < 0) return;
  dtCrowd& c = *impl_->crowd;
  const NavMeshDetail& d = mesh_.detail();
  Vec3 onMesh = pos;
  const dtPolyRef ref = d.place(pos, fromDt(c.getQueryHalfExtents()), onMesh);
  dtCrowdAgent* ag = c.getEditableAgent(idx);
  ag->corridor.reset(ref, dtv(onMesh));
  // Drops the walls remembered around the old place, which would otherwise still affect steering.
  ag->boundary.reset();
  dtVcopy(ag->npos, dtv(onMesh));
  // Clears the motion but not the request, so the next update speeds the agent up again unless a
  // zero velocity is requested.
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
}

void NavCrowd::moveTo(int handle, Vec3 pos) {
  const int idx = crowdIndex(handle);
  if (idx < 0) return;
  dtCrowd& c = *impl_->crowd;
  dtCrowdAgent* ag = c.getEditableAgent(idx);
  // An agent that is off the mesh has no valid corridor to slide along, so it is placed afresh.
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) {
    teleport(handle, pos);
    return;
  }
  ag->corridor.movePosition(dtv(pos), mesh_.detail().query, c.getFilter(0));
  // Takes the position the corridor reached, which may fall short of pos at a wall, so that the
  // two agree.
  dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavCrowd::update(float dt) {
  // Skips a zero time step, so a paused frame leaves the last velocities readable.
  if (impl_->crowd && live_ > 0 && dt > 0) impl_->crowd->update(dt, nullptr);
}

Vec3 NavCrowd::position(int handle) const {
  const int idx = crowdIndex(handle);
  return idx < 0 ? Vec3{0} : fromDt(impl_->crowd->getAgent(idx)->npos);
}

Vec3 NavCrowd::velocity(int handle) const {
  const int idx = crowdIndex(handle);
  return idx < 0 ? Vec3{0} : fromDt(impl_->crowd->getAgent(idx)->vel);
}

// Reads the velocity before the acceleration limit is applied; velocity() gives the one after it.
Vec3 NavCrowd::desiredVelocity(int handle) const {
  const int idx = crowdIndex(handle);
  return idx < 0 ? Vec3{0} : fromDt(impl_->crowd->getAgent(idx)->nvel);
}

}  // namespace eng
