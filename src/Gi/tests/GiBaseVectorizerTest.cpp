/*
 * Checks how the base vectorizer turns drawables into metafile entities. A test gives fake
 * drawables their behaviour as lambdas, calls draw(), and then looks at the XML dump, the resolved
 * traits, the log or the stacks. The fixture's context supplies the layers, which have to be
 * registered before the draw that refers to them. Beyond the recorded output, the tests pin down
 * which entities are skipped, how traits pass from a block reference to its contents, and what
 * state remains after a drawable throws.
 */
#include "support/GiFakes.h"

#include <QV/Gi/GiClipBoundary.h>
#include <QV/Gi/GiPrimitiveTraits.h>
#include <QvLogCapture.h>
#include <QvRecordingXmlFiler.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qvgitest;
using Lines = std::vector<std::string>;

// The end points differ in x and y, so a dump shows which point landed in which field.
const QVGePoint3d kLine[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 2, 0)};

Lines dump(QVGiBaseVectorizer& vectorizer) {
  qvtest::RecordingXmlFiler filer;
  vectorizer.WriteXmlDump(filer);
  return filer.lines();
}

// The recorded primitive elements under the first entity, in order.
std::vector<std::string> elements(const Lines& lines) {
  std::vector<std::string> names;
  // rfind() at position 0 matches a prefix only, and 26 is the length of that prefix: "child
  // GiMetafile/GiEntity/Polyline" yields "Polyline". Value lines lack the leading "child " and are
  // passed over, as is the line of the entity itself.
  for (const std::string& line : lines)
    if (line.rfind("child GiMetafile/GiEntity/", 0) == 0)
      names.push_back(line.substr(26));
  return names;
}

// The context and the layers live as long as the test body, so a vectorizer created in a test can
// keep pointing at them. Logged lines are cleared before each test because several tests count
// them.
class GiBaseVectorizerTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  Layer* addLayer(std::uintptr_t n) {
    // The context keeps the address of this map node. std::map does not move its nodes, so the
    // pointer stays good when further layers are added.
    auto& layer = m_layers[n];
    m_context.layers[fakeId(n)] = &layer;
    return &layer;
  }

  Context m_context;
  std::map<std::uintptr_t, Layer> m_layers;
};

// A null drawable is answered with false and opens no entity; the dump still has its root element.
TEST_F(GiBaseVectorizerTest, NullDrawableRecordsNothing) {
  Vectorizer vectorizer(&m_context);
  EXPECT_FALSE(vectorizer.draw(nullptr));
  EXPECT_EQ(vectorizer.metafile().entities().size(), 0u);
  EXPECT_EQ(dump(vectorizer), (Lines{"child GiMetafile"}));
}

// Traits are written out again before the second primitive, including the weight and thickness
// that did not change in between. Switching from an index to a true colour replaces
// ColorIndexTrait by ColorTrait, whose word 0xC20A141E carries 10, 20 and 30 as 0A, 14 and 1E.
// Weight 211 appears as index 23.
TEST_F(GiBaseVectorizerTest, TopLevelEntityRecordsTraitsBeforeEachPrimitive) {
  Vectorizer vectorizer(&m_context);
  Drawable line(0x2A);
  line.name = L"first";
  line.setTraits = [](QVGiSubEntityTraits& t) {
    t.setColor(static_cast<unsigned short>(1));
    t.setLineWeight(lw(211));
    t.setThickness(2.0);
  };
  line.world = [](QVGiWorldDraw& draw) {
    draw.geometry().worldLine(kLine);
    draw.subEntityTraits().setTrueColor(QVCmEntityColor(10, 20, 30));
    draw.geometry().ray(kLine[0], kLine[1]);
  };
  EXPECT_TRUE(vectorizer.draw(&line));
  EXPECT_EQ(dump(vectorizer), (Lines{
                                  "child GiMetafile",
                                  "child GiMetafile/GiEntity",
                                  "GiMetafile/GiEntity WriteUInt64Hex handle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity WriteString name=first code=-1 inline",
                                  "child GiMetafile/GiEntity/ColorIndexTrait",
                                  "GiMetafile/GiEntity/ColorIndexTrait WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/ColorIndexTrait WriteUInt16 ColorIndex=1 code=-1",
                                  "child GiMetafile/GiEntity/LineWeightTrait",
                                  "GiMetafile/GiEntity/LineWeightTrait WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/LineWeightTrait WriteInt8 LineWeightIndex=23 code=-1",
                                  "child GiMetafile/GiEntity/Thickness",
                                  "GiMetafile/GiEntity/Thickness WriteDouble Value=2 code=-1",
                                  "child GiMetafile/GiEntity/Polyline",
                                  "GiMetafile/GiEntity/Polyline WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/Polyline WritePoint3d Point=0,0,0 code=-1",
                                  "GiMetafile/GiEntity/Polyline WritePoint3d Point=1,2,0 code=-1",
                                  "child GiMetafile/GiEntity/ColorTrait",
                                  "GiMetafile/GiEntity/ColorTrait WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/ColorTrait WriteColor Color=0xC20A141E code=-1",
                                  "child GiMetafile/GiEntity/LineWeightTrait",
                                  "GiMetafile/GiEntity/LineWeightTrait WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/LineWeightTrait WriteInt8 LineWeightIndex=23 code=-1",
                                  "child GiMetafile/GiEntity/Thickness",
                                  "GiMetafile/GiEntity/Thickness WriteDouble Value=2 code=-1",
                                  "child GiMetafile/GiEntity/Ray",
                                  "GiMetafile/GiEntity/Ray WriteUInt64Hex ownerEntityHandle=0x2A code=-1 inline",
                                  "GiMetafile/GiEntity/Ray WritePoint3d BasePoint=0,0,0 code=-1",
                                  "GiMetafile/GiEntity/Ray WritePoint3d ThroughPoint=1,2,0 code=-1",
                              }));
}

