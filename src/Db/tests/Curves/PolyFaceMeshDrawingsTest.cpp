// Polyface meshes of real files: those of the shared drawings, and small
// ones an outside writer (ezdxf) makes with three- and four-corner faces and
// hidden edges. Each is read with its point vertices, face records and one
// SEQEND, drawn, and saved as DWG and DXF: counts, positions, vertex flags
// and face indices read back the same, to the bit, and the outside reader
// finds the faces in the DXF the engine writes.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolyFaceMesh.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Curves/DbPolyFaceMeshImpl.h"
#include "Curves/DbPolyFaceMeshVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Mesh {
  // Counts, vertex flags and face indices.
  std::vector<std::uint64_t> bits;
  std::vector<double> coordinates;
  unsigned vertices = 0;
  unsigned faces = 0;
  bool oneSeqEnd = false;
  // Point vertices and face records as text: "v 0,0,0 192", "f 1,2,-3,0".
  std::vector<std::string> list;
};

std::string text(double value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

Mesh fieldsOf(const QVDbPolyFaceMesh& mesh) {
  Mesh m;
  const QVDbPolyFaceMeshImpl* impl = QVDbPolyFaceMeshImpl::getImpl(&mesh);
  m.bits.push_back(impl->numVertices());
  m.bits.push_back(impl->numFaces());
  std::unique_ptr<QVDbObjectIterator> it(mesh.vertexIterator());
  for (; !it->done(); it->step()) {
    const QVDbEntity* entity = it->entity();
    if (const auto* vertex = dynamic_cast<const QVDbPolyFaceMeshVertex*>(entity)) {
      ++m.vertices;
      const QVGePoint3d p = vertex->position();
      const unsigned flags = QVDbPolyFaceMeshVertexImpl::getImpl(vertex)->getVertexFlags();
      for (double c : {p.x, p.y, p.z})
        m.coordinates.push_back(c);
      m.bits.push_back(flags);
      m.list.push_back("v " + text(p.x) + "," + text(p.y) + "," + text(p.z) + " " + std::to_string(flags));
    } else if (const auto* record = dynamic_cast<const QVDbFaceRecord*>(entity)) {
      ++m.faces;
      std::string line = "f ";
      for (unsigned short i = 0; i < 4; ++i) {
        short index = 0;
        record->getVertexAt(i, index);
        m.bits.push_back(static_cast<std::uint16_t>(index));
        line += (i != 0 ? "," : "") + std::to_string(index);
      }
      m.list.push_back(line);
    } else {
      m.bits.push_back(0xBAD);
    }
  }
  const QVDbObjectId seqEnd = impl->seqEndId();
  m.oneSeqEnd = !seqEnd.isNull() && dynamic_cast<QVDbSequenceEnd*>(seqEnd.openObject()) != nullptr;
  return m;
}

// The polyface meshes of a database by handle, walked over the handles
// since a drawing read from DXF has no object map; the SEQENDs they own
// are counted, so that a second SEQEND of one mesh shows.
std::map<std::uint64_t, Mesh> meshesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbPolyFaceMesh*>* objects,
                                       unsigned& seqEnds) {
  std::map<std::uint64_t, Mesh> found;
  seqEnds = 0;
  std::set<std::uint64_t> meshHandles;
  std::vector<QVDbObject*> ends;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (auto* mesh = dynamic_cast<QVDbPolyFaceMesh*>(object)) {
      found[handle] = fieldsOf(*mesh);
      meshHandles.insert(handle);
      if (objects != nullptr)
        (*objects)[handle] = mesh;
    } else if (dynamic_cast<QVDbSequenceEnd*>(object) != nullptr) {
      ends.push_back(object);
    }
  });
  for (QVDbObject* end : ends)
    seqEnds += meshHandles.count(static_cast<std::uint64_t>(end->ownerId().handle())) != 0;
  return found;
}

std::unique_ptr<QVDbDatabase> readDrawing(const std::string& path, bool dxf) {
  if (dxf) {
    qvtest::DxfRead read = qvtest::readDxfFile(path);
    EXPECT_EQ(read.status, QVDB::eOk) << path;
    return read.status == QVDB::eOk ? std::move(read.db) : nullptr;
  }
  auto db = std::make_unique<QVDbDatabase>(false, true);
  const QVDB::ErrorStatus status = db->ReadFile(std::wstring(path.begin(), path.end()).c_str());
  EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << path << " " << status;
  return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery ? std::move(db) : nullptr;
}

// What a coordinate written to DXF and read again may be off by, relative.
constexpr double kDxfDigits = 1e-15;

