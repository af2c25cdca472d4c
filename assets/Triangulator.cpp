/*
 * Turns outline loops into triangles by ear clipping. Fill drives the work under the lock:
 * FindLoops groups the edge pairs into loops, ClipLoop cuts ears from one loop after another, and
 * JoinInnerLoop splices in a loop that has a concave corner inside the ear about to be cut. A loop
 * refers to its edges by their position in the flat edges array, where each edge takes two
 * entries, so these positions are even and new edges are appended at the end. The concave flags
 * steer the choice of ears and must be refreshed whenever a loop changes.
 */
#include "assets/Triangulator.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

using engine::Vec3;

// The point is inside when it lies on the inner side of all three sides, which holds only for
// corners that run counter-clockwise about triangleNormal. For (0,0), (1,0), (0,1) with normal +z,
// the point (0.25, 0.25) gives 0.25 for the first side and passes.
bool Tools::IsPointInsideTriangle(Vec3 point, Vec3 triangle0, Vec3 triangle1, Vec3 triangle2, Vec3 triangleNormal) {
  YARV_HOTFIX("Tools.IsPointInsideTriangle", point, triangle0, triangle1, triangle2, triangleNormal);
  const Vec3 area = Vec3::Cross(triangle1 - triangle0, triangle2 - triangle0);
  if (Vec3::Dot(area, area) < 1e-10f) return false;
  const Vec3 a = triangle0 - point, b = triangle1 - point, c = triangle2 - point;
  return Vec3::Dot(Vec3::Cross(a, b), triangleNormal) >= 0 && Vec3::Dot(Vec3::Cross(b, c), triangleNormal) >= 0 &&
         Vec3::Dot(Vec3::Cross(c, a), triangleNormal) >= 0;
}

// originalEdgeCount is read from the edges member, so it has to stay declared after it.
Triangulator::Triangulator(const Container::BestList<Vec3>& points_, const Container::BestList<int32_t>& edges_,
                           Vec3 planeNormal_)
    : points(points_.data(), points_.data() + points_.Count()),
      edges(edges_.data(), edges_.data() + edges_.Count()),
      planeNormal(planeNormal_),
      originalEdgeCount(edges.size()) {}

Triangulator::Triangulator(const std::vector<Vec3>& points_, const std::vector<int32_t>& edges_, Vec3 planeNormal_)
    : points(points_), edges(edges_), planeNormal(planeNormal_), originalEdgeCount(edges.size()) {}

// Gives the point index at which the edge at pos starts. Positions wrap both ways, so -1 in a loop
// of 4 is position 3; the loop must not be empty.
int32_t Triangulator::Start(const Loop& loop, int32_t pos) const {
  YARV_HOTFIX("Triangulator.Start", this, &loop, pos);
  const int32_t n = static_cast<int32_t>(loop.edges.size());
  return edges[static_cast<size_t>(loop.edges[static_cast<size_t>(((pos % n) + n) % n)])];
}

// Tests the corner b between edge pos and the next one: it is concave when c lies to the right of
// the direction a to b. With normal +z, (0,0), (1,0), (1,-1) gives 1 and is concave. A straight
// corner gives 0 and is not, so it can be clipped as a flat ear.
bool Triangulator::IsConcave(const Loop& loop, int32_t pos) const {
  YARV_HOTFIX("Triangulator.IsConcave", this, &loop, pos);
  const Vec3 a = points[static_cast<size_t>(Start(loop, pos))];
  const Vec3 b = points[static_cast<size_t>(Start(loop, pos + 1))];
  const Vec3 c = points[static_cast<size_t>(Start(loop, pos + 2))];
  return Vec3::Dot(c - b, Vec3::Cross(b - a, planeNormal)) > 0;
}

void Triangulator::UpdateConcavity(Loop& loop, int32_t pos) {
  YARV_HOTFIX_VOID("Triangulator.UpdateConcavity", this, &loop, pos);
  const int32_t n = static_cast<int32_t>(loop.edges.size());
  if (n == 0) return;
  const int32_t at = ((pos % n) + n) % n;
  loop.concave[static_cast<size_t>(at)] = IsConcave(loop, at) ? 1 : 0;
}

