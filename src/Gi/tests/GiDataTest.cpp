/*
 * Checks the optional per-edge, per-face and per-vertex attribute arrays that accompany meshes and
 * shells, and the iterator that walks a shell's face list. The dump tests fill a data object,
 * write it to a recording filer and compare the recorded lines, so both content and order count.
 * The ownership tests cover who frees an array: by default the data object does, unless clear()
 * lets go of it first or it was set while lending was on. Several of them show a mistake only
 * through a memory checker, not through an expectation.
 */
#include <QV/Gi/GiData.h>

#include <QvRecordingXmlFiler.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(GiData, DefaultObjectsDumpOnlyTheirNode) {
  QVGiEdgeData edges;
  QVGiFaceData faces;
  QVGiVertexData vertices;
  qvtest::RecordingXmlFiler filer;
  edges.WriteXmlDump(filer, 3);
  faces.WriteXmlDump(filer, 3);
  vertices.WriteXmlDump(filer, 3);
  // The count of 3 produces no item lines because no array is set. Vertex data differs from the
  // other two in writing its orientation even when nothing was set, as Prop=0.
  EXPECT_EQ(filer.lines(), (Lines{"child EdgeData", "child FaceData", "child VertexData",
                                  "VertexData WriteInt8 Prop=0 code=-1"}));
}

TEST(GiData, RefusedNodeWritesNothing) {
  QVGiVertexData vertices;
  vertices.setOrientationFlag(kQVGiClockwise);
  // Names given to the filer are the nodes it refuses. The orientation is set beforehand, so a
  // dump that ignored the refusal would add a Prop line.
  qvtest::RecordingXmlFiler filer({L"VertexData"});
  vertices.WriteXmlDump(filer, 1);
  EXPECT_EQ(filer.lines(), (Lines{"refused VertexData"}));
}

TEST(GiData, EdgeDumpWritesEachItemInTableOrder) {
  QVGiEdgeData edges;
  edges.setColors(new unsigned short[2]{1, 256});
  // The dump writes the packed 32-bit value: components 1, 2, 3 give 0xC2010203, which is
  // 3254845955, and a default colour gives 0xC0000000, which is 3221225472.
  edges.setTrueColors(new QVCmEntityColor[2]{QVCmEntityColor(1, 2, 3), QVCmEntityColor()});
  edges.setLayers(new QVDbObjectId[2]);
  // Markers are signed longs but are written as 64-bit hex, so -1 has to be sign-extended to
  // sixteen F digits.
  edges.setSelectionMarkers(new long[2]{255, -1});
  edges.setVisibility(new unsigned char[2]{0, 2});
  qvtest::RecordingXmlFiler filer;
  edges.WriteXmlDump(filer, 2);
  // The lines are grouped by edge, not by attribute: all five attributes of edge 0 come first,
  // then all five of edge 1.
  EXPECT_EQ(filer.lines(), (Lines{
                               "child EdgeData",
                               "EdgeData WriteUInt16 Color=1 code=-1",
                               "EdgeData WriteUInt32 TrueColor=3254845955 code=-1",
                               "EdgeData WriteUInt64Hex LayerId=0x0 code=-1",
                               "EdgeData WriteUInt64Hex gsMarker=0xFF code=-1",
                               "EdgeData WriteUInt8 Visibility=0 code=-1",
                               "EdgeData WriteUInt16 Color=256 code=-1",
                               "EdgeData WriteUInt32 TrueColor=3221225472 code=-1",
                               "EdgeData WriteUInt64Hex LayerId=0x0 code=-1",
                               "EdgeData WriteUInt64Hex gsMarker=0xFFFFFFFFFFFFFFFF code=-1",
                               "EdgeData WriteUInt8 Visibility=2 code=-1",
                           }));
}

TEST(GiData, FaceTransparencyIsTheAlphaOnlyWhenGivenByAlpha) {
  QVGiFaceData faces;
  // Both values have 0x80 in the low byte and differ only in the high byte. The first is written
  // as its alpha, 128; the second is not given by alpha, so its low byte is ignored and 255 is
  // written.
  faces.setTransparency(new QVCmTransparency[2]{QVCmTransparency(0x02000080), QVCmTransparency(0x00000080)});
  qvtest::RecordingXmlFiler filer;
  faces.WriteXmlDump(filer, 2);
  EXPECT_EQ(filer.lines(), (Lines{"child FaceData", "FaceData WriteUInt8 Transparency=128 code=-1",
                                  "FaceData WriteUInt8 Transparency=255 code=-1"}));
}

