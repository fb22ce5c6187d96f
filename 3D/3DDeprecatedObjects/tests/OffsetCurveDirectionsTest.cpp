/*
 * Checks how an offset curve finds its direction at an end of its path: from a point, curve,
 * surface or vector parameter, by turning about the tangent, or across a face. The fixture
 * supplies an L-shaped path whose tangent is x at the start and y at the end, so expected vectors
 * can be worked out by hand. Tables of cases pass their inputs through the fixture's helpers into
 * the direction functions. Several cases sit on both sides of a model version at which the result
 * changes, and the last tests read angle and distance back from the curve itself.
 */
#include "OffsetCurveDirections.h"
#include "OffsetTestSupport.h"

#include <gmk/GkCurveEdge.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace legacytest;
using namespace offsetCurveDeprecated;

// Compares by component. A NaN in either vector fails the comparison, so a broken normalisation
// cannot pass.
bool near(const GkVector3D& a, const GkVector3D& b, double eps = 1e-9) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// A path along x from the origin to (10, 0, 0), then up to (10, 10, 0).
class OffsetDirections : public OffsetModel {
 protected:
  OffsetDirections() {
    path.AddSegment(new GkLineSegment3D({0, 0, 0}, {10, 0, 0}));
    path.AddSegment(new GkLineSegment3D({10, 0, 0}, {10, 10, 0}));
  }
  // The path is released before the base fixture tears down; the reference path must not be used
  // after this point.
  void TearDown() override {
    pathOwner.reset();
    OffsetModel::TearDown();
  }
  // Uses a recent model version unless a test asks for an older one, so only the version tests
  // need to name it.
  GkVector3D base(const Ref& dir, bool fromBegin = true, const CVector3DParamBase* vector = nullptr,
                  uint32_t version = 0x1A000000) {
    return ComputeBaseDirection(path, fromBegin, dir, vector, true, version);
  }

 public:
  // Must stay declared before path, which is bound to the object it owns while the members are
  // initialised.
  std::unique_ptr<GkContour3D> pathOwner{new GkContour3D};
  GkContour3D& path = *pathOwner;
  IfComponent other{2};
  // For the table.
  Ref pointRef(const GkCartPoint3D& p) { return Ref(point(p), &own); }
  Ref lineRef(const GkCartPoint3D& a, const GkCartPoint3D& b) {
    return Ref(curveObject(GkLineSegment3D(a, b)), &own);
  }
  Ref surfaceRef(const GkVector3D& normal) {
    return Ref(plane(GkPlacement3D(GkCartPoint3D(), normal), false), &own);
  }
  // The point is given in coordinates that pass through the matrix between the two components: the
  // origin moved by (0, 0, 7) is seen at (0, 0, 7).
  Ref movedPoint(const GkCartPoint3D& p, const GkVector3D& by) {
    GkMatrix3D move;
    move.Move(by);
    own.SetMatrix(&other, move);
    return Ref(point(p), &other, &own);
  }
};

struct BaseCase {
  const char* name;
  std::function<Ref(OffsetDirections&)> dir;
  bool fromBegin;
  GkVector3D expected;
};

class OffsetBaseDirection : public OffsetDirections, public ::testing::WithParamInterface<BaseCase> {};

// A point gives the vector from the chosen end with its part along the tangent removed: (3, 4, 0)
// from the start leaves (0, 4, 0), so (0, 1, 0), and (20, 10, 0) from the end (10, 10, 0) leaves
// (1, 0, 0). A point on the tangent leaves nothing, and the result is the zero vector, as for an
// incomplete reference.
const BaseCase kBaseCases[] = {
    {"PointAcrossTheStart", [](OffsetDirections& t) { return t.pointRef({3, 4, 0}); }, true, {0, 1, 0}},
    {"PointAcrossTheEnd", [](OffsetDirections& t) { return t.pointRef({20, 10, 0}); }, false, {1, 0, 0}},
    {"PointSeenFromItsContext", [](OffsetDirections& t) { return t.movedPoint({0, 0, 0}, {0, 0, 7}); }, true,
     {0, 0, 1}},
    {"CurveByItsStartTangent", [](OffsetDirections& t) { return t.lineRef({5, 5, 5}, {5, 5, -1}); }, true,
     {0, 0, -1}},
    {"SurfaceByItsNormal", [](OffsetDirections& t) { return t.surfaceRef({0, 1, 1}); }, true,
     {0, std::sqrt(0.5), std::sqrt(0.5)}},
    {"PointAlongTheTangent", [](OffsetDirections& t) { return t.pointRef({30, 0, 0}); }, true, {0, 0, 0}},
    {"IncompleteReference", [](OffsetDirections&) { return Ref(); }, true, {0, 0, 0}},
};

