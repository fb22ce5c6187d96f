/*
 * Rebuilds an offset curve on a fake model and checks what it returns, which error codes it
 * records and where the resulting wire frame lies. A typical test gives the curve its sources, a
 * direction and a distance, calls RebuildObject(own), then reads errors() and shown(). The tables
 * feed one test body each, while single tests look at the parameters handed to the kernel offset,
 * the route by which the path is built, its caching and the listed parameters. The kernel double,
 * the build code and the self-intersection code are static state, so a test sets them before the
 * rebuild they are to affect.
 */
#include "OffsetTestSupport.h"

#include <gmk/GkPlacement.h>
#include <gmk/Math.h>
#include <gmk/testing/OffsetCheck.h>
#include <gmk/testing/PlanarPaths.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace legacytest;

// Lies above the versions at which the building of the path changes (0x18000015 and 0x19000037),
// so a test that sets no version of its own runs the newest branch.
constexpr uint32_t kModern = 0x1A000000;

// The helpers for the tables are public because the lambdas there are no members and reach the
// fixture only through a reference. The offset distance is 5 unless a test sets another, which is
// where the 5 in expected starts such as (0, 5, 0) comes from.
class OffsetRebuild : public OffsetModel {
 protected:
  // The version goes on after the base has set up, since curve is used here. A test that needs
  // another version sets it again before it builds.
  void SetUp() override {
    OffsetModel::SetUp();
    curve->SetVersionContainer(versions(kModern));
  }
  // A path along x from the origin and a direction point above it in y.
  void pathWithPointDirection() {
    // Only the part of the direction across the path counts: seen from the start, the point gives
    // (3, 1, 0), the 3 along x drops out, and at the distance 5 the result starts at (0, 5, 0).
    source({0, 0, 0}, {10, 0, 0});
    curve->SetDirObj(Ref(point({3, 1, 0}), &own));
  }
  // Reads edge 0 without a check, so the wire frame must have at least one edge.
  static GkCartPoint3D start(const GkWireFrame& wire) { return wire.GetEdge(0).curve->StartPoint(); }

 public:
  // What the table of outcomes sets up.
  void pathWithPoint() { pathWithPointDirection(); }
  void add(const GkCartPoint3D& a, const GkCartPoint3D& b) { source(a, b); }
  Offset& object() { return *curve; }
  void direction(const GkCartPoint3D& p) { curve->SetDirObj(Ref(point(p), &own)); }
  // Each piece becomes a source object of its own, unlike the closed polyline of the shape table,
  // which is a single source.
  void path(const gmk::testing::Path& pieces) {
    for (const auto& piece : pieces)
      source(*piece);
  }
  // The flag makes the plane a face and not only a surface. It lies in z = 0 with its normal along
  // z.
  void ground() { curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own)); }
};

// One row of the outcome table. An error and a shown result do not exclude each other: a path with
// missing objects reports 94 and can still show its offset.
struct OutcomeCase {
  const char* name;
  std::function<void(OffsetRebuild&)> setUp;
  unsigned int error;  // 0: none
  // Also the value that RebuildObject has to return.
  bool shown;          // the result has edges
  // Read only when shown is true, so rows without a result leave it empty.
  GkCartPoint3D first;  // where the shown result starts
};

class OffsetRebuildOutcome : public OffsetRebuild, public ::testing::WithParamInterface<OutcomeCase> {};

// The codes set through the doubles (7, 33 and 12) are expected back unchanged unless objects are
// missing, while 94, 80 and 26 are found by the rebuild itself.
const OutcomeCase kOutcomes[] = {
    {"SpaceOffsetAlongThePoint", [](OffsetRebuild& t) { t.pathWithPoint(); }, 0,
     true, {0, 5, 0}},
    {"ZeroDistanceShowsThePath",
     [](OffsetRebuild& t) {
       auto& c = t;
       c.pathWithPoint();
       // The distance 1e-7 counts as zero and the path itself is shown. The start is compared
       // within 1e-9, so a real offset, starting at (0, 1e-7, 0), would fail this row.
       c.object().SetOffsetDist(1e-7);
     },
     0, true, {0, 0, 0}},
    {"NoDirectionAndNoVector", [](OffsetRebuild& t) { t.add({0, 0, 0}, {1, 0, 0}); },
     94, false, {}},
    {"VectorParameterInsteadOfAnObject",
     [](OffsetRebuild& t) {
       auto& c = t;
       c.add({0, 0, 0}, {10, 0, 0});
       // The vector has length 2, yet the result starts at z = 5 and not at 10: it gives the
       // direction only, and the length comes from the offset distance.
       CVector3DParamFixed up(GkVector3D(0, 0, 2));
       c.object().SetVectorParam(&up, nullptr);
     },
     0, true, {0, 0, 5}},
    {"MissingPathObjectsStillShowTheResult",
     [](OffsetRebuild& t) {
       auto& c = t;
       c.pathWithPoint();
       // Missing objects are only a mark on the path data here. The source itself is still there,
       // so an offset can be built beside the error.
       c.object().GetPathData(false).SetMissingObjects(true);
     },
     94, true, {0, 5, 0}},
    {"MissingPathObjectsOverrideAnyOtherCode",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       t.object().GetPathData(false).SetMissingObjects(true);
       // Both conditions are set: 94 takes the place of 33 in the report, yet the crossing still
       // keeps the result from being shown.
       m3dutil::SetSelfIntersectionCode(33);
     },
     94, false, {}},
    {"PathBuilderFailure",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       // 7 is the path builder's own code and comes through unchanged, with nothing shown.
       t3d::path::SetBuildCode(7);
     },
     7, false, {}},
    {"SelfIntersectingPath",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       m3dutil::SetSelfIntersectionCode(33);
     },
     33, false, {}},
    {"KernelOffsetFailure",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       OffsetWireFrameDouble::SetScript([](const GkWireFrame&, const OffsetWireFrameCall&, GkWireFrame*& result) {
         result = nullptr;
         return 12;
       });
     },
     12, false, {}},
    {"OffsetInTwoParts",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       OffsetWireFrameDouble::SetScript([](const GkWireFrame&, const OffsetWireFrameCall&, GkWireFrame*& result) {
         // The edges run from x = 0 to 1 and from 5 to 6, so a gap of 4 parts them. The kernel
         // reports success with 0, so the 26 has to come from a look at the result, and neither
         // part is shown.
         result = new GkWireFrame;
         result->AddEdge(GkLineSegment3D({0, 0, 0}, {1, 0, 0}), true, nullptr);
         result->AddEdge(GkLineSegment3D({5, 0, 0}, {6, 0, 0}), true, nullptr);
         // The wire frame leaves through a plain pointer, which holds no reference by itself, so
         // one is added for the receiver.
         result->AddRef();
         return 0;
       });
     },
     26, false, {}},
    {"DirectionAlongTheTangent",
     [](OffsetRebuild& t) {
       auto& c = t;
       c.add({0, 0, 0}, {10, 0, 0});
       // Seen from the start the point lies straight along x. With the part along the path taken
       // away, nothing is left to offset towards.
       c.direction({20, 0, 0});
     },
     80, false, {}},
    // A point answers no surface: there is no direction across a face.
    {"NoDirectionAcrossAFace",
     [](OffsetRebuild& t) {
       t.pathWithPoint();
       t.object().SetOnFace(true);
     },
     80, false, {}},
    {"NoPathSourcesNoError",
     [](OffsetRebuild& t) {
       auto& c = t;
       // Without sources there is no path to offset. That is no error, but RebuildObject returns
       // false and nothing is shown.
       c.direction({0, 1, 0});
     },
     0, false, {}},
};

