// The 2D polylines of the shared drawings, DWG and DXF: as many as the
// manifest names, each with its vertices in order and exactly one SEQEND,
// no width left to a default after a DXF read, drawn, and every field of
// the polyline and its vertices the same, to the bit, after a DWG save and
// a new read.
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvRegex.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The snapshot that one database's polyline is judged by. Values to be compared go into bits as a
// flat list without names, so two snapshots match only if fieldsOf pushed the same values in the
// same order. The booleans answer questions that can be asked of a single read.
struct Polyline {
  std::string kind = "POLYLINE_2D";
  std::vector<std::uint64_t> bits;
  unsigned vertices = 0;
  bool drawnVertices = false;
  bool oneSeqEnd = false;
  bool widthLeftOpen = false;
};

void put(Polyline& p, double value) {
  // Copying the bit pattern makes the later comparison exact: 0.0 and -0.0 count as different,
  // while a NaN equals itself if its bits were kept, neither of which holds for == on doubles.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  p.bits.push_back(bits);
}

void put(Polyline& p, const QVGePoint3d& point) {
  put(p, point.x);
  put(p, point.y);
  put(p, point.z);
}

Polyline fieldsOf(const QVDb2dPolyline& polyline) {
  Polyline p;
  const QVDb2dPolylineImpl* impl = QVDb2dPolylineImpl::getImpl(&polyline);
  // The cast through an unsigned 16-bit type keeps a negative value from being sign-extended to 64
  // bits: -1 is stored as 0xFFFF.
  p.bits.push_back(static_cast<std::uint16_t>(impl->polyFlags()));
  p.bits.push_back(static_cast<std::uint16_t>(impl->fitType()));
  put(p, impl->defaultStartWidth());
  put(p, impl->defaultEndWidth());
  put(p, impl->elevation());
  put(p, impl->thickness());
  const QVGeVector3d normal = polyline.normal();
  put(p, QVGePoint3d(normal.x, normal.y, normal.z));
  std::unique_ptr<QVDbObjectIterator> it(polyline.vertexIterator());
  for (; !it->done(); it->step()) {
    const auto* vertex = dynamic_cast<const QVDb2dVertex*>(it->entity());
    if (vertex == nullptr) {
      // An entity that is not a 2D vertex leaves a marker in the list instead of being dropped, so
      // that it shows in the comparison. It is not counted in vertices.
      p.bits.push_back(0xBAD);
      continue;
    }
    const QVDb2dVertexImpl* v = QVDb2dVertexImpl::getImpl(vertex);
    ++p.vertices;
    // One vertex that is not a spline control vertex is enough to set this; the test then expects
    // the polyline to draw something.
    p.drawnVertices = p.drawnVertices || v->vertexType() != QVDB::kVertex2dSplineControl;
    // The stored members are read directly, since a negative width stands for one that was never
    // given and must have been replaced by the polyline's default after reading.
    p.widthLeftOpen = p.widthLeftOpen || v->m_startWidth < 0.0 || v->m_endWidth < 0.0;
    put(p, v->position());
    put(p, v->m_startWidth);
    put(p, v->m_endWidth);
    put(p, v->m_bulge);
    put(p, v->m_tangent);
    p.bits.push_back(static_cast<std::uint32_t>(v->m_vertexId));
    p.bits.push_back(v->m_flags);
  }
  const QVDbObjectId seqEnd = impl->seqEndId();
  // This shows that the polyline's own id leads to a SEQEND. It cannot show a second one, which
  // polylinesOf finds by counting owners.
  p.oneSeqEnd = !seqEnd.isNull() && dynamic_cast<QVDbSequenceEnd*>(seqEnd.openObject()) != nullptr;
  return p;
}

// The 2D polylines of a database by handle, walked over the handles since a
// drawing read from DXF has no object map; the SEQENDs owned by them count
// as well, so that a second SEQEND of one polyline shows.
std::map<std::uint64_t, Polyline> polylinesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDb2dPolyline*>* objects,
                                              unsigned& seqEnds) {
  std::map<std::uint64_t, Polyline> found;
  seqEnds = 0;
  std::set<std::uint64_t> polylineHandles;
  // SEQENDs are collected first and counted after the walk, because a SEQEND may be visited before
  // the polyline that owns it is in polylineHandles.
  std::vector<QVDbObject*> ends;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (auto* polyline = dynamic_cast<QVDb2dPolyline*>(object)) {
      found[handle] = fieldsOf(*polyline);
      polylineHandles.insert(handle);
      if (objects != nullptr)
        (*objects)[handle] = polyline;
    } else if (dynamic_cast<QVDbSequenceEnd*>(object) != nullptr) {
      ends.push_back(object);
    }
  });
  // A SEQEND whose owner is not among the 2D polylines found adds 0, so those closing other kinds
  // of entity do not disturb the count.
  for (QVDbObject* end : ends)
    seqEnds += polylineHandles.count(static_cast<std::uint64_t>(end->ownerId().handle())) != 0;
  return found;
}

