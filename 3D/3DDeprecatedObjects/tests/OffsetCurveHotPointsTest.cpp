/*
 * Checks the two hot points of an offset curve, the distance and the angle, and the dimensions
 * attached to them. A test sets up a path and a direction, lets the curve create the hot points
 * once, and has it place them again after each change of angle, distance or end. Dragging goes the
 * other way: a move of a hot point is turned back into a new distance or angle. The dimensions
 * read the placed hot points, so they are updated last, and recording fakes log what they receive.
 */
#include "HotPointOffsetCurveAngleParam.h"
#include "OffsetTestSupport.h"

#include <tarven3d/core/GenerativeDimensionsOwner.h>

#include <gmk/Math.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace legacytest;

bool near(const GkCartPoint3D& a, const GkCartPoint3D& b) { return a.IsEqual(b, 1e-9); }

// A path along x from the origin; the direction point lies across it in y.
class OffsetHotPoints : public OffsetModel {
 protected:
  void SetUp() override {
    OffsetModel::SetUp();
    curve->SetVersionContainer(versions(0x1A000000));
  }
  // The lists hold plain pointers, so the hot points and descriptors are deleted here, before the
  // base fixture tears down. An empty entry that a test added is harmless to delete.
  void TearDown() override {
    for (HotPointParam* p : list)
      delete p;
    for (GenerativeDimensionDescriptor* d : descriptors)
      delete d;
    OffsetModel::TearDown();
  }
  void model() {
    source({0, 0, 0}, {10, 0, 0});
    curve->SetDirObj(Ref(point({3, 1, 0}), &own));
  }
  // The hot points are created on the first call only; later calls move the same objects, so a
  // base point set by hand is still there when the update runs.
  void update() {
    if (list.IsEmpty())
      curve->GetHotPoints(list, own, own, 0);
    curve->UpdateHotPoints(list, 0, draw);
  }
  // Both accessors rely on the creation order, distance first and angle second, and need a filled
  // list. A hot point of another type makes the cast throw and fails the test.
  HotPointPlacementParam& distance() { return dynamic_cast<HotPointPlacementParam&>(*list[0]); }
  HotPointOffsetCurveAngleParam& angle() { return dynamic_cast<HotPointOffsetCurveAngleParam&>(*list[1]); }
  // Dimensions 1 and 2 made by the host for the descriptors.
  void dimensions() {
    curve->CreateDimensionsByHotPoints(&names, descriptors, list);
    FakeModelObject* circularObject = object();
    circularObject->Answer(IfOperationCircularDimension::kId, static_cast<IfOperationCircularDimension*>(&circular));
    FakeModelObject* angularObject = object();
    angularObject->Answer(IfOperationAngularDimension::kId, static_cast<IfOperationAngularDimension*>(&angular));
    for (GenerativeDimensionDescriptor* d : descriptors)
      d->dimension = d->ident == 1 ? circularObject : angularObject;
  }

  RPArray<HotPointParam> list;
  SFDPArray<GenerativeDimensionDescriptor> descriptors;
  D3Draw draw;
  RecordingCircularDimension circular;
  RecordingAngularDimension angular;
};

TEST_F(OffsetHotPoints, OffersTheDistanceAndTheAngle) {
  curve->GetHotPoints(list, own, own, 0);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[0]->GetIdent(), 1);
  EXPECT_NE(dynamic_cast<HotPointPlacementParam*>(list[0]), nullptr);
  EXPECT_EQ(list[1]->GetIdent(), 2);
  EXPECT_NE(dynamic_cast<HotPointOffsetCurveAngleParam*>(list[1]), nullptr);
  // The query must give the address of the IfHotPoints part of the curve, the same one a static
  // conversion yields.
  EXPECT_EQ(curve->QueryInterfaceCast(IfHotPoints::kId), static_cast<IfHotPoints*>(curve.get()));
  EXPECT_TRUE(curve->IsDimensionsAllowed());
  EXPECT_FALSE(curve->BeginDragHotPoint(*list[0]));
  EXPECT_FALSE(curve->EndDragHotPoint(*list[0], draw));
}

