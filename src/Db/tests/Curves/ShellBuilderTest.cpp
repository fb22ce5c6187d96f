// The shell builder: what it hands the geometry (vertices, face list and the
// attribute records with copies of its arrays), and that drawing leaves the
// builder as it was.
#include "Curves/GeShell.h"
#include "support/RecordingDraw.h"

#include <QV/Gi/GiData.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shell as the geometry received it.
struct Received {
  // The arrays are copied during the call because the tests look at them only after draw has
  // returned.
  std::vector<QVGePoint3d> vertices;
  // Each face is a corner count followed by that many vertex indices.
  std::vector<int> faces;
  // One entry per edge in face list order, as in edgeVisibility. It stays empty both when no edge
  // record came and when the record held no such array.
  std::vector<long> edgeMarkers;
  std::vector<unsigned char> edgeVisibility;
  std::vector<unsigned short> faceColors;
  std::vector<QVGeVector3d> vertexNormals;
  // Whether a vertex record was passed at all, which an empty vertexNormals alone could not tell.
  bool vertexData = false;
};

class ShellGeometry : public qvtest::RecordingGeometry {
 public:
  explicit ShellGeometry(qvtest::DrawTraits& traits) : RecordingGeometry(traits) {}
  // The attribute arrays arrive as bare pointers without lengths. Their sizes follow from the
  // vertex count and the face list, so a builder must supply a full array or none.
  bool shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize, const int* faceList,
             const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData, const resbuf*,
             bool) override {
    Received r;
    r.vertices.assign(vertices, vertices + vertexCount);
    r.faces.assign(faceList, faceList + faceListSize);
    unsigned edgeCount = 0;
    unsigned faceCount = 0;
    // Each step skips a count and its indices. For {3, 0, 1, 2, 3, 0, 2, 3} the index goes 0, 4,
    // 8, giving 6 edges and 2 faces. An edge shared by two faces counts once for each. The counts
    // are expected to be positive.
    for (unsigned i = 0; i < faceListSize; i += 1 + static_cast<unsigned>(faceList[i])) {
      edgeCount += static_cast<unsigned>(faceList[i]);
      ++faceCount;
    }
    if (edges != nullptr && edges->selectionMarkers() != nullptr)
      r.edgeMarkers.assign(edges->selectionMarkers(), edges->selectionMarkers() + edgeCount);
    if (edges != nullptr && edges->visibility() != nullptr)
      r.edgeVisibility.assign(edges->visibility(), edges->visibility() + edgeCount);
    if (faces != nullptr && faces->colors() != nullptr)
      r.faceColors.assign(faces->colors(), faces->colors() + faceCount);
    r.vertexData = vertexData != nullptr;
    if (vertexData != nullptr && vertexData->normals() != nullptr)
      r.vertexNormals.assign(vertexData->normals(), vertexData->normals() + vertexCount);
    received.push_back(r);
    return true;
  }
  std::vector<Received> received;
};

// Two triangles over four vertices.
QVGeShell twoTriangles() {
  QVGeShell shell;
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0)})
    shell.vertices.push_back(p);
  // Both triangles use the diagonal between vertices 0 and 2, so the square has five distinct
  // edges but six edge entries.
  for (int entry : {3, 0, 1, 2, 3, 0, 2, 3})
    shell.faceList.push_back(entry);
  return shell;
}

TEST(ShellBuilder, OnlyVerticesAndFacesGiveEmptyRecordsAndNoVertexData) {
  const QVGeShell shell = twoTriangles();
  // Filling faceList directly, as twoTriangles does, leaves faceStart at -1.
  EXPECT_EQ(shell.faceStart, -1);
  qvtest::DrawTraits traits;
  ShellGeometry geometry(traits);
  shell.draw(geometry);
  ASSERT_EQ(geometry.received.size(), 1u);
  const Received& r = geometry.received[0];
  EXPECT_EQ(r.vertices.size(), 4u);
  EXPECT_EQ(r.faces, (std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3}));
  // These empty lists do not tell a missing record from one without arrays; only the vertex record
  // is checked for being absent.
  EXPECT_TRUE(r.edgeMarkers.empty());
  EXPECT_TRUE(r.edgeVisibility.empty());
  EXPECT_TRUE(r.faceColors.empty());
  EXPECT_FALSE(r.vertexData);
}

TEST(ShellBuilder, AttributesTravelAsCopiesAndDrawingTwiceGivesTheSameShell) {
  // The attribute sizes must fit the shell, since the receiver reads exactly that many: six
  // markers and six visibilities for the edges, two colors for the faces, four normals for the
  // vertices.
  QVGeShell shell = twoTriangles();
  for (long marker : {1, 2, 3, 4, 5, 6})
    shell.edgeSelectionMarkers.push_back(marker);
  for (unsigned char visible : {1, 0, 1, 1, 1, 0})
    shell.edgeVisibility.push_back(visible);
  shell.faceColors.push_back(1);
  shell.faceColors.push_back(5);
  for (int i = 0; i < 4; ++i)
    shell.vertexNormals.push_back(QVGeVector3d(0, 0, 1));
  qvtest::DrawTraits traits;
  ShellGeometry geometry(traits);
  shell.draw(geometry);
  // If the first draw had moved the arrays out of the builder or changed them, this second one
  // would deliver a different shell.
  shell.draw(geometry);
  ASSERT_EQ(geometry.received.size(), 2u);
  for (const Received& r : geometry.received) {
    EXPECT_EQ(r.edgeMarkers, (std::vector<long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.edgeVisibility, (std::vector<unsigned char>{1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(r.faceColors, (std::vector<unsigned short>{1, 5}));
    EXPECT_TRUE(r.vertexData);
    EXPECT_EQ(r.vertexNormals, std::vector<QVGeVector3d>(4, QVGeVector3d(0, 0, 1)));
  }
  // The builder itself must also still hold its arrays after both draws.
  EXPECT_EQ(shell.edgeSelectionMarkers.size(), 6u);
  EXPECT_EQ(shell.faceColors[1], 5);
}

}  // namespace