TEST(GiData, FaceDumpOrder) {
  QVGiFaceData faces;
  // The setters run in exactly the reverse of the expected output, which shows that the order of
  // the lines comes from the dump and not from the calls.
  faces.setFillDirections(new QVGeVector2d[1]{QVGeVector2d(0, 1)});
  faces.setFillOrigins(new QVGePoint2d[1]{QVGePoint2d(2, 3)});
  faces.setMaterials(new QVDbObjectId[1]);
  faces.setVisibility(new unsigned char[1]{1});
  faces.setNormals(new QVGeVector3d[1]{QVGeVector3d(0, 0, 1)});
  faces.setSelectionMarkers(new long[1]{7});
  faces.setColors(new unsigned short[1]{5});
  qvtest::RecordingXmlFiler filer;
  faces.WriteXmlDump(filer, 1);
  EXPECT_EQ(filer.lines(), (Lines{
                               "child FaceData",
                               "FaceData WriteUInt16 Color=5 code=-1",
                               "FaceData WriteUInt64Hex gsMarker=0x7 code=-1",
                               "FaceData WriteVector3d Normal=0,0,1 code=-1",
                               "FaceData WriteUInt8 Visibility=1 code=-1",
                               "FaceData WriteUInt64Hex Material=0x0 code=-1",
                               "FaceData WritePoint2d FillOrigin=2,3 code=-1",
                               "FaceData WriteVector2d FillDirection=0,1 code=-1",
                           }));
}

TEST(GiData, VertexDumpWritesTheOrientationFirst) {
  QVGiVertexData vertices;
  vertices.setOrientationFlag(kQVGiCounterClockwise);
  vertices.setMappingCoords(QVGiVertexData::kAllChannels, new QVGePoint3d[1]{QVGePoint3d(1, 2, 3)});
  vertices.setNormals(new QVGeVector3d[1]{QVGeVector3d(1, 0, 0)});
  qvtest::RecordingXmlFiler filer;
  vertices.WriteXmlDump(filer, 1);
  EXPECT_EQ(filer.lines(), (Lines{"child VertexData", "VertexData WriteInt8 Prop=-1 code=-1",
                                  "VertexData WriteVector3d Normal=1,0,0 code=-1",
                                  "VertexData WritePoint3d MappingCoord=1,2,3 code=-1"}));
}

TEST(GiData, CopyWithCountOwnsFreshArraysOfThePresentAttributes) {
  QVGiFaceData faces;
  faces.setColors(new unsigned short[3]{1, 2, 3});
  // Two of the three colours are copied into a new array. Both objects free their own array on
  // destruction, so sharing the pointer would free it twice.
  QVGiFaceData copy(faces, 2);
  ASSERT_NE(copy.colors(), nullptr);
  EXPECT_NE(copy.colors(), faces.colors());
  EXPECT_EQ(copy.colors()[0], 1);
  EXPECT_EQ(copy.colors()[1], 2);
  EXPECT_EQ(copy.normals(), nullptr);

  // A count of 0 still allocates an array for each attribute that is present, so a non-null
  // pointer says that the attribute exists, not that it has elements to read.
  QVGiFaceData empty(faces, 0);
  EXPECT_NE(empty.colors(), nullptr);
  qvtest::RecordingXmlFiler filer;
  empty.WriteXmlDump(filer, 0);
  EXPECT_EQ(filer.lines(), (Lines{"child FaceData"}));

  QVGiVertexData vertices;
  vertices.setOrientationFlag(kQVGiClockwise);
  // With no arrays in the source the count of 4 allocates nothing, while the orientation is copied
  // independently of the count.
  QVGiVertexData vertexCopy(vertices, 4);
  EXPECT_EQ(vertexCopy.orientationFlag(), kQVGiClockwise);
  EXPECT_EQ(vertexCopy.normals(), nullptr);
}

// Buffers the data objects must not free: the sanitizer build reports any
// attempt to free them.
TEST(GiData, ClearedArraysAreNotFreed) {
  unsigned short colors[2] = {1, 2};
  QVGeVector3d normals[2];
  {
    QVGiEdgeData edges;
    edges.setColors(colors);
    // clear() has to come before the closing brace, because the destructors run there and would
    // otherwise release stack memory.
    edges.clear();
    QVGiVertexData vertices;
    vertices.setOrientationFlag(kQVGiClockwise);
    vertices.setNormals(normals);
    vertices.clear();
    EXPECT_EQ(vertices.normals(), nullptr);
    // clear() forgets the arrays but keeps the orientation flag.
    EXPECT_EQ(vertices.orientationFlag(), kQVGiClockwise);
  }
  EXPECT_EQ(colors[1], 2);
}