struct PlaceCase {
  const char* name;
  bool withPath;
  bool withDirection;
  bool withVector;
  bool placed;
};

class OffsetHotPointPlaces : public OffsetHotPoints, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OffsetHotPointPlaces, ArePlacedOnlyWhenTheGeometryCanBeComputed) {
  if (GetParam().withPath)
    source({0, 0, 0}, {10, 0, 0});
  if (GetParam().withDirection)
    curve->SetDirObj(Ref(point({3, 1, 0}), &own));
  if (GetParam().withVector) {
    CVector3DParamFixed up(GkVector3D(0, 0, 1));
    curve->SetVectorParam(&up, nullptr);
  }
  curve->GetHotPoints(list, own, own, 0);
  // Both hot points start with an old position, so in the cases without a path or direction the
  // update has to take it away and not merely leave it unset.
  const GkCartPoint3D stale(7, 7, 7);
  list[0]->SetBasePoint(&stale);
  list[1]->SetBasePoint(&stale);
  update();
  EXPECT_EQ(list[0]->GetBasePoint() != nullptr, GetParam().placed);
  EXPECT_EQ(list[1]->GetBasePoint() != nullptr, GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetHotPointPlaces,
                         ::testing::Values(PlaceCase{"Everything", true, true, false, true},
                                           PlaceCase{"AVectorInsteadOfAnObject", true, false, true, true},
                                           PlaceCase{"NoPath", false, true, false, false},
                                           PlaceCase{"NoDirection", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle hot point's answers to the host's own slots, seen through the
// host's base class as the machinery sees them; a plain circle hot point
// keeps the neutral answers.
struct SlotCase {
  const char* name;
  int kind;
  int points;
  int group;
  const HotPointTypeRecord* type;
  bool shownWhileDragged;
};

class OffsetHotPointSlots : public OffsetHotPoints, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(OffsetHotPointSlots, AnswerAsTheHostExpects) {
  model();
  update();
  // Owns the plain hot point, which never enters the list and would otherwise not be deleted by
  // TearDown.
  std::unique_ptr<HotPointParam> plain;
  HotPointParam* hotPoint = list[1];
  if (std::string(GetParam().name) == "PlainCircle") {
    plain = std::make_unique<HotPointCircleParam>(2, own, own, HotPointVectorParam::ht_Default);
    hotPoint = plain.get();
  }
  const GkCartPoint3D* before = hotPoint->GetBasePoint();
  const bool placed = before != nullptr;
  // The position is copied because the pointer may no longer show the old value once Reset has
  // run. The plain circle has not been updated, so it may have no position to compare.
  const GkCartPoint3D place = placed ? *before : GkCartPoint3D();
  hotPoint->Reset();
  ASSERT_EQ(hotPoint->GetBasePoint() != nullptr, placed) << "Reset changes nothing";
  if (placed) {
    EXPECT_TRUE(near(*hotPoint->GetBasePoint(), place));
  }
  EXPECT_EQ(hotPoint->GetKindCode(), GetParam().kind);
  EXPECT_EQ(hotPoint->GetPointCount(), GetParam().points);
  EXPECT_EQ(hotPoint->GetGroupCode(), GetParam().group);
  EXPECT_EQ(&hotPoint->GetTypeRecord(), GetParam().type) << hotPoint->GetTypeRecord().name;
  EXPECT_EQ(hotPoint->IsShownWhileDragged(), GetParam().shownWhileDragged);
}

// The angle hot point differs from the plain circle in three answers: two points instead of one,
// the type record of the base class, and staying visible during a drag.
INSTANTIATE_TEST_SUITE_P(
    Table, OffsetHotPointSlots,
    ::testing::Values(SlotCase{"AngleHotPoint", 0, 2, 0, &HotPointParam::Type(), true},
                      SlotCase{"PlainCircle", 0, 1, 0, &HotPointCircleParam::Type(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The point (3, 1, 0) less its part along x gives the direction y, and the distance 5 puts the tip
// at (0, 5, 0). Turned by 90 degrees at the other end it is (10, 0, 0) + 5 * (0, 0, 1).
TEST_F(OffsetHotPoints, TheDistanceSitsAtTheTipOfTheTurnedVector) {
  model();
  update();
  EXPECT_TRUE(near(*distance().GetBasePoint(), {0, 5, 0}));
  EXPECT_TRUE(near(distance().origin, {0, 0, 0}));
  EXPECT_TRUE(near(GkCartPoint3D() + distance().direction, {0, 1, 0}));
  curve->SetOffsetAngle(90);
  curve->SetDirFromBegin(false);
  update();
  EXPECT_TRUE(near(*distance().GetBasePoint(), {10, 0, 5})) << "at the end, turned up";
}

// Without an angle there is nothing between zero line and arm, so neither the zero line nor the
// arc exists. The arm is 2 * 5 = 10 long, which keeps this hot point clear of the distance one at
// 5.
TEST_F(OffsetHotPoints, AtAngleZeroTheAngleShowsOnlyItsArm) {
  model();
  update();
  EXPECT_EQ(angle().ZeroLine(), nullptr);
  EXPECT_EQ(angle().AngleArc(), nullptr);
  ASSERT_NE(angle().ArmLine(), nullptr);
  EXPECT_TRUE(near(*angle().GetBasePoint(), {0, 10, 0})) << "twice the distance from the path's end";
  EXPECT_TRUE(near(angle().ArmLine()->EndPoint(), {0, 10, 0}));
  EXPECT_TRUE(near(angle().GetAxis().GetOrigin(), {0, 0, 0}));
  EXPECT_TRUE(near(GkCartPoint3D() + angle().GetAxis().GetDirection(), {1, 0, 0}));
}

// The size is taken without its sign: -4 gives a zero line and an arc of radius 4, and the hot
// point at 2 * 4 = 8 along the turned direction z.
TEST_F(OffsetHotPoints, ATurnedAngleShowsItsZeroLineAndArcAtTheDistanceOnce) {
  model();
  curve->SetOffsetAngle(90);
  curve->SetOffsetDist(-4);
  update();
  ASSERT_NE(angle().ZeroLine(), nullptr);
  EXPECT_TRUE(near(angle().ZeroLine()->EndPoint(), {0, 4, 0}));
  const auto* arc = dynamic_cast<const GkArc3D*>(angle().AngleArc());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->GetRadius1(), 4);
  EXPECT_NEAR(arc->GetTMax() - arc->GetTMin(), Math::PI / 2, 1e-12);
  EXPECT_TRUE(near(arc->EndPoint(), {0, 0, 4}));
  EXPECT_TRUE(near(*angle().GetBasePoint(), {0, 0, 8}));
  EXPECT_FALSE(angle().OnFaceMode());
}

TEST_F(OffsetHotPoints, OnAFaceTheAngleIsAFullCircleWithoutLines) {
  source({0, 0, 0}, {10, 0, 0});
  curve->SetOnFace(true);
  curve->SetOffsetAngle(30);
  curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own));
  update();
  ASSERT_NE(angle().GetBasePoint(), nullptr);
  EXPECT_TRUE(angle().OnFaceMode());
  EXPECT_EQ(angle().ZeroLine(), nullptr);
  EXPECT_EQ(angle().ArmLine(), nullptr);
  const auto* arc = dynamic_cast<const GkArc3D*>(angle().AngleArc());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->GetRadius1(), 5);
  EXPECT_NEAR(arc->GetTMax() - arc->GetTMin(), 2 * Math::PI, 1e-12);
  GkCartPoint3D at;
  angle().GDIDrawing(ComponentDrawContext(draw), false, at, 1);
  EXPECT_EQ(draw.Log(), (std::vector<std::string>{"circle", "polygon " + std::to_string([&] {
                                                     // The expected count is worked out from the same arc
                                                     // and the same sag as the drawing uses, so it does
                                                     // not depend on a fixed number of points. The two
                                                     // empty polygons stand for the missing zero line and
                                                     // arm.
                                                     GkFloatPolygon3D p;
                                                     GkStepData s;
                                                     s.sag = draw.GetDrawData().GetDrawSag3D();
                                                     CalculatePolygon(*arc, p, s);
                                                     return p.Count();
                                                   }()),
                                                   "polygon 0", "polygon 0"}))
      << "the circle stands for the hot point; arc, zero line and arm are drawn in this order";
}

TEST_F(OffsetHotPoints, OffAFaceTheHotPointDrawsItselfAndThePolygonsOnlyWhenAsked) {
  model();
  curve->SetOffsetAngle(45);
  update();
  GkCartPoint3D at;
  // The last argument is 0 here, and the log holds no polygons, although an angle of 45 has an arc
  // and lines to draw.
  angle().GDIDrawing(ComponentDrawContext(draw), false, at, 0);
  EXPECT_EQ(draw.Log(), (std::vector<std::string>{"circle-point", "circle"}));
  EXPECT_TRUE(angle().Selection(at, draw));
  EXPECT_EQ(draw.Log().back(), "arrow-selection");
}

// Only the part of a move along the direction y counts, and it is added to the current distance: 5
// + 2 = 7, then 7 - 3 = 4. With a step of 4, 4 + 1.2 = 5.2 snaps back to 4. The return value tells
// whether the distance changed, so a move across the direction and the snapped one both give
// false.
TEST_F(OffsetHotPoints, DraggingTheDistanceMovesAlongItsDirection) {
  model();
  update();
  EXPECT_FALSE(curve->ChangeHotPoint(distance(), {0, 0, 3}, 0, draw)) << "across the direction";
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 5);
  EXPECT_TRUE(curve->ChangeHotPoint(distance(), {1, 2, 0}, 0, draw));
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 7);
  EXPECT_TRUE(curve->ChangeHotPoint(distance(), {0, -3, 0}, 0, draw));
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 4);
  EXPECT_FALSE(curve->ChangeHotPoint(distance(), {0, 1.2, 0}, 4, draw)) << "snapped back to 4";
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 4);
  distance().SetBasePoint(nullptr);
  EXPECT_FALSE(curve->ChangeHotPoint(distance(), {0, 2, 0}, 0, draw)) << "a hot point without a place";
}

