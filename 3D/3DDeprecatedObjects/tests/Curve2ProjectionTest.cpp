/*
 * Runs the curve by two projections from its factory to its stream record, with the kernel's
 * answers scripted for each pair of sketch curves. The fixture fills both reference sets; make()
 * then builds the curve, stores it in the object and reads it back as a contour, while errors()
 * lists the codes recorded on the way. Names and deleted keys stay in the object between two
 * makes. Tests of removal therefore make once to obtain the names, hand some of them to
 * InitDeleted and make again.
 */
#include "Curve2ProjectionDeprecated.h"
#include "CurveCrossingDeprecated.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"
#include "SketchTestSupport.h"

#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/WireFrame.h>

#include <gtest/gtest.h>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

class CurveByTwoProjections : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two sketch planes are perpendicular, with normals along z and y. Curves 1 and 2 form set
    // one and curve 5 set two, so the pairs are {1, 5} and {2, 5}.
    SketchWorld::Sketch& s = world->sketch(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 1));
    SketchWorld::Sketch& t = world->sketch(GkCartPoint3D(0, 0, 0), GkVector3D(0, 1, 0));
    curve->GetOne().Add(Ref(world->curve(s, 1), &own));
    curve->GetOne().Add(Ref(world->curve(s, 2), &own));
    curve->GetTwo().Add(Ref(world->curve(t, 5), &own));
    // One open chain of two curves from the first pair, one curve from the second.
    world->answers[{1, 5}] = {0, {space(0, 0, 1, 0), space(1, 0, 2, 0)}};
    // An answer holds the kernel's code, 0 for success, and the space curves of the pair.
    world->answers[{2, 5}] = {0, {space(0, 5, 1, 5)}};
  }
  void TearDown() override {
    // The curve goes before the world whose objects it refers to, and both before the counts are
    // compared; left to the fixture's destructor they would still be alive at that point.
    curve.reset();
    world.reset();
    live.ExpectBack();
  }
  // The object keeps its own hold on the curve, so the one returned by MakeCurve is given back
  // here. The result belongs to the object and should not be used after the next make. It is null
  // when nothing could be built.
  const GkContour3D* make() {
    GkCurve3D* made = curve->MakeCurve(own);
    curve->SetMathCurve(made);
    legacy::ReleaseItem(made);
    return m3dutil::GetContour(curve->GetMathCurve());
  }
  // Codes come in the order of recording, so comparing with a list of one also rules out a second
  // error.
  std::vector<unsigned int> errors() const {
    std::vector<unsigned int> codes;
    for (const auto& recorded : curve->RecordedErrors())
      codes.push_back(recorded.error.code);
    return codes;
  }

  // Declared ahead of the world and the curve, so it is built before them and destroyed after
  // them.
  LiveCounts live;
  IfComponent own{1};
  std::unique_ptr<SketchWorld> world = std::make_unique<SketchWorld>();
  CountedPtr<Curve2ProjectionDeprecated> curve{new Curve2ProjectionDeprecated(nullptr)};
};

TEST_F(CurveByTwoProjections, IsMadeByTheCrossingFactoryAndIdentifiesItself) {
  IfUniqueName names(3);
  std::unique_ptr<IfCurveCrossingBaseDeprecated> made = CurveCrossingBaseDeprecated::Create(&names, 311);
  auto* object = dynamic_cast<Curve2ProjectionDeprecated*>(made.get());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetObjType(), 185);
  EXPECT_EQ(object->GetNameIds(), std::vector<uint32_t>{3});
  // The second key starts at 1, so the 0 expected below shows that it was written.
  short first = 0, second = 1;
  object->GetBmpKeys(first, second);
  EXPECT_EQ(first, 19717);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(object->IsNeedSaveAsUnhistored(0));
  EXPECT_EQ(object->GetPureName(versions(0x12000000)), "Curve2Projection");
  EXPECT_EQ(object->GetClassDescriptor(versions(0x12000000)).Application(), legacy::LegacyClassId());
  EXPECT_EQ(object->QueryInterfaceCast(2172), nullptr);
  EXPECT_NE(object->QueryInterfaceCast(2195), nullptr);
  // These are the five codes that the tests below provoke.
  const std::pair<unsigned int, unsigned int> texts[] = {{25, 14088}, {109, 14067}, {124, 14087},
                                                          {125, 14086}, {94, 14094}};
  for (const auto& [code, text] : texts)
    EXPECT_EQ(object->GetErrorTextId(code), text) << code;
}

