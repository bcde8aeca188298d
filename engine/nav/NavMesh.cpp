/*
 * Holds one Detour tile and its query object and answers nearest-point, random-point and path
 * questions on them. Baking and loading both empty the mesh first and then meet in adopt, which
 * hands the bytes to Detour and raises the generation that agents compare with their own. The
 * queries check valid(), put their points on a polygon through the detail's place, and work on
 * from the polygon ref it returns. A failed build or load leaves the mesh empty and the generation
 * unchanged.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshDetail.h"

namespace eng {

namespace {

// Size of the A* node pool; a search that uses it up ends early, and findPath then reports a
// partial path.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kRandomTries = 8;

// Detour takes a plain function pointer for its random numbers.
thread_local const std::function<float()>* gRand = nullptr;
// Works only while randomPointAround has gRand set; being thread_local, the pointer keeps callers
// on different threads from drawing each other's numbers.
float callRand() { return (*gRand)(); }

float dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True when `data` is one Detour tile whose header's counts account for exactly `size` bytes
// (Detour itself reads the sections the counts give without checking them against the size).
bool tileLayoutMatches(const unsigned char* data, std::size_t size) {
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const std::pair<std::size_t, int> sections[] = {
      {sizeof(float) * 3, h.vertCount},        {sizeof(dtPoly), h.polyCount},
      {sizeof(dtLink), h.maxLinkCount},        {sizeof(dtPolyDetail), h.detailMeshCount},
      {sizeof(float) * 3, h.detailVertCount},  {4, h.detailTriCount},
      {sizeof(dtBVNode), h.bvNodeCount},       {sizeof(dtOffMeshConnection), h.offMeshConCount}};
  // Detour pads its sections to 4 bytes: 13 becomes 16, 16 stays 16.
  auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
  std::size_t expected = align4(sizeof(dtMeshHeader));
  for (const auto& [each, count] : sections) {
    // Dividing first keeps the product below from overflowing: a count that passes gives at most
    // `size` bytes.
    if (count < 0 || static_cast<std::size_t>(count) > size / each) return false;
    expected += align4(each * static_cast<std::size_t>(count));
  }
  return expected == size;
}

}  // namespace

NavMeshDetail::~NavMeshDetail() { release(); }

// The query points into the mesh, so it goes first. The nulls make a second call harmless and turn
// valid() false.
void NavMeshDetail::release() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  query = nullptr;
  mesh = nullptr;
}

// Returns 0, with onMesh untouched, when there is no mesh or no polygon in the box. Detour can
// report success with a zero ref, so both are tested.
dtPolyRef NavMeshDetail::place(const Vec3& p, const Vec3& extents, Vec3& onMesh) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(query->findNearestPoly(dtv(p), dtv(extents), &filter, &ref, pt)) || !ref) return 0;
  onMesh = fromDt(pt);
  return ref;
}

std::uint32_t NavMeshDetail::linkUserId(dtPolyRef ref) const {
  if (!mesh || !ref) return 0;
  const dtOffMeshConnection* con = mesh->getOffMeshConnectionByRef(ref);
  return con ? con->userId : 0;
}

float NavPath::length() const {
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

// The detail object lives as long as the NavMesh, so it is used without a null check; only the
// mesh and query inside it come and go.
NavMesh::NavMesh() : detail_(std::make_unique<NavMeshDetail>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::build(const NavGeometry& geometry, const NavBakeSettings& settings, std::string* error,
                    std::vector<unsigned char>* baked) {
  clear();
  std::string why;
  unsigned char* data = nullptr;
  int size = 0;
  if (!NavMeshBuilder::bake(geometry, settings, &data, &size, why)) {
    if (error) *error = why;
    return false;
  }
  // Detour writes its links into the data once it owns it, so the copy is taken first.
  if (baked) baked->assign(data, data + size);
  return adopt(data, size, settings, error);
}

bool NavMesh::load(const std::vector<unsigned char>& baked, const NavBakeSettings& settings, std::string* error) {
  clear();
  if (!tileLayoutMatches(baked.data(), baked.size())) {
    if (error) *error = "navigation mesh data is not a whole tile";
    return false;
  }
  // Detour frees the tile with dtFree, so the copy must come from dtAlloc.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(baked.size()), DT_ALLOC_PERM));
  if (!data) {
    if (error) *error = "navigation mesh data";
    return false;
  }
  std::memcpy(data, baked.data(), baked.size());
  return adopt(data, static_cast<int>(baked.size()), settings, error);
}

// DT_TILE_FREE_DATA makes the mesh free the buffer with its tile, so callers must not use or free
// `data` after this call.
bool NavMesh::adopt(unsigned char* data, int size, const NavBakeSettings& settings, std::string* error) {
  NavMeshDetail& d = *detail_;
  d.mesh = dtAllocNavMesh();
  d.query = dtAllocNavMeshQuery();
  if (!d.mesh || !d.query || dtStatusFailed(d.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (d.mesh == nullptr || !d.mesh->getTileAt(0, 0, 0)) dtFree(data);
    d.release();
    if (error) *error = "navigation mesh init";
    return false;
  }
  // The tile owns the data by now; releasing the mesh frees it too.
  if (dtStatusFailed(d.query->init(d.mesh, kMaxSearchNodes))) {
    d.release();
    if (error) *error = "navigation query init";
    return false;
  }
  settings_ = settings;
  ++generation_;
  return true;
}

void NavMesh::clear() { detail_->release(); }

bool NavMesh::valid() const { return detail_->query != nullptr; }

int NavMesh::polygonCount() const {
  if (!valid()) return 0;
  const dtNavMesh* m = detail_->mesh;
  int count = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    // Detour keeps links as polygons as well: polyCount 12 with 2 links counts as 10.
    if (t && t->header) count += t->header->polyCount - t->header->offMeshConCount;
  }
  return count;
}

int NavMesh::linkCount() const {
  if (!valid()) return 0;
  const dtNavMesh* m = detail_->mesh;
  int count = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) count += t->header->offMeshConCount;
  }
  return count;
}

bool NavMesh::nearest(Vec3 p, float range, Vec3& out) const {
  if (!valid() || range < 0) return false;
  Vec3 onMesh;
  if (!detail_->place(p, Vec3{range}, onMesh)) return false;
  // The search box reaches past the range at its corners: with range 2, a point 1.8 m off in both
  // x and z is in the box but about 2.5 m away.
  if (glm::distance(p, onMesh) > range) return false;
  out = onMesh;
  return true;
}

bool NavMesh::randomPointAround(Vec3 center, float radius, Vec3& out, const std::function<float()>& rand01) const {
  if (!valid() || radius < 0) return false;
  NavMeshDetail& d = *detail_;
  Vec3 start;
  const dtPolyRef startRef = d.place(center, placementExtents, start);
  if (!startRef) return false;
  // Rounding can make the distribution return its upper bound, so that bound is the largest float
  // below 1.
  std::uniform_real_distribution<float> uniform(0.0f, std::nextafter(1.0f, 0.0f));
  const std::function<float()> own = [&d, &uniform] { return uniform(d.random); };
  const std::function<float()>& rand = rand01 ? rand01 : own;
  gRand = &rand;
  dtPolyRef ref = 0;
  float pt[3];
  bool found = false;
  // Detour picks a point anywhere in a polygon the circle touches, so it can fall outside the
  // circle: retry, then fall back to the point of that polygon nearest the centre.
  for (int i = 0; i < kRandomTries && !found; ++i) {
    if (dtStatusFailed(d.query->findRandomPointAroundCircle(startRef, dtv(center), radius, &d.filter, callRand,
                                                            &ref, pt)) || !ref)
      break;
    found = dist2D(fromDt(pt), center) <= radius;
  }
  // `rand` may refer to the local `own`, so the pointer must not outlive this call.
  gRand = nullptr;
  if (!found && ref) {
    found = dtStatusSucceed(d.query->closestPointOnPoly(ref, dtv(center), pt, nullptr)) &&
            dist2D(fromDt(pt), center) <= radius;
  }
  if (!found) return false;
  out = fromDt(pt);
  return true;
}

NavPath NavMesh::findPath(Vec3 from, Vec3 to) const {
  NavPath path;
  if (!valid()) return path;
  NavMeshDetail& d = *detail_;
  Vec3 a, b;
  const dtPolyRef startRef = d.place(from, placementExtents, a);
  const dtPolyRef endRef = d.place(to, placementExtents, b);
  if (!startRef || !endRef) return path;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus s = d.query->findPath(startRef, endRef, dtv(a), dtv(b), &d.filter, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(s) || n == 0) return path;
  const bool complete = polys[n - 1] == endRef && !dtStatusDetail(s, DT_PARTIAL_RESULT);
  // With the goal out of reach, the end moves to the point of the last polygon nearest to it, so
  // the corners stop where the path does.
  if (!complete) d.query->closestPointOnPoly(polys[n - 1], dtv(b), dtv(b), nullptr);
  std::vector<float> verts(static_cast<std::size_t>(kMaxPathPolys) * 3);
  int nCorners = 0;
  d.query->findStraightPath(dtv(a), dtv(b), polys, n, verts.data(), nullptr, nullptr, &nCorners, kMaxPathPolys);
  for (int i = 0; i < nCorners; ++i) path.corners.push_back(fromDt(&verts[static_cast<std::size_t>(i) * 3]));
  path.status = complete ? PathStatus::Complete : PathStatus::Partial;
  return path;
}

}  // namespace eng
