// The documentation-view family: seven classes registered by name under one
// neutral application name, each its base entity bound to a viewport. The
// binding travels in DWG only; in paper space the entity draws as its base,
// elsewhere only inside its own viewport; exploding yields nothing, and a
// DXF save warns that the binding is lost. The block reference draws its
// block inside its viewport; the complex entity files and draws its three
// lists of records.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/IdBlockReference.h>
#include <QV/Db/IdComplexEntity.h>
#include <QV/Db/IdViewArc.h>
#include <QV/Db/IdViewCircle.h>
#include <QV/Db/IdViewEllipse.h>
#include <QV/Db/IdViewLine.h>
#include <QV/Db/IdViewSpline.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Rendering/IdBlockReferenceImpl.h"
#include "Rendering/IdComplexEntityImpl.h"
#include "support/BlockDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <QV/Db/DbFilerController.h>
#include <QV/Logger/Log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::Primitive;
using qvtest::RecordingDwgFiler;
using Lines = std::vector<std::string>;

// One full turn in radians. It ends the full ellipse and is what a negative arc sweep has added to
// it.
constexpr double kTwoPi = 6.283185307179586;

// A filer controller of the database for the newest version.
std::unique_ptr<QVDbFilerController> controllerOf(QVDbDatabase& db) {
  // The caller keeps the returned pointer for as long as a filer uses it, since the filers are
  // given the bare pointer.
  auto controller = std::make_unique<QVDbFilerController>();
  controller->SetDatabase(&db);
  controller->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
  return controller;
}

// Keeps the drawing order and drops the geometry, so two drawings can be compared by their
// sequence of primitives alone.
std::vector<std::string> kindsOf(const std::vector<Primitive>& primitives) {
  std::vector<std::string> kinds;
  for (const Primitive& p : primitives)
    kinds.push_back(p.kind);
  return kinds;
}

// The binding of any class of the family.
template <class T>
QVDbObjectId bindingOf(QVDbEntity* entity) {
  // The cast is unchecked, so T has to be the entity's real class; vportIdOf makes sure of that
  // before it calls this.
  return static_cast<T*>(entity)->vportId();
}

// Finds the entity's exact class in a table and calls the getter made for it. A class that is not
// in the table gives a null id, the same answer as an unbound entity, so a new class of the family
// needs its own row here.
QVDbObjectId vportIdOf(QVDbEntity* entity) {
  using Get = QVDbObjectId (*)(QVDbEntity*);
  const std::pair<QVRxClass* (*)(), Get> getters[] = {
      {&QVIdViewArc::desc, &bindingOf<QVIdViewArc>},       {&QVIdViewCircle::desc, &bindingOf<QVIdViewCircle>},
      {&QVIdViewEllipse::desc, &bindingOf<QVIdViewEllipse>}, {&QVIdViewLine::desc, &bindingOf<QVIdViewLine>},
      {&QVIdViewSpline::desc, &bindingOf<QVIdViewSpline>},   {&QVIdBlockReference::desc, &bindingOf<QVIdBlockReference>},
      {&QVIdComplexEntity::desc, &bindingOf<QVIdComplexEntity>}};
  for (const auto& [desc, get] : getters)
    if (entity->isA() == desc())
      return get(entity);
  return QVDbObjectId();
}

// Each instantiation has the same signature, which lets a Kind row carry the setter of its class
// as a plain function pointer. As in bindingOf, the cast is unchecked.
template <class T>
void bind(QVDbEntity* entity, const QVDbObjectId& id) {
  static_cast<T*>(entity)->setVportId(id);
}

// One kind of the family: its class, a made entity, and the same geometry
// as its plain base.
struct Kind {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  QVRxClass* (*desc)();
  QVRxClass* (*parent)();
  const wchar_t* dxfName;
  const wchar_t* xmlName;
  // Every call allocates a new entity that belongs to no database yet; the caller has to place it.
  QVDbEntity* (*make)();
  QVDbEntity* (*makeBase)();
  // It need not be the only primitive: an ellipse, for example, is wrapped in a transform being
  // pushed and popped.
  const char* viewportDrawn;  // the primitive the viewport draw gives
  void (*bind)(QVDbEntity* entity, const QVDbObjectId& id);
};

// Four points, the fewest a curve of degree 3 can have.
QVGePoint3dArray controlPoints() {
  QVGePoint3dArray points;
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0), QVGePoint3d(3, 2, 0), QVGePoint3d(4, 0, 0)})
    points.push_back(p);
  return points;
}

// The count must be control points plus degree plus one: 4 + 3 + 1 = 8. The fourfold values at
// both ends make the curve start and end on its outer control points.
QVGeDoubleArray knots() {
  QVGeDoubleArray values;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    values.push_back(k);
  return values;
}

// As with the makers below, one template serves the view class and its base, so both get identical
// geometry and any difference in output comes from the class. The sweep here is 2.0 - 0.5 = 1.5.
template <class Arc>
QVDbEntity* arcLike() {
  auto* arc = new Arc;
  arc->setCenter(QVGePoint3d(1, 2, 0));
  arc->setRadius(2);
  arc->setStartAngle(0.5);
  arc->setEndAngle(2.0);
  return arc;
}

