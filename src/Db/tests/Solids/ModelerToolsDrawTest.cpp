// Drawing bodies through the kernel, over the stand-in's test seam: the
// model is moved to end at the origin and enlarged when small, every solid
// (also inside assemblies) is drawn in the mode the engine options name, and
// what the kernel gives comes back in drawing coordinates. Items that are
// not what they claim stop the drawing with an error.
#include "Solids/ModelerTools.h"

#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/XmlIO/DbConfig.h>

#include <gmk/GkArc.h>
#include <gmk/GkAssembly.h>
#include <gmk/GkCurveEdge.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkMesh.h>
#include <gmk/GkSolid.h>
#include <gmk/GkVestiges.h>
#include <gmk/Math.h>
#include <gmk/testing/AcisSamples.h>
#include <gmk/testing/GmkScript.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "QvLogCapture.h"
#include "Solids/DbSurfaceImpl.h"
#include "Solids/ModelerGeometryImpl.h"
#include "support/DrawnShapes.h"
#include "support/DrawTypeOption.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using gmk::testing::Script;
using Polyline = std::vector<QVGePoint3d>;

// A text body handed in by the fixture's draw and stored in the entities that add makes. What is
// drawn does not follow from this text: tests set the items with scriptModel, so one constant
// serves them all.
const std::string kSat = "400 1 1 0\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";

using qvtest::setDrawType;

// A face on a plane at height z bounded to the xy extent of the box.
GkFace* flatFace(const GkCube& box, double z) {
  // The plane faces +z, and its bounds come from a box flattened to the one height. For the box
  // (0,0,0) to (5,5,5) and z = 5 the face spans (0,0,5) to (5,5,5).
  auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(0, 0, z), GkVector3D(0, 0, 1)));
  GkCube flat = box;
  flat.min.z = flat.max.z = z;
  plane->IncludeCube(flat);
  return new GkFace(plane, true);
}

// A solid whose two faces, the bottom and the top of the box, span it.
GkSolid* boxSolid(const GkCube& box) {
  // The bottom is added before the top, and the tests count on that order: faces[0] is the bottom
  // and faces[1] the top, and the recorded wire counts and silhouettes follow it. The sides are
  // left out because the two faces already reach all six limits of the box.
  auto* shell = new GkFaceShell;
  shell->AddFace(flatFace(box, box.min.z));
  shell->AddFace(flatFace(box, box.max.z));
  return new GkSolid(shell, nullptr);
}

// The box is grown point by point, so the result spans both corners.
GkCube cube(const GkCartPoint3D& min, const GkCartPoint3D& max) {
  GkCube c;
  c.Include(min);
  c.Include(max);
  return c;
}

// An item that claims a type code it does not have the class of.
class Impostor : public GkItem {
 public:
  // Deriving straight from GkItem is what matters here: Type() gives whatever code was passed in,
  // while a dynamic_cast to GkSolid or GkAssembly yields null. That separates code that checks the
  // cast from code that trusts the type code.
  explicit Impostor(int type) : m_type(type) {}
  int Type() const override { return m_type; }

 private:
  int m_type;
};

// The solid's wire frame as the mesh script gives it: one polygon from the
// lower to the upper corner of the solid's box as the kernel holds it.
void diagonalMesh(const GkSolid& solid, GkMesh& mesh) {
  // The box is taken from the solid at the moment the mesh is asked for, so it is already moved
  // and, for a small model, enlarged. Drawn coordinates then match the scripted box only if both
  // steps are undone afterwards.
  GkCube box;
  solid.CalculateGabarit(box);
  auto* polygon = new GkPolygon3D;
  polygon->AddPoint(box.min);
  polygon->AddPoint(box.max);
  mesh.AddPolygon(polygon);
}

// The tolerance is absolute and applies to each coordinate by itself, not to the distance between
// the points.
void expectNear(const QVGePoint3d& actual, const QVGePoint3d& expected, double eps = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// The size assertions guard the indexing below them. A failing ASSERT leaves this helper but not
// the calling test, which goes on with its next statement.
void expectPolylines(const std::vector<Polyline>& actual, const std::vector<Polyline>& expected, double eps = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("polyline " + std::to_string(i));
    ASSERT_EQ(actual[i].size(), expected[i].size());
    for (std::size_t k = 0; k < actual[i].size(); ++k)
      expectNear(actual[i][k], expected[i][k], eps);
  }
}

// Shared ground for the drawing tests: the kernel script, the draw type option and the captured
// log are global, so they are reset around each test, and a count of live kernel objects catches
// leaks.
class ModelerDraw : public ::testing::Test {
 protected:
  // The live count is taken after the script is reset, and TearDown compares after a reset too.
  // Both counts thus see the same empty script, and objects held by a test's callbacks do not pass
  // for leaks.
  void SetUp() override {
    Script::Reset();
    setDrawType(0);
    qvtest::clearLoggedLines();
    m_live = GkRefItem::LiveCount();
  }
  void TearDown() override {
    Script::Reset();
    setDrawType(0);
    // Nothing the kernel made for a drawing outlives it.
    EXPECT_EQ(GkRefItem::LiveCount(), m_live);
  }