TEST_P(OffsetBaseDirection, IsTheDirectionAcrossThePathAtItsChosenEnd) {
  const Ref dir = GetParam().dir(*this);
  const GkVector3D got = base(dir, GetParam().fromBegin);
  EXPECT_TRUE(near(got, GetParam().expected)) << got.x << " " << got.y << " " << got.z;
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetBaseDirection, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetDirections, AVectorParameterGivesTheVectorItWrites) {
  // (0, 3, 3) is already across the tangent x, so it is only brought to unit length. The call log
  // shows that GetAxis alone is asked.
  CVector3DParamFixed vector(GkVector3D(0, 3, 3));
  EXPECT_TRUE(near(base(Ref(), true, &vector), {0, std::sqrt(0.5), std::sqrt(0.5)}));
  EXPECT_EQ(vector.Calls(), std::vector<std::string>{"GetAxis"});
  CVector3DParamFixed undefined;
  EXPECT_TRUE(near(base(pointRef({0, 5, 0}), true, &undefined), {0, 1, 0}))
      << "an undefined vector writes nothing, what the object gave stays";
}

TEST_F(OffsetDirections, NearlyAlongTheTangentVanishesInNewerModelsOnly) {
  // Removing the part along x leaves (0, 1e-9, 0). Up to version 0x15000026 that remainder is
  // normalised to a full direction; from 0x15000027 it counts as none.
  CVector3DParamFixed vector(GkVector3D(1, 1e-9, 0));
  EXPECT_TRUE(near(base(Ref(), true, &vector, 0x15000026), {0, 1, 0}));
  EXPECT_TRUE(near(base(Ref(), true, &vector, 0x15000027), {0, 0, 0}));
}

TEST_F(OffsetDirections, TheBaseTurnsAboutTheTangent) {
  // The angle is in degrees and turns right-handed about the tangent of the chosen end: y goes to
  // z about x, and x goes to -z about y.
  EXPECT_TRUE(near(RotateAboutTangent(path, true, {0, 1, 0}, 90), {0, 0, 1}));
  EXPECT_TRUE(near(RotateAboutTangent(path, false, {1, 0, 0}, 90), {0, 0, -1})) << "about y at the end";
  // The angle is 0.5e-8 radians expressed in degrees. The exact comparison shows that no rotation
  // is applied at all, as even a tiny one could change the last digits.
  EXPECT_EQ(RotateAboutTangent(path, true, {0, 1, 0}, 0.5e-8 * Math::RADDEG), GkVector3D(0, 1, 0))
      << "an angle within Math::AngleEps leaves it unturned";
  EXPECT_EQ(RotateAboutTangent(path, true, {}, 90), GkVector3D());
}

TEST_F(OffsetDirections, AcrossAFaceTheNormalCrossesTheTangent) {
  GkVector3D dir;
  GkCartPoint3D at;
  // The normal z crossed with the tangent x gives y. In the second call the turned normal -z
  // crossed with the end tangent y gives x.
  ComputeFaceDirection(path, Ref(plane(GkPlacement3D(), true), &own), dir, at, true);
  EXPECT_TRUE(near(dir, {0, 1, 0}));
  EXPECT_TRUE(at.IsEqual({0, 0, 0}, 1e-12));
  ComputeFaceDirection(path, Ref(plane(GkPlacement3D(), true, false), &own), dir, at, false);
  EXPECT_TRUE(near(dir, {1, 0, 0})) << "a face against its surface turns the normal";
  EXPECT_TRUE(at.IsEqual({10, 10, 0}, 1e-12));

  // A quarter turn about x takes the face normal z to -y, and -y crossed with x gives (0, 0, 1).
  GkMatrix3D turn;
  turn.Rotate(0, Math::PI / 2);
  own.SetMatrix(&other, turn);
  GkVector3D turned;
  GkCartPoint3D turnedAt;
  ComputeFaceDirection(path, Ref(plane(GkPlacement3D(), true), &other, &own), turned, turnedAt, true);
  EXPECT_TRUE(near(turned, {0, 0, 1})) << "worked out in the face's own component, then carried back";

  GkVector3D none;
  ComputeFaceDirection(path, pointRef({0, 0, 0}), none, at, true);
  EXPECT_EQ(none, GkVector3D()) << "no surface, nothing set";
}