// The angle hot point stands at (0, 10, 0); the move takes it to (0, 0, 10), a quarter turn about
// x from the zero direction.
TEST_F(OffsetHotPoints, DraggingTheAngleTurnsItAboutTheTangent) {
  model();
  update();
  EXPECT_TRUE(curve->ChangeHotPoint(angle(), {0, -10, 10}, 0, draw));
  EXPECT_NEAR(curve->GetOffsetAngle(), 90, 1e-9);
  // An ident that the curve did not hand out is refused.
  HotPointPlacementParam other(3, own, own, HotPointVectorParam::ht_Default);
  EXPECT_FALSE(curve->ChangeHotPoint(other, {0, 1, 0}, 0, draw));
}

TEST_F(OffsetHotPoints, DimensionsAreMadeForBothHotPoints) {
  curve->GetHotPoints(list, own, own, 0);
  // The empty entry must be passed over: two dimensions are made, not three.
  list.Add(nullptr);
  // The call log is shared, so it is cleared before each step to hold only the calls of that step.
  CoreCallLog().clear();
  curve->CreateDimensionsByHotPoints(&names, descriptors, list);
  ASSERT_EQ(descriptors.Count(), 2u);
  EXPECT_EQ(descriptors[0]->kind, GenerativeDimensionDescriptor::Radial);
  EXPECT_EQ(descriptors[0]->ident, 1);
  EXPECT_EQ(descriptors[1]->kind, GenerativeDimensionDescriptor::Angular);
  EXPECT_EQ(descriptors[1]->ident, 2);
  EXPECT_EQ(descriptors[1]->angularType, 0);
  EXPECT_EQ(CoreCallLog(), std::vector<std::string>{"CreateDimensionsByHotPoints 2"});
  CoreCallLog().clear();
  curve->AssignDimensionsVariables(SFDPArray<PartObject>());
  EXPECT_EQ(CoreCallLog(), (std::vector<std::string>{"UpdateDimensionVar 1 42007", "UpdateDimensionVar 2 42339"}));
}

