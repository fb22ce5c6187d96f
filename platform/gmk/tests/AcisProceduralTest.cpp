// SAB bodies whose curves and surfaces are procedural, as other programs
// save them (curves of two surfaces, offsets, blends, sweeps, explicit
// parameter curves, with or without their B-spline approximation), become
// SAT text with the words of every flag and value, and that text reads
// back as the same SAB data. A record whose flags or values have no known
// word stays refused, with the message the save reports.
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>
#include <gmk/testing/AcisSamples.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gmk::testing::SabBodyWith;
using gmk::testing::SabFromTokens;
using gmk::testing::SabLine;
using gmk::testing::SabPcurve;
using gmk::testing::SabPlane;

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string toText(const std::string& bytes) { return gmk::testing::ConvertedAcis(bytes, acisText); }
std::string toBinary(const std::string& bytes) { return gmk::testing::ConvertedAcis(bytes, acisBinary); }

// One record of a kind: its SAB tokens and the SAT text it must become,
// both with NAME where the kind's name stands.
struct Kind {
  const char* names[2];
  const char* tokens;
  const char* text;
};

// The body that holds the record in its place, as SAB data.
enum class Place { Curve, Surface, Pcurve };

std::string bodyWith(Place place, const std::string& record) {
  return SabFromTokens(SabBodyWith(place == Place::Surface ? record : std::string(SabPlane()),
                                   place == Place::Curve ? record : std::string(SabLine()),
                                   place == Place::Pcurve ? record : std::string(SabPcurve())));
}

void expectConverted(Place place, const Kind& kind) {
  for (const char* name : kind.names) {
    SCOPED_TRACE(name);
    const std::string sab = bodyWith(place, replaced(kind.tokens, "NAME", name));
    const std::string text = toText(sab);
    ASSERT_FALSE(text.empty()) << "refused";
    const std::string expected = replaced(kind.text, "NAME", name);
    EXPECT_NE(text.find(expected), std::string::npos) << text << "\nhas not\n" << expected;
    // The text reads back as the same SAB data, and is its own text.
    EXPECT_EQ(toBinary(text), sab);
    EXPECT_EQ(toText(text), text);
    std::vector<gmk::AcisBodyCounts> bodies;
    ASSERT_TRUE(gmk::DescribeAcis(text.data(), text.size(), bodies, nullptr));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].faces, 1);
    EXPECT_EQ(bodies[0].edges, 1);
    EXPECT_EQ(bodies[0].vertices, 1);
  }
}

TEST(AcisProcedural, CurvesOfSurfacesBecomeTextWithTheirWords) {
  const Kind kinds[] = {
      {{"int_int_cur", "surfintcur"},
       "intcurve-curve $-1 -1 $-1 ?0 { NAME %0 nubs 1 %2 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 1e-06 "
       "plane @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0 null_surface nullbs nullbs ?1 0. ?1 1. 0 1 0.5 0 0 } ?1 0. ?1 1.",
       "intcurve-curve $-1 -1 $-1 forward { NAME full nubs 1 periodic 2 0 1 1 1 0 0 0 1 0 0 1e-06 "
       "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I null_surface nullbs nullbs F 0 F 1 0 1 0.5 0 0 } F 0 F 1 #"},
      // Without the approximation's save level, as early versions write it.
      {{"exact_int_cur", "exactcur"},
       "intcurve-curve $-1 -1 $-1 ?1 { NAME nubs 2 %1 3 0. 2 1. 1 2. 2 0. 0. 0. 1. 0. 0. 1. 1. 0. 0. 1. 0. 0. "
       "null_surface null_surface nullbs nullbs ?0 ?0 0 0 1 1. ?1 1. ?1 0. } ?0 ?0",
       "intcurve-curve $-1 -1 $-1 reversed { NAME nubs 2 closed 3 0 2 1 1 2 2 0 0 0 1 0 0 1 1 0 0 1 0 0 "
       "null_surface null_surface nullbs nullbs I I 0 0 1 1.0 F 1 F 0 } I I #"},
      // No approximation: the curve is its surface's parameter curve.
      {{"par_int_cur", "parcur"},
       "intcurve-curve $-1 -1 $-1 ?0 { NAME %0 nullbs 0. spline ?0 { ref 3 } ?0 ?0 ?0 ?0 null_surface "
       "nubs 1 %0 2 0. 1 1. 1 0.25 0.5 0.75 0.5 nullbs ?0 ?0 0 0 0 } ?0 ?0",
       "intcurve-curve $-1 -1 $-1 forward { NAME full nullbs 0 spline forward { ref 3 } I I I I null_surface "
       "nubs 1 open 2 0 1 1 1 0.25 0.5 0.75 0.5 nullbs I I 0 0 0 } I I #"},
      // An offset of a base curve by a distance.
      {{"off_int_cur", "offintcur"},
       "intcurve-curve $-1 -1 $-1 ?0 { NAME %0 nubs 1 %0 2 0. 1 1. 1 0. 0. 1. 1. 0. 1. 0. null_surface "
       "null_surface nullbs nullbs ?0 ?0 0 0 0 intcurve ?0 { exactcur nubs 1 %0 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 0. "
       "null_surface null_surface nullbs nullbs ?0 ?0 0 0 0 } ?0 ?0 2. 0 } ?0 ?0",
       "intcurve-curve $-1 -1 $-1 forward { NAME full nubs 1 open 2 0 1 1 1 0 0 1 1 0 1 0 null_surface "
       "null_surface nullbs nullbs I I 0 0 0 intcurve forward { exactcur nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0 "
       "null_surface null_surface nullbs nullbs I I 0 0 0 } I I 2.0 0 } I I #"},
      // A blend's spring curve between a sphere and a torus, saved without
      // its approximation.
      {{"blend_int_cur", "bldcur"},
       "intcurve-curve $-1 -1 $-1 ?0 { NAME %0 nullbs 0.01 sphere @0,0,0 2. ^1,0,0 ^0,0,1 ?0 ?0 ?0 ?0 ?0 "
       "torus @0,0,0 ^0,0,1 5. 1. ^1,0,0 ?1 ?0 ?0 ?0 ?0 nullbs nullbs ?0 ?0 0 0 0 } ?1 0. ?1 6.25",
       "intcurve-curve $-1 -1 $-1 forward { NAME full nullbs 0.01 sphere 0 0 0 2 1 0 0 0 0 1 forward_v I I I I "
       "torus 0 0 0 0 0 1 5 1 1 0 0 reverse_v I I I I nullbs nullbs I I 0 0 0 } F 0 F 6.25 #"},
  };
  for (const Kind& kind : kinds)
    expectConverted(Place::Curve, kind);
}

