// The per-scale geometry of multileaders: the content states and what moves
// between them, the plane and its fallbacks, deep copies, the DWG record of
// versions without and with the R2010 fields and the counts a damaged record
// names, the DXF block framed and unframed through the reader's states, the
// dump, the per-scale object's forms, and the context blocks of the shared
// drawings' multileaders read and written back.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Leaders/DbMLeaderAnnotContextImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Record = QVDbMLeaderAnnotContextImpl;
using Style = QVDbMLeaderStyle;

QVCmColor rgb(int r, int g, int b) {
  QVCmColor color;
  color.setRGB(static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b));
  return color;
}

// The method differs from by-block, which is the default of a line, so this colour is a value that
// the DXF writer has to put out.
QVCmColor byLayer() {
  QVCmColor color;
  color.setColorMethod(QVCmEntityColor::kByLayer);
  return color;
}

// A root with two lines, breaks on the landing and on a segment, values off
// their defaults.
ML_LeaderRoot sampleRoot(int index) {
  ML_LeaderRoot root;
  root.m_lastLeaderPoint = true;
  root.m_baseVector = true;
  // The index shifts the connection point, so that two roots of one record can be told apart after
  // a read.
  root.m_connectionPoint = QVGePoint3d(1.0 + index, 2.0, 0.0);
  root.m_direction = QVGeVector3d(-1.0, 0.0, 0.0);
  root.m_breakStartPoints.push_back(QVGePoint3d(0.5, 2.0, 0.0));
  root.m_breakEndPoints.push_back(QVGePoint3d(0.75, 2.0, 0.0));
  root.m_leaderIndex = index;
  root.m_landingDistance = 0.36;
  root.m_attachmentDirection = 1;
  // The first line has every optional field off its default, while the second differs from the
  // defaults only in its by-layer colour. Together they cover fields that are written and fields
  // that are left out.
  for (int l = 0; l < 2; ++l) {
    ML_Leader line;
    line.m_points.push_back(QVGePoint3d(5.0 + l, 6.0, 0.0));
    line.m_points.push_back(QVGePoint3d(7.0, 8.0 + l, 0.0));
    QvDbMLeaderBreaks::BreakInfo entry;
    // The break belongs to segment 1 and holds one pair of points, a start and an end. The lists
    // of starts and ends are parallel.
    entry.m_segment = 1;
    entry.m_startPoints.push_back(QVGePoint3d(5.5, 6.5, 0.0));
    entry.m_endPoints.push_back(QVGePoint3d(5.75, 6.75, 0.0));
    line.m_breaks.push_back(entry);
    line.m_leaderLineIndex = l;
    line.m_leaderRootIndex = index;
    line.m_leaderType = l == 0 ? 2 : 1;
    line.m_lineColor = l == 0 ? rgb(9, 8, 7) : byLayer();
    line.m_lineWeight = l == 0 ? 30 : -2;
    line.m_arrowSize = l == 0 ? 0.25 : 0.0;
    line.m_overrideFlags = l == 0 ? 5u : 0u;
    root.m_leaders.push_back(line);
  }
  return root;
}

// Appends two roots, so r should be a new record. Content other than text or block adds no content
// object and leaves what r already holds.
void fillSample(Record& r, Style::ContentType content) {
  r.m_leaderRoots.push_back(sampleRoot(0));
  r.m_leaderRoots.push_back(sampleRoot(1));
  r.m_overallScale = 2.0;
  r.m_contentBasePoint = QVGePoint3d(10.0, 11.0, 0.0);
  r.m_textHeight = 0.18;
  r.m_arrowHeadSize = 0.2;
  r.m_landingGap = 0.09;
  r.m_textLeftAttachment = 1;
  r.m_textRightAttachment = 3;
  r.m_textAlignType = 2;
  r.m_attachmentType = 0;
  r.m_basePoint = QVGePoint3d(1.0, 1.0, 0.0);
  r.m_baseDirection = QVGeVector3d(0.0, 1.0, 0.0);
  r.m_baseVertical = QVGeVector3d(-1.0, 0.0, 0.0);
  r.m_normalReversed = true;
  r.m_textTopAttachment = 2;
  r.m_textBottomAttachment = 4;
  if (content == Style::kMTextContent) {
    // newContent returns a common base pointer; the cast is right only because it follows the kind
    // that was asked for.
    auto* text = static_cast<MLContent_Text*>(r.newContent(content));
    text->m_text = L"Note";
    text->m_location = QVGePoint3d(12.0, 13.0, 0.0);
    text->m_rotation = 0.5;
    text->m_boundaryWidth = 4.0;
    text->m_lineSpacingStyle = 2;
    text->m_textColor = rgb(1, 2, 3);
    text->m_alignment = 2;
    text->m_flowDirection = 1;
    text->m_backgroundScaleFactor = 1.5;
    text->m_backgroundTransparency = 0x02000040u;
    text->m_backgroundFillEnabled = true;
    text->m_columnType = 2;
    text->m_columnWidth = 3.0;
    text->m_columnSizes.push_back(1.0);
    text->m_columnSizes.push_back(2.0);
    text->m_wordBreak = true;
  } else if (content == Style::kBlockContent) {
    auto* block = static_cast<MLContent_Block*>(r.newContent(content));
    block->m_location = QVGePoint3d(3.0, 4.0, 0.0);
    block->m_scale = QVGeScale3d(2.0, 2.0, 1.0);
    block->m_rotation = 0.25;
    block->m_blockColor = rgb(4, 5, 6);
    // The last column of the matrix holds the translation, which repeats the location (3,4) of the
    // block.
    block->m_transformation.entry[0][3] = 3.0;
    block->m_transformation.entry[1][3] = 4.0;
  }
}

// The record's DXF groups, which show every field that is filed.
std::vector<std::string> dxfLines(const Record& r, bool unframed, int version = 33) {
  RecordingDxfFiler out;
  out.setVersion(version);
  r.dxfOutFields(&out, unframed);
  return out.lines();
}

// Which fields appear depends on the version, so two records may only be compared through lines of
// the same version.
std::vector<std::string> dwgLines(const Record& r, int version) {
  RecordingDwgFiler out;
  out.setVersion(version);
  r.dwgOutFields(&out);
  return out.lines();
}

// The classes are registered before each test, so that objects such as the per-scale data have
// their class description.
class MLeaderContexts : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// ============================================================ model

