/*
 * Tests how faces and curves are gathered from model objects, how the curves are projected onto
 * the faces, and how a projection curve turns the result into its own geometry. A filter first
 * sorts each source by the interfaces it answers; the builder then takes faces into a shell and
 * curves into a list, moves them by the component transforms and projects them. ProjectionDouble
 * stands in for the kernel projection and records its calls, and its global state is reset around
 * every test. `Model` owns the parts behind the fake objects, so it has to outlive the references
 * to them.
 */
#include "CurveResultNames.h"
#include "LegacyTestSupport.h"
#include "ProjectionCurveBuilderDeprecated.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkProjection.h>
#include <gmk/GkLine.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using namespace legacytest;
using Filter = ProjectionCurveSourceObjectsFilterDeprecated;
using Ref = CompTrObject<IfSomething>;

// The segment comes without a reference of its own; the receiver, a contour or the list in
// `Model`, takes charge of it.
GkLineSegment3D* line(const GkCartPoint3D& a, const GkCartPoint3D& b) { return new GkLineSegment3D(a, b); }

// A square face of side 10 on the plane z = h, counted by the test.
GkFace* squareFace(double h) {
  // The box limits the endless plane to the square from (0, 0) to (10, 10) at height h.
  auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(0, 0, h), GkVector3D(0, 0, 1)));
  GkCube box;
  box.Include(GkCartPoint3D(0, 0, h));
  box.Include(GkCartPoint3D(10, 10, h));
  plane->IncludeCube(box);
  auto* face = new GkFace(plane, true);
  // Gives the caller one reference, which `Model` releases in its destructor once partFace has
  // taken the face.
  face->AddRef();
  return face;
}

// Model objects and the parts they answer, alive for one test.
class Model {
 public:
  // Objects are dropped before the faces they answer with. The remaining parts go afterwards as
  // ordinary members.
  ~Model() {
    objects.clear();
    for (GkFace* face : faces)
      face->Release();
  }

  // Creates an object that answers the given interface ids with the given parts. Only pointers are
  // kept, so each part must live as long as the object; an id that is not listed stands for an
  // interface the object lacks.
  FakeModelObject* object(std::initializer_list<std::pair<unsigned int, void*>> answers) {
    objects.push_back(FakeModelObject::Make(nextId++));
    for (const auto& [id, part] : answers)
      objects.back()->Answer(id, part);
    return objects.back().get();
  }
  // Takes over the one reference that squareFace gives out.
  FakeModelObject* partFace(GkFace* face) {
    faces.push_back(face);
    partFaces.push_back(IfPartFace{face});
    return object({{coreid::PartFace, &partFaces.back()}});
  }
  // Two owners would be one too many: the unique_ptr in `curves` owns the curve, and the entry in
  // `anyCurves` refers to it.
  FakeModelObject* curve(GkCurve3D* c) {
    curves.emplace_back(c);
    anyCurves.emplace_back(c);
    return object({{coreid::AnyCurve, &anyCurves.back()}});
  }
  // An axis also answers as an ordinary curve, so whoever sorts the sources has to ask for the
  // axis first.
  FakeModelObject* axis(GkCurve3D* c) {
    FakeModelObject* o = curve(c);
    o->Answer(coreid::CAxis, &marker);
    return o;
  }
  FakeModelObject* cplane(const GkPlacement3D& placement) {
    planes.push_back(IfCPlane{GkPlane(placement)});
    return object({{coreid::CPlane, &planes.back()}});
  }

  // Counts up from 500, so every object in a model has its own id.
  uint32_t nextId = 500;
  std::vector<CountedPtr<FakeModelObject>> objects;
  std::vector<GkFace*> faces;
  // This list and the ones below are deques, because their elements' addresses are handed to
  // objects and must survive later additions.
  std::deque<IfPartFace> partFaces;
  std::deque<std::unique_ptr<GkCurve3D>> curves;
  std::deque<FakeAnyCurve> anyCurves;
  std::deque<IfCPlane> planes;
  std::deque<IfCurveState> states;
  std::deque<IfObjectList> lists;
  std::deque<IfCurveArray> arrays;
  std::deque<IfBodyIndex> bodies;
  std::deque<IfPartOperation> operations;
  std::deque<PartItem> items;
  std::deque<IfIsoParamContents> isoSets;
  std::deque<IfSketch> sketches;
  std::deque<IfSketchContours> sketchContours;
  // Its address serves as an answer that is merely not null, for tests that ask whether an
  // interface exists and never use what is behind it.
  int marker = 0;
};

// Shared ground for the builder tests: `own` is the component that holds the projection curve, and
// `model` holds the sources.
class ProjectionBuilder : public ::testing::Test {
 protected:
  void SetUp() override { ProjectionDouble::Reset(); }
  void TearDown() override {
    ProjectionDouble::Reset();
    // The model is a member, so it would otherwise still be alive when the counts are compared in
    // the next statement.
    model.reset();
    live.ExpectBack();
  }

