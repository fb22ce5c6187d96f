// The subdivision mesh: its class, the derived edge list, its DWG, DXF and
// XML forms with the damaged-input cases, its wireframe per smoothing level
// and its explode into 3D faces.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSubDMesh.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/DbSubDMeshImpl.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Direct access to the implementation object of the mesh. The tests fill and read its lists this
// way because the public editing calls are not implemented.
QVDbSubDMeshImpl& data(QVDbSubDMesh& mesh) { return *QVDbSubDMeshImpl::getImpl(&mesh); }

// Builds a unit cube: vertices 0 to 3 at z = 0 and 4 to 7 above them at z = 1. It replaces the
// geometry lists but leaves the level, the crease flag and the overrides as they are.
void setCube(QVDbSubDMeshImpl& d) {
  d.m_vertices.clear();
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0),
                               QVGePoint3d(0, 0, 1), QVGePoint3d(1, 0, 1), QVGePoint3d(1, 1, 1), QVGePoint3d(0, 1, 1)})
    d.m_vertices.push_back(p);
  d.m_faces.clear();
  // Six groups of five numbers, 30 in all: the count 4, then four vertex indices. Seen from
  // outside, each face runs counter-clockwise, so the bottom is 0, 3, 2, 1 and the top 4, 5, 6, 7.
  for (int v : {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7})
    d.m_faces.push_back(v);
  // The old edges must go before updateEdges(), which derives edges from the faces only when the
  // list is empty.
  d.m_edges.clear();
  d.m_edgeCreases.clear();
  d.updateEdges();
}

class SubDMeshes : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
  // A new, empty mesh for each test. It is in no database.
  QVDbSubDMesh mesh;
};

// ============================================================ entity

TEST_F(SubDMeshes, TheClassIsRegisteredByNameAsMesh) {
  QVRxClass* cls = QVDbSubDMesh::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(mesh.isA(), cls);
  EXPECT_EQ(std::wstring(cls->name().c_str()), L"AcDbSubDMesh");
  EXPECT_EQ(std::wstring(cls->dxfName().c_str()), L"MESH");
  EXPECT_EQ(std::wstring(cls->appName().c_str()), L"AcDbSubDMesh|Description: AutoCAD subD mesh");
  EXPECT_EQ(mesh.queryX(cls), &mesh);
  // For an unrelated class the answer must be whatever the entity base gives. The qualified call
  // gets that answer directly, so nothing is assumed about its value.
  EXPECT_EQ(mesh.queryX(QVDbLine::desc()), mesh.QVDbEntity::queryX(QVDbLine::desc()));
  EXPECT_FALSE(data(mesh).m_blendCrease);
  EXPECT_EQ(data(mesh).m_subDLevel, 0);
  EXPECT_TRUE(data(mesh).isEmpty());
}

TEST_F(SubDMeshes, TheEditingInterfaceIsNotImplemented) {
  QVGePoint3dArray vertices;
  int count = 0;
  // Each call must throw and not quietly return. The same name numOfFaces does work on the
  // implementation object, as a later test shows.
  EXPECT_EQ(qvtest::thrownText([&] { mesh.getVertices(vertices); }), qvtest::notImplementedText("getVertices"));
  EXPECT_TRUE(qvtest::logged("dev", "not implemented getVertices: "));
  EXPECT_EQ(qvtest::thrownText([&] { mesh.numOfFaces(count); }), qvtest::notImplementedText("numOfFaces"));
  EXPECT_EQ(qvtest::thrownText([&] { mesh.setBox(1, 1, 1, 1, 1, 1, 0); }), qvtest::notImplementedText("setBox"));
}