class Polyline2dDrawings : public qvtest::DrawingSaves {
 protected:
  Polyline2dDrawings() : DrawingSaves("qv_polyline2d_drawings_") {}
};

TEST_P(Polyline2dDrawings, PolylinesAreReadDrawnAndSavedWithEveryVertex) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::unique_ptr<QVDbDatabase> owned;
  if (d.type == "DXF") {
    qvtest::DxfRead read = qvtest::readDxfFile(d.fullPath());
    ASSERT_EQ(read.status, QVDB::eOk);
    owned = std::move(read.db);
  } else {
    owned = std::make_unique<QVDbDatabase>(false, true);
    const std::string path = d.fullPath();
    const QVDB::ErrorStatus read = owned->ReadFile(std::wstring(path.begin(), path.end()).c_str());
    ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  }
  QVDbDatabase& source = *owned;
  std::map<std::uint64_t, QVDb2dPolyline*> objects;
  unsigned seqEnds = 0;
  const std::map<std::uint64_t, Polyline> before = polylinesOf(source, &objects, seqEnds);
  const int expected = qvtest::manifestCount(d.description, "POLYLINE_2D");
  // The manifest count is checked for DWG drawings alone, and a negative count means that there is
  // nothing to compare with.
  if (d.type != "DXF" && expected >= 0) {
    EXPECT_EQ(static_cast<int>(before.size()), expected);
  }
  unsigned vertices = 0;
  for (const auto& [handle, polyline] : before) {
    vertices += polyline.vertices;
    EXPECT_TRUE(polyline.oneSeqEnd) << std::hex << handle;
    EXPECT_FALSE(polyline.widthLeftOpen) << std::hex << handle;
  }
  // Together with oneSeqEnd this gives exactly one each: three polylines with four owned SEQENDs
  // would pass the loop above and fail here.
  EXPECT_EQ(seqEnds, before.size());
  RecordProperty("polylines", std::to_string(before.size()));
  RecordProperty("vertices", std::to_string(vertices));

  for (const auto& [handle, polyline] : objects) {
    // Each polyline gets a fresh recorder, so that primitives of an earlier one cannot hide a
    // polyline that draws nothing.
    qvtest::Recorder recorder(&source);
    EXPECT_TRUE(polyline->worldDraw(&recorder.world())) << std::hex << handle;
    if (before.at(handle).drawnVertices) {
      EXPECT_FALSE(recorder.primitives().empty()) << std::hex << handle;
    }
  }

  // Each drawing is saved as version 33; a DWG last saved as version 25 or lower is saved as 25
  // too. The version is part of the file name, so the second save does not overwrite the first.
  std::vector<int> versions = {33};
  if (d.type != "DXF" && QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    unsigned copiedEnds = 0;
    const std::map<std::uint64_t, Polyline> after = polylinesOf(copy, nullptr, copiedEnds);
    EXPECT_EQ(copiedEnds, after.size());
    // Both maps are keyed by handle, so the comparison also relies on the save and the new read
    // keeping the handles.
    qvtest::expectSameKindsAndBits(before, after);
  }
}

const std::set<std::string> kDwgVersions = {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};

INSTANTIATE_TEST_SUITE_P(Shared, Polyline2dDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The two escaped bytes are the multiplication sign in UTF-8. A count
                           // such as "POLYLINE×3" or "POLYLINE_2D×3" matches at the start or after
                           // a space or colon, while "LWPOLYLINE×3" does not, because a letter
                           // precedes the name.
                           static const qvtest::Regex named("(^|[ :])POLYLINE(_2D)?\xC3\x97");
                           const bool polylines = named.search(d.description) ||
                                                  d.path.find("PolyLine2D") != std::string::npos;
                           return polylines && (d.type == "DWG" || d.type == "DXF") && kDwgVersions.count(d.version);
                         })),
                         qvtest::DrawingName());

}  // namespace