  ReferenceContainer refs(std::initializer_list<Ref> list) {
    ReferenceContainer container;
    for (const Ref& r : list)
      container.Add(r);
    return container;
  }
  // Refers to an object held by `own` unless another component is given. The third component of a
  // reference is the one the sources are seen from.
  Ref in(IfSomething* object, const IfComponent* holding = nullptr) {
    return Ref(object, holding ? holding : &own, holding ? &own : &own);
  }
  // The main name 7 turns up again in the recorded projection calls, and the version decides which
  // of the old ways the builder takes.
  GkSNameMaker names(uint32_t app) {
    GkSNameMaker maker(7);
    maker.SetVersionContainer(VersionContainer(app, kMath64));
    return maker;
  }
  // Projection that gives the curve itself.
  static void projectAsIs() {
    // The script returns 0 for success and adds a copy, so the result of a projection can be
    // recognised by the coordinates of its source.
    ProjectionDouble::SetScript([](const ProjectionCurveCall& call, IFC_Array<GkCurve3D>& pieces) {
      pieces.Add(call.curve->Duplicate());
      return 0;
    });
  }

  LiveCounts live;
  IfComponent own{1};
  // Held by pointer so that TearDown can end its life early.
  std::unique_ptr<Model> model = std::make_unique<Model>();
};

// Each object is put through both sortings. In this table no source is useful as both: wherever
// one answer names a kind, the other is "other" or "none".
TEST_F(ProjectionBuilder, ClassifiesTheSources) {
  Model& m = *model;
  // The first value tells a solid from a surface operation; only the surface operation counts as a
  // source of faces.
  IfPartOperation surfaceOp{false, {}, {}, {}}, solidOp{true, {}, {}, {}};
  // An index of -1 means that the object answers the body interface but has no body.
  IfBodyIndex body{3}, noBody{-1};
  struct Case {
    FakeModelObject* object;
    int faces;
    int curves;
  };
  const Case cases[] = {
      {m.partFace(squareFace(0)), Filter::ft_PartFace, Filter::ct_None},
      {m.object({{coreid::PartOperation, &surfaceOp}}), Filter::ft_SurfaceOperation, Filter::ct_None},
      {m.object({{coreid::PartOperation, &solidOp}}), Filter::ft_Other, Filter::ct_None},
      {m.object({{coreid::Body, &body}}), Filter::ft_Body, Filter::ct_None},
      {m.object({{coreid::BodySecond, &body}}), Filter::ft_Body, Filter::ct_None},
      // 2143 answered with no body: 2193 is not asked.
      {m.object({{coreid::Body, &noBody}, {coreid::BodySecond, &body}}), Filter::ft_Other, Filter::ct_None},
      {m.cplane(GkPlacement3D()), Filter::ft_CPlane, Filter::ct_None},
      {m.curve(line({0, 0, 0}, {1, 0, 0})), Filter::ft_Other, Filter::ct_AnyCurve},
      {m.axis(line({0, 0, 0}, {0, 0, 1})), Filter::ft_Other, Filter::ct_CAxis},
      {m.object({{coreid::Sketch, &m.marker}}), Filter::ft_Other, Filter::ct_Sketch},
      {m.object({{coreid::CurveArray, &m.marker}}), Filter::ft_Other, Filter::ct_CurveArray},
      {m.object({{coreid::IsoParamSet, &m.marker}}), Filter::ft_Other, Filter::ct_IsoParamCurvesSet},
      {m.object({}), Filter::ft_Other, Filter::ct_None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filter::GetSourceOfFacesType(in(c.object)), c.faces) << c.object->Id();
    EXPECT_EQ(Filter::GetSourceOfCurvesType(in(c.object)), c.curves) << c.object->Id();
  }
  // An empty reference is sorted like an object that answers nothing, without being followed.
  EXPECT_EQ(Filter::GetSourceOfFacesType(Ref()), Filter::ft_Other);
  EXPECT_EQ(Filter::GetSourceOfCurvesType(Ref()), Filter::ct_None);
}

