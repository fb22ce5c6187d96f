// The polygon meshes of the shared drawings and of small files an outside
// writer (ezdxf, run as a black box) makes: each an object with its
// vertices, drawn as the grid its vertices make, and the header and every
// vertex the same, to the bit, after DWG and DXF saves.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolygonMesh.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Curves/DbPolygonMeshImpl.h"
#include "Curves/DbPolygonMeshVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Mesh {
  // Stays empty until `fieldsOf()` has found a polygon mesh.
  std::string kind;
  // The header, then each vertex's flags and position, as bits.
  std::vector<std::uint64_t> bits;
  // Counts the entries that really are polygon mesh vertices, so it falls below the length of the
  // list when something else is in it.
  unsigned vertices = 0;
  // The same as values, for DXF, whose text keeps 16 digits.
  std::vector<std::uint64_t> header;
  std::vector<QVGePoint3d> points;
};

// Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 differ, and a NaN equals
// itself. Copying the bytes avoids reading a double through a pointer to another type.
void put(Mesh& mesh, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  mesh.bits.push_back(bits);
}

// Answers false and leaves `mesh` alone for null or an object of another class. Otherwise it
// appends to the vectors, so callers pass a fresh `Mesh` for each object.
bool fieldsOf(const QVDbObject* object, Mesh& mesh) {
  const auto* polygonMesh = dynamic_cast<const QVDbPolygonMesh*>(object);
  if (polygonMesh == nullptr)
    return false;
  const QVDbPolygonMeshImpl* impl = QVDbPolygonMeshImpl::getImpl(polygonMesh);
  mesh.kind = "POLYGONMESH";
  for (int value : {int(impl->polyFlags()), int(impl->fitType()), int(impl->mSize()), int(impl->nSize()),
                    int(impl->mSurfaceDensity()), int(impl->nSurfaceDensity())})
    mesh.bits.push_back(static_cast<std::uint64_t>(value));
  // Copied before the walk, so the header starts with the six sizes and flags. The loop then adds
  // the flags of each vertex, which are integers and can be compared exactly after a DXF save too.
  mesh.header = mesh.bits;
  std::unique_ptr<QVDbObjectIterator> it(polygonMesh->vertexIterator());
  for (; !it->done(); it->step()) {
    const auto* vertex = dynamic_cast<const QVDbPolygonMeshVertex*>(it->entity());
    if (vertex == nullptr) {
      // Stands in for an entry of another class, so the entry still shows in the comparison of
      // bits and is not silently skipped.
      mesh.bits.push_back(~0ull);
      continue;
    }
    ++mesh.vertices;
    mesh.bits.push_back(QVDbPolygonMeshVertexImpl::getImpl(vertex)->getVertexFlags());
    mesh.header.push_back(mesh.bits.back());
    mesh.points.push_back(vertex->position());
    put(mesh, vertex->position().x);
    put(mesh, vertex->position().y);
    put(mesh, vertex->position().z);
  }
  return true;
}

// The meshes of `db` with the handles of `like`: a DXF read keeps no object
// map.
std::map<std::uint64_t, Mesh> meshesWithHandlesOf(QVDbDatabase& db, const std::map<std::uint64_t, Mesh>& like) {
  std::map<std::uint64_t, Mesh> found;
  for (const auto& entry : like) {
    Mesh mesh;
    // A handle with no mesh behind it is left out. The loss then appears in
    // `expectSameThroughText()` as a smaller size and a handle not found.
    if (fieldsOf(qvtest::objectOfHandle(db, entry.first), mesh))
      found[entry.first] = mesh;
  }
  return found;
}

