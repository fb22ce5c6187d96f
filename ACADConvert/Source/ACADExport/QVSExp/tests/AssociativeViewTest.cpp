// Associative views: what the view shows of its model is written from
// copies cut by the association's boundary, once, before the view's own
// objects, and the copies are gone again afterwards.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpView.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// Segment i runs from corner i to the next, and the modulo brings the last one back to the start:
// for i = 3 it goes from corner 3 to corner 0. The segments are handed to the contour and not
// deleted here.
std::unique_ptr<GkContour> square(double side) {
  auto contour = std::make_unique<GkContour>();
  const GkCartPoint p[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  for (int i = 0; i < 4; ++i)
    contour->AddSegment(new GkLineSegment(p[i], p[(i + 1) % 4]));
  contour->SetClosed(true);
  return contour;
}

class AssociativeViews : public ExportCoreTest {
 protected:
  // Records the items in the order they are met, with their state, which tells a copy from an
  // object of the view itself.
  exportcore::MetItems metItems;
  void SetUp() override {
    ExportCoreTest::SetUp();
    metItems.clear();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    // The lines lie at y = 0, 1 and 2, so a y value in the results names the object it came from.
    for (int i = 0; i < 3; ++i)
      objects.push_back(tvapi::IDrawingObjectPtr(line(view, 0, double(i), 5, double(i))));
  }
  // The lines written by the view's item, by their y.
  std::vector<double> writeView(bool* written = nullptr) {
    // A new drawing for each call keeps earlier lines out of the result. It is declared before the
    // document that uses its database, and so is destroyed after it.
    NewDrawing drawing;
    ExpDocument doc(L"", settings, drawing.db);
    ExpView item(view, &doc, &doc, &doc, &doc, ExpLACParam::olc_End);
    // Kept in the fixture because the item is gone once this method returns.
    associative = item.IsAssociative();
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    const bool ok = item.WriteItem(drawing.db, space);
    if (written)
      *written = ok;
    // The values stay in the order of the block's entities, which the tests read as the order of
    // writing.
    std::vector<double> ys;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr line = OdDbLine::cast(it->entity()))
        ys.push_back(line->startPoint().y);
    return ys;
  }
  std::size_t objectsInView() const {
    return tvapi::IDrawingContainerPtr(view)->GetObjects({tvapi::tvAllObj}).size();
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::vector<tvapi::IDrawingObjectPtr> objects;
  bool associative = false;
};

TEST_F(AssociativeViews, AssociatedObjectsAreWrittenOnceFromTheirCutCopiesFirst) {
  // The association gets a bare pointer, so the contour is held here until the view has been
  // written. The lines are 5 long and fit into the square of 10, so cutting loses none of them.
  const std::unique_ptr<GkContour> boundary = square(10);
  tvhost::SetViewAssociation(view, {objects[0], objects[2]}, boundary.get());
  // Drops the events of the set-up, so the counts below cover the writing alone.
  tvhost::TakeEvents();
  bool written = false;
  const std::vector<double> ys = writeView(&written);
  EXPECT_TRUE(associative);
  EXPECT_TRUE(written);
  // The copies of objects 0 and 2 first, then the view's own object 1.
  EXPECT_EQ(ys, (std::vector<double>{0, 2, 1}));
  const std::vector<std::string> log = tvhost::TakeEvents();
  EXPECT_EQ(count(log, "clear-region"), 1);
  EXPECT_EQ(count(log, "inside=0"), 1);
  // The copies and the boundary went with their groups.
  EXPECT_EQ(objectsInView(), 3u);
  // The copies are written as results of a breakdown.
  const auto& met = metItems.items();
  // Three items for three objects: an associated object is not met a second time among the view's
  // own.
  ASSERT_EQ(met.size(), 3u);
  EXPECT_EQ(met[0].state, ExpEntityItemBase::st_decompResult);
  EXPECT_EQ(met[1].state, ExpEntityItemBase::st_decompResult);
  EXPECT_EQ(met[2].state, ExpEntityItemBase::st_none);
}

TEST_F(AssociativeViews, WithoutABoundaryTheCopiesAreWrittenUncut) {
  // Object 1 is associated, so its copy comes first and objects 0 and 2 follow in their usual
  // order.
  tvhost::SetViewAssociation(view, {objects[1]}, nullptr);
  tvhost::TakeEvents();
  EXPECT_EQ(writeView(), (std::vector<double>{1, 0, 2}));
  EXPECT_TRUE(associative);
  EXPECT_EQ(count(tvhost::TakeEvents(), "clear-region"), 0);
  EXPECT_EQ(objectsInView(), 3u);
}

TEST_F(AssociativeViews, AViewThatIsNotAssociativeWritesItsObjectsInOrder) {
  tvhost::TakeEvents();
  // The plain order against which the reordering in the other tests shows.
  EXPECT_EQ(writeView(), (std::vector<double>{0, 1, 2}));
  EXPECT_FALSE(associative);
  EXPECT_EQ(count(tvhost::TakeEvents(), "clear-region"), 0);
}

}  // namespace