// The false from the world draw is also what draw() returns, although the polygon of the viewport
// draw was recorded. The drawable sets no traits, yet colour and weight elements still precede the
// primitive.
TEST_F(GiBaseVectorizerTest, WorldDrawFalseAsksForAViewportDrawIntoTheSameEntity) {
  Vectorizer vectorizer(&m_context);
  Drawable drawable;
  drawable.worldAnswer = false;
  drawable.viewport = [](QVGiViewportDraw& draw) { draw.geometry().polygon(2, kLine); };
  EXPECT_FALSE(vectorizer.draw(&drawable));
  EXPECT_EQ(drawable.viewportDraws, 1);
  EXPECT_EQ(elements(dump(vectorizer)), (Lines{"ColorIndexTrait", "LineWeightTrait", "Polygon"}));
}

// Resolution of the traits an entity sets, at the outermost level or inside a
// block reference (a compound drawable) whose traits are given too.
struct TraitCase {
  // Printed on failure, and it also steers the test: a text containing "forced" selects the
  // variant that locks the parent's colour.
  const char* what;
  bool inBlock;
  // Used only when inBlock is true; cases at the outermost level leave it null.
  std::function<void(QVGiSubEntityTraits&)> block;
  std::function<void(QVGiSubEntityTraits&)> entity;
  // For an indexed colour the low byte is the index, so 0xC3000001 is index 1.
  unsigned color;  // the colour word recorded
  int weight;
  QVDbObjectId layer;
};