TEST_P(OffsetRebuildOutcome, ShowsAndReports) {
  const OutcomeCase& c = GetParam();
  c.setUp(*this);
  EXPECT_EQ(curve->RebuildObject(own), c.shown);
  // The list must hold exactly the one code, so an error that is reported twice or drags another
  // along fails too.
  if (c.error)
    EXPECT_EQ(errors(), std::vector<unsigned int>{c.error});
  else
    EXPECT_TRUE(errors().empty());
  ASSERT_NE(curve->GetResult(), nullptr) << "a rebuild always leaves a result wrapper";
  // An assertion and not an expectation, because the next lines dereference shown().
  ASSERT_EQ(shown() != nullptr, c.shown);
  if (c.shown) {
    EXPECT_TRUE(start(*shown()).IsEqual(c.first, 1e-9))
        << start(*shown()).x << " " << start(*shown()).y << " " << start(*shown()).z;
  }
  for (const auto& e : curve->RecordedErrors()) {
    // The errors of this table are all recorded in the same form: an index with all bits set,
    // warning type 1 and no text.
    EXPECT_EQ(e.index, 0xFFFFFFFFu);
    EXPECT_EQ(e.error.warningType, 1);
    EXPECT_TRUE(e.error.text.empty());
  }
}

// The row names become test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, OffsetRebuildOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// Paths as the host rebuilds them: the kernel's offset of the whole path,
// joined at every corner (the closing one too), only what lies at the
// distance from it, checked by sampling; a path that crosses itself is
// refused first, an offset in several parts and nothing left are reported.
enum class Way { Sharp, Round, AcrossTheGround };

// How far apart the check samples what should lie on the offset.
constexpr double kSpacing = 0.01;

// One path with a distance, a kind of join and the expected outcome. The fields edges and area are
// extra checks that a zero switches off.
struct ShapeCase {
  std::string name;
  gmk::testing::Path path;
  // On a path that runs counterclockwise the left is the inside, so a positive value shrinks the
  // outline and a negative one grows it.
  double delta;  // to the left of the path's start
  // Also tells the checker which joins to expect: corners are sharp across a face as well, and
  // only Round leaves arcs.
  Way way;
  unsigned int error;  // 0: none, and the offset shown
  // Fit for straight pieces only, since nothing but their start points is used.
  bool polyline = false;  // the path is one closed polyline through the pieces' starts
  std::size_t edges = 0;  // of the offset shown, when it matters
  double area = 0;        // that the offset shown bounds, when it matters
};

class OffsetRebuildShapes : public OffsetRebuild, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  // Turns a row into sources, mode, direction and distance. The direction points to the left of
  // the path in both modes, and the sign of delta alone decides on which side the offset lies.
  void setUp(const ShapeCase& c) {
    if (c.polyline) {
      SArray<GkCartPoint3D> corners;
      for (const auto& piece : c.path)
        corners.Add(piece->StartPoint());
      // The flag closes the polyline, so the side from the last corner back to the first needs no
      // repeated corner.
      source(GkPolyline3D(corners, true));
    } else {
      path(c.path);
    }
    if (c.way == Way::AcrossTheGround) {
      // Across the face the offset runs to the left of the path (the
      // normal crossed with the tangent).
      object().SetOnFace(true);
      ground();
    } else {
      // LeftOfStart is added to the start point, so the direction point stands beside the path on
      // the same side that the face mode takes by itself.
      direction(c.path.front()->StartPoint() + gmk::testing::LeftOfStart(c.path));
      object().SetKeepRadius(c.way == Way::Round);
    }
    object().SetOffsetDist(c.delta);
  }
};