TEST_F(MLeaderContexts, ANewRecordHoldsItsDefaultsAndNoContent) {
  // The text attachments at the top and the bottom start at 9, the value that an R2007 record
  // leaves in place because it does not carry them.
  Record r;
  EXPECT_EQ(r.m_overallScale, 1.0);
  EXPECT_EQ(r.m_attachmentType, 1);
  EXPECT_EQ(r.m_textTopAttachment, 9);
  EXPECT_EQ(r.m_textBottomAttachment, 9);
  EXPECT_TRUE(r.m_leaderRoots.empty());
  EXPECT_FALSE(r.hasContent());
  EXPECT_EQ(r.getContent(Style::kMTextContent), nullptr);
  // These defaults also decide the DXF output: a line field that equals its default is not
  // written, and the reader relies on a new line already holding it.
  ML_Leader line;
  EXPECT_EQ(line.m_lineColor.colorMethod(), QVCmEntityColor::kByBlock);
  EXPECT_EQ(line.m_leaderType, 1);
  EXPECT_EQ(line.m_lineWeight, -2);
}

// One record holds at most one content object. Asking for the kind it already has returns the same
// object with its values, asking for another kind drops the old one, and the two flags and the
// type number change along with it.
TEST_F(MLeaderContexts, ContentMovesBetweenItsStates) {
  Record r;
  r.m_baseDirection = QVGeVector3d(0.0, 1.0, 0.0);
  auto* text = static_cast<MLContent_Text*>(r.newContent(Style::kMTextContent));
  ASSERT_NE(text, nullptr);
  // A new text takes its direction from the base direction of the record, so that has to be set
  // before the content is made.
  EXPECT_EQ(text->m_direction, QVGeVector3d(0.0, 1.0, 0.0));
  EXPECT_TRUE(r.m_hasTextContent);
  EXPECT_EQ(r.m_contentType, 2);
  EXPECT_TRUE(r.hasContent());
  // Marks the object, so that the next call can be seen to return it and not a fresh one.
  text->m_text = L"kept";
  EXPECT_EQ(r.newContent(Style::kMTextContent), text);
  EXPECT_EQ(text->m_text, QVDB::String(L"kept"));
  EXPECT_EQ(r.getContent(Style::kBlockContent), nullptr);

  auto* block = static_cast<MLContent_Block*>(r.newContent(Style::kBlockContent));
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(r.m_hasTextContent);
  EXPECT_TRUE(r.m_hasBlockContent);
  EXPECT_EQ(r.m_contentType, 1);
  // A block content without a block record shows nothing.
  EXPECT_FALSE(r.hasContent());

  // None of these kinds has a content object. Kind 3 keeps its number in the record, while the
  // unknown 7 falls back to 0. The first round starts from a block content, which has to go.
  const struct {
    short type;
    short contentType;
  } empties[] = {{0, 0}, {3, 3}, {7, 0}};
  for (const auto& c : empties) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(r.newContent(static_cast<Style::ContentType>(c.type)), nullptr);
    EXPECT_EQ(r.m_contentType, c.contentType);
    EXPECT_FALSE(r.m_hasTextContent || r.m_hasBlockContent);
    EXPECT_FALSE(r.hasContent());
  }
  // Goes back to a text first, so that clearContent has something to remove.
  r.newContent(Style::kMTextContent);
  r.clearContent();
  EXPECT_EQ(r.m_contentType, 0);
  EXPECT_EQ(r.getContent(Style::kMTextContent), nullptr);
}