// Each case names the raw traits and the values expected after resolution. The three layers differ
// in what they can pass on: 0x10 has a colour and a real weight, 0x20 has a colour but a by-layer
// weight, and 0x30 changes just the weight, again to by-layer.
TEST_F(GiBaseVectorizerTest, TraitResolution) {
  Layer* red = addLayer(0x10);
  red->color.setColorIndex(1);
  red->weight = lw(50);
  red->transparency = QVCmTransparency(0x02000040);
  Layer* zero = addLayer(0x20);
  zero->flags = 0x100000 | 0x20000;
  zero->color.setColorIndex(2);
  zero->weight = lw(-1);
  Layer* byLayerWeight = addLayer(0x30);
  byLayerWeight->weight = lw(-1);

  // The returned lambda runs long after this call has ended, so it holds n by value.
  const auto setLayer = [](std::uintptr_t n) { return [n](QVGiSubEntityTraits& t) { t.setLayer(fakeId(n)); }; };
  const TraitCase cases[] = {
      {"by block at the top is the foreground colour", false, nullptr,
       [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(0)); }, 0xC3000007, 0, QVDbObjectId()},
      {"by layer takes the layer's colour and weight", false, nullptr,
       [](QVGiSubEntityTraits& t) {
         // Colour 256 and weight -1 both defer to the layer, so layer 0x10 supplies index 1 and
         // weight 50.
         t.setLayer(fakeId(0x10));
         t.setColor(static_cast<unsigned short>(256));
         t.setLineWeight(lw(-1));
       },
       0xC3000001, 50, fakeId(0x10)},
      {"by block inside a red block reference", true,
       [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(1)); },
       [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(0)); }, 0xC3000001, 0, QVDbObjectId()},
      {"layer 0 inside a block takes the block's layer", true,
       [](QVGiSubEntityTraits& t) {
         t.setLayer(fakeId(0x10));
         t.setColor(static_cast<unsigned short>(3));
       },
       [](QVGiSubEntityTraits& t) {
         // The entity's layer 0x20 is replaced by the block's 0x10 before the by-layer colour is
         // looked up. The result is therefore index 1 from layer 0x10, not index 2 from 0x20 and
         // not the block's own index 3.
         t.setLayer(fakeId(0x20));
         t.setColor(static_cast<unsigned short>(256));
       },
       0xC3000001, 0, fakeId(0x10)},
      {"another layer inside a block stays", true, setLayer(0x30),
       [](QVGiSubEntityTraits& t) {
         // Here the entity's layer survives: the block sits on 0x30, but both the layer and the
         // colour come from 0x10.
         t.setLayer(fakeId(0x10));
         t.setColor(static_cast<unsigned short>(256));
       },
       0xC3000001, 0, fakeId(0x10)},
      {"by-block weight takes the block reference's resolved weight", true,
       [](QVGiSubEntityTraits& t) {
         // The block's own -1 resolves to layer 0x10's 50 first, and the nested -2 then picks up
         // that 50 instead of the raw -1.
         t.setLayer(fakeId(0x10));
         t.setLineWeight(lw(-1));
       },
       // The nested entity starts from the block reference's raw traits, its layer too.
       [](QVGiSubEntityTraits& t) { t.setLineWeight(lw(-2)); }, 0xC3000007, 50, fakeId(0x10)},
      {"by-layer weight on a by-layer layer is the default weight", false, nullptr,
       [](QVGiSubEntityTraits& t) {
         // The layer's weight is itself -1, so following it gives no number and the default 25
         // applies.
         t.setLayer(fakeId(0x30));
         t.setLineWeight(lw(-1));
       },
       0xC3000007, 25, fakeId(0x30)},
      {"by-block weight at the top is the default weight", false, nullptr,
       [](QVGiSubEntityTraits& t) { t.setLineWeight(lw(-2)); }, 0xC3000007, 25, QVDbObjectId()},
      {"the parent's forced colour wins", true,
       [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(5)); }, nullptr, 0xC3000005, 0,
       QVDbObjectId()},
  };
  for (const TraitCase& c : cases) {
    // A fresh vectorizer for each case keeps traits and lock flags of one case out of the next.
    Vectorizer vectorizer(&m_context);
    Drawable entity(7);
    entity.setTraits = c.entity;
    // Filled from inside the world draw, because the resolved traits of the entity are current
    // only while it is being drawn.
    QVGiSubEntityTraitsData seen;
    entity.world = [&](QVGiWorldDraw& draw) {
      draw.geometry().worldLine(kLine);
      seen = vectorizer.effectiveTraits();
    };
    if (!c.inBlock) {
      vectorizer.draw(&entity);
    } else {
      Drawable block(6);
      // The same bits as 0x5, which SkipRules uses for a block reference.
      block.attributes = 0x4 | 0x1;
      block.setTraits = c.block;
      if (std::string(c.what).find("forced") != std::string::npos) {
        // Replaces the null entity callback of this case. The entity asks for index 9, and the
        // lock set during the block's world draw makes the block's index 5 win.
        entity.setTraits = [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(9)); };
        block.world = [&](QVGiWorldDraw& draw) {
          // Lock flags reach the by-block traits through the raw record.
          const_cast<QVGiSubEntityTraitsData&>(vectorizer.traitsData())
              .setLockFlags(QVGiSubEntityTraitsData::kForceParentColor);
          // The nested draw has to come after the lock flags are set, since the entity's traits
          // are resolved against the block's during this call.
          draw.geometry().draw(&entity);
        };
      } else {
        block.world = [&](QVGiWorldDraw& draw) { draw.geometry().draw(&entity); };
      }
      vectorizer.draw(&block);
    }
    EXPECT_EQ(seen.trueColor().getRGBM(), c.color) << c.what;
    EXPECT_EQ(seen.lineWeight(), c.weight) << c.what;
    EXPECT_EQ(seen.layer(), c.layer) << c.what;
  }
}