struct OutdatedCase {
  int faceKind;
  int pathKind;
  std::vector<uint32_t> faceValues;
  std::vector<uint32_t> pathValues;
  GkVector3D expected;
};

class OffsetOutdatedFaceDirection : public OffsetDirections, public ::testing::WithParamInterface<OutdatedCase> {};

// The plane's normal z crossed with the start tangent x gives (0, 1, 0), and the primitives decide
// its sign. It stays positive for face kind 39 with path kind 41 when the values agree, an empty
// list agreeing with {0}; different values, swapped kinds or kinds of 0 turn it.
TEST_P(OffsetOutdatedFaceDirection, TheSurfaceRuleSignFollowsThePrimitives) {
  const Ref face(plane(GkPlacement3D(), false), &own);
  const Ref source(object(), &own);
  auto* facePrimitive = static_cast<IfRefObject*>(face.object->QueryInterfaceCast(coreid::RefObject));
  auto* sourcePrimitive = static_cast<IfRefObject*>(source.object->QueryInterfaceCast(coreid::RefObject));
  facePrimitive->kind = GetParam().faceKind;
  facePrimitive->values = GetParam().faceValues;
  sourcePrimitive->kind = GetParam().pathKind;
  sourcePrimitive->values = GetParam().pathValues;
  GkVector3D dir;
  // Starts away from the path so that the check below proves the position was written.
  GkCartPoint3D at(9, 9, 9);
  ComputeFaceDirectionOutdated(source, face, path, dir, at);
  EXPECT_TRUE(near(dir, GetParam().expected));
  EXPECT_TRUE(at.IsEqual({0, 0, 0}, 1e-12)) << "the path's start, whatever the end chosen";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OffsetOutdatedFaceDirection,
                         ::testing::Values(OutdatedCase{39, 41, {4}, {4}, {0, 1, 0}},
                                           OutdatedCase{39, 41, {}, {0}, {0, 1, 0}},
                                           OutdatedCase{39, 41, {4}, {5}, {0, -1, 0}},
                                           OutdatedCase{41, 39, {4}, {4}, {0, -1, 0}},
                                           OutdatedCase{0, 0, {}, {}, {0, -1, 0}}));

struct EdgeRuleCase {
  const char* name;
  GkCartPoint3D from, to;  // the edge's curve
  bool orientation;        // the face runs along it
  bool faceOnTheEdge;      // the face is one of the two the edge joins
  bool bounded;            // the edge bounds the face
  GkVector3D expected;
};

class OffsetEdgeRule : public OffsetDirections, public ::testing::WithParamInterface<EdgeRuleCase> {};

