// ACIS bodies of the shared drawings through the kernel's stand-in: SAT
// text converts to itself, a SAB body (the sphere, the solids of
// ATMOS-DC22S) is refused with one kernel error per drawing of it, and no
// body draws anything.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>

#include "QvLogCapture.h"
#include "QvTestData.h"
#include "Solids/ModelerGeometryImpl.h"
#include "Solids/ModelerTools.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each parameter is one shared drawing; the instantiation at the end of the file picks them by
// path.
class AcisDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(AcisDrawings, SatConvertsToItselfSabIsRefusedAndNothingIsDrawn) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  // A drawing read with recovery is still walked, while another status ends the test here, before
  // an incomplete database is examined.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  int bodies = 0;
  int sabBodies = 0;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    const auto* impl = dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
    QVDbEntity* entity = qvtest::entityOf(object);
    // Objects without modeler geometry, non-entities and bodies with no ACIS bytes are passed over
    // uncounted, so bodies counts just those that reach the checks.
    if (impl == nullptr || entity == nullptr || impl->getAcis().empty())
      return;
    SCOPED_TRACE(std::to_string(handle));
    ++bodies;
    const QVDB::BinaryData& acis = impl->getAcis();
    const bool sab = QVDbModelerGeometryImpl::isSab(acis);
    sabBodies += sab ? 1 : 0;
    qvtest::clearLoggedLines();
    gmk::GMKExchangeBuffer out;
    const bool converted =
        modeler_tools::convert_model(reinterpret_cast<const char*>(acis.data()), acis.size(), out);
    // Ownership is taken before the first expectation, so the array is freed however the checks
    // end; a refused body leaves the pointer null and nothing is freed.
    const std::unique_ptr<char[]> owned(out.data);
    EXPECT_EQ(converted, !sab);
    if (converted) {
      EXPECT_EQ(std::string(out.data, out.size), std::string(acis.begin(), acis.end()));
    }
    // Drops what the direct conversion logged; the lines compared below then come from worldDraw
    // alone, which is how one error per drawing can be told from two.
    qvtest::clearLoggedLines();
    qvtest::Recorder recorder(&db);
    entity->worldDraw(&recorder.world());
    EXPECT_TRUE(recorder.primitives().empty());
    const std::vector<std::string> kernel = qvtest::loggedLines("gmk");
    if (sab) {
      EXPECT_EQ(kernel, std::vector<std::string>{"[gmk] [error] Cannot import this object by SAT converter"});
    } else {
      EXPECT_TRUE(kernel.empty());
    }
  });
  // The checks above run inside the callback, so a drawing in which no body was found would
  // otherwise pass without testing anything.
  EXPECT_GT(bodies, 0);
  // The sphere is one SAB solid; the torus drawings hold SAT text.
  if (d.path == "examples/xref/sphere.dxf") {
    EXPECT_EQ(sabBodies, 1);
  }
  if (d.path.find("torus") != std::string::npos) {
    EXPECT_EQ(sabBodies, 0);
  }
}

const char* const kFiles[] = {"examples/xref/sphere.dxf",           "examples/acistools/3dsolids.dxf",
                              "exploration/acis/torus_r2000.dxf",   "exploration/acis/torus_r2010.dxf",
                              "test/test-data/2007/ATMOS-DC22S.dwg"};

INSTANTIATE_TEST_SUITE_P(Shared, AcisDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // Paths are compared whole, so a drawing takes part when its path
                           // equals an entry of kFiles exactly.
                           for (const char* file : kFiles)
                             if (d.path == file)
                               return true;
                           return false;
                         })),
                         qvtest::DrawingName());

}  // namespace
