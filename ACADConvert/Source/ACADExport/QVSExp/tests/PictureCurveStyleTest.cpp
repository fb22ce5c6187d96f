// Curves in line styles that draw pictures along them: broken down by the
// host, kind "other line" when the caller gave none.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemCurve.h"
#include "ExpItems/ExpSampleItemCurve.h"
#include "ExpTarvenConverter.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <gmk/GkPolyCurve.h>
#include <tarven/Core2D.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// Draws segments and polylines in line styles made for the test and checks which of them the
// export takes for picture curves, and what it writes for them. A style number from style() goes
// to segment() or polyline(), and the object they return goes to item(), which asks the factory
// for the primary item. Items are given raw pointers to doc, and doc is built on settings and on
// the database of drawing, so these have to outlive the items. What is written lands in space, the
// model space of drawing, where entitiesOf() reads it back.
class PictureCurveStyles : public ExportCoreTest {
 protected:
  exportcore::MetItems metItems;
  void SetUp() override {
    ExportCoreTest::SetUp();
    // The counter is a global that outlives a test, so it starts from zero here and no test
    // depends on what ran before it.
    counters::macro::value = 0;
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  // A style of the document: dashed or solid, its elements with the
  // pictures given (index, 1 fragment or 2 symbol).
  int32_t style(int kind, const std::vector<std::pair<int, int>>& pictures) {
    tvapi::ICurveStylePtr made{tvapi::IStylesManagerPtr(tdoc)->GetCurveStyles()->Add()};
    EXPECT_TRUE(made);
    made->SetKind(kind);
    // Four elements, so a picture index from 0 to 3 names one of them and 4 lies past the end.
    made->SetStrokes({5, 2, 0, 2});
    // Applied in the order given: the pairs {1, 2}, {1, 0} set a symbol on element 1 and then take
    // it away again.
    for (const auto& picture : pictures)
      made->SetElementPicture(picture.first, picture.second);
    EXPECT_TRUE(made->Update());
    return made->GetNumber();
  }
  tvapi::IAPIObjectPtr segment(int32_t styleNumber) {
    tvapi::ILineSegmentPtr made = line(view, 0, 0, 10, 0);
    made->SetStyle(styleNumber);
    made->Update();
    return tvapi::IAPIObjectPtr(made);
  }
  // A stored polyline of three sides.
  tvapi::IAPIObjectPtr polyline(int32_t styleNumber) {
    SArray<GkCartPoint> points;
    // Four points left open give three sides, the count of pieces expected in the block later.
    for (const GkCartPoint& p : {GkCartPoint(0, 0), GkCartPoint(5, 0), GkCartPoint(5, 5), GkCartPoint(0, 5)})
      points.Add(p);
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    // The polyline is stored through the core's editor, which returns no API object, so the new
    // curve has to be looked up in the view afterwards. The style number is narrowed to 16 bits
    // for the core's style id.
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(new GkPolyline(points), WsStyleId(uint16_t(styleNumber)))), 0);
    const std::vector<tvapi::IDrawingObjectPtr> all = tvapi::IDrawingContainerPtr(view)->GetObjects({tvapi::tvAllObj});
    // Takes the last object listed as the one just stored; an empty view gives null.
    return all.empty() ? nullptr : tvapi::IAPIObjectPtr(all.back());
  }
  std::unique_ptr<ExpPrimaryItemCurve> item(const tvapi::IAPIObjectPtr& object,
                                            ExpLACParam::ObjLAC kind = ExpLACParam::olc_End) {
    ExpEntityItemBase* made =
        ExpPrimaryItemFactory::CreateInstance(object, doc.get(), doc.get(), doc.get(), doc.get(), kind);
    // The item comes back as a raw base pointer that this method owns. If it is not a curve item,
    // the smart pointer below would hold null and the object would leak, so it is deleted first
    // and the caller's ASSERT_TRUE stops the test.
    auto* curve = dynamic_cast<ExpPrimaryItemCurve*>(made);
    EXPECT_TRUE(curve);
    if (!curve)
      delete made;
    return std::unique_ptr<ExpPrimaryItemCurve>(curve);
  }
  std::vector<OdDbEntityPtr> entitiesOf(const OdDbBlockTableRecordPtr& block) {
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }

  // Members are destroyed from the last to the first, so space and doc go before the drawing whose
  // database they use, and settings outlives doc.
  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
  OdDbBlockTableRecordPtr space;
};