TEST(AcisProcedural, BlendAndSweepSurfacesBecomeTextWithTheirWords) {
  const Kind kinds[] = {
      // A rolling ball between a plane and a cone along a spine, with its
      // approximation, radius, cross section and range.
      {{"rb_blend_spl_sur", "rbblnsur"},
       "spline-surface $-1 -1 $-1 ?0 { NAME %0 nubs 1 1 %0 %0 %0 %0 2 2 0. 1 1. 1 0. 1 1. 1 "
       "0. 0. 0. 0. 1. 0. 1. 0. 0. 1. 1. 1. 0.001 "
       "plane @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0 cone @0,0,0 ^0,0,1 ^1,0,0 1. ?0 ?0 0. 1. 1. ?0 ?0 ?0 ?0 ?0 "
       "intcurve ?0 { exact_int_cur nubs 1 %0 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 0. null_surface null_surface nullbs "
       "nullbs ?1 0. ?1 1. 0 0 0 } ?0 ?0 2.5 2. circular ?1 0. ?1 1. } ?0 ?0 ?0 ?0",
       "spline-surface $-1 -1 $-1 forward { NAME full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
       "0 0 0 0 1 0 1 0 0 1 1 1 0.001 "
       "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I "
       "intcurve forward { exact_int_cur nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 0 null_surface null_surface nullbs "
       "nullbs F 0 F 1 0 0 0 } I I 2.5 2.0 circular F 0 F 1 } I I I I #"},
      // A profile swept along a path, without its approximation.
      {{"sweep_spl_sur", "sweepsur"},
       "spline-surface $-1 -1 $-1 ?0 { NAME nullbs 0.001 straight @0,0,0 ^0,0,1 ?0 ?0 "
       "ellipse @0,0,0 ^0,0,1 ^2,0,0 1. ?0 ?0 3 1.5 1. ?1 0. ?1 10. } ?0 ?0 ?1 0. ?1 1.",
       "spline-surface $-1 -1 $-1 forward { NAME nullbs 0.001 straight 0 0 0 0 0 1 I I "
       "ellipse 0 0 0 0 0 1 2 0 0 1 I I 3 1.5 1.0 F 0 F 10 } I I F 0 F 1 #"},
      {{"sweep_sur", "sweep_sur"},
       "spline-surface $-1 -1 $-1 ?1 { NAME %0 nurbs 1 1 %0 %0 %0 %0 2 2 0. 1 1. 1 0. 1 1. 1 "
       "0. 0. 0. 1. 0. 1. 0. 0.5 1. 0. 0. 0.5 1. 1. 0. 1. 0. "
       "intcurve ?0 { exactcur nubs 1 %0 2 0. 1 1. 1 0. 0. 0. 0. 0. 1. 0. null_surface null_surface nullbs nullbs "
       "?0 ?0 0 0 0 } ?0 ?0 straight @0,0,0 ^1,0,0 ?0 ?0 'rigid } ?0 ?0 ?0 ?0",
       "spline-surface $-1 -1 $-1 reversed { NAME full nurbs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
       "0 0 0 1 0 1 0 0.5 1 0 0 0.5 1 1 0 1 0 "
       "intcurve forward { exactcur nubs 1 open 2 0 1 1 1 0 0 0 0 0 1 0 null_surface null_surface nullbs nullbs "
       "I I 0 0 0 } I I straight 0 0 0 1 0 0 I I @5 rigid } I I I I #"},
  };
  for (const Kind& kind : kinds)
    expectConverted(Place::Surface, kind);
}

