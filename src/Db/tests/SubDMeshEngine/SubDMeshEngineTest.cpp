// The subdivision engine: a level of the closed cube and of open meshes,
// the vertex rules (smooth, boundary, crease, corner, unused), creases that
// fade by level, edges of three faces, the levels that do nothing, the edge
// ids carried to every level and the face data that follows the faces.
#include "SubDMeshEngine/SubDMeshEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

using namespace SUBDENGINE;

template <class T>
QVArray<T> arrayOf(std::initializer_list<T> values) {
  QVArray<T> a;
  for (const T& v : values)
    a.push_back(v);
  return a;
}

QVGeIntArray faceList(std::initializer_list<std::initializer_list<int>> faces) {
  QVGeIntArray list;
  for (const auto& face : faces) {
    list.push_back(static_cast<int>(face.size()));
    for (int v : face)
      list.push_back(v);
  }
  return list;
}

// A mesh with its control edges as crease entries, ids 1 to E.
struct Mesh {
  QVGePoint3dArray vertices;
  QVGeIntArray faces;
  QVArray<int> edges;
  QVArray<double> values;
  QVArray<unsigned> ids;
  CreaseInfo creases;

  Mesh(std::initializer_list<QVGePoint3d> points, QVGeIntArray faceList) : faces(std::move(faceList)) {
    for (const QVGePoint3d& p : points)
      vertices.push_back(p);
    // The distinct edges in order of first appearance.
    std::map<std::uint64_t, bool> seen;
    for (unsigned position = 0; position < faces.size();) {
      const unsigned n = static_cast<unsigned>(faces[position]);
      for (unsigned i = 0; i < n; ++i) {
        const int a = faces[position + 1 + i];
        const int b = faces[position + 1 + (i + 1) % n];
        if (seen.emplace(edgeKey(a, b), true).second) {
          edges.push_back(std::min(a, b));
          edges.push_back(std::max(a, b));
          values.push_back(0.0);
          ids.push_back(edges.size() / 2);
        }
      }
      position += n + 1;
    }
    creases.values = &values;
    creases.edges = &edges;
    creases.ids = &ids;
  }

  void crease(int a, int b, double value) {
    for (unsigned k = 0; k < ids.size(); ++k)
      if (edgeKey(edges[2 * k], edges[2 * k + 1]) == edgeKey(a, b))
        values[k] = value;
  }
};

Mesh cube() {
  return Mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
              faceList({{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}));
}

// The outputs of one subdivision.
struct Result {
  QVGePoint3dArray vertices;
  QVGeIntArray faces;
  QVArray<double> values;
  QVArray<int> edges;
  QVArray<unsigned> ids;
  CreaseInfo creases;
  FaceData faceData;
  bool ok = false;

  Result() {
    creases.values = &values;
    creases.edges = &edges;
    creases.ids = &ids;
  }
  Result(const Result&) = delete;
};

void subdivide(Mesh& mesh, int level, Result& out) {
  QVArray<bool> flagsA;
  QVArray<bool> flagsB;
  out.ok = zeroCrease(mesh.vertices, mesh.faces, mesh.creases, out.vertices, out.faces, out.faceData, level,
                      out.creases, flagsA, flagsB);
}

void expectNear(const QVGePoint3d& a, const QVGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.z, b.z, 1e-12);
}