// updatePlane builds the plane from the base point and the two axes. Without a direction it takes
// a perpendicular of the vertical, and without either axis it takes the x axis.
TEST_F(MLeaderContexts, PlaneFallsBackWhereAnAxisIsZero) {
  const struct {
    const char* name;
    QVGeVector3d direction;
    QVGeVector3d vertical;
    QVGeVector3d u;
  } cases[] = {
      {"both zero", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
      {"vertical zero", {0, 2, 0}, {0, 0, 0}, {0, 1, 0}},
      {"direction zero", {0, 0, 0}, {0, 3, 0}, QVGeVector3d(0, 1, 0).perpVector()},
      {"both given", {2, 0, 0}, {0, 2, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record r;
    r.m_basePoint = QVGePoint3d(1.0, 2.0, 3.0);
    r.m_baseDirection = c.direction;
    r.m_baseVertical = c.vertical;
    r.updatePlane();
    QVGePoint3d origin;
    QVGeVector3d u;
    QVGeVector3d v;
    r.m_plane.getCoordSystem(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(QVGePoint3d(1.0, 2.0, 3.0)));
    // Parallel vectors are enough, since the given axes are not of unit length: a direction of
    // (0,2,0) is expected to give an axis along (0,1,0).
    EXPECT_TRUE(u.isParallelTo(c.u)) << u.x << "," << u.y << "," << u.z;
    EXPECT_TRUE(u.isPerpendicularTo(v));
    // The stored axes stay as they were.
    EXPECT_EQ(r.m_baseDirection, c.direction);
  }
}

// copyFrom takes over the roots, the content, the default flag and the values, but not the scale
// id, because the target stays the record of its own scale.
TEST_F(MLeaderContexts, CopyIsDeepAndKeepsTheTargetsScale) {
  for (Style::ContentType content : {Style::kMTextContent, Style::kBlockContent, Style::kNoneContent}) {
    SCOPED_TRACE(static_cast<int>(content));
    Record source;
    fillSample(source, content);
    source.m_isDefault = true;
    Record target;
    // A made-up id that only serves as a value to compare. The test does not open it.
    const QVDbObjectId ownScale = QVDbObjectId(reinterpret_cast<QVDbStub*>(0x10));
    target.m_scaleId = ownScale;
    // The target starts with a text of its own, so the copy also has to replace or remove content
    // that was there before.
    target.newContent(Style::kMTextContent);
    target.copyFrom(&source);
    EXPECT_EQ(target.m_scaleId, ownScale);
    EXPECT_TRUE(target.m_isDefault);
    // The scale ids differ and the groups are still equal, so the scale is not part of this block.
    EXPECT_EQ(dxfLines(target, false), dxfLines(source, false));
    EXPECT_EQ(target.m_contentType, source.m_contentType);
    if (content != Style::kNoneContent) {
      // Different addresses show that the content object was duplicated and not shared between the
      // records.
      EXPECT_NE(target.getContent(content), source.getContent(content));
      EXPECT_NE(target.getContent(content), nullptr);
    }
    // Changing the copy leaves the source alone.
    target.m_leaderRoots[0].m_leaders[0].m_points[0] = QVGePoint3d(-1.0, -1.0, -1.0);
    target.m_leaderRoots[0].m_leaders[0].m_breaks[0].m_startPoints[0] = QVGePoint3d(-2.0, 0.0, 0.0);
    EXPECT_EQ(source.m_leaderRoots[0].m_leaders[0].m_points[0], QVGePoint3d(5.0, 6.0, 0.0));
    EXPECT_EQ(source.m_leaderRoots[0].m_leaders[0].m_breaks[0].m_startPoints[0], QVGePoint3d(5.5, 6.5, 0.0));
  }
  // Copying a line by itself uses its copy constructor, which has to take the first value and the
  // list of breaks along.
  ML_Leader line;
  line.m_firstValue = 0.5;
  line.m_breaks.push_back(QvDbMLeaderBreaks::BreakInfo());
  const ML_Leader copy = line;
  EXPECT_EQ(copy.m_firstValue, 0.5);
  EXPECT_EQ(copy.m_breaks.size(), 1u);
}

// setScale throws a logic_error, so a caller cannot mistake the call for a finished change of
// scale.
TEST_F(MLeaderContexts, ScaleChangeIsNotImplemented) {
  Record r;
  EXPECT_THROW(r.setScale(nullptr, nullptr, 2.0, true), std::logic_error);
}

// ============================================================ DWG

TEST_F(MLeaderContexts, EmptyRecordsDwgFormByVersion) {
  Record r;
  // The stream in its order: no roots, the scale 1, then the remaining values. An empty record
  // still writes every fixed field, as the reader finds them by their position.
  const std::vector<std::string> common = {
      "Int32 0",       "Double 1",      "Point3d 0,0,0", "Double 0",      "Double 0",         "Double 0",
      "Int16 0",       "Int16 0",       "Int16 0",       "Int16 1",       "Bool 0",           "Bool 0",
      "Point3d 0,0,0", "Vector3d 0,0,0", "Vector3d 0,0,0", "Bool 0"};
  EXPECT_EQ(dwgLines(r, 27), common);
  // Version 29 adds the two text attachments at the very end, so the earlier part is the same in
  // both versions.
  std::vector<std::string> r2010 = common;
  r2010.push_back("Int16 9");
  r2010.push_back("Int16 9");
  EXPECT_EQ(dwgLines(r, 29), r2010);
}

// Version 27 stands for the records without the R2010 fields and 29 for those with them. Writer
// and reader must be set to the same version, because nothing in the stream tells which fields it
// holds.
TEST_F(MLeaderContexts, DwgRecordReadsBackForEachContentAndVersion) {
  for (int version : {27, 29}) {
    for (Style::ContentType content : {Style::kMTextContent, Style::kBlockContent, Style::kNoneContent}) {
      SCOPED_TRACE(std::to_string(version) + " content " + std::to_string(content));
      Record source;
      fillSample(source, content);
      RecordingDwgFiler out;
      out.setVersion(version);
      source.dwgOutFields(&out);
      Record target;
      // A text is already there, so reading a block or no content has to replace it.
      target.newContent(Style::kMTextContent);
      RecordingDwgFiler in(out.items());
      in.setVersion(version);
      ASSERT_EQ(target.dwgInFields(&in), QVDB::eOk);
      // Nothing may be left over: the reader has taken exactly as many items as the writer put
      // out.
      EXPECT_EQ(in.remaining(), 0u);
      EXPECT_EQ(dwgLines(target, version), dwgLines(source, version));
      EXPECT_EQ(target.m_contentType, content);
      EXPECT_EQ(target.m_leaderRoots[1].m_leaders[0].m_leaderRootIndex, 1);
      if (version == 27) {
        // The R2010 fields are not in the stream and keep their defaults.
        EXPECT_EQ(target.m_leaderRoots[0].m_leaders[0].m_leaderType, 1);
        EXPECT_EQ(target.m_textTopAttachment, 9);
      } else {
        EXPECT_EQ(target.m_leaderRoots[0].m_leaders[0].m_leaderType, 2);
        EXPECT_EQ(target.m_leaderRoots[0].m_leaders[0].m_lineColor.color(), rgb(9, 8, 7).color());
      }
    }
  }
}

// A set text flag promises a text object. Here the flag is set by hand over a block content, and
// each of the three writers throws a runtime_error instead of writing a record that breaks this
// rule.
TEST_F(MLeaderContexts, TextFlagWithoutTextIsRefusedByTheWriters) {
  Record r;
  r.newContent(Style::kBlockContent);
  r.m_hasTextContent = true;
  RecordingDwgFiler dwg;
  EXPECT_THROW(r.dwgOutFields(&dwg), std::runtime_error);
  RecordingDxfFiler dxf;
  EXPECT_THROW(r.dxfOutFields(&dxf, false), std::runtime_error);
  qvtest::RecordingXmlFiler xml;
  EXPECT_THROW(r.WriteXmlDump(xml), std::runtime_error);
}

// Breaks are written as pairs of a start and an end. The first root has two starts and one end,
// its first line one start and two ends, so each gives one pair and the extra point is dropped.
TEST_F(MLeaderContexts, BreakListsOfUnequalLengthPairUpToTheShorter) {
  Record r;
  fillSample(r, Style::kNoneContent);
  r.m_leaderRoots[0].m_breakStartPoints.push_back(QVGePoint3d(9.0, 9.0, 9.0));
  r.m_leaderRoots[0].m_leaders[0].m_breaks[0].m_endPoints.push_back(QVGePoint3d(8.0, 8.0, 8.0));
  RecordingDwgFiler out;
  out.setVersion(29);
  r.dwgOutFields(&out);
  Record back;
  RecordingDwgFiler in(out.items());
  in.setVersion(29);
  ASSERT_EQ(back.dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(back.m_leaderRoots[0].m_breakStartPoints.size(), 1u);
  EXPECT_EQ(back.m_leaderRoots[0].m_breakEndPoints.size(), 1u);
  EXPECT_EQ(back.m_leaderRoots[0].m_leaders[0].m_breaks[0].m_endPoints.size(), 1u);
  // The DXF writer pairs the points in the same way, so the unpaired start (9,9,9) must not appear
  // there either.
  for (const std::string& line : dxfLines(r, false))
    EXPECT_EQ(line.find("9,9,9"), std::string::npos);
}

TEST_F(MLeaderContexts, DwgCountsBeyondTheDataLeftEndTheRead) {
  Record source;
  fillSample(source, Style::kMTextContent);
  RecordingDwgFiler out;
  out.setVersion(29);
  source.dwgOutFields(&out);
  const std::vector<DwgItem> items = out.items();
  // The places of the counts: roots, the first root's breaks and lines, the
  // first line's points and break entries, the column sizes.
  std::vector<size_t> counts;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == DwgItem::Int32 && (i == 0 || i == 5 || i == 9 || i == 10 || i == 13))
      counts.push_back(i);
  // With no count found the loop below would do nothing and the test would pass without testing.
  ASSERT_FALSE(counts.empty());
  for (size_t index : counts) {
    // 2^30 is far more than the recorded stream holds, and -1 is no count at all. One count is
    // damaged at a time, and the read has to report an error instead of going on with it.
    for (std::int64_t value : {std::int64_t{1} << 30, std::int64_t{-1}}) {
      SCOPED_TRACE(std::to_string(index) + " " + std::to_string(value));
      std::vector<DwgItem> damaged = items;
      damaged[index].integer = value;
      Record target;
      RecordingDwgFiler in(damaged);
      in.setVersion(29);
      EXPECT_EQ(target.dwgInFields(&in), QVDB::eDwgObjectImproperlyRead);
    }
  }
}

// ============================================================ DXF

std::vector<DxfItem> written(const Record& r, bool unframed, int version = 33) {
  // The groups are kept as items, which can be given to a reading filer, unlike the lines of
  // dxfLines.
  RecordingDxfFiler out;
  out.setVersion(version);
  r.dxfOutFields(&out, unframed);
  return out.items();
}

// Framed means that the block opens with its 300 and closes with its 301; unframed leaves both
// out, as in a per-scale object. The reading filer is given no version, so the reader has to
// manage with the groups that come.
TEST_F(MLeaderContexts, DxfBlockReadsBackFramedAndUnframed) {
  for (int version : {27, 33}) {
    for (Style::ContentType content : {Style::kMTextContent, Style::kBlockContent, Style::kNoneContent}) {
      for (bool unframed : {false, true}) {
        SCOPED_TRACE(std::to_string(version) + " content " + std::to_string(content) + (unframed ? " unframed" : ""));
        Record source;
        fillSample(source, content);
        Record target;
        RecordingDxfFiler in(written(source, unframed, version));
        ASSERT_EQ(target.dxfInFields(&in, unframed), QVDB::eOk);
        // With nothing left, the reader has also taken the closing group of a framed block and
        // would leave a following entity part untouched.
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_EQ(dxfLines(target, unframed, version), dxfLines(source, unframed, version));
        EXPECT_EQ(target.m_contentType, content);
        EXPECT_EQ(target.m_leaderRoots.size(), 2u);
      }
    }
  }
}

// A framed read accepts either the opening 300 or the overall scale (40) as its first group. Any
// other first group, such as the 41 below, gives eInvalidInput, while a stream without groups
// counts as an empty block and gives eOk.
TEST_F(MLeaderContexts, FramedBlockMayStartWithTheOverallScale) {
  Record source;
  fillSample(source, Style::kMTextContent);
  std::vector<DxfItem> items = written(source, false);
  // Makes sure that the group taken away is the opening of the frame, which leaves the 40 in
  // front.
  ASSERT_EQ(items.front().code, 300);
  items.erase(items.begin());
  Record target;
  RecordingDxfFiler in(items);
  ASSERT_EQ(target.dxfInFields(&in, false), QVDB::eOk);
  EXPECT_EQ(dxfLines(target, false), dxfLines(source, false));

  Record refused;
  RecordingDxfFiler other({DxfItem::ofDouble(41, 1.0), DxfItem::ofDouble(40, 2.0)});
  EXPECT_EQ(refused.dxfInFields(&other, false), QVDB::eInvalidInput);
  Record empty;
  RecordingDxfFiler none(std::vector<DxfItem>{});
  EXPECT_EQ(empty.dxfInFields(&none, false), QVDB::eOk);
}

// A line leaves out its type, colour, weight and other settings when they hold the defaults. That
// loses nothing only as long as the defaults of the writer and those of a new line agree.
TEST_F(MLeaderContexts, LineFieldsAtTheirDefaultsAreLeftOutAndReadBackTheSame) {
  Record source;
  fillSample(source, Style::kNoneContent);
  ML_Leader& plain = source.m_leaderRoots[0].m_leaders[1];
  // The sample gives this line a by-layer colour, the one setting that would still be written.
  plain.m_lineColor = ML_Leader::byBlockColor();
  std::vector<DxfItem> items = written(source, true);
  // The second line of the first root: from its 304 to its 305.
  int lines = 0;
  // The second 304 belongs to the first root, because each sample root has two lines. The loop
  // collects from there up to the closing 305 and stops.
  std::vector<int> codes;
  for (const DxfItem& item : items) {
    if (item.code == 304)
      ++lines;
    if (lines == 2 && item.code != 305)
      codes.push_back(item.code);
    if (lines == 2 && item.code == 305)
      break;
  }
  // What remains is the opening, two points, the break entry with its segment (90) and its pair of
  // points (11 and 12), and the index of the line (91).
  EXPECT_EQ(codes, (std::vector<int>{304, 10, 10, 90, 11, 12, 91}));
  Record target;
  RecordingDxfFiler in(items);
  ASSERT_EQ(target.dxfInFields(&in, true), QVDB::eOk);
  const ML_Leader& read = target.m_leaderRoots[0].m_leaders[1];
  EXPECT_EQ(read.m_leaderType, 1);
  EXPECT_EQ(read.m_lineColor.color(), ML_Leader::byBlockColor().color());
  EXPECT_EQ(read.m_lineWeight, -2);
  EXPECT_EQ(read.m_overrideFlags, 0u);
}

TEST_F(MLeaderContexts, ALineByLayerReadsBackByLayer) {
  Record source;
  fillSample(source, Style::kNoneContent);
  // States what the test depends on: the colour is by-layer, which is not the default and so has
  // to be in the groups.
  ASSERT_EQ(source.m_leaderRoots[0].m_leaders[1].m_lineColor.colorMethod(), QVCmEntityColor::kByLayer);
  Record target;
  RecordingDxfFiler in(written(source, true));
  ASSERT_EQ(target.dxfInFields(&in, true), QVDB::eOk);
  EXPECT_EQ(target.m_leaderRoots[0].m_leaders[1].m_lineColor.colorMethod(), QVCmEntityColor::kByLayer);
}

// One item carries all three coordinates, although a DXF file spreads them over three groups.
DxfItem point(int code, double x, double y, double z) {
  DxfItem item;
  item.code = code;
  item.kind = "Point3d";
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

// The meaning of a group depends on the state of the reader. In a root, 12 is the start of a break
// and 90 the index of the root; in a line, 12 is the end of a break and 90 opens a new break entry
// with its segment number. The groups 302, 304, 305 and 303 move between these states.
TEST_F(MLeaderContexts, ReaderStatesTakeRootsLinesAndStrayGroups) {
  const std::vector<DxfItem> items = {
      DxfItem::ofDouble(40, 2.0),
      DxfItem::ofText(302, L"LEADER{"),
      point(12, 1, 0, 0),
      point(13, 2, 0, 0),
      DxfItem::ofInt(90, 4),
      DxfItem::ofText(304, L"LEADER_LINE{"),
      // Break points before any break entry have nowhere to go.
      point(11, 7, 7, 7),
      point(12, 8, 8, 8),
      point(10, 3, 3, 0),
      DxfItem::ofInt(90, 1),
      point(11, 4, 4, 0),
      point(12, 5, 5, 0),
      DxfItem::ofText(305, L"}"),
      DxfItem::ofInt(271, 1, "Int16"),
      DxfItem::ofText(303, L"}"),
      DxfItem::ofText(302, L"LEADER{"),
      DxfItem::ofInt(271, 2, "Int16"),
      DxfItem::ofText(303, L"}"),
      DxfItem::ofInt(273, 3, "Int16"),
      DxfItem::ofInt(272, 5, "Int16"),
      DxfItem::ofInt(999, 0),
  };
  Record r;
  RecordingDxfFiler in(items);
  ASSERT_EQ(r.dxfInFields(&in, true), QVDB::eOk);
  // The read also ends with eOk although the last group, 999, belongs to no state.
  EXPECT_EQ(r.m_overallScale, 2.0);
  ASSERT_EQ(r.m_leaderRoots.size(), 2u);
  const ML_LeaderRoot& first = r.m_leaderRoots[0];
  EXPECT_EQ(first.m_leaderIndex, 4);
  EXPECT_EQ(first.m_breakStartPoints.size(), 1u);
  EXPECT_EQ(first.m_breakEndPoints.size(), 1u);
  EXPECT_EQ(first.m_attachmentDirection, 1);
  ASSERT_EQ(first.m_leaders.size(), 1u);
  const ML_Leader& line = first.m_leaders[0];
  EXPECT_EQ(line.m_points.size(), 1u);
  // The points (7,7,7) and (8,8,8) came before the 90 of the line and were dropped; the pair after
  // it went into the one entry.
  ASSERT_EQ(line.m_breaks.size(), 1u);
  EXPECT_EQ(line.m_breaks[0].m_segment, 1);
  EXPECT_EQ(line.m_breaks[0].m_startPoints.size(), 1u);
  EXPECT_EQ(line.m_breaks[0].m_endPoints[0], QVGePoint3d(5, 5, 0));
  // A root without lines keeps its attachment direction.
  EXPECT_EQ(r.m_leaderRoots[1].m_attachmentDirection, 2);
  EXPECT_TRUE(r.m_leaderRoots[1].m_leaders.empty());
  // After the last root is closed the groups belong to the context again, where 273 is the top
  // attachment and 272 the bottom one.
  EXPECT_EQ(r.m_textTopAttachment, 3);
  EXPECT_EQ(r.m_textBottomAttachment, 5);
}

TEST_F(MLeaderContexts, ContentGroupsOfDifficultFiles) {
  {
    // The largest float is about 3.4e38, so 1e39 cannot be kept as one and the factor becomes 0.
    // The read goes on, and the 45 that follows is still taken as the line spacing.
    SCOPED_TRACE("background scale beyond float");
    Record r;
    RecordingDxfFiler in({DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofDouble(141, 1e39), DxfItem::ofDouble(45, 2.0),
                          DxfItem::ofInt(296, 0, "Bool"), DxfItem::ofDouble(41, 3.0)});
    ASSERT_EQ(r.dxfInFields(&in, true), QVDB::eOk);
    const MLContent_Text* text = r.textContent();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_backgroundScaleFactor, 0.0);
    EXPECT_EQ(text->m_lineSpacingFactor, 2.0);
    // The 296 that ended the text is read in the context.
    EXPECT_FALSE(r.m_hasBlockContent);
    // 41 is the text height only in the context, so the value 3 shows that the reader had left the
    // text content.
    EXPECT_EQ(r.m_textHeight, 3.0);
  }
  {
    SCOPED_TRACE("more matrix entries than a matrix holds");
    std::vector<DxfItem> items = {DxfItem::ofInt(296, 1, "Bool")};
    // The block content ends after 22 of its groups.
    for (int i = 0; i < 22; ++i)
      items.push_back(DxfItem::ofDouble(47, 100.0 + i));
    items.push_back(DxfItem::ofDouble(41, 3.0));
    Record r;
    RecordingDxfFiler in(items);
    ASSERT_EQ(r.dxfInFields(&in, true), QVDB::eOk);
    const MLContent_Block* block = r.blockContent();
    ASSERT_NE(block, nullptr);
    // The entries are 100, 101 and so on. The matrix holds 16 of them, so the last place gets 100
    // + 15 = 115 and the other six are passed over without being stored.
    EXPECT_EQ(block->m_transformation.entry[3][3], 115.0);
    EXPECT_EQ(r.m_textHeight, 3.0);
  }
  {
    // The stream stops inside a root with no closing group. The read still succeeds, keeps the
    // root it had begun and sets up the plane from the base point (1,2,3).
    SCOPED_TRACE("data that end early");
    Record r;
    RecordingDxfFiler in({DxfItem::ofText(300, L"CONTEXT_DATA{"), DxfItem::ofDouble(40, 4.0),
                          point(110, 1, 2, 3), DxfItem::ofText(302, L"LEADER{")});
    ASSERT_EQ(r.dxfInFields(&in, false), QVDB::eOk);
    EXPECT_EQ(r.m_overallScale, 4.0);
    EXPECT_EQ(r.m_leaderRoots.size(), 1u);
    QVGePoint3d origin;
    QVGeVector3d u;
    QVGeVector3d v;
    r.m_plane.getCoordSystem(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(QVGePoint3d(1, 2, 3)));
  }
}

// ============================================================ dump

std::vector<std::string> dumpNames(Record& r) {
  // Keeps only the lines with a Write call and cuts out the name between the blank after it and
  // the next blank or equals sign. Opening and closing lines of elements are skipped.
  qvtest::RecordingXmlFiler xml;
  r.WriteXmlDump(xml);
  std::vector<std::string> names;
  for (const std::string& line : xml.lines()) {
    const size_t write = line.find("Write");
    if (write == std::string::npos)
      continue;
    const size_t start = line.find(' ', write) + 1;
    names.push_back(line.substr(start, line.find_first_of("= ", start) - start));
  }
  return names;
}

// ContentsText is dumped for a block record too, while ContentsBlock does not appear for a text
// record, so a reader of the dump has to look at both.
TEST_F(MLeaderContexts, DumpWritesTheContentOfItsKind) {
  Record block;
  fillSample(block, Style::kBlockContent);
  const std::vector<std::string> blockNames = dumpNames(block);
  auto count = [](const std::vector<std::string>& names, const char* name) {
    return std::count(names.begin(), names.end(), std::string(name));
  };
  EXPECT_EQ(count(blockNames, "ContentsText"), 1);
  EXPECT_EQ(count(blockNames, "ContentsBlock"), 1);
  // The 4 x 4 matrix of the block gives 16 entries. The four segments come from two roots with two
  // lines each and one break in each line.
  EXPECT_EQ(count(blockNames, "TmpEntry"), 16);
  EXPECT_EQ(count(blockNames, "LeaderIndex"), 2);
  EXPECT_EQ(count(blockNames, "Segment"), 4);
  Record text;
  fillSample(text, Style::kMTextContent);
  const std::vector<std::string> textNames = dumpNames(text);
  EXPECT_EQ(count(textNames, "ContentsBlock"), 0);
  EXPECT_EQ(count(textNames, "ColumnSize"), 2);
  EXPECT_EQ(count(textNames, "UnknownBool_4"), 1);
  EXPECT_EQ(textNames.back(), "StyleBottomAttachment");
  // A filer that gives no child gets nothing.
  qvtest::RecordingXmlFiler refusing(std::set<std::wstring>{L"QvDbMLeaderAnnotContext"});
  text.WriteXmlDump(refusing);
  EXPECT_TRUE(refusing.lines().empty() || refusing.lines().size() == 1u);
}

// ============================================================ per-scale object

TEST_F(MLeaderContexts, PerScaleObjectFilesTheCommonPartThenTheRecord) {
  QVDbMLeaderObjectContextData data;
  ASSERT_NE(QVDbMLeaderObjectContextData::desc(), nullptr);
  EXPECT_EQ(data.isA()->name(), QVDB::String(L"AcDbMLeaderObjectContextData"));
  // The implementation of the per-scale object is itself such a record, so the same helpers fill
  // it and compare it.
  QVDbMLeaderObjectContextDataImpl* record = QVDbMLeaderObjectContextDataImpl::getImpl(&data);
  fillSample(*record, Style::kMTextContent);
  RecordingDxfFiler out;
  ASSERT_EQ(data.dxfOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines = out.lines();
  // Skips what the base classes write. The bound check after the loop covers both a marker that
  // was not found and too few lines after it.
  size_t at = 0;
  while (at < lines.size() && lines[at] != "100 String AcDbObjectContextData")
    ++at;
  ASSERT_LT(at + 5, lines.size());
  // The order is fixed: two common fields, the marker of the annotation scale part, the id of the
  // scale and then directly the 40 of the record. There is no 300 between them, which shows that
  // the block is written unframed.
  EXPECT_EQ(lines[at + 1].substr(0, 3), "70 ");
  EXPECT_EQ(lines[at + 2].substr(0, 4), "290 ");
  EXPECT_EQ(lines[at + 3], "100 String AcDbAnnotScaleObjectContextData");
  EXPECT_EQ(lines[at + 4].substr(0, 4), "340 ");
  EXPECT_EQ(lines[at + 5].substr(0, 3), "40 ");

  QVDbMLeaderObjectContextData back;
  RecordingDxfFiler in(qvtest::itemsFrom(out, "100 String AcDbObjectContextData", true));
  ASSERT_EQ(back.dxfInFields(&in), QVDB::eOk);
  Record& read = *QVDbMLeaderObjectContextDataImpl::getImpl(&back);
  EXPECT_EQ(dxfLines(read, true), dxfLines(*record, true));

  // A common part that fails stops the read.
  QVDbMLeaderObjectContextData refused;
  RecordingDxfFiler bad({DxfItem::ofText(100, L"AcDbObjectContextData"), DxfItem::ofInt(70, 4, "Int16"),
                         DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"), DxfItem::ofDouble(40, 5.0)});
  EXPECT_NE(refused.dxfInFields(&bad), QVDB::eOk);
  // The 40 with the value 5 came after the failure, so the overall scale is still the 1 of a new
  // record.
  EXPECT_EQ(QVDbMLeaderObjectContextDataImpl::getImpl(&refused)->m_overallScale, 1.0);

  for (int version : {27, 29}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler dwg;
    dwg.setVersion(version);
    ASSERT_EQ(data.dwgOutFields(&dwg), QVDB::eOk);
    QVDbMLeaderObjectContextData copy;
    RecordingDwgFiler dwgIn(dwg.items());
    dwgIn.setVersion(version);
    ASSERT_EQ(copy.dwgInFields(&dwgIn), QVDB::eOk);
    // The common part and the record share one stream without a length between them, so both have
    // to be read completely for nothing to be left.
    EXPECT_EQ(dwgIn.remaining(), 0u);
    EXPECT_EQ(dwgLines(*QVDbMLeaderObjectContextDataImpl::getImpl(&copy), version), dwgLines(*record, version));
  }
}

// ============================================================ older files

class MLeaderContextFixes : public MLeaderContexts {
 protected:
  // The base registers the classes first; the dictionaries and records that are made in the
  // database afterwards need them.
  void SetUp() override {
    MLeaderContexts::SetUp();
    db = std::make_unique<QVDbDatabase>(true, false);
  }

  // A dictionary standing for the multileader's extension dictionary, with
  // a round-trip record of the items (a 70 among them, which is passed over).
  QVDbObjectId extensionWith(const std::vector<std::wstring>& sections) {
    auto* root = db->getNamedObjectsDictionaryId().safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
    auto* extension = new QVDbDictionary;
    QVDbObjectId id;
    // The counter gives each call a key of its own (EXT1, EXT2 and so on), so that a test can call
    // this several times without replacing an earlier dictionary. The extension goes into the root
    // first and is part of the database when it gets its record.
    EXPECT_EQ(root->setAt((L"EXT" + std::to_wstring(++m_count)).c_str(), extension, id), QVDB::eOk);
    auto* xrecord = new QVDbXrecord;
    QVDbObjectId xrecordId;
    EXPECT_EQ(extension->setAt(L"ACAD_XREC_ROUNDTRIP", xrecord, xrecordId), QVDB::eOk);
    resbuf* head = newRb(70);
    ResBufHelper::setInt16(head, 1);
    resbuf* tail = head;
    for (const std::wstring& section : sections) {
      // Each section name becomes a 102 string at the end of the chain. With an empty list only
      // the 70 remains.
      tail->next = newRb(102);
      tail = tail->next;
      ResBufHelper::setString(tail, QVDB::String(section.c_str()));
    }
    EXPECT_EQ(xrecord->setFromRbChain(*head), QVDB::eOk);
    // Frees the whole chain from its head, and so has to come after the record has taken it.
    relRb(head);
    return id;
  }

  std::unique_ptr<QVDbDatabase> db;
  int m_count = 0;
};

// One root with one line of two points and text content.
void annotativeSample(Record& r, double scale, const QVGePoint3d& connection) {
  // Everything is placed relative to the connection point: the line starts at (-1,-1) from it and
  // ends on it, the text lies at (2,1) and the base point at (2,0). A moved record can then be
  // checked by simple sums.
  ML_LeaderRoot root;
  root.m_connectionPoint = connection;
  ML_Leader line;
  line.m_points.push_back(connection + QVGeVector3d(-1.0, -1.0, 0.0));
  line.m_points.push_back(connection);
  root.m_leaders.push_back(line);
  r.m_leaderRoots.push_back(root);
  r.m_overallScale = scale;
  auto* text = static_cast<MLContent_Text*>(r.newContent(Style::kMTextContent));
  text->m_location = connection + QVGeVector3d(2.0, 1.0, 0.0);
  r.m_contentBasePoint = connection + QVGeVector3d(2.0, 0.0, 0.0);
}

// A per-scale record takes over the place of the current record only if all conditions hold: a DWG
// file older than R2010, a 2012 section in the round-trip record, annotation scaling and leaders
// extended to the text. The first case meets them all, and each of the others breaks exactly one.
TEST_F(MLeaderContextFixes, AnAnnotativeRecordMovesOntoTheCurrentOne) {
  const std::vector<std::wstring> newer = {L"ACAD_ROUNDTRIP_2008_MLEADER", L"ACAD_ROUNDTRIP_2010_MLEADER",
                                           L"ACAD_ROUNDTRIP_2012_MLEADER"};
  const struct {
    const char* name;
    std::vector<std::wstring> sections;
    int version;
    QVDB::SaveFileType type;
    bool scaling;
    bool extend;
    bool moved;
  } cases[] = {
      {"R2007 file of a newer program", newer, 27, QVDB::kDwg, true, true, true},
      {"no 2012 section", {L"ACAD_ROUNDTRIP_2010_MLEADER"}, 27, QVDB::kDwg, true, true, false},
      {"R2010 file", newer, 29, QVDB::kDwg, true, true, false},
      {"DXF file", newer, 27, QVDB::kDxf, true, true, false},
      {"not annotative", newer, 27, QVDB::kDwg, false, true, false},
      {"not extended to the text", newer, 27, QVDB::kDwg, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record current;
    // The scales 1 and 2 give the factor 2, and the connection points (10,10) and (3,4) lie apart,
    // so both the move and the scaling show in the results.
    annotativeSample(current, 1.0, QVGePoint3d(10.0, 10.0, 0.0));
    Record perScale;
    annotativeSample(perScale, 2.0, QVGePoint3d(3.0, 4.0, 0.0));
    MLeaderLoadFacts facts;
    facts.extendLeaderToText = c.extend;
    facts.annotationScaling = c.scaling;
    facts.current = &current;
    facts.extensionDictionary = extensionWith(c.sections);
    perScale.fixOlderFile(facts, c.type, static_cast<QVDB::AcDbDwgVersion>(c.version));
    const QVGePoint3d connection = perScale.m_leaderRoots[0].m_connectionPoint;
    if (!c.moved) {
      EXPECT_EQ(connection, QVGePoint3d(3.0, 4.0, 0.0));
      continue;
    }
    EXPECT_EQ(connection, QVGePoint3d(10.0, 10.0, 0.0));
    // Scaled about the connection point by 2 / 1.
    EXPECT_TRUE(perScale.textContent()->m_location.isEqualTo(QVGePoint3d(14.0, 12.0, 0.0)));
    EXPECT_TRUE(perScale.m_contentBasePoint.isEqualTo(QVGePoint3d(14.0, 10.0, 0.0)));
    EXPECT_EQ(perScale.m_leaderRoots[0].m_leaders[0].m_points[0], QVGePoint3d(9.0, 9.0, 0.0));
  }
  // The current record itself stays.
  Record current;
  // Here the record and facts.current are the same object. All other conditions for a move are
  // met, so only this identity can keep the record in place.
  annotativeSample(current, 1.0, QVGePoint3d(10.0, 10.0, 0.0));
  MLeaderLoadFacts facts;
  facts.extendLeaderToText = true;
  facts.annotationScaling = true;
  facts.current = &current;
  facts.extensionDictionary = extensionWith(newer);
  current.m_leaderRoots[0].m_connectionPoint = QVGePoint3d(1.0, 1.0, 0.0);
  current.fixOlderFile(facts, QVDB::kDwg, QVDB::kDHL_1021);
  EXPECT_EQ(current.m_leaderRoots[0].m_connectionPoint, QVGePoint3d(1.0, 1.0, 0.0));
}

// In an R2000 file the block moves by the distance between its location and the base point, 7 - 5
// = 2, along the side to which the root points: 5 + 2 = 7 to the right and 5 - 2 = 3 to the left.
// A root pointing upwards, a dogleg or a later version leaves it at 5.
TEST_F(MLeaderContextFixes, AnR2000BlockMovesByItsBasePointsOffset) {
  const struct {
    const char* name;
    int version;
    double direction;
    bool dogleg;
    double expectedX;
  } cases[] = {
      {"pointing right", 23, 1.0, false, 7.0},
      {"pointing left", 23, -1.0, false, 3.0},
      {"upwards", 23, 0.0, false, 5.0},
      {"with a dogleg", 23, 1.0, true, 5.0},
      {"R2004 file", 25, 1.0, false, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record r;
    ML_LeaderRoot root;
    // The upward case gets a y of 1, so that the direction is not a zero vector.
    root.m_direction = QVGeVector3d(c.direction, c.direction == 0.0 ? 1.0 : 0.0, 0.0);
    root.m_leaders.push_back(ML_Leader());
    r.m_leaderRoots.push_back(root);
    auto* block = static_cast<MLContent_Block*>(r.newContent(Style::kBlockContent));
    block->m_location = QVGePoint3d(5.0, 0.0, 0.0);
    r.m_contentBasePoint = QVGePoint3d(7.0, 0.0, 0.0);
    MLeaderLoadFacts facts;
    facts.extendLeaderToText = true;
    facts.dogleg = c.dogleg;
    r.fixOlderFile(facts, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(r.blockContent()->m_location.x, c.expectedX);
  }
}

// ============================================================ shared drawings

// The context blocks of a DXF file's multileaders as filer groups, points
// made of their three coordinates.
std::vector<std::vector<DxfItem>> contextBlocks(const std::string& path) {
  // Walks through the file with two flags: inLeader holds between the start of a MULTILEADER and
  // the next entity, inContext between the 300 and the 301 of its context block. Only groups for
  // which both hold are collected.
  std::vector<std::vector<DxfItem>> blocks;
  bool inLeader = false;
  bool inContext = false;
  qvtest::forEachDxfGroup(path, [&](const std::string& codeText, const std::string& value) {
    const int code = std::atoi(codeText.c_str());
    // Group 0 starts another entity, so it also ends a context block that was never closed.
    if (code == 0) {
      inLeader = value == "MULTILEADER";
      inContext = false;
      return;
    }
    if (!inLeader)
      return;
    // The opening 300 is not skipped but stored as the first item below, because the framed read
    // expects it.
    if (code == 300 && value == "CONTEXT_DATA{") {
      inContext = true;
      blocks.emplace_back();
    }
    if (!inContext)
      return;
    std::vector<DxfItem>& items = blocks.back();
    // The first coordinate makes a new point, and the groups 10 and 20 higher fill in its y and z:
    // 10, 20 and 30 become one item with code 10, and 110, 120 and 130 one with code 110. A point
    // without a z keeps 0.
    const bool pointCode = (code >= 10 && code <= 18) || (code >= 110 && code <= 112);
    const bool yCode = (code >= 20 && code <= 28) || (code >= 120 && code <= 122);
    const bool zCode = (code >= 30 && code <= 38) || (code >= 130 && code <= 132);
    if (pointCode) {
      items.push_back(point(code, std::atof(value.c_str()), 0.0, 0.0));
    } else if (yCode && !items.empty()) {
      items.back().value[1] = std::atof(value.c_str());
    } else if (zCode && !items.empty()) {
      items.back().value[2] = std::atof(value.c_str());
    } else if ((code >= 300 && code <= 309) || (code >= 1 && code <= 9)) {
      items.push_back(DxfItem::ofText(code, QVDB::String(std::wstring(value.begin(), value.end()).c_str())));
    } else if ((code >= 40 && code <= 59) || (code >= 140 && code <= 149)) {
      items.push_back(DxfItem::ofDouble(code, std::atof(value.c_str())));
    } else if (code >= 330 && code <= 369) {
      // There is no database in which a handle could be looked up, so references are read as null
      // ids. The comparisons still show that the groups are present.
      items.push_back(DxfItem::ofId(code, QVDbObjectId()));
    } else {
      items.push_back(DxfItem::ofInt(code, std::atol(value.c_str())));
    }
    // Tested after the group was stored, so the closing 301 is the last item of the block. Roots
    // and lines end with "}" as well, but under 303 and 305, which do not close the context.
    if (code == 301 && value == "}")
      inContext = false;
  });
  return blocks;
}

class MLeaderContextDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// Each context block is read framed, and the groups it then writes serve as the reference for
// three more passes: a second DXF read, an unframed read and a pass through the DWG record.
TEST_P(MLeaderContextDrawings, ContextBlocksReadAndWriteBackEqual) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::vector<std::vector<DxfItem>> blocks = contextBlocks(d.fullPath());
  // One block for each multileader; otherwise the collector above missed some, and the loop would
  // test less than it seems to.
  ASSERT_EQ(static_cast<int>(blocks.size()), qvtest::dxfEntityCount(d.fullPath(), "MULTILEADER"));
  // Files from AC1024 on are written in the newest form. Older ones use version 27, which has no
  // R2010 fields.
  const int version = d.version >= "AC1024" ? 33 : 27;
  for (size_t b = 0; b < blocks.size(); ++b) {
    SCOPED_TRACE(b);
    const std::vector<DxfItem>& items = blocks[b];
    int roots = 0;
    int lines = 0;
    for (const DxfItem& item : items) {
      // A comparison adds 1 when it holds. The counts come from the raw groups, so they check the
      // reader independently of its own states.
      roots += item.code == 302 && item.text == L"LEADER{";
      lines += item.code == 304 && item.text == L"LEADER_LINE{";
    }
    Record framed;
    RecordingDxfFiler in(items);
    ASSERT_EQ(framed.dxfInFields(&in, false), QVDB::eOk);
    EXPECT_EQ(static_cast<int>(framed.m_leaderRoots.size()), roots);
    int read = 0;
    for (const ML_LeaderRoot& root : framed.m_leaderRoots)
      read += static_cast<int>(root.m_leaders.size());
    EXPECT_EQ(read, lines);
    // Written and read again, the record writes the same groups.
    const std::vector<std::string> once = dxfLines(framed, false, version);
    Record again;
    RecordingDxfFiler back(written(framed, false, version));
    ASSERT_EQ(again.dxfInFields(&back, false), QVDB::eOk);
    EXPECT_EQ(dxfLines(again, false, version), once);

    // Without its frame, as a per-scale object holds it.
    std::vector<DxfItem> inner(items.begin() + 1, items.end() - 1);
    Record unframed;
    RecordingDxfFiler innerIn(inner);
    ASSERT_EQ(unframed.dxfInFields(&innerIn, true), QVDB::eOk);
    // The written block carries its frame as the first and the last line, and both are cut off,
    // just as they were cut off the input.
    std::vector<std::string> expected(once.begin() + 1, once.end() - 1);
    EXPECT_EQ(dxfLines(unframed, true, version), expected);

    // And through the DWG record of the version.
    RecordingDwgFiler dwg;
    dwg.setVersion(version);
    framed.dwgOutFields(&dwg);
    Record fromDwg;
    RecordingDwgFiler dwgIn(dwg.items());
    dwgIn.setVersion(version);
    ASSERT_EQ(fromDwg.dwgInFields(&dwgIn), QVDB::eOk);
    // Compared through the DXF groups, since the two forms have no lines in common. A field that
    // the DWG record of this version dropped would be missing here.
    EXPECT_EQ(dxfLines(fromDwg, false, version), once);
  }
}

// Only DXF files can serve, because the blocks are collected from the text of the file. The
// description has to name MULTILEADER for a drawing to be chosen.
std::vector<qvtest::Drawing> withMultileaders() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DXF" && d.version >= "AC1018" && d.description.find("MULTILEADER") != std::string::npos;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, MLeaderContextDrawings, ::testing::ValuesIn(withMultileaders()),
                         qvtest::DrawingName());

}  // namespace
