// The ACIS bodies of the shared drawings (solids, regions, bodies,
// surfaces; DWG and DXF) through the kernel: each reads, converts to SAT
// text that reads as the same body, draws its edges as polylines, has
// extents that hold every vertex, moves and turns through a DWG save, and is
// kept with a body that reads again in DXF saves of every version. An
// outside reader (ezdxf's ACIS loader, run as a black box) counts the same
// faces, edges and vertices in the bodies and in the SAT the kernel writes
// for SAB bodies, and meshes planar bodies within the entities' extents.
// The edges of spline faces take on their surfaces the parameters that
// their pcurves give.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>

#include <gmk/GkProjection.h>
#include <gmk/GkSolid.h>
#include <gmk/GkSurfaces.h>
#include <gmk/Math.h>

#include "QvPython.h"
#include "QvAcisDrawings.h"
#include "QvTestData.h"
#include "Database/DatabaseImpl.h"
#include "Solids/ModelerGeometryImpl.h"
#include "Solids/ModelerTools.h"
#include "support/AcisBodies.h"
#include "support/DrawTypeOption.h"
#include "support/DrawingSaves.h"
#include "support/DrawnShapes.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entity with a body, as read.
struct Held {
  QVDbEntity* entity = nullptr;
  std::string bytes;
  bool sab = false;
  std::vector<gmk::AcisBodyCounts> bodies;
};

std::map<std::uint64_t, Held> bodiesOf(QVDbDatabase& db) {
  std::map<std::uint64_t, Held> found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    const auto* impl = dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
    QVDbEntity* entity = qvtest::entityOf(object);
    if (impl == nullptr || entity == nullptr || impl->getAcis().empty())
      return;
    Held held;
    held.entity = entity;
    held.bytes.assign(impl->getAcis().begin(), impl->getAcis().end());
    held.sab = QVDbModelerGeometryImpl::isSab(impl->getAcis());
    held.bodies = qvtest::acisBodies(held.bytes);
    found[handle] = held;
  });
  return found;
}

// The size of the points' spread, for tolerances.
double spread(const std::vector<gmk::AcisBodyCounts>& bodies) {
  double size = 1;
  for (const gmk::AcisBodyCounts& b : bodies)
    for (const GkCartPoint3D& p : b.points)
      size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  return size;
}