// Some rows are written out and others made in loops, which put their numbers and joins into the
// names to keep them unique.
std::vector<ShapeCase> shapeCases() {
  using namespace gmk::testing;
  // A square whose lower side is pushed outwards by depth at its middle. With 0.02 both halves
  // slope by 0.02 / 5 = 0.004, so the path turns by about 0.008 radians there; with 0.0025 it
  // turns by about 0.001.
  const auto kinked = [](double depth) {
    return PolygonPath({{0, 0, 0}, {5, -depth, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  };
  const Path zigzag = ZigzagPath();
  // Two squares of 10 by 10 with a corridor 4 long between y = 4 and y = 6. The middle of the
  // corridor is 1 away from either wall, so an inward offset by 2 cannot run through it.
  const Path dumbbell = PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {14, 4, 0}, {14, 0, 0}, {24, 0, 0}, {24, 10, 0},
                                     {14, 10, 0}, {14, 6, 0}, {10, 6, 0}, {10, 10, 0}, {0, 10, 0}});
  // Needed for the full circles of the figure eight and for the area under rounded corners.
  const double kPi = std::acos(-1.0);
  // A row with error 1 expects that nothing is left, 26 that the offset falls apart, and 71 that
  // the path is refused because it crosses or runs over itself. Some paths come with several joins
  // because the outcome depends on them: the L at 2.2 keeps its corner with round joins and
  // vanishes with sharp ones.
  std::vector<ShapeCase> cases = {
      {"SquareOutwardsSharp", SquarePath(), -1, Way::Sharp, 0},
      {"SquareOutwardsRound", SquarePath(), -1, Way::Round, 0},
      {"SquareInwards", SquarePath(), 1, Way::Sharp, 0},
      {"SquareOutwardsAcrossAPlaneFace", SquarePath(), -1, Way::AcrossTheGround, 0},
      {"SquareInwardsByFourNineTenths", SquarePath(), 4.9, Way::Sharp, 0},
      {"SquareInwardsByFiveShrinksToAPoint", SquarePath(), 5, Way::Round, 1},
      {"SquareInwardsBySixAcrossAFaceVanishes", SquarePath(), 6, Way::AcrossTheGround, 1},
      {"TwoHalfArcsOutwards", HalfArcsPath(), -2, Way::Sharp, 0},
      {"TwoHalfArcsInwardsBySixVanish", HalfArcsPath(), 6, Way::Sharp, 1},
      {"LInwardsByOne", LPath(), 1, Way::Sharp, 0},
      {"LInwardsByOneNineTenthsAcrossAFace", LPath(), 1.9, Way::AcrossTheGround, 0},
      {"LInwardsByTwoTwoTenthsRoundLeavesItsCorner", LPath(), 2.2, Way::Round, 0},
      // With sharp joins the quadrilateral of its concave corner takes what is left.
      {"LInwardsByTwoTwoTenthsSharpVanishes", LPath(), 2.2, Way::Sharp, 1},
      {"LInwardsByTwoTwoTenthsAcrossAFaceVanishes", LPath(), 2.2, Way::AcrossTheGround, 1},
      {"LInwardsByThreeVanishes", LPath(), 3, Way::Round, 1},
      {"HalfDiscInwards", HalfDiscPath(false), 1, Way::Sharp, 0},
      {"HalfDiscFromItsArcInwards", HalfDiscPath(true), 1, Way::Sharp, 0},
      {"HalfDiscInwardsAcrossAFace", HalfDiscPath(false), 1, Way::AcrossTheGround, 0},
      {"LensInwards", LensPath(), 0.6, Way::Sharp, 0},
      {"ABowTieIsRefused", BowTiePath(), 1, Way::Sharp, 71},
      // There and back, and two whole circles through one point: the wire
      // runs over itself.
      {"AClosedPathThereAndBackIsRefused", PolygonPath({{0, 0, 0}, {10, 0, 0}}), 1, Way::Sharp, 71},
      {"AFigureEightIsRefused",
       {ArcAbout({-5, 0, 0}, 5, {1, 0, 0}, 2 * kPi), ArcAbout({5, 0, 0}, 5, {-1, 0, 0}, 2 * kPi)}, 1, Way::Sharp, 71},
      // Slight turns and small distances.
      {"SquareKinkedByTwoHundredthsInwardsByATenth", kinked(0.02), 0.1, Way::Sharp, 0},
      {"SquareKinkedByTwoHundredthsInwardsByATenthAcrossAFace", kinked(0.02), 0.1, Way::AcrossTheGround, 0},
      {"SquareKinkedByAQuarterHundredthInwardsByAHundredth", kinked(0.0025), 0.01, Way::Sharp, 0},
      // Closed offsets that collapse to a segment at the distance enclose nothing.
      {"RectangleInwardsByHalfItsHeightVanishes", RoundedRectanglePath(10, 6, 0), 3, Way::Sharp, 1},
      {"RoundedRectangleInwardsByHalfItsHeightVanishes", RoundedRectanglePath(10, 6, 2), 3, Way::Sharp, 1},
      {"LInwardsByHalfItsArmsSharpVanishes", LPath(), 2, Way::Sharp, 1},
      {"StadiumInwardsByItsRadiusVanishes", RoundedRectanglePath(6, 2, 1), 1, Way::Sharp, 1},
      // An open path too narrow for the distance is cut back to what lies at it.
      {"ZigzagRoundLeavesTheArcAboutItsMiddleCorner", zigzag, -3, Way::Round, 0},
      {"ZigzagSharpLeavesTheLegsOfItsMiddleMitre", zigzag, -3, Way::Sharp, 0},
      {"ZigzagAcrossAFaceLeavesTheLegsOfItsMiddleMitre", zigzag, -3, Way::AcrossTheGround, 0},
      // Its mitres meet over its middle: the outline of an M.
      {"ZigzagToItsLeftSharpIsAnM", zigzag, 3, Way::Sharp, 0},
      {"ZigzagToItsLeftAcrossAFaceIsAnM", zigzag, 3, Way::AcrossTheGround, 0},
      {"ZigzagAcrossAFaceByHalf", zigzag, -0.5, Way::AcrossTheGround, 0},
      {"UTurnInwardsPastItsWidthVanishes", UTurnPath(), 1.5, Way::Round, 1},
      {"UTurnInwards", UTurnPath(), 0.5, Way::Round, 0},
      // Two squares joined by a corridor 2 wide fall apart into two loops.
      {"DumbbellInwardsFallsApartInTwo", dumbbell, 2, Way::Sharp, 26},
      // Where mitres meet, the sharp offset is cut there.
      {"HexagonInwardsLeavesTheQuadrilateralOfItsMitres", HexagonPath(), 4.47611, Way::Sharp, 0},
      {"HexagonInwardsAcrossAFace", HexagonPath(), 4.47611, Way::AcrossTheGround, 0},
      {"CombInwardsLosesItsTeethAndKeepsItsBase", CombPath(), 0.6, Way::Sharp, 0},
      {"CombInwardsAcrossAFace", CombPath(), 0.6, Way::AcrossTheGround, 0},
      // Shrunk to a line exactly at the distance, the line taken by the
      // inner bands and the quadrilaterals of the concave corners: nothing
      // is left, and nothing open is shown as a closed outline's offset.
      {"RectangleWithAToothInwardsByHalfItsBaseVanishes", ToothedRectanglePath(), 1, Way::Sharp, 1},
      {"RectangleWithAToothInwardsByHalfItsBaseAcrossAFaceVanishes", ToothedRectanglePath(), 1, Way::AcrossTheGround, 1},
      {"RectangleWithAToothInwardsByHalfItsBaseRoundLeavesALoop", ToothedRectanglePath(), 1, Way::Round, 0},
      {"CombRunningOnInwardsByHalfItsBaseVanishes", CombPath(2), 1, Way::Sharp, 1},
      {"CombRunningOnInwardsByHalfItsBaseAcrossAFaceVanishes", CombPath(2), 1, Way::AcrossTheGround, 1},
      {"CombRunningOnInwardsByATenMillionthUnderHalfItsBaseVanishes", CombPath(2), 1 - 1e-7, Way::Sharp, 1},
      {"CombRunningOnInwardsByATenMillionthOverHalfItsBaseVanishes", CombPath(2), 1 + 1e-7, Way::Sharp, 1},
      {"CombRunningOnInwardsByATenMillionthUnderHalfItsBaseAcrossAFaceVanishes", CombPath(2), 1 - 1e-7,
       Way::AcrossTheGround, 1},
      // Round joins leave a loop under each tooth: ten parts.
      {"CombRunningOnInwardsByHalfItsBaseRoundFallsApart", CombPath(2), 1, Way::Round, 26},
      {"CombRunningOnInwardsByHalfItsTeeth", CombPath(2), 0.5, Way::Sharp, 0, false, 4},
      {"CombRunningOnInwardsByHalfItsTeethAcrossAFace", CombPath(2), 0.5, Way::AcrossTheGround, 0, false, 4},
      {"CombRunningOnInwardsByHalfItsTeethRound", CombPath(2), 0.5, Way::Round, 0},
      {"LInwardsByHalfItsArmsAcrossAFaceVanishes", LPath(), 2, Way::AcrossTheGround, 1},
      {"LInwardsByHalfItsArmsRoundLeavesItsCorner", LPath(), 2, Way::Round, 0},
      {"RectangleInwardsByHalfItsHeightAcrossAFaceVanishes", RoundedRectanglePath(10, 6, 0), 3, Way::AcrossTheGround, 1},
      {"RectangleInwardsByHalfItsHeightRoundVanishes", RoundedRectanglePath(10, 6, 0), 3, Way::Round, 1},
      // Each side one edge, whatever legs and bands ended on it.
      {"NotchedRectangleOutwardsFillsTheNotch", NotchedRectanglePath(), -3, Way::Sharp, 0, false, 4},
      {"NotchedRectangleOutwardsAcrossAFace", NotchedRectanglePath(), -3, Way::AcrossTheGround, 0, false, 4},
      // A spike of no width runs over itself.
      {"ASquareWithASpikeOfNoWidthIsRefused", SpikedSquarePath(), 1, Way::Sharp, 71},
      {"SquaresOnASpineInwardsFallApart", SquaresOnASpinePath(12), 0.5, Way::Sharp, 26},
  };
  // A drawing's polyline with a point given twice: the point is no side,
  // and the square moves as without it.
  const Path twice = PolygonPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  // The same path goes in once as separate sources and once as a single closed polyline, and both
  // must give the same number of edges and the same area.
  for (bool polyline : {false, true}) {
    const std::string as = polyline ? "AsAPolyline" : "InPieces";
    // Inwards by 1 the side shrinks from 10 to 8, so the area is 64, and the doubled corner adds
    // no fifth edge.
    cases.push_back({"SquareWithACornerGivenTwiceInwards" + as, twice, 1, Way::Sharp, 0, polyline, 4, 64});
    // Outwards by 1 the side grows to 12, and sharp corners fill the whole square: 12 * 12 = 144.
    cases.push_back({"SquareWithACornerGivenTwiceOutwards" + as, twice, -1, Way::Sharp, 0, polyline, 4, 144});
    // Round corners give four sides and four arcs, so 8 edges. The area is the square's 100, four
    // strips of 10 by 1, and four quarter discs of radius 1 that together make one disc of area
    // pi.
    cases.push_back({"SquareWithACornerGivenTwiceOutwardsRound" + as, twice, -1, Way::Round, 0, polyline, 8,
                     100 + 40 + kPi});
    // Across a face the corners come out sharp, so the numbers equal those of the sharp rows.
    cases.push_back({"SquareWithACornerGivenTwiceInwardsAcrossAFace" + as, twice, 1, Way::AcrossTheGround, 0, polyline,
                     4, 64});
    cases.push_back({"SquareWithACornerGivenTwiceOutwardsAcrossAFace" + as, twice, -1, Way::AcrossTheGround, 0,
                     polyline, 4, 144});
  }
  // Outwards a closed path's offset always is: stars of random radii.
  for (int corners : {5, 40, 200})
    for (double d : {2.0, 10.0})
      for (Way way : {Way::Sharp, Way::AcrossTheGround, Way::Round})
        cases.push_back({"Star" + std::to_string(corners) + "OutwardsBy" + std::to_string(int(d)) +
                             (way == Way::Sharp ? "Sharp" : way == Way::Round ? "Round" : "AcrossAFace"),
                         StarPath(corners, 3, true, 1, 10, false), -d, way, 0});
  // The circle of radius 10 drawn as a closed polygon, in pieces or as one polyline.
  for (const auto& [sides, d] : std::vector<std::pair<int, double>>{
           {72, 0.001}, {180, 0.01}, {360, 0.01}, {720, 0.1}, {180, 0.001}, {720, 0.01}, {720, 0.001}, {4096, 1}})
    cases.push_back({"Polygon" + std::to_string(sides) + "InwardsBy" + std::to_string(int(d * 1000)) + "Thousandths",
                     RegularPath(sides, 10), d, Way::Sharp, 0});
  // With 720 sides on a radius of 10 a side is about 0.087 long and the path turns by half a
  // degree at each corner. Here all sides come from one source.
  cases.push_back({"PolylineOf720InwardsByAHundredth", RegularPath(720, 10), 0.01, Way::Sharp, 0, true});
  cases.push_back({"Polygon360InwardsByAHundredthAcrossAFace", RegularPath(360, 10), 0.01, Way::AcrossTheGround, 0});
  cases.push_back(
      {"PolylineOf360InwardsByAHundredthAcrossAFace", RegularPath(360, 10), 0.01, Way::AcrossTheGround, 0, true});
  // The ellipse 5 by 3 as one piece or several, in past its tightest bend.
  for (int pieces : {1, 2, 4}) {
    // With half axes 5 and 3 the bend at the ends of the long axis has the radius 3 * 3 / 5 = 1.8.
    // Both 2 and 1.9 exceed it, so a plain parallel curve would fold over there and the folded
    // part has to be cut away.
    cases.push_back({"EllipseOf" + std::to_string(pieces) + "InwardsByTwo", EllipsePath(pieces), 2, Way::Sharp, 0});
    cases.push_back({"EllipseOf" + std::to_string(pieces) + "InwardsByOneNineTenths", EllipsePath(pieces), 1.9,
                     Way::Sharp, 0});
  }
  cases.push_back({"EllipseOf1InwardsByTwoAcrossAFace", EllipsePath(1), 2, Way::AcrossTheGround, 0});
  return cases;
}

// Judges a row by geometry and not by stored curves: the checker samples path and result and
// returns a text of faults, which is empty when there are none.
TEST_P(OffsetRebuildShapes, ShowsWhatLiesAtTheDistanceOrReports) {
  const ShapeCase& c = GetParam();
  setUp(c);
  EXPECT_EQ(curve->RebuildObject(own), c.error == 0);
  if (c.error != 0) {
    EXPECT_EQ(errors(), std::vector<unsigned int>{c.error});
    EXPECT_EQ(shown(), nullptr);
    // Nothing left: nothing bounds anything at the distance.
    if (c.error == 1) {
      // The checker gets an empty wire frame, so its empty answer confirms by sampling that
      // showing nothing is right, and the row does not rest on the error code alone.
      EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(c.path), GkVector3D(0, 0, 1), c.delta,
                                           c.way != Way::Round, GkWireFrame(), kSpacing),
                "");
    }
    // What follows reads the shown wire frame, which is null for these rows.
    return;
  }
  EXPECT_TRUE(errors().empty());
  ASSERT_NE(shown(), nullptr);
  // A result in several parts is reported as 26 and not shown, so whatever is shown has to hang
  // together.
  EXPECT_EQ(shown()->GetPartsCount(), 1u);
  if (c.edges) {
    EXPECT_EQ(shown()->EdgeCount(), c.edges);
  }
  if (c.area != 0) {
    // Exactly one loop is asked for before its area is read, because with a second outline a
    // single area would say little.
    const std::vector<double> areas = gmk::testing::LoopAreas(*shown(), GkVector3D(0, 0, 1));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(areas[0], c.area, 1e-9);
  }
  // The flag is true where joins are sharp, which includes the offset across a face.
  EXPECT_EQ(gmk::testing::OffsetFaults(gmk::testing::CurvesOf(c.path), GkVector3D(0, 0, 1), c.delta,
                                       c.way != Way::Round, *shown(), kSpacing),
            "");
}

