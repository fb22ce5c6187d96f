// Polygon meshes: the class and its vertex, the DWG record, the DXF groups
// and the XML dump of the header, the point grid drawn and exploded (closing
// rows and columns, padding, dropped rows, fit or simple grid), and the
// straightening and surface fitting of the vertices.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolygonMesh.h>

#include "Curves/DbPolygonMeshImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Points = std::vector<QVGePoint3d>;

// The tests read sizes, flags and fit type through the implementation object because the public
// mSize and nSize throw as not implemented, while setMSize and setNSize on the same class work.
QVDbPolygonMeshImpl* implOf(QVDbPolygonMesh* mesh) { return QVDbPolygonMeshImpl::getImpl(mesh); }

// The raw bits matter in these tests: 64 marks a mesh vertex, 16 a control vertex and 8 a fit
// vertex. A plain vertex therefore reads 64, a control vertex 80 and a fit vertex 72.
std::uint8_t flagsOf(const QVDbPolygonMeshVertex* vertex) {
  return QVDbPolygonMeshVertexImpl::getImpl(vertex)->getVertexFlags();
}

// Point k of a grid: row k / columns, column k % columns, height k.
QVGePoint3d gridPoint(int k, int columns) { return QVGePoint3d(k % columns, k / columns, k); }

// The height equals the index, so no two points coincide and a swapped or repeated grid point
// shows up in a comparison. With four columns, point 7 is (3, 1, 7). Since k is row * columns +
// column, the points also lie in one plane, which the Bezier test relies on.
Points gridPoints(int count, int columns) {
  Points points;
  for (int k = 0; k < count; ++k)
    points.push_back(gridPoint(k, columns));
  return points;
}

// Position and flags are copied out by value, so a test can compare a mesh before and after an
// operation that removes vertices.
struct Seen {
  QVGePoint3d position;
  std::uint8_t flags;
};

// GoogleTest builds a new fixture for each test, so header variables and meshes left in the
// drawing by one test do not reach the next. Meshes added in one test's loop do share a drawing.
class PolygonMeshTest : public ::testing::Test {
 protected:
  // A mesh of model space with simple vertices at the points.
  QVDbPolygonMesh* add(short m, short n, const Points& points, short flags = 0) {
    // The mesh has to enter the database before its vertices are appended. On a mesh outside a
    // database appendVertex reports eNullObjectId, which the check in append would fail.
    auto* mesh = new QVDbPolygonMesh;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, mesh, drawing.modelSpace), QVDB::eOk);
    mesh->setMSize(m);
    mesh->setNSize(n);
    // The extra flags are joined to the 16 a new mesh already carries, so passing 1 | 32 (closed
    // in M and in N) gives 49. Assigning them directly would lose the 16.
    implOf(mesh)->setPolyFlags(static_cast<short>(implOf(mesh)->polyFlags() | flags));
    append(mesh, points, QVDB::kVertex3dSimple);
    return mesh;
  }
  // The order of the points is the order of the vertices, and the grid is filled row by row from
  // it. Appending with the fit type also sets bit 4 in the mesh flags as a side effect.
  static void append(QVDbPolygonMesh* mesh, const Points& points, QVDB::Vertex3dType type) {
    for (const QVGePoint3d& p : points) {
      auto* vertex = new QVDbPolygonMeshVertex;
      vertex->setPosition(p);
      QVDbObjectId id;
      EXPECT_EQ(mesh->appendVertex(vertex, id, type), QVDB::eOk);
    }
  }
  static std::vector<Seen> seen(const QVDbPolygonMesh* mesh) {
    std::vector<Seen> result;
    // The caller owns the iterator that vertexIterator returns, so it is held in a smart pointer.
    // It visits simple, control and fit vertices alike, in the order they were appended.
    std::unique_ptr<QVDbObjectIterator> it(mesh->vertexIterator());
    for (; !it->done(); it->step()) {
      const auto* vertex = dynamic_cast<const QVDbPolygonMeshVertex*>(it->entity());
      result.push_back({vertex->position(), flagsOf(vertex)});
    }
    return result;
  }
  // The one mesh primitive the mesh draws, or null when it draws nothing.
  std::unique_ptr<qvtest::Primitive> drawn(QVDbPolygonMesh* mesh) {
    qvtest::Recorder recorder(&drawing.db);
    // worldDraw returns true for a degenerate mesh too, so the recorded primitives, not the return
    // value, tell whether something was drawn.
    EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
    if (recorder.primitives().empty())
      return nullptr;
    EXPECT_EQ(recorder.primitives().size(), 1u);
    EXPECT_EQ(recorder.primitives()[0].kind, "mesh");
    // The primitive is copied because the recorder that holds it ends with this function.
    return std::make_unique<qvtest::Primitive>(recorder.primitives()[0]);
  }
  qvtest::EntityDrawing drawing;
};

// --- the classes