// Operations and sketches are accepted from the curve's own component alone, while a plain curve
// may come from another one.
TEST_F(ProjectionBuilder, SuitabilityAsksForTheOwnComponentWhereItMatters) {
  Model& m = *model;
  IfPartOperation surfaceOp{false, {}, {}, {}};
  IfComponent other(2);
  FakeModelObject* op = m.object({{coreid::PartOperation, &surfaceOp}});
  FakeModelObject* sketch = m.object({{coreid::Sketch, &m.marker}});
  FakeModelObject* curve = m.curve(line({0, 0, 0}, {1, 0, 0}));
  // Both refer to the same operation; they differ in the holding component, which is what decides
  // here.
  const Ref ownOp(op, &own, &own), foreignOp(op, &other, &own);
  EXPECT_TRUE(Filter::IsSuitableSourceOfFaces(ownOp));
  EXPECT_FALSE(Filter::IsSuitableSourceOfFaces(foreignOp));
  EXPECT_TRUE(Filter::IsSuitableSourceOfCurves(Ref(sketch, &own, &own)));
  EXPECT_FALSE(Filter::IsSuitableSourceOfCurves(Ref(sketch, &other, &own)));
  EXPECT_TRUE(Filter::IsSuitableSourceOfCurves(Ref(curve, &other, &own)));
  // Once `other` names `own` as its own component, the sketch it holds passes too, so the check
  // follows that link and does not just compare pointers.
  other.SetOwnComponent(&own);
  EXPECT_TRUE(Filter::IsSuitableSourceOfCurves(Ref(sketch, &other, &own)));
  // A reference without a holding component belongs to nobody, so it is not the own one.
  EXPECT_FALSE(Filter::IsOwnComponent(Ref(sketch, nullptr, &own)));
}

// A construction plane has no borders, so the builder cuts a large square face out of it and moves
// that face by the transform between the components.
TEST_F(ProjectionBuilder, AConstructionPlaneGivesOneWideFaceMovedByItsComponent) {
  Model& m = *model;
  IfComponent holder(2);
  GkMatrix3D move;
  move.Move(GkVector3D(0, 0, 5));
  // Whatever `holder` holds is seen from `own` five units higher, hence the expected height 5 for
  // a plane at 0.
  own.SetMatrix(&holder, move);
  FakeModelObject* plane = m.cplane(GkPlacement3D());
  FakeModelObject* curve = m.curve(line({0, 0, 1}, {1, 0, 1}));
  ProjectionCurveBuilderDeprecated builder(nullptr);
  // The return value is left aside: this test looks at the faces and curves taken, not at a
  // projection.
  builder.BuildNearestProjection(refs({Ref(plane, &holder, &own)}), refs({in(curve)}), true);
  IFC_Array<GkCurve3D> curves;
  // The shell comes with a reference for the caller, which is why it is released below.
  GkFaceShell* shell = builder.TakePrimitives(curves);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(curves.Count(), 1u);
  RPArray<GkFace> faces;
  shell->GetFaces(faces);
  ASSERT_EQ(faces.Count(), 1u);
  const auto* surface = dynamic_cast<const GkPlane*>(faces[0]->GetSurface());
  ASSERT_NE(surface, nullptr);
  EXPECT_NEAR(surface->GetPlacement().GetOrigin().z, 5, 1e-9);
  GkCube box;
  shell->CalculateGabarit(box);
  // The limiting cube reaches 50000000 to each side, and the face goes 1 further: 50000000 + 1 =
  // 50000001.
  EXPECT_NEAR(box.min.x, -50000001, 1e-3);
  EXPECT_NEAR(box.max.y, 50000001, 1e-3);
  EXPECT_NEAR(box.max.z, 5, 1e-9);
  shell->Release();
  const GkCube limit = builder.CalcCPlaneLimitingCube(curves);
  EXPECT_EQ(limit.max.x, 50000000);
  EXPECT_EQ(limit.min.z, -50000000);
}

// Error 1 stands for inputs that give no shell, no curves or no direction. All these cases must
// stop before the projection is called.
TEST_F(ProjectionBuilder, InputsWithoutAShellOrCurvesFailWithError1) {
  ProjectionDouble::RecordCalls();
  Model& m = *model;
  IfBodyIndex body{0};
  FakeModelObject* plane = m.cplane(GkPlacement3D());
  FakeModelObject* axis = m.axis(line({0, 0, 0}, {0, 0, 1}));
  FakeModelObject* face = m.partFace(squareFace(0));
  FakeModelObject* curve = m.curve(line({0, 0, 1}, {1, 0, 1}));
  FakeModelObject* bodyOnly = m.object({{coreid::Body, &body}});
  FakeModelObject* nothing = m.object({});
  struct Case {
    ReferenceContainer faces;
    ReferenceContainer curves;
  };
  const Case cases[] = {
      {refs({in(plane)}), refs({in(axis)})},      // a construction plane with an axis
      {refs({in(bodyOnly)}), refs({in(curve)})},  // a body gives no faces
      {refs({in(face)}), refs({in(nothing)})},    // no curve taken
      {refs({}), refs({in(curve)})},
      {refs({in(face)}), refs({})},
      {refs({Ref(face, nullptr, &own)}), refs({in(curve)})},  // no holding component
  };
  // A new builder for every case keeps an earlier error from passing for the present one.
  for (const Case& c : cases) {
    ProjectionCurveBuilderDeprecated builder(nullptr);
    EXPECT_FALSE(builder.BuildNearestProjection(c.faces, c.curves, true));
    EXPECT_EQ(builder.GetBuildError(), 1u);
    EXPECT_FALSE(builder.IsBuilded());
  }
  // The call list covers all the cases above, so none of them reached the projection.
  EXPECT_TRUE(ProjectionDouble::Calls().empty());
  // An undefined direction.
  CVector3DParamEdge undefined;
  // Face and curve are good here, which leaves the undefined direction as the sole reason for the
  // failure.
  ProjectionCurveBuilderDeprecated builder(nullptr);
  EXPECT_FALSE(builder.BuildProjectionByDirection(refs({in(face)}), refs({in(curve)}), undefined, true));
  EXPECT_EQ(builder.GetBuildError(), 1u);
}