// The table is built when the tests are registered, before any fixture exists, so a row can hold
// only plain data and paths.
INSTANTIATE_TEST_SUITE_P(Table, OffsetRebuildShapes, ::testing::ValuesIn(shapeCases()),
                         [](const auto& info) { return info.param.name; });

// Follows the numbers into the kernel call. The direction point gives y, 90 degrees about the
// tangent x turn it into z, and the distance 2 makes it (0, 0, 2): in space, direction and length
// travel as one vector.
TEST_F(OffsetRebuild, TheSpaceOffsetGetsTheTurnedScaledDirection) {
  // Recording has to be on before the rebuild, or its call is not in the list.
  OffsetWireFrameDouble::RecordCalls();
  pathWithPointDirection();
  curve->SetOffsetAngle(90);
  curve->SetOffsetDist(2);
  // No cut and kept radii arrive further down as cut = false and keepRadius = true, so each
  // setting can be followed on its own.
  curve->SetOffsetCutMode(IfOffsetCurve3DDeprecated::ocm_NoCut);
  curve->SetKeepRadius(true);
  ASSERT_TRUE(curve->RebuildObject(own));
  ASSERT_EQ(OffsetWireFrameDouble::Calls().size(), 1u);
  const OffsetWireFrameCall& call = OffsetWireFrameDouble::Calls()[0];
  EXPECT_EQ(call.copyMode, 3);
  EXPECT_EQ(call.params.form, GkOffsetWireFrameParams::Form::Space);
  EXPECT_NEAR(call.params.offset.x, 0, 1e-12);
  EXPECT_NEAR(call.params.offset.y, 0, 1e-12);
  EXPECT_NEAR(call.params.offset.z, 2, 1e-12) << "y turned by 90 degrees about x is z";
  EXPECT_FALSE(call.params.cut);
  EXPECT_TRUE(call.params.keepRadius);
  EXPECT_TRUE(call.params.flag);
  EXPECT_TRUE(call.params.fromBegin);
  EXPECT_FALSE(call.params.flag2);
  EXPECT_EQ(call.params.surface, nullptr);
  EXPECT_NE(call.params.names, nullptr);
  // Asserted before it is read, because dereferencing an empty optional is undefined.
  ASSERT_TRUE(call.normalized.has_value()) << "the path's copy is normalised first";
  EXPECT_DOUBLE_EQ(call.normalized->lengthAccuracy, 1e-7);
  EXPECT_DOUBLE_EQ(call.normalized->angleAccuracy, 1.2566370614359173e-6);
  EXPECT_FALSE(call.normalized->flag);
  // The math version is the curve's own, so a curve with another version container has its path
  // normalised by that version.
  EXPECT_EQ(call.normalized->mathVersion, curve->GetVersionContainer().MathVersion());
}