// The circular dimension takes the distance 5 as its radius around the path's start. The angular
// one runs from the arm's end, 2 * 5 up z, to the zero line's end at (0, 5, 0).
TEST_F(OffsetHotPoints, TheDimensionsFollowTheDistanceAndTheAngle) {
  model();
  curve->SetOffsetAngle(90);
  update();
  dimensions();
  curve->UpdateDimensionsByHotPoints(descriptors, list, nullptr);
  EXPECT_EQ(circular.log, (std::vector<std::string>{"placement", "arc"}));
  EXPECT_DOUBLE_EQ(circular.radius, 5);
  EXPECT_TRUE(near(circular.placement.GetOrigin(), {0, 0, 0}));
  EXPECT_EQ(angular.log, (std::vector<std::string>{"type 0", "points"}));
  EXPECT_TRUE(near(angular.first, {0, 0, 10}));
  EXPECT_TRUE(near(angular.second, {0, 5, 0}));
}

TEST_F(OffsetHotPoints, DimensionsClearWhenTheyCannotBeShown) {
  model();
  update();
  dimensions();
  curve->UpdateDimensionsByHotPoints(descriptors, list, nullptr);
  EXPECT_EQ(angular.log, std::vector<std::string>{"clear"}) << "an angle of 0";
  // With the base point on its origin the distance hot point has no length left to measure.
  distance().SetBasePoint(&distance().origin);
  circular.log.clear();
  curve->UpdateDimensionsByHotPoints(descriptors, list, nullptr);
  EXPECT_EQ(circular.log, std::vector<std::string>{"clear"}) << "a hot point at its origin";

  curve->SetOffsetAngle(30);
  curve->SetAngleDistObj(Ref(point({0, 1, 1}), &own));
  circular.log.clear();
  angular.log.clear();
  // Puts the distance hot point back at its tip and gives the angle a value other than 0, so the
  // clearing that follows can only come from the angle/distance object.
  update();
  curve->UpdateDimensionsByHotPoints(descriptors, list, nullptr);
  EXPECT_EQ(circular.log, std::vector<std::string>{"clear"}) << "an angle/distance object";
  EXPECT_EQ(angular.log, std::vector<std::string>{"clear"});
}