// An axis counts as endless. The drawn piece, here from z = -0.5 to 0.5, gives only the line, and
// the segment to project is cut where that line leaves the widened box of the faces.
TEST_F(ProjectionBuilder, AnAxisBecomesOneSegmentAcrossTheWidenedBox) {
  Model& m = *model;
  FakeModelObject* face = m.partFace(squareFace(0));
  FakeModelObject* axis = m.axis(line({5, 5, -0.5}, {5, 5, 0.5}));
  ProjectionCurveBuilderDeprecated builder(nullptr);
  builder.BuildNearestProjection(refs({in(face)}), refs({in(axis)}), true);
  IFC_Array<GkCurve3D> curves;
  GkFaceShell* shell = builder.TakePrimitives(curves);
  ASSERT_NE(shell, nullptr);
  // Only the curves matter here, so the shell is given back at once.
  shell->Release();
  ASSERT_EQ(curves.Count(), 1u);
  // The box of the face widened by 1 reaches z = -1 and z = 1; the segment
  // runs from the end at the largest parameter to that at the smallest.
  EXPECT_TRUE(curves[0]->StartPoint().IsEqual(GkCartPoint3D(5, 5, 1), 1e-6));
  EXPECT_TRUE(curves[0]->EndPoint().IsEqual(GkCartPoint3D(5, 5, -1), 1e-6));
}

// The transform of the first source carries the whole shell. Heights 0 and 2 become 5 and 7, and
// the shift of 100 along x set for the second source leaves no trace: the largest x stays 10.
TEST_F(ProjectionBuilder, AllFacesAreCarriedByTheFirstSourcesTransform) {
  Model& m = *model;
  IfComponent first(2), second(3);
  GkMatrix3D up, side;
  up.Move(GkVector3D(0, 0, 5));
  side.Move(GkVector3D(100, 0, 0));
  own.SetMatrix(&first, up);
  own.SetMatrix(&second, side);
  FakeModelObject* a = m.partFace(squareFace(0));
  FakeModelObject* b = m.partFace(squareFace(2));
  FakeModelObject* curve = m.curve(line({0, 0, 1}, {1, 0, 1}));
  ProjectionCurveBuilderDeprecated builder(nullptr);
  builder.BuildNearestProjection(refs({Ref(a, &first, &own), Ref(b, &second, &own)}), refs({in(curve)}), true);
  IFC_Array<GkCurve3D> curves;
  GkFaceShell* shell = builder.TakePrimitives(curves);
  ASSERT_NE(shell, nullptr);
  GkCube box;
  shell->CalculateGabarit(box);
  EXPECT_NEAR(box.min.z, 5, 1e-9);
  EXPECT_NEAR(box.max.z, 7, 1e-9);
  EXPECT_NEAR(box.max.x, 10, 1e-9) << "the second source's own transform is not applied";
  shell->Release();
}

// Elements of a curve array are taken as they are and then moved with the array. The element at z
// = 1 ends up at 1 + 5 = 6; its own holder's shift of 50 must not be added.
TEST_F(ProjectionBuilder, CurveArrayElementsKeepTheirPlaceButTheArrayMoves) {
  Model& m = *model;
  IfComponent holder(2), elementHolder(3);
  GkMatrix3D up, far;
  up.Move(GkVector3D(0, 0, 5));
  far.Move(GkVector3D(0, 0, 50));
  own.SetMatrix(&holder, up);
  own.SetMatrix(&elementHolder, far);
  FakeModelObject* element = m.curve(line({0, 0, 1}, {1, 0, 1}));
  m.lists.push_back(IfObjectList{{Ref(element, &elementHolder, &own)}});
  m.arrays.push_back(IfCurveArray{&m.lists.back()});
  FakeModelObject* array = m.object({{coreid::CurveArray, &m.arrays.back()}});
  FakeModelObject* face = m.partFace(squareFace(0));
  ProjectionCurveBuilderDeprecated builder(nullptr);
  builder.BuildNearestProjection(refs({in(face)}), refs({Ref(array, &holder, &own)}), true);
  IFC_Array<GkCurve3D> curves;
  // TakeCurves gathers the curves again from the references given to the build, so it works
  // whatever the projection gave.
  builder.TakeCurves(curves);
  ASSERT_EQ(curves.Count(), 1u);
  EXPECT_NEAR(curves[0]->StartPoint().z, 6, 1e-9);
}