// A kernel offset that reports success without a wire frame builds nothing
// and raises nothing: in either mode the object goes on showing its result.
class OffsetRebuildWithoutAWireFrame : public OffsetRebuild, public ::testing::WithParamInterface<bool> {};

// The parameter picks the mode: true runs across a face, false in space. Both setups give the same
// first result at (0, 5, 0), so the checks after them are shared.
TEST_P(OffsetRebuildWithoutAWireFrame, KeepsThePreviousResult) {
  if (GetParam()) {
    source({0, 0, 0}, {10, 0, 0});
    curve->SetOnFace(true);
    ground();
  } else {
    pathWithPointDirection();
  }
  // This first rebuild provides the result that has to survive the second.
  ASSERT_TRUE(curve->RebuildObject(own));
  ASSERT_NE(shown(), nullptr);
  ASSERT_TRUE(start(*shown()).IsEqual({0, 5, 0}, 1e-9));
  // Set only now, so the first rebuild runs without the script and the one recorded call belongs
  // to the second.
  OffsetWireFrameDouble::SetScript([](const GkWireFrame&, const OffsetWireFrameCall&, GkWireFrame*& result) {
    result = nullptr;
    return 0;
  });
  // True although nothing new was built: the code 0 without a wire frame is no failure.
  EXPECT_TRUE(curve->RebuildObject(own));
  EXPECT_EQ(OffsetWireFrameDouble::Calls().size(), 1u) << "the kernel was asked";
  ASSERT_NE(shown(), nullptr);
  EXPECT_TRUE(start(*shown()).IsEqual({0, 5, 0}, 1e-9)) << "the previous result";
  EXPECT_EQ(shown()->EdgeCount(), 1u);
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OffsetRebuildWithoutAWireFrame, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AcrossAFace" : "InSpace"); });

// The normal (0, 0, 1) crossed with the tangent (1, 0, 0) gives (0, 1, 0). Unlike in space,
// direction and distance travel apart, as an axis and the number 5, and flag and flag2 have the
// opposite values.
TEST_F(OffsetRebuild, OnAFaceTheOffsetRunsAcrossTheFace) {
  OffsetWireFrameDouble::RecordCalls();
  // Replaces the much higher version from SetUp, so it has to come before the rebuild.
  curve->SetVersionContainer(versions(0x0F001038));
  source({0, 0, 0}, {10, 0, 0});
  curve->SetOnFace(true);
  curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own));
  ASSERT_TRUE(curve->RebuildObject(own));
  ASSERT_EQ(OffsetWireFrameDouble::Calls().size(), 1u);
  const OffsetWireFrameCall& call = OffsetWireFrameDouble::Calls()[0];
  EXPECT_EQ(call.copyMode, 3);
  EXPECT_EQ(call.params.form, GkOffsetWireFrameParams::Form::Face);
  // The face is named by its index in the shell of the solid. The shell holds one face, so 0 is
  // the only index that fits.
  EXPECT_EQ(call.params.faces, std::vector<int>{0});
  EXPECT_TRUE(call.params.axis.GetOrigin().IsEqual({0, 0, 0}, 1e-12));
  // Adding the direction to the origin turns it into a point, so that it can be compared as one.
  EXPECT_TRUE(GkCartPoint3D() + call.params.axis.GetDirection() == GkCartPoint3D(0, 1, 0))
      << "the normal crossed with the tangent";
  EXPECT_DOUBLE_EQ(call.params.distance, 5.0);
  EXPECT_EQ(call.params.method, 1);
  EXPECT_FALSE(call.params.flag);
  EXPECT_TRUE(call.params.flag2);
  ASSERT_NE(call.params.solid, nullptr);
  EXPECT_EQ(call.params.solid->GetShell()->FaceCount(), 1u);
  EXPECT_TRUE(start(*shown()).IsEqual({0, 5, 0}, 1e-9));
}

