// Construction lines as infinite Tarven lines, view entities converted only
// while their viewport is drawn, and bodies and regions handed to the 3D
// back end as modeler data, whatever the engine makes of that.
#include "LibFunc/LibCECoreFunc.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbXline.h>
#include <QV/Db/IdViewCircle.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven/Core2D.h>

#include <gmk/GkLine.h>

#include <QvTestData.h>

#include <cmath>
#include <sstream>

namespace {

// Each test puts an entity into the fixture's drawing, runs it through convert or ReadEntity, and
// then looks in three places: the active view for 2D results, Get3DConverter's records for 3D
// ones, and OdDbEntity_Dumper's records for which entities were converted, in order.
class ViewEntities : public imptest::ConverterTest {
 protected:
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // The depth is taken before anything is opened, so a conversion that pushes a matrix and does
    // not pop it fails here, in whichever test called convert.
    const std::size_t depth = wrapper.StackDepth();
    OdDbEntity* entity = open(id);
    // ASSERT_NE returns without a value and cannot be used in a function that returns one. The
    // check therefore lets the code run on, and the next line has to handle null itself.
    EXPECT_NE(entity, nullptr);
    tvapi::IAPIObjectPtr made = entity ? reading_->ReadEntity(*entity, true, true, false) : nullptr;
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
  // Objects stay in the view from one conversion to the next, so a test compares this count before
  // and after rather than with a fixed number.
  static size_t objectCount() { return activeView()->GetObjects({tvapi::tvAllObj}).size(); }
  // A plain line in the drawing. The viewport test needs only two distinct valid ids and uses
  // these lines' ids as viewport ids; the body test uses one as an ordinary entity.
  QVDbObjectId someId() { return add(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))); }
};

TEST_F(ViewEntities, AnXlineIsOneInfiniteLine) {
  auto* xline = new QVDbXline;
  xline->setBasePoint(QVGePoint3d(1, 2, 0));
  xline->setUnitDir(QVGeVector3d(0, 1, 0));
  tvapi::IAPIObjectPtr made = convert(add(xline));
  ASSERT_TRUE(made);
  const TaCurve* curve = LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(made), false);
  ASSERT_NE(curve, nullptr);
  const auto* line = dynamic_cast<const GkLine*>(curve->GetCurve());
  ASSERT_NE(line, nullptr);
  // Through the base point along the direction, unbounded.
  EXPECT_NEAR(line->PointOn(0).x, 1, 1e-9);
  // The direction is (0, 1), so x stays 1 at every parameter and y grows by exactly the parameter:
  // 5 further on is 5 units up. Where parameter 0 lies along the line is not checked.
  EXPECT_NEAR(line->PointOn(5).x, 1, 1e-9);
  EXPECT_NEAR(line->PointOn(5).y - line->PointOn(0).y, 5, 1e-9);
  EXPECT_FALSE(curve->GetCurve()->IsClosed());
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbXline");
}

TEST_F(ViewEntities, AnXlineMakesNothingIn3D) {
  auto* xline = new QVDbXline;
  xline->setUnitDir(QVGeVector3d(1, 0, 0));
  const QVDbObjectId id = add(xline);
  // The entity is added first and the mode switched afterwards; the setting has to be in place
  // only when ReadEntity runs.
  settings_->SetReadingTo3D(true);
  OdDbEntity* entity = open(id);
  ASSERT_NE(entity, nullptr);
  reading_->ReadEntity(*entity, true, true, false);
  // Both lists must be empty: the back end received nothing, and the xline was not recorded as
  // converted either. The value ReadEntity returns is not looked at.
  EXPECT_TRUE(Get3DConverter()->Records().empty());
  EXPECT_TRUE(OdDbEntity_Dumper::Records().empty());
}