TEST_F(CurveByTwoProjections, JoinsTheKeptContoursAndNamesTheirPieces) {
  const GkContour3D* result = make();
  ASSERT_NE(result, nullptr);
  // The result counts contours, not curves: the chain of two is one segment and the single curve
  // the other, while the names count all three curves.
  ASSERT_EQ(result->GetSegmentsCount(), 2u);
  EXPECT_TRUE(errors().empty());
  ASSERT_EQ(curve->GetCurveArrayNames().Count(), 3u);
  const GkContour3D* chain = m3dutil::GetContour(result->GetSegment(0));
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->GetSegmentsCount(), 2u);
  CurveResult3D ids;
  EXPECT_TRUE(curve->AddCurveResultTo(ids));
  int edges = 0, vertices = 0;
  for (const auto& entry : ids.Entries())
    (entry.isCurve ? edges : vertices)++;
  EXPECT_EQ(edges, 3);
  // The chain gives 2 edges and 3 vertices, the single curve 1 edge and 2 vertices: 5 vertices in
  // all.
  EXPECT_EQ(vertices, 5) << "an open contour has one vertex more than segments";
  std::unique_ptr<WireFrameWrapper> frame(curve->GetWireFrame());
  EXPECT_EQ(frame->GetWireFrame().EdgeCount(), 3u);
}

TEST_F(CurveByTwoProjections, ARemovedCurveTakesItsWholeContour) {
  make();
  SSArray<BaseNamedDeprecated> keys;
  // The legacy order by middle points puts the chain's second curve last.
  ASSERT_DOUBLE_EQ(curve->GetCurveArrayNames()[2]->curve->StartPoint().x, 1);
  keys.Add(*curve->GetCurveArrayNames()[2]);
  curve->InitDeleted(keys);
  const GkContour3D* result = make();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetSegmentsCount(), 1u);
  EXPECT_DOUBLE_EQ(result->StartPoint().y, 5) << "the chain went as a whole";
  // Index 1 is the single curve at y = 5. The keys still hold the chain's curve, so now both
  // contours are removed.
  keys.Add(*curve->GetCurveArrayNames()[1]);
  curve->InitDeleted(keys);
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), std::vector<unsigned int>{109}) << "every contour removed, although the builder succeeded";
}

TEST_F(CurveByTwoProjections, TheEndOfAChainCombinesItsOrdinal) {
  // Four separate curves from one pair have the same two references, so the cut index has to tell
  // them apart.
  world->answers[{1, 5}] = {0, {space(0, 0, 1, 0), space(0, 3, 1, 3), space(0, 6, 1, 6), space(0, 9, 1, 9)}};
  world->answers.erase({2, 5});
  make();
  ASSERT_EQ(curve->GetCurveArrayNames().Count(), 4u);
  const Curve3DNamedDeprecated& first = *curve->GetCurveArrayNames()[0];
  const Curve3DNamedDeprecated& fourth = *curve->GetCurveArrayNames()[3];
  ASSERT_EQ(fourth.cutIndex, 3u);
  CurveResult3D ids;
  curve->AddCurveResultTo(ids);
  const auto& e = ids.Entries();
  // Each curve adds three entries, its edge, its start and its end, so curve i begins at entry 3 *
  // i. The end's key combines the curve's key with 2 plus its cut index: 2 for the first curve at
  // entry 2, and 2 + 3 = 5 for the fourth at entry 11.
  ASSERT_EQ(e.size(), 12u);
  EXPECT_EQ(e[0].key, first.key);
  EXPECT_FALSE(e[0].subId.has_value());
  EXPECT_EQ(e[2].key, legacy::NamePair(first.key, 2));
  EXPECT_EQ(e[9].subId, 3u);
  EXPECT_EQ(e[11].key, legacy::NamePair(fourth.key, 5));
  curve->SetMathCurve(space(0, 0, 1, 0)->Duplicate());
  EXPECT_FALSE(curve->AddCurveResultTo(ids)) << "a curve that is no contour";
}

// The object's error for what its builder found.
struct OutcomeCase {
  const char* what;
  // What the kernel answers for the pair {2, 5}, which yields no curve in any case.
  int kernelCode;
  // Whether the pair {1, 5} yields a curve.
  bool curves;
  bool emptySketch;
  // The single code expected on the object, or 0 when a curve is expected.
  unsigned int error;
};

class CurveByTwoProjectionsOutcome : public CurveByTwoProjections,
                                     public ::testing::WithParamInterface<OutcomeCase> {};

