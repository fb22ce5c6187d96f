/*
 * Checks how drawing traits are stored, packed into bit words and read back, for the plain record,
 * the layer taker, the dummy, the interface's base answers and the world draw. Values usually go
 * in through one interface and are read through another, which shows whether both reach the same
 * storage. Small local subclasses supply just enough overrides to create objects. The draw flags
 * guard works by scope, so its tests close an inner block before they check what was restored.
 */
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiDummySubEntityTraits.h>
#include <QV/Gi/GiLayerTraitsData.h>
#include <QV/Gi/GiSubEntityTraitsData.h>
#include <QV/Gi/GiWorldDraw.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Lets the tests write line weights as plain numbers, including negative ones such as -2, without
// naming an enumerator.
QVDB::LineWeight weight(int value) { return static_cast<QVDB::LineWeight>(value); }

TEST(GiSubEntityTraitsData, FreshRecordHasTheDefaults) {
  QVGiSubEntityTraitsData traits;
  // The top byte of the colour word tells the kind of colour and the low byte holds the index, so
  // 0xC3000007 is the indexed colour 7 that color() reports below.
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC3000007u);
  EXPECT_EQ(traits.secondaryTrueColor().getRGBM(), 0xC3000007u);
  EXPECT_EQ(traits.color(), 7);
  EXPECT_TRUE(traits.layer().isNull());
  EXPECT_TRUE(traits.lineType().isNull());
  EXPECT_EQ(traits.fillType(), kQVGiFillNever);
  EXPECT_EQ(traits.lineWeight(), 0);
  EXPECT_EQ(traits.lineTypeScale(), 1.0);
  EXPECT_EQ(traits.thickness(), 0.0);
  EXPECT_EQ(traits.plotStyleNameType(), QVDB::kPlotStyleNameIsDictDefault);
  EXPECT_EQ(traits.transparency().value(), 0x020000FFu);
  EXPECT_EQ(traits.flags(), 0);
  EXPECT_EQ(traits.selFlags(), 0);
  EXPECT_EQ(traits.drawFlags(), 0u);
  EXPECT_EQ(traits.lockFlags(), 0u);
  EXPECT_EQ(traits.shadowFlags(), 0u);
  EXPECT_EQ(traits.mapper(), nullptr);
  EXPECT_EQ(traits.fill(), nullptr);
  EXPECT_TRUE(traits.isLayerVisible());
}

// Three fields share one word: the selection flags in the low byte, selection geometry in 0x100
// and sectionable in 0x200. A setter must touch its own bits alone. With all set the word is
// 0x3FF; dropping the geometry bit leaves 0x2FF, and dropping sectionable leaves 0x0FF.
TEST(GiSubEntityTraitsData, SelectionWordFieldsKeepEachOther) {
  QVGiSubEntityTraitsData traits;
  traits.setSelectionGeom(true);
  traits.setSectionable(true);
  // The input is wider than its field; selectionFlags() still answers no more than the low byte,
  // 0xFF.
  traits.setSelectionFlags(static_cast<QVGiSubEntityTraits::SelectionFlags>(0x1FF));
  EXPECT_EQ(traits.selFlags(), 0x3FF);
  EXPECT_EQ(traits.selectionFlags(), 0xFFu);
  traits.setSelectionGeom(false);
  EXPECT_EQ(traits.selFlags(), 0x2FF);
  traits.setSectionable(false);
  EXPECT_EQ(traits.selFlags(), 0x0FF);
  traits.setSelectionFlags(QVGiSubEntityTraits::kNoSelectionFlags);
  EXPECT_EQ(traits.selFlags(), 0);
}

