/*
 * Checks which model objects an offset curve accepts as source, direction, face or
 * angle-and-distance object, and which default direction and face are picked for it. A test puts
 * sources and mode on the curve first, because the same candidate can be judged differently by the
 * path and by whether the offset runs on a face. Candidates are fake objects that answer chosen
 * interface ids, wrapped in a Ref with the component they belong to.
 */
#include "OffsetTestSupport.h"

#include <gmk/GkPlacement.h>

#include <functional>
#include <string>

namespace {

using namespace legacytest;

constexpr uint32_t kModern = 0x1A000000;

class OffsetSuitability : public OffsetModel {
 protected:
  void SetUp() override {
    OffsetModel::SetUp();
    curve->SetVersionContainer(versions(kModern));
  }
  // The answers are set through static calls and so live outside the fixture. They are cleared for
  // each object before the base tears down, so that none is left for a later test.
  void TearDown() override {
    for (const auto& o : objects) {
      WrapperUtil::SetFiniteWireFrame(o.get(), false);
      WrapperUtil::SetRefFaceOrPlane(o.get(), {});
    }
    OffsetModel::TearDown();
  }
  // The answer is the address of an int, enough for code that only asks whether the interface is
  // there. Nothing may be called through it.
  FakeModelObject* answering(unsigned int id) {
    FakeModelObject* o = object();
    o->Answer(id, &marks);
    return o;
  }
  // Claims to be a curve but holds none: the interface is there and its content is not.
  FakeModelObject* curveWithout() {
    FakeModelObject* o = object();
    anyCurves.emplace_back(nullptr);
    o->Answer(coreid::AnyCurve, static_cast<IfAnyCurve*>(&anyCurves.back()));
    return o;
  }
  // A source that is an element of `owner`.
  FakeModelObject* elementOf(IfSomething* owner, const GkCartPoint3D& from, const GkCartPoint3D& to) {
    FakeModelObject* o = source(from, to);
    elements.push_back(IfSketchElement{owner});
    o->Answer(coreid::SketchElement, &elements.back());
    return o;
  }
  // A source edge between two faces.
  FakeModelObject* edgeBetween(GkFace* plus, GkFace* minus, bool valid, const GkCartPoint3D& from,
                               const GkCartPoint3D& to) {
    FakeModelObject* o = source(from, to);
    // The test of faces relies on both sides being kept apart, and on valid deciding whether the
    // edge counts for its faces.
    edges.push_back(IfPartEdge{valid, plus, minus});
    o->Answer(coreid::PartEdge, &edges.back());
    return o;
  }
  // Works only for objects that answer PartFace, such as plane(..., true), because the answer is
  // dereferenced at once.
  GkFace* faceOf(FakeModelObject* o) { return static_cast<IfPartFace*>(o->QueryInterfaceCast(coreid::PartFace))->face; }
  static GkPlacement3D raised(double z) { return GkPlacement3D(GkCartPoint3D(0, 0, z), GkVector3D(0, 0, 1)); }

  int marks = 0;
  // Deques, because the objects keep pointers to these elements: push_back leaves earlier elements
  // of a deque in place, while a vector could move them.
  std::deque<IfSketchElement> elements;
  std::deque<IfPartEdge> edges;
};

// Off the face the kind alone decides: the first object carries no curve, only the mark of a
// finite wire frame, and is accepted, while a bare object is not.
TEST_F(OffsetSuitability, OffTheFaceAnyFiniteWireFrameOrSketchIsASource) {
  FakeModelObject* finite = object();
  WrapperUtil::SetFiniteWireFrame(finite, true);
  EXPECT_TRUE(curve->IsSuitableObj(Ref(finite, &own)));
  EXPECT_TRUE(curve->IsSuitableObj(Ref(answering(coreid::Sketch), &own)));
  EXPECT_FALSE(curve->IsSuitableObj(Ref(object(), &own)));
  // A face set as direction changes nothing while the offset is not on it.
  source({0, 0, 0}, {1, 0, 0});
  curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own));
  EXPECT_TRUE(curve->IsSuitableObj(Ref(finite, &own)));
}