// A loop closes when an edge ends at the point where the loop's first edge starts: pairs 0 1, 1 2,
// 2 0 give the positions 0, 2, 4. A break in the chain is logged and the edge still appended; a
// chain that never closes is dropped.
void Triangulator::FindLoops() {
  YARV_HOTFIX_VOID("Triangulator.FindLoops", this);
  Loop current;
  for (size_t e = 0; e + 1 < edges.size(); e += 2) {
    if (!current.edges.empty() && edges[e] != edges[static_cast<size_t>(current.edges.back()) + 1])
      LogUtils::LogError("The edges do not form an edge loop!");
    current.edges.push_back(static_cast<int32_t>(e));
    if (edges[e + 1] == edges[static_cast<size_t>(current.edges.front())]) {
      loops.push_back(std::move(current));
      current = Loop{};
    }
  }
  for (Loop& loop : loops) {
    const int32_t n = static_cast<int32_t>(loop.edges.size());
    loop.concave.assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) loop.concave[static_cast<size_t>(i)] = IsConcave(loop, i) ? 1 : 0;
  }
}

// Cuts the triangle of edges i and i+1 and puts the closing edge a to c in their place, so the
// loop gets one edge shorter. In a loop of three the third edge already closes the triangle, and
// no edge is added.
void Triangulator::CutEar(Loop& loop, int32_t i) {
  YARV_HOTFIX_VOID("Triangulator.CutEar", this, &loop, i);
  const int32_t n = static_cast<int32_t>(loop.edges.size());
  i = ((i % n) + n) % n;
  const int32_t i1 = (i + 1) % n, i2 = (i + 2) % n;
  const int32_t a = Start(loop, i), b = Start(loop, i1), c = Start(loop, i2);
  triangles.push_back(a);
  triangles.push_back(b);
  triangles.push_back(c);
  int32_t closing;
  if (n == 3) {
    closing = loop.edges[static_cast<size_t>(i2)];
  } else {
    closing = static_cast<int32_t>(edges.size());
    edges.push_back(a);
    edges.push_back(c);
  }
  triangleEdges.push_back(loop.edges[static_cast<size_t>(i)]);
  triangleEdges.push_back(loop.edges[static_cast<size_t>(i1)]);
  triangleEdges.push_back(closing);
  loop.edges[static_cast<size_t>(i1)] = closing;
  loop.edges.erase(loop.edges.begin() + i);
  loop.concave.erase(loop.concave.begin() + i);
  const int32_t m = n - 1;
  // Erasing slot i moves the closing edge down to i, except when i was the last slot and the edge
  // sits in slot 0. Only the corners at its two ends, a and c, have changed.
  const int32_t closingPos = i1 < i ? i1 : i;
  UpdateConcavity(loop, (closingPos - 1 + m) % m);
  UpdateConcavity(loop, closingPos);
}

