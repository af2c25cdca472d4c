// Mesh splits: FastHull.Split with caps of a 2,000 and a 20,000 triangle sphere by one and two
// planes, against the same split without caps and a plain copy of the mesh's arrays; the
// triangulator on a 500-point concave outline with holes against a fan over the same points.
// The "allocs" counter is the heap allocations of one split with warm pools.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "assets/FastHull.h"
#include "assets/Triangulator.h"
#include "assets/UvMapper.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/Ratio.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"

namespace {

using engine::Vec3;

// A sphere of radius 1 with (stacks - 1) * slices * 2 triangles, normals, tangents and uvs.
std::shared_ptr<engine::Mesh> Sphere(int stacks, int slices) {
  auto m = std::make_shared<engine::Mesh>();
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = pi * static_cast<float>(i) / static_cast<float>(stacks);
    for (int j = 0; j <= slices; ++j) {
      const float theta = 2 * pi * static_cast<float>(j) / static_cast<float>(slices);
      const Vec3 p{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m->vertices.push_back(p);
      m->normals.push_back(p);
      m->tangents.push_back({-std::sin(theta), 0, std::cos(theta), 1});
      m->uv.push_back({static_cast<float>(j) / static_cast<float>(slices), static_cast<float>(i) / static_cast<float>(stacks)});
    }
  }
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      const int a = i * (slices + 1) + j, b = a + slices + 1;
      if (i != 0) m->triangles.insert(m->triangles.end(), {a, a + 1, b});
      if (i != stacks - 1) m->triangles.insert(m->triangles.end(), {a + 1, b + 1, b});
    }
  m->RecalculateBounds();
  return m;
}

const engine::Mesh& Mesh2k() {
  static const auto m = Sphere(32, 32);  // 1,984 triangles
  return *m;
}
const engine::Mesh& Mesh20k() {
  static const auto m = Sphere(100, 100);  // 19,800 triangles
  return *m;
}

yarv::UvMapper* Mapper() {
  static engine::Engine* const eng = new engine::Engine();
  static yarv::WorldUvMapper* const mapper = eng->CreateObject("Mapper")->AddComponent<yarv::WorldUvMapper>();
  return mapper;
}

// Splits a fresh hull by one or two planes (every piece by the second), as the tool does.
void SplitOnce(const engine::Mesh& mesh, int planes, bool cap, long long* allocations = nullptr) {
  yarv::FastHull hull(mesh);
  const long long before = yarv::bench::Allocations();
  std::shared_ptr<yarv::FastHull> a, b;
  hull.Split({0.1f, 0, 0}, {1, 0.2f, 0}, cap, Mapper(), &a, &b);
  if (planes > 1) {
    for (const auto& h : {a, b}) {
      std::shared_ptr<yarv::FastHull> c, d;
      h->Split({0, 0, 0.05f}, {0, 0.1f, 1}, cap, Mapper(), &c, &d);
      benchmark::DoNotOptimize(c);
    }
  }
  if (allocations) *allocations = yarv::bench::Allocations() - before;
  benchmark::DoNotOptimize(a);
}

void BM_Split(benchmark::State& state, const engine::Mesh& (*mesh)(), int planes, bool cap) {
  SplitOnce(mesh(), planes, cap);  // warms the pools
  long long allocations = 0;
  for (auto _ : state) {
    yarv::FastHull hull(mesh());
    std::shared_ptr<yarv::FastHull> a, b;
    const auto t0 = std::chrono::steady_clock::now();
    hull.Split({0.1f, 0, 0}, {1, 0.2f, 0}, cap, Mapper(), &a, &b);
    if (planes > 1) {
      for (const auto& h : {a, b}) {
        std::shared_ptr<yarv::FastHull> c, d;
        h->Split({0, 0, 0.05f}, {0, 0.1f, 1}, cap, Mapper(), &c, &d);
        benchmark::DoNotOptimize(c);
      }
    }
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    benchmark::DoNotOptimize(a);
  }
  SplitOnce(mesh(), planes, cap, &allocations);
  state.counters["allocs"] = static_cast<double>(allocations);
}