// Of the three members one has a clear state, one a set flag and one no state at all. Only the
// first is used, and its contour is broken up into segments.
TEST_F(ProjectionBuilder, IsoParametricSetsSkipFlaggedItemsAndContoursGiveTheirSegments) {
  Model& m = *model;
  m.states.push_back(IfCurveState{false});
  // The pointer stays valid through the next push_back because `states` is a deque.
  IfCurveState* clear = &m.states.back();
  m.states.push_back(IfCurveState{true});
  IfCurveState* flagged = &m.states.back();
  auto* contour = new GkContour3D;
  contour->AddSegment(line({0, 0, 1}, {1, 0, 1}));
  contour->AddSegment(line({1, 0, 1}, {1, 1, 1}));
  // The contour passes to the list that frees it before its address is used for the answer.
  m.curves.emplace_back(contour);
  m.anyCurves.emplace_back(contour, clear);
  FakeModelObject* kept = m.object({{coreid::AnyCurve, &m.anyCurves.back()}});
  m.curves.emplace_back(line({0, 0, 2}, {1, 0, 2}));
  m.anyCurves.emplace_back(m.curves.back().get(), flagged);
  FakeModelObject* skipped = m.object({{coreid::AnyCurve, &m.anyCurves.back()}});
  FakeModelObject* stateless = m.curve(line({0, 0, 3}, {1, 0, 3}));
  m.isoSets.push_back(IfIsoParamContents{{kept, skipped, stateless}});
  // The set answers twice: the marker makes the filter recognise the kind, and the contents supply
  // the member curves.
  FakeModelObject* set = m.object({{coreid::IsoParamSet, &m.marker}, {coreid::IsoParamContents, &m.isoSets.back()}});
  ProjectionCurveBuilderDeprecated builder(nullptr);
  builder.BuildNearestProjection(refs({in(m.partFace(squareFace(0)))}), refs({in(set)}), true);
  IFC_Array<GkCurve3D> curves;
  builder.TakeCurves(curves);
  ASSERT_EQ(curves.Count(), 2u) << "the contour's two segments, nothing else";
  // The second curve ends at y = 1, so the segments come in the order of the contour.
  EXPECT_NEAR(curves[1]->EndPoint().y, 1, 1e-12);
}

// The parameter pairs a model version with whether outer contours are taken whole.
class SketchVersions : public ProjectionBuilder, public ::testing::WithParamInterface<std::pair<uint32_t, bool>> {};

// Older models took every segment of a sketch as a curve of its own, newer ones take each outer
// contour as one plane curve. The change lies between 0x12000032 and 0x12000033, and the number of
// curves follows from it, so contour numbers stored in old models depend on it.
TEST_P(SketchVersions, TakeSegmentsOrWholeOuterContours) {
  const auto [app, whole] = GetParam();
  Model& m = *model;
  auto outer = std::make_shared<GkContour>();
  outer->AddSegment(new GkLineSegment(GkCartPoint(0, 0), GkCartPoint(2, 0)));
  outer->AddSegment(new GkLineSegment(GkCartPoint(2, 0), GkCartPoint(2, 2)));
  m.sketchContours.push_back(IfSketchContours{});
  IfSketchContours& contours = m.sketchContours.back();
  // Height 4 here and height 9 for the segment curves below are different on purpose: the z of a
  // result shows which of the two sources it came from.
  contours.placement = GkPlacement3D(GkCartPoint3D(0, 0, 4), GkVector3D(0, 0, 1));
  contours.contours.Add(std::make_shared<ComparableContour>(outer));
  // A missing contour must be passed over; the count of one in the newer version shows that it
  // adds nothing.
  contours.contours.Add(nullptr);
  m.sketches.push_back(IfSketch{});
  m.sketches.back().segments[{0, 0}] = m.curve(line({0, 0, 9}, {2, 0, 9}));
  m.sketches.back().segments[{0, 1}] = m.curve(line({2, 0, 9}, {2, 2, 9}));
  FakeModelObject* sketch = m.object({{coreid::Sketch, &m.sketches.back()}, {coreid::SketchContours, &contours}});
  // The builder keeps a pointer to the name maker, which is therefore a local that lives until the
  // end of the test.
  GkSNameMaker maker = names(app);
  ProjectionCurveBuilderDeprecated builder(&maker);
  builder.BuildNearestProjection(refs({in(m.partFace(squareFace(0)))}), refs({in(sketch)}), true);
  IFC_Array<GkCurve3D> curves;
  builder.TakeCurves(curves);
  if (whole) {
    ASSERT_EQ(curves.Count(), 1u);
    EXPECT_NE(dynamic_cast<const GkPlaneCurve*>(curves[0]), nullptr);
    EXPECT_NEAR(curves[0]->StartPoint().z, 4, 1e-12);
  } else {
    ASSERT_EQ(curves.Count(), 2u);
    EXPECT_NEAR(curves[0]->StartPoint().z, 9, 1e-12);
  }
  // The objects answer with a pointer to this structure, so the change reaches the builder without
  // a new build. Both versions need the placement, even the one that takes its points from the
  // segments.
  contours.placementKnown = false;
  // The array still holds the curves from before, so finding it empty also proves that TakeCurves
  // clears it first.
  builder.TakeCurves(curves);
  EXPECT_TRUE(curves.IsEmpty()) << "no placement, no curves";
}