TEST_F(SubDMeshes, EdgesComeFromTheFacesOnlyWhenTheMeshHasNone) {
  QVDbSubDMeshImpl& d = data(mesh);
  setCube(d);
  // Six faces have 24 sides, and each side is shared by two faces. That leaves 12 edges of two
  // indices, again 24 numbers, with one crease per edge.
  ASSERT_EQ(d.m_edges.size(), 24u);
  EXPECT_EQ(d.m_edgeCreases.size(), 12u);
  std::set<std::pair<int, int>> distinct;
  for (unsigned k = 0; k < 12; ++k) {
    // An edge is stored with its lower index first. The closing side of face 0 runs from 1 to 0
    // and the first side of face 2 from 0 to 1. Both become 0, 1 and count once.
    EXPECT_LT(d.m_edges[2 * k], d.m_edges[2 * k + 1]);
    distinct.insert({d.m_edges[2 * k], d.m_edges[2 * k + 1]});
    EXPECT_EQ(d.m_edgeCreases[k], 0.0);
  }
  EXPECT_EQ(distinct.size(), 12u);
  // In order of first appearance: face 0 runs 0, 3, 2, 1.
  EXPECT_EQ(d.m_edges[0], 0);
  EXPECT_EQ(d.m_edges[1], 3);

  // An incomplete list stays as it is.
  d.m_edges.clear();
  // One edge of the cube, with its higher index first. updateEdges() must neither add the other
  // eleven nor derive the list anew.
  d.m_edges.push_back(1);
  d.m_edges.push_back(0);
  d.updateEdges();
  EXPECT_EQ(d.m_edges.size(), 2u);

  // Faces of one and two vertices.
  d.m_edges.clear();
  d.m_faces.clear();
  // Two faces: {5} and {6, 7}. The first closes on itself and gives the edge 5, 5. The second has
  // the sides 6-7 and 7-6, which are the same edge and are kept once.
  for (int v : {1, 5, 2, 6, 7})
    d.m_faces.push_back(v);
  d.updateEdges();
  const std::vector<int> edges(d.m_edges.begin(), d.m_edges.end());
  EXPECT_EQ(edges, (std::vector<int>{5, 5, 6, 7}));
}

TEST_F(SubDMeshes, FaceAndEdgeCountsNeedVertices) {
  QVDbSubDMeshImpl& d = data(mesh);
  int count = -1;
  EXPECT_EQ(d.numOfFaces(count), QVDB::eInvalidContext);
  EXPECT_EQ(d.numOfEdges(count), QVDB::eInvalidContext);
  // After a refusal the caller's variable must be untouched, so it still holds the -1 set above.
  EXPECT_EQ(count, -1);
  setCube(d);
  EXPECT_EQ(d.numOfFaces(count), QVDB::eOk);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(d.numOfEdges(count), QVDB::eOk);
  // The number reported is the length of the index list: 24 for the cube's 12 edges.
  EXPECT_EQ(count, 24);
}

// ============================================================ DWG

void setOverrides(QVDbSubDMeshImpl& d) {
  QVDbSubDMeshImpl::QVOverrideElem face;
  // The marker is eight times the index plus a kind, and kind 1 is a face, so 17 stands for face
  // 2. Edges use kind 2, as the drawing test shows.
  face.marker = 8 * 2 + 1;
  QVCmColor red;
  red.setRGB(255, 0, 0);
  // An item's kind is its index in the variant: 0 for a colour, 1 for an object id, 2 for a
  // transparency and 3 for a mapper. The same number is written to DWG and DXF ahead of the value,
  // so the order of the alternatives is part of the file format.
  face.data.push_back(red);
  face.data.push_back(QVCmTransparency(0x0200007Fu));
  face.data.push_back(QVGiMapper());
  d.m_overrides.push_back(face);
  QVDbSubDMeshImpl::QVOverrideElem negative;
  // A negative marker names no face or edge by the rule above. It must still pass through the
  // files unchanged, together with a null id as its one item.
  negative.marker = -3;
  negative.data.push_back(QVDbObjectId());
  d.m_overrides.push_back(negative);
}