// On a face the position decides and the mark of a finite wire frame no longer helps: the line at
// z = 1 is refused, the one at z = 0 accepted.
TEST_F(OffsetSuitability, OnAFaceASourceMustLieOnItInContext) {
  source({0, 0, 0}, {1, 0, 0});
  curve->SetOnFace(true);
  curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own));
  FakeModelObject* finite = curveObject(GkLineSegment3D({0, 0, 1}, {4, 4, 1}));
  WrapperUtil::SetFiniteWireFrame(finite, true);
  EXPECT_FALSE(curve->IsSuitableObj(Ref(finite, &own))) << "a finite wire frame off the face";
  EXPECT_TRUE(curve->IsSuitableObj(Ref(curveObject(GkLineSegment3D({2, 2, 0}, {4, 4, 0})), &own)));
  EXPECT_FALSE(curve->IsSuitableObj(Ref(answering(coreid::Sketch), &own))) << "no curve";
  IfComponent other{2};
  GkMatrix3D down;
  // Takes z = 1 to z = 0. The same object then suits through a Ref that has own as its context, so
  // the curve is carried over before it is compared with the face.
  down.Move(0, 0, -1);
  own.SetMatrix(&other, down);
  EXPECT_TRUE(curve->IsSuitableObj(Ref(finite, &other, &own))) << "carried into the context it lies on the face";
}

// With full the direction is tried against the path; without it the kind of object is enough.
// withPath tells whether the curve has a source at all.
struct DirCase {
  const char* name;
  std::function<FakeModelObject*(OffsetSuitability&)> make;
  bool full;
  bool withPath;
  bool suitable;
};

// Makes the protected helpers callable from the lambdas of the table, which cast the fixture to
// this class. The cast holds because this class runs the rows.
class OffsetDirSuitability : public OffsetSuitability, public ::testing::WithParamInterface<DirCase> {
 public:
  FakeModelObject* pointAt(const GkCartPoint3D& p) { return point(p); }
  FakeModelObject* line(const GkCartPoint3D& a, const GkCartPoint3D& b) {
    return curveObject(GkLineSegment3D(a, b));
  }
  FakeModelObject* emptyCurve() { return curveWithout(); }
  FakeModelObject* surface() { return plane(raised(3), false); }
  FakeModelObject* plain() { return object(); }
};

// The path runs along x. The point (10, 0, 0) leaves nothing across it and fails a full test, but
// passes by kind or with no path to compare; (1, 3, 0) leaves 3 in y and passes. Curves are judged
// by their direction and surfaces by their normal.
const DirCase kDirCases[] = {
    {"PointWithoutThePath", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).pointAt({10, 0, 0}); }, false,
     true, true},
    {"PointAlongTheTangent", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).pointAt({10, 0, 0}); }, true,
     true, false},
    {"PointAcrossThePath", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).pointAt({1, 3, 0}); }, true,
     true, true},
    {"AnythingGoesWithoutAPath", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).pointAt({10, 0, 0}); },
     true, false, true},
    {"CurveAcross", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).line({0, 0, 0}, {0, 0, 1}); }, true,
     true, true},
    {"CurveAlong", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).line({0, 0, 0}, {3, 0, 0}); }, true,
     true, false},
    {"CurveWithoutItsCurve", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).emptyCurve(); }, false, true,
     false},
    {"SurfaceByItsNormal", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).surface(); }, true, true, true},
    {"OtherObject", [](auto& t) { return static_cast<OffsetDirSuitability&>(t).plain(); }, false, true, false},
    {"NoObject", [](auto&) { return static_cast<FakeModelObject*>(nullptr); }, false, true, false},
};

