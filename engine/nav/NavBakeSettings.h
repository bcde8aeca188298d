#pragma once
// How the navigation mesh is voxelised from level geometry. Defaults suit a human-sized agent.
namespace eng {

struct NavBakeSettings {
  /// Horizontal clearance kept from walls and obstacles (m).
  float agentRadius = 0.5f;
  /// Minimum ceiling height over a walkable floor (m).
  float agentHeight = 2.0f;
  /// Highest ledge an agent steps up or down (m).
  float maxClimb = 0.4f;
  /// Steepest walkable slope (degrees).
  float maxSlope = 45.0f;
  /// Voxel size in the ground plane (m); about a third of the radius keeps edges tight.
  float cellSize = 0.15f;
  /// Voxel height (m).
  float cellHeight = 0.1f;
  /// Islands smaller than this many square metres are dropped.
  float minRegionArea = 1.0f;
  /// Longest polygon edge along a boundary (m).
  float maxEdgeLength = 12.0f;
};

}  // namespace eng