TEST(SubDEngine, ACubeLevelMakesMovedVerticesFacePointsAndEdgePointsAndQuadrilaterals) {
  Mesh mesh = cube();
  Result out;
  subdivide(mesh, 1, out);
  ASSERT_TRUE(out.ok);
  ASSERT_EQ(out.vertices.size(), 26u);
  EXPECT_EQ(numFaces(out.faces), 24u);
  EXPECT_EQ(out.faces.size(), 24u * 5);
  // Each corner moves by the smooth rule of valence 3: (F + 2R + (n - 3)P) / n
  // with F the mean face point and R the mean edge midpoint.
  expectNear(out.vertices[0], QVGePoint3d(2.0 / 9, 2.0 / 9, 2.0 / 9));
  expectNear(out.vertices[6], QVGePoint3d(7.0 / 9, 7.0 / 9, 7.0 / 9));
  // The face points follow the corners, face f at 8 + f.
  expectNear(out.vertices[8], QVGePoint3d(0.5, 0.5, 0.0));
  expectNear(out.vertices[9], QVGePoint3d(0.5, 0.5, 1.0));
  // The first quadrilateral of face 0 has its corner at the face's second
  // vertex and keeps the face's turn.
  EXPECT_EQ(out.faces[0], 4);
  EXPECT_EQ(out.faces[2], 3);
  EXPECT_EQ(out.faces[4], 8);
  // The edge point of the edge 0-3 is the mean of its ends and both face
  // points.
  expectNear(out.vertices[static_cast<unsigned>(out.faces[1])], QVGePoint3d(0.125, 0.5, 0.125));
}

TEST(SubDEngine, AnOpenQuadrilateralKeepsItsCornersAndSplitsItsEdgesInTheMiddle) {
  Mesh mesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}}, faceList({{0, 1, 2, 3}}));
  Result out;
  subdivide(mesh, 1, out);
  ASSERT_TRUE(out.ok);
  ASSERT_EQ(out.vertices.size(), 9u);
  for (unsigned v = 0; v < 4; ++v)
    expectNear(out.vertices[v], mesh.vertices[v]);
  expectNear(out.vertices[4], QVGePoint3d(1, 1, 0.25));
  expectNear(out.vertices[5], QVGePoint3d(1, 0, 0));
  expectNear(out.vertices[6], QVGePoint3d(2, 1, 0.5));
  expectNear(out.vertices[7], QVGePoint3d(1, 2, 0.5));
  expectNear(out.vertices[8], QVGePoint3d(0, 1, 0));
}