TEST(GiSubEntityTraitsData, LayerStateBits) {
  struct Case {
    std::uint16_t flags;
    bool off, frozen, visible;
  };
  // Bit 0 means off and bit 1 means frozen. The layer is visible when both are clear, and
  // visibility() agrees with isLayerVisible().
  const Case cases[] = {{0, false, false, true}, {1, true, false, false}, {2, false, true, false},
                        {3, true, true, false}};
  for (const Case& c : cases) {
    QVGiSubEntityTraitsData traits;
    traits.setFlags(c.flags);
    EXPECT_EQ(traits.isLayerOff(), c.off) << c.flags;
    EXPECT_EQ(traits.isLayerFrozen(), c.frozen) << c.flags;
    EXPECT_EQ(traits.isLayerVisible(), c.visible) << c.flags;
    EXPECT_EQ(traits.visibility(), c.visible) << c.flags;
  }
}

TEST(GiSubEntityTraitsData, GeomVisibilityFlags) {
  struct Case {
    std::uint16_t word;
    unsigned flags;
  };
  // The answer starts at 15. Word bit 0x001 removes 10, 0x100 removes 5 and 0x002 removes 1, so
  // 0x003 gives 15 - 10 - 1 = 4 and 0x101 gives 0. Bit 0x004 overrides these and gives 1, as 0x007
  // and 0x105 show. The bits in 0x0F8 and 0x200 have no effect.
  const Case cases[] = {{0x000, 15}, {0x001, 5},  {0x101, 0},  {0x004, 1}, {0x100, 10},
                        {0x002, 14}, {0x003, 4},  {0x102, 10}, {0x007, 1}, {0x0F8, 15},
                        {0x200, 15}, {0x105, 1}};
  for (const Case& c : cases) {
    QVGiSubEntityTraitsData traits;
    traits.setSelFlags(c.word);
    EXPECT_EQ(traits.geomVisibilityFlags(), c.flags) << std::hex << c.word;
    EXPECT_EQ(traits.geomVisibilityFlags(false), c.flags) << std::hex << c.word;
    // Passing true yields the upper two bits of the four, moved down: 14 becomes 3 and 5 becomes
    // 1. The default argument behaves like false.
    EXPECT_EQ(traits.geomVisibilityFlags(true), c.flags >> 2) << std::hex << c.word;
  }
}

TEST(GiSubEntityTraitsData, ColorIndexFollowsTheColourRules) {
  QVGiSubEntityTraitsData traits;
  // Three indexes do not become an indexed colour but get a kind of their own in the top byte: 0,
  // 256 and 257. Index 1 shows the ordinary form again.
  traits.setColor(0);
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC1000000u);
  traits.setColor(256);
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC0000000u);
  traits.setColor(257);
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC8000000u);
  traits.setColor(1);
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC3000001u);
  // 258 is the first index refused and 0xFFFF the largest an unsigned short can hold.
  for (unsigned short bad : {static_cast<unsigned short>(258), static_cast<unsigned short>(0xFFFF)}) {
    try {
      traits.setColor(bad);
      FAIL() << bad;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid input: setColorIndex");
    }
    // The refused call must not have stored anything, so the colour from setColor(1) is still
    // there.
    EXPECT_EQ(traits.trueColor().getRGBM(), 0xC3000001u);
  }
}

// Records every setDrawFlags call.
class FlagTraits : public QVGiSubEntityTraits_ {
 public:
  // The return value is 0 and not the earlier flags, so a caller that wants to restore them has to
  // read drawFlags() before it sets new ones.
  unsigned int setDrawFlags(unsigned int flags) override {
    ++sets;
    value = flags;
    return 0;
  }
  unsigned int drawFlags() const override { return value; }
  // Public, so a test can change the flags without adding to the call count.
  unsigned int value = 0;
  int sets = 0;
};

// With nothing to add and nothing to remove, the guard makes no call on entry or on exit.
TEST(GiDrawFlagsHelper, TouchesNothingWithoutFlags) {
  FlagTraits traits;
  traits.value = 0x5;
  { QVGiDrawFlagsHelper guard(traits, 0, 0); }
  EXPECT_EQ(traits.sets, 0);
  EXPECT_EQ(traits.value, 0x5u);
}