TEST_P(OffsetDirSuitability, JudgesByKindAndDirection) {
  if (GetParam().withPath)
    source({0, 0, 0}, {10, 0, 0});
  FakeModelObject* candidate = GetParam().make(*this);
  // A row without an object gives an empty Ref, which has to be refused and not followed.
  const Ref ref = candidate ? Ref(candidate, &own) : Ref();
  EXPECT_EQ(curve->IsSuitableDirObj(ref, GetParam().full), GetParam().suitable);
  EXPECT_EQ(curve->IsSuitDirObj(ref, GetParam().full), GetParam().suitable);
  if (!GetParam().full) {
    EXPECT_TRUE(t3d::path::BuildLog().empty()) << "a test by kind builds no path";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetDirSuitability, ::testing::ValuesIn(kDirCases),
                         [](const auto& info) { return std::string(info.param.name); });

// IsSuitableDirObj takes the mode into account and refuses the point, while IsSuitDirObj goes on
// judging it as a direction in space.
TEST_F(OffsetSuitability, OnAFaceTheDirectionMustBeAFace) {
  source({0, 0, 0}, {10, 0, 0});
  const Ref pointRef(point({1, 3, 0}), &own);
  const Ref faceRef(plane(GkPlacement3D(), true), &own);
  curve->SetOnFace(true);
  EXPECT_FALSE(curve->IsSuitableDirObj(pointRef, true));
  EXPECT_TRUE(curve->IsSuitDirObj(pointRef, true));
  EXPECT_TRUE(curve->IsSuitableDirObj(faceRef, true));
}

// These sketches answer no surface, so owning the sources is their only ground for suiting, and a
// single source outside the sketch ends it.
TEST_F(OffsetSuitability, ASketchSuitsAsFaceWhenItOwnsEverySource) {
  FakeModelObject* sketch = answering(coreid::Sketch);
  elementOf(sketch, {0, 0, 5}, {1, 0, 5});
  elementOf(sketch, {1, 0, 5}, {1, 1, 5});
  EXPECT_TRUE(curve->IsSuitableFaceObj(Ref(sketch, &own)));
  source({1, 1, 5}, {0, 1, 5});
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(sketch, &own))) << "a source of no sketch, and no surface";
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(answering(coreid::Sketch), &own)));
}

// The path runs at z = 0 and the faces lie at 5, -5 and 7, so none of them carries it and only the
// edges can make one suit.
TEST_F(OffsetSuitability, AFaceSuitsWhenItBordersEverySourceEdge) {
  FakeModelObject* face = plane(raised(5), true);
  FakeModelObject* elsewhere = plane(raised(-5), true);
  // Stands on the edge in place of face, at the same height, so the match cannot depend on the two
  // being one object.
  FakeModelObject* twin = plane(raised(5), true);
  edgeBetween(faceOf(elsewhere), faceOf(twin), true, {0, 0, 0}, {1, 0, 0});
  source({1, 0, 0}, {2, 0, 0});
  EXPECT_TRUE(curve->IsSuitableFaceObj(Ref(face, &own))) << "the same face on the minus side; a source without edge";
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(plane(raised(7), true), &own)));
  // Here face itself is on the plus side, but the edge is not valid and does not count for it.
  edgeBetween(faceOf(face), nullptr, false, {2, 0, 0}, {3, 0, 0});
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(face, &own))) << "an invalid edge, and the path lies elsewhere";
}

// With neither sketch nor edges the geometry decides: the path at z = 2 lies on the plane at 2 and
// not on the one at 3, and a point has no surface to carry it.
TEST_F(OffsetSuitability, OtherwiseTheSurfaceMustCarryThePath) {
  source({0, 0, 2}, {1, 0, 2});
  source({1, 0, 2}, {1, 1, 2});
  EXPECT_TRUE(curve->IsSuitableFaceObj(Ref(plane(raised(2), false), &own)));
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(plane(raised(3), false), &own)));
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(point({0, 0, 2}), &own)));
  FakeModelObject* held = plane(raised(2), false);
  EXPECT_FALSE(curve->IsSuitableFaceObj(Ref(held, nullptr))) << "without its own component";
  // An empty reference suits here, unlike for the direction, where it is refused.
  EXPECT_TRUE(curve->IsSuitableAngleDistObj(Ref()));
}

struct AxesCase {
  const char* name;
  int listed;      // axes the origin lists (-1: the listing fails)
  int standard;    // axes among the standard objects
  bool answer;
  int chosen;      // which axis becomes the direction (-1: none)
};

class OffsetDefaultDirection : public OffsetSuitability, public ::testing::WithParamInterface<AxesCase> {};