void expectSameMesh(const QVDbSubDMeshImpl& a, const QVDbSubDMeshImpl& b) {
  EXPECT_EQ(a.m_blendCrease, b.m_blendCrease);
  EXPECT_EQ(a.m_subDLevel, b.m_subDLevel);
  EXPECT_EQ(std::vector<QVGePoint3d>(a.m_vertices.begin(), a.m_vertices.end()),
            std::vector<QVGePoint3d>(b.m_vertices.begin(), b.m_vertices.end()));
  EXPECT_EQ(std::vector<int>(a.m_faces.begin(), a.m_faces.end()), std::vector<int>(b.m_faces.begin(), b.m_faces.end()));
  EXPECT_EQ(std::vector<int>(a.m_edges.begin(), a.m_edges.end()), std::vector<int>(b.m_edges.begin(), b.m_edges.end()));
  EXPECT_EQ(std::vector<double>(a.m_edgeCreases.begin(), a.m_edgeCreases.end()),
            std::vector<double>(b.m_edgeCreases.begin(), b.m_edgeCreases.end()));
  // An ASSERT because the loop below indexes both lists by the size of the first.
  ASSERT_EQ(a.m_overrides.size(), b.m_overrides.size());
  for (unsigned i = 0; i < a.m_overrides.size(); ++i) {
    EXPECT_EQ(a.m_overrides[i].marker, b.m_overrides[i].marker);
    ASSERT_EQ(a.m_overrides[i].data.size(), b.m_overrides[i].data.size());
    // Compares the kind of each item but not its value. The values are checked in the written
    // output and, for a transparency, in a DXF test of its own.
    for (unsigned j = 0; j < a.m_overrides[i].data.size(); ++j)
      EXPECT_EQ(a.m_overrides[i].data[j].index(), b.m_overrides[i].data[j].index());
  }
}

// The number of items the entity base writes.
size_t baseItems() {
  // An empty mesh writes eight items of its own: a number, the crease flag, the level, and the
  // counts of vertices, faces, edges, creases and overrides. What is left is the entity's share. A
  // field added to the DWG form changes the 8 here and the positions computed from it.
  QVDbSubDMesh empty;
  RecordingDwgFiler out;
  data(empty).dwgOutFields(&out);
  return out.items().size() - 8;
}

TEST_F(SubDMeshes, DwgFieldsFollowTheEntityAndReadBack) {
  QVDbSubDMeshImpl& d = data(mesh);
  setCube(d);
  d.m_blendCrease = true;
  d.m_subDLevel = 2;
  // A negative crease must come back as it is, not clamped to zero.
  d.m_edgeCreases[3] = -1.0;
  setOverrides(d);
  RecordingDwgFiler out;
  ASSERT_EQ(d.dwgOutFields(&out), QVDB::eOk);
  const std::vector<std::string> lines = out.lines();
  const size_t base = baseItems();
  ASSERT_GT(lines.size(), base + 8);
  // The mesh's own part starts here: a fixed 2, the crease flag, the level set above, then the
  // count of the cube's 8 vertices.
  EXPECT_EQ(lines[base], "Int16 2");
  EXPECT_EQ(lines[base + 1], "Bool 1");
  EXPECT_EQ(lines[base + 2], "Int32 2");
  EXPECT_EQ(lines[base + 3], "Int32 8");
  // Two overrides; face 2's has three items, the mapper without a value.
  const std::vector<std::string> tail(lines.end() - 14, lines.end());
  // The count of overrides, then for each its marker, its number of items, and each item as kind
  // and value. The colour fills three items, the middle one being 0xC2FF0000 as a signed number,
  // with red in its lower three bytes. 33554559 is 0x0200007F, the transparency.
  EXPECT_EQ(tail, (std::vector<std::string>{"Int32 2", "Int32 17", "Int32 3", "Int32 0", "Int16 0",
                                            "Int32 -1023475712", "UInt8 0", "Int32 2", "Int32 33554559", "Int32 3",
                                            "Int32 -3", "Int32 1", "Int32 1", "SoftPointerId null"}));

  QVDbSubDMesh copy;
  RecordingDwgFiler in(out.items());
  ASSERT_EQ(data(copy).dwgInFields(&in), QVDB::eOk);
  // The read must take exactly what was written. An item left over would mean that the two sides
  // disagree on the layout.
  EXPECT_EQ(in.remaining(), 0u);
  expectSameMesh(data(copy), d);
  // Nothing but the kind was filed for the mapper, so this shows that the reader still creates the
  // item.
  EXPECT_EQ(data(copy).m_overrides[0].data[2].index(), 3u);
}