template <class Circle>
QVDbEntity* circleLike() {
  auto* circle = new Circle;
  circle->setCenter(QVGePoint3d(1, 2, 0));
  circle->setRadius(3);
  return circle;
}

// The major axis of length 4 and the ratio 0.5 give radii of 4 and 2, and the parameters 0 to one
// turn make the ellipse complete. The sampling test further down relies on these numbers.
template <class Ellipse>
QVDbEntity* ellipseLike() {
  auto* ellipse = new Ellipse;
  ellipse->set(QVGePoint3d(1, 1, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(4, 0, 0), 0.5, 0.0, kTwoPi);
  return ellipse;
}

template <class Line>
QVDbEntity* lineLike() {
  auto* line = new Line;
  line->setStartPoint(QVGePoint3d(0, 0, 0));
  line->setEndPoint(QVGePoint3d(3, 4, 0));
  return line;
}

// The spline is not rational, so the array of weights stays empty.
template <class Spline>
QVDbEntity* splineLike() {
  auto* spline = new Spline;
  spline->setNurbsData(3, false, false, false, controlPoints(), knots(), QVGeDoubleArray(), 0.0, 0.0);
  return spline;
}

// Each row must name one class throughout: make, makeBase and bind go through unchecked casts, and
// a mixed row would compile all the same.
const Kind kCurves[] = {
    {"Arc", &QVIdViewArc::desc, &QVDbArc::desc, L"ACIDVIEWARC", L"QvIdViewArc", &arcLike<QVIdViewArc>,
     &arcLike<QVDbArc>, "circularArc", &bind<QVIdViewArc>},
    {"Circle", &QVIdViewCircle::desc, &QVDbCircle::desc, L"ACIDVIEWCIRCLE", L"QvIdViewCircle",
     &circleLike<QVIdViewCircle>, &circleLike<QVDbCircle>, "circle", &bind<QVIdViewCircle>},
    {"Ellipse", &QVIdViewEllipse::desc, &QVDbEllipse::desc, L"ACIDVIEWELLIPSE", L"QvIdViewEllipse",
     &ellipseLike<QVIdViewEllipse>, &ellipseLike<QVDbEllipse>, "polyline", &bind<QVIdViewEllipse>},
    {"Line", &QVIdViewLine::desc, &QVDbLine::desc, L"ACIDVIEWLINE", L"QvIdViewLine", &lineLike<QVIdViewLine>,
     &lineLike<QVDbLine>, "polyline", &bind<QVIdViewLine>},
    {"Spline", &QVIdViewSpline::desc, &QVDbSpline::desc, L"ACIDVIEWSPLINE", L"QvIdViewSpline",
     &splineLike<QVIdViewSpline>, &splineLike<QVDbSpline>, "nurbs", &bind<QVIdViewSpline>},
};

// --- registration

TEST(DocumentationViewClasses, AllSevenAreRegisteredByNameUnderOneNeutralApplication) {
  qvtest::registerObjectClasses();
  struct Row {
    QVRxClass* (*desc)();
    QVRxClass* (*parent)();
    const wchar_t* name;
    const wchar_t* dxfName;
    const wchar_t* xmlName;
  };
  const Row rows[] = {
      {&QVIdViewArc::desc, &QVDbArc::desc, L"AcIdViewArc", L"ACIDVIEWARC", L"QvIdViewArc"},
      {&QVIdViewCircle::desc, &QVDbCircle::desc, L"AcIdViewCircle", L"ACIDVIEWCIRCLE", L"QvIdViewCircle"},
      {&QVIdViewEllipse::desc, &QVDbEllipse::desc, L"AcIdViewEllipse", L"ACIDVIEWELLIPSE", L"QvIdViewEllipse"},
      {&QVIdViewLine::desc, &QVDbLine::desc, L"AcIdViewLine", L"ACIDVIEWLINE", L"QvIdViewLine"},
      {&QVIdViewSpline::desc, &QVDbSpline::desc, L"AcIdViewSpline", L"ACIDVIEWSPLINE", L"QvIdViewSpline"},
      {&QVIdBlockReference::desc, &QVDbBlockReference::desc, L"AcIdBlockReference", L"ACIDBLOCKREFERENCE",
       L"QvIdBlockReference"},
      {&QVIdComplexEntity::desc, &QVDbEntity::desc, L"AcIdComplexEntity", L"ACIDCOMPLEXENTITY",
       L"QvIdComplexEntity"},
  };
  // The first row's application name becomes the measure for the other rows; its text is not fixed
  // here, only that it holds no web address.
  const QVDB::String app = rows[0].desc()->appName();
  EXPECT_EQ(app.find(L"www", 0), QVDB::String::npos);
  EXPECT_EQ(app.find(L"http", 0), QVDB::String::npos);
  for (const Row& row : rows) {
    QVRxClass* cls = row.desc();
    ASSERT_NE(cls, nullptr) << Log::wconv(row.name);
    EXPECT_EQ(cls->name(), row.name);
    EXPECT_EQ(cls->myParent(), row.parent());
    EXPECT_EQ(cls->dxfName(), row.dxfName);
    EXPECT_EQ(cls->xmlName(), row.xmlName);
    EXPECT_EQ(cls->appName(), app);
    EXPECT_EQ(cls->proxyFlags(), 1u);
    EXPECT_EQ(getDwgType(cls), 0);
    // The object goes into no database, so the unique_ptr has to free it.
    std::unique_ptr<QVRxObject> made(cls->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), cls);
    // Asking the object for its own class must give back the very same pointer. The next check
    // then shows that a newly created entity is bound to no viewport.
    EXPECT_EQ(made->queryX(cls), made.get());
    EXPECT_TRUE(vportIdOf(dynamic_cast<QVDbEntity*>(made.get())).isNull());
  }
}