// A plain copy of the mesh's arrays.
void BM_Copy(benchmark::State& state, const engine::Mesh& (*mesh)()) {
  const engine::Mesh& m = mesh();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Vec3> v = m.vertices, n = m.normals;
    std::vector<engine::Vec4> t = m.tangents;
    std::vector<engine::Vec2> uv = m.uv;
    std::vector<int32_t> i = m.triangles;
    benchmark::DoNotOptimize(v.data());
    benchmark::DoNotOptimize(n.data());
    benchmark::DoNotOptimize(t.data());
    benchmark::DoNotOptimize(uv.data());
    benchmark::DoNotOptimize(i.data());
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

#define SPLIT_BENCH(name, mesh, planes, cap) \
  BENCHMARK_CAPTURE(BM_Split, name, mesh, planes, cap)->UseManualTime()
SPLIT_BENCH(cap_2k_1, Mesh2k, 1, true);
SPLIT_BENCH(nocap_2k_1, Mesh2k, 1, false);
SPLIT_BENCH(cap_2k_2, Mesh2k, 2, true);
SPLIT_BENCH(nocap_2k_2, Mesh2k, 2, false);
SPLIT_BENCH(cap_20k_1, Mesh20k, 1, true);
SPLIT_BENCH(nocap_20k_1, Mesh20k, 1, false);
SPLIT_BENCH(cap_20k_2, Mesh20k, 2, true);
SPLIT_BENCH(nocap_20k_2, Mesh20k, 2, false);
BENCHMARK_CAPTURE(BM_Copy, 2k, Mesh2k)->UseManualTime();
BENCHMARK_CAPTURE(BM_Copy, 20k, Mesh20k)->UseManualTime();

// A 400-point outline with alternating radii (every other corner concave) and two clockwise
// holes of 50 points.
struct Outline {
  std::vector<Vec3> points;
  std::vector<int32_t> edges;
};
const Outline& Concave500() {
  static const Outline o = [] {
    Outline out;
    auto ring = [&](Vec3 c, int n, float r0, float r1, bool clockwise) {
      const int32_t first = static_cast<int32_t>(out.points.size());
      for (int i = 0; i < n; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) * (clockwise ? -1.f : 1.f);
        const float r = (i % 2) ? r1 : r0;
        out.points.push_back(c + Vec3{r * std::cos(t), r * std::sin(t), 0});
        out.edges.push_back(first + i);
        out.edges.push_back(i + 1 == n ? first : first + i + 1);
      }
    };
    ring({0, 0, 0}, 400, 10, 9, false);
    ring({-4, 0, 0}, 50, 1.5f, 1.5f, true);
    ring({4, 0, 0}, 50, 1.5f, 1.5f, true);
    return out;
  }();
  return o;
}

void BM_Triangulator(benchmark::State& state) {
  const Outline& o = Concave500();
  std::vector<int32_t> newEdges, triangles, triangleEdges;
  for (auto _ : state) {
    yarv::Triangulator tri(o.points, o.edges, {0, 0, 1});
    tri.Fill(&newEdges, &triangles, &triangleEdges);
    benchmark::DoNotOptimize(triangles.data());
  }
}
BENCHMARK(BM_Triangulator);

// A fan over the same points: the cheapest triangles one can make of them.
void BM_Fan(benchmark::State& state) {
  const Outline& o = Concave500();
  std::vector<int32_t> triangles;
  for (auto _ : state) {
    std::vector<Vec3> points = o.points;
    triangles.clear();
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(points.size()); ++i) triangles.insert(triangles.end(), {0, i, i + 1});
    benchmark::DoNotOptimize(triangles.data());
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_Fan);

}  // namespace

// Targets: the cap at most a few times the cut itself, and a 2k split within a few ms (about
// 1,000 copies of its arrays).
YARV_BENCH_MAIN({{"BM_Split/cap_2k_1", "BM_Split/nocap_2k_1", 6.0},
                 {"BM_Split/cap_2k_1", "BM_Copy/2k", 1000.0},
                 {"BM_Split/cap_2k_2", "BM_Split/nocap_2k_2", 6.0},
                 {"BM_Split/cap_2k_2", "BM_Copy/2k", 1000.0},
                 {"BM_Split/cap_20k_1", "BM_Split/nocap_20k_1", 6.0},
                 {"BM_Split/cap_20k_1", "BM_Copy/20k", 1000.0},
                 {"BM_Split/cap_20k_2", "BM_Split/nocap_20k_2", 6.0},
                 {"BM_Split/cap_20k_2", "BM_Copy/20k", 1000.0},
                 {"BM_Triangulator", "BM_Fan", 1000.0}})