::testing::AssertionResult sameBodies(const std::vector<gmk::AcisBodyCounts>& a,
                                      const std::vector<gmk::AcisBodyCounts>& b, const QVGeMatrix3d* moved = nullptr) {
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " bodies instead of " << b.size();
  const double eps = 1e-7 * spread(a);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].faces != b[i].faces || a[i].edges != b[i].edges || a[i].vertices != b[i].vertices)
      return ::testing::AssertionFailure() << "body " << i << ": " << a[i].faces << "/" << a[i].edges << "/"
                                           << a[i].vertices << " faces/edges/vertices instead of " << b[i].faces << "/"
                                           << b[i].edges << "/" << b[i].vertices;
    for (std::size_t k = 0; k < a[i].points.size() && k < b[i].points.size(); ++k) {
      QVGePoint3d p(b[i].points[k].x, b[i].points[k].y, b[i].points[k].z);
      if (moved != nullptr)
        p.transformBy(*moved);
      const GkCartPoint3D& q = a[i].points[k];
      if (std::fabs(q.x - p.x) > eps || std::fabs(q.y - p.y) > eps || std::fabs(q.z - p.z) > eps)
        return ::testing::AssertionFailure() << "vertex " << k << " at (" << q.x << ", " << q.y << ", " << q.z
                                             << ") instead of (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

std::string convertedText(const std::string& bytes) {
  gmk::GMKExchangeBuffer out;
  const bool ok = modeler_tools::convert_model(bytes.data(), static_cast<unsigned long>(bytes.size()), out);
  const std::unique_ptr<char[]> owned(out.data);
  return ok ? std::string(out.data, out.size) : std::string();
}

class AcisDrawings : public qvtest::DrawingSaves {
 protected:
  AcisDrawings() : DrawingSaves("qv_acis_drawings_") {}
};

TEST_P(AcisDrawings, BodiesConvertDrawMeasureAndSurviveSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, Held> before = bodiesOf(db);
  ASSERT_FALSE(before.empty());
  RecordProperty("bodies", std::to_string(before.size()));
  int failures = 0;
  auto enough = [&] { return ++failures > 5; };

  qvtest::ShapeVectorizer vectorizer(&db);
  for (const auto& [handle, held] : before) {
    SCOPED_TRACE(std::to_string(handle));
    ASSERT_FALSE(held.bodies.empty()) << "the kernel cannot read the body";
    // SAT converts to itself; SAB to the SAT text of the same body, which
    // holds every record (back to binary and to text again: the same text).
    const std::string text = convertedText(held.bytes);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("BinaryFile"), std::string::npos);
    if (!held.sab) {
      EXPECT_EQ(text, held.bytes);
    } else {
      EXPECT_TRUE(sameBodies(qvtest::acisBodies(text), held.bodies));
      EXPECT_EQ(qvtest::acisAs(qvtest::acisAs(text, acisBinary), acisText), text);
    }
    // Drawn: polylines of its edges and isolines.
    ASSERT_TRUE(vectorizer.draw(held.entity));
    int polylines = 0;
    for (const qvtest::DrawnShape& shape : vectorizer.shapes())
      polylines += shape.kind == qvtest::DrawnShape::Polyline && shape.points.size() >= 2 ? 1 : 0;
    EXPECT_GT(polylines, 0);
    // Extents that hold every vertex.
    QVGeExtents3d extents;
    ASSERT_EQ(held.entity->getGeomExtents(extents), QVDB::eOk);
    const double eps = 1e-6 * spread(held.bodies);
    for (const gmk::AcisBodyCounts& body : held.bodies)
      for (const GkCartPoint3D& p : body.points) {
        const QVGePoint3d& lo = extents.minPoint();
        const QVGePoint3d& hi = extents.maxPoint();
        if ((p.x < lo.x - eps || p.y < lo.y - eps || p.z < lo.z - eps || p.x > hi.x + eps || p.y > hi.y + eps ||
             p.z > hi.z + eps) &&
            !enough())
          ADD_FAILURE() << "vertex (" << p.x << ", " << p.y << ", " << p.z << ") outside the extents";
      }
  }

  // Moved and turned, saved as DWG and read back: the moved bodies.
  const QVGeMatrix3d moved = QVGeMatrix3d::translation(QVGeVector3d(100, -50, 25)) *
                             QVGeMatrix3d::rotation(0.3, QVGeVector3d(1, 1, 1).normal());
  for (const auto& [handle, held] : before) {
    SCOPED_TRACE(std::to_string(handle));
    ASSERT_EQ(held.entity->transformBy(moved), QVDB::eOk);
  }
  QVDbDatabase copy(false, true);
  saveAndReadBack(db, 33, copy);
  const std::map<std::uint64_t, Held> after = bodiesOf(copy);
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [handle, held] : before) {
    SCOPED_TRACE(std::to_string(handle));
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end());
    // A binary body stays binary.
    EXPECT_EQ(found->second.sab, held.sab);
    if (!sameBodies(found->second.bodies, held.bodies, &moved) && !enough())
      ADD_FAILURE() << sameBodies(found->second.bodies, held.bodies, &moved).message();
  }

  // DXF saves of every version keep every entity with a body that reads.
  for (int version : {23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbDatabase back(false, true);
    saveAndReadBack(copy, "saved" + std::to_string(version) + ".dxf", version, back);
    const std::map<std::uint64_t, Held> written = bodiesOf(back);
    EXPECT_EQ(written.size(), before.size());
    for (const auto& [handle, held] : after) {
      const auto found = written.find(handle);
      if (found == written.end()) {
        if (!enough())
          ADD_FAILURE() << std::hex << handle << " is missing";
        continue;
      }
      if (!sameBodies(found->second.bodies, held.bodies) && !enough())
        ADD_FAILURE() << std::hex << handle << ": " << sameBodies(found->second.bodies, held.bodies).message();
    }
  }
}