TEST(SubDEngine, ABoundaryVertexBetweenTwoFacesMovesTowardsItsBoundaryNeighbours) {
  Mesh mesh({{0, 0, 0}, {1, -0.4, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
            faceList({{0, 1, 4, 3}, {1, 2, 5, 4}}));
  Result out;
  subdivide(mesh, 1, out);
  ASSERT_TRUE(out.ok);
  // B / 8 + 3p / 4 with B = (0, 0, 0) + (2, 0, 0).
  expectNear(out.vertices[1], QVGePoint3d(0.25 + 0.75, 0.75 * -0.4, 0));
  // The corners of the sheet have valence 2 and stay.
  expectNear(out.vertices[0], mesh.vertices[0]);
}

// The crease value the entries on control edge `id` carry after a level.
std::vector<double> valuesOf(const Result& out, unsigned id) {
  std::vector<double> values;
  for (unsigned k = 0; k < out.ids.size(); ++k)
    if (out.ids[k] == id)
      values.push_back(out.values[k]);
  return values;
}

TEST(SubDEngine, CreasesFadeByOneValuePerLevelWhileNegativeOnesStay) {
  const struct {
    double sharpness;
    double after[4];
  } cases[] = {
      {2.0, {1.0, 0.0, 0.0, 0.0}},
      {-1.0, {-1.0, -1.0, -1.0, -1.0}},
      {0.5, {-0.5, -0.5, -0.5, -0.5}},
      {0.0, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sharpness);
    for (int level = 1; level <= 4; ++level) {
      Mesh mesh = cube();
      mesh.values[0] = c.sharpness;
      Result out;
      subdivide(mesh, level, out);
      ASSERT_TRUE(out.ok);
      const std::vector<double> values = valuesOf(out, 1);
      ASSERT_EQ(values.size(), 1u << level);
      for (double v : values)
        EXPECT_EQ(v, c.after[level - 1]) << "level " << level;
    }
  }
}

// The position of the edge point of control edge (a, b) after one level:
// the new vertex that both of the edge's first entries share.
QVGePoint3d edgePointOf(const Result& out, unsigned id) {
  std::map<int, int> uses;
  for (unsigned k = 0; k < out.ids.size(); ++k)
    if (out.ids[k] == id) {
      ++uses[out.edges[2 * k]];
      ++uses[out.edges[2 * k + 1]];
    }
  for (const auto& [vertex, count] : uses)
    if (count == 2)
      return out.vertices[static_cast<unsigned>(vertex)];
  ADD_FAILURE() << "no edge point for edge " << id;
  return QVGePoint3d();
}

TEST(SubDEngine, ACreasedEdgeIsSplitInItsMiddle) {
  Mesh mesh = cube();
  mesh.crease(0, 3, 1.0);
  Result out;
  subdivide(mesh, 1, out);
  ASSERT_TRUE(out.ok);
  expectNear(edgePointOf(out, 1), QVGePoint3d(0, 0.5, 0));
  // Without the crease the edge point leaves the straight line between
  // its ends.
  Mesh smooth = cube();
  Result plain;
  subdivide(smooth, 1, plain);
  EXPECT_NE(edgePointOf(plain, 1).x, 0.0);
}

TEST(SubDEngine, CornerAndCreaseVerticesFollowTheirOwnRules) {
  // Three creased edges at vertex 0: a corner that does not move.
  {
    Mesh mesh = cube();
    for (int other : {1, 3, 4})
      mesh.crease(0, other, -1.0);
    Result out;
    subdivide(mesh, 1, out);
    expectNear(out.vertices[0], QVGePoint3d(0, 0, 0));
  }
  // Exactly one: the smooth rule.
  {
    Mesh mesh = cube();
    mesh.crease(0, 1, -1.0);
    Result out;
    subdivide(mesh, 1, out);
    expectNear(out.vertices[0], QVGePoint3d(2.0 / 9, 2.0 / 9, 2.0 / 9));
  }
  // Two: C / 8 + 3p / 4 along the crease through it (vertices 1 and 3).
  {
    Mesh mesh = cube();
    mesh.crease(0, 1, -1.0);
    mesh.crease(0, 3, -1.0);
    Result out;
    subdivide(mesh, 1, out);
    expectNear(out.vertices[0], QVGePoint3d(1.0 / 8, 1.0 / 8, 0));
  }
}

TEST(SubDEngine, AnEdgeOfThreeFacesLinksOnlyTheFirstHalfEdgeOfEachDirection) {
  const QVGeIntArray faces = faceList({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
  QVArray<int> twinSlot;
  QVArray<int> neighbourFace;
  CreaseData creaseData;
  CreaseInfo none;
  generateLinksBetweenEdges(faces, twinSlot, neighbourFace, creaseData, none);
  // Slots: face 0 at 1..3, face 1 at 5..7, face 2 at 9..11.
  EXPECT_EQ(twinSlot[1], 5);
  EXPECT_EQ(twinSlot[5], 1);
  EXPECT_EQ(neighbourFace[1], 1);
  EXPECT_EQ(neighbourFace[5], 0);
  EXPECT_EQ(twinSlot[9], -1);
  EXPECT_EQ(neighbourFace[9], -1);
}

TEST(SubDEngine, LevelsOutsideOneToFourLeaveTheOutputsAndSucceed) {
  for (int level : {0, 5, -1}) {
    SCOPED_TRACE(level);
    Mesh mesh = cube();
    Result out;
    out.vertices.push_back(QVGePoint3d(7, 7, 7));
    subdivide(mesh, level, out);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.vertices.size(), 1u);
    EXPECT_TRUE(out.faces.isEmpty());
    EXPECT_TRUE(out.edges.isEmpty());
  }
}

TEST(SubDEngine, EveryControlEdgeShowsAsTwoToTheLevelEntriesWithItsId) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    Mesh mesh = cube();
    Result out;
    subdivide(mesh, level, out);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.ids.size(), 12u << level);
    std::map<unsigned, unsigned> perId;
    for (unsigned id : out.ids)
      ++perId[id];
    ASSERT_EQ(perId.size(), 12u);
    for (const auto& [id, count] : perId) {
      EXPECT_GE(id, 1u);
      EXPECT_LE(id, 12u);
      EXPECT_EQ(count, 1u << level);
    }
    EXPECT_EQ(numFaces(out.faces), 6u << (2 * level));
  }
}