TEST(GiData, SettingASecondArrayFreesTheFirst) {
  QVGiEdgeData edges;
  edges.setVisibility(new unsigned char[1]{1});
  const unsigned char* second = new unsigned char[1]{2};
  edges.setVisibility(second);
  EXPECT_EQ(edges.visibility(), second);
  // Setting the pointer that is already held must not free it, or the next line would read
  // released memory.
  edges.setVisibility(second);
  EXPECT_EQ(edges.visibility()[0], 2);
}

TEST(GiData, LentArraysSurviveAnExceptionBeforeClear) {
  QVGePoint3d coords[2] = {QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2)};
  QVCmTransparency alpha[1] = {QVCmTransparency(0x020000FF)};
  QVDbObjectId layers[1];
  try {
    QVGiVertexData vertices;
    QVGiFaceData faces;
    // Lending applies to arrays set from now on, so it has to be switched on before the stack
    // arrays are handed in.
    vertices.setArraysLent(true);
    faces.setArraysLent(true);
    vertices.setMappingCoords(QVGiVertexData::kAllChannels, coords);
    faces.setTransparency(alpha);
    faces.setLayers(layers);
    // Handed over once lending ends: freed as usual.
    faces.setArraysLent(false);
    // Ownership is kept per array, as it stood when the array was set: colors is freed by faces,
    // while alpha and layers, set earlier, stay with the caller.
    faces.setColors(new unsigned short[1]{4});
    // Unwinding destroys both objects without any call to clear(), which is the case lending
    // exists for.
    throw std::runtime_error("reader gave up");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(coords[1].x, 2.0);
}

TEST(GiData, LentArrayReplacedByAnOwnedOneIsNotFreed) {
  long markers[1] = {5};
  QVGiEdgeData edges;
  edges.setArraysLent(true);
  edges.setSelectionMarkers(markers);
  edges.setArraysLent(false);
  // Lending is already off when markers is replaced. The decision must rest on how markers was
  // set, not on the present mode, or a stack array would be freed.
  edges.setSelectionMarkers(new long[1]{6});
  EXPECT_EQ(edges.selectionMarkers()[0], 6);
}

TEST(GiData, MappingCoordinatesHaveOneSetForEveryChannel) {
  QVGiVertexData vertices;
  auto* coords = new QVGePoint3d[1];
  // The channel does not select a separate set: what is stored under channel 3 is read back under
  // kAllChannels. The data object takes over coords and frees it.
  vertices.setMappingCoords(static_cast<QVGiVertexData::MapChannel>(3), coords);
  EXPECT_EQ(vertices.mappingCoords(QVGiVertexData::kAllChannels), coords);
}

TEST(GiShellFaceIterator, WalksTheIndicesOfALoop) {
  const QVGePoint3d vertices[3] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0)};
  const std::int32_t faceList[4] = {3, 0, 2, 1};
  // faceList[0] is the number of indices in the loop, so the walk starts one entry later. The
  // positions then hold 0, 2, 1, which visits x = 0, 2 and 1.
  QVGiShellFaceIterator it(vertices, faceList + 1);
  EXPECT_EQ(it->x, 0.0);
  ++it;
  EXPECT_EQ((*it).x, 2.0);
  QVGiShellFaceIterator before = it++;
  // The conversion yields the address of the vertex within the caller's array, so the iterator
  // copies no points and both arrays must outlive it.
  EXPECT_EQ(static_cast<const QVGePoint3d*>(it), &vertices[1]);
  EXPECT_EQ(before.faceListPos(), faceList + 2);
  --it;
  EXPECT_EQ(it.faceListPos(), faceList + 2);
  QVGiShellFaceIterator start;
  EXPECT_EQ(start.faceListPos(), nullptr);
  start.set(vertices, faceList);
  // Order is decided by position in the face list, not by vertex: entry 2 holds index 2 and entry
  // 3 holds index 1, yet entry 2 comes first.
  EXPECT_TRUE(start + 2 < start + 3);
  EXPECT_FALSE(start + 3 < start + 2);
  EXPECT_TRUE(start < faceList + 1);
  start += 3;
  start -= 1;
  EXPECT_EQ(start.faceListPos(), faceList + 2);
  EXPECT_EQ((start - 1).faceListPos(), faceList + 1);
}

}  // namespace