// --- the view curves

class ViewCurves : public ::testing::TestWithParam<Kind> {
 protected:
  // Logged lines outlast a test, so a warning left by an earlier one could satisfy or spoil the
  // log checks.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // Returns the pointer it was given so that making and adding fit in one expression. A failed add
  // is reported, but the test goes on.
  QVDbEntity* add(QVDbEntity* entity, const QVDbObjectId& owner) {
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, owner), QVDB::eOk);
    return entity;
  }

  qvtest::BlockDrawing drawing;
  // The initialiser uses drawing, which therefore has to be declared first. The tests compare this
  // id alone, so any object of the database can stand for a viewport.
  QVDbObjectId viewport = drawing.addObject();
};

// The view is bound to a viewport and still has to match the plain base entity, both in the result
// of subWorldDraw and in the kinds it draws. The last check keeps two empty drawings from passing
// as equal.
TEST_P(ViewCurves, InPaperSpaceItDrawsAsItsBaseWhateverItsViewport) {
  QVDbEntity* view = add(GetParam().make(), drawing.paperSpace);
  GetParam().bind(view, viewport);
  QVDbEntity* plain = add(GetParam().makeBase(), drawing.paperSpace);
  qvtest::Recorder a(&drawing.db);
  qvtest::Recorder b(&drawing.db);
  EXPECT_EQ(view->subWorldDraw(&a.world()), plain->subWorldDraw(&b.world()));
  EXPECT_EQ(kindsOf(a.primitives()), kindsOf(b.primitives()));
  EXPECT_FALSE(a.primitives().empty());
}

TEST_P(ViewCurves, ElsewhereOnlyTheDrawingOfItsOwnViewportShowsIt) {
  QVDbEntity* view = add(GetParam().make(), drawing.modelSpace);
  GetParam().bind(view, viewport);
  qvtest::Recorder recorder(&drawing.db);
  // False says that the world draw did not finish the job, so the entity has to be drawn for each
  // viewport.
  EXPECT_FALSE(view->subWorldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
  // One recorder collects all three attempts, so the order matters: the world draw and the foreign
  // viewport must leave it empty before the entity's own viewport is set.
  recorder.setViewportObjectId(drawing.addObject());
  view->subViewportDraw(&recorder.viewport());
  EXPECT_TRUE(recorder.primitives().empty());
  recorder.setViewportObjectId(viewport);
  view->subViewportDraw(&recorder.viewport());
  const std::vector<std::string> kinds = kindsOf(recorder.primitives());
  // A search rather than an equality, because some kinds draw more than the one primitive named in
  // the table.
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), GetParam().viewportDrawn), kinds.end());
  // With no viewport of its own, no viewport that has an id shows it.
  QVDbEntity* unbound = add(GetParam().make(), drawing.modelSpace);
  qvtest::Recorder other(&drawing.db);
  other.setViewportObjectId(viewport);
  unbound->subViewportDraw(&other.viewport());
  EXPECT_TRUE(other.primitives().empty());
}

