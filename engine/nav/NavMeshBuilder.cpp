/*
 * Turns a list of triangles into the bytes of one Detour tile by running Recast's stages in order:
 * heightfield, compact field, regions, contours, polygons and height detail. makeConfig first
 * converts the settings from metres to cells and refuses a grid that is too large, and
 * triangleAreas marks which triangles are flat enough to walk on. Walkable and blocking triangles
 * are rasterised in separate passes, because the filter between them must see only the first kind.
 * A failing stage ends the bake with an error text.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace eng {

namespace {

// Keeps the last error Recast logged so that bake can add it to the failed step's name.
// rcContext(true) switches logging on; without it doLog is not reached.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
  }
};

// Recast objects go back through Recast's own free functions; these deleters let unique_ptr do
// that on every early return in bake.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// The heightfield holds a column per cell of the bounds: a level too large for its cell size
// would take minutes and gigabytes (or overflow the grid's int sizes), so it is refused first.
bool gridFits(const rcConfig& cfg, std::string& error) {
  // Tested first, since infinite or NaN bounds would make the column count meaningless.
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(cfg.bmin[i]) || !std::isfinite(cfg.bmax[i])) {
      error = "the geometry has coordinates that are not finite";
      return false;
    }
  }
  // Counted in double, where an int product could overflow: bounds of 100 x 50 m in cells of 0.25
  // m give 400 x 200 = 80000.
  const double columns = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs) *
                         std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
  if (columns <= static_cast<double>(NavMeshBuilder::kMaxGridCells)) return true;
  char why[200];
  std::snprintf(why, sizeof why, "the level is too large to bake: %.0f x %.0f m in cells of %g m is %.0f cells, more than %ld",
                static_cast<double>(cfg.bmax[0] - cfg.bmin[0]), static_cast<double>(cfg.bmax[2] - cfg.bmin[2]),
                static_cast<double>(cfg.cs), columns, NavMeshBuilder::kMaxGridCells);
  error = why;
  return false;
}

// The bake's configuration; false (with error set) when the bounds are too large for a grid.
bool makeConfig(const NavBakeSettings& s, const std::vector<float>& verts, rcConfig& cfg, std::string& error) {
  cfg = rcConfig{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the grid does not grant more than the
  // settings allow. With cells 0.2 high, an agent of 1.9 needs 10 cells, and a climb of 0.5
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  const float cellArea = s.cellSize * s.cellSize;
  // Recast wants areas in cells: 2 square metres with cells of 0.25 m is 32.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
  cfg.mergeRegionArea = static_cast<int>(20.0f / cellArea);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  // Room above the highest floor for the agent, and a margin so link ends on the rim still count.
  cfg.bmax[1] += s.agentHeight;
  for (int i : {0, 2}) {
    cfg.bmin[i] -= s.cellSize * 2;
    cfg.bmax[i] += s.cellSize * 2;
  }
  // Comes after the margins, so the grid really built is measured, and before rcCalcGridSize turns
  // the sizes into ints.
  if (!gridFits(cfg, error)) return false;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return true;
}

// Slope test on the absolute normal, so triangles of either winding count.
std::vector<unsigned char> triangleAreas(const NavGeometry& g, float maxSlope) {
  // A triangle passes if the vertical part of its unit normal is at least this: about 0.707 for 45
  // degrees.
  const float minUp = std::cos(maxSlope * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
  for (std::size_t t = 0; t < areas.size(); ++t) {
    if (!g.walkable[t]) continue;
    const Vec3& a = g.triangles[t * 3];
    const Vec3 n = glm::cross(g.triangles[t * 3 + 1] - a, g.triangles[t * 3 + 2] - a);
    const float len = glm::length(n);
    // Zero-area triangles have no normal; the length test drops them before the division.
    if (len > 1e-9f && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

}  // namespace

// On success the caller owns *data, which comes from Detour's allocator; on failure it stays null
// and `error` gives the reason.
bool NavMeshBuilder::bake(const NavGeometry& geometry, const NavBakeSettings& settings, unsigned char** data,
                          int* size, std::string& error) {
  *data = nullptr;
  *size = 0;
  if (geometry.empty()) {
    error = "no geometry to bake";
    return false;
  }
  std::vector<float> verts, walkVerts, blockVerts;
  verts.reserve(geometry.triangles.size() * 3);
  for (const Vec3& v : geometry.triangles) verts.insert(verts.end(), {v.x, v.y, v.z});
  const std::vector<unsigned char> areas = triangleAreas(geometry, settings.maxSlope);
  std::vector<unsigned char> walkAreas;
  // Splits the triangles into two lists at nine floats each: triangle 2 is floats 18 to 26.
  // walkAreas stays in step with walkVerts. The unsplit verts still give the bounds, obstructions
  // included.
  for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
    auto& dst = geometry.walkable[t] ? walkVerts : blockVerts;
    dst.insert(dst.end(), verts.begin() + static_cast<std::ptrdiff_t>(t * 9),
               verts.begin() + static_cast<std::ptrdiff_t>(t * 9 + 9));
    if (geometry.walkable[t]) walkAreas.push_back(areas[t]);
  }
  const std::vector<unsigned char> blockAreas(blockVerts.size() / 9, RC_NULL_AREA);
  rcConfig cfg;
  if (!makeConfig(settings, verts, cfg, error)) return false;
  BuildContext ctx;
  const auto fail = [&](const char* step) {
    error = std::string(step) + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
    return false;
  };

  // Step 1: rasterise the walkable surfaces; let agents step over curbs of them.
  std::unique_ptr<rcHeightfield, HeightfieldDel> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  if (!rcRasterizeTriangles(&ctx, walkVerts.data(), walkAreas.data(), static_cast<int>(walkAreas.size()), *solid,
                            cfg.walkableClimb))
    return fail("rasterise");
  // Must run before the obstructions go in: it makes unwalkable spans within climb height above
  // walkable ones walkable, and would open a low obstruction too.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);

  // Step 2: obstructions go in afterwards and without flag merging, so even a low one stays
  // solid where it is the top surface; then drop spans an agent cannot stand on.
  if (!rcRasterizeTriangles(&ctx, blockVerts.data(), blockAreas.data(), static_cast<int>(blockAreas.size()),
                            *solid, 0))
    return fail("rasterise obstructions");
  // Both filters need the obstructions in place, as those take away headroom and create drops.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Step 3: regions over the open space, eroded by the agent radius.
  std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // Not needed once the compact field exists; freed early to lower peak memory.
  solid.reset();
  // Shrinking the area first lets paths treat the agent as a point: its centre then keeps about a
  // radius from walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // Reads the distance field built just above. The 0 is the border size; a single tile has no
  // neighbours to overlap.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  // Step 4: contours, polygons and the height detail.
  std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("contours");
  std::unique_ptr<rcPolyMesh, PolyMeshDel> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
  std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  if (pmesh->npolys == 0) {
    error = "no walkable surface";
    return false;
  }
  // Vertex indices are 16-bit, and 0xffff marks an empty slot.
  if (pmesh->nverts >= 0xffff) {
    error = "too many vertices for one tile";
    return false;
  }

  // Recast reports the surface at the top of the first open voxel, one cell above the floor.
  pmesh->bmin[1] -= cfg.ch;
  pmesh->bmax[1] -= cfg.ch;
  // Polygon vertices are stored in cells from bmin and move with it; detail vertices are world
  // positions and need their own shift.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;

  // Step 5: flags (never 0, see NavPolyFlags) and the off-mesh links.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = NavPolyFlags::kWalk;
    pmesh->areas[i] = NavPolyFlags::kGroundArea;
  }
  // The arrays below run in parallel, in the order of geometry.links; linkVerts takes six floats
  // per link, the others one entry.
  const std::size_t nLinks = geometry.links.size();
  std::vector<float> linkVerts, linkRad;
  std::vector<unsigned short> linkFlags(nLinks, NavPolyFlags::kWalk);
  std::vector<unsigned char> linkAreas(nLinks, NavPolyFlags::kLinkArea), linkDir;
  std::vector<unsigned int> linkIds;
  for (const NavGeometry::Link& l : geometry.links) {
    linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
    linkRad.push_back(l.radius);
    linkDir.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    linkIds.push_back(l.userId);
  }

  // Zeroed, so the tile sits at x, y and layer 0, where NavMesh::adopt looks for it. The pointers
  // below are borrowed: meshes and vectors must live until dtCreateNavMeshData returns.
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.offMeshConVerts = linkVerts.data();
  p.offMeshConRad = linkRad.data();
  p.offMeshConFlags = linkFlags.data();
  p.offMeshConAreas = linkAreas.data();
  p.offMeshConDir = linkDir.data();
  p.offMeshConUserID = linkIds.data();
  p.offMeshConCount = static_cast<int>(nLinks);
  // These three are in metres, unlike the cell counts of the same names in cfg.
  p.walkableHeight = settings.agentHeight;
  p.walkableRadius = settings.agentRadius;
  p.walkableClimb = settings.maxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  // Lets Detour find the polygons in a box, as NavMeshDetail::place asks, without testing them
  // all.
  p.buildBvTree = true;
  if (!dtCreateNavMeshData(&p, data, size)) {
    error = "tile data";
    return false;
  }
  return true;
}

}  // namespace eng