TEST_F(ViewEntities, AViewEntityConvertsOnlyInItsOwnViewport) {
  const QVDbObjectId own = someId();
  const QVDbObjectId other = someId();
  // The circle belongs to the viewport "own" in every case; only the reader's current viewport
  // changes. A null current id means no viewport is being drawn, and then the circle is converted,
  // not held back.
  const struct {
    const char* name;
    QVDbObjectId current;
    bool converted;
  } cases[] = {{"no viewport drawn", QVDbObjectId(), true},
               {"its own viewport", own, true},
               {"another viewport", other, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* circle = new QVIdViewCircle;
    circle->setCenter(QVGePoint3d(0, 0, 0));
    circle->setRadius(2);
    circle->setVportId(own);
    const QVDbObjectId id = add(circle);
    reading_->SetCurrentViewportId(WrapHelper::ToOd(k.current));
    // Records pile up over the cases. Without clearing, the refused third case would still see the
    // record of the second and the count of 0 would fail.
    OdDbEntity_Dumper::ClearRecords();
    const std::size_t before = objectCount();
    tvapi::IAPIObjectPtr made = convert(id);
    EXPECT_EQ(bool(made), k.converted);
    // Compared with the count before the call because the circles of earlier cases are still in
    // the view.
    EXPECT_EQ(objectCount() > before, k.converted);
    EXPECT_EQ(OdDbEntity_Dumper::Records().size(), k.converted ? 1u : 0u);
    // The last case leaves a foreign viewport current, so each case puts the null id back.
    reading_->SetCurrentViewportId(OdDbObjectId());
  }
}

// The engine can neither copy a body nor write its modeler data: the body
// is drawn instead, and the walk goes on to the next entity.
TEST_F(ViewEntities, ABodyTheEngineCannotWriteDoesNotEndTheWalk) {
  // A body with nothing set in it. It comes first in the walk, so the line after it shows whether
  // the walk survived.
  const QVDbObjectId body = add(new QVDbBody);
  const QVDbObjectId line = someId();
  settings_->SetReadingTo3D(true);
  const std::size_t depth = reader_->GetLibtool()->StackDepth();
  for (const QVDbObjectId& id : {body, line}) {
    OdDbEntity* entity = open(id);
    ASSERT_NE(entity, nullptr);
    // A throw is reported but does not leave the test, so the line is still tried and the later
    // checks tell how far the walk came.
    EXPECT_NO_THROW(reading_->ReadEntity(*entity, true, true, false));
  }
  EXPECT_EQ(reader_->GetLibtool()->StackDepth(), depth);
  // Two records in walk order: the body counts as converted although its modeler data could not be
  // written. Had it ended the walk, the line's record would be missing.
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbBody");
  EXPECT_EQ(OdDbEntity_Dumper::Records()[1].className, L"AcDbLine");
  // The back end may have received something for the drawn body or the line, but no record may
  // speak of modeler data.
  for (const std::string& record : Get3DConverter()->Records())
    EXPECT_EQ(record.find("modeler"), std::string::npos) << record;
}

}  // namespace

namespace {

// The visible xlines of model space, as the engine reads them.
int modelSpaceXlines(const std::string& path) {
  // The file is read directly by the engine, without the converter, so the expected number does
  // not depend on the code under test. A file that cannot be read or has no model space gives -1,
  // which the caller's check for more than 0 rejects.
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return -1;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return -1;
  int count = 0;
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    auto* xline = dynamic_cast<QVDbXline*>(id.openObject(QVDB::kForRead));
    // The cast alone would also accept classes derived from QVDbXline; comparing isA with desc
    // keeps the exact class.
    if (xline && xline->isA() == QVDbXline::desc() && xline->visibility() == QVDB::kVisible)
      ++count;
  }
  return count;
}

std::vector<qvtest::Drawing> xlineDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // Versions are compared as text, which orders them correctly because the codes have equal
    // length: "AC1014" is left out, "AC1015" and "AC1032" stay.
    return (d.type == "DWG" || d.type == "DXF") && d.version >= "AC1015" &&
           (d.path.find("ConstructionLine") != std::string::npos || d.path.find("xlines") != std::string::npos);
  });
}

class XlineDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Each xline is one of Tarven's construction lines.
TEST_P(XlineDrawings, OneInfiniteLinePerXline) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  const int xlines = modelSpaceXlines(file);
  // With no xlines the final comparison could pass as 0 equal to 0, so such a drawing fails here.
  ASSERT_GT(xlines, 0);
  int result = -1;
  {
    // The inner block releases the converter before out.frw is read back.
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  int lines = 0;
  // The result is searched as text. A line of the file counts once if it holds " Line U ", and
  // that number must equal the engine's own count.
  std::stringstream in(readBytes(path("out.frw")));
  std::string line;
  while (std::getline(in, line))
    if (line.find(" Line U ") != std::string::npos)
      ++lines;
  EXPECT_EQ(lines, xlines);
}

INSTANTIATE_TEST_SUITE_P(Shared, XlineDrawings, ::testing::ValuesIn(xlineDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