TEST_F(SubDMeshes, ADwgCountBeyondTheDataIsRefusedBeforeAnythingIsMade) {
  setCube(data(mesh));
  setOverrides(data(mesh));
  RecordingDwgFiler out;
  ASSERT_EQ(data(mesh).dwgOutFields(&out), QVDB::eOk);
  const size_t base = baseItems();
  // Steps over three leading items, the vertex count and 8 points, which gives base + 12. The edge
  // count then follows the face count and its 30 numbers, at base + 43.
  const size_t facesCount = base + 3 + 1 + 8;
  const size_t edgesCount = facesCount + 1 + 30;
  for (size_t position : {base + 3, facesCount, edgesCount}) {
    SCOPED_TRACE(position);
    std::vector<DwgItem> items = out.items();
    // Makes sure that the computed position holds a count, so that a change of layout fails here
    // and not in a confusing way below.
    ASSERT_EQ(items[position].kind, DwgItem::Int32);
    items[position].integer = 1000000000;
    QVDbSubDMesh read;
    RecordingDwgFiler in(items);
    qvtest::clearLoggedLines();
    EXPECT_EQ(data(read).dwgInFields(&in), QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(qvtest::logged("core", "names 1000000000 items, more than its data holds"));
    // The capacity shows when the count was checked. Had the list been reserved first, it would
    // have room for far more than 100 vertices.
    EXPECT_LT(data(read).m_vertices.capacity(), 100u);
  }
}

TEST_F(SubDMeshes, DwgFilingThroughAnInMemoryFilerFilesAllAndIsNotImplemented) {
  setCube(data(mesh));
  RecordingDwgFiler out(QVDB::kCopyFiler);
  EXPECT_EQ(qvtest::thrownText([&] { data(mesh).dwgOutFields(&out); }), qvtest::notImplementedText("dwgOutFields"));
  // The exception comes after the whole mesh has been filed: the last item is the override count,
  // 0 because no overrides were set.
  EXPECT_EQ(out.lines().back(), "Int32 0");
  QVDbSubDMesh copy;
  RecordingDwgFiler in(out.items(), QVDB::kCopyFiler);
  // The items are complete, so the exception on reading comes from the kind of filer and not from
  // lack of data.
  EXPECT_EQ(qvtest::thrownText([&] { data(copy).dwgInFields(&in); }), qvtest::notImplementedText("dwgInFields"));
}

// ============================================================ DXF

std::vector<DxfItem> meshGroups(std::vector<DxfItem> own) {
  std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbSubDMesh")};
  groups.insert(groups.end(), own.begin(), own.end());
  groups.push_back(DxfItem::ofText(0, L"LINE"));
  return groups;
}

DxfItem point(double x, double y, double z) {
  DxfItem item;
  item.code = 10;
  item.kind = "Point3d";
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

DxfItem int16(int code, long value) { return DxfItem::ofInt(code, value, "Int16"); }

TEST_F(SubDMeshes, DxfGroupsFollowTheEntityAndReadBack) {
  QVDbSubDMeshImpl& d = data(mesh);
  setCube(d);
  d.m_subDLevel = 1;
  d.m_edgeCreases[0] = 2.5;
  setOverrides(d);
  RecordingDxfFiler out;
  ASSERT_EQ(d.dxfOutFields(&out), QVDB::eOk);
  const std::vector<DxfItem> own = qvtest::itemsFrom(out, "100 String AcDbSubDMesh", true);
  std::vector<std::string> lines;
  for (const DxfItem& item : own)
    lines.push_back(qvtest::describe(item));
  ASSERT_GT(lines.size(), 8u);
  // The start of the mesh's part: marker, a fixed 2, crease flag, level, vertex count and the
  // first vertex, written with 16 digits.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"100 String AcDbSubDMesh", "71 Int16 2", "72 Int16 0", "91 Int32 1",
                                      "92 Int32 8", "10 Point3d 0,0,0 p16"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "93 Int32 30"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "94 Int32 12"), lines.end());
  // Found by its count line because codes are used again further on. In the mesh, 91 is the level,
  // 92 the vertex count and 90 an index. Among the overrides, 91 is a marker, 92 a number of items
  // and 90 a count, a kind or a value. The position decides. One count and 12 creases put the
  // overrides 13 lines on.
  const auto creases = std::find(lines.begin(), lines.end(), "95 Int32 12");
  ASSERT_NE(creases, lines.end());
  EXPECT_EQ(creases[1], "140 Double 2.5");
  // The overrides after the twelve creases; the colour with offset 1.
  EXPECT_EQ(std::vector<std::string>(creases + 13, lines.end()),
            (std::vector<std::string>{"90 Int32 2", "91 Int32 17", "92 Int32 3", "90 Int32 0", "63 Int16 1",
                                      "421 Int32 16711680", "90 Int32 2", "90 Int32 33554559", "90 Int32 3",
                                      "91 Int32 -3", "92 Int32 1", "90 Int32 1", "330 ObjectId null"}));

  QVDbSubDMesh copy;
  // Leaves out the first item, the subclass marker, as meshGroups() adds it again.
  RecordingDxfFiler in(meshGroups(std::vector<DxfItem>(own.begin() + 1, own.end())));
  ASSERT_EQ(data(copy).dxfInFields(&in), QVDB::eOk);
  // The item left is the group 0 of the next entity.
  EXPECT_EQ(in.remaining(), 1u);
  expectSameMesh(data(copy), d);
}