// Whether a drawable is skipped depends on its attribute bits, the flags of its layer, the
// vectorizer flags and whether the context is plotting. An off layer hides a plain entity but not
// a block reference or a container, while a frozen layer hides the block reference too. The
// vectorizer flags 0x2, 0x8 and 0x4 lift the invisible, frozen and off rules in turn; 0x20 works
// the other way and lets an off layer hide a dimension.
TEST_F(GiBaseVectorizerTest, SkipRules) {
  Layer* frozen = addLayer(0x40);
  frozen->flags = 0x100000 | 0x40000;
  Layer* off = addLayer(0x50);
  off->flags = 0x100000 | 0x80000;
  Layer* unplotted = addLayer(0x60);
  // Without bit 0x100000 the layer is left out when plotting and drawn otherwise, as the last two
  // cases show.
  unplotted->flags = 0;
  struct Case {
    const char* what;
    unsigned attributes;
    // Zero stands for no layer and is turned into a null id below.
    std::uintptr_t layer;
    std::uint32_t flags;
    bool plotting;
    // Expected in three places at once: the result of draw(), the number of world draws and the
    // number of entities. A skipped drawable must not even be asked to draw.
    bool drawn;
  };
  const Case cases[] = {
      {"plain entity", 0x1, 0, 0, false, true},
      {"invisible", 0x11, 0, 0, false, false},
      {"invisible with 0x2", 0x11, 0, 0x2, false, true},
      {"frozen layer", 0x1, 0x40, 0, false, false},
      {"frozen layer with 0x8", 0x1, 0x40, 0x8, false, true},
      {"frozen block reference", 0x5, 0x40, 0, false, false},
      {"off layer", 0x1, 0x50, 0, false, false},
      {"off layer with 0x4", 0x1, 0x50, 0x4, false, true},
      {"block reference on an off layer", 0x5, 0x50, 0, false, true},
      {"container on an off layer", 0x2, 0x50, 0, false, true},
      {"dimension on an off layer", 0x85, 0x50, 0, false, true},
      {"dimension on an off layer with 0x20", 0x85, 0x50, 0x20, false, false},
      {"unplotted layer while plotting", 0x1, 0x60, 0, true, false},
      {"unplotted layer on screen", 0x1, 0x60, 0, false, true},
  };
  for (const Case& c : cases) {
    // The context is shared by the cases, so plotting is assigned every time rather than only when
    // true.
    m_context.plotting = c.plotting;
    Vectorizer vectorizer(&m_context);
    vectorizer.setVectorizerFlags(c.flags);
    Drawable entity;
    entity.attributes = c.attributes;
    entity.setTraits = [&](QVGiSubEntityTraits& t) { t.setLayer(c.layer ? fakeId(c.layer) : QVDbObjectId()); };
    EXPECT_EQ(vectorizer.draw(&entity), c.drawn) << c.what;
    EXPECT_EQ(entity.worldDraws, c.drawn ? 1 : 0) << c.what;
    EXPECT_EQ(vectorizer.metafile().entities().size(), c.drawn ? 1u : 0u) << c.what;
  }
}

// No layer is registered under 0x99. The entity is drawn all the same, and the resolved layer
// traits fall back to flags 0x100000 and weight -3.
TEST_F(GiBaseVectorizerTest, LayerThatCannotBeOpenedCountsAsVisible) {
  Vectorizer vectorizer(&m_context);
  Drawable entity;
  entity.setTraits = [](QVGiSubEntityTraits& t) { t.setLayer(fakeId(0x99)); };
  EXPECT_TRUE(vectorizer.draw(&entity));
  EXPECT_EQ(vectorizer.effectiveLayerTraits().flags(), 0x100000u);
  EXPECT_EQ(vectorizer.effectiveLayerTraits().m_lineWeight, -3);
}