TEST_F(PolygonMeshTest, ANewMeshIsAPolygonMeshOfNoSizeAndItsVertexAMeshVertex) {
  QVDbPolygonMesh mesh;
  EXPECT_EQ(implOf(&mesh)->polyFlags(), 16);
  EXPECT_EQ(implOf(&mesh)->fitType(), 0);
  EXPECT_EQ(implOf(&mesh)->mSize(), 0);
  EXPECT_EQ(mesh.mSurfaceDensity(), 0);
  EXPECT_EQ(mesh.polyMeshType(), QVDB::kSimpleMesh);
  // Only the mesh's own vertex class is accepted as a subentity: the 3D polyline vertex is
  // refused, and a null class gives false instead of failing.
  EXPECT_TRUE(implOf(&mesh)->isValidSubentityClass(QVDbPolygonMeshVertex::desc()));
  EXPECT_FALSE(implOf(&mesh)->isValidSubentityClass(QVDb3dPolylineVertex::desc()));
  EXPECT_FALSE(implOf(&mesh)->isValidSubentityClass(nullptr));

  struct Class {
    QVRxClass* cls;
    int dwgType;
    const wchar_t* name;
    const wchar_t* dxfName;
  };
  const Class classes[] = {{QVDbPolygonMesh::desc(), 30, L"AcDbPolygonMesh", L"POLYLINE"},
                           {QVDbPolygonMeshVertex::desc(), 12, L"AcDbPolygonMeshVertex", L"VERTEX"}};
  for (const Class& c : classes) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(getDwgType(c.cls), c.dwgType);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->dxfName(), c.dxfName);
  }
  EXPECT_TRUE(QVDbPolygonMeshVertex::desc()->isDerivedFrom(QVDbVertex::desc()));
  EXPECT_EQ(mesh.queryX(QVDbPolygonMesh::desc()), &mesh);

  QVDbPolygonMeshVertex vertex;
  EXPECT_EQ(flagsOf(&vertex), 64);
  EXPECT_EQ(vertex.vertexType(), QVDB::kVertex3dSimple);
}

TEST_F(PolygonMeshTest, TheVertexTypeComesFromTheControlAndFitBitsAndSettingItKeepsTheRest) {
  struct Case {
    std::uint8_t flags;
    QVDB::Vertex3dType type;
  };
  // The control bit is looked at before the fit bit, so 8 | 16 gives a control vertex. The mesh
  // vertex bit 64 plays no part: flags of 0 still give a simple vertex.
  const Case derived[] = {{64, QVDB::kVertex3dSimple}, {64 | 8, QVDB::kVertex3dFit}, {64 | 16, QVDB::kVertex3dControl},
                          {8 | 16, QVDB::kVertex3dControl}, {0, QVDB::kVertex3dSimple}};
  for (const Case& c : derived) {
    QVDbPolygonMeshVertex vertex;
    QVDbPolygonMeshVertexImpl::getImpl(&vertex)->setVertexFlags(c.flags);
    EXPECT_EQ(vertex.vertexType(), c.type) << int(c.flags);
  }
  struct Set {
    std::uint8_t before;
    int type;
    std::uint8_t after;
    std::string thrown;
  };
  // A new type replaces both type bits and leaves the others: 64 | 16 | 1 set to fit becomes 64 |
  // 8 | 1, that is 81 becomes 73. The values 3 and -1 name no vertex type; they throw, and the old
  // flags must survive.
  const Set sets[] = {{64 | 8, QVDB::kVertex3dControl, 64 | 16, "(nothing thrown)"},
                      {64 | 16 | 1, QVDB::kVertex3dFit, 64 | 8 | 1, "(nothing thrown)"},
                      {64 | 24, QVDB::kVertex3dSimple, 64, "(nothing thrown)"},
                      {64 | 8, 3, 64 | 8, "Invalid Input"},
                      {64, -1, 64, "Invalid Input"}};
  for (const Set& s : sets) {
    SCOPED_TRACE(s.type);
    QVDbPolygonMeshVertex vertex;
    QVDbPolygonMeshVertexImpl::getImpl(&vertex)->setVertexFlags(s.before);
    // The type is kept as an int in the table and cast here, so that values outside the
    // enumeration can be passed.
    EXPECT_EQ(qvtest::thrownText([&] {
                QVDbPolygonMeshVertexImpl::setVertexType(&vertex, static_cast<QVDB::Vertex3dType>(s.type));
              }),
              s.thrown);
    EXPECT_EQ(flagsOf(&vertex), s.after);
  }
}

TEST_F(PolygonMeshTest, AppendingAFitVertexMarksTheMeshFittedAndOutsideADatabaseGivesNoId) {
  QVDbPolygonMesh* mesh = add(2, 2, {});
  auto* vertex = new QVDbPolygonMeshVertex;
  QVDbObjectId id;
  // A control vertex gets an id but leaves the mesh flags at 16; only the fit vertex appended next
  // adds bit 4 and makes them 20.
  EXPECT_EQ(mesh->appendVertex(vertex, id, QVDB::kVertex3dControl), QVDB::eOk);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(implOf(mesh)->polyFlags(), 16);
  EXPECT_EQ(mesh->appendVertex(new QVDbPolygonMeshVertex, id, QVDB::kVertex3dFit), QVDB::eOk);
  EXPECT_EQ(implOf(mesh)->polyFlags(), 16 | 4);
  EXPECT_EQ(seen(mesh).size(), 2u);
  EXPECT_EQ(seen(mesh)[1].flags, 64 | 8);

  // Without a database no id can be given, and the status says so, yet the vertex is appended all
  // the same. A caller must not read eNullObjectId as a sign that the mesh stayed unchanged.
  QVDbPolygonMesh outside;
  QVDbPolygonMeshVertex kept;
  kept.setPosition(QVGePoint3d(1, 2, 3));
  EXPECT_EQ(outside.appendVertex(&kept), QVDB::eNullObjectId);
  ASSERT_EQ(seen(&outside).size(), 1u);
  EXPECT_EQ(seen(&outside)[0].position, QVGePoint3d(1, 2, 3));
}

