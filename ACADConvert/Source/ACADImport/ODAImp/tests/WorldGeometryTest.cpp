// The world geometry only the ODA build has: the SDK's polyline and
// elliptical-arc forms and the fixed answers of its accessors.
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Wrapper/OdDbPolyline.h>

#include <tarven/ApiCore.h>

#include <cmath>

namespace {

// Counts the whole-polyline conversions of the modify path.
class ProbeConverter : public OdDbEntity_Dumper {
 public:
  // The empty pointer means that no object is made here, which is why the cases that reach the
  // probe expect one call and no new objects.
  tvapi::IAPIObjectPtr SetToModel(OdDbEntity&, bool) override {
    ++calls;
    return tvapi::IAPIObjectPtr();
  }
  int calls = 0;
};

class OdaGeometry : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    data_ = static_cast<ACADIFC_GetData*>(reader_);
    // Gives a zigzag through (0,0), (10,10), (20,0), (30,10), (40,0) and (50,10). Six vertices of
    // an open polyline make five segments, numbered 0 to 4.
    for (unsigned i = 0; i < 6; ++i)
      polyline_.addVertexAt(i, QVGePoint2d(i * 10.0, (i % 2) * 10.0));
    // Turns the segment from vertex 1 to vertex 2 into an arc. It still counts as one object, so
    // the expected counts equal the segment counts.
    polyline_.setBulgeAt(1, 0.5);
  }
  // Counts what the active view holds now. The view may already hold objects, so the tests compare
  // the count before and after a call and not the total.
  static size_t objectCount() { return activeView()->GetObjects({tvapi::tvAllObj}).size(); }

  ACADIFC_GetData* data_ = nullptr;
  QVDbPolyline polyline_;
};

// Five segments, one of them an arc: the count says how many from the
// first index, 0 all of them, bounded by the polyline.
TEST_F(OdaGeometry, PlineDrawsTheSegmentsAskedFor) {
  const struct {
    unsigned from;
    unsigned count;
    size_t made;
  } cases[] = {{0, 0, 5}, {2, 0, 3}, {2, 2, 2}, {3, 9, 2}, {5, 0, 0}, {5, 1, 0}, {6, 0, 0}};
  // Worked through: {2, 0} draws segments 2, 3 and 4, {2, 2} draws 2 and 3, and {3, 9} asks for
  // nine but ends with segment 4 and gives two. Index 5 is the last vertex, where no segment
  // starts, and index 6 lies past the end; both draw nothing.
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << "+" << k.count);
    const size_t before = objectCount();
    OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
    capture.GetGeometry().pline(OdGiPolyline(polyline_), k.from, k.count);
    EXPECT_EQ(objectCount() - before, k.made);
  }
}

// With the modify-polyline setting the polyline's converter makes it
// whole, once, whatever part is asked for; without an entity behind the
// primitive its segments are drawn instead.
TEST_F(OdaGeometry, TheModifyPathConvertsThePolylineOnce) {
  // The probe is attached under the descriptor of OdDbEntity_Dumper, so that descriptor must exist
  // first. The test remembers whether it made the registration itself and at the end takes back
  // only its own.
  const bool registered = OdDbEntity_Dumper::desc() != nullptr;
  if (!registered)
    OdDbEntity_Dumper::rxInit(nullptr);
  QVRxClass* polylineClass = OdDbPolyline::desc();
  ProbeConverter probe;
  // addX hands back the converter that held this place. It is kept so that the class can be given
  // its own converter again after the test.
  QVRxObject* previous = polylineClass->addX(OdDbEntity_Dumper::desc(), &probe);
  tuning_->SetModifyPolyLineFlag(PLTypeModify(1));
  const struct {
    unsigned from;
    unsigned count;
    bool entity;
    int calls;
    size_t made;
  } cases[] = {{0, 0, true, 1, 0}, {3, 1, true, 1, 0}, {5, 0, true, 0, 0}, {0, 0, false, 0, 5}};
  // The case {3, 1} asks for one segment and still expects one conversion of the whole polyline.
  // The case {5, 0} starts at the last vertex, so there is nothing to draw and the probe is not
  // called. Without an entity the five segments appear and the probe stays unused.
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << "+" << k.count << (k.entity ? "" : " without entity"));
    probe.calls = 0;
    const size_t before = objectCount();
    OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
    capture.GetGeometry().pline(OdGiPolyline(polyline_, k.entity), k.from, k.count);
    EXPECT_EQ(probe.calls, k.calls);
    EXPECT_EQ(objectCount() - before, k.made);
  }
  tuning_->SetModifyPolyLineFlag(PLTypeModify(0));
  // The class holds a pointer to the probe, a local variable, so it must be detached before the
  // test returns. The former converter can only go back once the place is free.
  polylineClass->delX(OdDbEntity_Dumper::desc());
  if (previous)
    polylineClass->addX(OdDbEntity_Dumper::desc(), previous);
  if (!registered)
    OdDbEntity_Dumper::rxUninit();
}