// The line recorded before the exception goes away with its entity, and the error is logged once
// instead of leaving draw(). The second drawable shows that the vectorizer can still record
// afterwards.
TEST_F(GiBaseVectorizerTest, FailingEntityIsLoggedOnceAndLeavesNothing) {
  Vectorizer vectorizer(&m_context);
  Drawable failing;
  failing.world = [](QVGiWorldDraw& draw) {
    draw.geometry().worldLine(kLine);
    throw std::runtime_error("broken");
  };
  EXPECT_FALSE(vectorizer.draw(&failing));
  EXPECT_EQ(vectorizer.metafile().entities().size(), 0u);
  EXPECT_EQ(qvtest::loggedLines("gi"), (Lines{"[gi] [error] Error during draw() in QVGiBaseVectorizer"}));
  Drawable good;
  good.world = [](QVGiWorldDraw& draw) { draw.geometry().worldLine(kLine); };
  EXPECT_TRUE(vectorizer.draw(&good));
  EXPECT_EQ(vectorizer.metafile().entities().size(), 1u);
}

// Children of a container become entities of their own inside the container's entity. One that
// fails can thus be dropped whole without touching its neighbours or the container's later
// geometry.
TEST_F(GiBaseVectorizerTest, FailingNestedDrawableCostsOnlyItself) {
  // A layout's block (a container) with three entities; the second cannot
  // even give its attributes, the third fails while drawing.
  Drawable first(2), broken(3), failing(4), block(1);
  first.world = [](QVGiWorldDraw& draw) { draw.geometry().worldLine(kLine); };
  // Throws before any geometry, while the attributes are collected. Nested, this is logged and
  // skipped; the same failure at the outermost level leaves draw().
  broken.setTraits = [](QVGiSubEntityTraits&) { throw std::logic_error("damaged"); };
  failing.world = [](QVGiWorldDraw& draw) {
    draw.geometry().worldLine(kLine);
    throw std::logic_error("damaged");
  };
  block.attributes = 0x2;
  block.world = [&](QVGiWorldDraw& draw) {
    draw.geometry().draw(&first);
    draw.geometry().draw(&broken);
    draw.geometry().draw(&failing);
    draw.geometry().worldLine(kLine);
  };
  Vectorizer vectorizer(&m_context);
  EXPECT_TRUE(vectorizer.draw(&block));
  ASSERT_EQ(vectorizer.metafile().entities().size(), 1u);
  const QVGiEntity* recorded = vectorizer.metafile().entities()[0];
  // The first child entity and the block's own line (its two traits and the polyline).
  ASSERT_EQ(recorded->items().size(), 4u);
  // The cast relies on the first item being the child entity; its handle 2 is the id given to the
  // drawable named first.
  EXPECT_EQ(static_cast<const QVGiEntity*>(recorded->items()[0])->Handle(), 2u);
  // One line for each of the two failing children.
  EXPECT_EQ(qvtest::loggedLines("gi").size(), 2u);
  // Both pointers must be back to null, which shows that the nesting was unwound past the
  // exceptions.
  EXPECT_EQ(vectorizer.currentDrawableDesc(), nullptr);
  EXPECT_EQ(vectorizer.CurrentGiEntity(), nullptr);
}

// In contrast to a container, a block reference has its nested geometry recorded straight into its
// own entity. There is no child entity to discard, so the polyline drawn before the exception
// stays, followed by the reference's own line: three elements from each.
TEST_F(GiBaseVectorizerTest, FailingDrawableInsideABlockReferenceKeepsWhatItRecorded) {
  Drawable nested(5), reference(4);
  nested.world = [](QVGiWorldDraw& draw) {
    draw.geometry().worldLine(kLine);
    throw std::logic_error("damaged");
  };
  reference.attributes = 0x5;
  reference.setTraits = [](QVGiSubEntityTraits& t) { t.setColor(static_cast<unsigned short>(1)); };
  reference.world = [&](QVGiWorldDraw& draw) {
    draw.geometry().draw(&nested);
    draw.geometry().worldLine(kLine);
  };
  Vectorizer vectorizer(&m_context);
  EXPECT_TRUE(vectorizer.draw(&reference));
  EXPECT_EQ(elements(dump(vectorizer)), (Lines{"ColorIndexTrait", "LineWeightTrait", "Polyline", "ColorIndexTrait",
                                               "LineWeightTrait", "Polyline"}));
  EXPECT_EQ(qvtest::loggedLines("gi").size(), 1u);
  // The block reference's raw traits are back after its nested drawable.
  EXPECT_EQ(vectorizer.traitsData().color(), 1);
}

