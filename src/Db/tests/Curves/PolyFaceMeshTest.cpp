// Polyface meshes: their classes, the counts they file in DWG, DXF and the
// XML form (the list's own counts after a DXF read), the shell they draw
// with its markers, visibilities and face data, and the 3D faces they
// explode into. Face records that start with no corner, or name a point
// vertex that does not come before them, are left out of both.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>

#include "Curves/DbFaceRecordImpl.h"
#include "Curves/DbPolyFaceMeshImpl.h"
#include "Curves/DbPolyFaceMeshVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DxfLoading.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Corners = std::vector<short>;

QVDbPolyFaceMeshImpl* implOf(QVDbPolyFaceMesh* mesh) { return QVDbPolyFaceMeshImpl::getImpl(mesh); }

// One entry of a mesh's list: a point vertex, or a face record with its
// four corners.
struct Item {
  // Selects which of the other fields count. `add()` reads `point` for a vertex, and `corners`,
  // `color` and `invisible` for a face record.
  bool face = false;
  QVGePoint3d point;
  // Numbers of point vertices, counted from 1, where a sign or a 0 has a meaning of its own.
  // `add()` reads indices 0 to 3 for a face record, so a face item must hold four.
  Corners corners;
  // 256 is the ByLayer color index, which the marker test expects back for a face record that was
  // given no color.
  unsigned short color = 256;
  bool invisible = false;
};

Item P(double x, double y, double z = 0.0) { return {false, QVGePoint3d(x, y, z), {}}; }
Item F(short a, short b, short c, short d) { return {true, QVGePoint3d(), {a, b, c, d}}; }
// Takes its item by value and returns it, as `hidden()` does, so the two nest around an `F()`
// without changing a shared item.
Item colored(Item item, unsigned short color) {
  item.color = color;
  return item;
}
Item hidden(Item item) {
  item.invisible = true;
  return item;
}

// A unit square's corners, numbered 1 to 4.
const std::vector<Item> kSquare = {P(0, 0), P(1, 0), P(1, 1), P(0, 1)};

// The left list is copied, so `kSquare` stays as it is and sums can be chained. A bare braced list
// cannot be an operand, which is why the cases spell out `std::vector<Item>{...}` on the right.
std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The one shell a draw gave.
const qvtest::Primitive& theShell(qvtest::Recorder& recorder) {
  // Static because the function returns a reference. After a wrong count the caller compares
  // against this empty primitive and reports differences, where indexing an empty list would crash
  // the run.
  static const qvtest::Primitive none;
  EXPECT_EQ(recorder.primitives().size(), 1u);
  if (recorder.primitives().size() != 1)
    return none;
  EXPECT_EQ(recorder.primitives()[0].kind, "shell");
  // Refers into the recorder's own list, so the recorder has to outlive the caller's use of the
  // shell.
  return recorder.primitives()[0];
}

class PolyFaceMeshTest : public ::testing::Test {
 protected:
  // Builds a mesh in model space whose list follows the order of `items`, which the tests of faces
  // placed before their vertices depend on. It works through the implementation objects, since the
  // public append and position calls throw.
  QVDbPolyFaceMesh* add(const std::vector<Item>& items) {
    auto* mesh = new QVDbPolyFaceMesh;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, mesh, drawing.modelSpace), QVDB::eOk);
    QVDbPolyFaceMeshImpl* impl = implOf(mesh);
    unsigned short vertices = 0;
    unsigned short faces = 0;
    for (const Item& item : items) {
      if (!item.face) {
        auto* vertex = new QVDbPolyFaceMeshVertex;
        QVDbPolyFaceMeshVertexImpl* v = QVDbPolyFaceMeshVertexImpl::getImpl(vertex);
        v->position() = item.point;
        // The value `vertexRecord()` gives in group 70. A vertex made in code starts at 32, so it
        // has to be set here.
        v->setVertexFlags(192);
        EXPECT_FALSE(impl->append(vertex).isNull());
        ++vertices;
        continue;
      }
      auto* record = new QVDbFaceRecord;
      // The corners go in unchanged, with their signs and zeros. Nothing here checks that the
      // vertices they name exist, so a case can hold faces that must be left out.
      for (unsigned short i = 0; i < 4; ++i)
        EXPECT_EQ(QVDbFaceRecordImpl::getImpl(record)->setVertexAt(i, item.corners[i]), QVDB::eOk);
      EXPECT_FALSE(impl->append(record).isNull());
      // Color and visibility are set after the append, so these are the values the record ends up
      // with, whatever the append does to its properties.
      record->setColorIndex(item.color);
      if (item.invisible)
        record->setVisibility(QVDB::kInvisible);
      ++faces;
    }
    // The counts are fields of their own, apart from the list. Here they are made to agree with
    // it, and the DWG and DXF tests then overwrite them with numbers that don't.
    impl->setCounts(vertices, faces);
    return mesh;
  }
  // Changes the header of the one drawing that all meshes of a test share, so a loop over cases
  // has to set it anew for each case.
  void setSplframe(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLFRAME = on; }

  // gtest builds a new fixture for each test, so meshes, layers and header changes do not carry
  // over from one test to the next.
  qvtest::EntityDrawing drawing;
};