// This surface is no face, so one is cut from it by the extent of the path: x from 2 to 10 gives
// the u limits, and y = 3 at both ends gives two equal v limits, without any margin.
TEST_F(OffsetRebuild, ASurfaceWithoutAFaceIsBoundedAroundThePath) {
  OffsetWireFrameDouble::RecordCalls();
  source({2, 3, 0}, {10, 3, 0});
  curve->SetOnFace(true);
  curve->SetDirObj(Ref(plane(GkPlacement3D(), false), &own));
  ASSERT_TRUE(curve->RebuildObject(own));
  ASSERT_EQ(OffsetWireFrameDouble::Calls().size(), 1u);
  RPArray<GkFace> shellFaces;
  OffsetWireFrameDouble::Calls()[0].params.solid->GetShell()->GetFaces(shellFaces);
  ASSERT_EQ(shellFaces.Count(), 1u);
  // The limits are read from the plane itself, so the surface must prove to be a plane, and a
  // bounded one, first.
  const auto* bounded = dynamic_cast<const GkPlane*>(shellFaces[0]->GetSurface());
  ASSERT_NE(bounded, nullptr);
  ASSERT_TRUE(bounded->IsBounded());
  double u0, u1, v0, v1;
  bounded->GetLimits(u0, u1, v0, v1);
  EXPECT_DOUBLE_EQ(u0, 2);
  EXPECT_DOUBLE_EQ(u1, 10);
  EXPECT_DOUBLE_EQ(v0, 3);
  EXPECT_DOUBLE_EQ(v1, 3);
}

