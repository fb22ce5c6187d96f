// Curves the host keeps only as their kernel curve: the segment, circle,
// arc or ellipse entity each becomes, in sheet coordinates.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemStoredCurve.h"

#include <QV/Db/DbArc.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbLine.h>
#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// Puts kernel curves into a new host document, exports that document to a new drawing and compares
// the written entities with the geometry that went in. A test calls store() to add curves to the
// view, may then change the view, and calls write() to run the whole export and get model space
// back as a list. fresh() starts over with an empty document, so one test can run many curves one
// at a time. pointOf() reduces a written arc to points, which compare the same however its angles
// are expressed.
class StoredCurves : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    fresh();
  }
  // A new document of one empty view, the one written.
  void fresh() {
    // The exporter goes before the host document is closed. On the call from SetUp() there is no
    // document yet, hence the null check.
    doc.reset();
    if (tdoc)
      tdoc->Close(tvapi::tdDoNotSaveChanges);
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
  }
  std::vector<OdDbEntityPtr> write() {
    // The exporter was built on the old drawing's database, so it is destroyed before that
    // drawing. The entities returned belong to the drawing made here, which the next call
    // replaces, so finish with them before calling again.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  tvapi::IDrawingObjectPtr store(GkCurve* curve, int style = 1) {
    // The curve goes to whichever view editor is current, while the result is read back through
    // container, so the current view has to be the one fresh() picked.
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_TRUE(editor);
    // ASSERT_ macros need a void function, so a failure is just recorded here and callers test the
    // returned pointer where they depend on it.
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(curve, WsStyleId(style))), 0);
    // The last object listed is taken to be the one just stored. An empty view gives null.
    const std::vector<tvapi::IDrawingObjectPtr> all = container->GetObjects({tvapi::tvAllObj});
    return all.empty() ? nullptr : all.back();
  }
  static void expectNear(const QVGePoint3d& a, const GkCartPoint& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  }
  // The start (0), middle (1) or end (2) of a written arc or ellipse arc,
  // which always turns counter-clockwise from its start.
  static QVGePoint3d pointOf(const OdDbEntityPtr& entity, int which) {
    // Brings the turn into the range above 0 up to 2 pi. From 300 to 30 degrees fmod leaves -270,
    // which becomes 90, so an arc across zero keeps its real length. Equal angles count as a full
    // turn, not as none.
    const auto turn = [](double from, double to) {
      double sweep = std::fmod(to - from, Math::PI2);
      return sweep <= 0 ? sweep + Math::PI2 : sweep;
    };
    if (OdDbArcPtr arc = OdDbArc::cast(entity.get())) {
      const auto* engine = dynamic_cast<const QVDbArc*>(arc->engineObject());
      const double from = engine ? engine->startAngle() : 0;
      // The turn is a double and is multiplied first, so which = 1 gives half of it and is not
      // lost to integer division.
      const double t = from + turn(from, engine ? engine->endAngle() : 0) * which / 2;
      const QVGePoint3d c = arc->center();
      return QVGePoint3d(c.x + arc->radius() * std::cos(t), c.y + arc->radius() * std::sin(t), 0);
    }
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity.get());
    double from = 0, to = 0;
    // These parameters are not polar angles: the cosine scales the major axis and the sine the
    // minor. With half axes 6 and 2, parameter 45 degrees gives offsets 4.24 and 1.41, a point
    // seen at about 18 degrees.
    ellipse->getStartParam(from);
    ellipse->getEndParam(to);
    const double t = from + turn(from, to) * which / 2;
    const QVGePoint3d c = ellipse->center();
    const QVGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
    return QVGePoint3d(c.x + major.x * std::cos(t) + minor.x * std::sin(t),
                       c.y + major.y * std::cos(t) + minor.y * std::sin(t), 0);
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  // Members are destroyed in reverse order, so doc, declared after drawing, goes first here as it
  // does in write().
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

// A left-handed frame at the point: its arcs run clockwise.
GkPlacement clockwiseAt(const GkCartPoint& origin, double angle) {
  return GkPlacement(origin, GkVector(std::cos(angle), std::sin(angle)), true);
}

