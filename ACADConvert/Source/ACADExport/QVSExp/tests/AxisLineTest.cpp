// Axis lines: the LINE of the segment the host breaks one down into, with
// the axial line type, and nothing of the breakdown left in the document.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpSampleItemAxisLine.h"
#include "ExpItems/ExpSampleItemFactory.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QvPython.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

class AxisLines : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    // Kept open for writing through the whole test, since items are written straight into it.
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  void TearDown() override {
    // The order matters: the record belongs to the drawing's database and the document was built
    // on it, so both are let go before the drawing, and the drawing before the base fixture shuts
    // down.
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  tvapi::IAxisLinePtr axis(double x1, double y1, double x2, double y2, int style) {
    tvapi::IAxisLinePtr made = tvapi::ISymbols2DContainerPtr(view)->GetAxisLines()->Add();
    made->SetX1(x1);
    made->SetY1(y1);
    made->SetX2(x2);
    made->SetY2(y2);
    made->SetStyle(style);
    // Comes after the setters, so that the view holds the axis with its final ends and style
    // before a test counts objects or writes it.
    made->Update();
    return made;
  }
  // Takes the whole route from the primary factory to the space. False means either that the
  // factory made no item or that the item wrote nothing.
  bool writePrimary(const tvapi::IAxisLinePtr& object) {
    std::unique_ptr<ExpEntityItemBase> item(ExpPrimaryItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(object), document.get(), document.get(), document.get(), document.get(),
        ExpLACParam::olc_End));
    OdDbDatabasePtr db = drawing->db;
    return item && item->WriteItem(db, space);
  }
  // Entities of other types are passed over. The order of the block is kept, so the last element
  // is the line written most recently.
  std::vector<OdDbLinePtr> lines() const {
    std::vector<OdDbLinePtr> found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr line = OdDbLine::cast(it->entity()))
        found.push_back(line);
    return found;
  }
  std::size_t objectsInView() const {
    return tvapi::IDrawingContainerPtr(view)->GetObjects({tvapi::tvAllObj}).size();
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

TEST_F(AxisLines, TheFactoryMakesAnAxisLineItemOfItsOwnKindWhateverTheStyle) {
  // The factory is asked for olc_Text on purpose: the item must come out as an axis line whatever
  // kind is requested.
  for (int style : {3, 1, 2}) {
    std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(axis(0, 0, 1, 0, style)), document.get(), document.get(), document.get(),
        document.get(), false, ExpLACParam::olc_Text, ExpColor(false), 1.0, OdDbMText::kTopLeft));
    auto* axisItem = dynamic_cast<ExpSampleItemAxisLine*>(item.get());
    ASSERT_TRUE(axisItem) << style;
    OdDbDatabasePtr db = drawing->db;
    // The kind is read after BeginWrite, so the check covers what the item reports while it is
    // being written.
    ASSERT_TRUE(item->BeginWrite(db, space));
    EXPECT_EQ(axisItem->GetObjType(), ExpLACParam::olc_AxisLine) << style;
  }
}

TEST_F(AxisLines, AnAxisLineIsTheLineOfItsSegmentAndLeavesNoPartsBehind) {
  // The line type follows the axis's own style: style 3 gives T5LT_AXLED and style 7 gives
  // T5LT_REINFORCED. The slanted and upright cases show that the ends are carried over in both
  // coordinates.
  const struct {
    double x1, y1, x2, y2;
    int style;
    const wchar_t* linetype;
  } cases[] = {{0, 0, 50, 0, 3, L"T5LT_AXLED"}, {10, -5, 10, 40, 3, L"T5LT_AXLED"},
               {-3, 2, 7, 9, 7, L"T5LT_REINFORCED"}};
  for (const auto& c : cases) {
    // The drawing is shared by the cases, so lines are counted from here: the second case starts
    // with one line and must end with two.
    const std::size_t before = lines().size();
    const tvapi::IAxisLinePtr object = axis(c.x1, c.y1, c.x2, c.y2, c.style);
    // Counted after the axis was made, so the axis itself is included and just leftovers of the
    // breakdown would change the number.
    const std::size_t objects = objectsInView();
    ASSERT_TRUE(writePrimary(object)) << c.style;
    // The breakdown's group and segment are gone again.
    EXPECT_EQ(objectsInView(), objects);
    ASSERT_EQ(lines().size(), before + 1);
    OdDbLinePtr line = lines().back();
    // The direction is checked too: the line has to start at the axis's first point, not merely
    // cover the same stretch.
    EXPECT_NEAR(line->startPoint().x, c.x1, 1e-9);
    EXPECT_NEAR(line->startPoint().y, c.y1, 1e-9);
    EXPECT_NEAR(line->endPoint().x, c.x2, 1e-9);
    EXPECT_NEAR(line->endPoint().y, c.y2, 1e-9);
    // The entity stores an id, which has to be looked up in this drawing to get the name.
    EXPECT_EQ(std::wstring(drawing->linetype(line->linetypeId())->getName().c_str()), c.linetype);
  }
}

TEST_F(AxisLines, AnOutsideReaderFindsTheLineWithTheAxialLineType) {
  QV_REQUIRE_EZDXF();
  // An axis of style 3, which the table in the test above pairs with T5LT_AXLED.
  ASSERT_TRUE(writePrimary(axis(0, 0, 50, 0, 3)));
  const fs::path out = path("axis.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.linetype, '%g %g %g %g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
)";
  // The script prints with %g, so whole coordinates appear without decimals, 50 and not 50.0.
  const std::vector<std::string> expected = {"errors 0", "LINE T5LT_AXLED 0 0 50 0"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