// At the outermost level an exception from the attributes reaches the caller. The descriptor is
// still reset and no entity stays behind.
TEST_F(GiBaseVectorizerTest, FailingAttributesAtTheTopLeaveDraw) {
  Vectorizer vectorizer(&m_context);
  Drawable broken;
  broken.setTraits = [](QVGiSubEntityTraits&) { throw std::logic_error("damaged"); };
  EXPECT_THROW(vectorizer.draw(&broken), std::logic_error);
  EXPECT_EQ(vectorizer.currentDrawableDesc(), nullptr);
  EXPECT_EQ(vectorizer.metafile().entities().size(), 0u);
}

// Outside draw() there is no entity to record into, so the geometry calls answer false.
// pushModelTransform() answers false as well, yet the stack does grow to 2. Two pops against that
// one push still leave one entry: the bottom one is not removed.
TEST_F(GiBaseVectorizerTest, GeometryOutsideDrawRecordsNothingButTransformsPush) {
  Vectorizer vectorizer(&m_context);
  EXPECT_FALSE(vectorizer.worldLine(kLine));
  EXPECT_FALSE(vectorizer.circle(QVGePoint3d(), 1.0, QVGeVector3d::kZAxis));
  QVGeMatrix3d a = QVGeMatrix3d::kIdentity;
  a(0, 3) = 5.0;
  EXPECT_FALSE(vectorizer.pushModelTransform(a));
  EXPECT_EQ(vectorizer.modelTransforms().size(), 2u);
  EXPECT_TRUE(vectorizer.popModelTransform());
  EXPECT_TRUE(vectorizer.popModelTransform());
  EXPECT_EQ(vectorizer.modelTransforms().size(), 1u);
}

// The stack holds accumulated products, whereas the metafile holds each matrix as it was passed
// in. The order is a * b: x = 1 is doubled by b and then shifted by a, giving 7, where the reverse
// order would give 12.
TEST_F(GiBaseVectorizerTest, TransformStackHoldsProductsAndRecordsTheGivenMatrices) {
  QVGeMatrix3d a = QVGeMatrix3d::kIdentity;
  // Row 0, column 3 is the x translation.
  a(0, 3) = 5.0;
  QVGeMatrix3d b = QVGeMatrix3d::kIdentity;
  b(0, 0) = 2.0;
  QVGiClipBoundary boundary;
  boundary.m_Points.push_back(QVGePoint2d(0, 0));
  boundary.m_Points.push_back(QVGePoint2d(10, 5));
  Vectorizer vectorizer(&m_context);
  Drawable drawable;
  QVGeMatrix3d top;
  QVGePoint3d moved(1, 1, 1);
  drawable.world = [&](QVGiWorldDraw& draw) {
    EXPECT_TRUE(draw.geometry().pushModelTransform(a));
    EXPECT_TRUE(draw.geometry().pushModelTransform(b));
    // Copied during the draw, because the pops below take the product off the stack again.
    top = vectorizer.modelTransforms().back();
    vectorizer.convertPointsToWorldCoords(&moved, 1);
    EXPECT_TRUE(draw.geometry().pushClipBoundary(&boundary));
    // The stack keeps the caller's pointer rather than a copy, so the boundary has to live until
    // it is popped.
    EXPECT_EQ(vectorizer.clipBoundaries().back(), &boundary);
    EXPECT_TRUE(draw.geometry().popClipBoundary());
    draw.geometry().popModelTransform();
    draw.geometry().popModelTransform();
  };
  vectorizer.draw(&drawable);
  EXPECT_EQ(top, a * b);
  EXPECT_EQ(moved.x, 7.0);
  EXPECT_EQ(vectorizer.clipBoundaries().size(), 0u);
  const Lines lines = dump(vectorizer);
  EXPECT_EQ(elements(lines), (Lines{"Transform", "Transform", "PushClipBoundary", "PopClipBoundary", "PopTransform",
                                    "PopTransform"}));
  // This is a as it was given, three rows of four numbers with the 5 at the end of the first row.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "GiMetafile/GiEntity/Transform WriteString Matrix=1 0 0 5 0 1 0 0 0 0 1 0  code=-1"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "GiMetafile/GiEntity/PushClipBoundary WriteString Points=0 0;10 5; code=-1"),
            lines.end());
}