// Every mesh of `before` is in `after` with the same fields; coordinates
// the same to the bit, or for a DXF file to the digits it writes.
void expectSameMeshes(const std::map<std::uint64_t, Mesh>& before, const std::map<std::uint64_t, Mesh>& after,
                      bool dxf) {
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [handle, mesh] : before) {
    const auto found = after.find(handle);
    if (found == after.end()) {
      ADD_FAILURE() << "mesh " << std::hex << handle << " is missing after the save";
      continue;
    }
    EXPECT_EQ(found->second.bits, mesh.bits) << "mesh " << std::hex << handle;
    const std::vector<double>& back = found->second.coordinates;
    if (!dxf) {
      EXPECT_EQ(std::memcmp(back.data(), mesh.coordinates.data(), sizeof(double) * back.size()), 0)
          << "mesh " << std::hex << handle;
      EXPECT_EQ(back.size(), mesh.coordinates.size());
      continue;
    }
    ASSERT_EQ(back.size(), mesh.coordinates.size());
    for (std::size_t i = 0; i < back.size(); ++i)
      EXPECT_NEAR(back[i], mesh.coordinates[i], kDxfDigits * std::max(1.0, std::fabs(mesh.coordinates[i])))
          << "mesh " << std::hex << handle << " coordinate " << std::dec << i;
    EXPECT_TRUE(found->second.oneSeqEnd) << "mesh " << std::hex << handle;
  }
}

// The meshes of `source` after a save as DWG of each version and as DXF,
// read back.
void expectSavesKeepTheMeshes(QVDbDatabase& source, const std::map<std::uint64_t, Mesh>& before,
                              const std::vector<int>& dwgVersions, const std::filesystem::path& dir) {
  struct Save {
    std::string name;
    int version;
    bool dxf;
  };
  std::vector<Save> saves;
  for (int version : dwgVersions)
    saves.push_back({"saved" + std::to_string(version) + ".dwg", version, false});
  saves.push_back({"saved33.dxf", 33, true});
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    const std::filesystem::path path = dir / save.name;
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    if (save.dxf)
      ASSERT_EQ(source.dxfOut(path.wstring().c_str(), 16, version), QVDB::eOk);
    else
      ASSERT_EQ(source.saveAs(path.wstring().c_str(), false, version, nullptr), QVDB::eOk);
    std::unique_ptr<QVDbDatabase> copy = readDrawing(path.string(), save.dxf);
    ASSERT_NE(copy, nullptr);
    unsigned seqEnds = 0;
    const std::map<std::uint64_t, Mesh> after = meshesOf(*copy, nullptr, seqEnds);
    EXPECT_EQ(seqEnds, after.size());
    expectSameMeshes(before, after, save.dxf);
  }
}

bool drawsAShell(QVDbDatabase& db, QVDbPolyFaceMesh& mesh) {
  qvtest::Recorder recorder(&db);
  EXPECT_TRUE(mesh.worldDraw(&recorder.world()));
  for (const qvtest::Primitive& p : recorder.primitives())
    if (p.kind == "shell")
      return true;
  return false;
}

bool fileHolds(const std::string& path, const std::string& what) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str().find(what) != std::string::npos;
}

// --- the shared drawings

class PolyFaceMeshDrawings : public qvtest::DrawingSaves {
 protected:
  PolyFaceMeshDrawings() : DrawingSaves("qv_polyface_drawings_") {}
};

TEST_P(PolyFaceMeshDrawings, MeshesAreReadDrawnAndSavedWithEveryVertexAndFace) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const bool dxf = d.type == "DXF";
  std::unique_ptr<QVDbDatabase> source = readDrawing(d.fullPath(), dxf);
  ASSERT_NE(source, nullptr);
  std::map<std::uint64_t, QVDbPolyFaceMesh*> objects;
  unsigned seqEnds = 0;
  const std::map<std::uint64_t, Mesh> before = meshesOf(*source, &objects, seqEnds);
  // Which DWG file holds polyface meshes the manifest does not say.
  if (dxf) {
    EXPECT_FALSE(before.empty());
  }
  EXPECT_EQ(seqEnds, before.size());
  unsigned vertices = 0;
  unsigned faces = 0;
  for (const auto& [handle, mesh] : before) {
    vertices += mesh.vertices;
    faces += mesh.faces;
    EXPECT_TRUE(mesh.oneSeqEnd) << std::hex << handle;
    // The counts the file gives are those of the list.
    EXPECT_EQ(mesh.bits[0], mesh.vertices) << std::hex << handle;
    EXPECT_EQ(mesh.bits[1], mesh.faces) << std::hex << handle;
    if (mesh.vertices >= 3 && mesh.faces > 0) {
      EXPECT_TRUE(drawsAShell(*source, *objects.at(handle))) << std::hex << handle;
    }
  }
  RecordProperty("meshes", std::to_string(before.size()));
  RecordProperty("vertices", std::to_string(vertices));
  RecordProperty("faces", std::to_string(faces));
  std::vector<int> versions = {33};
  if (!dxf && QVDbDatabaseImpl::getImpl(source.get())->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  expectSavesKeepTheMeshes(*source, before, versions, dir);
}

const std::set<std::string> kDwgVersions = {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};

INSTANTIATE_TEST_SUITE_P(Shared, PolyFaceMeshDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           if (!kDwgVersions.count(d.version))
                             return false;
                           if (d.type == "DWG")
                             return d.description.find("meshes") != std::string::npos;
                           return d.type == "DXF" && qvtest::cachedFileFact("polyfacemeshes", d.fullPath(), [&] {
                                    return fileHolds(d.fullPath(), "AcDbPolyFaceMesh");
                                  }) != 0;
                         })),
                         qvtest::DrawingName());