bool Triangulator::JoinInnerLoop(size_t j, int32_t i, size_t* removedBelow) {
  YARV_HOTFIX("Triangulator.JoinInnerLoop", this, j, i, removedBelow);
  Loop& loop = loops[j];
  const int32_t ai = Start(loop, i);
  const Vec3 a = points[static_cast<size_t>(ai)];
  const Vec3 b = points[static_cast<size_t>(Start(loop, i + 1))];
  const Vec3 c = points[static_cast<size_t>(Start(loop, i + 2))];
  // Points from side ab into the triangle. The dot product with it grows with the distance from
  // line ab, and the candidate with the smallest value wins.
  const Vec3 across = Vec3::Cross(planeNormal, b - a);
  bool found = false;
  float best = 0;
  size_t bestLoop = 0;
  int32_t bestPos = 0;  // position in the other loop of the edge that starts at the point
  for (size_t o = 0; o < loops.size(); ++o) {
    if (o == j) continue;
    const Loop& other = loops[o];
    const int32_t n = static_cast<int32_t>(other.edges.size());
    for (int32_t k = 0; k < n; ++k) {
      if (!other.concave[static_cast<size_t>(k)]) continue;
      // The flag at k describes the corner at the end of edge k, which is the start of edge k + 1.
      const Vec3 q = points[static_cast<size_t>(Start(other, k + 1))];
      if (!Tools::IsPointInsideTriangle(q, a, b, c, planeNormal)) continue;
      const float d = Vec3::Dot(q - a, across);
      if (!found || d < best) {
        found = true;
        best = d;
        bestLoop = o;
        bestPos = (k + 1) % n;
      }
    }
  }
  if (!found) return false;
  const Loop other = loops[bestLoop];
  const int32_t qi = Start(other, bestPos);
  const int32_t n = static_cast<int32_t>(other.edges.size());
  const int32_t qa = static_cast<int32_t>(edges.size());
  edges.push_back(qi);
  edges.push_back(ai);
  const int32_t aq = static_cast<int32_t>(edges.size());
  edges.push_back(ai);
  edges.push_back(qi);
  std::vector<int32_t> insertEdges;
  std::vector<uint8_t> insertFlags;
  insertEdges.push_back(aq);
  insertFlags.push_back(0);
  for (int32_t k = 0; k < n; ++k) {
    const size_t at = static_cast<size_t>((bestPos + k) % n);
    insertEdges.push_back(other.edges[at]);
    insertFlags.push_back(other.concave[at]);
  }
  insertEdges.push_back(qa);
  insertFlags.push_back(0);
  // The loop now goes a to q, once around the other loop, q back to a, then on with a to b. It
  // grows by n + 2 edges: an outline of 4 with a hole of 4 becomes 10.
  loop.edges.insert(loop.edges.begin() + i, insertEdges.begin(), insertEdges.end());
  loop.concave.insert(loop.concave.begin() + i, insertFlags.begin(), insertFlags.end());
  // The pair at aq is the bridge at qa reversed; it is needed while clipping, and Fill erases it
  // from the edges at the end.
  duplicateEdges.push_back(aq);
  // The corners at both ends of the two bridges are new. This must come before the erase below,
  // which can invalidate the loop reference.
  for (int32_t pos : {i - 1, i, i + n, i + n + 1}) UpdateConcavity(loop, pos);
  loops.erase(loops.begin() + static_cast<std::ptrdiff_t>(bestLoop));
  *removedBelow = bestLoop < j ? 1 : 0;
  return true;
}

// Testing concave corners is enough, since an outline point inside an ear implies a concave one
// inside it. Comparing point indices also skips the second occurrence of a corner that a bridge
// has put into the loop twice.
bool Triangulator::HoldsConcavePoint(const Loop& loop, int32_t a, int32_t b, int32_t c) const {
  YARV_HOTFIX("Triangulator.HoldsConcavePoint", this, &loop, a, b, c);
  const int32_t n = static_cast<int32_t>(loop.edges.size());
  const Vec3 pa = points[static_cast<size_t>(a)], pb = points[static_cast<size_t>(b)], pc = points[static_cast<size_t>(c)];
  if (hotfix::g_active.load(std::memory_order_relaxed)) [[unlikely]] {
    // A hot-fix may replace the point test: every candidate goes through it.
    for (int32_t k = 0; k < n; ++k) {
      if (!loop.concave[static_cast<size_t>(k)]) continue;
      const int32_t q = Start(loop, k + 1);
      if (q == a || q == b || q == c) continue;
      if (Tools::IsPointInsideTriangle(points[static_cast<size_t>(q)], pa, pb, pc, planeNormal)) return true;
    }
    return false;
  }
  // Tools::IsPointInsideTriangle with the triangle's part done once: a degenerate triangle
  // holds no point, and the three sides' tests are the same arithmetic.
  const Vec3 area = Vec3::Cross(pb - pa, pc - pa);
  // This limit and the side tests must match Tools::IsPointInsideTriangle, or the two branches
  // would choose different ears.
  if (Vec3::Dot(area, area) < 1e-10f) return false;
  const uint8_t* concave = loop.concave.data();
  const int32_t* loopEdges = loop.edges.data();
  for (int32_t k = 0; k < n; ++k) {
    if (!concave[k]) continue;
    const int32_t q = edges[static_cast<size_t>(loopEdges[k + 1 == n ? 0 : k + 1])];
    if (q == a || q == b || q == c) continue;
    const Vec3 point = points[static_cast<size_t>(q)];
    const Vec3 qa = pa - point, qb = pb - point, qc = pc - point;
    if (Vec3::Dot(Vec3::Cross(qa, qb), planeNormal) >= 0 && Vec3::Dot(Vec3::Cross(qb, qc), planeNormal) >= 0 &&
        Vec3::Dot(Vec3::Cross(qc, qa), planeNormal) >= 0)
      return true;
  }
  return false;
}