// The direction across the face is found, but the object is neither a face
// nor a surface the host can place: nothing is built, nothing is wrong, and
// the object goes on showing its previous result.
TEST_F(OffsetRebuild, AFaceModeObjectThatIsNeitherFaceNorSurfaceKeepsThePreviousResult) {
  source({0, 0, 0}, {10, 0, 0});
  curve->SetOnFace(true);
  curve->SetDirObj(Ref(plane(GkPlacement3D(), true), &own));
  ASSERT_TRUE(curve->RebuildObject(own));
  ASSERT_NE(shown(), nullptr);
  ASSERT_TRUE(start(*shown()).IsEqual({0, 5, 0}, 1e-9));
  // The new plane is no face, and the mark makes it a surface that cannot be placed. The mark goes
  // to the entry that plane() has just added, so no other surface may be created in between.
  FakeModelObject* unplaced = plane(GkPlacement3D(), false);
  surfaceParts.back().placeable = false;
  curve->SetDirObj(Ref(unplaced, &own));
  // Reset comes before the recording, so the empty call list at the end speaks of the second
  // rebuild alone.
  OffsetWireFrameDouble::Reset();
  OffsetWireFrameDouble::RecordCalls();
  EXPECT_TRUE(curve->RebuildObject(own));
  ASSERT_NE(shown(), nullptr);
  EXPECT_TRUE(start(*shown()).IsEqual({0, 5, 0}, 1e-9)) << "the previous result";
  EXPECT_EQ(shown()->EdgeCount(), 1u);
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(OffsetWireFrameDouble::Calls().empty()) << "no offset is asked of the kernel";
}

// Seen from the start of the path the point is 3 away. Angles count from y through z about the
// tangent x, so the point on the negative z side gives 270 and not -90, and the offset starts on
// the point itself.
TEST_F(OffsetRebuild, AnAngleDistanceAPointSetsBothBeforeTheOffset) {
  pathWithPointDirection();
  curve->SetAngleDistObj(Ref(point({0, 0, -3}), &own));
  ASSERT_TRUE(curve->RebuildObject(own));
  EXPECT_NEAR(curve->GetOffsetAngle(), 270, 1e-9);
  EXPECT_NEAR(curve->GetOffsetDist(), 3, 1e-12);
  EXPECT_TRUE(start(*shown()).IsEqual({0, 0, -3}, 1e-9));
}

// An object version, whether the extra mark is set, and the one line that the path builder has to
// log for them.
struct RouteCase {
  uint32_t objectVersion;
  bool extraMark;
  const char* logged;
};

class OffsetPathRoute : public OffsetRebuild, public ::testing::WithParamInterface<RouteCase> {};