// A kernel failure 125 leaves the builder as 1 and is recorded as 125 again; 124 travels as 2 in
// the same way. When no pair gives a curve and none failed, the object records 25.
TEST_P(CurveByTwoProjectionsOutcome, MapsTheBuildersCodes) {
  world->answers.clear();
  if (GetParam().curves)
    world->answers[{1, 5}] = {0, {space(0, 0, 1, 0)}};
  world->answers[{2, 5}] = {GetParam().kernelCode, {}};
  if (GetParam().emptySketch) {
    curve->GetTwo().Reset();
    // The set still holds one reference, but it is a sketch without curves, so the outcome is the
    // 94 of an empty set.
    curve->GetTwo().Add(Ref(world->sketch(GkCartPoint3D(0, 0, 0), GkVector3D(1, 0, 0)).object, &own));
  }
  const GkContour3D* result = make();
  if (GetParam().error == 0) {
    EXPECT_NE(result, nullptr);
    EXPECT_TRUE(errors().empty());
  } else {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(errors(), std::vector<unsigned int>{GetParam().error});
  }
}

// The tests are named by index, because GoogleTest accepts no blanks in a name and the
// descriptions contain them.
INSTANTIATE_TEST_SUITE_P(
    Codes, CurveByTwoProjectionsOutcome,
    ::testing::Values(OutcomeCase{"no curve", 0, false, false, 25}, OutcomeCase{"kernel 125", 125, false, false, 125},
                      OutcomeCase{"kernel 124", 124, false, false, 124},
                      OutcomeCase{"a sketch without curves", 0, false, true, 94},
                      OutcomeCase{"a curve despite a failure", 125, true, false, 0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::to_string(info.index); });

TEST_F(CurveByTwoProjections, AnEmptySetIsError94AndKeepsTheNames) {
  make();
  curve->GetTwo().Reset();
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), std::vector<unsigned int>{94});
  // The failed make leaves the three names of the earlier one in place.
  EXPECT_EQ(curve->GetCurveArrayNames().Count(), 3u);
}

TEST_F(CurveByTwoProjections, ItsRecordNeedsAVersionAfter0x0D00000F) {
  make();
  SSArray<BaseNamedDeprecated> keys;
  keys.Add(*curve->GetCurveArrayNames()[2]);
  curve->InitDeleted(keys);
  curve->SetMathCurve(nullptr);
  // The limit itself is refused, and 0x0D000010, the next value, is the first one accepted.
  EXPECT_EQ(roundTrip(*curve, versions(0x0D00000F)).writeState & io::versionbit, io::versionbit);
  for (uint32_t app : {0x0D000010u, 0x12000000u}) {
    RoundTrip trip = roundTrip(*curve, versions(app));
    EXPECT_EQ(trip.writeState, 0u);
    EXPECT_EQ(trip.readState, 0u);
    auto* back = dynamic_cast<Curve2ProjectionDeprecated*>(trip.back.get());
    ASSERT_NE(back, nullptr) << std::hex << app;
    EXPECT_EQ(back->GetOne().Count(), 2u);
    EXPECT_EQ(back->GetTwo().Count(), 1u);
    ASSERT_EQ(back->GetCurveArrayNames().Count(), 3u);
    // The conversion to the base compares the naming part only; the curve pointer is left out.
    EXPECT_EQ(BaseNamedDeprecated(*back->GetCurveArrayNames()[2]), BaseNamedDeprecated(*curve->GetCurveArrayNames()[2]));
    EXPECT_EQ(back->GetDeleted(), curve->GetDeleted());
  }
  CountedPtr<Curve2ProjectionDeprecated> copy(static_cast<Curve2ProjectionDeprecated*>(curve->Duplicate()));
  EXPECT_EQ(copy->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(copy->GetDeleted(), curve->GetDeleted());
  // A duplicate shares the curve objects of its names with the original, as the equal pointers
  // show.
  EXPECT_EQ(copy->GetCurveArrayNames()[0]->curve, curve->GetCurveArrayNames()[0]->curve);
}

TEST_F(CurveByTwoProjections, ACrossingAssignsFromIt) {
  make();
  SSArray<BaseNamedDeprecated> keys;
  keys.Add(*curve->GetCurveArrayNames()[0]);
  curve->InitDeleted(keys);
  CountedPtr<CurveCrossingDeprecated> other(new CurveCrossingDeprecated(nullptr));
  // Source and target are of different classes, yet the references, names and deleted keys have to
  // pass over.
  other->Assign(*curve);
  EXPECT_EQ(other->GetOne().Count(), 2u);
  EXPECT_EQ(other->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(other->GetDeleted(), curve->GetDeleted());
}

}  // namespace