// Writes the view and its plain base with equal geometry and expects the same items from both,
// followed by a single soft pointer to the viewport. A reader must therefore take the pointer
// last, after all base data.
TEST_P(ViewCurves, TheViewportTravelsInDwgBehindTheBaseData) {
  qvtest::EntityDrawing entities;
  const QVDbObjectId port = entities.addObject();
  QVDbEntity* view = GetParam().make();
  QVDbEntity* plain = GetParam().makeBase();
  QVDbObjectId id;
  ASSERT_EQ(entities.db.addAcDbObject(id, view, entities.modelSpace), QVDB::eOk);
  ASSERT_EQ(entities.db.addAcDbObject(id, plain, entities.modelSpace), QVDB::eOk);
  GetParam().bind(view, port);
  RecordingDwgFiler a;
  RecordingDwgFiler b;
  // Both filers get the same version, so a difference between the two recordings cannot come from
  // the version.
  a.setController(&entities.controller(33));
  b.setController(&entities.controller(33));
  ASSERT_EQ(QVDbObjectImpl::getImpl(view)->dwgOutFields(&a), QVDB::eOk);
  ASSERT_EQ(QVDbObjectImpl::getImpl(plain)->dwgOutFields(&b), QVDB::eOk);
  Lines expected = b.lines();
  expected.push_back(qvtest::describe(DwgItem::ofId(DwgItem::SoftPointerId, port)));
  EXPECT_EQ(a.lines(), expected);
  // A full trip through a record must bring the binding back for both version values, not just the
  // one compared above.
  for (int version : {27, 33}) {
    QVDbEntity* back = GetParam().make();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(entities, *view, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(vportIdOf(back), port) << version;
  }
}

TEST_P(ViewCurves, DxfCarriesTheBaseGroupsAloneAndASaveSaysSo) {
  qvtest::EntityDrawing entities;
  QVDbEntity* view = GetParam().make();
  QVDbObjectId id;
  ASSERT_EQ(entities.db.addAcDbObject(id, view, entities.modelSpace), QVDB::eOk);
  GetParam().bind(view, entities.addObject());
  qvtest::RecordingDxfFiler writer;
  writer.setController(&entities.controller(33));
  ASSERT_EQ(QVDbObjectImpl::getImpl(view)->dxfOutFields(&writer), QVDB::eOk);
  // The reader is fed exactly what the writer recorded. The binding was set before writing, so a
  // null id afterwards shows that the groups did not carry it.
  qvtest::RecordingDxfFiler reader(writer.items());
  reader.setController(&entities.controller(33));
  QVDbEntity* back = GetParam().make();
  ASSERT_EQ(entities.db.addAcDbObject(id, back, entities.modelSpace), QVDB::eOk);
  ASSERT_EQ(QVDbObjectImpl::getImpl(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(vportIdOf(back).isNull());

  // The DWG save has to come first: logged lines stay, so after the DXF save the check for a
  // missing warning could no longer succeed.
  QVDbObjectImpl::getImpl(view)->convertOnSave(view, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_FALSE(qvtest::logged("core", "some geometry will be lost in dxf"));
  QVDbObjectImpl::getImpl(view)->convertOnSave(view, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(qvtest::logged("core", "some geometry will be lost in dxf"));
}

TEST_P(ViewCurves, TheXmlFormEndsWithTheObjectMarkerAndTheViewport) {
  QVDbEntity* view = add(GetParam().make(), drawing.modelSpace);
  GetParam().bind(view, viewport);
  qvtest::RecordingXmlFiler filer;
  view->WriteXmlDump(filer);
  const Lines& lines = filer.lines();
  // Guards the access to the second to last line below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "WriteSubclassMarker SubclassMarker=QvDbObject code=100");
  char handle[32];
  // Has to match the filer's own form of a handle: 0x and capital hex digits without leading
  // zeros.
  std::snprintf(handle, sizeof handle, "0x%llX", static_cast<unsigned long long>(viewport.handle()));
  EXPECT_EQ(lines.back(), std::string("WriteDbHandle ViewportId=") + handle + " code=-1");
}

// An empty result is a success here and not an error, so callers cannot tell from the status that
// nothing was produced.
TEST_P(ViewCurves, ExplodingYieldsNothing) {
  QVDbEntity* view = add(GetParam().make(), drawing.modelSpace);
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(view->explode(pieces), QVDB::eOk);
  EXPECT_TRUE(pieces.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ViewCurves, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// Holds the drawing tests that look at exact geometry and so need one certain class rather than
// the table's function pointers.
class ViewCurveDrawing : public ::testing::Test {
 protected:
  // T has to be the class the entity was made as, since the cast is unchecked.
  template <class T>
  T* add(QVDbEntity* entity) {
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return static_cast<T*>(entity);
  }
  // Every call has its own recorder, so the result holds just this one draw. The port is the
  // viewport being drawn, which has to equal the entity's own for anything to appear.
  std::vector<Primitive> drawnIn(QVDbEntity* entity, const QVDbObjectId& port) {
    qvtest::Recorder recorder(&drawing.db);
    recorder.setViewportObjectId(port);
    entity->subViewportDraw(&recorder.viewport());
    return recorder.primitives();
  }
  qvtest::BlockDrawing drawing;
  QVDbObjectId viewport = drawing.addObject();
};

// Puts chosen angles into an arc's DWG items, reads them into a new arc and checks the sweep,
// radius and start direction it draws.
TEST_F(ViewCurveDrawing, AnArcsSweepIsBroughtIntoOneTurn) {
  struct SweepCase {
    double start;
    double end;
    double sweep;
  };
  // 2.0 to 0.5 gives -1.5, which one added turn makes about 4.783. 0 to 7 exceeds a turn and is
  // cut to about 6.283. Equal angles stay at zero and do not become a full circle.
  for (const SweepCase c : {SweepCase{0.5, 2.0, 1.5}, SweepCase{2.0, 0.5, 0.5 - 2.0 + kTwoPi},
                            SweepCase{0.0, 7.0, kTwoPi}, SweepCase{1.0, 1.0, 0.0}}) {
    SCOPED_TRACE(c.end);
    // Written and read back as DWG, which takes any angles.
    auto* source = add<QVIdViewArc>(arcLike<QVIdViewArc>());
    const auto controller = controllerOf(drawing.db);
    RecordingDwgFiler writer;
    writer.setController(controller.get());
    ASSERT_EQ(QVDbObjectImpl::getImpl(source)->dwgOutFields(&writer), QVDB::eOk);
    std::vector<DwgItem> items = writer.items();
    // The angles are the two doubles before the viewport.
    items[items.size() - 3].value[0] = c.start;
    // Counted from the end, the last item is the viewport, the one before it the end angle and the
    // third the start angle. Anything added behind the base data would shift these positions.
    items[items.size() - 2].value[0] = c.end;
    RecordingDwgFiler reader(items);
    reader.setController(controller.get());
    auto* arc = add<QVIdViewArc>(new QVIdViewArc);
    ASSERT_EQ(QVDbObjectImpl::getImpl(arc)->dwgInFields(&reader), QVDB::eOk);
    // The source was never bound, so the arc read back has a null id and needs its viewport now,
    // or nothing would be drawn.
    arc->setVportId(viewport);
    const std::vector<Primitive> drawn = drawnIn(arc, viewport);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, "circularArc");
    EXPECT_DOUBLE_EQ(drawn[0].sweep, c.sweep);
    EXPECT_EQ(drawn[0].radius, 2.0);
    // The expected direction has length 1 although the radius is 2: the arc hands on a unit
    // vector.
    const QVGeVector3d start(std::cos(c.start), std::sin(c.start), 0.0);
    EXPECT_NEAR(drawn[0].direction.x, start.x, 1e-12);
    EXPECT_NEAR(drawn[0].direction.y, start.y, 1e-12);
  }
  // No radius, no start vector.
  auto* dot = add<QVIdViewArc>(arcLike<QVIdViewArc>());
  // A radius of zero still gives one primitive, but with a zero direction in place of a unit
  // vector.
  dot->setRadius(0.0);
  dot->setVportId(viewport);
  const std::vector<Primitive> drawn = drawnIn(dot, viewport);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].direction, QVGeVector3d(0, 0, 0));
}

TEST_F(ViewCurveDrawing, AnEllipseIsOnePolylineOfSamplesInItsOwnFrame) {
  auto* ellipse = add<QVIdViewEllipse>(ellipseLike<QVIdViewEllipse>());
  ellipse->setVportId(viewport);
  const std::vector<Primitive> drawn = drawnIn(ellipse, viewport);
  ASSERT_EQ(kindsOf(drawn), (std::vector<std::string>{"pushModelTransform", "polyline", "popModelTransform"}));
  // The centre is in the pushed transform, so the points themselves lie about the origin; pushing
  // and popping have to stay paired around the polyline.
  EXPECT_EQ(drawn[0].transform.getCsOrigin(), QVGePoint3d(1, 1, 0));
  const std::vector<QVGePoint3d>& points = drawn[1].points;
  ASSERT_GT(points.size(), 8u);
  // The samples lie on the ellipse of radii 4 and 2 about the origin.
  for (const QVGePoint3d& p : points)
    EXPECT_NEAR(p.x * p.x / 16 + p.y * p.y / 4, 1.0, 1e-9);
  // Parameter 0 and a full turn both fall on the end of the major axis, at x = 4, so the polyline
  // closes on itself.
  EXPECT_NEAR(points.front().x, 4.0, 1e-12);
  EXPECT_NEAR(points.back().x, 4.0, 1e-9);
}

TEST_F(ViewCurveDrawing, ASplineDrawsItsFrameInTheContinuousLinetypeWhileFramesAreShown) {
  auto* spline = add<QVIdViewSpline>(new QVIdViewSpline);
  spline->setVportId(viewport);
  // Closed: it ends where it starts.
  QVGePoint3dArray loop = controlPoints();
  // The last control point repeats the first, which fits the closed flag passed below.
  loop[3] = loop[0];
  ASSERT_EQ(spline->setNurbsData(3, false, true, false, loop, knots(), QVGeDoubleArray(), 1e-10, 1e-10), QVDB::eOk);
  EXPECT_EQ(kindsOf(drawnIn(spline, viewport)), (std::vector<std::string>{"nurbs"}));
  // The flag belongs to the database header and not to the spline: the same entity drew the curve
  // alone a moment ago and now adds its frame.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLFRAME = true;
  qvtest::Recorder recorder(&drawing.db);
  recorder.setViewportObjectId(viewport);
  spline->subViewportDraw(&recorder.viewport());
  ASSERT_EQ(kindsOf(recorder.primitives()), (std::vector<std::string>{"nurbs", "polyline"}));
  const Primitive& frame = recorder.primitives()[1];
  EXPECT_EQ(frame.lineType, drawing.db.getLinetypeContinuousId());
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knotValues;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
  // The frame is compared with the control points the spline itself reports, not with the loop
  // passed in, so the check holds however the spline stores them.
  spline->getNurbsData(degree, rational, closed, periodic, points, knotValues, weights, pointTolerance, knotTolerance);
  ASSERT_TRUE(closed);
  // The frame of a closed spline comes back to its first control point.
  ASSERT_EQ(frame.points.size(), points.size() + 1);
  for (unsigned i = 0; i < points.size(); ++i)
    EXPECT_EQ(frame.points[i], points[i]);
  EXPECT_EQ(frame.points.back(), points[0]);
}

// --- the block reference

class ViewBlockReference : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  // Block and position are set through the implementation after the reference is in the database.
  // A null port leaves the reference unbound.
  QVIdBlockReference* add(const QVDbObjectId& owner, const QVDbObjectId& port) {
    auto* reference = new QVIdBlockReference;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, reference, owner), QVDB::eOk);
    QVDbBlockReferenceImpl::getImpl(reference)->setBlockRecordId(block);
    QVDbBlockReferenceImpl::getImpl(reference)->setPosition(QVGePoint3d(5, 6, 0));
    reference->setVportId(port);
    return reference;
  }
  qvtest::BlockDrawing drawing;
  // The block and the viewport are both made in drawing, so they have to be declared after it.
  QVDbObjectId block = drawing.addBlock(L"View");
  QVDbObjectId viewport = drawing.addObject();
};

// Two cases lead to plain drawing: a reference in model space without a viewport, and one in paper
// space although it has one. In both the world draw returns true, so no viewport draw is needed.
TEST_F(ViewBlockReference, WithoutAViewportOrInPaperSpaceItDrawsAsAPlainReference) {
  for (const bool inPaperSpace : {false, true}) {
    SCOPED_TRACE(inPaperSpace);
    QVIdBlockReference* reference =
        add(inPaperSpace ? drawing.paperSpace : drawing.modelSpace, inPaperSpace ? viewport : QVDbObjectId());
    qvtest::Recorder recorder(&drawing.db);
    EXPECT_TRUE(reference->subWorldDraw(&recorder.world()));
    // The block's content is drawn between the push and the pop, so its transform does not reach
    // whatever is drawn next.
    EXPECT_EQ(kindsOf(recorder.primitives()), (std::vector<std::string>{"pushModelTransform", "draw", "popModelTransform"}));
  }
}

TEST_F(ViewBlockReference, ElsewhereOnlyItsViewportDrawsTheBlockUnderItsTransform) {
  QVIdBlockReference* reference = add(drawing.modelSpace, viewport);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_FALSE(reference->subWorldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
  recorder.setViewportObjectId(drawing.addObject());
  reference->subViewportDraw(&recorder.viewport());
  EXPECT_TRUE(recorder.primitives().empty());
  recorder.setViewportObjectId(viewport);
  reference->subViewportDraw(&recorder.viewport());
  ASSERT_EQ(kindsOf(recorder.primitives()), (std::vector<std::string>{"pushModelTransform", "draw", "popModelTransform"}));
  // The block is placed by the reference's own position, which add set to (5, 6, 0).
  EXPECT_EQ(recorder.primitives()[0].transform.getCsOrigin(), QVGePoint3d(5, 6, 0));
}

TEST_F(ViewBlockReference, AReferenceToABlockThatIsGoneDrawsNothing) {
  QVIdBlockReference* reference = add(drawing.modelSpace, viewport);
  // One id is null, the other belongs to an object that is no block. Both must be passed over
  // without an exception, and without a transform pushed and left behind.
  for (const QVDbObjectId& gone : {QVDbObjectId(), drawing.addObject()}) {
    QVDbBlockReferenceImpl::getImpl(reference)->setBlockRecordId(gone);
    qvtest::Recorder recorder(&drawing.db);
    recorder.setViewportObjectId(viewport);
    EXPECT_EQ(qvtest::thrownText([&] { reference->subViewportDraw(&recorder.viewport()); }), "(nothing thrown)");
    EXPECT_TRUE(recorder.primitives().empty());
  }
}

TEST_F(ViewBlockReference, ItsFilingIsTheReferencesWithTheViewportBehindAndADxfSaveSaysSo) {
  QVIdBlockReference* reference = add(drawing.modelSpace, viewport);
  const auto controller = controllerOf(drawing.db);
  RecordingDwgFiler writer;
  writer.setController(controller.get());
  ASSERT_EQ(QVDbObjectImpl::getImpl(reference)->dwgOutFields(&writer), QVDB::eOk);
  // The soft pointer to the viewport is the last item, as with the view curves.
  EXPECT_EQ(writer.lines().back(), qvtest::describe(DwgItem::ofId(DwgItem::SoftPointerId, viewport)));
  RecordingDwgFiler reader(writer.items());
  reader.setController(controller.get());
  auto* back = new QVIdBlockReference;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, back, drawing.modelSpace), QVDB::eOk);
  ASSERT_EQ(QVDbObjectImpl::getImpl(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->vportId(), viewport);
  // A correct position shows that the base data was read in step and that the pointer behind it
  // did not disturb it.
  EXPECT_EQ(QVDbBlockReferenceImpl::getImpl(back)->position(), QVGePoint3d(5, 6, 0));

  // DWG before DXF once more, because the log keeps the warning once it is written.
  QVDbObjectImpl::getImpl(reference)->convertOnSave(reference, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_FALSE(qvtest::logged("core", "some geometry will be lost in dxf"));
  QVDbObjectImpl::getImpl(reference)->convertOnSave(reference, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(qvtest::logged("core", "some geometry will be lost in dxf"));
}

TEST_F(ViewBlockReference, ExplodingYieldsNothingAndIntoABlockIsNotImplemented) {
  QVIdBlockReference* reference = add(drawing.modelSpace, viewport);
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(reference->explode(pieces), QVDB::eOk);
  EXPECT_TRUE(pieces.empty());
  QVDbObjectIdArray ids;
  auto* impl = static_cast<QVIdBlockReferenceImpl*>(QVDbObjectImpl::getImpl(reference));
  // Unlike explode, which succeeds with nothing, this call throws the not implemented text, and
  // the list of ids must still be empty afterwards.
  EXPECT_EQ(qvtest::thrownText([&] { impl->explodeGeometryToBlock(drawing.block(block), &ids); }),
            qvtest::notImplementedText("explodeGeometryToBlock"));
  EXPECT_TRUE(ids.empty());
}

// --- the complex entity

class ComplexEntity : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  QVIdComplexEntity* add() {
    auto* entity = new QVIdComplexEntity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }
  // Gives the tests direct access to the lists and the leading counts, which they fill and read
  // without going through the entity.
  static QVIdComplexEntityImpl* implOf(QVIdComplexEntity* entity) {
    return static_cast<QVIdComplexEntityImpl*>(QVDbObjectImpl::getImpl(entity));
  }
  // Two lines, one circle and two arcs, the first of each kind leading.
  QVIdComplexEntity* filled() {
    // Each list is split by its leading count: records before it lead, those from it on are the
    // rest. Here that is 1 + 1 lines, 0 + 1 circles and 1 + 1 arcs, so a lost or swapped count
    // shows up.
    QVIdComplexEntity* entity = add();
    QVIdComplexEntityImpl* impl = implOf(entity);
    // This line has an id and the next one a null id, so the copy test covers both.
    impl->m_lines.push_back({QVGePoint3d(0, 0, 5), QVGePoint3d(1, 0, 5), drawing.addObject()});
    impl->m_lines.push_back({QVGePoint3d(2, 0, 0), QVGePoint3d(3, 1, 0), QVDbObjectId()});
    impl->m_leadingLines = 1;
    impl->m_circles.push_back({QVGePoint3d(4, 4, 0), QVGeVector3d(0, 0, 1), 1.5});
    impl->m_leadingCircles = 0;
    impl->m_arcs.push_back({QVGePoint3d(1, 1, 0), QVGeVector3d(0, 0, 1), 2, QVGeVector3d(1, 0, 0), 1.0});
    impl->m_arcs.push_back({QVGePoint3d(2, 2, 0), QVGeVector3d(0, 0, -1), 3, QVGeVector3d(0, 1, 0), 0.5});
    impl->m_leadingArcs = 1;
    return entity;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(ComplexEntity, DwgKeepsEveryRecordAndTheSplitOfEachListButNotTheViewport) {
  QVIdComplexEntity* source = filled();
  source->setVportId(drawing.addObject());
  for (int version : {27, 33}) {
    SCOPED_TRACE(version);
    QVIdComplexEntity* back = add();
    // The target already holds a line. Reading must replace the lists and not append to them, or
    // three lines would come back instead of two.
    implOf(back)->m_lines.push_back({});
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const QVIdComplexEntityImpl* s = implOf(source);
    const QVIdComplexEntityImpl* b = implOf(back);
    ASSERT_EQ(b->m_lines.size(), 2u);
    ASSERT_EQ(b->m_circles.size(), 1u);
    ASSERT_EQ(b->m_arcs.size(), 2u);
    EXPECT_EQ(b->m_leadingLines, 1u);
    EXPECT_EQ(b->m_leadingCircles, 0u);
    EXPECT_EQ(b->m_leadingArcs, 1u);
    for (unsigned i = 0; i < 2; ++i) {
      EXPECT_EQ(b->m_lines[i].point1, s->m_lines[i].point1);
      EXPECT_EQ(b->m_lines[i].point2, s->m_lines[i].point2);
      EXPECT_EQ(b->m_lines[i].unknownId, s->m_lines[i].unknownId);
      EXPECT_EQ(b->m_arcs[i].point, s->m_arcs[i].point);
      EXPECT_EQ(b->m_arcs[i].normal, s->m_arcs[i].normal);
      EXPECT_EQ(b->m_arcs[i].radius, s->m_arcs[i].radius);
      EXPECT_EQ(b->m_arcs[i].startVector, s->m_arcs[i].startVector);
      EXPECT_EQ(b->m_arcs[i].sweep, s->m_arcs[i].sweep);
    }
    EXPECT_EQ(b->m_circles[0].point, s->m_circles[0].point);
    EXPECT_EQ(b->m_circles[0].radius, s->m_circles[0].radius);
    // The source was bound before the copy, so a null id here means the viewport was not filed, in
    // contrast to the curves and the block reference.
    EXPECT_TRUE(back->vportId().isNull());
  }
}

TEST_F(ComplexEntity, TheGroupsGoInTheirOrderOfLeadingLinesCirclesArcsThenTheRest) {
  QVIdComplexEntity* entity = filled();
  RecordingDwgFiler common;
  common.setController(&drawing.controller(33));
  // The qualified call bypasses the override and writes the common entity data alone. Its item
  // count tells where this entity's own items begin in the full recording.
  ASSERT_EQ(implOf(entity)->QVDbEntityImpl::dwgOutFields(&common), QVDB::eOk);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(entity)->dwgOutFields(&writer), QVDB::eOk);
  std::vector<std::int64_t> counts;
  for (size_t i = common.items().size(); i < writer.items().size(); ++i)
    if (writer.items()[i].kind == DwgItem::Int32)
      counts.push_back(writer.items()[i].integer);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 0, 1, 1, 1, 1}));
}