// The meshes of `after` have the header and vertex flags of those of
// `before`, and the positions to the digits a DXF file keeps.
void expectSameThroughText(const std::map<std::uint64_t, Mesh>& before, const std::map<std::uint64_t, Mesh>& after) {
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [handle, mesh] : before) {
    SCOPED_TRACE(handle);
    const auto found = after.find(handle);
    // Must be fatal, because `found` is dereferenced below.
    ASSERT_NE(found, after.end());
    EXPECT_EQ(found->second.header, mesh.header);
    ASSERT_EQ(found->second.points.size(), mesh.points.size());
    for (size_t i = 0; i < mesh.points.size(); ++i) {
      // The allowance grows with the distance from the origin, as rounding to a fixed number of
      // digits does. At (3, 2, 23) the length is about 23.3, so about 2.4e-13 is allowed. The 1
      // keeps it above zero for a point at the origin.
      const double scale = 1.0 + mesh.points[i].asVector().length();
      EXPECT_LE(found->second.points[i].distanceTo(mesh.points[i]), 1e-14 * scale) << i;
    }
  }
}

// The grid the mesh draws: rows, columns and points; no rows when it draws
// nothing.
qvtest::Primitive drawnGrid(QVDbPolygonMesh* mesh, QVDbDatabase* db) {
  qvtest::Recorder recorder(db);
  EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
  EXPECT_LE(recorder.primitives().size(), 1u);
  // Returns a copy, since the recorder ends with this function. A mesh that draws nothing gives a
  // default primitive with an empty kind.
  return recorder.primitives().empty() ? qvtest::Primitive() : recorder.primitives()[0];
}

// The meshes of a database read from a file: through its object map, or,
// for a DXF file, which keeps none, by every handle below the seed.
std::map<std::uint64_t, Mesh> meshesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* entities = nullptr) {
  if (db.fileManager() != nullptr)
    return qvtest::fileObjectFields<Mesh>(db, fieldsOf, entities);
  std::map<std::uint64_t, Mesh> found;
  const auto seed = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed());
  // Handle 0 is the null handle, and the seed is the next one to be given out, so the objects lie
  // between them. Unused handles give null and are passed over.
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    QVDbObject* object = qvtest::objectOfHandle(db, handle);
    Mesh mesh;
    if (object == nullptr || !fieldsOf(object, mesh))
      continue;
    found[handle] = mesh;
    // These pointers refer to objects of `db`, so the database must outlive the map.
    if (entities != nullptr)
      (*entities)[handle] = qvtest::entityOf(object);
  }
  return found;
}

class PolygonMeshDrawings : public qvtest::DrawingSaves {
 protected:
  PolygonMeshDrawings() : DrawingSaves("qv_polygon_mesh_drawings_") {}
};

TEST_P(PolygonMeshDrawings, MeshesAreReadDrawnAndSavedWithTheirVertices) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  // A drawing that asks for recovery is still tested in full.
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // Files damaged on purpose may be refused.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery && d.description.find("damaged") != std::string::npos)
    return;
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbEntity*> entities;
  const std::map<std::uint64_t, Mesh> before = meshesOf(source, &entities);
  RecordProperty("meshes", std::to_string(before.size()));
  // A drawing without a polygon mesh ends here, before the costly saves.
  if (before.empty())
    return;

  for (const auto& entry : entities) {
    SCOPED_TRACE(entry.first);
    EXPECT_GT(before.at(entry.first).vertices, 0u);
    auto* mesh = dynamic_cast<QVDbPolygonMesh*>(entry.second);
    ASSERT_NE(mesh, nullptr);
    unsigned rows = 0;
    unsigned columns = 0;
    unsigned padded = 0;
    QVGePoint3dArray points;
    // The same preparation decides what the draw has to give. If it fails, the mesh must draw
    // nothing, and rows and columns are compared even then, so both have to agree with the empty
    // primitive.
    const bool grid = QVDbPolygonMeshImpl::getImpl(mesh)->prepareVertices(rows, columns, points, padded) == QVDB::eOk;
    const qvtest::Primitive drawn = drawnGrid(mesh, &source);
    EXPECT_EQ(drawn.kind, grid ? "mesh" : "");
    EXPECT_EQ(drawn.rows, rows);
    EXPECT_EQ(drawn.columns, columns);
  }

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase copy(false, true);
    // A fatal failure inside the helper returns from the helper alone. The wrapper makes it end
    // this test as well, before an incomplete copy is compared.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, version, copy));
    qvtest::expectSameKindsAndBits(before, meshesOf(copy));
  }
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(33)), QVDB::eOk);
  QVDbDatabase copy(false, true);
  ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
  // Asks the copy for the handles of the source, so the save and the read must both keep them.
  expectSameThroughText(before, meshesWithHandlesOf(copy, before));
}