// The outside reader: every body as it is, and the SAT the kernel writes for
// each SAB body, counted and, where every face is planar, meshed. The text
// layout it reads is that of ACIS 7.0: for later versions it gets the text
// less the numbers of vertices and coedges that 7.0 lacks and the ACIS end
// marker, which is all it is told.
const char* const kOutsideReader = R"PY(
import os, re, sys
from ezdxf.acis import api

def counts(bodies):
    faces, edges, vertices = set(), set(), set()
    for body in bodies:
        for lump in body.lumps():
            for shell in lump.shells():
                for face in shell.faces():
                    faces.add(id(face))
                    for loop in face.loops():
                        for coedge in loop.coedges():
                            edge = coedge.edge
                            if edge is None or edge.is_none:
                                continue
                            edges.add(id(edge))
                            for v in (edge.start_vertex, edge.end_vertex):
                                if v is not None and not v.is_none:
                                    vertices.add(id(v))
    return len(faces), len(edges), len(vertices)

def planar(bodies):
    for body in bodies:
        for lump in body.lumps():
            for shell in lump.shells():
                for face in shell.faces():
                    if face.surface is None or face.surface.type != 'plane-surface':
                        return False
    return True

def as_seven(text):
    text = re.sub(r'^(vertex \$-?\d+ -?\d+ \$-?\d+ \$-?\d+) -?\d+ ', r'\1 ', text, flags=re.M)
    text = re.sub(r'^(coedge \$-?\d+ -?\d+(?: \$-?\d+){5} \w+ \$-?\d+) -?\d+ ', r'\1 ', text, flags=re.M)
    return text.replace('End-of-ASM-data', 'End-of-ACIS-data')

folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    data = open(os.path.join(folder, name), 'rb').read()
    mode = 'plain'
    try:
        if name.endswith('.sab'):
            bodies = api.load(data)
        else:
            text = data.decode('latin-1')
            try:
                bodies = api.load(text)
            except Exception:
                bodies = api.load(as_seven(text))
                mode = 'seven'
    except Exception as e:
        print(name, 'refused', type(e).__name__)
        continue
    line = [name, mode, str(len(bodies))] + [str(n) for n in counts(bodies)]
    if planar(bodies):
        points = [v for body in bodies for mesh in api.mesh_from_body(body) for v in mesh.vertices]
        if points:
            line.append('box')
            line += ['%.17g' % min(p[i] for p in points) for i in range(3)]
            line += ['%.17g' % max(p[i] for p in points) for i in range(3)]
    print(' '.join(line))
)PY";

// Whether binary data holds a transform record of values rather than text.
bool typedTransform(const std::string& bytes) {
  const std::string name = std::string("\x0D\x09") + "transform";
  for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
    // The attribute pointer and the history number come first.
    const std::size_t value = at + name.size() + 10;
    if (value < bytes.size() && bytes[value] != '\x12')
      return true;
  }
  return false;
}

// The version number at the start of ACIS data.
int acisVersion(const std::string& bytes, bool sab) {
  if (sab) {
    if (bytes.size() < 19)
      return 0;
    return static_cast<unsigned char>(bytes[15]) | static_cast<unsigned char>(bytes[16]) << 8;
  }
  return std::atoi(bytes.c_str());
}