TEST_F(ComplexEntity, SixZeroCountsGiveEmptyListsThatDrawNothing) {
  QVIdComplexEntity* empty = add();
  QVIdComplexEntity* back = filled();
  // An empty entity is read into a filled one, so the three lists must have been cleared by the
  // read itself.
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *empty, *back, 33), QVDB::eOk);
  EXPECT_TRUE(implOf(back)->m_lines.empty());
  EXPECT_TRUE(implOf(back)->m_circles.empty());
  EXPECT_TRUE(implOf(back)->m_arcs.empty());
  qvtest::Recorder recorder(&drawing.db);
  // Even with nothing to draw the world draw returns true, so no viewport draw is asked for.
  EXPECT_TRUE(back->subWorldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
}

// Takes a good recording and replaces one of the six counts by -1, each in turn, so that every
// group's own check is reached.
TEST_F(ComplexEntity, ACountBeyondTheDataLeftIsRefused) {
  QVIdComplexEntity* entity = filled();
  RecordingDwgFiler common;
  common.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(entity)->QVDbEntityImpl::dwgOutFields(&common), QVDB::eOk);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(entity)->dwgOutFields(&writer), QVDB::eOk);
  for (size_t group = 0; group < 6; ++group) {
    SCOPED_TRACE(group);
    std::vector<DwgItem> items = writer.items();
    size_t seen = 0;
    // The search starts behind the common data, whose integers are not counts of this entity. The
    // && moves seen on for Int32 items only, so group 0 to 5 picks exactly that count.
    for (size_t i = common.items().size(); i < items.size(); ++i)
      if (items[i].kind == DwgItem::Int32 && seen++ == group)
        items[i].integer = -1;
    RecordingDwgFiler reader(items);
    reader.setController(&drawing.controller(33));
    QVIdComplexEntity* back = add();
    EXPECT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
    // Drawing starts at the leading count, so even after a failed read none of the counts may
    // exceed the size of its list.
    EXPECT_LE(implOf(back)->m_leadingLines, implOf(back)->m_lines.size());
    EXPECT_LE(implOf(back)->m_leadingCircles, implOf(back)->m_circles.size());
    EXPECT_LE(implOf(back)->m_leadingArcs, implOf(back)->m_arcs.size());
  }
  EXPECT_TRUE(qvtest::logged("core", "complex entity"));
}