TEST_F(SubDMeshes, DxfListsEndAtAGroupOfAnotherCodeAndCountsOnlySizeThem) {
  QVDbSubDMeshImpl& d = data(mesh);
  // Three vertices announced, two given; a huge face count with one face.
  RecordingDxfFiler in(meshGroups({DxfItem::ofInt(92, 3), point(0, 0, 0), point(1, 0, 0), DxfItem::ofInt(91, 3),
                                   DxfItem::ofInt(93, 2000000000), DxfItem::ofInt(90, 2), DxfItem::ofInt(90, 0),
                                   DxfItem::ofInt(90, 1)}));
  // The vertex list ends at group 91, where the third point was due, and this is not an error.
  ASSERT_EQ(d.dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(d.m_vertices.size(), 2u);
  // The group that ended the list was read by the main loop.
  EXPECT_EQ(d.m_subDLevel, 3);
  // The three groups 90 hold one face: the count 2 and the indices 0 and 1.
  EXPECT_EQ(d.m_faces.size(), 3u);
  // 2000000000 faces were announced, so the room reserved on the strength of a count has to be
  // capped.
  EXPECT_LE(d.m_faces.capacity(), 4096u);
  // No group 94: the edge comes from the face.
  EXPECT_EQ(std::vector<int>(d.m_edges.begin(), d.m_edges.end()), (std::vector<int>{0, 1}));
  EXPECT_EQ(in.remaining(), 1u);
}

TEST_F(SubDMeshes, AFullDxfListDropsOneMoreGroupOfItsCode) {
  QVDbSubDMeshImpl& d = data(mesh);
  RecordingDxfFiler in(meshGroups({DxfItem::ofInt(92, 1), point(0, 0, 0), point(9, 9, 9), int16(72, 1)}));
  ASSERT_EQ(d.dxfInFields(&in), QVDB::eOk);
  // One vertex is announced and two are given, and the list holds both. The count doesn't cut the
  // list short, and the group 72 after it is still read as the crease flag.
  EXPECT_EQ(d.m_vertices.size(), 2u);
  EXPECT_TRUE(d.m_blendCrease);
}

TEST_F(SubDMeshes, DxfOverridesTakeMaterialsAndTransparencies) {
  QVDbSubDMeshImpl& d = data(mesh);
  // One override with marker 9 and three items. Kind 1 is followed by an id in group 330, kind 2
  // by its word in another group 90, and kind 3 by nothing.
  RecordingDxfFiler in(meshGroups({DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 9), DxfItem::ofInt(92, 3),
                                   DxfItem::ofInt(90, 1), DxfItem::ofId(330, QVDbObjectId()), DxfItem::ofInt(90, 2),
                                   DxfItem::ofInt(90, 0x02000040), DxfItem::ofInt(90, 3), int16(72, 1)}));
  ASSERT_EQ(d.dxfInFields(&in), QVDB::eOk);
  ASSERT_EQ(d.m_overrides.size(), 1u);
  EXPECT_EQ(d.m_overrides[0].marker, 9);
  ASSERT_EQ(d.m_overrides[0].data.size(), 3u);
  EXPECT_EQ(d.m_overrides[0].data[0].index(), 1u);
  // std::get throws if the item is of another kind, so this checks the kind and the value at once.
  EXPECT_EQ(std::get<QVCmTransparency>(d.m_overrides[0].data[1]).value(), 0x02000040u);
  EXPECT_EQ(d.m_overrides[0].data[2].index(), 3u);
  // The group after the overrides is the mesh's own again.
  EXPECT_TRUE(d.m_blendCrease);
}