TEST_P(AcisDrawings, TheOutsideReaderCountsWhatTheKernelCounts) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, Held> held = bodiesOf(db);
  ASSERT_FALSE(held.empty());
  // Each body as it is ("<handle>.sat" or ".sab"), each SAB body as the
  // kernel's SAT ("<handle>.kernel.sat").
  const std::filesystem::path folder = dir / "bodies";
  std::filesystem::create_directories(folder);
  for (const auto& [handle, h] : held) {
    const std::string name = std::to_string(handle);
    std::ofstream(folder / (name + (h.sab ? ".sab" : ".sat")), std::ios::binary) << h.bytes;
    if (h.sab)
      std::ofstream(folder / (name + ".kernel.sat"), std::ios::binary) << convertedText(h.bytes);
  }
  std::map<std::string, std::vector<std::string>> seen;
  for (const std::string& line : qvtest::pythonOutput(kOutsideReader, std::vector<std::string>{folder.string()})) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<std::string> rest;
    for (std::string w; words >> w;)
      rest.push_back(w);
    seen[name] = rest;
  }
  int refusedOriginals = 0;
  for (const auto& [handle, h] : held) {
    SCOPED_TRACE(std::to_string(handle));
    const std::string name = std::to_string(handle);
    std::vector<std::string> files = {name + (h.sab ? ".sab" : ".sat")};
    if (h.sab)
      files.push_back(name + ".kernel.sat");
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      const auto found = seen.find(file);
      ASSERT_NE(found, seen.end());
      const std::vector<std::string>& r = found->second;
      ASSERT_FALSE(r.empty());
      if (r[0] == "refused") {
        // The reader knows binary data from 21800 on with transforms as
        // text, and text with its header lines; the kernel's text it must
        // read.
        const int version = acisVersion(h.bytes, h.sab);
        EXPECT_TRUE(file == files[0] &&
                    ((h.sab && (version < 21800 || typedTransform(h.bytes))) || (!h.sab && version < 200)))
            << "refused: " << (r.size() > 1 ? r[1] : "");
        ++refusedOriginals;
        continue;
      }
      ASSERT_GE(r.size(), 5u);
      int faces = 0, edges = 0, vertices = 0;
      for (const gmk::AcisBodyCounts& b : h.bodies) {
        faces += b.faces;
        edges += b.edges;
        vertices += b.vertices;
      }
      EXPECT_EQ(std::stoul(r[1]), h.bodies.size());
      EXPECT_EQ(std::stoi(r[2]), faces);
      EXPECT_EQ(std::stoi(r[3]), edges);
      EXPECT_EQ(std::stoi(r[4]), vertices);
      // A planar body's mesh lies within the entity's extents.
      if (r.size() == 12 && r[5] == "box") {
        QVGeExtents3d extents;
        ASSERT_EQ(h.entity->getGeomExtents(extents), QVDB::eOk);
        const double eps = 1e-6 * spread(h.bodies);
        const double lo[3] = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z};
        const double hi[3] = {extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(std::stod(r[6 + k]), lo[k] - eps) << k;
          EXPECT_LE(std::stod(r[9 + k]), hi[k] + eps) << k;
        }
      }
    }
  }
  RecordProperty("refused originals", std::to_string(refusedOriginals));
}

// The faces of the bodies whose normal turns across the view: it points
// to the view's side at some point of the face and away from it at another.
std::vector<std::vector<bool>> facesTurningAcross(const std::vector<gmk::AcisBodyCounts>& bodies,
                                                  const GkVector3D& view) {
  std::vector<std::vector<bool>> out;
  for (const gmk::AcisBodyCounts& body : bodies) {
    out.emplace_back();
    for (const auto& samples : body.faceNormals) {
      bool towards = false, away = false;
      for (const auto& [point, normal] : samples) {
        towards = towards || normal.Dot(view) > 1e-3;
        away = away || normal.Dot(view) < -1e-3;
      }
      out.back().push_back(towards && away);
    }
  }
  return out;
}