TEST(GiDrawFlagsHelper, UnchangedFlagsAreNotRestored) {
  FlagTraits traits;
  traits.value = 0x5;
  {
    // Bit 0x1 is already set in 0x5 and bit 0x8 is already clear, so the result equals the old
    // flags and the guard has nothing to undo. That is why the 0x77 written inside the block
    // survives it.
    QVGiDrawFlagsHelper guard(traits, 0x1, 0x8);
    EXPECT_EQ(traits.sets, 0);
    traits.value = 0x77;
  }
  EXPECT_EQ(traits.sets, 0);
  EXPECT_EQ(traits.value, 0x77u);
}

TEST(GiDrawFlagsHelper, ChangedFlagsAreRestoredEvenAfterLaterChanges) {
  FlagTraits traits;
  traits.value = 0x5;
  {
    // The second argument is added and the third removed: 0x5 with 0x10 gives 0x15, and without
    // 0x1 it is 0x14.
    QVGiDrawFlagsHelper guard(traits, 0x10, 0x1);
    EXPECT_EQ(traits.value, 0x14u);
    traits.setDrawFlags(0xFF);
  }
  EXPECT_EQ(traits.value, 0x5u);
  // One call from the guard's constructor, one from the test and one from the guard's destructor.
  // The restored value is the one seen on entry, whatever was set in between.
  EXPECT_EQ(traits.sets, 3);
}

TEST(GiLayerTraitsTake, FreshTakerHasTheDefaults) {
  QVGiLayerTraitsTake take;
  // The taker implements two interfaces with overlapping member names, so the tests reach it
  // through one reference per interface to select the intended set.
  const QVGiLayerTraits& layer = take;
  const QVGiSubEntityTraits& sub = take;
  EXPECT_EQ(take.flags(), 0x00100000u);
  EXPECT_EQ(layer.lineweight(), -3);
  EXPECT_EQ(sub.lineWeight(), -3);
  EXPECT_EQ(layer.plotStyleNameType(), QVDB::kPlotStyleNameById);
  EXPECT_EQ(layer.transparency().value(), 0x020000FFu);
  EXPECT_EQ(sub.transparency().value(), 0x020000FFu);
  EXPECT_EQ(layer.color().getRGBM(), 0xC3000007u);
  EXPECT_EQ(sub.color(), 7);
  EXPECT_EQ(sub.fillType(), kQVGiFillNever);
  // Unlike the plain record, whose line type scale starts at 1.0, the taker starts at 0.0.
  EXPECT_EQ(sub.lineTypeScale(), 0.0);
  EXPECT_EQ(sub.thickness(), 0.0);
  EXPECT_TRUE(sub.layerId().isNull());
  EXPECT_EQ(sub.context(), nullptr);
}

// Colour, line weight, line type, transparency and plot style are stored once, so a value set on
// either side must be read from the other. Two separate copies would pass a test of one interface
// but fail here.
TEST(GiLayerTraitsTake, BothSidesShareTheStoredValues) {
  QVGiLayerTraitsTake take;
  QVGiLayerTraits& layer = take;
  QVGiSubEntityTraits& sub = take;
  layer.setColor(QVCmEntityColor(10, 20, 30));
  EXPECT_EQ(sub.trueColor(), QVCmEntityColor(10, 20, 30));
  EXPECT_EQ(layer.color(), QVCmEntityColor(10, 20, 30));
  // An index set on the entity side reaches the layer side as a full colour word, here 0xC3000003,
  // and replaces the RGB colour set before.
  sub.setColor(static_cast<unsigned short>(3));
  EXPECT_EQ(layer.color().getRGBM(), 0xC3000003u);
  EXPECT_EQ(sub.color(), 3);
  layer.setLineweight(weight(25));
  EXPECT_EQ(sub.lineWeight(), 25);
  sub.setLineWeight(weight(50));
  EXPECT_EQ(layer.lineweight(), 50);
  // The address is made up, so this id serves only as a value to compare and must not be opened.
  QVDbObjectId linetype(reinterpret_cast<QVDbStub*>(0x100));
  layer.setLinetype(linetype);
  EXPECT_EQ(sub.lineTypeId(), linetype);
  sub.setTransparency(QVCmTransparency(0x02000010));
  EXPECT_EQ(layer.transparency().value(), 0x02000010u);
  sub.setPlotStyleName(QVDB::kPlotStyleNameByBlock, linetype);
  EXPECT_EQ(layer.plotStyleNameType(), QVDB::kPlotStyleNameByBlock);
  EXPECT_EQ(layer.plotStyleNameId(), linetype);
}