// --- classes

TEST_F(PolyFaceMeshTest, TheClassesAndWhatTheListTakes) {
  const struct {
    QVRxClass* cls;
    int dwgType;
    const wchar_t* name;
    const wchar_t* dxfName;
    QVRxClass* parent;
  } kCases[] = {
      {QVDbPolyFaceMesh::desc(), 29, L"AcDbPolyFaceMesh", L"POLYLINE", QVDbEntity::desc()},
      {QVDbPolyFaceMeshVertex::desc(), 13, L"AcDbPolyFaceMeshVertex", L"VERTEX", QVDbVertex::desc()},
  };
  for (const auto& c : kCases) {
    // Stops the test here, because the lines below go through the pointer.
    ASSERT_NE(c.cls, nullptr);
    SCOPED_TRACE(std::string(c.cls->name().begin(), c.cls->name().end()));
    EXPECT_EQ(getDwgType(c.cls), c.dwgType);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxfName);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    // `create()` hands over a new object that belongs to no database, so the test has to delete
    // it.
    std::unique_ptr<QVRxObject> made(c.cls->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), c.cls);
    EXPECT_EQ(made->queryX(c.cls), made.get());
  }

  // This mesh never joins a database. Even so its iterator must exist and be at its end at once,
  // not be null.
  QVDbPolyFaceMesh mesh;
  EXPECT_EQ(implOf(&mesh)->numVertices(), 0);
  EXPECT_EQ(implOf(&mesh)->numFaces(), 0);
  EXPECT_EQ(implOf(&mesh)->polyFlags(), 0);
  std::unique_ptr<QVDbObjectIterator> it(mesh.vertexIterator());
  ASSERT_NE(it, nullptr);
  EXPECT_TRUE(it->done());
  // The list asks for exactly these two kinds. Being a parent is not enough: QVDbVertex is the
  // parent of QVDbPolyFaceMeshVertex and is still refused. A null class gets false as its answer.
  for (QVRxClass* cls : {QVDbPolyFaceMeshVertex::desc(), QVDbFaceRecord::desc()})
    EXPECT_TRUE(implOf(&mesh)->isValidSubentityClass(cls));
  for (QVRxClass* cls : {QVDb3dPolylineVertex::desc(), QVDbVertex::desc(), QVDbFace::desc()})
    EXPECT_FALSE(implOf(&mesh)->isValidSubentityClass(cls));
  EXPECT_FALSE(implOf(&mesh)->isValidSubentityClass(nullptr));

  // A vertex made in code starts as a 3D polyline vertex does.
  QVDbPolyFaceMeshVertex vertex;
  EXPECT_EQ(QVDbPolyFaceMeshVertexImpl::getImpl(&vertex)->getVertexFlags(), 32);
  EXPECT_EQ(vertex.position(), QVGePoint3d(0, 0, 0));
}