INSTANTIATE_TEST_SUITE_P(Shared, PolygonMeshDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

// Here the source itself is a DXF file, so `meshesOf()` finds its meshes by trying handles and not
// through an object map.
INSTANTIATE_TEST_SUITE_P(SharedDxf, PolygonMeshDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DXF", {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

// One mesh a layer: open and closed grids in M and N, and grids whose
// sizes ask for more vertices than there are. Vertex (i, j) lies at
// (j, i, 10 i + j).
constexpr char kWriter[] = R"(import sys
import ezdxf
version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
msp = doc.modelspace()
def grid(name, m, n, close_m=False, close_n=False, header=None):
    doc.layers.add(name)
    mesh = msp.add_polymesh(size=(m, n), dxfattribs={'layer': name})
    for i in range(m):
        for j in range(n):
            mesh.set_mesh_vertex((i, j), (j, i, 10 * i + j))
    mesh.close(close_m, close_n)
    for key, value in (header or {}).items():
        mesh.dxf.set(key, value)
grid('OPEN', 3, 4)
grid('CLOSED_M', 3, 4, True)
grid('CLOSED_N', 3, 4, False, True)
grid('CLOSED_MN', 4, 3, True, True)
grid('PADDED', 3, 4, header={'n_count': 5})
grid('ROW_DROPPED', 3, 4, header={'m_count': 4})
doc.saveas(path)
)";

struct Expected {
  const char* layer;
  // The sizes in the header, which need not match the vertices written: PADDED has 3 rows of 4
  // vertices but claims 5 in N.
  int m, n;
  bool closedInM, closedInN;
  // The grid drawn and how many of its points pad the last row.
  unsigned rows, columns, padded;
};

// A closed direction draws one more row or column, so CLOSED_MN turns 4 by 3 into 5 by 4. PADDED
// has 12 vertices for rows of 5: two full rows and 2 left over, so 3 points pad the third row.
// ROW_DROPPED asks for 16, but its 12 vertices fill three rows and the empty fourth is not drawn.
const Expected kExpected[] = {
    {"OPEN", 3, 4, false, false, 3, 4, 0},     {"CLOSED_M", 3, 4, true, false, 4, 4, 0},
    {"CLOSED_N", 3, 4, false, true, 3, 5, 0},  {"CLOSED_MN", 4, 3, true, true, 5, 4, 0},
    {"PADDED", 3, 5, false, false, 3, 5, 3},   {"ROW_DROPPED", 4, 4, false, false, 3, 4, 0},
};

class EzdxfMeshes : public ::testing::TestWithParam<const char*> {};

TEST_P(EzdxfMeshes, GridsAreReadDrawnAndSavedWithTheirVertices) {
  QV_REQUIRE_EZDXF();
  qvtest::TempFile file(".dxf");
  ASSERT_NO_FATAL_FAILURE(qvtest::runPython(kWriter, std::string(GetParam()) + " " + qvtest::quote(file.path())));
  qvtest::DxfRead read = qvtest::readDxfFile(file.path());
  ASSERT_EQ(read.status, QVDB::eOk);

  std::map<std::string, QVDbPolygonMesh*> byLayer;
  std::map<std::uint64_t, Mesh> before;
  // An upper limit for these small files. A mesh with a higher handle would be missed here, and
  // the check of the number of layers would then fail.
  for (std::uint64_t handle = 1; handle < 0x1000; ++handle) {
    auto* mesh = dynamic_cast<QVDbPolygonMesh*>(qvtest::objectOfHandle(*read.db, handle));
    if (mesh == nullptr)
      continue;
    // The writer puts one mesh on each layer, so the layer's name identifies it. A second mesh on
    // a layer would replace the first and leave the map too small.
    byLayer[Log::wconv(QVSymbolUtilities::getSymbolName(mesh->layerId()).c_str())] = mesh;
    fieldsOf(mesh, before[handle]);
  }
  ASSERT_EQ(byLayer.size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.layer);
    // A layer that is missing gives a null entry, which the next line catches.
    QVDbPolygonMesh* mesh = byLayer[e.layer];
    ASSERT_NE(mesh, nullptr);
    const QVDbPolygonMeshImpl* impl = QVDbPolygonMeshImpl::getImpl(mesh);
    EXPECT_EQ(impl->mSize(), e.m);
    EXPECT_EQ(impl->nSize(), e.n);
    EXPECT_EQ(impl->isMClosed(), e.closedInM);
    EXPECT_EQ(impl->isNClosed(), e.closedInN);
    const qvtest::Primitive drawn = drawnGrid(mesh, read.db.get());
    EXPECT_EQ(drawn.rows, e.rows);
    EXPECT_EQ(drawn.columns, e.columns);
    // Fatal, since the checks below index the points by rows and columns.
    ASSERT_EQ(drawn.points.size(), e.rows * e.columns);
    // The file's rows follow one another, n vertices each.
    const int written = std::string(e.layer) == "CLOSED_MN" ? 3 : 4;
    std::unique_ptr<QVDbObjectIterator> it(mesh->vertexIterator());
    int k = 0;
    for (; !it->done(); it->step(), ++k) {
      const auto* vertex = dynamic_cast<const QVDbPolygonMeshVertex*>(it->entity());
      ASSERT_NE(vertex, nullptr);
      // Divides by the row length that was written, not by the header's N. In PADDED, vertex 5 is
      // (1, 1) at (1, 1, 11), although the header claims rows of 5.
      const int i = k / written;
      const int j = k % written;
      EXPECT_EQ(vertex->position(), QVGePoint3d(j, i, 10 * i + j)) << k;
      EXPECT_EQ(QVDbPolygonMeshVertexImpl::getImpl(vertex)->getVertexFlags(), 64) << k;
    }
    EXPECT_EQ(drawn.points.front(), QVGePoint3d(0, 0, 0));
    // The padding stands at the very end and lies at the origin. For PADDED these are points 14,
    // 13 and 12 of 15.
    for (unsigned p = 0; p < e.padded; ++p)
      EXPECT_EQ(drawn.points[e.rows * e.columns - 1 - p], QVGePoint3d(0, 0, 0));
    if (e.closedInN) {
      // Closing in N ends a row with its own first point: in CLOSED_N the first row has five
      // points, and point 4 repeats point 0.
      EXPECT_EQ(drawn.points[e.columns - 1], drawn.points[0]);
    }
  }

  qvtest::TempFile dxf(".dxf");
  ASSERT_EQ(read.db->dxfOut(dxf.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(33)), QVDB::eOk);
  qvtest::DxfRead again = qvtest::readDxfFile(dxf.path());
  ASSERT_EQ(again.status, QVDB::eOk);
  // The positions pass through text with 16 digits, so they are compared with an allowance. The
  // DWG copies below must match to the bit.
  expectSameThroughText(before, meshesWithHandlesOf(*again.db, before));
  for (int version : {25, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile dwg(".dwg");
    ASSERT_EQ(read.db->saveAs(dwg.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(dwg.widePath().c_str()), QVDB::eOk);
    qvtest::expectSameKindsAndBits(before, meshesWithHandlesOf(copy, before));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfMeshes, ::testing::Values("R2000", "R2004", "R2018"));

}  // namespace