TEST(GiLayerTraitsTake, MaterialIsStoredButNotAnswered) {
  QVGiLayerTraitsTake take;
  QVGiSubEntityTraits& sub = take;
  sub.setMaterial(QVDbObjectId(reinterpret_cast<QVDbStub*>(0x200)));
  // The value can be read from the public member alone, because materialId() throws instead of
  // returning it.
  EXPECT_EQ(take.m_material, QVDbObjectId(reinterpret_cast<QVDbStub*>(0x200)));
  EXPECT_THROW(sub.materialId(), std::logic_error);
}

// The setters accept values and drop them, while the getters give fixed answers. The colour word
// is therefore 0xC2000000 even after setColor(1), and drawFlags() stays 0 after setDrawFlags(5).
TEST(GiDummySubEntityTraits, AnswersWithoutStoring) {
  QVGiSubEntityTraits_ dummy;
  QVGiSubEntityTraits& traits = dummy;
  traits.setColor(static_cast<unsigned short>(1));
  traits.setLineWeight(weight(30));
  traits.setThickness(4.0);
  EXPECT_EQ(traits.trueColor().getRGBM(), 0xC2000000u);
  EXPECT_EQ(traits.fillType(), kQVGiFillNever);
  EXPECT_EQ(traits.lineWeight(), 0);
  EXPECT_EQ(traits.thickness(), 0.0);
  EXPECT_EQ(traits.setDrawFlags(5), 0u);
  EXPECT_EQ(traits.drawFlags(), 0u);
  EXPECT_EQ(traits.shadowFlags(), 0u);
  EXPECT_EQ(traits.setupForEntity(), 3u);
  EXPECT_EQ(traits.transparency().value(), 0u);
  QVDbObjectId id(reinterpret_cast<QVDbStub*>(0x10));
  // The call returns 1 but leaves the id passed in as it was, so the return value does not mean
  // that the id was filled.
  EXPECT_EQ(traits.getPlotStyleNameId(id), 1);
  EXPECT_EQ(id, QVDbObjectId(reinterpret_cast<QVDbStub*>(0x10)));
}

// The base answers of the traits interface, seen through an implementation
// that supplies only the pure operations.
class BaseTraits : public QVGiSubEntityTraits {
 public:
  void setColor(unsigned short) override {}
  void setTrueColor(const QVCmEntityColor&) override {}
  void setLayer(QVDbObjectId) override {}
  void setLineType(QVDbObjectId) override {}
  void setFillType(QVGiFillType) override {}
  // An override hides other base functions of the same name, so the using declaration after it
  // keeps the base overloads callable on this class.
  void setLineWeight(QVDB::LineWeight) override {}
  using QVGiSubEntityTraits::setLineWeight;
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override { return QVCmEntityColor(); }
  QVDbObjectId layerId() const override { return QVDbObjectId(); }
  QVDbObjectId lineTypeId() const override { return QVDbObjectId(); }
  QVGiFillType fillType() const override { return kQVGiFillNever; }
  QVDB::LineWeight lineWeight() const override { return weight(0); }
  double lineTypeScale() const override { return 0; }
  double thickness() const override { return 0; }
  void setSelectionMarker(long) override {}
};

TEST(GiSubEntityTraits, BaseAnswers) {
  BaseTraits traits;
  QVDbObjectId id(reinterpret_cast<QVDbStub*>(0x10));
  EXPECT_EQ(traits.getPlotStyleNameId(id), 0);
  EXPECT_EQ(id, QVDbObjectId(reinterpret_cast<QVDbStub*>(0x10)));
  // The interface itself answers 3 here, while the dummy traits override this with 0. The plot
  // style call differs too: 0 here, 1 for the dummy.
  EXPECT_EQ(traits.shadowFlags(), 3u);
  EXPECT_EQ(traits.setupForEntity(), 3u);
  EXPECT_EQ(traits.transparency().value(), 0u);
  EXPECT_EQ(traits.setDrawFlags(7), 0u);
  EXPECT_EQ(traits.drawFlags(), 0u);
  EXPECT_EQ(traits.setSelectionFlags(QVGiSubEntityTraits::kSelectionIgnore), 0u);
  EXPECT_EQ(traits.linePattern(), 0);
  EXPECT_EQ(traits.context(), nullptr);
  EXPECT_TRUE(traits.visualStyle().isNull());
  EXPECT_FALSE(traits.sectionable());
}