TEST_F(OdaGeometry, EllipticalArcsOfBothFormsAndTheirDegenerateCases) {
  OdGeEllipArc3d arc;
  // Half an ellipse around (5,5) with radii 4 and 2. The second arc differs only in its zero major
  // axis, so a missing object there can be put down to that axis.
  arc.set(OdGePoint3d(5, 5, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 2, 0, M_PI);
  OdGeEllipArc3d flat;
  flat.set(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0), 4, 2, 0, M_PI);
  const struct {
    const char* what;
    std::function<void(OdGiWorldGeometryDumper&)> draw;
    size_t made;
  } cases[] = {
      {"arc form", [&](OdGiWorldGeometryDumper& g) { g.ellipArc(arc, nullptr, kQVGiArcSimple); }, 1},
      {"arc form, no major axis", [&](OdGiWorldGeometryDumper& g) { g.ellipArc(flat, nullptr, kQVGiArcSimple); },
       0},
      {"point form",
       [](OdGiWorldGeometryDumper& g) {
         g.ellipArc(OdGePoint3d(0, 0, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0), OdGePoint3d(4, 0, 0),
                    OdGePoint3d(-4, 0, 0), kQVGiArcSimple);
       },
       1},
      {"point form, short major axis",
       [](OdGiWorldGeometryDumper& g) {
         // A major axis of 1e-12 is not zero but counts as having no direction. The minor axis and
         // both end points are sound, so the axis length alone decides that nothing is drawn.
         g.ellipArc(OdGePoint3d(0, 0, 0), OdGeVector3d(1e-12, 0, 0), OdGeVector3d(0, 2, 0), OdGePoint3d(0, 2, 0),
                    OdGePoint3d(0, -2, 0), kQVGiArcSimple);
       },
       0},
      {"the engine's form", [](OdGiWorldGeometryDumper& g) {
         g.ellipticalArc(QVGePoint3d(1, 1, 0), QVGeVector3d(0, 0, 1), 4, 2, 0, M_PI / 2, 0.3, kQVGiArcSimple);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = objectCount();
    OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
    c.draw(capture.GetGeometry());
    EXPECT_EQ(objectCount() - before, c.made);
  }
  // A 3D import draws none of them.
  settings_->SetReadingTo3D(true);
  // In 2D these two calls gave one arc and five segments, so an unchanged count comes from the 3D
  // setting and not from the input.
  const size_t before = objectCount();
  OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
  capture.GetGeometry().ellipArc(arc, nullptr, kQVGiArcSimple);
  capture.GetGeometry().pline(OdGiPolyline(polyline_), 0, 0);
  EXPECT_EQ(objectCount(), before);
  settings_->SetReadingTo3D(false);
}

TEST_F(OdaGeometry, TheSdkAccessorsGiveFixedAnswers) {
  OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
  const OdGiSubEntityTraitsDumper& traits = capture.GetEntityTraits();
  EXPECT_TRUE(traits.layer().isNull());
  EXPECT_TRUE(traits.lineType().isNull());
  EXPECT_EQ(traits.plotStyleNameType(), OdDb::kPlotStyleNameByLayer);
  EXPECT_TRUE(traits.plotStyleNameId().isNull());
  EXPECT_TRUE(traits.material().isNull());
  EXPECT_EQ(capture.regenType(), kOdGiStandardDisplay);
  // Pins the number behind the name as well, for code that compares or stores the plain value.
  EXPECT_EQ(int(capture.regenType()), 2);
  EXPECT_FALSE(capture.regenAbort());
  EXPECT_FALSE(capture.isDragging());
  EXPECT_EQ(capture.deviation(QVGiDeviationType(0), QVGePoint3d()), 0.0);
  EXPECT_EQ(capture.modelDeviation(OdGiDeviationType(1), OdGePoint3d()), 0.0);
  EXPECT_EQ(capture.numberOfIsolines(), 1u);
}

}  // namespace