// --- meshes an outside writer makes

// Two faces over five vertices: a triangle whose third edge is hidden and
// a quadrilateral whose second edge is hidden.
constexpr char kWriter[] = R"(import sys
import ezdxf
doc = ezdxf.new(sys.argv[1])
mesh = doc.modelspace().add_polyface(dxfattribs={'layer': 'MESH', 'color': 3})
mesh.append_faces([[(0, 0, 0), (2, 0, 0), (2, 2, 1)],
                   [(0, 0, 0), (2, 2, 1), (0, 2, 0), (0, 1, 3)]])
mesh.optimize()
faces = [v for v in mesh.vertices if v.is_face_record]
faces[0].dxf.vtx2 = -faces[0].dxf.vtx2
faces[1].dxf.vtx1 = -faces[1].dxf.vtx1
doc.saveas(sys.argv[2])
)";

// One line per polyface mesh: point vertices, face records, then the four
// indices of each face.
constexpr char kReader[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('POLYLINE'):
    if e.is_poly_face_mesh:
        points = [v for v in e.vertices if not v.is_face_record]
        faces = [v for v in e.vertices if v.is_face_record]
        print(len(points), len(faces), ' '.join(','.join(str(f.dxf.get(n, 0)) for n in ('vtx0', 'vtx1', 'vtx2', 'vtx3')) for f in faces))
)";

class PolyFaceMeshFixtures : public qvtest::DrawingSaves {
 protected:
  PolyFaceMeshFixtures() : DrawingSaves("qv_polyface_fixtures_") {}

  // The script written to the folder and run with the arguments; its output.
  std::string runScript(const char* name, const char* script, const std::string& arguments) {
    const std::filesystem::path path = dir / name;
    std::ofstream(path) << script;
    std::string output;
    EXPECT_EQ(qvtest::run(qvtest::python() + " " + qvtest::quote(path.string()) + " " + arguments, &output), 0)
        << output;
    return output;
  }
};

TEST_F(PolyFaceMeshFixtures, OutsideMeshesKeepTheirFacesAndHiddenEdgesThroughEverySave) {
  QV_REQUIRE_EZDXF();
  const std::vector<std::string> expected = {"v 0,0,0 192", "v 2,0,0 192", "v 2,2,1 192", "v 0,2,0 192",
                                             "v 0,1,3 192", "f 1,2,-3,0", "f 1,-3,4,5"};
  for (const char* version : {"R2000", "R2010", "R2018"}) {
    SCOPED_TRACE(version);
    const std::filesystem::path made = dir / (std::string("made") + version + ".dxf");
    runScript("writer.py", kWriter, std::string(version) + " " + qvtest::quote(made.string()));
    std::unique_ptr<QVDbDatabase> db = readDrawing(made.string(), true);
    ASSERT_NE(db, nullptr);
    std::map<std::uint64_t, QVDbPolyFaceMesh*> objects;
    unsigned seqEnds = 0;
    const std::map<std::uint64_t, Mesh> before = meshesOf(*db, &objects, seqEnds);
    ASSERT_EQ(before.size(), 1u);
    const Mesh& mesh = before.begin()->second;
    EXPECT_EQ(mesh.list, expected);
    EXPECT_EQ(mesh.bits[0], 5u);
    EXPECT_EQ(mesh.bits[1], 2u);
    EXPECT_TRUE(mesh.oneSeqEnd);
    QVDbPolyFaceMesh& object = *objects.begin()->second;

    qvtest::Recorder recorder(db.get());
    EXPECT_TRUE(object.worldDraw(&recorder.world()));
    ASSERT_EQ(recorder.primitives().size(), 1u);
    const qvtest::Primitive& shell = recorder.primitives()[0];
    EXPECT_EQ(shell.kind, "shell");
    EXPECT_EQ(shell.faces, (std::vector<int>{3, 0, 1, 2, 4, 0, 2, 3, 4}));
    EXPECT_EQ(shell.visibility, (std::vector<int>{1, 1, 0, 1, 0, 1, 1}));

    QVArray<QVRxObject*> pieces;
    ASSERT_EQ(object.explode(pieces), QVDB::eOk);
    ASSERT_EQ(pieces.size(), 2u);
    for (QVRxObject* piece : pieces) {
      std::unique_ptr<QVRxObject> owned(piece);
      auto* face = dynamic_cast<QVDbFace*>(piece);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->layerId(), object.layerId());
      EXPECT_EQ(face->colorIndex(), 3);
    }

    expectSavesKeepTheMeshes(*db, before, {33, 25}, dir);
    const std::string read = runScript("reader.py", kReader, qvtest::quote((dir / "saved33.dxf").string()));
    EXPECT_EQ(read, "5 2 1,2,-3,0 1,-3,4,5\n");
  }
}

}  // namespace