TEST(SubDEngine, AVertexThatNoFaceUsesKeepsItsPosition) {
  Mesh mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 6, 7}}, faceList({{0, 1, 2}}));
  Result out;
  subdivide(mesh, 2, out);
  ASSERT_TRUE(out.ok);
  expectNear(out.vertices[3], QVGePoint3d(5, 6, 7));
  EXPECT_FALSE(std::isnan(out.vertices[3].x));
}

TEST(SubDEngine, FaceDataFollowsTheFacesOfEveryLevel) {
  Mesh mesh = cube();
  Result out;
  for (unsigned f = 0; f < 6; ++f)
    out.faceData.markers.push_back(8 * f + 1);
  out.faceData.transparencies.resize(6, QVCmTransparency());
  out.faceData.transparencies[2] = QVCmTransparency(0x02000080u);
  subdivide(mesh, 2, out);
  ASSERT_TRUE(out.ok);
  ASSERT_EQ(out.faceData.markers.size(), 96u);
  ASSERT_EQ(out.faceData.transparencies.size(), 96u);
  EXPECT_TRUE(out.faceData.colors.isEmpty());
  // Face f's 16 descendants follow one another.
  for (unsigned q = 0; q < 96; ++q) {
    EXPECT_EQ(out.faceData.markers[q], 8 * (q / 16) + 1) << q;
    EXPECT_EQ(out.faceData.transparencies[q].value(), q / 16 == 2 ? 0x02000080u : QVCmTransparency().value());
  }
  EXPECT_EQ(out.faceData.newDataStart, 0u);
}

TEST(SubDEngine, CreaseLookupsFindEitherDirectionAndTheEarlierOfTwoEntries) {
  QVArray<double> values = arrayOf<double>({1.5, 2.5});
  QVArray<int> edges = arrayOf<int>({3, 7, 7, 3});
  QVArray<unsigned> ids = arrayOf<unsigned>({1, 2});
  CreaseInfo info;
  info.values = &values;
  info.edges = &edges;
  info.ids = &ids;
  unsigned index = 99;
  const double* value = info.findCrease(7, 3, &index);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 1.5);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(info.findEdge(3, 8), nullptr);
  // An addition drops the lookup; with the order check only a < b is added.
  info.addCreaseWithCheck(9, 4, 1.0, 3, true);
  EXPECT_EQ(info.size(), 2u);
  info.addCreaseWithCheck(4, 9, 1.0, 3, true);
  EXPECT_NE(info.findEdge(9, 4), nullptr);
}

TEST(SubDEngine, FaceListsAreCheckedForCountsAndIndices) {
  const struct {
    const char* name;
    std::vector<int> list;
    bool valid;
  } cases[] = {
      {"two faces", {3, 0, 1, 2, 3, 2, 1, 3}, true},
      {"empty", {}, true},
      {"a count of 0", {0, 3, 0, 1, 2}, false},
      {"a count past the end", {4, 0, 1, 2}, false},
      {"an index past the vertices", {3, 0, 1, 4}, false},
      {"a negative index", {3, 0, -1, 2}, false},
  };
  for (const auto& c : cases) {
    QVGeIntArray faces;
    for (int v : c.list)
      faces.push_back(v);
    EXPECT_EQ(isValidFaceList(faces, 4), c.valid) << c.name;
  }
}

}  // namespace