TEST_F(StoredCurves, EachKernelCurveBecomesItsEntityRunningTheSameWay) {
  const double d = Math::DEGRAD;
  // The kind of entity each is written as.
  const struct {
    const char* name;
    GkCurve* curve;
    const char* entity;
  } cases[] = {
      {"segment", new GkLineSegment({1, 2}, {7, -3}), "line"},
      {"circle", new GkArc({3, 4}, 2.5), "circle"},
      {"counter-clockwise arc", new GkArc(GkPlacement({1, 1}, GkVector(1, 0), GkVector(0, 1)), 5, 5, 30 * d, 300 * d),
       "arc"},
      {"clockwise arc", new GkArc(clockwiseAt({1, 1}, 0), 5, 5, 30 * d, 120 * d), "arc"},
      {"ellipse", new GkArc(6, 2, GkPlacement({2, 3}, GkVector(0.6, 0.8), GkVector(-0.8, 0.6))), "ellipse"},
      // The second axis the longer: written about it, the parameters shifted.
      {"ellipse arc, b > a", new GkArc(GkPlacement({0, 0}, GkVector(1, 0), GkVector(0, 1)), 2, 6, 0.3, 2.5),
       "ellipse arc"},
      {"clockwise ellipse arc", new GkArc(clockwiseAt({-1, 4}, 20 * d), 6, 2, 0.5, 4.0), "ellipse arc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case leaves one curve in the export, so the entity count below can
    // be exact.
    fresh();
    // The curve itself is handed over to store() next, so the comparison works from a copy taken
    // beforehand.
    std::unique_ptr<GkCurve> expected(c.curve->Duplicate());
    ASSERT_TRUE(store(c.curve));
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbEntityPtr& entity = entities[0];
    const GkCartPoint first = expected->PointOn(expected->GetTMin());
    const GkCartPoint last = expected->PointOn(expected->GetTMax());
    const GkCartPoint middle = expected->PointOn((expected->GetTMin() + expected->GetTMax()) / 2);
    if (OdDbLinePtr line = OdDbLine::cast(entity.get())) {
      EXPECT_EQ(std::string(c.entity), "line");
      expectNear(line->startPoint(), first, "start");
      expectNear(line->endPoint(), last, "end");
      continue;
    }
    // Every case but the segment holds a GkArc, circles and ellipses included, and the segment is
    // handled by the line branch above.
    const auto& arc = static_cast<const GkArc&>(*expected);
    if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get())) {
      EXPECT_EQ(std::string(c.entity), "circle");
      expectNear(circle->center(), arc.GetCenter(), "centre");
      EXPECT_NEAR(circle->radius(), arc.GetRadius(), 1e-9);
      continue;
    }
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity.get());
    // A closed ellipse has no ends worth comparing, so it is checked by centre, axes and one
    // point. An open one falls through to the end checks it shares with circular arcs.
    if (ellipse && arc.IsFull()) {
      EXPECT_EQ(std::string(c.entity), "ellipse");
      expectNear(ellipse->center(), arc.GetCenter(), "centre");
      EXPECT_NEAR(ellipse->majorAxis().length(), arc.GetRadius(), 1e-9);
      EXPECT_NEAR(ellipse->radiusRatio(),
                  std::min(arc.GetRadius1(), arc.GetRadius2()) / std::max(arc.GetRadius1(), arc.GetRadius2()), 1e-12);
      // The kernel curve's points lie on the written ellipse.
      const QVGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
      const double dx = middle.x - ellipse->center().x, dy = middle.y - ellipse->center().y;
      // u and v are the point's offsets along the two axes, as fractions of their lengths, so
      // their squares add up to 1 on the ellipse. This catches an ellipse of the right size turned
      // the wrong way, which the length checks above cannot.
      const double u = (dx * major.x + dy * major.y) / major.lengthSqrd();
      const double v = (dx * minor.x + dy * minor.y) / minor.lengthSqrd();
      EXPECT_NEAR(u * u + v * v, 1, 1e-9);
      continue;
    }
    EXPECT_EQ(std::string(c.entity), ellipse ? "ellipse arc" : "arc");
    ASSERT_TRUE(ellipse || OdDbArc::cast(entity.get()));
    // Written counter-clockwise, a clockwise arc starts where it ended.
    const bool reversed = arc.GetSense() < 0;
    // In the clockwise arc's mirrored frame, parameters 30 to 120 lie at sheet angles -30 to -120.
    // Written counter-clockwise it runs from 240 to 330 degrees, so its start is compared with the
    // kernel curve's last point.
    expectNear(pointOf(entity, 0), reversed ? last : first, "start");
    expectNear(pointOf(entity, 2), reversed ? first : last, "end");
    // Arcs of many radii pass through the same two ends, and the middle settles which one it is.
    // Halfway is the same point from either direction, so it needs no swap.
    expectNear(pointOf(entity, 1), middle, "middle");
  }
}