// Each of these public calls must throw the text made from its own name. That is why the other
// tests read counts and place vertices through the implementation objects.
TEST_F(PolyFaceMeshTest, TheEditingOperationsAreNotImplemented) {
  QVDbPolyFaceMesh* mesh = add(kSquare);
  QVDbPolyFaceMeshVertex vertex;
  QVDbPolyFaceMeshVertex* opened = nullptr;
  const struct {
    const char* name;
    // Wraps the call so that it runs inside `thrownText()`, which can then catch what it throws.
    // The lambdas capture by reference and must not outlive this test.
    std::function<void()> call;
  } kCases[] = {
      {"appendFaceRecord", [&] { mesh->appendFaceRecord(nullptr); }},
      {"appendVertex", [&] { mesh->appendVertex(nullptr); }},
      {"numFaces", [&] { mesh->numFaces(); }},
      {"numVertices", [&] { mesh->numVertices(); }},
      {"openVertex", [&] { mesh->openVertex(opened, QVDbObjectId(), QVDB::kForRead); }},
      {"setPosition", [&] { vertex.setPosition(QVGePoint3d(1, 2, 3)); }},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name)) << c.name;
}

// --- DWG

TEST_F(PolyFaceMeshTest, TheDwgRecordHoldsBothCountsAsUnsigned16BitValues) {
  const struct {
    unsigned short vertices;
    unsigned short faces;
  } kCases[] = {{4, 2}, {0, 0}, {40000, 65535}};
  // 40000 and 65535 do not fit a signed 16-bit value, so a count that was clamped or widened with
  // its sign would show up here.
  for (const auto& c : kCases) {
    // The versions lie on both sides of 25, from which the record files the whole list.
    for (int version : {23, 25, 27, 33}) {
      SCOPED_TRACE(std::to_string(c.vertices) + " " + std::to_string(version));
      QVDbPolyFaceMesh* mesh = add(kSquare + std::vector<Item>{F(1, 2, 3, 4)});
      // The list holds four vertices and one face record in every case, so the filed numbers can
      // come from the stored counts alone and not from a walk over the list.
      implOf(mesh)->setCounts(c.vertices, c.faces);
      // The flags and fit type are not part of the record.
      implOf(mesh)->setPolyFlags(1);
      implOf(mesh)->setFitType(6);
      const qvtest::Record record = qvtest::entityRecord(drawing, *mesh, version);
      auto fields = qvtest::kindFields(drawing, record);
      // The filer reads signed values: 40000 arrives as 40000 - 65536 = -25536 and 65535 as -1,
      // and the cast turns both back. The vertex count comes first, then the face count.
      EXPECT_EQ(static_cast<unsigned short>(fields->ReadInt16()), c.vertices);
      EXPECT_EQ(static_cast<unsigned short>(fields->ReadInt16()), c.faces);
      // Starts with zero counts and an empty list, so the counts found afterwards come from the
      // record, and a flag or fit type other than 0 would mean that the record had carried it.
      QVDbPolyFaceMesh* back = add({});
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      EXPECT_EQ(implOf(back)->numVertices(), c.vertices);
      EXPECT_EQ(implOf(back)->numFaces(), c.faces);
      EXPECT_EQ(implOf(back)->polyFlags(), 0);
      EXPECT_EQ(implOf(back)->fitType(), 0);
      // R2000 and before file the first and last vertex, not the list.
      if (version >= 25) {
        // Four vertices and one face record, also where the stored counts say 0 and 0 or 40000 and
        // 65535.
        EXPECT_EQ(implOf(back)->entityIds().size(), 5u);
      }
    }
  }
}

// --- DXF