TEST_F(PolygonMeshTest, TheRestIsNotImplemented) {
  QVDbPolygonMesh* mesh = add(2, 2, {});
  QVDbPolygonMeshVertex* vertex = nullptr;
  // Each call is paired with the name expected in its message. The lambdas capture the mesh and
  // vertex pointers by reference, so both must outlive the loop that runs them.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"isMClosed", [&] { mesh->isMClosed(); }},
      {"isNClosed", [&] { mesh->isNClosed(); }},
      {"makeMOpen", [&] { mesh->makeMOpen(); }},
      {"makeNOpen", [&] { mesh->makeNOpen(); }},
      {"mSize", [&] { mesh->mSize(); }},
      {"nSize", [&] { mesh->nSize(); }},
      {"setMSurfaceDensity", [&] { mesh->setMSurfaceDensity(3); }},
      {"setNSurfaceDensity", [&] { mesh->setNSurfaceDensity(3); }},
      {"openVertex", [&] { mesh->openVertex(vertex, QVDbObjectId(), QVDB::kForRead); }},
  };
  for (const auto& call : calls)
    EXPECT_EQ(qvtest::thrownText(call.second), qvtest::notImplementedText(call.first));
}

// --- DWG, DXF and XML

TEST_F(PolygonMeshTest, TheDwgRecordHoldsFlagsTypeSizesAndDensitiesInOrder) {
  struct Case {
    short flags;
    short fitType;
    short m, n, mDensity, nDensity;
  };
  // The last case goes to the edges of 16 bits. The fields are written signed but held unsigned
  // after reading, so a size of -1 comes back as 65535 and a density of -32768 as 32768.
  const Case cases[] = {{16 | 1 | 32, 0, 3, 4, 0, 0}, {16 | 4, 6, 5, 6, 7, 8}, {16, 8, -1, 32767, -32768, 2}};
  for (const Case& c : cases) {
    for (int version : {24, 25, 27, 33}) {
      SCOPED_TRACE(std::to_string(c.fitType) + " " + std::to_string(version));
      QVDbPolygonMesh* mesh = add(c.m, c.n, {});
      // This replaces the flags instead of adding to them, so each case spells out the 16 itself.
      implOf(mesh)->setPolyFlags(c.flags);
      implOf(mesh)->setFitType(c.fitType);
      implOf(mesh)->setMSurfaceDensity(c.mDensity);
      implOf(mesh)->setNSurfaceDensity(c.nDensity);
      const qvtest::Record record = qvtest::entityRecord(drawing, *mesh, version);
      auto fields = qvtest::kindFields(drawing, record);
      // Each read moves the filer on by one field, so this list is also the order in the record:
      // the fit type comes second here, whereas DXF writes it last, as group 75.
      for (short expected : {c.flags, c.fitType, c.m, c.n, c.mDensity, c.nDensity})
        EXPECT_EQ(fields->ReadInt16(), expected);
      // Reading goes into a second mesh whose sizes are zero, so no expected value can be left
      // over from the mesh that was written.
      QVDbPolygonMesh* back = add(0, 0, {});
      // Besides the status, the helper reports whether the record was consumed whole; a reader
      // that skips a field could otherwise still return eOk.
      bool whole = false;
      ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      EXPECT_EQ(implOf(back)->polyFlags(), c.flags);
      EXPECT_EQ(implOf(back)->fitType(), c.fitType);
      EXPECT_EQ(implOf(back)->mSize(), static_cast<unsigned short>(c.m));
      EXPECT_EQ(implOf(back)->nSize(), static_cast<unsigned short>(c.n));
      EXPECT_EQ(back->mSurfaceDensity(), static_cast<unsigned short>(c.mDensity));
      EXPECT_EQ(back->nSurfaceDensity(), static_cast<unsigned short>(c.nDensity));
    }
  }
}