INSTANTIATE_TEST_SUITE_P(Versions, SketchVersions,
                         ::testing::Values(std::make_pair(0x12000032u, false), std::make_pair(0x12000033u, true)));

// Up to version 0x12000018 the faces of an operation are walked by the older iterator, which
// copies branches. The faces found are the same; the copy counter is what tells the two walks
// apart.
TEST_F(ProjectionBuilder, SurfaceOperationsOfOldModelsWalkWithBranchCopies) {
  Model& m = *model;
  FakeModelObject* f1 = m.partFace(squareFace(0));
  FakeModelObject* f2 = m.partFace(squareFace(1));
  m.items.push_back(PartItem{{f1, f2}});
  m.operations.push_back(IfPartOperation{false, {OpResultForPart{{nullptr, &m.items.back()}}}, {}, {}});
  FakeModelObject* op = m.object({{coreid::PartOperation, &m.operations.back()}});
  FakeModelObject* curve = m.curve(line({0, 0, 3}, {1, 0, 3}));
  for (const auto& [app, copies] : {std::make_pair(0x12000018u, 3L), std::make_pair(0x12000019u, 0L)}) {
    GkSNameMaker maker = names(app);
    ProjectionCurveBuilderDeprecated builder(&maker);
    builder.BuildNearestProjection(refs({in(op)}), refs({in(curve)}), true);
    // The counter is shared by all walks, and the build above has already walked the faces once,
    // so only the difference belongs to TakeFaces.
    const long before = PrimIteratorForPreviousVersion::BranchCopies();
    IFC_Array<GkFace const> faces;
    builder.TakeFaces(faces);
    EXPECT_EQ(faces.Count(), 2u) << std::hex << app;
    EXPECT_EQ(PrimIteratorForPreviousVersion::BranchCopies() - before, copies) << std::hex << app;
  }
}

// Error 2 means that the inputs were good and the projection was tried, but gave no curve. Error 1
// would mean that it had not been tried.
TEST_F(ProjectionBuilder, EveryProjectionFailingGivesError2) {
  ProjectionDouble::RecordCalls();
  Model& m = *model;
  ProjectionCurveBuilderDeprecated builder(nullptr);
  // The curve's nearest points lie beyond the square's range: nothing projects.
  EXPECT_FALSE(builder.BuildNearestProjection(refs({in(m.partFace(squareFace(0)))}),
                                              refs({in(m.curve(line({50, 50, 1}, {51, 50, 1})))}), false));
  EXPECT_EQ(builder.GetBuildError(), 2u);
  ASSERT_EQ(ProjectionDouble::Calls().size(), 1u);
  // The nearest projection passes no direction, and the last argument of the build arrives as
  // `truncate`.
  EXPECT_FALSE(ProjectionDouble::Calls()[0].direction.has_value());
  EXPECT_FALSE(ProjectionDouble::Calls()[0].truncate);
  EXPECT_TRUE(ProjectionDouble::Calls()[0].flag);
}

// Three separate lines at y = 0, 3 and 6 stay three contours, so an exclusion can be checked by
// the y of what is left.
TEST_F(ProjectionBuilder, BuildsContoursAndLeavesOutTheExcluded) {
  Model& m = *model;
  projectAsIs();
  FakeModelObject* face = m.partFace(squareFace(0));
  ReferenceContainer curves = refs({in(m.curve(line({0, 0, 1}, {1, 0, 1}))), in(m.curve(line({0, 3, 1}, {1, 3, 1}))),
                                    in(m.curve(line({0, 6, 1}, {1, 6, 1})))});
  GkSNameMaker maker = names(0x12000000);
  ProjectionCurveBuilderDeprecated builder(&maker);
  ASSERT_TRUE(builder.BuildNearestProjection(refs({in(face)}), curves, true));
  EXPECT_TRUE(builder.IsBuilded());
  ASSERT_EQ(builder.GetResult().Count(), 3u);
  // There is one overlay call, and it gets all three projected pieces together.
  EXPECT_EQ(ProjectionDouble::OverlayCalls(), std::vector<std::size_t>{3});
  // This is the main name from the name maker; it would be lost if the builder did not pass it on.
  EXPECT_EQ(ProjectionDouble::Calls()[0].mainName, 7u);
  // Both requests go to the same builder. The second asks for everything after the first left out
  // number 1, so an exclusion must filter the answer and leave the stored result whole.
  for (const auto& [excluded, ys] :
       {std::make_pair(SArray<unsigned int>{1}, std::vector<double>{0, 6}),
        std::make_pair(SArray<unsigned int>{}, std::vector<double>{0, 3, 6})}) {
    IFC_Array<GkContour3D> included;
    builder.GetIncludedContours(excluded, included);
    ASSERT_EQ(included.Count(), ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i)
      EXPECT_NEAR(included[i]->StartPoint().y, ys[i], 1e-12);
  }
  builder.ResetResult();
  EXPECT_TRUE(builder.GetResult().IsEmpty());
}