TEST_F(ComplexEntity, OnlyTheRecordsBehindTheLeadingGroupsAreDrawnAndLinesFaceUp) {
  QVIdComplexEntity* entity = filled();
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(entity->subWorldDraw(&recorder.world()));
  const std::vector<Primitive>& drawn = recorder.primitives();
  // Lines come first, then arcs, then circles, each from its leading count on: the second line,
  // the second arc and the only circle.
  ASSERT_EQ(kindsOf(drawn), (std::vector<std::string>{"polyline", "circularArc", "circle"}));
  EXPECT_EQ(drawn[0].points, (std::vector<QVGePoint3d>{QVGePoint3d(2, 0, 0), QVGePoint3d(3, 1, 0)}));
  // A line record has no normal of its own, so the z axis is given for it, while an arc keeps the
  // one from its record.
  EXPECT_EQ(drawn[0].normal, QVGeVector3d(0, 0, 1));
  EXPECT_EQ(drawn[1].radius, 3.0);
  EXPECT_EQ(drawn[1].sweep, 0.5);
  EXPECT_EQ(drawn[1].normal, QVGeVector3d(0, 0, -1));
  EXPECT_EQ(drawn[2].radius, 1.5);
  // Everything leading: nothing drawn.
  implOf(entity)->m_leadingLines = 2;
  implOf(entity)->m_leadingArcs = 2;
  implOf(entity)->m_leadingCircles = 1;
  qvtest::Recorder none(&drawing.db);
  entity->subWorldDraw(&none.world());
  EXPECT_TRUE(none.primitives().empty());
}