TEST_F(GiBaseVectorizerTest, ConvertPointsLeavesPointsAloneWithoutATransform) {
  Vectorizer vectorizer(&m_context);
  QVGePoint3d p(1, 2, 3);
  vectorizer.convertPointsToWorldCoords(&p, 1);
  vectorizer.pushModelTransform(QVGeMatrix3d::kIdentity);
  vectorizer.convertPointsToWorldCoords(&p, 1);
  EXPECT_EQ(p.x, 1.0);
}

// Setters raise a bit for what they change, and effectiveTraits() uses the bits up while
// resolving, which is why the test calls it whenever it wants to start again from 0.
TEST_F(GiBaseVectorizerTest, ChangeBitsAreSetOnlyByRealChanges) {
  Vectorizer vectorizer(&m_context);
  QVGiSubEntityTraits& traits = vectorizer;
  vectorizer.effectiveTraits();
  // Index 7 is already the current colour, so no bit appears.
  traits.setColor(static_cast<unsigned short>(7));
  EXPECT_EQ(vectorizer.traitsChangedFlags(), 0u);
  traits.setColor(static_cast<unsigned short>(3));
  EXPECT_EQ(vectorizer.traitsChangedFlags(), QVGiBaseVectorizer::kColorChanged);
  vectorizer.effectiveTraits();
  traits.setColor(static_cast<unsigned short>(3));
  EXPECT_EQ(vectorizer.traitsChangedFlags(), 0u);
  // These three bits are stored, as the next check shows, but do not count as a change. Adding bit
  // 1 to the same word afterwards does.
  traits.setDrawFlags(0x10000 | 0x80000 | 0x20000000);
  EXPECT_EQ(vectorizer.traitsChangedFlags(), 0u);
  EXPECT_EQ(traits.drawFlags(), 0x20090000u);
  traits.setDrawFlags(0x20090001);
  EXPECT_EQ(vectorizer.traitsChangedFlags(), QVGiBaseVectorizer::kDrawFlagsChanged);
  // Only copied, not resolved again.
  EXPECT_EQ(vectorizer.effectiveTraits().drawFlags(), 0x20090001u);
  traits.setLineWeight(lw(13));
  traits.setTransparency(QVCmTransparency(0x02000001));
  EXPECT_EQ(vectorizer.traitsChangedFlags(),
            QVGiBaseVectorizer::kLineWeightChanged | QVGiBaseVectorizer::kTransparencyChanged);
  try {
    traits.setColor(static_cast<unsigned short>(300));
    FAIL();
  } catch (const std::logic_error&) {
  }
  // The refused index 300 leaves the colour at 3, but the colour bit is up even so. It was down
  // before the attempt, since effectiveTraits() had cleared it and only weight and transparency
  // changed later.
  EXPECT_EQ(traits.color(), 3);
  EXPECT_TRUE(vectorizer.traitsChangedFlags() & QVGiBaseVectorizer::kColorChanged);
  // With false as second argument the call lowers the bits in the mask. Without arguments it
  // raises all 23 of them, 0x7FFFFF.
  vectorizer.setEntityTraitsDataChanged(0xFFFF, false);
  EXPECT_EQ(vectorizer.traitsChangedFlags(), 0u);
  vectorizer.setEntityTraitsDataChanged();
  EXPECT_EQ(vectorizer.traitsChangedFlags(), 0x7FFFFFu);
}

// Each accepted call moves the current marker to the previous one, even when the value repeats.
// After 5, 5, 8 the previous marker is 5 and the current one 8. With kIgnoreSelectionMarkers set,
// the 9 changes nothing.
TEST_F(GiBaseVectorizerTest, SelectionMarkers) {
  Vectorizer vectorizer(&m_context);
  QVGiSubEntityTraits& traits = vectorizer;
  traits.setSelectionMarker(5);
  EXPECT_EQ(vectorizer.currentSelectionMarker(), 5);
  EXPECT_EQ(vectorizer.previousSelectionMarker(), 0);
  traits.setSelectionMarker(5);
  EXPECT_EQ(vectorizer.previousSelectionMarker(), 5);
  traits.setSelectionMarker(8);
  EXPECT_EQ(vectorizer.previousSelectionMarker(), 5);
  EXPECT_EQ(vectorizer.currentSelectionMarker(), 8);
  vectorizer.setVectorizerFlags(QVGiBaseVectorizer::kIgnoreSelectionMarkers);
  traits.setSelectionMarker(9);
  EXPECT_EQ(vectorizer.currentSelectionMarker(), 8);
}