// If the direction lies in the plane of the first contour, only that contour is projected, in one
// piece. The direction (0, 0, -1) lies in the plane y = 0 and gives one call; (0, 1, 0) is
// perpendicular to that plane and gives one call for each of the three curves.
TEST_F(ProjectionBuilder, PlanarCurvesAlongTheirPlaneProjectOnlyTheFirstContour) {
  Model& m = *model;
  projectAsIs();
  FakeModelObject* face = m.partFace(squareFace(0));
  // Two chained segments in the plane y = 0, and a loose one.
  ReferenceContainer curves = refs({in(m.curve(line({0, 0, 1}, {1, 0, 1}))), in(m.curve(line({1, 0, 1}, {1, 0, 2}))),
                                    in(m.curve(line({5, 5, 5}, {6, 5, 5})))});
  struct Case {
    GkVector3D direction;
    std::size_t calls;
  };
  for (const Case& c : {Case{GkVector3D(0, 0, -1), 1}, Case{GkVector3D(0, 1, 0), 3}}) {
    // Reset also takes away the script, so it is set again for the second direction.
    ProjectionDouble::Reset();
    projectAsIs();
    CVector3DParamFixed direction(c.direction);
    ProjectionCurveBuilderDeprecated builder(nullptr);
    EXPECT_TRUE(builder.BuildProjectionByDirection(refs({in(face)}), curves, direction, true));
    ASSERT_EQ(ProjectionDouble::Calls().size(), c.calls);
    if (c.calls == 1) {
      // The two chained segments arrive joined as a contour, not as the first segment alone.
      EXPECT_NE(dynamic_cast<const GkContour3D*>(ProjectionDouble::Calls()[0].curve.get()), nullptr);
    }
    EXPECT_TRUE(ProjectionDouble::Calls()[0].direction.has_value());
  }
}

// Two faces that do not touch form two connected parts. The curve is projected onto each part on
// its own, so there are two calls with one face each and not one call with two.
TEST_F(ProjectionBuilder, ApartFacesAreProjectedOntoOnePartEach) {
  Model& m = *model;
  projectAsIs();
  // The second square runs from 100 to 110 in x and y, far from the first, which ends at 10.
  auto* far = new GkPlane(GkPlacement3D(GkCartPoint3D(100, 100, 0), GkVector3D(0, 0, 1)));
  GkCube box;
  box.Include(GkCartPoint3D(100, 100, 0));
  box.Include(GkCartPoint3D(110, 110, 0));
  far->IncludeCube(box);
  auto* farFace = new GkFace(far, true);
  farFace->AddRef();
  ProjectionCurveBuilderDeprecated builder(nullptr);
  EXPECT_TRUE(builder.BuildNearestProjection(refs({in(m.partFace(squareFace(0))), in(m.partFace(farFace))}),
                                             refs({in(m.curve(line({0, 0, 1}, {1, 0, 1})))}), true));
  ASSERT_EQ(ProjectionDouble::Calls().size(), 2u);
  EXPECT_EQ(ProjectionDouble::Calls()[0].faceCount, 1u);
  EXPECT_EQ(ProjectionDouble::Calls()[1].faceCount, 1u);
}

// ---------------------------------------------------------------- rebuild

class ProjectionRebuild : public ProjectionBuilder {
 protected:
  // Makes a projection curve over one square face and the given number of lines. Line i lies at y
  // = 3 * i, so y = 6 identifies contour 2.
  CountedPtr<ProjectionCurveDeprecated> curveOver(int sources) {
    Model& m = *model;
    CountedPtr<ProjectionCurveDeprecated> curve(new ProjectionCurveDeprecated(nullptr));
    ReferenceContainer curves;
    for (int i = 0; i < sources; ++i)
      curves.Add(in(m.curve(line({0, 3.0 * i, 1}, {1, 3.0 * i, 1}))));
    curve->Init(refs({in(m.partFace(squareFace(0)))}), curves);
    return curve;
  }
  // The one form every failed creation takes: a single record of code 109 with neither text nor
  // description, 0xFFFFFFFF as index, and the component that was passed to MakeCurve. The address
  // is compared, so `where` must be the caller's own object.
  static void expectFailed(ProjectionCurveDeprecated& curve, const IfComponent& where) {
    ASSERT_EQ(curve.RecordedErrors().size(), 1u);
    const auto& recorded = curve.RecordedErrors()[0];
    EXPECT_EQ(recorded.error.code, 109u);
    EXPECT_EQ(recorded.error.warningType, 1);
    EXPECT_TRUE(recorded.error.text.empty());
    EXPECT_TRUE(recorded.error.description.name.IsEmpty());
    EXPECT_EQ(recorded.index, 0xFFFFFFFFu);
    EXPECT_EQ(recorded.component, &where);
  }
};

