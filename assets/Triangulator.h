#pragma once
// Fills the closed outline loops of a cut with triangles by ear clipping, joining inner loops
// (holes) to the loop around them with a pair of bridge edges. Loops must turn counter-clockwise
// seen from the tip of the plane normal. Every loop of the fill ends: a loop where no ear can
// be cut in a full pass is finished as a fan.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "containers/BestList.h"
#include "engine/Math.h"

namespace yarv {

class Tools {
 public:
  static constexpr std::string_view kTypeName = "Tools";
  // Points on an edge count as inside; a degenerate triangle holds no point.
  static bool IsPointInsideTriangle(engine::Vec3 point, engine::Vec3 triangle0, engine::Vec3 triangle1,
                                    engine::Vec3 triangle2, engine::Vec3 triangleNormal);
};

class Triangulator {
 public:
  static constexpr std::string_view kTypeName = "Triangulator";
  // `edges`: point-index pairs, consecutive edges forming closed loops. Copies what it is given.
  Triangulator(const Container::BestList<engine::Vec3>& points, const Container::BestList<int32_t>& edges,
               engine::Vec3 planeNormal);
  Triangulator(const std::vector<engine::Vec3>& points, const std::vector<int32_t>& edges, engine::Vec3 planeNormal);

  // newTriangles: point-index triples; newEdges: the point-index pairs of the edges it added;
  // newTriangleEdges: three edge numbers per triangle. Runs under this triangulator's lock.
  void Fill(std::vector<int32_t>* newEdges, std::vector<int32_t>* newTriangles, std::vector<int32_t>* newTriangleEdges);

 private:
  struct Loop {
    std::vector<int32_t> edges;   // edge positions in `edges`
    std::vector<uint8_t> concave;  // per position: the corner at the end of that edge (0 or 1)
  };
  int32_t Start(const Loop& loop, int32_t pos) const;
  bool IsConcave(const Loop& loop, int32_t pos) const;
  void UpdateConcavity(Loop& loop, int32_t pos);
  void FindLoops();
  // Ear clipping of loop j; returns the loop number to go on with (loops before it may go).
  size_t ClipLoop(size_t j);
  void CutEar(Loop& loop, int32_t i);
  // Whether a concave corner point of the loop other than a, b, c lies inside triangle abc.
  bool HoldsConcavePoint(const Loop& loop, int32_t a, int32_t b, int32_t c) const;
  // Joins the loop that holds the concave point inside ABC nearest to A; false when none.
  bool JoinInnerLoop(size_t j, int32_t i, size_t* removedBelow);

  std::vector<engine::Vec3> points;
  std::vector<int32_t> edges;
  engine::Vec3 planeNormal;
  size_t originalEdgeCount = 0;
  std::vector<Loop> loops;
  std::vector<int32_t> triangles;
  std::vector<int32_t> triangleEdges;
  std::vector<int32_t> duplicateEdges;
  std::mutex key;
};

}  // namespace yarv
