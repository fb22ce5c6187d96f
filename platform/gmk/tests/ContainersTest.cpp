// The kernel's arrays, attributes and progress messages.
#include <gmk/GkArrays.h>
#include <gmk/GkColor.h>
#include <gmk/GkProgress.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The six inserts hold two repeats, the second 1 and the second 5, so four values stay, in rising
// order. Add tells a refusal by returning false.
TEST(GkArrays, TheSortedArrayRefusesDuplicates) {
  SSArray<int> sorted;
  for (int v : {5, 1, 3, 1, 5, 4})
    sorted.Add(v);
  EXPECT_EQ(sorted.vector(), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_FALSE(sorted.Add(3));
  // Find gives the zero-based place in sorted order: 4 is third in {1, 3, 4, 5}, hence 2. A value
  // not held gives -1.
  EXPECT_EQ(sorted.Find(4), 2);
  EXPECT_EQ(sorted.Find(2), -1);
}

// Counts live objects, so a delete made inside an array shows up as a lower number. Only the
// default constructor counts up, so objects must be handled by pointer: a copy would lower the
// count without having raised it.
struct Counted {
  static int alive;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(GkArrays, OwningArraysDeleteWhatLeavesThem) {
  {
    PArray<Counted> owned;
    for (int i = 0; i < 3; ++i)
      owned.Add(new Counted);
    owned.RemoveAt(0);
    EXPECT_EQ(Counted::alive, 2);
    // DetachAt hands the object over undeleted, so the count stays at 2 and the caller has to
    // delete it.
    Counted* kept = owned.DetachAt(0);
    EXPECT_EQ(Counted::alive, 2);
    delete kept;
    // RPArray only refers to its elements: Clear forgets the pointer, and the last object lives
    // until `owned` goes at the end of the block.
    RPArray<Counted> view;
    view.Add(owned[0]);
    view.Clear();
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
  Array2<int> grid(2, 3);
  grid(1, 2) = 7;
  EXPECT_EQ(grid.Rows(), 2u);
  EXPECT_EQ(grid.Columns(), 3u);
  EXPECT_EQ(grid(1, 2), 7);
}

TEST(GkAttributeContainer, HoldsOneAttributeOfEachType) {
  GkAttributeContainer attributes;
  attributes.SetSimpleAttribute(GkColor(0x00336699));
  attributes.SetSimpleAttribute(GkColor(0x00112233));
  ASSERT_EQ(attributes.Count(), 1u);
  auto* color = dynamic_cast<GkColor*>(attributes.SetSimpleAttribute(at_Color));
  ASSERT_TRUE(color);
  EXPECT_EQ(color->GetColor(), 0x00112233u);
  // Red is the lowest byte of the value and blue the third.
  EXPECT_EQ(color->Red(), 0x33);
  EXPECT_EQ(color->Blue(), 0x11);
  EXPECT_EQ(attributes.SetSimpleAttribute(at_WireCount), nullptr);
  // The wire counts of a face, taken by reference.
  auto* wires = new GkWireCount(4, 6);
  EXPECT_TRUE(attributes.AddAttribute(wires, true, false));
  EXPECT_EQ(wires->GetUseCount(), 1u);
  auto* other = new GkWireCount(1, 1);
  EXPECT_FALSE(attributes.AddAttribute(other, false, false));
  // A refused attribute gains no reference, so it still belongs to the caller, who deletes it.
  EXPECT_EQ(other->GetUseCount(), 0u);
  delete other;
  GkAttributeContainer copy(attributes);
  EXPECT_EQ(copy.Count(), 2u);
  EXPECT_EQ(static_cast<GkWireCount*>(copy.SetSimpleAttribute(at_WireCount))->GetV(), 6u);
}

// The visitor of the import's progress manager reads converter ids and texts.
class Visitor : public TStrVisitor<GkeProgBarId_Converters>, public TStrVisitor<std::wstring> {
 public:
  bool Visit(const GkeProgBarId_Converters& id) override {
    text = L"step " + std::to_wstring(int(id));
    return true;
  }
  bool Visit(const std::wstring& message) override {
    text = message;
    return true;
  }
  std::wstring text;
};

// Its Visit returns true, so a false result for a text message can only come from Accept finding
// no visitor of texts.
class IdsOnly : public TStrVisitor<GkeProgBarId_Converters> {
 public:
  bool Visit(const GkeProgBarId_Converters&) override { return true; }
};

TEST(GkProgress, MessagesAreReadByVisitorsOfTheirKind) {
  Visitor visitor;
  EXPECT_TRUE(GkConverterMessage(pbarId_Cnv_Create_Model).Accept(visitor));
  EXPECT_EQ(visitor.text, L"step 24");
  EXPECT_TRUE(GkTextMessage(L"Writing").Accept(visitor));
  EXPECT_EQ(visitor.text, L"Writing");
  IdsOnly ids;
  EXPECT_FALSE(GkTextMessage(L"Writing").Accept(ids));
  EXPECT_EQ(pbarId_Cnv_Beg, 19);
  EXPECT_EQ(pbarId_Cnv_End, 26);
}

}  // namespace