// A world draw that is its own traits object: subEntityTraits() returns the draw itself, and the
// cast is needed because the method is const but returns a mutable reference. Asking for geometry
// throws, so these tests can set traits but not draw.
class WorldDraw : public QVGiWorldDrawImpl {
 public:
  QVGiWorldGeometry& geometry() const override { throw std::logic_error("no geometry"); }
  QVGiSubEntityTraits& subEntityTraits() const override { return const_cast<WorldDraw&>(*this); }
};

TEST(GiWorldDrawImpl, NullContextIsRefusedAndThePreviousKept) {
  WorldDraw draw;
  EXPECT_EQ(draw.context(), nullptr);
  // A made-up address that is stored and compared, never dereferenced by the test.
  auto* context = reinterpret_cast<QVGiContext*>(0x40);
  draw.setContext(context);
  try {
    draw.setContext(nullptr);
    // Reached when nothing was thrown; without it, a call that silently accepted null would skip
    // the message check.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "There is no a valid context.");
  }
  EXPECT_EQ(draw.context(), context);
}

TEST(GiWorldDrawImpl, TraitsGoIntoTheRecord) {
  WorldDraw draw;
  // Setting through the interface and reading through traitsData() shows that the overrides write
  // into the record.
  QVGiSubEntityTraits& traits = draw;
  traits.setColor(static_cast<unsigned short>(1));
  traits.setLineWeight(weight(-2));
  traits.setThickness(2.5);
  traits.setLineTypeScale(3.0);
  traits.setFillType(kQVGiFillAlways);
  traits.setSelectionGeom(true);
  traits.setSectionable(true);
  // The result is 0 and not the old or new flags; the stored value has to be read with
  // drawFlags().
  EXPECT_EQ(traits.setDrawFlags(0x8000), 0u);
  EXPECT_EQ(traits.color(), 1);
  EXPECT_EQ(draw.traitsData().trueColor().getRGBM(), 0xC3000001u);
  EXPECT_EQ(traits.lineWeight(), -2);
  EXPECT_EQ(traits.thickness(), 2.5);
  EXPECT_EQ(traits.lineTypeScale(), 3.0);
  EXPECT_EQ(traits.fillType(), kQVGiFillAlways);
  EXPECT_TRUE(traits.selectionGeom());
  EXPECT_TRUE(traits.sectionable());
  EXPECT_EQ(traits.drawFlags(), 0x8000u);
  // Selection geometry (0x100) and sectionable (0x200) together.
  EXPECT_EQ(draw.traitsData().selFlags(), 0x300);
}

TEST(GiWorldDraw, DefaultAnswersAndNotImplementedOperations) {
  WorldDraw draw;
  QVGiWorldDraw& world = draw;
  EXPECT_EQ(world.deviation(kQVGiMaxDevForCircle, QVGePoint3d()), 0.0);
  EXPECT_FALSE(world.isDragging());
  EXPECT_FALSE(world.regenAbort());
  EXPECT_EQ(world.regenType(), kQVGiStandardDisplay);
  EXPECT_FALSE(world.secondaryCall());
  try {
    world.numberOfIsolines();
    FAIL();
  } catch (const std::logic_error& e) {
    // The message carries the name of the operation, so a failing caller can tell which one it
    // reached.
    EXPECT_EQ(std::string(e.what()), "The method or operation 'numberOfIsolines' is not implemented.");
  }
  EXPECT_THROW(world.rawGeometry(), std::logic_error);
}

}  // namespace
