// The subdivision meshes of the shared drawings: each read as a mesh (as
// many as the manifest names), drawn as its wireframe, exploded into faces
// on its own corners, and after a DWG and a DXF save read back with the
// same vertices, faces, edges and creases.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbSubDMesh.h>

#include "QvTestData.h"
#include "Solids/DbSubDMeshImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plain copies of a mesh's lists, comparable across databases. `faces` is flat, each face being
// its vertex count followed by its indices. `edges` holds two indices per edge. Of the overrides,
// just the number is kept.
struct MeshFields {
  int level = 0;
  std::vector<QVGePoint3d> vertices;
  std::vector<int> faces;
  std::vector<int> edges;
  std::vector<double> creases;
  size_t overrides = 0;
};

// Keyed by handle, which a save must preserve, so a mesh is compared with itself after a save and
// not with whichever one comes first. `meshes`, when given, also receives the live objects, which
// are usable as long as `db` exists.
std::map<std::uint64_t, MeshFields> meshesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbSubDMesh*>* meshes = nullptr) {
  std::map<std::uint64_t, MeshFields> found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* mesh = dynamic_cast<QVDbSubDMesh*>(object);
    if (mesh == nullptr)
      return;
    // The lists are read straight from the implementation object, since the public getVertices()
    // is not implemented.
    const QVDbSubDMeshImpl& d = *QVDbSubDMeshImpl::getImpl(mesh);
    MeshFields& f = found[handle];
    f.level = d.m_subDLevel;
    f.vertices.assign(d.m_vertices.begin(), d.m_vertices.end());
    f.faces.assign(d.m_faces.begin(), d.m_faces.end());
    f.edges.assign(d.m_edges.begin(), d.m_edges.end());
    f.creases.assign(d.m_edgeCreases.begin(), d.m_edgeCreases.end());
    f.overrides = d.m_overrides.size();
    if (meshes != nullptr)
      (*meshes)[handle] = mesh;
  });
  return found;
}

// DXF carries 16 digits of each coordinate.
void expectSame(const std::map<std::uint64_t, MeshFields>& before, const std::map<std::uint64_t, MeshFields>& after,
                bool exact) {
  // Equal sizes, together with every handle of `before` being found below, mean that the two sets
  // of handles are the same.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [handle, m] : before) {
    SCOPED_TRACE(std::to_string(handle));
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end());
    const MeshFields& back = found->second;
    EXPECT_EQ(back.level, m.level);
    EXPECT_EQ(back.faces, m.faces);
    EXPECT_EQ(back.edges, m.edges);
    // Creases are compared exactly for DXF too. Only the vertices get a tolerance.
    EXPECT_EQ(back.creases, m.creases);
    EXPECT_EQ(back.overrides, m.overrides);
    ASSERT_EQ(back.vertices.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      // A tolerance of 0.0 asks for equal values. For DXF it grows with the size of the
      // coordinates: a vertex at (100, 200, 0) gets 1e-14 * 301, about 3e-12.
      const double tolerance = exact ? 0.0 : 1e-14 * (1.0 + std::abs(m.vertices[i].x) + std::abs(m.vertices[i].y) +
                                                       std::abs(m.vertices[i].z));
      EXPECT_NEAR(back.vertices[i].x, m.vertices[i].x, tolerance);
      EXPECT_NEAR(back.vertices[i].y, m.vertices[i].y, tolerance);
      EXPECT_NEAR(back.vertices[i].z, m.vertices[i].z, tolerance);
    }
  }
}

class SubDMeshDrawings : public qvtest::DrawingSaves {
 protected:
  SubDMeshDrawings() : DrawingSaves("qv_subdmesh_drawings_") {}
};

TEST_P(SubDMeshDrawings, MeshesAreReadDrawnExplodedAndSavedWithTheirLists) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  // A drawing that was read but reports a need for recovery still counts, as its meshes can be
  // examined.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbSubDMesh*> meshes;
  const std::map<std::uint64_t, MeshFields> before = meshesOf(source, &meshes);
  ASSERT_FALSE(before.empty());
  // A negative count means there is no number to compare with, so the check is skipped. The test
  // still demands at least one mesh.
  if (const int count = qvtest::manifestCount(d.description, "MESH"); count >= 0) {
    EXPECT_EQ(static_cast<int>(before.size()), count);
  }

  for (const auto& [handle, mesh] : meshes) {
    SCOPED_TRACE(std::to_string(handle));
    const MeshFields& m = before.at(handle);
    EXPECT_FALSE(m.vertices.empty());
    EXPECT_TRUE(QVDbSubDMeshImpl::getImpl(mesh)->isWellFormed());
    qvtest::Recorder recorder(&source);
    EXPECT_TRUE(mesh->worldDraw(&recorder.world()));
    // An unsmoothed mesh draws one primitive per edge, so 24 edge indices give 12. With smoothing
    // the number depends on the level, and it is enough that something is drawn.
    if (m.level == 0) {
      EXPECT_EQ(recorder.primitives().size(), m.edges.size() / 2);
    } else {
      EXPECT_FALSE(recorder.primitives().empty());
    }
    QVArray<QVRxObject*> pieces;
    ASSERT_EQ(mesh->explode(pieces), QVDB::eOk);
    EXPECT_FALSE(pieces.isEmpty());
    for (QVRxObject* piece : pieces) {
      // The pieces belong to the caller of explode(), so each is deleted at the end of its turn.
      std::unique_ptr<QVRxObject> owned(piece);
      const auto* face = dynamic_cast<const QVDbFace*>(piece);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->layerId(), mesh->layerId());
      // A 3D face has four corners, and a triangle repeats one of them. Each must be a vertex of
      // the mesh itself, so explode may not invent or smooth points.
      for (unsigned short i = 0; i < 4; ++i) {
        QVGePoint3d corner;
        face->getVertexAt(i, corner);
        EXPECT_NE(std::find(m.vertices.begin(), m.vertices.end(), corner), m.vertices.end());
      }
    }
  }

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, 33, dwg);
  // A failed ASSERT inside saveAndReadBack() returns from that function alone. Without this check
  // the comparison would run on a database that was not filled.
  if (HasFatalFailure())
    return;
  {
    SCOPED_TRACE("DWG");
    expectSame(before, meshesOf(dwg), true);
  }
  const std::filesystem::path dxf = dir / "saved.dxf";
  // Written from the source and not from the DWG just read back, so a loss in one format can't
  // hide or cause a difference in the other.
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str()), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  const QVDB::ErrorStatus dxfRead = fromDxf.ReadFile(dxf.wstring().c_str());
  ASSERT_TRUE(dxfRead == QVDB::eOk || dxfRead == QVDB::eDwgNeedsRecovery) << dxfRead;
  {
    SCOPED_TRACE("DXF");
    expectSame(before, meshesOf(fromDxf), false);
  }
}

// Drawings are picked by the MESH mark in their description, and one more by its path. The test
// body requires a mesh in each, so a drawing without one must not be let in here.
INSTANTIATE_TEST_SUITE_P(Shared, SubDMeshDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.description.find("MESH\xC3\x97") != std::string::npos ||
                                  d.path == "examples_dxf/uncommon.dxf";
                         })),
                         qvtest::DrawingName());

}  // namespace