TEST_F(PolyFaceMeshTest, DxfGroupsFollowTheVersionAndTheFiler) {
  const struct {
    const char* what;
    QVDB::FilerType type;
    int version;
    // Bit 64 is set on output and not added: 0 is written as 64, 1 as 65, and 64 stays 64. The
    // value held by the mesh need not have the bit.
    short flags;
    short fitType;
    // For a file filer, counts of 0 leave out groups 71 and 72, just as a fit type of 0 leaves out
    // 75. The bag filer gets them all, zeros included. Version 11 drops the point and both counts,
    // even at 4 and 2.
    unsigned short vertices;
    unsigned short faces;
    Lines expected;
  } kCases[] = {
      {"file filer", QVDB::kFileFiler, 33, 0, 0, 4, 2,
       {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 64", "71 Int16 4", "72 Int16 2"}},
      {"empty mesh", QVDB::kFileFiler, 33, 1, 0, 0, 0, {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 65"}},
      {"fit type", QVDB::kFileFiler, 33, 64, 8, 3, 1,
       {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 64", "71 Int16 3", "72 Int16 1", "75 Int16 8"}},
      {"before R12", QVDB::kFileFiler, 11, 0, 0, 4, 2, {"66 Int16 1", "70 Int16 64"}},
      {"bag filer", QVDB::kBagFiler, 33, 0, 0, 0, 0,
       {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 64", "40 Double 0", "41 Double 0", "210 Vector3d 0,0,1 p16",
        "71 Int16 0", "72 Int16 0", "73 Int16 0", "74 Int16 0", "75 Int16 0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The list stays empty, so the counts written are the stored ones.
    QVDbPolyFaceMesh* mesh = add({});
    implOf(mesh)->setPolyFlags(c.flags);
    implOf(mesh)->setFitType(c.fitType);
    implOf(mesh)->setCounts(c.vertices, c.faces);
    qvtest::expectSubclassGroups(*implOf(mesh), drawing.controller(c.version), "AcDbPolyFaceMesh", c.expected, c.type);
  }
}

// Groups 71 and 72 both say 100 here, yet the counts stay 0. The flags, the fit type and the color
// are kept.
TEST_F(PolyFaceMeshTest, DxfInputTakesFlagsAndFitTypeAndDropsTheCounts) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbPolyFaceMesh")), DxfItem::ofInt(66, 1, "Int16"),
                           qvtest::dxfTriple(10, "Point3d", 0, 0, 0), DxfItem::ofInt(70, 64, "Int16"),
                           DxfItem::ofInt(71, 100, "Int16"), DxfItem::ofInt(72, 100, "Int16"),
                           DxfItem::ofInt(75, 8, "Int16"), qvtest::dxfTriple(210, "Vector3d", 0, 0, 1),
                           DxfItem::ofInt(62, 3, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbPolyFaceMesh* mesh = add({});
  ASSERT_EQ(implOf(mesh)->dxfInFields(&filer), QVDB::eOk);
  // Every group has to be consumed, also those whose value is not kept and the color in group 62
  // that follows the mesh's own groups.
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(implOf(mesh)->polyFlags(), 64);
  EXPECT_EQ(implOf(mesh)->fitType(), 8);
  EXPECT_EQ(implOf(mesh)->numVertices(), 0);
  EXPECT_EQ(implOf(mesh)->numFaces(), 0);
  EXPECT_EQ(mesh->colorIndex(), 3);

  // A group 70 under another class's marker must not reach the mesh. The read still reports
  // success, and the flags stay 0 instead of becoming 8.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDb3dPolyline")), DxfItem::ofInt(70, 8, "Int16")});
  other.setController(&drawing.controller(33));
  QVDbPolyFaceMesh* unmarked = add({});
  ASSERT_EQ(implOf(unmarked)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(implOf(unmarked)->polyFlags(), 0);
}

using Groups = std::vector<qvtest::DxfGroup>;

Groups operator+(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The handle is hexadecimal text, so "F21" here is the object the test would look up as 0xF21. The
// z coordinate is always 0.
Groups vertexRecord(const char* handle, const char* x, const char* y) {
  return {{0, "VERTEX"}, {5, handle},  {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbVertex"},
          {100, "AcDbPolyFaceMeshVertex"}, {10, x}, {20, y}, {30, "0"}, {70, "192"}};
}

// Corners go into groups 71 to 74 with their signs, and a last corner of 0 makes a triangle. The
// point in groups 10, 20 and 30 is all zeros, because a face is placed by the vertices it names.
Groups faceRecord(const char* handle, const char* a, const char* b, const char* c, const char* d) {
  return {{0, "VERTEX"}, {5, handle}, {100, "AcDbEntity"}, {8, "0"},  {100, "AcDbFaceRecord"},
          {10, "0"},     {20, "0"},   {30, "0"},           {70, "128"}, {71, a}, {72, b}, {73, c}, {74, d}};
}

TEST_F(PolyFaceMeshTest, ADxfReadCountsWhatTheListHolds) {
  const Groups polyline = {{0, "POLYLINE"}, {5, "F20"},  {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbPolyFaceMesh"},
                           {66, "1"},       {10, "0"},   {20, "0"},           {30, "0"},  {70, "64"},
                           {71, "100"},     {72, "100"}};
  // The order makes the sequence: the POLYLINE, then its VERTEX records, then the SEQEND that
  // closes it. The vertices come before the two faces, as the faces name them by number.
  const Groups records = polyline + vertexRecord("F21", "0", "0") + vertexRecord("F22", "1", "0") +
                         vertexRecord("F23", "1", "1") + vertexRecord("F24", "0", "1") +
                         faceRecord("F25", "1", "-2", "3", "0") + faceRecord("F26", "1", "3", "-4", "0") +
                         Groups{{0, "SEQEND"}, {5, "F27"}, {100, "AcDbEntity"}, {8, "0"}};
  const Groups body = Groups{{0, "SECTION"}, {2, "ENTITIES"}} + records + Groups{{0, "ENDSEC"}};
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, body), true);
  ASSERT_EQ(read.status, QVDB::eOk);
  auto* mesh = dynamic_cast<QVDbPolyFaceMesh*>(qvtest::objectOfHandle(*read.db, 0xF20));
  ASSERT_NE(mesh, nullptr);
  // The header groups claimed 100 vertices and 100 faces. The counts that remain are those of the
  // records read, four and two.
  EXPECT_EQ(implOf(mesh)->numVertices(), 4);
  EXPECT_EQ(implOf(mesh)->numFaces(), 2);
  EXPECT_EQ(implOf(mesh)->polyFlags(), 64);
  EXPECT_EQ(static_cast<std::uint64_t>(implOf(mesh)->seqEndId().handle()), 0xF27u);
  auto* face = dynamic_cast<QVDbFaceRecord*>(qvtest::objectOfHandle(*read.db, 0xF25));
  ASSERT_NE(face, nullptr);
  // Reading has to make the mesh the owner of its records, not the model space in whose section
  // they stand.
  EXPECT_EQ(face->ownerId(), mesh->objectId());
  short second = 0;
  EXPECT_EQ(face->getVertexAt(1, second), QVDB::eOk);
  // The sign survives the read. Losing it would show an edge that the file hides.
  EXPECT_EQ(second, -2);
  auto* vertex = dynamic_cast<QVDbPolyFaceMeshVertex*>(qvtest::objectOfHandle(*read.db, 0xF23));
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->position(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(QVDbPolyFaceMeshVertexImpl::getImpl(vertex)->getVertexFlags(), 192);
}

TEST_F(PolyFaceMeshTest, XmlDumpWritesTheCountsThenTheListAndTheVertexItsOwnMarker) {
  QVDbPolyFaceMesh* mesh = add(kSquare + std::vector<Item>{F(1, 2, 3, 4)});
  qvtest::RecordingXmlFiler filer;
  mesh->WriteXmlDump(filer);
  // Drops the lines that the base classes write ahead of this marker, so a change in their output
  // does not touch this test.
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbPolyFaceMesh code=100");
  // Must stop the test on a short dump, since the next check steps three lines past the beginning.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbPolyFaceMesh code=100", "WriteInt16 Vertexes=4 code=-1",
                   "WriteInt16 Faces=1 code=-1"}));

  // The vertex's flags stand under the marker of the 3D polyline vertex. Its own marker follows
  // with no field below it.
  QVDbPolyFaceMeshVertex vertex;
  qvtest::RecordingXmlFiler vertexFiler;
  vertex.WriteXmlDump(vertexFiler);
  const Lines vertexLines =
      linesFrom(vertexFiler.lines(), "WriteSubclassMarker SubclassMarker=QvDb3dPolylineVertex code=100");
  EXPECT_EQ(vertexLines, (Lines{"WriteSubclassMarker SubclassMarker=QvDb3dPolylineVertex code=100",
                                "WriteUInt8 VertexFlags=32 code=-1",
                                "WriteSubclassMarker SubclassMarker=QvDbPolyFaceMeshVertex code=100"}));
}

// --- drawing

TEST_F(PolyFaceMeshTest, FaceRecordsDrawAsTheFacesOfOneShell) {
  const struct {
    const char* what;
    // The 0 and the repeated corner are tested on the signed values. F(1, 2, 3, 3) loses its
    // fourth corner and is a triangle, while in F(1, 2, 3, -3) the -3 differs from 3, so the face
    // keeps four corners and the last two name the same point.
    std::vector<Item> items;
    bool splframe;
    // For each face its number of corners, then the corners counted from 0: F(1, 2, 3, 0) gives 3,
    // 0, 1, 2.
    std::vector<int> faces;
    // One flag for each corner taken, for the edge that starts there. F(1, -2, 3, 4) gives 1, 0,
    // 1, 1, which hides the edge from vertex 2 to vertex 3. With SPLFRAME on, the sign is ignored.
    std::vector<int> edgeVisibility;
  } kCases[] = {
      {"a triangle", kSquare + std::vector<Item>{F(1, 2, 3, 0)}, false, {3, 0, 1, 2}, {1, 1, 1}},
      {"a fourth corner equal to the third", kSquare + std::vector<Item>{F(1, 2, 3, 3)}, false, {3, 0, 1, 2},
       {1, 1, 1}},
      {"a 0 ends the face", kSquare + std::vector<Item>{F(1, 2, 0, 4)}, false, {2, 0, 1}, {1, 1}},
      {"a negative index hides its edge", kSquare + std::vector<Item>{F(1, -2, 3, 4)}, false, {4, 0, 1, 2, 3},
       {1, 0, 1, 1}},
      {"SPLFRAME shows every edge", kSquare + std::vector<Item>{F(1, -2, 3, 4)}, true, {4, 0, 1, 2, 3},
       {1, 1, 1, 1}},
      {"a fourth corner differing only in sign is taken", kSquare + std::vector<Item>{F(1, 2, 3, -3)}, false,
       {4, 0, 1, 2, 2}, {1, 1, 1, 0}},
      {"a first index of 0 leaves the face out", kSquare + std::vector<Item>{F(0, 1, 2, 3), F(2, 3, 4, 0)}, false,
       {3, 1, 2, 3}, {1, 1, 1}},
      {"an index beyond the point vertices leaves the face out",
       kSquare + std::vector<Item>{F(1, 2, 5, 0), F(-40, 1, 2, 0), F(1, 2, 4, 0)}, false, {3, 0, 1, 3}, {1, 1, 1}},
      {"a face before the vertices it names is left out",
       std::vector<Item>{P(0, 0), F(1, 2, 3, 0)} + std::vector<Item>{P(1, 0), P(1, 1), F(3, 2, 1, 0)}, false,
       {3, 2, 1, 0}, {1, 1, 1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    setSplframe(c.splframe);
    // Corners are judged against the point vertices met so far in the list. In the last case the
    // first face comes after one point and names 2 and 3, so it is left out, while F(3, 2, 1, 0)
    // comes after all three and is drawn.
    QVDbPolyFaceMesh* mesh = add(c.items);
    qvtest::Recorder recorder(&drawing.db);
    EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
    const qvtest::Primitive& shell = theShell(recorder);
    EXPECT_EQ(shell.faces, c.faces);
    EXPECT_EQ(shell.visibility, c.edgeVisibility);
    EXPECT_EQ(shell.lineType, drawing.db.getLinetypeContinuousId());
  }
  setSplframe(false);
}

TEST_F(PolyFaceMeshTest, MarkersRunOverTheWholeMeshUnlessDragging) {
  // The middle face starts with 0 and is left out. The last one is invisible but still belongs to
  // the shell, marked by its face visibility of 0.
  const std::vector<Item> items =
      kSquare + std::vector<Item>{F(1, 2, 3, 0), F(0, 2, 3, 4), colored(hidden(F(1, 3, 4, 0)), 5)};
  QVDbPolyFaceMesh* mesh = add(items);
  for (bool dragging : {false, true}) {
    SCOPED_TRACE(dragging ? "dragging" : "not dragging");
    qvtest::Recorder recorder(&drawing.db);
    recorder.setDragging(dragging);
    EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
    const qvtest::Primitive& shell = theShell(recorder);
    EXPECT_EQ(shell.points.size(), 4u);
    EXPECT_EQ(shell.faces, (std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3}));
    if (dragging) {
      EXPECT_TRUE(shell.markers.empty());
      EXPECT_TRUE(shell.faceMarkers.empty());
    } else {
      // The nth marker is 4n + 2, counted from 1. The two triangles have six edges, 6 to 26,
      // numbered on from one face to the next. The faces have a count of their own, 6 and 10, in
      // which the face left out takes no number.
      EXPECT_EQ(shell.markers, (std::vector<long>{6, 10, 14, 18, 22, 26}));
      EXPECT_EQ(shell.faceMarkers, (std::vector<long>{6, 10}));
    }
    // The face data is there with or without dragging, which drops the markers alone. The lists
    // have one entry for each face drawn: the first keeps color 256, the second has its own 5.
    EXPECT_EQ(shell.faceColors, (std::vector<unsigned short>{256, 5}));
    EXPECT_EQ(shell.faceVisibility, (std::vector<int>{1, 0}));
    EXPECT_EQ(shell.faceLayers, (std::vector<QVDbObjectId>{drawing.layerZero, drawing.layerZero}));
  }
}

TEST_F(PolyFaceMeshTest, TooLittleToDrawOrAnAbortDrawsNothing) {
  const struct {
    const char* what;
    std::vector<Item> items;
    // Here -1 stands for a draw that is not aborted, 0 aborts before the walk and 3 partway
    // through it.
    int abortAfter;
  } kCases[] = {
      {"two point vertices", std::vector<Item>{P(0, 0), P(1, 0), F(1, 2, 0, 0)}, -1},
      {"no face record", kSquare, -1},
      {"only faces left out", kSquare + std::vector<Item>{F(0, 1, 2, 3), F(1, 2, 9, 0)}, -1},
      {"an abort before the walk", kSquare + std::vector<Item>{F(1, 2, 3, 0)}, 0},
      {"an abort during the walk", kSquare + std::vector<Item>{F(1, 2, 3, 0)}, 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    QVDbPolyFaceMesh* mesh = add(c.items);
    qvtest::Recorder recorder(&drawing.db);
    recorder.abortAfter(c.abortAfter);
    // The result is true even when nothing is drawn or the draw is aborted. An abort during the
    // walk must not leave part of a shell behind. Two point vertices are too few even for a face
    // that names both, while three are enough.
    EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
    EXPECT_TRUE(recorder.primitives().empty());
  }
  // Without a database in the context the mesh's own serves.
  QVDbPolyFaceMesh* mesh = add(kSquare + std::vector<Item>{F(1, 2, 3, 0)});
  qvtest::Recorder recorder(nullptr);
  EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
  EXPECT_EQ(theShell(recorder).lineType, drawing.db.getLinetypeContinuousId());
}

// --- explode

struct Exploded {
  // A 3D face has four corners, so a shorter face record fills the rest with its last one: F(4, 2,
  // 0, 0) gives d, b, b, b.
  QVGePoint3d corners[4];
  bool visible[4];
};

Exploded cornersOf(const QVDbFace& face) {
  Exploded e{};
  for (unsigned short i = 0; i < 4; ++i) {
    face.getVertexAt(i, e.corners[i]);
    face.isEdgeVisibleAt(i, e.visible[i]);
  }
  return e;
}

TEST_F(PolyFaceMeshTest, ExplodeGivesA3dFaceForEachFaceRecordThatNamesEarlierVertices) {
  const QVGePoint3d a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  const struct {
    const char* what;
    std::vector<Item> items;
    // A repeated corner takes over the visibility of the corner it repeats. F(1, 2, -3, 0) gives
    // a, b, c, c, with both the edge from c to c and the closing edge from c to a hidden.
    std::vector<Exploded> faces;
  } kCases[] = {
      {"a quadrilateral with a hidden edge", kSquare + std::vector<Item>{F(1, -2, 3, 4)},
       {{{a, b, c, d}, {true, false, true, true}}}},
      {"a triangle repeats its last corner, which closes it", kSquare + std::vector<Item>{F(1, 2, -3, 0)},
       {{{a, b, c, c}, {true, true, false, false}}}},
      {"two corners", kSquare + std::vector<Item>{F(4, 2, 0, 0)}, {{{d, b, b, b}, {true, true, true, true}}}},
      {"faces left out", kSquare + std::vector<Item>{F(0, 1, 2, 3), F(1, 2, 5, 0), F(1, 2, 3, 4)},
       {{{a, b, c, d}, {true, true, true, true}}}},
      {"a face before the vertices it names", std::vector<Item>{P(0, 0), P(1, 0), F(1, 2, 3, 0), P(1, 1)}, {}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    QVDbPolyFaceMesh* mesh = add(k.items);
    QVArray<QVRxObject*> pieces;
    // Shows that `explode()` adds to the array and does not clear it. The null must still be first
    // afterwards, and the new faces start at index 1.
    pieces.push_back(nullptr);
    // Success is expected even when every face is left out and no piece is added.
    ASSERT_EQ(mesh->explode(pieces), QVDB::eOk);
    ASSERT_EQ(pieces.size(), 1 + k.faces.size());
    EXPECT_EQ(pieces[0], nullptr);
    for (std::size_t i = 0; i < k.faces.size(); ++i) {
      // The pieces belong to the caller, so the test deletes them.
      std::unique_ptr<QVRxObject> piece(pieces[static_cast<unsigned>(i + 1)]);
      auto* face = dynamic_cast<QVDbFace*>(piece.get());
      ASSERT_NE(face, nullptr);
      const Exploded got = cornersOf(*face);
      for (unsigned short j = 0; j < 4; ++j) {
        EXPECT_EQ(got.corners[j], k.faces[i].corners[j]) << j;
        EXPECT_EQ(got.visible[j], k.faces[i].visible[j]) << j;
      }
    }
  }
}

TEST_F(PolyFaceMeshTest, ExplodedFacesTakeTheMeshsPropertiesNotTheFaceRecords) {
  const QVDbObjectId meshLayer = drawing.addLayer(L"MESH");
  const QVDbObjectId faceLayer = drawing.addLayer(L"FACES");
  // The colors 1 and 2 of the records differ from the mesh's 6, so a face that took its record's
  // color would be noticed.
  QVDbPolyFaceMesh* mesh = add(kSquare + std::vector<Item>{colored(F(1, 2, 3, 0), 1), colored(F(1, 3, 4, 0), 2)});
  mesh->setLayer(meshLayer, false);
  mesh->setColorIndex(6, false);
  std::unique_ptr<QVDbObjectIterator> it(mesh->vertexIterator());
  // The iterator also passes the four point vertices, and the cast picks out the face records.
  // They get their layer after the mesh has its own, so the two differ when the mesh is exploded.
  for (; !it->done(); it->step())
    if (auto* record = dynamic_cast<QVDbFaceRecord*>(it->entity(QVDB::kForWrite)))
      record->setLayer(faceLayer, false);
  QVArray<QVRxObject*> pieces;
  ASSERT_EQ(mesh->explode(pieces), QVDB::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  for (QVRxObject* piece : pieces) {
    // Takes ownership before the checks, since a failed ASSERT leaves the test at once.
    std::unique_ptr<QVRxObject> owned(piece);
    auto* face = dynamic_cast<QVDbFace*>(piece);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->layerId(), meshLayer);
    EXPECT_EQ(face->colorIndex(), 6);
    EXPECT_EQ(face->linetypeId(), mesh->linetypeId());
  }
}

}  // namespace