// The object's version picks the route: at 0x18000014 the outdated builder runs, from 0x18000015
// the newer one. The newer one is given 0x19000037 for objects below that version, and the path
// data's own version for an object at it.
TEST_P(OffsetPathRoute, BuildsByTheObjectsRelease) {
  curve->SetVersionContainer(versions(GetParam().objectVersion));
  if (GetParam().extraMark)
    t3d::path::outdated::SetExtraBuild(curve->AttributeContainer());
  source({0, 0, 0}, {1, 0, 0});
  VersionContainer dataVersion = versions(GetParam().objectVersion);
  // Differs from every object version in the table, so the log tells whether the builder was given
  // the version of the path data or another one.
  dataVersion.SetAppVersion(0x19000001, 1);
  curve->GetPathData(false).SetVersion(dataVersion);
  t3d::path::BuildPathRes res;
  const CountedPtr<GkWireFrame> wire = curve->BuildPath(curve->GetPathData(false), res);
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->EdgeCount(), 1u);
  // The whole log is compared, so a second build or a detour through the other builder would show.
  EXPECT_EQ(t3d::path::BuildLog(), std::vector<std::string>{GetParam().logged});
}

// The rows sit on both sides of each switch: 0x18000014 and 0x18000015 for the builder, 0x19000036
// and 0x19000037 for the version handed to it.
INSTANTIATE_TEST_SUITE_P(Releases, OffsetPathRoute,
                         ::testing::Values(RouteCase{0x18000014, false, "outdated sense=1 extra=0"},
                                           RouteCase{0x18000014, true, "outdated sense=1 extra=1"},
                                           RouteCase{0x18000015, false, "build version=0x19000037"},
                                           RouteCase{0x19000036, false, "build version=0x19000037"},
                                           RouteCase{0x19000037, false, "build version=0x19000001"}));

// The log counts real builds, so it tells a cached path from one built again, even where the two
// look the same.
TEST_F(OffsetRebuild, ThePathIsCachedUntilTheNextRebuild) {
  pathWithPointDirection();
  t3d::path::BuildPathRes res;
  const CountedPtr<GkWireFrame> first = curve->BuildPath(curve->GetPathData(false), res);
  const CountedPtr<GkWireFrame> second = curve->BuildPath(curve->GetPathData(false), res);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(t3d::path::BuildLog().size(), 1u);
  ASSERT_TRUE(curve->RebuildObject(own));
  EXPECT_EQ(t3d::path::BuildLog().size(), 2u) << "a rebuild builds anew";
  // first still holds its wire frame, so that address cannot have been given to a new one, and
  // unequal pointers do mean another object.
  EXPECT_NE(curve->BuildPath(curve->GetPathData(false), res).get(), first.get());
}

// One segment comes back as it is and two come back as a contour, so a caller has to look at
// Type() before casting.
TEST_F(OffsetRebuild, TheMathCurveOfOneSegmentIsThatSegment) {
  pathWithPointDirection();
  ASSERT_TRUE(curve->RebuildObject(own));
  CountedPtr<const GkCurve3D> one = curve->GetMathCurve();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Type(), st_LineSegment);
  // Starts where the first source ends, so the two make one path with a corner at (10, 0, 0).
  source({10, 0, 0}, {10, 10, 0});
  ASSERT_TRUE(curve->RebuildObject(own));
  CountedPtr<const GkCurve3D> two = curve->GetMathCurve();
  ASSERT_TRUE(two);
  ASSERT_EQ(two->Type(), st_Contour);
  EXPECT_EQ(static_cast<const GkContour3D&>(*two).GetSegmentsCount(), 2u);
  CurveResult3D named;
  EXPECT_FALSE(curve->AddCurveResultTo(named));
  EXPECT_TRUE(named.Entries().empty());
}

// The list depends on the mode: distance, on-face and angle in space, in this order, and no angle
// on a face.
TEST_F(OffsetRebuild, ListsItsParametersForTheHost) {
  VarParArray list(true);
  curve->GetVariableParameters(list, IfVariableParametersOwner::pct_All);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0], &curve->OffsetDistParameter());
  EXPECT_EQ(list[1], &curve->OnFaceParameter());
  EXPECT_EQ(list[2], &curve->OffsetAngleParameter());
  EXPECT_EQ(list.Index().size(), 3u) << "an indexed list enters them in its index";
  EXPECT_FALSE(curve->OffsetDistParameter().IsInformation());

  curve->SetOnFace(true);
  // An object that gives angle and distance turns both parameters into mere information, as a
  // rebuild sets their values from it.
  curve->SetAngleDistObj(Ref(point({0, 1, 0}), &own));
  VarParArray onFace;
  curve->GetVariableParameters(onFace, IfVariableParametersOwner::pct_All);
  EXPECT_EQ(onFace.Count(), 2u) << "no angle on a face";
  EXPECT_TRUE(curve->OffsetDistParameter().IsInformation());
  EXPECT_TRUE(curve->OffsetAngleParameter().IsInformation());

  EXPECT_TRUE(curve->ParameterIsAngular(curve->OffsetAngleParameter()));
  EXPECT_FALSE(curve->ParameterIsAngular(curve->OffsetDistParameter()));
  // The reader holds 0.25, yet the angle gets 0: the general tolerance goes to the distance and
  // not to the angle.
  ItToleranceReader reader{0.25};
  EXPECT_EQ(curve->GetGeneralTolerance(curve->OffsetAngleParameter(), GeneralToleranceType::Default, reader), 0.0);
  EXPECT_EQ(curve->GetGeneralTolerance(curve->OffsetDistParameter(), GeneralToleranceType::Default, reader), 0.25);

  // Reaches the angle too, although the curve is still in face mode and does not list it.
  curve->ForgetVariables();
  // The casts give the braced list one element type, which the loop needs to deduce it.
  for (const VarParameter* p : {static_cast<const VarParameter*>(&curve->OffsetDistParameter()),
                                static_cast<const VarParameter*>(&curve->OnFaceParameter()),
                                static_cast<const VarParameter*>(&curve->OffsetAngleParameter())})
    EXPECT_EQ(p->Calls().back(), "ForgetVariable");
}

}  // namespace