// Every body drawn in each mode, as the option chooses it, without a
// viewport (seen along z): isolines and the projection always draw
// something, the outlines one curve at least for every curved face whose
// normal turns across the view (a body of planes only draws none); the
// extents are the body's in every mode.
TEST_P(AcisDrawings, EveryModeDrawsTheBodiesAndMeasuresThemAlike) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, Held> held = bodiesOf(db);
  ASSERT_FALSE(held.empty());
  const qvtest::DrawTypeReset reset;
  const GkVector3D view(0, 0, 1);
  int failures = 0;
  auto enough = [&] { return ++failures > 5; };
  std::map<std::uint64_t, QVGeExtents3d> measured;
  int outlined = 0;
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    qvtest::setDrawType(mode);
    for (const auto& [handle, h] : held) {
      SCOPED_TRACE(std::to_string(handle));
      modeler_tools::ModelerDrawCtx context;
      ASSERT_TRUE(modeler_tools::getDraw(h.bytes.data(), static_cast<unsigned long>(h.bytes.size()), context));
      int drawn = 0;
      for (const std::vector<QVGePoint3d>& polyline : context.polylines)
        drawn += polyline.size() >= 2 ? 1 : 0;
      if (mode != 2) {
        if (drawn == 0 && !enough())
          ADD_FAILURE() << "nothing drawn";
      } else {
        // Face by face, as the kernel holds them: each that turns across
        // the view has an outline.
        const std::vector<std::vector<bool>> turning = facesTurningAcross(h.bodies, view);
        GkModel model(0);
        ASSERT_TRUE(modeler_tools::import_model(h.bytes.data(), static_cast<unsigned long>(h.bytes.size()), model));
        std::vector<const GkItem*> items;
        model.GetItems(items);
        ASSERT_EQ(items.size(), turning.size());
        int expected = 0;
        for (std::size_t b = 0; b < items.size(); ++b) {
          const auto* solid = dynamic_cast<const GkSolid*>(items[b]);
          ASSERT_NE(solid, nullptr);
          RPArray<GkFace> faces;
          solid->GetFaces(faces);
          ASSERT_EQ(faces.Count(), turning[b].size());
          for (std::size_t f = 0; f < faces.Count(); ++f)
            expected += turning[b][f] ? 1 : 0;
        }
        // Seen along z, as drawn, and aslant.
        for (const GkVector3D& seen : {view, GkVector3D(1, -2, 3)}) {
          GkVector3D unit = seen;
          unit.Normalize();
          const std::vector<std::vector<bool>> across = facesTurningAcross(h.bodies, unit);
          for (std::size_t b = 0; b < items.size(); ++b) {
            RPArray<GkFace> faces;
            dynamic_cast<const GkSolid*>(items[b])->GetFaces(faces);
            for (std::size_t f = 0; f < faces.Count(); ++f) {
              if (!across[b][f])
                continue;
              ++outlined;
              PArray<GkCurve3D> curves;
              EXPECT_EQ(SilhouetteCurve(*faces[f], seen, false, curves, Math::DefaultMathVersion()), 0);
              if (curves.Count() == 0 && !enough())
                ADD_FAILURE() << "face " << f << " of body " << b << " turns across (" << seen.x << ", " << seen.y
                              << ", " << seen.z << ") but has no outline";
            }
          }
        }
        if (drawn < expected && !enough())
          ADD_FAILURE() << drawn << " outlines drawn for " << expected << " faces turning across the view";
      }
      QVGeExtents3d extents;
      ASSERT_EQ(h.entity->getGeomExtents(extents), QVDB::eOk);
      if (mode == 0) {
        measured[handle] = extents;
      } else if (!(extents.minPoint() == measured[handle].minPoint() &&
                   extents.maxPoint() == measured[handle].maxPoint()) &&
                 !enough()) {
        ADD_FAILURE() << "other extents than in the isoline mode";
      }
    }
  }
  RecordProperty("faces outlined", std::to_string(outlined));
}

INSTANTIATE_TEST_SUITE_P(Shared, AcisDrawings, ::testing::ValuesIn(qvtest::acisDrawings()), qvtest::DrawingName());

// A body the kernel cannot read, saved to DXF before AC1027: its entity is
// kept (handle, layer, the empty body DXF takes) and the save answers the
// loss; the other bodies go out whole.
class UnreadableBodyDrawing : public qvtest::DrawingSaves {
 protected:
  UnreadableBodyDrawing() : DrawingSaves("qv_unreadable_body_") {}
};