// When the edge rule applies, the face normal z is crossed with the edge's own direction: an edge
// along +x gives (0, 1, 0), and one from (5, 0, 0) back to the origin gives (0, -1, 0). It needs
// an edge that bounds this face, joins it, runs with it and has an end at the path's start; the
// remaining rows break one condition each and fall through to the surface rule.
TEST_P(OffsetEdgeRule, OldModelsTakeTheFacesRunAlongThePathEdgeFirst) {
  const EdgeRuleCase& c = GetParam();
  // The face lies in z = 0; its surface as a 2015 part is the plane y = 0,
  // so the surface rule gives (0, 0, 1) whenever the edge rule does not apply.
  FakeModelObject* faceObject = plane(GkPlacement3D(GkCartPoint3D(), GkVector3D(0, 1, 0)), false);
  auto* kernel = new GkFace(new GkPlane(GkPlacement3D()), true);
  kernel->AddRef();
  faces.emplace_back(kernel);
  faceParts.push_back(IfPartFace{kernel});
  faceObject->Answer(coreid::PartFace, &faceParts.back());
  // Hides the fixture's component of the same name. This second face lies at z = 5 and only serves
  // as the owner of an edge that does not belong to the first.
  auto* other = new GkFace(new GkPlane(GkPlacement3D(GkCartPoint3D(0, 0, 5), GkVector3D(0, 0, 1))), true);
  other->AddRef();
  faces.emplace_back(other);
  const GkCurveEdge edge(GkLineSegment3D(c.from, c.to), c.faceOnTheEdge ? kernel : other, nullptr);
  if (c.bounded)
    kernel->AddOrientedEdge(&edge, c.orientation);
  FakeModelObject* source = object();
  // Holds the address of the local edge, and the source object is handed the address of this part,
  // so both must outlive the call below.
  IfPartEdge edgePart{true, nullptr, nullptr, &edge};
  source->Answer(coreid::PartEdge, &edgePart);
  GkVector3D dir;
  GkCartPoint3D at(9, 9, 9);
  ComputeFaceDirectionOutdated(Ref(source, &own), Ref(faceObject, &own), path, dir, at);
  EXPECT_TRUE(near(dir, c.expected)) << dir.x << " " << dir.y << " " << dir.z;
  EXPECT_TRUE(at.IsEqual({0, 0, 0}, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OffsetEdgeRule,
    ::testing::Values(EdgeRuleCase{"BeginAtThePathStart", {0, 0, 0}, {10, 0, 0}, true, true, true, {0, 1, 0}},
                      EdgeRuleCase{"EndAtThePathStart", {5, 0, 0}, {0, 0, 0}, true, true, true, {0, -1, 0}},
                      EdgeRuleCase{"AgainstTheEdge", {0, 0, 0}, {5, 0, 0}, false, true, true, {0, 0, 1}},
                      EdgeRuleCase{"NeitherEndOnThePathsEnds", {3, 0, 0}, {4, 0, 0}, true, true, true, {0, 0, 1}},
                      EdgeRuleCase{"AnotherFacesEdge", {0, 0, 0}, {10, 0, 0}, true, false, true, {0, 0, 1}},
                      EdgeRuleCase{"NotBoundingTheFace", {0, 0, 0}, {10, 0, 0}, true, true, false, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AngleDistCase {
  const char* name;
  GkCartPoint3D point;
  bool onFace;
  uint32_t version;
  double angle;
  double dist;
};

class OffsetAngleDist : public OffsetDirections, public ::testing::WithParamInterface<AngleDistCase> {};

// The angle is measured about the tangent x from the base (0, 1, 0), the distance from the path's
// start. (0, 3, 4) gives 53.13 degrees and 5; (0, 3, -4) gives -53.13, reported as 306.87. On a
// face, (0, -3, 0) becomes angle 0 with distance -3 from version 0x19000008 on, and 180 with 3
// before.
TEST_P(OffsetAngleDist, ComeFromThePointAroundTheChosenEnd) {
  const AngleDistCase& c = GetParam();
  curve->SetVersionContainer(versions(c.version));
  curve->SetOnFace(c.onFace);
  curve->SetAngleDistByObj(path, true, {0, 1, 0}, Ref(point(c.point), &own));
  EXPECT_NEAR(curve->GetOffsetAngle(), c.angle, 1e-9);
  EXPECT_NEAR(curve->GetOffsetDist(), c.dist, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetAngleDist,
                         ::testing::Values(AngleDistCase{"Above", {0, 3, 4}, false, 0x1A000000,
                                                         std::atan2(4, 3) * Math::RADDEG, 5},
                                           AngleDistCase{"BelowGoesRoundToPositive", {0, 3, -4}, false, 0x1A000000,
                                                         360 - std::atan2(4, 3) * Math::RADDEG, 5},
                                           AngleDistCase{"FarSideOnAFaceIsANegativeDistance", {0, -3, 0}, true,
                                                         0x19000008, 0, -3},
                                           AngleDistCase{"FarSideOnAFaceOfOlderModels", {0, -3, 0}, true, 0x19000007,
                                                         180, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A line and an empty reference leave both values as they were: the angle 12 set here and the
// distance 5 the curve started with.
TEST_F(OffsetDirections, OnlyAPointSetsAngleAndDistance) {
  curve->SetOffsetAngle(12);
  curve->SetAngleDistByObj(path, true, {0, 1, 0}, lineRef({0, 0, 0}, {0, 0, 1}));
  curve->SetAngleDistByObj(path, true, {0, 1, 0}, Ref());
  EXPECT_DOUBLE_EQ(curve->GetOffsetAngle(), 12);
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 5);
}

}  // namespace