size_t Triangulator::ClipLoop(size_t j) {
  YARV_HOTFIX("Triangulator.ClipLoop", this, j);
  int32_t i = 0;
  int32_t failures = 0;
  while (loops[j].edges.size() >= 3) {
    Loop& loop = loops[j];
    const int32_t n = static_cast<int32_t>(loop.edges.size());
    const int32_t a = Start(loop, i), b = Start(loop, i + 1), c = Start(loop, i + 2);
    bool refused = loop.concave[static_cast<size_t>(i)] != 0;
    if (!refused) refused = HoldsConcavePoint(loop, a, b, c);
    if (refused) {
      ++failures;
      ++i;
      // A whole pass without an ear ends the clipping; the loop keeps its remaining edges for the
      // fan in Fill.
      if (failures >= n) break;
    } else {
      size_t removedBelow = 0;
      if (JoinInnerLoop(j, i, &removedBelow)) {
        // Joining a loop stored before this one moves this one down a place. No ear is cut in this
        // round: position i now holds the bridge and is examined again.
        j -= removedBelow;
      } else {
        CutEar(loops[j], i);
      }
      failures = 0;
    }
    if (i >= static_cast<int32_t>(loops[j].edges.size())) {
      i = 0;
      failures = 0;
    }
  }
  if (loops[j].edges.size() < 3) {
    loops.erase(loops.begin() + static_cast<std::ptrdiff_t>(j));
    // The next loop has moved into slot j.
    return j;
  }
  return j + 1;
}

void Triangulator::Fill(std::vector<int32_t>* newEdges, std::vector<int32_t>* newTriangles,
                        std::vector<int32_t>* newTriangleEdges) {
  YARV_HOTFIX_VOID("Triangulator.Fill", this, newEdges, newTriangles, newTriangleEdges);
  std::lock_guard<std::mutex> lock(key);
  loops.clear();
  triangles.clear();
  triangleEdges.clear();
  duplicateEdges.clear();
  // Drops the edges an earlier Fill added, so that calling it again starts from the given outline.
  edges.resize(originalEdgeCount);
  // Indices outside the points cannot be filled: nothing is made of them.
  const bool sound = std::all_of(edges.begin(), edges.end(), [this](int32_t e) {
    return e >= 0 && static_cast<size_t>(e) < points.size();
  });
  if (sound) {
    // Room for every ear edge, bridge pair and triangle, so the fill grows nothing.
    const size_t n = points.size();
    edges.reserve(originalEdgeCount + 2 * n + 4 * (originalEdgeCount / 2 + 1));
    triangles.reserve(3 * n + 6 * (originalEdgeCount / 2 + 1));
    triangleEdges.reserve(triangles.capacity());
    FindLoops();
    for (size_t j = 0; j < loops.size();) j = ClipLoop(j);
    // Loops without a clean ear are closed as a fan around the point at position 1, with no inside
    // tests. Five edges p0 to p4 give p1 p2 p3, p1 p3 p4 and p1 p4 p0.
    for (Loop& loop : loops)
      while (loop.edges.size() >= 3) CutEar(loop, 1);
    for (size_t d = 0; d < duplicateEdges.size(); ++d) {
      const int32_t removed = duplicateEdges[d];
      edges.erase(edges.begin() + removed, edges.begin() + removed + 2);
      for (int32_t& e : triangleEdges)
        if (e > removed) e -= 2;
      // Each erase shifts the bridges recorded later: with 12 and 20 recorded, erasing 12 moves
      // the second to 18.
      for (size_t later = d + 1; later < duplicateEdges.size(); ++later)
        if (duplicateEdges[later] > removed) duplicateEdges[later] -= 2;
    }
  }
  if (newEdges)
    newEdges->assign(edges.begin() + static_cast<std::ptrdiff_t>(std::min(originalEdgeCount, edges.size())), edges.end());
  if (newTriangles) *newTriangles = triangles;
  if (newTriangleEdges) {
    newTriangleEdges->clear();
    newTriangleEdges->reserve(triangleEdges.size());
    // Halving turns a position in the flat array into an edge number, for example 12 into 6. The
    // given edges are numbered first, then the added ones.
    for (int32_t e : triangleEdges) newTriangleEdges->push_back(e / 2);
  }
}

}  // namespace yarv