// The builder's own error numbers do not come through: whatever went wrong, the curve reports 109
// and returns null.
TEST_F(ProjectionRebuild, FailuresAreReportedAsError109) {
  projectAsIs();
  CVector3DParamFixed direction(GkVector3D(0, 0, -1));
  struct Case {
    const char* name;
    int type;
    bool param;
    SArray<unsigned int> excluded;
    bool projects;
  };
  const Case cases[] = {
      {"direction without parameter", 1, false, {}, false},
      {"unknown type with parameter", 2, true, {}, false},
      {"every contour excluded", 0, false, {0, 1}, true},
  };
  // The first two cases fail before any projection, because the type and the direction do not go
  // together. In the third the projection runs and yields two contours, and nothing is left once
  // both are excluded.
  for (const Case& c : cases) {
    ProjectionDouble::Reset();
    projectAsIs();
    auto curve = curveOver(2);
    curve->SetProjectionType(ProjectionCurveTypeDeprecated(c.type));
    if (c.param)
      curve->SetVectorParam(&direction, nullptr);
    curve->SetExcludedContours(c.excluded);
    IfComponent where(5);
    EXPECT_EQ(curve->MakeCurve(where), nullptr) << c.name;
    expectFailed(*curve, where);
    EXPECT_EQ(ProjectionDouble::Calls().empty(), !c.projects) << c.name;
  }
  ProjectionDouble::Reset();
  // Any result other than 0 marks the projection as failed, even though the inputs are good.
  ProjectionDouble::SetScript([](const ProjectionCurveCall&, IFC_Array<GkCurve3D>&) { return 1; });
  auto failing = curveOver(1);
  IfComponent where(6);
  EXPECT_EQ(failing->MakeCurve(where), nullptr);
  expectFailed(*failing, where);
}

// Follows one curve from its sources to the names of its result. With contour 1 of three excluded,
// the result has two segments, yet the naming must keep the numbers 0 and 2.
TEST_F(ProjectionRebuild, TheResultHoldsTheIncludedContoursInOrder) {
  projectAsIs();
  auto curve = curveOver(3);
  curve->SetNameIds({41});
  curve->SetExcludedContours(SArray<unsigned int>{1});
  // A type that needs a direction works only together with the parameter set below; the failure
  // cases above show the type alone failing.
  curve->SetProjectionType(pct_ByDirection);
  CVector3DParamFixed direction(GkVector3D(0, 0, -1));
  curve->SetVectorParam(&direction, nullptr);
  IfComponent where(5);
  GkCurve3D* made = curve->MakeCurve(where);
  ASSERT_NE(made, nullptr);
  // The caller gets exactly one reference, which it gives back after handing the curve to
  // SetMathCurve.
  EXPECT_EQ(made->GetUseCount(), 1u);
  auto* contour = dynamic_cast<GkContour3D*>(made);
  ASSERT_NE(contour, nullptr);
  ASSERT_EQ(contour->GetSegmentsCount(), 2u);
  EXPECT_NEAR(contour->GetSegment(0)->StartPoint().y, 0, 1e-12);
  EXPECT_NEAR(contour->GetSegment(1)->StartPoint().y, 6, 1e-12);
  // The projection gets its main name from the name ids of the curve, here 41.
  EXPECT_EQ(ProjectionDouble::Calls()[0].mainName, 41u);
  EXPECT_TRUE(curve->RecordedErrors().empty());

  // Naming the result: contour numbers among all built contours.
  curve->SetMathCurve(made);
  made->Release();
  CurveResult3D result;
  curve->AddCurveResultTo(result);
  // Each included contour is an open chain of one piece: start, end, curve.
  ASSERT_EQ(result.Entries().size(), 6u);
  // The expected paths: 0 leads to the start of the first contour, and 0xFFFFFFFF is used both for
  // the last point and for the curve as a whole.
  GkIdArr first, last;
  first.Add(0);
  first.Add(0xFFFFFFFF);
  last.Add(0xFFFFFFFF);
  last.Add(0xFFFFFFFF);
  EXPECT_EQ(result.Entries()[0].key, legacy::PathKey(first));
  EXPECT_EQ(result.Entries()[5].key, legacy::PathKey(last));
  // Entries 0 to 2 belong to the first included contour and 3 to 5 to the second. Entry 4 carries
  // 2, the number among all built contours; counting only the included ones would give 1, and
  // names would shift whenever an exclusion changed.
  EXPECT_EQ(result.Entries()[4].subId.value_or(0), 2u);
}

}  // namespace