TEST_F(PolygonMeshTest, DxfGroupsWriteTheDummyPointAndFlagsAlwaysAndTheRestWhenNotZero) {
  struct Case {
    const char* what;
    int version;
    short flags;
    short fitType;
    short m, n, mDensity, nDensity;
    Lines expected;
  };
  // The 16 is added on output even when the stored flags lack it: 0 is written as 16, 1 | 32 as 49
  // and 4 as 20. Groups 71 to 75 are left out when their value is zero, which is why the empty
  // mesh ends at group 70.
  const Case cases[] = {
      {"empty", 33, 0, 0, 0, 0, 0, 0, {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 16"}},
      {"closed 3 by 4", 33, 1 | 32, 0, 3, 4, 0, 0,
       {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 49", "71 Int16 3", "72 Int16 4"}},
      {"fitted, R12", 16, 4, 6, 4, 4, 7, 9,
       {"66 Int16 1", "10 Point3d 0,0,0", "70 Int16 20", "71 Int16 4", "72 Int16 4", "73 Int16 7", "74 Int16 9",
        "75 Int16 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(c.m, c.n, {});
    implOf(mesh)->setPolyFlags(c.flags);
    implOf(mesh)->setFitType(c.fitType);
    implOf(mesh)->setMSurfaceDensity(c.mDensity);
    implOf(mesh)->setNSurfaceDensity(c.nDensity);
    qvtest::expectSubclassGroups(*implOf(mesh), drawing.controller(c.version), "AcDbPolygonMesh", c.expected);
  }
}

TEST_F(PolygonMeshTest, ABagFilerIsNotServedBeyondTheFlags) {
  // The sizes are not zero, so groups 71 and 72 would follow in an ordinary file. That makes the
  // last recorded line proof that the bag filer stops right after the flags.
  QVDbPolygonMesh* mesh = add(3, 3, {});
  RecordingDxfFiler filer(QVDB::kBagFiler);
  filer.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { implOf(mesh)->dxfOutFields(&filer); }),
            qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(filer.lines().back(), "70 Int16 16");
}

TEST_F(PolygonMeshTest, DxfInputTakesTheHeaderAndDropsTheFixedGroups) {
  struct Case {
    const char* what;
    int version;
    std::vector<DxfItem> items;
    short flags, fitType, m, n, mDensity, nDensity;
    int color;
  };
  const DxfItem marker = DxfItem::ofText(100, QVDB::String(L"AcDbPolygonMesh"));
  // Groups 66, 10 and 210 are accepted but leave no trace in the mesh. Without a group 70 the
  // flags stay at the 16 of a new mesh, and without a group 62 the color stays 256, which is
  // ByLayer. Under another class's marker the input still returns eOk, but group 71 is not taken,
  // so M remains 0.
  const Case cases[] = {
      {"all groups",
       33,
       {marker, DxfItem::ofInt(66, 1, "Int16"), qvtest::dxfTriple(10, "Point3d", 0, 0, 0),
        DxfItem::ofInt(70, 16 | 4 | 1, "Int16"), DxfItem::ofInt(71, 4, "Int16"), DxfItem::ofInt(72, 5, "Int16"),
        DxfItem::ofInt(73, 6, "Int16"), DxfItem::ofInt(74, 7, "Int16"), DxfItem::ofInt(75, 8, "Int16"),
        qvtest::dxfTriple(210, "Vector3d", 0, 0, 1), DxfItem::ofInt(62, 3, "Int16")},
       21, 8, 4, 5, 6, 7, 3},
      {"old file", 21, {marker, DxfItem::ofInt(66, 1, "Int16"), DxfItem::ofInt(71, 2, "Int16")}, 16, 0, 2, 0, 0, 0,
       256},
      {"another kind's marker",
       33,
       {DxfItem::ofText(100, QVDB::String(L"AcDbPolyFaceMesh")), DxfItem::ofInt(71, 4, "Int16")},
       16, 0, 0, 0, 0, 0, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDxfFiler filer(c.items);
    filer.setController(&drawing.controller(c.version));
    QVDbPolygonMesh* mesh = add(0, 0, {});
    ASSERT_EQ(implOf(mesh)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(implOf(mesh)->polyFlags(), c.flags);
    EXPECT_EQ(implOf(mesh)->fitType(), c.fitType);
    EXPECT_EQ(implOf(mesh)->mSize(), c.m);
    EXPECT_EQ(implOf(mesh)->nSize(), c.n);
    EXPECT_EQ(mesh->mSurfaceDensity(), c.mDensity);
    EXPECT_EQ(mesh->nSurfaceDensity(), c.nDensity);
    EXPECT_EQ(mesh->colorIndex(), c.color);
  }
}

TEST_F(PolygonMeshTest, XmlDumpWritesTheHeaderBeforeTheVertices) {
  QVDbPolygonMesh* mesh = add(3, 4, {QVGePoint3d(1, 2, 3)}, 1);
  implOf(mesh)->setFitType(5);
  implOf(mesh)->setMSurfaceDensity(6);
  implOf(mesh)->setNSurfaceDensity(7);
  qvtest::RecordingXmlFiler filer;
  mesh->WriteXmlDump(filer);
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbPolygonMesh code=100");
  // This has to stop the test, not just record a failure, because the next check reads seven lines
  // from the start of the vector.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbPolygonMesh code=100", "WriteUInt16 PolyFlags=17 code=-1",
                   "WriteInt16 FitType=5 code=-1", "WriteInt16 MeshM=3 code=-1", "WriteInt16 MeshN=4 code=-1",
                   "WriteInt16 MeshMDensity=6 code=-1", "WriteInt16 MeshNDensity=7 code=-1"}));
  // The vertex follows in an element of its own, as a 3D polyline vertex
  // dumps itself.
  const std::string flags = "WriteUInt8 VertexFlags=64 code=-1";
  bool vertexFlags = false;
  // Only the end of the line is compared, since the vertex's element puts text before it. The size
  // test comes first so that the unsigned subtraction cannot wrap around on a shorter line.
  for (const std::string& line : lines)
    vertexFlags = vertexFlags || (line.size() > flags.size() && line.substr(line.size() - flags.size()) == flags);
  EXPECT_TRUE(vertexFlags);
}

// --- the grid

TEST_F(PolygonMeshTest, TheDrawnGridClosesPadsAndDropsRows) {
  const QVGePoint3d O(0, 0, 0);
  struct Case {
    const char* what;
    short m, n;
    int vertices;
    short flags;
    // These are the sizes as drawn, with the closing row or column counted: 3 by 4 closed both
    // ways is 4 by 5.
    unsigned rows, columns;
    // Indices of the grid points (-1 an origin point).
    std::vector<int> points;
    std::vector<int> faceVisibility;
  };
  // Seven vertices in rows of four fill one row and start a second, so two rows remain of three
  // and index 7 is padded with the origin. A face is hidden when one of its corners is padding. In
  // the case padded and closed in M, indices 10 and 11 are padding, so the faces touching them are
  // hidden in the second band and again in the closing band. Without padding no visibility list is
  // sent at all.
  const Case cases[] = {
      {"3 by 4", 3, 4, 12, 0, 3, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
      {"closed in N", 3, 4, 12, 32, 3, 5, {0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 8, 9, 10, 11, 8}, {}},
      {"closed in M and N",
       3,
       4,
       12,
       1 | 32,
       4,
       5,
       {0, 1, 2, 3, 0, 4, 5, 6, 7, 4, 8, 9, 10, 11, 8, 0, 1, 2, 3, 0},
       {}},
      {"one padded point", 3, 4, 11, 0, 3, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}, {1, 1, 1, 1, 1, 0}},
      {"a row dropped", 3, 4, 7, 0, 2, 4, {0, 1, 2, 3, 4, 5, 6, -1}, {1, 1, 0}},
      {"padded and closed in M",
       3,
       4,
       10,
       1,
       4,
       4,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, 0, 1, 2, 3},
       {1, 1, 1, 1, 0, 0, 1, 0, 0}},
      {"surplus vertices are left out", 2, 2, 9, 0, 2, 2, {0, 1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(c.m, c.n, gridPoints(c.vertices, c.n), c.flags);
    const std::unique_ptr<qvtest::Primitive> grid = drawn(mesh);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows, c.rows);
    EXPECT_EQ(grid->columns, c.columns);
    Points expected;
    for (int index : c.points)
      expected.push_back(index < 0 ? O : gridPoint(index, c.n));
    EXPECT_EQ(grid->points, expected);
    EXPECT_EQ(grid->faceVisibility, c.faceVisibility);
    const unsigned faces = (c.rows - 1) * (c.columns - 1);
    // Edges along the rows are counted first, then those between rows. A 3 by 4 grid has 6 faces
    // and 3 * 3 + 2 * 4 = 17 edges.
    const unsigned edges = c.rows * (c.columns - 1) + (c.rows - 1) * c.columns;
    ASSERT_EQ(grid->faceMarkers.size(), faces);
    ASSERT_EQ(grid->markers.size(), edges);
    // Face markers run 5, 9, 13 and edge markers 6, 10, 14. The steps of four keep the two series
    // apart, so a marker never stands for both a face and an edge.
    for (unsigned k = 0; k < faces; ++k)
      EXPECT_EQ(grid->faceMarkers[k], 4 * long(k) + 5);
    for (unsigned k = 0; k < edges; ++k)
      EXPECT_EQ(grid->markers[k], 4 * long(k) + 6);
    EXPECT_EQ(grid->lineType, drawing.db.getLinetypeContinuousId());
  }
}

TEST_F(PolygonMeshTest, DegenerateGridsDrawNothingAndDoNotExplode) {
  struct Case {
    const char* what;
    short m, n;
    int vertices;
  };
  // A grid needs two rows and two columns after rows without vertices are dropped. Three vertices
  // in rows of four reach only one row, and six vertices in rows of 32767 do not fill even the
  // first, so no huge grid is built for them.
  const Case cases[] = {
      {"one row", 1, 4, 4},
      {"one column", 4, 1, 4},
      {"negative sizes", -3, 4, 12},
      {"less than two rows present", 3, 4, 3},
      {"no vertices", 2, 2, 0},
      // Sizes a damaged file may give: the grid is sized by the vertices.
      {"sizes beyond the vertices", 32767, 32767, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(c.m, c.n, gridPoints(c.vertices, 4));
    EXPECT_EQ(drawn(mesh), nullptr);
    QVArray<QVRxObject*> pieces;
    EXPECT_EQ(mesh->explode(pieces), QVDB::eDegenerateGeometry);
    EXPECT_TRUE(pieces.empty());
    // The outputs start at 9 so that the zeros checked below prove that prepareVertices resets
    // them on failure.
    unsigned rows = 9;
    unsigned columns = 9;
    unsigned padded = 9;
    QVGePoint3dArray points;
    EXPECT_EQ(implOf(mesh)->prepareVertices(QVDB::kSimpleMesh, rows, columns, points, padded),
              QVDB::eDegenerateGeometry);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(columns, 0u);
  }
}

TEST_F(PolygonMeshTest, TheFitGridIsDrawnWhenTheTypeHasOneElseTheSimpleGrid) {
  QVDbPolygonMesh* mesh = add(2, 2, gridPoints(4, 2));
  // Control vertices are in neither grid.
  append(mesh, {QVGePoint3d(9, 9, 9)}, QVDB::kVertex3dControl);
  const Points fit = {QVGePoint3d(5, 0, 0), QVGePoint3d(6, 0, 0), QVGePoint3d(7, 0, 0),
                      QVGePoint3d(5, 1, 0), QVGePoint3d(6, 1, 0), QVGePoint3d(7, 1, 0)};
  append(mesh, fit, QVDB::kVertex3dFit);
  // For the fit grid the densities take the place of the mesh sizes: 2 rows of 3 hold exactly the
  // six fit vertices.
  implOf(mesh)->setMSurfaceDensity(2);
  implOf(mesh)->setNSurfaceDensity(3);
  // The fit type selects the fit grid; fit vertices and densities alone do not change the value
  // polyMeshType reports.
  implOf(mesh)->setFitType(6);
  std::unique_ptr<qvtest::Primitive> shown = drawn(mesh);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->points, fit);
  // A fit grid that does not fill two rows falls back to the simple one.
  implOf(mesh)->setMSurfaceDensity(2);
  // Six fit vertices do not fill one row of seven, so fewer than two rows are present and the four
  // simple vertices are drawn instead.
  implOf(mesh)->setNSurfaceDensity(7);
  shown = drawn(mesh);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->points, gridPoints(4, 2));
}

TEST_F(PolygonMeshTest, ExplodeGivesAFaceWithTheMeshPropertiesPerCellAwayFromPadding) {
  struct Case {
    const char* what;
    short m, n;
    int vertices;
    short flags;
    // Corner 0 and corner 2 of each face, as grid indices (-1 the origin).
    std::vector<std::pair<int, int>> faces;
  };
  // Corners 0 and 2 are opposite corners of a cell. Closed in N, the second cell of the 2 by 2
  // grid runs from column 1 back to column 0, which gives corners 1 and 2. In the last case index
  // 5 is padding, so one cell is left out in each of the two bands, leaving 0 to 4 and, across the
  // closing row, 3 to 1.
  const Case cases[] = {
      {"2 by 3", 2, 3, 6, 0, {{0, 4}, {1, 5}}},
      {"3 by 3 with one padded point", 3, 3, 8, 0, {{0, 4}, {1, 5}, {3, 7}}},
      {"closed in N", 2, 2, 4, 32, {{0, 3}, {1, 2}}},
      {"closed in M, padded", 2, 3, 5, 1, {{0, 4}, {3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(c.m, c.n, gridPoints(c.vertices, c.n), c.flags);
    mesh->setColorIndex(5);
    QVArray<QVRxObject*> pieces;
    ASSERT_EQ(mesh->explode(pieces), QVDB::eOk);
    ASSERT_EQ(pieces.size(), c.faces.size());
    for (unsigned i = 0; i < pieces.size(); ++i) {
      // The caller owns the exploded faces, since they are in no database; the smart pointer
      // deletes each one after its checks.
      std::unique_ptr<QVDbFace> face(dynamic_cast<QVDbFace*>(pieces[i]));
      ASSERT_NE(face, nullptr);
      QVGePoint3d first;
      QVGePoint3d third;
      face->getVertexAt(0, first);
      face->getVertexAt(2, third);
      EXPECT_EQ(first, gridPoint(c.faces[i].first, c.n)) << i;
      EXPECT_EQ(third, gridPoint(c.faces[i].second, c.n)) << i;
      EXPECT_EQ(face->colorIndex(), 5);
      EXPECT_EQ(face->layerId(), mesh->layerId());
    }
  }
}

// --- straighten and surface fit

TEST_F(PolygonMeshTest, StraightenDropsTheFitVerticesAndKeepsTheMeshVertexBit) {
  QVDbPolygonMesh* mesh = add(2, 2, {});
  append(mesh, gridPoints(4, 2), QVDB::kVertex3dControl);
  append(mesh, gridPoints(9, 3), QVDB::kVertex3dFit);
  // The fit type must be set for straighten to act. With type 0 it returns eOk and touches
  // nothing, as the plain mesh at the end shows.
  implOf(mesh)->setFitType(6);
  implOf(mesh)->setMSurfaceDensity(3);
  implOf(mesh)->setNSurfaceDensity(3);
  ASSERT_EQ(mesh->straighten(), QVDB::eOk);
  const std::vector<Seen> after = seen(mesh);
  ASSERT_EQ(after.size(), 4u);
  for (const Seen& s : after)
    EXPECT_EQ(s.flags, 64);
  EXPECT_EQ(implOf(mesh)->fitType(), 0);
  // Appending the nine fit vertices had raised the flags to 20; straighten takes bit 4 away again
  // along with the densities.
  EXPECT_EQ(implOf(mesh)->polyFlags(), 16);
  EXPECT_EQ(mesh->mSurfaceDensity(), 0);
  EXPECT_EQ(mesh->nSurfaceDensity(), 0);
  // The former control vertices are the simple grid now.
  const std::unique_ptr<qvtest::Primitive> shown = drawn(mesh);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->points, gridPoints(4, 2));

  // Without a surface type nothing changes.
  QVDbPolygonMesh* plain = add(2, 2, {});
  append(plain, {QVGePoint3d(1, 1, 1)}, QVDB::kVertex3dControl);
  ASSERT_EQ(plain->straighten(), QVDB::eOk);
  EXPECT_EQ(seen(plain)[0].flags, 64 | 16);
}

TEST_F(PolygonMeshTest, SurfaceFitsMakeTheFitGridOfTheTypeAndDensities) {
  struct Case {
    const char* what;
    QVDB::PolyMeshType type;
    short m, n;
    short flags;
    unsigned short mDensity, nDensity;
  };
  // An open direction gets one more vertex than the number asked for, a closed one exactly that
  // number, because its last row would repeat the first. So the cubic fit of 6 by 3 closed in M
  // gives 6 by 4. A Bezier surface is treated as open both ways and gives 4 by 4 from 3 by 3 even
  // with both closing bits set.
  const Case cases[] = {
      {"quadratic", QVDB::kQuadSurfaceMesh, 4, 5, 0, 5, 6},
      {"cubic", QVDB::kCubicSurfaceMesh, 6, 6, 0, 7, 7},
      {"cubic closed in M", QVDB::kCubicSurfaceMesh, 6, 3, 1, 6, 4},
      {"quadratic closed in N", QVDB::kQuadSurfaceMesh, 2, 8, 32, 3, 8},
      {"Bezier ignores closing", QVDB::kBezierSurfaceMesh, 3, 3, 1 | 32, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(4, 5, gridPoints(20, 5), c.flags);
    mesh->setColorIndex(2);
    ASSERT_EQ(mesh->surfaceFit(c.type, c.m, c.n), QVDB::eOk);
    EXPECT_EQ(mesh->polyMeshType(), c.type);
    EXPECT_EQ(implOf(mesh)->polyFlags(), 16 | 4 | c.flags);
    EXPECT_EQ(mesh->mSurfaceDensity(), c.mDensity);
    EXPECT_EQ(mesh->nSurfaceDensity(), c.nDensity);
    const std::vector<Seen> after = seen(mesh);
    // The control vertices stay in the mesh ahead of the fit vertices. In the quadratic case that
    // makes 20 + 5 * 6 = 50 vertices, with the surface starting at index 20.
    ASSERT_EQ(after.size(), 20u + c.mDensity * c.nDensity);
    for (unsigned i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i].flags, i < 20 ? 64 | 16 : 64 | 8) << i;
    std::unique_ptr<qvtest::Primitive> shown = drawn(mesh);
    ASSERT_NE(shown, nullptr);
    // The closing bits still act when the grid is drawn, also for a Bezier surface: its 4 by 4 fit
    // grid is drawn as 5 by 5.
    EXPECT_EQ(shown->rows, c.mDensity + ((c.flags & 1) ? 1u : 0u));
    EXPECT_EQ(shown->columns, c.nDensity + ((c.flags & 32) ? 1u : 0u));
    // Open directions meet the corner vertices of the control grid.
    if (c.flags == 0 || c.type == QVDB::kBezierSurfaceMesh) {
      qvtest::expectNear(after[20].position, gridPoint(0, 5), 1e-9);
      qvtest::expectNear(after.back().position, gridPoint(19, 5), 1e-9);
    }
    // The fit vertices take the mesh's properties.
    std::unique_ptr<QVDbObjectIterator> it(mesh->vertexIterator());
    for (unsigned i = 0; !it->done(); it->step(), ++i) {
      if (i >= 20) {
        EXPECT_EQ(it->entity()->colorIndex(), 2) << i;
      }
    }
  }
}

TEST_F(PolygonMeshTest, ABezierSurfaceOfAPlaneGridIsTheBilinearGrid) {
  // The control grid is a linear map of (row, column), so is the surface.
  QVDbPolygonMesh* mesh = add(3, 3, gridPoints(9, 3));
  ASSERT_EQ(mesh->surfaceFit(QVDB::kBezierSurfaceMesh, 4, 2), QVDB::eOk);
  const std::vector<Seen> after = seen(mesh);
  ASSERT_EQ(after.size(), 9u + 5 * 3);
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 3; ++b) {
      // The parameter a / 4 is stretched over the control rows 0 to 2. Evenly spaced control
      // points make a Bezier surface reproduce a linear map exactly, so a = 1 and b = 1 give row
      // 0.5, column 1 and the point (1, 0.5, 2.5).
      const double row = a * 2.0 / 4;
      const double column = b * 2.0 / 2;
      qvtest::expectNear(after[9 + a * 3 + b].position, QVGePoint3d(column, row, row * 3 + column), 1e-9);
    }
}

TEST_F(PolygonMeshTest, AClosedDirectionWrapsAroundTheControlRing) {
  // Eight rows on a circle of radius 2 around the z axis, closed in M: the
  // surface is a ring, the same at every knot; along N it is straight.
  Points points;
  for (int i = 0; i < 8; ++i) {
    const double angle = i * 3.14159265358979323846 / 4;
    for (double z : {0.0, 1.0, 2.0, 3.0})
      points.push_back(QVGePoint3d(2 * std::cos(angle), 2 * std::sin(angle), z));
  }
  QVDbPolygonMesh* mesh = add(8, 4, points, 1);
  // Eight steps in the closed direction give eight rows, and three in the open one give four
  // columns, hence the 8 * 4 fit vertices expected below.
  ASSERT_EQ(mesh->surfaceFit(QVDB::kCubicSurfaceMesh, 8, 3), QVDB::eOk);
  const std::vector<Seen> after = seen(mesh);
  ASSERT_EQ(after.size(), 32u + 8 * 4);
  // A negative radius means that none has been taken yet; the first fit vertex sets it and the
  // rest are compared with it.
  double radius = -1;
  for (unsigned i = 32; i < after.size(); ++i) {
    const QVGePoint3d& p = after[i].position;
    const double r = std::hypot(p.x, p.y);
    if (radius < 0)
      radius = r;
    EXPECT_NEAR(r, radius, 1e-9) << i;
    // N runs fastest, so the column is the index modulo 4. Four evenly spaced heights under an
    // open cubic give the heights 0, 1, 2 and 3 back at the four fit columns.
    EXPECT_NEAR(p.z, ((i - 32) % 4) * 1.0, 1e-9) << i;
  }
  // The surface stays inside its control ring. At a knot a uniform cubic B-spline weighs three
  // neighbors 1/6, 4/6 and 1/6, which gives 2 * (4 + 2 * cos 45°) / 6, about 1.80.
  EXPECT_LT(radius, 2.0);
  EXPECT_GT(radius, 1.5);
}

TEST_F(PolygonMeshTest, ARefitReplacesTheEarlierFitAndSurplusVerticesStayOutOfTheSurface) {
  QVDbPolygonMesh* mesh = add(3, 3, gridPoints(11, 3));
  // Two steps each way give 3 * 3 = 9 fit vertices. The Bezier refit then makes 4 * 4 = 16, and
  // the total of 27 shows that the nine are gone and the former control vertices serve as the grid
  // again.
  ASSERT_EQ(mesh->surfaceFit(QVDB::kQuadSurfaceMesh, 2, 2), QVDB::eOk);
  ASSERT_EQ(seen(mesh).size(), 11u + 9);
  ASSERT_EQ(mesh->surfaceFit(QVDB::kBezierSurfaceMesh, 3, 3), QVDB::eOk);
  const std::vector<Seen> after = seen(mesh);
  ASSERT_EQ(after.size(), 11u + 16);
  // The two surplus vertices do not reach the surface: its far corner is
  // the grid's ninth vertex.
  qvtest::expectNear(after.back().position, gridPoint(8, 3), 1e-9);
  // Vertices beyond the grid are marked as control vertices too, although the surface does not use
  // them, so they survive the refit.
  EXPECT_EQ(after[10].flags, 64 | 16);
  // Fitting with the simple type straightens the mesh, and the zero sizes are not refused as they
  // would be for a surface.
  ASSERT_EQ(mesh->surfaceFit(QVDB::kSimpleMesh, 0, 0), QVDB::eOk);
  EXPECT_EQ(seen(mesh).size(), 11u);
  EXPECT_EQ(mesh->polyMeshType(), QVDB::kSimpleMesh);
}

TEST_F(PolygonMeshTest, RefusedFitsChangeNothing) {
  struct Case {
    const char* what;
    short m, n;
    int vertices;
    int type;
    short fitM, fitN;
    QVDB::ErrorStatus status;
    std::string thrown;
  };
  // An unknown type throws, so its status keeps the initial eOk; the other cases return
  // eInvalidInput. A cubic needs four control rows and columns, a quadratic three. An open
  // direction adds one vertex: 32767 becomes 32768, past a signed 16-bit value, while 32766 passes
  // that limit but asks for 32767 * 32767 vertices. The last case asks for 1025 * 1025 = 1050625.
  const Case cases[] = {
      {"unknown type", 4, 4, 16, 7, 4, 4, QVDB::eOk, "eInvalidInput"},
      {"one fit row", 4, 4, 16, QVDB::kCubicSurfaceMesh, 1, 4, QVDB::eInvalidInput, "(nothing thrown)"},
      {"grid too small for cubic", 3, 4, 12, QVDB::kCubicSurfaceMesh, 4, 4, QVDB::eInvalidInput, "(nothing thrown)"},
      {"grid too small for quadratic", 4, 2, 8, QVDB::kQuadSurfaceMesh, 4, 4, QVDB::eInvalidInput,
       "(nothing thrown)"},
      {"fewer vertices than the grid", 4, 4, 15, QVDB::kCubicSurfaceMesh, 4, 4, QVDB::eInvalidInput,
       "(nothing thrown)"},
      {"densities beyond 16 bits", 4, 4, 16, QVDB::kBezierSurfaceMesh, 32767, 4, QVDB::eInvalidInput,
       "(nothing thrown)"},
      {"a billion fit vertices", 4, 4, 16, QVDB::kCubicSurfaceMesh, 32766, 32766, QVDB::eInvalidInput,
       "(nothing thrown)"},
      {"just beyond the most fit vertices", 4, 4, 16, QVDB::kBezierSurfaceMesh, 1024, 1024,
       QVDB::eInvalidInput, "(nothing thrown)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolygonMesh* mesh = add(c.m, c.n, gridPoints(c.vertices, c.n));
    QVDB::ErrorStatus status = QVDB::eOk;
    EXPECT_EQ(qvtest::thrownText([&] {
                status = mesh->surfaceFit(static_cast<QVDB::PolyMeshType>(c.type), c.fitM, c.fitN);
              }),
              c.thrown);
    EXPECT_EQ(status, c.status);
    const std::vector<Seen> after = seen(mesh);
    ASSERT_EQ(after.size(), static_cast<size_t>(c.vertices));
    // All flags still being 64 shows that the checks run before the vertices are turned into
    // control vertices, so a refused fit needs no undoing.
    for (const Seen& s : after)
      EXPECT_EQ(s.flags, 64);
    EXPECT_EQ(implOf(mesh)->polyFlags(), 16);
    EXPECT_EQ(mesh->polyMeshType(), QVDB::kSimpleMesh);
  }
  QVDbPolygonMesh outside;
  outside.setMSize(2);
  outside.setNSize(2);
  // This mesh has no vertices either, yet the status is eNoDatabase. The call without arguments
  // takes its type and sizes from the database header, so it cannot work without a database
  // either.
  EXPECT_EQ(outside.surfaceFit(QVDB::kBezierSurfaceMesh, 2, 2), QVDB::eNoDatabase);
  EXPECT_EQ(outside.surfaceFit(), QVDB::eNoDatabase);
}

TEST_F(PolygonMeshTest, TheDefaultFitTakesSurftypeAndSurftab1And2) {
  struct Case {
    short surftype;
    short tab1, tab2;
    QVDB::ErrorStatus status;
    unsigned short mDensity, nDensity;
  };
  // Each density is the SURFTAB value plus one, as in an open direction. An unknown SURFTYPE such
  // as 7 comes back as eInvalidInput, whereas the same value passed to surfaceFit as a type
  // throws. Refused fits leave the densities at 0.
  const Case cases[] = {{8, 3, 5, QVDB::eOk, 4, 6},
                        {5, 2, 2, QVDB::eOk, 3, 3},
                        {7, 3, 5, QVDB::eInvalidInput, 0, 0},
                        {6, 32766, 32766, QVDB::eInvalidInput, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surftype);
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SURFTYPE = c.surftype;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SURFTAB1 = c.tab1;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SURFTAB2 = c.tab2;
    // SURFU and SURFV get a value found in no case, so a fit that took its sizes from them would
    // show the wrong densities.
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SURFU = 9;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SURFV = 9;
    QVDbPolygonMesh* mesh = add(3, 3, gridPoints(9, 3));
    EXPECT_EQ(mesh->surfaceFit(), c.status);
    EXPECT_EQ(mesh->mSurfaceDensity(), c.mDensity);
    EXPECT_EQ(mesh->nSurfaceDensity(), c.nDensity);
  }
}

}  // namespace
