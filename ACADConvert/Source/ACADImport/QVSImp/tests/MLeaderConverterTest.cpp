// Multileaders: the shelf read from the dogleg, the text's first line, the
// branches from the leader lines, and the sample multileader as a Tarven
// leader when its dogleg is the document's shelf, else as its macro; a
// multileader whose content is a block with an attribute as its macro.
#include "ACADRead/acadObj2.h"
#include "ACADRead/Wraplt.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Wrapper/OdDbMLeader.h>

#include <tarven/ApiCore.h>
#include <tvapi/LeaderTexts.h>
#include <tvhost/Host.h>

#include <QvPython.h>
#include <QvTestData.h>

#include <string>
#include <vector>

namespace {

using Dumper = OdDbMLeader_Dumper;

// The length of the vector does not matter, as (3, 0, 0) still gives the right shelf, but its line
// does: (1, 0.1, 0), only slightly off the axis, is refused just like a diagonal or a zero vector.
TEST(MLeaderShelf, ADirectionAlongAnAxisGivesItsShelf) {
  const struct {
    GkVector3D v;
    bool known;
    Dumper::ShelfDirection dir;
  } cases[] = {
      {GkVector3D(1, 0, 0), true, Dumper::RightShelf},  {GkVector3D(-1, 0, 0), true, Dumper::LeftShelf},
      {GkVector3D(0, 1, 0), true, Dumper::TopShelf},    {GkVector3D(0, -1, 0), true, Dumper::BottomShelf},
      {GkVector3D(3, 0, 0), true, Dumper::RightShelf},  {GkVector3D(0.7, 0.7, 0), false, Dumper::Unknown},
      {GkVector3D(0, 0, 0), false, Dumper::Unknown},    {GkVector3D(1, 0.1, 0), false, Dumper::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
    // A new leader for each case: a refused direction leaves m_dirX untouched, so the Unknown
    // expected in those rows is the value a leader starts with.
    Dumper::Leader leader;
    EXPECT_EQ(leader.SetShelfDirection(c.v), c.known);
    EXPECT_EQ(leader.m_dirX, c.dir);
  }
  // A direction not recognised leaves the one before.
  Dumper::Leader leader;
  leader.SetShelfDirection(GkVector3D(-1, 0, 0));
  leader.SetShelfDirection(GkVector3D(0.7, 0.7, 0));
  EXPECT_EQ(leader.m_dirX, Dumper::LeftShelf);
  // This leader was never given a line, so even index 0 is out of range and must throw.
  EXPECT_THROW(leader.GetLeaderLine(0), std::out_of_range);
}

// A break is either the code \P or a plain newline, and only the first one is consumed:
// "one\ntwo\Pthree" leaves "two\Pthree" with its second break intact. Without a break the result
// is false and both strings stay empty, so a caller has to take the whole text from the contents
// itself. A break at the very start still counts and gives an empty first line.
TEST(MLeaderText, TheFirstLineEndsAtTheEarlierBreak) {
  const struct {
    const wchar_t* contents;
    bool broken;
    const wchar_t* first;
    const wchar_t* rest;
  } cases[] = {
      {L"one\\Ptwo", true, L"one", L"two"},
      {L"one\ntwo\\Pthree", true, L"one", L"two\\Pthree"},
      {L"a\\Pb\nc", true, L"a", L"b\nc"},
      {L"single", false, L"", L""},
      {L"\\Ptail", true, L"", L"tail"},
  };
  for (const auto& c : cases) {
    std::wstring first, rest;
    EXPECT_EQ(Dumper::SplitFirstLine(c.contents, first, rest), c.broken);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(rest, c.rest);
  }
}

// The landing is the last vertex and the result runs from there to the first. With text it is
// dropped from four vertices (3 goes, 2, 1, 0 stay), while lines of three vertices or one keep all
// of theirs.
TEST(MLeaderBranch, RunsBackFromTheLandingAndLeavesItOutWithText) {
  std::vector<GkCartPoint3D> points;
  // Each x equals the vertex's index, so the list of x values below shows directly which vertices
  // were kept and in what order.
  for (int i = 0; i < 4; ++i)
    points.emplace_back(i, 2 * i, 0);
  const struct {
    std::size_t count;
    bool text;
    std::vector<double> xs;
  } cases[] = {
      {4, true, {2, 1, 0}}, {4, false, {3, 2, 1, 0}}, {3, true, {2, 1, 0}}, {1, true, {0}}, {0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.text ? " with text" : ""));
    const std::vector<GkCartPoint3D> line(points.begin(), points.begin() + c.count);
    std::vector<double> xs;
    for (const MathPointProp& p : Dumper::CreateAndFillPointArr(c.count ? c.count - 1 : 0, line, c.text))
      xs.push_back(p.m_x);
    EXPECT_EQ(xs, c.xs);
  }
}

TEST(MLeaderLines, AVertexThatDoesNotReadGivesNoLeader) {
  // Two lines of three vertices; `bad` names the vertex whose read fails.
  const struct {
    int badLine;
    int badVertex;
    bool countFails;
    bool read;
  } cases[] = {
      {-1, -1, false, true},
      {7, 1, false, false},
      {9, 0, false, false},
      {9, 2, false, false},
      {-1, -1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.badLine << "/" << c.badVertex << (c.countFails ? " count" : ""));
    Dumper::Leader leader;
    // The reader gets the line numbers and two callbacks, one for a line's vertex count and one
    // for a single vertex. Both report success as 0 and failure as another number.
    const bool read = Dumper::ReadLeaderLines(
        {7, 9},
        [&](int line, int& count) {
          // The count is filled in even when the call fails, so the failure can be noticed only by
          // the returned code.
          count = 3;
          return c.countFails && line == 9 ? 5 : 0;
        },
        [&](int line, int k, GkCartPoint3D& p) {
          // The point is left unassigned here, so a reader that ignored the code would store
          // whatever its own variable held.
          if (line == c.badLine && k == c.badVertex)
            return 3;
          // x is the line's number and y the vertex's position from 1, so a vertex that was really
          // read is never at the origin and can be traced to its source.
          p = GkCartPoint3D(line, k + 1, 0);
          return 0;
        },
        leader);
    EXPECT_EQ(read, c.read);
    // No line holds a vertex at the origin.
    for (const auto& line : leader.m_LeaderLines)
      for (const GkCartPoint3D& p : line.m_LinePoints)
        EXPECT_FALSE(p.x == 0 && p.y == 0);
    if (c.read) {
      ASSERT_EQ(leader.GetLeaderLinesCount(), 2u);
      EXPECT_EQ(leader.GetLeaderLine(1).m_LinePoints.size(), 3u);
      EXPECT_DOUBLE_EQ(leader.m_shelfpoint.x, 9);
      EXPECT_DOUBLE_EQ(leader.m_shelfpoint.y, 3);
    }
  }
}

// The multileader of the 2010 sample, read by the engine.
class SampleMLeader : public imptest::ConverterTest {
 protected:
  // Gives null when the sample is absent, does not read or holds no multileader, and the caller
  // treats all three as a missing sample. The database is kept in db_ so that it outlives this
  // call, as the multileader returned comes from it.
  OdDbMLeader* readSample() {
    const std::string full = qvtest::drawingsDir() + "/libredwg/test/test-data/2010/Leader.dwg";
    if (!imptest::fs::exists(full))
      return nullptr;
    db_ = std::make_unique<QVDbDatabase>(false, false);
    if (db_->ReadFile(std::wstring(full.begin(), full.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
      return nullptr;
    for (const QVDbObjectId& id : imptest::entityIds(*imptest::modelSpace(*db_))) {
      if (auto* found = dynamic_cast<OdDbMLeader*>(open(id)))
        return found;
    }
    return nullptr;
  }
  // Converts through the reader's usual entry point and checks that nothing is left open behind
  // it: the wrapper's stack is back at its former depth and as many groups were closed as opened.
  // These are EXPECTs, so the result is returned even if they fail.
  tvapi::IAPIObjectPtr convert(OdDbMLeader& multileader) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    const std::size_t depth = wrapper.StackDepth();
    tvapi::IAPIObjectPtr made = reading_->ReadEntity(multileader, true, true, false);
    EXPECT_EQ(wrapper.StackDepth(), depth);
    EXPECT_EQ(countEvents("group-open"), countEvents("group-close"));
    return made;
  }
};

TEST_F(SampleMLeader, ADoglegOfTheDocumentsShelfMakesATarvenLeader) {
  OdDbMLeader* multileader = readSample();
  if (!multileader) {
    if (qvtest::underCi())
      FAIL() << "sample missing";
    GTEST_SKIP() << "sample missing";
  }
  ASSERT_TRUE(multileader->enableDogleg());
  GrDocOpt* options = GrDocOpt::DocOpt();
  ASSERT_NE(options, nullptr);
  // The document's option is compared with the dogleg after scaling, so the length is multiplied
  // by the tuning's scale first. The same value serves both runs: plus 1 it must not match,
  // unchanged it must.
  const float shelf = float(multileader->doglegLength() * tuning_->GetScale());

  // Of another length: the macro of its geometry.
  options->SetReal(GrDocOpt::kLeaderShelfLength, shelf + 1);
  tvapi::IAPIObjectPtr macro = convert(*multileader);
  EXPECT_FALSE(tvapi::ILeaderPtr(macro));
  ASSERT_TRUE(tvapi::IMacroObjectPtr(macro));
  EXPECT_FALSE(tvhost::MacroObjects(macro).empty());

  options->SetReal(GrDocOpt::kLeaderShelfLength, shelf);
  // The leader lines are read a second time, directly by the dumper, to have the expected geometry
  // to hold against the converted object.
  OdDbMLeader_Dumper dumper;
  dumper.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  dumper.libtool = reader_->GetLibtool();
  ASSERT_TRUE(dumper.CheckRequirements(multileader));
  OdDbMLeader_Dumper::Leader lines;
  ASSERT_TRUE(dumper.GetLeader(multileader, lines, true));
  ASSERT_GT(lines.GetLeaderLinesCount(), 0u);

  // Must come after the option is set to the dogleg's length, since the conversion chooses between
  // leader and macro by it.
  tvapi::IAPIObjectPtr made = convert(*multileader);
  tvapi::ILeaderPtr leader{made};
  tvapi::IBranchsPtr branchs{made};
  ASSERT_TRUE(leader) << "a macro instead";
  EXPECT_NE(leader->GetShelfDirection(), tvapi::tvLSNone);
  ASSERT_EQ(branchs->GetCount(), lines.GetLeaderLinesCount());
  // From the landing point, where the shelf starts, to the arrow.
  EXPECT_DOUBLE_EQ(branchs->GetX0(), lines.m_shelfpoint.x);
  EXPECT_DOUBLE_EQ(branchs->GetY0(), lines.m_shelfpoint.y);
  for (std::size_t i = 0; i < lines.GetLeaderLinesCount(); ++i) {
    const std::vector<GkCartPoint3D>& vertices = lines.GetLeaderLine(i).m_LinePoints;
    // Coordinates lie flat as x, y, x, y, so at least four numbers mean at least two points. The
    // branch runs backwards, which puts the line's first vertex, the arrow, in the last pair.
    const std::vector<double> points = branchs->GetBranchPoints(i);
    ASSERT_GE(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[points.size() - 2], vertices.front().x);
    EXPECT_DOUBLE_EQ(points.back(), vertices.front().y);
  }
  // Its text is on the shelf somewhere.
  tvapi::ILeaderTextsPtr texts{made};
  ASSERT_TRUE(texts);
  std::wstring all;
  // The three places are joined because the test does not depend on which of them the converter
  // chose.
  for (auto place : {tvapi::tvLTAboveShelf, tvapi::tvLTBelowShelf, tvapi::tvLTShelfEnd})
    all += texts->GetLeaderText(place)->GetText();
  EXPECT_FALSE(all.empty());
}

// A multileader whose content is a block with an attribute, as an outside
// library writes it: its macro shows the attribute's value (and the
// sanitizer's leak check sees the attributes of the exploded block freed).
TEST_F(SampleMLeader, ABlockContentWithAnAttributeShowsItsValue) {
  QV_REQUIRE_EZDXF();
  const std::string file = path("tagged.dxf").string();
  // The block only defines NUM; the value A17 is set on the multileader. The script prints its
  // word after saving, so the output compared below shows that it ran to the end.
  const char* script = R"(
import sys, ezdxf
from ezdxf.math import Vec2
from ezdxf.render import mleader
doc = ezdxf.new('R2018', setup=True)
block = doc.blocks.new('TAGGED')
block.add_circle((0, 0), radius=2)
block.add_attdef('NUM', (0, 0), text='', dxfattribs={'height': 1.0})
ml = doc.modelspace().add_multileader_block(style='Standard')
ml.set_content(name='TAGGED', alignment=mleader.BlockAlignment.center_extents)
ml.set_attribute('NUM', 'A17')
ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-20, -10)])
ml.build(insert=Vec2(5, 2))
doc.saveas(sys.argv[1])
print('written')
)";
  ASSERT_EQ(qvtest::pythonOutput(script, qvtest::quote(file)), std::vector<std::string>{"written"});
  db_ = std::make_unique<QVDbDatabase>(false, false);
  ASSERT_EQ(db_->ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr), QVDB::eOk);
  OdDbMLeader* multileader = nullptr;
  // There is no break, so the last multileader would win, but the script adds just one.
  for (const QVDbObjectId& id : imptest::entityIds(*imptest::modelSpace(*db_)))
    if (auto* found = dynamic_cast<OdDbMLeader*>(open(id)))
      multileader = found;
  ASSERT_NE(multileader, nullptr);
  tvapi::IAPIObjectPtr made = convert(*multileader);
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  ASSERT_TRUE(document_->SaveAs(wpath("tagged.frw")));
  // The attribute's value is looked for in the bytes of the saved document, which shows that it
  // reached the macro's drawn text and survived saving.
  EXPECT_NE(readBytes(path("tagged.frw")).find("chars=\"A17\""), std::string::npos);
}

}  // namespace