TEST_F(PictureCurveStyles, OnlyADashedStyleWithAPictureElementDrawsPictures) {
  const struct {
    const char* name;
    int kind;
    std::vector<std::pair<int, int>> pictures;
    bool expected;
  } cases[] = {
      {"a plain dashed style", 1, {}, false},
      {"a fragment among the strokes", 1, {{2, 1}}, true},
      {"a symbol first", 1, {{0, 2}}, true},
      {"a solid style with a picture", 0, {{2, 1}}, false},
      {"a picture past the strokes", 1, {{4, 2}}, false},
      {"a picture set back to a stroke", 1, {{1, 2}, {1, 0}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The segment is given no kind, so nothing but the style decides and both methods have to
    // agree.
    auto curve = item(segment(style(c.kind, c.pictures)));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->IsPictureCurveStyle(), c.expected);
    EXPECT_EQ(curve->NeedDecomposition(), c.expected);
  }
  // The system styles draw none; an object without a curve has no style.
  EXPECT_FALSE(item(segment(4))->IsPictureCurveStyle());
  // With no object there is no style to look up, and the answer has to be a plain false.
  ExpPrimaryItemCurve none(nullptr, doc.get(), doc.get(), doc.get(), doc.get(), ExpLACParam::olc_End);
  EXPECT_FALSE(none.IsPictureCurveStyle());
}

TEST_F(PictureCurveStyles, APictureCurveIsBrokenDownAndWrittenAsAnOtherLine) {
  const int32_t pictured = style(1, {{2, 2}});
  const struct {
    const char* name;
    bool polyline;
    ExpLACParam::ObjLAC given, written;
    bool block;
  } cases[] = {
      {"a segment given no kind", false, ExpLACParam::olc_End, ExpLACParam::olc_OtherLine, false},
      // The factory gives a polyline its kind: only a curve left without
      // one becomes an other line.
      {"a polyline given no kind", true, ExpLACParam::olc_End, ExpLACParam::olc_Bezier, true},
      {"a polyline given its kind", true, ExpLACParam::olc_AxisLine, ExpLACParam::olc_AxisLine, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case so that the count of one below is this case's alone.
    metItems.clear();
    auto curve = item(c.polyline ? polyline(pictured) : segment(pictured), c.given);
    ASSERT_TRUE(curve);
    // The cases share one model space, which keeps growing, so each compares with the count before
    // its own write.
    const std::size_t before = entitiesOf(space).size();
    ASSERT_TRUE(curve->WriteItem(drawing->db, space));
    ASSERT_EQ(metItems.items().size(), 1u);
    EXPECT_EQ(metItems.items()[0].kind, c.written);
    const std::vector<OdDbEntityPtr> entities = entitiesOf(space);
    // One entity more in either form: the segment's single piece goes straight into the space,
    // while the polyline's pieces go into a block and the space gets one reference to it.
    ASSERT_EQ(entities.size(), before + 1);
    OdDbBlockReferencePtr reference =
        c.block ? OdDbBlockReference::cast(entities.back().get()) : OdDbBlockReferencePtr();
    EXPECT_EQ(bool(reference), c.block);
    if (reference) {
      OdDbBlockTableRecordPtr block =
          OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject(OdDb::kForWrite));
      // A search from the end that may start no later than index 0 can match only there, so this
      // asks whether the name begins with U.
      EXPECT_EQ(std::wstring(block->getName().c_str()).rfind(L"U", 0), 0u);
      EXPECT_EQ(entitiesOf(block).size(), 3u);
    }
  }
}

TEST_F(PictureCurveStyles, ASpecialCurveIsNeverBrokenDownForItsStyle) {
  // The kind outweighs the style: the style is still recognised as one with pictures, yet the
  // curve stays whole.
  auto curve = item(segment(style(1, {{2, 1}})), ExpLACParam::ovl_SpecialCurve);
  ASSERT_TRUE(curve);
  EXPECT_TRUE(curve->IsPictureCurveStyle());
  EXPECT_FALSE(curve->NeedDecomposition());
}

}  // namespace