TEST_F(StoredCurves, TheCurveIsWrittenInSheetCoordinatesWithItsStylesLineType) {
  view->SetX(100);
  view->SetScale(2);
  store(new GkArc({1, 1}, 3), 3);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  OdDbCirclePtr circle = OdDbCircle::cast(entities[0].get());
  ASSERT_TRUE(circle);
  // Sheet position is the view's origin plus scale times the curve's own: x = 100 + 2 * 1 = 102
  // and y = 2 * 1 = 2. The radius scales as well, 3 * 2 = 6.
  EXPECT_NEAR(circle->center().x, 102, 1e-9);
  EXPECT_NEAR(circle->center().y, 2, 1e-9);
  EXPECT_NEAR(circle->radius(), 6, 1e-9);
  // Searching backwards from position 0 can match only at the very beginning, so this tests the
  // prefix and leaves the rest of the name open.
  EXPECT_EQ(std::wstring(circle->linetype().c_str()).rfind(L"T5LT", 0), 0u) << circle->linetype().c_str();
}

TEST_F(StoredCurves, ABrokenViewMovesWhatLiesPastTheBreak) {
  store(new GkLineSegment({5, 0}, {10, 0}));
  store(new GkArc({6, 1}, 2));
  // Taking out 2 to 4 moves what lies beyond it left by 2: the segment from 5..10 to 3..8, the
  // circle's centre from 6 to 4. The circle spans 4 to 8, so no part of it falls inside the break.
  tvhost::BreakView(view, 2, 4);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 2u);
  OdDbLinePtr line = OdDbLine::cast(entities[0].get());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->startPoint(), QVGePoint3d(3, 0, 0));
  EXPECT_EQ(line->endPoint(), QVGePoint3d(8, 0, 0));
  OdDbCirclePtr circle = OdDbCircle::cast(entities[1].get());
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle->center().x, 4, 1e-9);
  EXPECT_NEAR(circle->center().y, 1, 1e-9);
  EXPECT_NEAR(circle->radius(), 2, 1e-9);
}

TEST_F(StoredCurves, OnlyKernelSegmentsAndArcsWithoutAnInterfaceAreStoredCurves) {
  tvapi::IDrawingObjectPtr segment = store(new GkLineSegment({0, 0}, {1, 0}));
  // A Bezier is stored the same way, but being neither a segment nor an arc it must be refused.
  tvapi::IDrawingObjectPtr bezier = store(new GkBezier({{0, 0}, {1, 1}, {2, 0}}));
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  circle->SetRadius(2);
  circle->Update();
  EXPECT_TRUE(ExpSampleItemStoredCurve::IsStoredCurve(tvapi::IAPIObjectPtr(segment)));
  EXPECT_FALSE(ExpSampleItemStoredCurve::IsStoredCurve(tvapi::IAPIObjectPtr(bezier)));
  // A circle of the host's own answers its interface: the circle item writes it.
  EXPECT_FALSE(ExpSampleItemStoredCurve::IsStoredCurve(tvapi::IAPIObjectPtr(circle)));
  // The factory has to agree with IsStoredCurve() on the same object. The item's type is all that
  // is checked, and nothing is written.
  std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
      tvapi::IAPIObjectPtr(segment), nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_End,
      ExpColor(false), 1, OdDbMText::kTopLeft));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemStoredCurve*>(item.get()));
}

TEST_F(StoredCurves, AnEllipseArcTooShortToSeeIsNotWritten) {
  // With 6 as the longer half axis, a turn of 1e-7 is at most 6e-7 long. store() has already
  // checked that the curve went in, so an empty result means the export left it out.
  store(new GkArc(GkPlacement({0, 0}, GkVector(1, 0), GkVector(0, 1)), 6, 2, 1.0, 1.0 + 1e-7));
  EXPECT_TRUE(write().empty());
}

}  // namespace