  // The next bodies read as the items `build` makes.
  static void scriptModel(std::function<void(GkModel&)> build) {
    // The function is stored and runs later, during the drawing, so whatever it captures by
    // reference has to live until then. It makes new items on each run, which the model then takes
    // over.
    gmk::testing::Import import;
    import.build = std::move(build);
    Script::SetImport(std::move(import));
  }
  static void scriptBox(const GkCube& box) {
    // The box is captured by value because the lambda outlives this call, and callers pass
    // temporaries.
    scriptModel([box](GkModel& model) { model.AddItem(boxSolid(box)); });
  }
  // Polylines are added to the caller's context, which also carries the viewport and the isoline
  // densities in. The result is false when the body cannot be read or an item stops the drawing.
  bool draw(modeler_tools::ModelerDrawCtx& context) {
    return modeler_tools::getDraw(kSat.data(), kSat.size(), context);
  }

  // A viewport record looking along `direction` with a twist.
  QVDbViewportTableRecord* viewport(const QVGeVector3d& direction, double twist) {
    // The fixture keeps the record and returns a bare pointer for the context. A second call
    // replaces the record, so a pointer from an earlier call must not be used after it.
    m_viewport.reset(new QVDbViewportTableRecord);
    // A reference into the record's implementation: the direction and twist are written as given,
    // without normalizing, so tests can pass vectors such as (3, 0, 0).
    QVViInfo& view = QVDbAbstractViewTableRecordImpl::getImpl(m_viewport.get())->m_viewInfo;
    view.m_viewDirection = direction;
    view.m_twist = twist;
    return m_viewport.get();
  }

 private:
  long m_live = 0;
  std::unique_ptr<QVDbViewportTableRecord> m_viewport;
};

// --- placing the model