TEST_F(ComplexEntity, TheXmlFormListsLinesThenArcsThenCircles) {
  QVIdComplexEntity* entity = filled();
  const QVDbObjectId port = drawing.addObject();
  entity->setVportId(port);
  qvtest::RecordingXmlFiler filer;
  entity->WriteXmlDump(filer);
  Lines own;
  bool started = false;
  for (const std::string& text : filer.lines()) {
    // Once the marker is met the flag stays set, so the common entity lines before it are skipped
    // and all later ones are looked at.
    started = started || text == "WriteSubclassMarker SubclassMarker=QvIdComplexEntity code=100";
    // Lines written inside a child start with the child's name, so " Write" occurs behind a space
    // and they are dropped. The rest are cut at the equals sign; a child line has none and is kept
    // whole.
    if (started && text.find(" Write") == std::string::npos)
      own.push_back(text.substr(0, text.find('=')));
  }
  // The order is lines, arcs, circles, as in drawing, whereas the DWG groups put circles before
  // arcs.
  EXPECT_EQ(own, (Lines{"WriteSubclassMarker SubclassMarker", "WriteDbHandle ViewportId", "WriteUInt32 LogLineData",
                        "WriteUInt32 LogArcData", "WriteUInt32 LogCircleData", "child LineData", "child LineData",
                        "child ArcData", "child ArcData", "child CircleData"}));
}

TEST_F(ComplexEntity, DxfCarriesNoRecordsAndASaveSaysSo) {
  QVIdComplexEntity* entity = filled();
  qvtest::RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(entity)->dxfOutFields(&writer), QVDB::eOk);
  qvtest::RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVIdComplexEntity* back = add();
  // Reading succeeds although no records come back: lists and leading counts stay empty, which is
  // the loss the save below has to report.
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(back)->m_lines.empty());
  EXPECT_EQ(implOf(back)->m_leadingLines, 0u);
  implOf(entity)->convertOnSave(entity, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(qvtest::logged("core", "some geometry will be lost in dxf"));
  QVArray<QVRxObject*> pieces;
  EXPECT_EQ(entity->explode(pieces), QVDB::eOk);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