TEST_P(UnreadableBodyDrawing, TheDxfSaveKeepsTheEntityAndReportsTheLoss) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, Held> before = bodiesOf(db);
  ASSERT_GE(before.size(), 2u);
  const std::uint64_t damaged = before.begin()->first;
  QVDbEntity* entity = before.begin()->second.entity;
  const QVDbObjectId layer = entity->layerId();
  QVDbModelerGeometryImpl::BinaryAcis acis;
  for (char c : std::string("ACIS BinaryFile and nothing the kernel reads"))
    acis.bytes.push_back(static_cast<unsigned char>(c));
  acis.binary = true;
  dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity))->setAcis(acis);
  for (int version : {23, 29}) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dxf");
    // The file is written: the save succeeds, and its report says what it lost.
    EXPECT_EQ(db.dxfOut(saved.wstring().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().status, QVDB::eEmptyAcisFile);
    QVDbDatabase back(false, true);
    const QVDB::ErrorStatus status = back.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, Held> after = bodiesOf(back);
    ASSERT_EQ(after.size(), before.size());
    const Held& kept = after.at(damaged);
    EXPECT_EQ(kept.entity->layerId().handle(), layer.handle());
    EXPECT_EQ(kept.bytes.compare(0, 10, "400 1 1 0\n"), 0) << kept.bytes;
    ASSERT_EQ(kept.bodies.size(), 1u);
    EXPECT_EQ(kept.bodies[0].faces, 0);
    for (const auto& [handle, held] : before)
      if (handle != damaged) {
        EXPECT_TRUE(sameBodies(after.at(handle).bodies, held.bodies)) << handle;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, UnreadableBodyDrawing, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.path == "test/test-data/example_2010.dwg";
                         })),
                         qvtest::DrawingName());

// The spline faces of the shared drawings: each coedge's pcurve gives its
// edge in the face's parameters, so the kernel's parameters of the edge's
// vertices on the face's surface are the pcurve's ends. A control net read
// in the wrong order puts them on the other side of the patch.
using SatRecord = std::vector<std::string>;

// The records of SAT text as their words, numbered from the first record
// after the three header lines.
std::vector<SatRecord> satRecords(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < 3 && std::getline(in, line); ++i) {
  }
  std::vector<SatRecord> records(1);
  std::string word;
  while (in >> word) {
    if (word == "#")
      records.emplace_back();
    else
      records.back().push_back(word);
  }
  return records;
}

// The record a pointer word ("$12") names, or null.
const SatRecord* pointee(const std::vector<SatRecord>& records, const SatRecord& r, std::size_t word) {
  if (word >= r.size() || r[word].size() < 2 || r[word][0] != '$')
    return nullptr;
  const long index = std::stol(r[word].substr(1));
  return index >= 0 && std::size_t(index) < records.size() ? &records[std::size_t(index)] : nullptr;
}

// The first and last control points of an explicit pcurve (in its
// surface's parameters); false for any other pcurve.
bool pcurveEnds(const SatRecord& r, std::pair<double, double>& first, std::pair<double, double>& last) {
  std::size_t i = 0;
  while (i < r.size() && r[i] != "{")
    ++i;
  if (i + 6 >= r.size() || r[i + 1] != "exppc" || (r[i + 2] != "nubs" && r[i + 2] != "nurbs"))
    return false;
  const bool rational = r[i + 2] == "nurbs";
  const int degree = std::stoi(r[i + 3]);
  const int knots = std::stoi(r[i + 5]);
  i += 6;
  int multiplicities = 0;
  for (int k = 0; k < knots && i + 1 < r.size(); ++k, i += 2)
    multiplicities += std::stoi(r[i + 1]);
  const int points = multiplicities - degree + 1;
  const std::size_t step = rational ? 3 : 2;
  if (points < 2 || i + step * std::size_t(points) > r.size())
    return false;
  first = {std::stod(r[i]), std::stod(r[i + 1])};
  const std::size_t end = i + step * std::size_t(points - 1);
  last = {std::stod(r[end]), std::stod(r[end + 1])};
  return true;
}

// Faces with a reference each, released at the end of the scope.
struct HeldFaces {
  std::vector<GkFace*> faces;
  ~HeldFaces() {
    for (GkFace* face : faces)
      face->Release();
  }
};

class SplineSurfaceDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(SplineSurfaceDrawings, EdgesTakeTheParametersTheirPcurvesGive) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  int checked = 0;
  for (const auto& [handle, held] : bodiesOf(db)) {
    SCOPED_TRACE(std::to_string(handle));
    const std::string text = convertedText(held.bytes);
    const std::vector<SatRecord> records = satRecords(text);
    const HeldFaces kernel{gmk::testing::FacesOf(text)};
    const std::vector<GkFace*>& faces = kernel.faces;
    // The kernel's faces in the order of the body's face chains.
    std::vector<const SatRecord*> faceRecords;
    for (const SatRecord& body : records)
      if (!body.empty() && body[0] == "body")
        for (const SatRecord* lump = pointee(records, body, 4); lump != nullptr; lump = pointee(records, *lump, 4))
          for (const SatRecord* shell = pointee(records, *lump, 5); shell != nullptr;
               shell = pointee(records, *shell, 4))
            for (const SatRecord* face = pointee(records, *shell, 6); face != nullptr && faceRecords.size() < 10000;
                 face = pointee(records, *face, 4))
              faceRecords.push_back(face);
    ASSERT_EQ(faceRecords.size(), faces.size());
    for (const SatRecord& coedge : records) {
      if (coedge.empty() || coedge[0] != "coedge")
        continue;
      const SatRecord* pcurve = pointee(records, coedge, 10);
      const SatRecord* loop = pointee(records, coedge, 9);
      const SatRecord* edge = pointee(records, coedge, 7);
      const SatRecord* face = loop != nullptr ? pointee(records, *loop, 6) : nullptr;
      const SatRecord* surface = face != nullptr ? pointee(records, *face, 8) : nullptr;
      std::pair<double, double> first, last;
      if (pcurve == nullptr || edge == nullptr || surface == nullptr || surface->empty() ||
          (*surface)[0] != "spline-surface" || !pcurveEnds(*pcurve, first, last))
        continue;
      const auto at = std::find(faceRecords.begin(), faceRecords.end(), face);
      ASSERT_NE(at, faceRecords.end());
      const GkSurface* kernelSurface = faces[std::size_t(at - faceRecords.begin())]->GetSurface();
      std::pair<double, double> ends[2];
      for (int side = 0; side < 2; ++side) {
        const SatRecord* vertex = pointee(records, *edge, side == 0 ? 4 : 6);
        ASSERT_NE(vertex, nullptr);
        const SatRecord* point = pointee(records, *vertex, vertex->size() - 1);
        ASSERT_TRUE(point != nullptr && point->size() >= 7);
        const GkCartPoint3D p(std::stod((*point)[4]), std::stod((*point)[5]), std::stod((*point)[6]));
        ASSERT_TRUE(kernelSurface->PointProjection(p, ends[side].first, ends[side].second, true));
      }
      auto apart = [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
        return std::max(std::fabs(a.first - b.first), std::fabs(a.second - b.second));
      };
      // Either vertex may be the pcurve's start: the coedge and the pcurve have senses of their own.
      const double error = std::min(std::max(apart(ends[0], first), apart(ends[1], last)),
                                    std::max(apart(ends[0], last), apart(ends[1], first)));
      EXPECT_LE(error, 1e-6) << "the vertices take (" << ends[0].first << ", " << ends[0].second << ") and ("
                             << ends[1].first << ", " << ends[1].second << "), the pcurve (" << first.first << ", "
                             << first.second << ") to (" << last.first << ", " << last.second << ")";
      ++checked;
    }
  }
  RecordProperty("pcurves", std::to_string(checked));
  EXPECT_GT(checked, 0);
}

// The shared drawings whose bodies hold spline faces.
INSTANTIATE_TEST_SUITE_P(Shared, SplineSurfaceDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.path == "test/test-data/2004/Surface.dwg" ||
                                  d.path == "test/test-data/2004/Surface.dxf";
                         })),
                         qvtest::DrawingName());

}  // namespace