TEST_F(SubDMeshes, DxfDataOutOfSequenceIsRefused) {
  // Each case breaks off where one particular group is due. The second has a 90 in place of the 92
  // with the number of items, the third a 90 in place of the 330, and the fourth a 140 in place of
  // the 90 with the transparency.
  const struct {
    const char* name;
    std::vector<DxfItem> own;
  } cases[] = {
      {"an unknown group", {DxfItem::ofInt(92, 0), DxfItem::ofDouble(41, 1.0)}},
      {"a marker without its item count", {DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 1), DxfItem::ofInt(90, 0)}},
      {"a material without its id",
       {DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 1), DxfItem::ofInt(92, 1), DxfItem::ofInt(90, 1),
        DxfItem::ofInt(90, 5)}},
      {"a transparency without its word",
       {DxfItem::ofInt(90, 1), DxfItem::ofInt(91, 1), DxfItem::ofInt(92, 1), DxfItem::ofInt(90, 2),
        DxfItem::ofDouble(140, 1.0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbSubDMesh read;
    RecordingDxfFiler in(meshGroups(c.own));
    EXPECT_EQ(data(read).dxfInFields(&in), QVDB::eBadDxfSequence);
  }
}

TEST_F(SubDMeshes, ADxfMeshWithoutItsMarkerStaysEmpty) {
  RecordingDxfFiler in({DxfItem::ofInt(92, 1), point(1, 2, 3)});
  // The groups are not taken for the mesh's without its marker, and the read still reports
  // success.
  ASSERT_EQ(data(mesh).dxfInFields(&in), QVDB::eOk);
  EXPECT_TRUE(data(mesh).isEmpty());
}

// ============================================================ XML

TEST_F(SubDMeshes, TheXmlDumpNamesEveryList) {
  QVDbSubDMeshImpl& d = data(mesh);
  setCube(d);
  setOverrides(d);
  qvtest::RecordingXmlFiler xml;
  d.WriteXmlDump(xml);
  std::string text;
  for (const std::string& line : xml.lines())
    text += line + "\n";
  // Looks for each name anywhere in the dump, so it proves neither order nor value. The checks
  // below pin down a few whole lines.
  for (const char* name : {"SubclassMarker", "BlendCrease", "SubDLevel", "VertexesSize", "Vertex", "FacesSize",
                           "Face", "EdgesSize", "Edge", "EdgeCreasesSize", "EdgeCrease", "OverridedSize",
                           "Override", "Marker", "DataSize", "DataType", "Transparency", "ObjectId"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_NE(text.find("QvDbSubDMesh"), std::string::npos);
  EXPECT_NE(text.find("WriteInt32 Marker=17 code=91"), std::string::npos) << text;
  // The dump counts edges, 12, and not the 24 indices that hold them.
  EXPECT_NE(text.find("WriteUInt32 EdgesSize=12 code=-1"), std::string::npos);
}

// ============================================================ drawing

std::vector<long> markersOf(const std::vector<qvtest::Primitive>& primitives) {
  std::vector<long> markers;
  for (const qvtest::Primitive& p : primitives) {
    EXPECT_EQ(p.kind, "polyline");
    EXPECT_EQ(p.points.size(), 2u);
    markers.push_back(p.selectionMarker);
  }
  return markers;
}

TEST_F(SubDMeshes, TheCubeDrawsItsControlEdgesOrTheirImagesPerLevel) {
  setCube(data(mesh));
  // Each smoothing level splits an edge's image in two, giving 12 segments times 2 to the power of
  // the level: 24 at 1, 48 at 2, 192 at 4. At 5 and at -1 nothing is drawn.
  const struct {
    int level;
    size_t segments;
  } cases[] = {{0, 12}, {1, 24}, {2, 48}, {4, 192}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    data(mesh).m_subDLevel = c.level;
    qvtest::Recorder recorder(nullptr);
    // The call returns true even for the levels that draw nothing.
    EXPECT_TRUE(data(mesh).subWorldDraw(&recorder.world()));
    const std::vector<long> markers = markersOf(recorder.primitives());
    ASSERT_EQ(markers.size(), c.segments);
    // Unsmoothed edges carry eight times their index plus 2: 2, 10, 18 and so on up to 90. At the
    // smoothed levels the marker is the edge's number from 1 to 12, shared by the segments of its
    // image, four each at level 2.
    if (c.level == 0) {
      for (size_t k = 0; k < markers.size(); ++k)
        EXPECT_EQ(markers[k], static_cast<long>(8 * k + 2));
    } else if (c.segments != 0) {
      for (long id = 1; id <= 12; ++id)
        EXPECT_EQ(std::count(markers.begin(), markers.end(), id), static_cast<long>(c.segments / 12)) << id;
    }
  }
}

TEST_F(SubDMeshes, TheExplodeVectorizerAndAnEmptyMeshDrawNothing) {
  setCube(data(mesh));
  // The mesh is filled here, so it is the regeneration type alone that keeps it from drawing.
  qvtest::Recorder explode(nullptr, kQVGiForExplode);
  EXPECT_TRUE(data(mesh).subWorldDraw(&explode.world()));
  EXPECT_TRUE(explode.primitives().empty());
  QVDbSubDMesh empty;
  qvtest::Recorder recorder(nullptr);
  EXPECT_TRUE(data(empty).subWorldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
}

TEST_F(SubDMeshes, AMeshWhoseListsNameMissingVerticesDrawsAndExplodesNothing) {
  const struct {
    const char* name;
    std::vector<int> faces;
    std::vector<int> edges;
  } cases[] = {
      {"a face index past the vertices", {3, 0, 1, 9}, {0, 1}},
      {"a face count past the list", {7, 0, 1, 2}, {0, 1}},
      {"an edge index past the vertices", {3, 0, 1, 2}, {0, 12}},
      {"half an edge", {3, 0, 1, 2}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Level 0 draws the edges as they are, while level 2 goes through smoothing. Both must refuse
    // the damaged lists.
    for (int level : {0, 2}) {
      std::vector<DxfItem> own = {DxfItem::ofInt(91, level), DxfItem::ofInt(92, 3), point(0, 0, 0), point(1, 0, 0),
                                  point(0, 1, 0), DxfItem::ofInt(93, static_cast<long>(c.faces.size()))};
      for (int v : c.faces)
        own.push_back(DxfItem::ofInt(90, v));
      // Three indices announce one edge, 3 / 2 = 1. As a count doesn't end a list, the reader
      // still takes all three groups and is left with half an edge.
      own.push_back(DxfItem::ofInt(94, static_cast<long>(c.edges.size() / 2)));
      for (int v : c.edges)
        own.push_back(DxfItem::ofInt(90, v));
      QVDbSubDMesh read;
      RecordingDxfFiler in(meshGroups(own));
      qvtest::clearLoggedLines();
      // The damage doesn't fail the read: the mesh is kept and the log says what it will not do.
      // Drawing and exploding then succeed with no result.
      ASSERT_EQ(data(read).dxfInFields(&in), QVDB::eOk);
      EXPECT_TRUE(qvtest::logged("core", "it is neither drawn nor exploded"));
      qvtest::Recorder recorder(nullptr);
      EXPECT_TRUE(data(read).subWorldDraw(&recorder.world()));
      EXPECT_TRUE(recorder.primitives().empty());
      QVArray<QVRxObject*> pieces;
      EXPECT_EQ(data(read).subExplode(pieces), QVDB::eOk);
      EXPECT_TRUE(pieces.isEmpty());
    }
  }
}

// ============================================================ explode

struct Pieces {
  QVArray<QVRxObject*> list;
  // Pieces from explode() belong to the caller. Deleting them here also covers a test that stops
  // early at a failed ASSERT.
  ~Pieces() {
    for (QVRxObject* p : list)
      delete p;
  }
  // Null when the piece is not a 3D face, so the tests can check the type and fetch the corners in
  // one step.
  QVDbFace* face(unsigned i) const { return dynamic_cast<QVDbFace*>(list[i]); }
};

QVGePoint3d cornerOf(const QVDbFace* face, unsigned short i) {
  QVGePoint3d p;
  face->getVertexAt(i, p);
  return p;
}

TEST_F(SubDMeshes, ExplodeMakesOneFaceOfEachQuadrilateralAndTriangle) {
  QVDbSubDMeshImpl& d = data(mesh);
  setCube(d);
  // A triangle on top of the six quadrilaterals.
  for (int v : {3, 4, 5, 6})
    d.m_faces.push_back(v);
  // Set on the mesh to show that the pieces take over its properties.
  mesh.setColorIndex(3);
  Pieces pieces;
  ASSERT_EQ(mesh.explode(pieces.list), QVDB::eOk);
  ASSERT_EQ(pieces.list.size(), 7u);
  for (unsigned f = 0; f < 6; ++f) {
    const QVDbFace* face = pieces.face(f);
    ASSERT_NE(face, nullptr);
    // Each quadrilateral takes five numbers, so face f starts at 5 * f with its count. Face 2
    // starts at 10, and its corners 0, 1, 5, 4 are at 11 to 14. The order must be kept as well as
    // the points.
    for (unsigned short i = 0; i < 4; ++i)
      EXPECT_EQ(cornerOf(face, i), d.m_vertices[static_cast<unsigned>(d.m_faces[5 * f + 1 + i])]);
    EXPECT_EQ(face->colorIndex(), 3);
    // The pieces are not added to a database, so adding or deleting them is left to the caller.
    EXPECT_EQ(face->database(), nullptr);
  }
  const QVDbFace* triangle = pieces.face(6);
  // A 3D face needs four corners, so a triangle repeats its third as the fourth.
  EXPECT_EQ(cornerOf(triangle, 3), cornerOf(triangle, 2));
  EXPECT_EQ(cornerOf(triangle, 0), QVGePoint3d(0, 0, 1));

  // A second explode gives new faces of the caller's, after what it holds.
  Pieces again;
  // The list already holds a line. The seven new faces must come after it, which makes eight and
  // shifts each index by one against the first list.
  again.list.push_back(new QVDbLine);
  ASSERT_EQ(mesh.explode(again.list), QVDB::eOk);
  ASSERT_EQ(again.list.size(), 8u);
  for (unsigned i = 1; i < 8; ++i)
    EXPECT_NE(again.list[i], pieces.list[i - 1]);
}

TEST_F(SubDMeshes, ExplodeCutsAPentagonIntoTrianglesOnItsOwnCorners) {
  QVDbSubDMeshImpl& d = data(mesh);
  // A concave pentagon in a vertical plane.
  const QVGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 1}, {0, 0, 4}};
  for (const QVGePoint3d& p : corners)
    d.m_vertices.push_back(p);
  // One face of five corners, in the order of the array above. The fourth, (2, 0, 1), is the one
  // that points inwards.
  for (int v : {5, 0, 1, 2, 3, 4})
    d.m_faces.push_back(v);
  d.updateEdges();
  Pieces pieces;
  ASSERT_EQ(mesh.explode(pieces.list), QVDB::eOk);
  // A polygon of n corners is cut into n - 2 triangles.
  ASSERT_EQ(pieces.list.size(), 3u);
  double area = 0.0;
  for (unsigned t = 0; t < 3; ++t) {
    const QVDbFace* face = pieces.face(t);
    ASSERT_NE(face, nullptr);
    for (unsigned short i = 0; i < 4; ++i)
      EXPECT_NE(std::find(std::begin(corners), std::end(corners), cornerOf(face, i)), std::end(corners));
    EXPECT_EQ(cornerOf(face, 3), cornerOf(face, 2));
    const QVGePoint3d a = cornerOf(face, 0), b = cornerOf(face, 1), c = cornerOf(face, 2);
    // The pentagon lies in the plane y = 0, so x and z are enough for the area. Absolute areas are
    // added so that a triangle reaching into the notch shows up. A plain fan from corner 0 would
    // give 8 + 2 + 4 = 14 and not 10. The notch is a triangle 4 wide and 3 deep, with area 6.
    area += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
  }
  // The pentagon's area: the square less the notch.
  EXPECT_DOUBLE_EQ(area, 16.0 - 6.0);
}

}  // namespace