TEST_F(ModelerDraw, SmallModelsAreDrawnEnlargedAndComeBackInDrawingUnits) {
  // The limit is on the sum of the three extents, and it is strict. The first box gives 30 + 40 +
  // 29 = 99 and is enlarged by 1000; the second gives 30 + 40 + 30 = 100 and keeps its size, as
  // does the third with 900.
  const struct {
    const char* name;
    GkCartPoint3D min;
    GkCartPoint3D max;
    double factor;
  } cases[] = {
      {"extents sum to 99", {1, 2, 3}, {31, 42, 32}, 1000},
      {"extents sum to exactly 100", {-5, 0, 10}, {25, 40, 40}, 1},
      {"large", {100, 200, 300}, {400, 500, 600}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the calls recorded for the previous case; otherwise the counts of Move and Transform
    // below would add up over the loop.
    Script::Reset();
    scriptBox(cube(c.min, c.max));
    GkCube seen;
    // The scripted mesh does two jobs: it notes the box the kernel was given, and it leaves one
    // diagonal whose way back to drawing coordinates is checked at the end.
    Script::SetMesh([&seen](const GkSolid& solid, GkMesh& mesh) {
      solid.CalculateGabarit(seen);
      diagonalMesh(solid, mesh);
    });
    modeler_tools::ModelerDrawCtx context;
    ASSERT_TRUE(draw(context));
    // The kernel drew the model ending at the origin, scaled by the factor.
    EXPECT_NEAR(seen.max.x, 0, 1e-9);
    EXPECT_NEAR(seen.max.y, 0, 1e-9);
    EXPECT_NEAR(seen.max.z, 0, 1e-9);
    // For the first case the lower corner is ((1 - 31) * 1000, (2 - 42) * 1000, (3 - 32) * 1000) =
    // (-30000, -40000, -29000). Values of that size are why the tolerance is wider than for the
    // upper corner at zero.
    EXPECT_NEAR(seen.min.x, (c.min.x - c.max.x) * c.factor, 1e-6);
    EXPECT_NEAR(seen.min.y, (c.min.y - c.max.y) * c.factor, 1e-6);
    EXPECT_NEAR(seen.min.z, (c.min.z - c.max.z) * c.factor, 1e-6);
    const auto moves = Script::Calls("Move");
    ASSERT_EQ(moves.size(), 1u);
    // The move is in unscaled units, (-31, -42, -32) for the first case. Scaling about the origin
    // then leaves the upper corner at zero; scaling first would need a move a thousand times as
    // long.
    EXPECT_EQ(moves[0].values, (std::vector<double>{-c.max.x, -c.max.y, -c.max.z}));
    const auto transforms = Script::Calls("Transform");
    if (c.factor == 1) {
      EXPECT_TRUE(transforms.empty());
    } else {
      ASSERT_EQ(transforms.size(), 1u);
      // A uniform 4x4 scale with 1 as its last element. Being diagonal, it reads the same by rows
      // and by columns.
      const std::vector<double> scale = {1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 1};
      EXPECT_EQ(transforms[0].values, scale);
    }
    // Going back divides by the factor and then adds the upper corner: x = -30000 / 1000 + 31 = 1
    // for the first case, and 0 becomes 31.
    expectPolylines(context.polylines, {{QVGePoint3d(c.min.x, c.min.y, c.min.z), QVGePoint3d(c.max.x, c.max.y, c.max.z)}},
                    1e-9);
  }
}

// A model without items has no extents to compare with the limit, so it must not be taken for a
// small one. It is a success, with nothing drawn and nothing logged.
TEST_F(ModelerDraw, AnEmptyModelDrawsNothingAndIsNotEnlarged) {
  scriptModel([](GkModel&) {});
  modeler_tools::ModelerDrawCtx context;
  EXPECT_TRUE(draw(context));
  EXPECT_TRUE(context.polylines.empty());
  EXPECT_TRUE(Script::Calls("Transform").empty());
  EXPECT_TRUE(qvtest::loggedLines("gmk").empty());
}

TEST_F(ModelerDraw, ABodyTheKernelRefusesLeavesTheContextUntouched) {
  gmk::testing::Import refused;
  // A result other than zero is a refusal. The model is filled all the same, so that the drawing
  // must stop because of the result and not because it found no items.
  refused.result = 1;
  refused.build = [](GkModel& model) { model.AddItem(boxSolid(cube({0, 0, 0}, {1, 1, 1}))); };
  Script::SetImport(refused);
  modeler_tools::ModelerDrawCtx context;
  // A marker polyline. It would change or vanish if the failing path cleared the context or mapped
  // its points back to drawing coordinates.
  context.polylines.push_back({QVGePoint3d(7, 7, 7)});
  EXPECT_FALSE(draw(context));
  expectPolylines(context.polylines, {{QVGePoint3d(7, 7, 7)}});
  EXPECT_TRUE(Script::Calls("Move").empty());
}

// --- the items of a model

TEST_F(ModelerDraw, ItemsAreDrawnInOrderAndWhatIsNotASolidStopsOrIsSkipped) {
  // Together the boxes span 110 + 20 + 30 = 160, so a model holding both is not enlarged. Alone,
  // the first sums to 60 and is.
  const GkCube first = cube({0, 0, 0}, {10, 20, 30});
  const GkCube second = cube({100, 0, 0}, {110, 20, 30});
  const Polyline firstDiagonal = {QVGePoint3d(0, 0, 0), QVGePoint3d(10, 20, 30)};
  const Polyline secondDiagonal = {QVGePoint3d(100, 0, 0), QVGePoint3d(110, 20, 30)};
  // The items are passed as bare pointers made with new and handed to the assembly, which can
  // itself be an item of another assembly.
  auto assemblyOf = [](std::vector<GkItem*> items) {
    auto* assembly = new GkAssembly;
    for (GkItem* item : items)
      assembly->AddItem(item);
    return assembly;
  };
  // The table shows that the same item is treated differently by where it stands. An unknown type
  // at the top level is skipped with a warning and the result stays true; inside an assembly it is
  // an error that ends the drawing, and so is a nested assembly.
  const struct {
    const char* name;
    std::function<void(GkModel&)> build;
    bool result;
    std::vector<std::string> gmkLog;
    // Drawn polylines when the drawing succeeds; how many it left otherwise.
    std::vector<Polyline> polylines;
    // Counts the solids drawn before the failing item. The impostor between two solids leaves 1,
    // since the solid after it is not reached.
    std::size_t leftUnmapped;
  } cases[] = {
      {"two solids", [&](GkModel& m) { m.AddItem(boxSolid(first)); m.AddItem(boxSolid(second)); }, true, {},
       {firstDiagonal, secondDiagonal}, 0},
      {"an assembly of two solids", [&](GkModel& m) { m.AddItem(assemblyOf({boxSolid(first), boxSolid(second)})); },
       true, {}, {firstDiagonal, secondDiagonal}, 0},
      {"another item between two solids",
       [&](GkModel& m) {
         // The segment stands between the solids on purpose: the second diagonal proves that the
         // loop goes on after the warning.
         m.AddItem(boxSolid(first));
         m.AddItem(new GkLineSegment3D({0, 0, 0}, {1, 1, 1}));
         m.AddItem(boxSolid(second));
       },
       true, {"[gmk] [warning] Get unknown type for model draw"}, {firstDiagonal, secondDiagonal}, 0},
      {"only another item", [](GkModel& m) { m.AddItem(new GkLineSegment3D({0, 0, 0}, {1, 1, 1})); }, true,
       {"[gmk] [warning] Get unknown type for model draw"}, {}, 0},
      {"a solid code on another class",
       [&](GkModel& m) {
         m.AddItem(boxSolid(first));
         m.AddItem(new Impostor(GkItem::kSolid));
         m.AddItem(boxSolid(second));
       },
       false, {"[gmk] [error] Get item type solid, but cannot dynamic cast"}, {}, 1},
      {"an assembly code on another class", [](GkModel& m) { m.AddItem(new Impostor(GkItem::kAssembly)); }, false,
       {"[gmk] [error] Get item type assembly, but cannot dynamic cast"}, {}, 0},
      {"a nested assembly",
       [&](GkModel& m) { m.AddItem(assemblyOf({boxSolid(first), assemblyOf({boxSolid(second)})})); }, false,
       {"[gmk] [error] Get item with unsupported type"}, {}, 1},
      {"a curve in an assembly",
       [&](GkModel& m) { m.AddItem(assemblyOf({new GkLineSegment3D({0, 0, 0}, {1, 1, 1}), boxSolid(first)})); },
       false, {"[gmk] [error] Get item with unsupported type"}, {}, 0},
      {"an impostor solid in an assembly",
       [&](GkModel& m) { m.AddItem(assemblyOf({boxSolid(first), new Impostor(GkItem::kSolid)})); }, false,
       {"[gmk] [error] Get item type solid, but cannot dynamic cast"}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script::Reset();
    // The log is compared as a whole for each case, so lines of the previous case have to go
    // first.
    qvtest::clearLoggedLines();
    scriptModel(c.build);
    Script::SetMesh(diagonalMesh);
    modeler_tools::ModelerDrawCtx context;
    EXPECT_EQ(draw(context), c.result);
    EXPECT_EQ(qvtest::loggedLines("gmk"), c.gmkLog);
    // On success the polylines are in drawing coordinates and can be compared exactly. After a
    // failure the points were not mapped back, so just their number and side are checked.
    if (c.result) {
      expectPolylines(context.polylines, c.polylines);
      continue;
    }
    // What was drawn before the failure stays, in the kernel's coordinates:
    // the model ends at the origin.
    ASSERT_EQ(context.polylines.size(), c.leftUnmapped);
    // Mapped back, the first diagonal would end at x = 10 and fail here; in the kernel's
    // coordinates no point lies beyond x = 0.
    for (const Polyline& polyline : context.polylines)
      for (const QVGePoint3d& p : polyline)
        EXPECT_LE(p.x, 1e-9);
  }
}

// --- wire counts and modes

TEST_F(ModelerDraw, EveryFaceGetsIsolineCountsOfTheDensitiesPlusOne) {
  // The count is the density plus one, so a density of 0 still gives one isoline: 0 and 0 become 1
  // and 1, 4 and 6 become 5 and 7. The box sums to 150 and is not enlarged.
  const struct {
    const char* name;
    int u;
    int v;
    bool countsBefore;
    double expectedU;
    double expectedV;
  } cases[] = {
      {"solids, bodies and regions", 0, 0, false, 1, 1},
      {"a surface", 4, 6, false, 5, 7},
      {"counts the face has are replaced", 4, 6, true, 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script::Reset();
    const bool countsBefore = c.countsBefore;
    scriptModel([countsBefore](GkModel& model) {
      GkSolid* solid = boxSolid(cube({0, 0, 0}, {50, 50, 50}));
      // Gives both faces counts of 9 beforehand. If these were kept, 9 would show in the recorded
      // values; if new ones were added beside them, the attribute count in the mesh callback would
      // be 2.
      if (countsBefore) {
        RPArray<GkFace> faces;
        solid->GetFaces(faces);
        for (GkFace* face : faces)
          face->GetAttributes().SetSimpleAttribute(GkWireCount(9, 9));
      }
      model.AddItem(solid);
    });
    // The attributes are checked from inside the mesh call because the solid belongs to the model
    // of the running drawing and is gone once draw returns. No polygon is added, so nothing is
    // drawn.
    Script::SetMesh([](const GkSolid& solid, GkMesh&) {
      RPArray<GkFace> faces;
      solid.GetFaces(faces);
      // One attribute of each type: the counts are never doubled.
      for (const GkFace* face : faces)
        EXPECT_EQ(face->GetAttributes().Count(), 1u);
    });
    modeler_tools::ModelerDrawCtx context;
    context.uIsolineDensity = c.u;
    context.vIsolineDensity = c.v;
    ASSERT_TRUE(draw(context));
    const auto meshes = Script::Calls("CalculateMesh");
    ASSERT_EQ(meshes.size(), 1u);
    // Step data (5), form flags (7), then u and v of both faces.
    ASSERT_EQ(meshes[0].values.size(), 16u);
    // The first 5 + 7 = 12 values are skipped. Indexes 12 and 13 are u and v of the bottom face,
    // 14 and 15 those of the top face.
    EXPECT_EQ(std::vector<double>(meshes[0].values.begin() + 12, meshes[0].values.end()),
              (std::vector<double>{c.expectedU, c.expectedV, c.expectedU, c.expectedV}));
  }
}

// Options 1 and 2 choose the vestiges and the silhouettes. 0 gives the mesh, and so do values
// outside the known ones, here 5 and -1.
TEST_F(ModelerDraw, TheDrawTypeOptionChoosesTheMode) {
  const struct {
    int drawType;
    const char* kernelCall;
  } cases[] = {
      {0, "CalculateMesh"}, {1, "GetVestiges"}, {2, "SilhouetteCurve"}, {5, "CalculateMesh"}, {-1, "CalculateMesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawType);
    Script::Reset();
    setDrawType(c.drawType);
    scriptBox(cube({0, 0, 0}, {200, 200, 200}));
    modeler_tools::ModelerDrawCtx context;
    ASSERT_TRUE(draw(context));
    // Checks all three operations, so a mode that also ran another one would fail. The name is
    // wrapped in a std::string to compare the text and not the pointers.
    for (const char* op : {"CalculateMesh", "GetVestiges", "SilhouetteCurve"})
      EXPECT_EQ(Script::Calls(op).empty(), std::string(op) != c.kernelCall) << op;
  }
}

TEST_F(ModelerDraw, IsolinesAreTheMeshPolygonsSampledFinerThanTheVisualSag) {
  scriptBox(cube({0, 0, 0}, {200, 200, 200}));
  Script::SetMesh([](const GkSolid&, GkMesh& mesh) {
    auto* square = new GkPolygon3D;
    // The points are in the kernel's coordinates, where the upper corner (200, 200, 200) is the
    // origin, so (-10, -10, 0) comes back as (190, 190, 200).
    for (const GkCartPoint3D& p : {GkCartPoint3D(-10, -10, 0), GkCartPoint3D(0, -10, 0), GkCartPoint3D(0, 0, 0)})
      square->AddPoint(p);
    mesh.AddPolygon(square);
    mesh.AddPolygon(new GkPolygon3D);
  });
  modeler_tools::ModelerDrawCtx context;
  ASSERT_TRUE(draw(context));
  // A polygon without points is a polyline without points.
  expectPolylines(context.polylines,
                  {{QVGePoint3d(190, 190, 200), QVGePoint3d(200, 190, 200), QVGePoint3d(200, 200, 200)}, {}});
  const auto meshes = Script::Calls("CalculateMesh");
  ASSERT_EQ(meshes.size(), 1u);
  // These are the values ahead of the wire counts, compared exactly. A change to a step or a form
  // flag passed to the kernel has to be made here as well.
  const std::vector<double> parameters = {1, 0.04, Math::deviateSag, 1e10, 0, 0, 1, 0, 1, 0, 1, 1};
  EXPECT_EQ(std::vector<double>(meshes[0].values.begin(), meshes[0].values.begin() + 12), parameters);
}

// --- silhouettes

TEST_F(ModelerDraw, EachSilhouetteCurveBecomesOnePolylineForTheViewportsView) {
  // The context's viewport decides the view vector handed to the kernel. Without one it is (0, 0,
  // 1); with one it is the record's direction as stored, so (1, -2, 3) arrives without being
  // normalized.
  setDrawType(2);
  const struct {
    const char* name;
    bool withViewport;
    QVGeVector3d direction;
    std::vector<double> view;
  } cases[] = {
      {"no viewport", false, {}, {0, 0, 1}},
      {"a viewport", true, {1, -2, 3}, {1, -2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script::Reset();
    scriptBox(cube({0, 0, 0}, {200, 200, 200}));
    // The bottom face gives two curves, the top face one.
    Script::SetSilhouette([](const GkFace& face, const GkVector3D&, RPArray<GkCurve3D>& curves) {
      // The callback tells the faces apart by height: in the kernel's coordinates the bottom lies
      // at z = -200 and the top at 0, so the test against -1 picks the bottom.
      GkCube box;
      face.GetGabarit(box);
      curves.Add(new GkLineSegment3D(box.min, box.max));
      if (box.min.z < -1)
        curves.Add(new GkLineSegment3D(box.max, box.min));
      return 0;
    });
    modeler_tools::ModelerDrawCtx context;
    context.viewport = c.withViewport ? viewport(c.direction, 0) : nullptr;
    ASSERT_TRUE(draw(context));
    // The order is face by face and, within a face, as the kernel added the curves. The two bottom
    // curves differ just in direction, so a swap or a reversal would show.
    expectPolylines(context.polylines, {{QVGePoint3d(0, 0, 0), QVGePoint3d(200, 200, 0)},
                                        {QVGePoint3d(200, 200, 0), QVGePoint3d(0, 0, 0)},
                                        {QVGePoint3d(0, 0, 200), QVGePoint3d(200, 200, 200)}});
    const auto calls = Script::Calls("SilhouetteCurve");
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
      // Five values are expected per call: the three of the view vector, then 0 and the version.
      // There is one call for each of the two faces.
      std::vector<double> expected = c.view;
      expected.push_back(0);  // a parallel view
      expected.push_back(double(Math::DefaultMathVersion()));
      EXPECT_EQ(call.values, expected);
    }
  }
}

TEST_F(ModelerDraw, AFaceTheKernelFailsOnEndsTheSilhouettesButNotTheDrawing) {
  setDrawType(2);
  scriptBox(cube({0, 0, 0}, {200, 200, 200}));
  // Counts the silhouette calls. The first returns 0 and succeeds; the second returns 3 and fails.
  int face = 0;
  Script::SetSilhouette([&face](const GkFace&, const GkVector3D&, RPArray<GkCurve3D>& curves) {
    // Curves made before a failure are freed all the same.
    curves.Add(new GkLineSegment3D({0, 0, 0}, {-1, -1, -1}));
    return face++ == 0 ? 0 : 3;
  });
  modeler_tools::ModelerDrawCtx context;
  EXPECT_TRUE(draw(context));
  // One polyline, from the first face: (0, 0, 0) becomes (200, 200, 200) and (-1, -1, -1) becomes
  // (199, 199, 199). The curve the second face made before failing is not drawn, yet draw still
  // returns true.
  expectPolylines(context.polylines, {{QVGePoint3d(200, 200, 200), QVGePoint3d(199, 199, 199)}});
  EXPECT_EQ(qvtest::loggedLines("gmk"),
            std::vector<std::string>{"[gmk] [warning] Fail to generate Silhouette curves"});
}

// --- vestiges

TEST_F(ModelerDraw, TheVestigePlacementFollowsTheViewAndItsTwist) {
  setDrawType(1);
  const double c5 = std::cos(0.5), s5 = std::sin(0.5);
  // The z axis is the normalized view direction and x is y cross z, which keeps the axes
  // right-handed. Looking down, (0,1,0) x (0,0,-1) = (-1,0,0). From the side, (3,0,0) becomes z =
  // (1,0,0) with y along world z, so x = (0,0,1) x (1,0,0) = (0,1,0). A twist of 0.5 turns x to
  // (cos 0.5, sin 0.5, 0).
  const struct {
    const char* name;
    bool withViewport;
    QVGeVector3d direction;
    double twist;
    // Axes x, y and z of the placement.
    std::vector<double> axes;
  } cases[] = {
      {"no viewport: the XY plane", false, {}, 0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"looking down: up is y", true, {0, 0, -1}, 0, {-1, 0, 0, 0, 1, 0, 0, 0, -1}},
      {"from the side", true, {3, 0, 0}, 0, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
      {"a negative twist leaves it", true, {0, 0, 1}, -0.5, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a tiny twist leaves it", true, {0, 0, 1}, 1e-11, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a twist turns it", true, {0, 0, 1}, 0.5, {c5, s5, 0, -s5, c5, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script::Reset();
    scriptBox(cube({0, 0, 0}, {200, 200, 200}));
    modeler_tools::ModelerDrawCtx context;
    context.viewport = c.withViewport ? viewport(c.direction, c.twist) : nullptr;
    ASSERT_TRUE(draw(context));
    const auto calls = Script::Calls("GetVestiges");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<double>& v = calls[0].values;
    ASSERT_EQ(v.size(), 24u);
    // The 24 recorded values are 3 for the origin, 9 for the axes and 12 for the switches. The
    // origin stays at zero in each view, since the model was moved there.
    EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 3), (std::vector<double>{0, 0, 0}));
    for (std::size_t i = 0; i < 9; ++i)
      EXPECT_NEAR(v[3 + i], c.axes[i], 1e-12) << "axis value " << i;
    // Parallel, one lump, the visibility switches, the default version, no boxes.
    const std::vector<double> rest = {0, 1, 1, 0, 1, 1, 0, 0, 0, double(Math::DefaultMathVersion()), 1, 0};
    // These are compared exactly, unlike the axes, which come from sines, cosines and normalizing
    // and so need a small tolerance.
    EXPECT_EQ(std::vector<double>(v.begin() + 12, v.end()), rest);
    const auto lumps = Script::Calls("GkLump");
    ASSERT_EQ(lumps.size(), 1u);
    // The call record holds doubles, so the largest unsigned long is converted in the expectation
    // too; on platforms where it has 64 bits the conversion rounds.
    EXPECT_EQ(lumps[0].values,
              (std::vector<double>{0, double(std::numeric_limits<unsigned long>::max()), 1, 1}));
  }
}

TEST_F(ModelerDraw, VisibleFaceCurvesAndBothKindsOfEdgeCurvesAreDrawnAtTheTopOfTheBox) {
  // Projected curves are flat, so the test fixes three things: which pieces are drawn, in what
  // order, and at what height they are put back.
  setDrawType(1);
  scriptBox(cube({10, 20, 30}, {210, 220, 230}));
  Script::SetVestiges([](const GkPlacement3D&, const RPArray<GkLump>& lumps, GkVEFVestiges& result) {
    ASSERT_EQ(lumps.Count(), 1u);
    auto* outline = new GkCurveVestige;
    outline->AddVisible(new GkLineSegment(GkCartPoint(-1, -2), GkCartPoint(-3, -4)));
    // Hidden pieces of face outlines are not drawn.
    outline->AddHidden(new GkLineSegment(GkCartPoint(-50, -50), GkCartPoint(-60, -60)));
    auto* face = new GkFaceVestige;
    face->AddCurveVestige(outline);
    result.AddFaceVestige(face);
    auto* edge = new GkCurveVestige;
    edge->AddVisible(new GkLineSegment(GkCartPoint(-5, -6), GkCartPoint(-7, -8)));
    // Hidden pieces of an edge are drawn, in contrast to those of a face outline. Each piece here
    // has its own coordinates, so a missing or extra one can be told from the polylines.
    edge->AddHidden(new GkLineSegment(GkCartPoint(-9, -10), GkCartPoint(-11, -12)));
    result.AddEdgeVestige(edge);
  });
  modeler_tools::ModelerDrawCtx context;
  ASSERT_TRUE(draw(context));
  // Maps a point of the projection to the drawing: x and y are shifted by the upper corner (210,
  // 220), and z is the top of the box, since height 0 in the kernel's coordinates is 230. So (-1,
  // -2) becomes (209, 218, 230).
  auto at = [](double x, double y) { return QVGePoint3d(x + 210, y + 220, 230); };
  expectPolylines(context.polylines, {{at(-1, -2), at(-3, -4)}, {at(-5, -6), at(-7, -8)}, {at(-9, -10), at(-11, -12)}},
                  1e-5);
}

// --- the sampling helpers

TEST_F(ModelerDraw, CurvesAreSampledIntoFloatTriples) {
  // Both curves live on the stack, so the helper may read them but must not take them over or free
  // them.
  GkLineSegment3D segment({1, 2, 3}, {4, 5, 6});
  GkArc3D arc(GkPlacement3D(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 1)), 10, 10, M_PI / 2);
  const GkCurve3D* curves[] = {&segment, &arc};
  modeler_tools::curve_type* out = nullptr;
  unsigned long count = 0;
  modeler_tools::getPointsOfCurves(curves, 2, out, count);
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(out[0].count, 2u);
  // A straight segment needs no points between its ends: two points, stored as six floats x, y, z,
  // x, y, z. The arc must get at least one more.
  EXPECT_EQ(std::vector<float>(out[0].points, out[0].points + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  ASSERT_GE(out[1].count, 3u);
  // The quarter circle from its start to its end, every point on it.
  for (std::uint64_t i = 0; i < out[1].count; ++i) {
    // Point i starts at float 3 * i. The tolerances here are wider than elsewhere because the
    // points are kept as floats.
    const float* p = out[1].points + 3 * i;
    EXPECT_NEAR(std::hypot(p[0], p[1]), 10, 1e-4);
  }
  EXPECT_NEAR(out[1].points[0], 10, 1e-5);
  // The index is the y of the last point: with 3 points it is 3 * 3 - 2 = 7, following x at 6. The
  // arc starts at (10, 0) and ends at (0, 10).
  EXPECT_NEAR(out[1].points[3 * out[1].count - 2], 10, 1e-5);
  // The release takes the count because each curve has its own points, and it sets the caller's
  // pointer to null.
  modeler_tools::relCurves(out, count);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ModelerDraw, SilhouettesOfFacesAreCollectedSampledAndFreed) {
  // The helpers are called directly, without a drawing, so the test owns the solid and the faces
  // stay where they were built, at z = 0 and z = 5.
  std::unique_ptr<GkSolid> solid(boxSolid(cube({0, 0, 0}, {5, 5, 5})));
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  Script::SetSilhouette([](const GkFace& face, const GkVector3D& view, RPArray<GkCurve3D>& curves) {
    GkCube box;
    face.GetGabarit(box);
    curves.Add(new GkLineSegment3D(box.min, box.max));
    // Ending the second curve at the view vector makes the direction the kernel received readable
    // from the result.
    curves.Add(new GkLineSegment3D(box.min, GkCartPoint3D(view.x, view.y, view.z)));
    // The top face fails after giving its curves.
    return box.min.z > 1 ? 1 : 0;
  });
  GkCurve3D** curves = nullptr;
  unsigned long count = 0;
  // The top face reports a failure, yet its two curves are returned along with the warning.
  // Whether to use them is left to the caller.
  modeler_tools::drawSilhouetteCurves(faces[1], curves, count, viewport(QVGeVector3d(0, 1, 0), 0));
  ASSERT_EQ(count, 2u);
  EXPECT_TRUE(curves[1]->EndPoint().IsEqual(GkCartPoint3D(0, 1, 0), 1e-12));
  EXPECT_EQ(qvtest::loggedLines("gmk"),
            std::vector<std::string>{"[gmk] [warning] Fail to generate Silhouette curves"});
  // The curves belong to the caller and are deleted one by one before relDraw releases the array
  // that held them; afterwards they could not be reached.
  for (unsigned long i = 0; i < count; ++i)
    delete curves[i];
  modeler_tools::relDraw(curves);
  EXPECT_EQ(curves, nullptr);

  const GkFace* both[] = {faces[0], faces[1]};
  modeler_tools::curve_type* out = nullptr;
  unsigned long total = 0;
  // This variant samples the curves and returns just their points, so there are no kernel curves
  // for the test to delete. The null viewport stands for the view (0, 0, 1).
  modeler_tools::getSilhouetteCurves(both, 2, out, total, nullptr);
  ASSERT_EQ(total, 4u);
  // Two curves per face put the top face at indexes 2 and 3. Curve 2 runs from (0, 0, 5) to (5, 5,
  // 5), and the second point of curve 3 is the default view vector.
  EXPECT_EQ(std::vector<float>(out[2].points, out[2].points + 6), (std::vector<float>{0, 0, 5, 5, 5, 5}));
  EXPECT_EQ(std::vector<float>(out[3].points + 3, out[3].points + 6), (std::vector<float>{0, 0, 1}));
  modeler_tools::relCurves(out, total);
}

TEST_F(ModelerDraw, EdgeCurvesAreSampledAndStayTheEdges) {
  GkLineSegment3D a({0, 0, 0}, {1, 0, 0});
  GkLineSegment3D b({0, 0, 0}, {0, 0, 2});
  GkCurveEdge first(a, nullptr, nullptr);
  GkCurveEdge second(b, nullptr, nullptr);
  const GkCurveEdge* edges[] = {&first, &second};
  modeler_tools::curve_type* out = nullptr;
  unsigned long count = 0;
  modeler_tools::getSurfaceIntersectionCurves(edges, 2, out, count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(std::vector<float>(out[1].points, out[1].points + 6), (std::vector<float>{0, 0, 0, 0, 0, 2}));
  modeler_tools::relCurves(out, count);
  // Checked after the samples are released: the helper reads the curves through the edges and must
  // leave them usable and owned as before.
  EXPECT_TRUE(first.GetCurve().EndPoint().IsEqual(GkCartPoint3D(1, 0, 0), 1e-12));
}

// --- the holder's side

class ModelerDrawEntities : public ModelerDraw {
 protected:
  template <class Entity>
  Entity* add() {
    // The new entity is handed to the database, so the returned pointer is for use and not for
    // deleting. EXPECT stands here because an ASSERT cannot be used in a function that returns a
    // value.
    auto* entity = new Entity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    QVDbModelerGeometryImpl::BinaryAcis acis;
    for (char c : kSat)
      acis.bytes.push_back(static_cast<unsigned char>(c));
    // Marks the bytes as the text form of a body, which kSat is.
    acis.binary = false;
    modelerOf(entity)->setAcis(acis);
    return entity;
  }
  // Gives null when the object's implementation is not a modeler geometry; add uses the result
  // unchecked, so its type has to be one that holds a body.
  static QVDbModelerGeometryImpl* modelerOf(QVDbObject* object) {
    return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
  }
  // As a member it outlives TearDown, so the live count is compared while the entities still
  // exist. An entity that kept kernel objects from a drawing would fail that check.
  qvtest::EntityDrawing drawing;
};

TEST_F(ModelerDrawEntities, TheHolderDrawsThePolylinesWithoutNormalsAndWithSurfaceDensities) {
  auto* solid = add<QVDb3dSolid>();
  auto* surface = add<QVDbExtrudedSurface>();
  // The densities are set on the implementation of the surface; the solid is given none and must
  // come out with counts of 1.
  auto* surfaceImpl = dynamic_cast<QVDbSurfaceImpl*>(modelerOf(surface));
  ASSERT_NE(surfaceImpl, nullptr);
  surfaceImpl->setUIsolineDensity(4);
  surfaceImpl->setVIsolineDensity(6);
  const struct {
    const char* name;
    QVDbEntity* entity;
    double u;
    double v;
  } cases[] = {{"a solid", solid, 1, 1}, {"a surface", surface, 5, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script::Reset();
    scriptBox(cube({0, 0, 0}, {200, 200, 200}));
    Script::SetMesh(diagonalMesh);
    // A new vectorizer per entity, so the single shape expected below belongs to this case alone.
    qvtest::ShapeVectorizer vectorizer(&drawing.db);
    ASSERT_TRUE(vectorizer.draw(c.entity));
    ASSERT_EQ(vectorizer.shapes().size(), 1u);
    const qvtest::DrawnShape& shape = vectorizer.shapes()[0];
    EXPECT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
    EXPECT_FALSE(shape.hasNormal);
    expectPolylines({shape.points}, {{QVGePoint3d(0, 0, 0), QVGePoint3d(200, 200, 200)}});
    const auto meshes = Script::Calls("CalculateMesh");
    ASSERT_EQ(meshes.size(), 1u);
    // Indexes 12 and 13 are u and v of the first face, after the twelve step and form values.
    EXPECT_EQ(meshes[0].values[12], c.u);
    EXPECT_EQ(meshes[0].values[13], c.v);
  }
}

// Extents are measured on the isolines whatever the drawing option: a view's
// outline or projection would make them those of the view (or none).
TEST_F(ModelerDrawEntities, ExtentsAreThoseOfTheBodyInEveryDrawingMode) {
  // No import is scripted here, so the sample texts themselves supply the geometry. The torus
  // reaches 5 + 1 = 6 in x and y and 1 in z; the sphere around (1, 2, 3) with radius 4 runs from 1
  // - 4 = -3 to 1 + 4 = 5 in x.
  const struct {
    const char* name;
    std::string body;
    QVGePoint3d min, max;
  } cases[] = {
      {"a torus", gmk::testing::TorusSat(0, 0, 0, 5, 1), {-6, -6, -1}, {6, 6, 1}},
      {"a sphere", gmk::testing::SphereSat(1, 2, 3, 4), {-3, -2, -1}, {5, 6, 7}},
      {"a cylinder seen along its axis", gmk::testing::CylinderSat(), {-2, -2, 0}, {2, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* solid = add<QVDb3dSolid>();
    QVDbModelerGeometryImpl::BinaryAcis acis;
    for (char ch : c.body)
      acis.bytes.push_back(static_cast<unsigned char>(ch));
    acis.binary = false;
    // Replaces the body that add stored, before the first extents are asked for.
    modelerOf(solid)->setAcis(acis);
    // The same solid is measured under the three options against the same corners, so an option
    // that leaked into the measuring would fail its own trace.
    for (int type : {0, 1, 2}) {
      SCOPED_TRACE(type);
      setDrawType(type);
      QVGeExtents3d extents;
      ASSERT_EQ(solid->getGeomExtents(extents), QVDB::eOk);
      // Within the sag of the stepped circles.
      expectNear(extents.minPoint(), c.min, 0.05);
      expectNear(extents.maxPoint(), c.max, 0.05);
    }
  }
}

TEST_F(ModelerDrawEntities, ADrawingTheKernelFailsIsReportedAndDrawsNothing) {
  auto* solid = add<QVDb3dSolid>();
  // An assembly code on another class makes the drawing fail at its first item, so no polyline
  // exists when the holder gets its result. That is why a null drawing target will do here.
  scriptModel([](GkModel& model) { model.AddItem(new Impostor(GkItem::kAssembly)); });
  EXPECT_FALSE(modelerOf(solid)->subWorldDraw(nullptr));
  // The holder reports under "core", in addition to what the drawing logs under "gmk".
  EXPECT_TRUE(qvtest::logged("core", "Fail to WorldDraw model"));
}

}  // namespace