TEST_F(OffsetHotPoints, AnAngularDimensionWithoutAnOffsetDirectionIsCleared) {
  source({0, 0, 0}, {10, 0, 0});
  // The point lies on the path's own line, so nothing remains across the tangent and there is no
  // direction to turn, even with an angle of 30 set.
  curve->SetDirObj(Ref(point({20, 0, 0}), &own));
  curve->SetOffsetAngle(30);
  dimensions();
  curve->UpdateAngularDim(angular);
  EXPECT_EQ(angular.log, std::vector<std::string>{"clear"}) << "not three zero points";
}

// The vector is 1e-9 off the tangent. The curve's version 0x1A000000 lies past the point where
// such a remainder counts as none, so the rebuild fails with error 80. The hot points go by the
// running release instead, normalise the remainder to y and place the distance at 5 along it.
TEST_F(OffsetHotPoints, TheHotPointsJudgeByTheRunningReleaseTheRebuildByTheObjects) {
  source({0, 0, 0}, {10, 0, 0});
  CVector3DParamFixed nearlyAlong(GkVector3D(1, 1e-9, 0));
  curve->SetVectorParam(&nearlyAlong, nullptr);
  EXPECT_FALSE(curve->RebuildObject(own));
  EXPECT_EQ(errors(), std::vector<unsigned int>{80}) << "the object's release drops a direction along the path";
  update();
  ASSERT_NE(distance().GetBasePoint(), nullptr) << "the running release keeps it";
  EXPECT_TRUE(near(*distance().GetBasePoint(), {0, 5, 0}));
}

}  // namespace