// The path runs along x, so axis 0 gives no direction and axis 1, along y, is the first that can.
// That is why chosen is 1 wherever the search succeeds.
TEST_P(OffsetDefaultDirection, TriesTheFirstTwoOfExactlyThreeAxes) {
  source({0, 0, 0}, {10, 0, 0});
  const GkCartPoint3D ends[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  std::vector<IfSomething*> axes;
  for (int i = 0; i < 4; ++i)
    axes.push_back(curveObject(GkLineSegment3D({0, 0, 0}, ends[i])));
  FakeModelObject* origin = answering(coreid::Origin);
  IfObjectLister lister;
  lister.succeeds = GetParam().listed >= 0;
  for (int i = 0; i < GetParam().listed; ++i)
    lister.objects.push_back(axes[i]);
  // Were this object counted, three axes would make four and the rows with three listed would
  // fail.
  lister.objects.insert(lister.objects.begin(), object());  // no axis, skipped
  origin->Answer(coreid::ObjectLister, &lister);
  for (int i = 0; i < GetParam().standard; ++i)
    own.SetStandardObject(i + 1, axes[i]);
  own.SetOriginObject(origin);
  EXPECT_EQ(offsetCurveDeprecated::SetSuitableDirObjOffsetCurve(*curve, own), GetParam().answer);
  // The curve's direction is checked besides the answer, since a refusal has to leave it unset.
  IfSomething* expected = GetParam().chosen >= 0 ? axes[GetParam().chosen] : nullptr;
  EXPECT_EQ(curve->GetDirObj().object.get(), expected);
}

// Two and four axes are refused, so the count has to be three. The row with two listed also has
// three standard objects and still fails: those are used when the listing fails or gives no axis,
// not to fill it up.
INSTANTIATE_TEST_SUITE_P(Table, OffsetDefaultDirection,
                         ::testing::Values(AxesCase{"ThreeListedTheFirstAlongThePath", 3, 0, true, 1},
                                           AxesCase{"TwoListed", 2, 3, false, -1},
                                           AxesCase{"FourListed", 4, 0, false, -1},
                                           AxesCase{"ListingFailsStandardObjects", -1, 3, true, 1},
                                           AxesCase{"NoneListedStandardObjects", 0, 3, true, 1},
                                           AxesCase{"FourStandardObjects", 0, 4, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetSuitability, TheThirdAxisIsNeverTried) {
  source({0, 0, 0}, {10, 0, 0});
  // This origin answers no lister, so the axes come from the standard objects.
  FakeModelObject* origin = answering(coreid::Origin);
  own.SetOriginObject(origin);
  // The first two run along the path; only the third would give a direction.
  for (int i = 0; i < 3; ++i)
    own.SetStandardObject(i, curveObject(GkLineSegment3D({0, 0, 0}, {double(i != 2), 0, double(i == 2)})));
  EXPECT_FALSE(offsetCurveDeprecated::SetSuitableDirObjOffsetCurve(*curve, own));
  EXPECT_FALSE(curve->GetDirObj().object);
  IfComponent none{4};
  EXPECT_FALSE(offsetCurveDeprecated::SetSuitableDirObjOffsetCurve(*curve, none)) << "no origin";
  // Its axes along z would each give a direction, so the refusal rests on the origin object not
  // answering as an origin.
  IfComponent notAnOrigin{5};
  notAnOrigin.SetOriginObject(object());
  for (int i = 0; i < 3; ++i)
    notAnOrigin.SetStandardObject(i, curveObject(GkLineSegment3D({0, 0, 0}, {0, 0, 1})));
  EXPECT_FALSE(offsetCurveDeprecated::SetSuitableDirObjOffsetCurve(*curve, notAnOrigin));
}

// Sources are taken in order, and the neighbours of each in order. Both neighbours of the first
// source fail, so the answer is the first neighbour of the second; the last one would suit too but
// comes later.
TEST_F(OffsetSuitability, TheDefaultFaceIsTheFirstNeighbourThatSuits) {
  FakeModelObject* first = source({0, 0, 0}, {1, 0, 0});
  FakeModelObject* second = source({1, 0, 0}, {1, 1, 0});
  EXPECT_FALSE(offsetCurveDeprecated::GetSuitableFaceObjOffsetCurve(*curve).object);
  FakeModelObject* away = plane(raised(4), false);
  // Makes this plane one that is offered, so that its height of 4 above the path is what rules it
  // out.
  away->Answer(coreid::CPlane, &marks);
  FakeModelObject* notAFace = plane(GkPlacement3D(), false);
  FakeModelObject* face = plane(GkPlacement3D(), true);
  FakeModelObject* later = plane(GkPlacement3D(), true);
  WrapperUtil::SetRefFaceOrPlane(first, {Ref(away, &own), Ref(notAFace, &own)});
  WrapperUtil::SetRefFaceOrPlane(second, {Ref(face, &own), Ref(later, &own)});
  EXPECT_EQ(offsetCurveDeprecated::GetSuitableFaceObjOffsetCurve(*curve).object.get(), face)
      << "a plane off the path does not suit; a surface that is neither face nor plane is not offered";
}

}  // namespace