// The extrusion is the unit normal of the plane times the thickness, and null when the thickness
// is zero or the plane is undefined.
TEST_F(GiBaseVectorizerTest, ExtrusionOfThePlaneOfTwoVectors) {
  Vectorizer vectorizer(&m_context);
  QVGiSubEntityTraits& traits = vectorizer;
  EXPECT_EQ(vectorizer.extrusion(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0)), nullptr);
  traits.setThickness(-3.0);
  // The cross product is (0, 0, 10). Scaled to length 1 and multiplied by -3 it gives z = -3, so
  // the lengths of the input vectors do not matter.
  const QVGeVector3d* e = vectorizer.extrusion(QVGePoint3d(), QVGeVector3d(2, 0, 0), QVGeVector3d(0, 5, 0));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->z, -3.0);
  // Parallel vectors span no plane and have no normal.
  EXPECT_EQ(vectorizer.extrusion(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(2, 0, 0)), nullptr);
  e = vectorizer.extrusion(QVGeVector3d(0, 0, 4));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->z, -3.0);
  e = vectorizer.extrusion(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 0, 0));
  ASSERT_NE(e, nullptr);
  // Only the length is checked, as the direction of the normal depends on the order of the three
  // points.
  EXPECT_NEAR(std::fabs(e->z), 3.0, 1e-12);
}

// Each operation must throw a logic_error whose message contains its own name, so the name in the
// table is compared with the text.
TEST_F(GiBaseVectorizerTest, NotImplementedOperationsNameThemselves) {
  Vectorizer vectorizer(&m_context);
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"rowOfDots", [&] { vectorizer.rowOfDots(1, QVGePoint3d(), QVGeVector3d()); }},
      {"setMapper", [&] { vectorizer.setMapper(nullptr); }},
      {"setFill", [&] { vectorizer.setFill(nullptr); }},
      {"viewport", [&] { vectorizer.viewport(); }},
      {"polygon", [&] { vectorizer.polygon(1, kLine, nullptr); }},
      {"setExtents", [&] { static_cast<const QVGiBaseVectorizer&>(vectorizer).setExtents(nullptr); }},
  };
  for (const auto& call : calls) {
    try {
      call.second();
      // Unlike FAIL(), this does not return from the test, so the remaining operations are still
      // tried.
      ADD_FAILURE() << call.first;
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The method or operation '") + call.first + "' is not implemented.");
    }
  }
  QVGiSubEntityTraitsData record;
  EXPECT_THROW(vectorizer.setEffectiveTraits(record, nullptr), std::logic_error);
}

// Both draw interfaces are bases of the one vectorizer and must hand out the same geometry and
// traits objects, or traits set through one would not affect primitives drawn through the other.
TEST_F(GiBaseVectorizerTest, DrawInterfaceAnswers) {
  Vectorizer vectorizer(&m_context);
  QVGiWorldDraw& world = vectorizer;
  QVGiViewportDraw& viewport = vectorizer;
  EXPECT_EQ(world.context(), &m_context);
  EXPECT_EQ(&world.geometry(), &viewport.geometry());
  EXPECT_EQ(&world.subEntityTraits(), &viewport.subEntityTraits());
  EXPECT_EQ(world.regenType(), kQVGiStandardDisplay);
  EXPECT_FALSE(world.regenAbort());
  EXPECT_EQ(viewport.deviation(kQVGiMaxDevForCurve, QVGePoint3d()), 0.0);
}

TEST(GiMetafile, NullEntityIsNotAdded) {
  QVGiMetafile metafile;
  EXPECT_EQ(metafile.AddGiEntity(nullptr), nullptr);
  EXPECT_EQ(metafile.entities().size(), 0u);
}

// The index is the position in the list of standard weights. Anything not in the list gives 0, be
// it a negative special value, 7 or 212, and so does weight 0 itself.
TEST(GiLineWeightIndex, StandardWeights) {
  const std::pair<int, int> cases[] = {{5, 1},  {9, 2},  {100, 17}, {211, 23}, {0, 0},
                                       {-1, 0}, {-2, 0}, {-3, 0},   {7, 0},    {212, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(lineWeightIndex(lw(c.first)), c.second) << c.first;
}

}  // namespace
