// Model space imports as its active viewport shows it: a drawing seen from
// the front or from behind shows its heights upwards on the sheet, one seen
// from above and aside its heights upwards, shortened.
#include "ImpApp.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "support/SavedCurve.h"

#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// The kernel curves of the curve objects of a saved Tarven document.
std::vector<std::unique_ptr<GkCurve>> savedCurves(const std::string& document) {
  std::vector<std::unique_ptr<GkCurve>> curves;
  std::istringstream lines(document);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" Curve U ") != std::string::npos)
      if (std::unique_ptr<GkCurve> curve = imptest::savedCurve(line))
        curves.push_back(std::move(curve));
  return curves;
}

struct ViewCase {
  const char* name;
  QVGeVector3d direction;
  // The end of the line from the origin along world z, on the sheet.
  double x, y;
};

std::ostream& operator<<(std::ostream& os, const ViewCase& c) { return os << c.name; }

class ActiveViewport : public imptest::ImportTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ActiveViewport, ModelSpaceIsReadAsTheViewportShowsIt) {
  const ViewCase& c = GetParam();
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  {
    QVDbObjectId id;
    imptest::modelSpace(*db)->appendAcDbEntity(id, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 10)));
    auto* table = dynamic_cast<QVDbViewportTable*>(db->getViewportTableId().openObject(QVDB::kForRead));
    ASSERT_TRUE(table);
    auto* active =
        dynamic_cast<QVDbViewportTableRecord*>(table->getActiveViewportId().openObject(QVDB::kForWrite));
    ASSERT_TRUE(active);
    ASSERT_EQ(active->setViewDirection(c.direction), QVDB::eOk);
  }
  const imptest::fs::path drawing = path("view.dxf");
  ASSERT_EQ(db->dxfOut(drawing.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_EQ(converter->Convert(drawing.wstring(), wpath("out.frw"), 3, true), 1);
  }
  const std::vector<std::unique_ptr<GkCurve>> curves = savedCurves(readBytes(path("out.frw")));
  ASSERT_EQ(curves.size(), 1u);
  const GkCartPoint start = curves[0]->StartPoint(), end = curves[0]->EndPoint();
  EXPECT_NEAR(start.x, 0, 1e-9);
  EXPECT_NEAR(start.y, 0, 1e-9);
  EXPECT_NEAR(end.x, c.x, 1e-9);
  EXPECT_NEAR(end.y, c.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Views, ActiveViewport,
                         ::testing::Values(ViewCase{"Front", QVGeVector3d(0, -1, 0), 0, 10},
                                           ViewCase{"Back", QVGeVector3d(0, 1, 0), 0, 10},
                                           ViewCase{"FromAboveSouthWest", QVGeVector3d(-1, -1, 1), 0, 10 * std::sqrt(2.0 / 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