TEST(AcisProcedural, ExplicitParameterCurvesBecomeTextWithTheirWords) {
  const Kind kind = {
      {"exp_par_cur", "exppc"},
      "pcurve $-1 -1 $-1 0 ?1 { NAME nubs 1 %0 2 0. 1 1. 1 0. 0. 1. 0. 1e-06 spline ?0 { ref 0 } ?0 ?0 ?0 ?0 } 0. 0.",
      "pcurve $-1 -1 $-1 0 reversed { NAME nubs 1 open 2 0 1 1 1 0 0 1 0 1e-06 spline forward { ref 0 } I I I I } 0 0 #"};
  expectConverted(Place::Pcurve, kind);
}

TEST(AcisProcedural, ABodyOfProceduralGeometryIsReadDrawnAndWrittenAsText) {
  const std::string sab = gmk::testing::ProceduralSab();
  const std::string text = toText(sab);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("{ rb_blend_spl_sur full nubs 1 1 open open none none"), std::string::npos) << text;
  EXPECT_NE(text.find("{ int_int_cur full nubs 1 periodic 2"), std::string::npos) << text;
  EXPECT_NE(text.find("{ exp_par_cur nubs 1 open 2"), std::string::npos) << text;
  EXPECT_EQ(toBinary(text), sab);
}

// A body moved without a transform record has its curves and surfaces
// moved, the approximations and the embedded surfaces with them; the
// curves in a surface's parameters stay as they are.
TEST(AcisProcedural, AMovedBodyMovesItsCurvesButNotTheirParameters) {
  const std::string sab = bodyWith(
      Place::Curve,
      "intcurve-curve $-1 -1 $-1 ?0 { int_int_cur %0 nubs 1 %0 2 0. 1 1. 1 0. 0. 0. 1. 0. 0. 1e-06 "
      "plane @0,0,0 ^0,0,1 ^1,0,0 ?0 ?0 ?0 ?0 ?0 null_surface nubs 1 %0 2 0. 1 1. 1 0.25 0.5 0.75 0.5 nullbs "
      "?0 ?0 0 0 0 } ?0 ?0");
  GkModel model(0);
  gmk::GMKExchangeBuffer in;
  in.data = const_cast<char*>(sab.data());
  in.size = sab.size();
  ASSERT_EQ(gmk::ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr), 0);
  model.Move(GkVector3D(10, 20, 30), nullptr);
  const std::string text = gmk::testing::ExportedAcis(model, acisText);
  const std::string expected =
      "{ int_int_cur full nubs 1 open 2 0 1 1 1 10 20 30 11 20 30 1e-06 plane 10 20 30 0 0 1 1 0 0 forward_v I I I I "
      "null_surface nubs 1 open 2 0 1 1 1 0.25 0.5 0.75 0.5 nullbs I I 0 0 0 } I I #";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// What has no known word: the data reads, but cannot become text.
TEST(AcisProcedural, DataWithoutKnownWordsIsRefusedWithTheMessage) {
  const char* const blend = "spline-surface $-1 -1 $-1 ?0 { rb_blend_spl_sur %0 nullbs 0.001 REST } ?0 ?0 ?0 ?0";
  const struct {
    const char* what;
    const char* rest;
  } cases[] = {
      {"an enumeration value in the kind's own data", "2.5 %3"},
      {"a flag that is no bound", "?1 circular"},
      {"a position outside known geometry", "@1,2,3"},
      {"a name that text reads as a bound", "F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sab = bodyWith(Place::Surface, replaced(blend, "REST", c.rest));
    GkModel model(0);
    gmk::GMKExchangeBuffer in;
    in.data = const_cast<char*>(sab.data());
    in.size = sab.size();
    ASSERT_EQ(gmk::ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr), 0);
    ConvConvertorProperty3D properties;
    properties.SetAcisForm(acisText);
    gmk::GMKExchangeBuffer out;
    EXPECT_NE(gmk::ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr), 0);
    delete[] out.data;
    bool reported = false;
    for (const auto& message : properties.Messages())
      reported = reported || message.detail == 101;
    EXPECT_TRUE(reported);
  }
  // An approximation saved at a level without a known word.
  const std::string sab = bodyWith(
      Place::Curve, "intcurve-curve $-1 -1 $-1 ?0 { exact_int_cur %1 nullbs 0. null_surface null_surface nullbs "
                    "nullbs ?0 ?0 0 0 0 } ?0 ?0");
  EXPECT_TRUE(toText(sab).empty());
}

}  // namespace
