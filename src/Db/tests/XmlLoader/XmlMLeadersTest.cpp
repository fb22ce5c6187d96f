// Multileaders in the XML form: roots and leader lines in document order
// whatever the counts announce, breaks, the content of either kind and a
// content replaced by a later one, the sixteen entries of a block's matrix,
// labels, the arrowhead pool, the style overrides and the version.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMLeader.h>

#include "Leaders/DbMLeaderImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/XmlLoading.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Nothing is escaped here, so the value must hold no quotes, ampersands or angle brackets.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// std::to_string writes six decimals, so 5 becomes 5.000000. Coordinates with finer fractions
// would be rounded and would not compare equal after loading.
std::string point(const char* name, double x, double y, double z) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
         std::to_string(z) + "\"/>";
}

std::string handleChild(const char* name, const char* handle) {
  return std::string("<") + name + " handle=\"" + handle + "\"/>";
}

std::string wrapped(const char* name, const std::string& children) {
  return std::string("<") + name + ">" + children + "</" + name + ">";
}

std::string context(const std::string& children) { return wrapped("QvDbMLeaderAnnotContext", children); }

// One multileader element in model space, loaded.
struct Loaded {
  // The database is a member because impl points into an object it owns. The pointer is good for
  // as long as this Loaded lives.
  QVDbDatabase db{false, true};
  QVDbMLeaderImpl* impl = nullptr;
  // A constructor cannot return a status, so a failed load or a missing multileader leaves impl
  // null. Tests check impl before they call ctx(), which dereferences it.
  explicit Loaded(const std::string& children, const std::string& attributes = std::string()) {
    std::string element = objectElement("QvDbMLeader", 0x30, 0x1F, children);
    // The attribute replaced is 17 characters long. If objectElement did not write it, find would
    // give npos and replace would throw, so the test could not go on with unchanged attributes.
    if (!attributes.empty())
      element.replace(element.find("noXDictionary=\"1\""), 17, attributes);
    if (readXmlText(db, xmlDrawing(element)) != QVDB::eOk)
      return;
    if (auto* leader = dynamic_cast<QVDbMLeader*>(objectAt(db, 0x30)))
      impl = QVDbMLeaderImpl::getImpl(leader);
  }
  QVDbMLeaderAnnotContextImpl& ctx() const { return impl->m_defaultContext; }
};

TEST(XmlMLeaders, RootsAndLinesComeInDocumentOrder) {
  // Nine points are announced and two come, the second with x alone. Each Segment opens a new
  // break, and the start and end points after it go there: segment 1 gets two pairs, segment 4
  // gets one. Only the first segment is given a count.
  const std::string line1 = wrapped(
      "LeaderLine", value("PointsLength", "9") + point("Point", 1, 0, 0) + "<Point x=\"2\"/>" +
                        value("BreakInfoSize", "2") + value("Segment", "1") + value("StartPointsSize", "2") +
                        point("StartPoint", 1, 1, 0) + point("EndPoint", 2, 2, 0) + point("StartPoint", 3, 3, 0) +
                        point("EndPoint", 4, 4, 0) + value("Segment", "4") + point("StartPoint", 5, 5, 0) +
                        point("EndPoint", 6, 6, 0) + value("LeaderLineIndex", "7") + value("LeaderType", "2") +
                        "<LineColor value=\"0xC3000001\"/>" + handleChild("LineTypeId", "0x16") +
                        value("LineWeight", "30") + value("ArrowSize", "0.5") +
                        handleChild("ArrowSymbolId", "0x70") + value("OverrideFlag", "3"));
  // Two leader lines are announced and three follow. AttachmentDirection stands after them, so it
  // also shows that the reader returns to the root's own values once a nested line has ended.
  const std::string root1 =
      wrapped("LeaderRoot", value("LastLeaderPoint", "1") + value("BaseVector", "1") +
                                point("ConnectionPoint", 5, 6, 0) + point("Direction", 1, 0, 0) +
                                value("BreakStartPointsSize", "1") + point("BreakStartPoint", 1, 2, 0) +
                                point("BreakEndPoint", 3, 4, 0) + value("LeaderIndex", "3") +
                                value("LandingDistance", "2.5") + value("LeaderLinesLength", "2") + line1 +
                                wrapped("LeaderLine", value("LeaderLineIndex", "8")) +
                                wrapped("LeaderLine", value("LeaderLineIndex", "9")) +
                                value("AttachmentDirection", "1"));
  const std::string root2 = wrapped("LeaderRoot", value("LeaderIndex", "4"));
  // The announced three roots are likewise not what the array must hold; two elements are present.
  Loaded loaded(context(value("LeaderRootLength", "3") + root1 + root2));
  ASSERT_NE(loaded.impl, nullptr);
  const QVArray<ML_LeaderRoot>& roots = loaded.ctx().m_leaderRoots;
  ASSERT_EQ(roots.size(), 2u);
  const ML_LeaderRoot& root = roots[0];
  EXPECT_TRUE(root.m_lastLeaderPoint);
  EXPECT_TRUE(root.m_baseVector);
  EXPECT_EQ(root.m_connectionPoint, QVGePoint3d(5, 6, 0));
  EXPECT_EQ(root.m_direction, QVGeVector3d(1, 0, 0));
  ASSERT_EQ(root.m_breakStartPoints.size(), 1u);
  EXPECT_EQ(root.m_breakEndPoints[0], QVGePoint3d(3, 4, 0));
  EXPECT_EQ(root.m_leaderIndex, 3);
  EXPECT_EQ(root.m_landingDistance, 2.5);
  EXPECT_EQ(root.m_attachmentDirection, 1);
  EXPECT_EQ(roots[1].m_leaderIndex, 4);
  // The size follows the three elements read rather than the announced two, so a count that is too
  // small cuts nothing off.
  ASSERT_EQ(root.m_leaders.size(), 3u);
  EXPECT_EQ(root.m_leaders[1].m_leaderLineIndex, 8);
  EXPECT_EQ(root.m_leaders[2].m_leaderLineIndex, 9);
  const ML_Leader& line = root.m_leaders[0];
  ASSERT_EQ(line.m_points.size(), 2u);
  // The y and z missing from the second Point come out as zero. They are not carried over from the
  // point before.
  EXPECT_EQ(line.m_points[1], QVGePoint3d(2, 0, 0));
  EXPECT_LT(line.m_points.capacity(), 1000u);
  ASSERT_EQ(line.m_breaks.size(), 2u);
  EXPECT_EQ(line.m_breaks[0].m_segment, 1);
  ASSERT_EQ(line.m_breaks[0].m_startPoints.size(), 2u);
  EXPECT_EQ(line.m_breaks[0].m_endPoints[1], QVGePoint3d(4, 4, 0));
  // The second break must start empty. If its points were added to the first one, segment 1 would
  // hold three pairs instead of two.
  EXPECT_EQ(line.m_breaks[1].m_segment, 4);
  ASSERT_EQ(line.m_breaks[1].m_startPoints.size(), 1u);
  EXPECT_EQ(line.m_breaks[1].m_startPoints[0], QVGePoint3d(5, 5, 0));
  EXPECT_EQ(line.m_leaderLineIndex, 7);
  EXPECT_EQ(line.m_leaderType, 2);
  // The index sits in the low part of the color value: 0xC3000001 gives 1.
  EXPECT_EQ(line.m_lineColor.colorIndex(), 1);
  EXPECT_EQ(handleOf(line.m_linetypeId), 0x16u);
  EXPECT_EQ(line.m_lineWeight, 30);
  EXPECT_EQ(line.m_arrowSize, 0.5);
  EXPECT_EQ(handleOf(line.m_arrowSymbolId), 0x70u);
  EXPECT_EQ(line.m_overrideFlags, 3u);
}

TEST(XmlMLeaders, BreakPointsWithoutASegmentAndHugeCountsAreHarmless) {
  // The start and end points come before any Segment, so there is no break to take them. The
  // counts go up to 4294967295, the largest unsigned 32-bit number.
  const std::string line = wrapped("LeaderLine", value("PointsLength", "4294967295") +
                                                     value("StartPointsSize", "5") + point("StartPoint", 1, 1, 0) +
                                                     point("EndPoint", 2, 2, 0) + value("BreakInfoSize", "4000000000"));
  Loaded loaded(context(value("LeaderRootLength", "4294967295") +
                        wrapped("LeaderRoot", value("LeaderLinesLength", "4294967295") + line)));
  ASSERT_NE(loaded.impl, nullptr);
  const QVArray<ML_LeaderRoot>& roots = loaded.ctx().m_leaderRoots;
  ASSERT_EQ(roots.size(), 1u);
  ASSERT_EQ(roots[0].m_leaders.size(), 1u);
  // The size alone would not reveal an oversized reservation, so the capacity is tested as well.
  // An announced count must not decide how much memory is taken before elements arrive.
  EXPECT_LT(roots.capacity(), 1000u);
  EXPECT_LT(roots[0].m_leaders.capacity(), 1000u);
  // The two orphaned points are dropped. No break is made for them, neither by the points
  // themselves nor by the counts around them.
  EXPECT_TRUE(roots[0].m_leaders[0].m_breaks.empty());
  EXPECT_LT(roots[0].m_leaders[0].m_breaks.capacity(), 1000u);
}

TEST(XmlMLeaders, TheContentOfEitherKind) {
  // ContentsText with the value 1 comes first because it creates the content that the later values
  // fill. The two ColumnSize elements are appended in order, so the 4 ends up at index 1.
  const std::string text =
      value("ContentsText", "1") + value("TextLabel", "Note") + point("Normal", 0, 0, -1) +
      handleChild("TextStyleId", "0x11") + point("Location", 1, 2, 0) + point("Direction", 0, 1, 0) +
      value("Rotation", "0.5") + value("BoundaryWidth", "10") + value("BoundaryHeight", "4") +
      value("LineSpacingFactor", "1.25") + value("LineSpacingStyle", "2") + value("AlignmentType", "3") +
      value("FlowDirection", "1") + value("BGScaleFactor", "1.5") +
      "<BGTransparency value=\"0x020000FF\" method=\"2\"/>" + value("BGFillEnable", "1") +
      value("BGMaskFillOn", "1") + value("ColumnType", "2") + value("TextAutoHeight", "1") +
      value("ColumnWidth", "5") + value("ColumnGutter", "1") + value("ColumnFlowReversed", "1") +
      value("ColumnSizesSize", "2") + value("ColumnSize", "3") + value("ColumnSize", "4") +
      value("WordBreak", "1") + value("UnknownBool_4", "1");
  {
    // A ContentsBlock of 0 after the text must leave the text content in place. Only a set flag
    // replaces what is there.
    Loaded loaded(context(text + value("ContentsBlock", "0")));
    ASSERT_NE(loaded.impl, nullptr);
    MLContent_Text* content = loaded.ctx().textContent();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(loaded.ctx().m_hasTextContent);
    EXPECT_FALSE(loaded.ctx().m_hasBlockContent);
    EXPECT_EQ(std::wstring(content->m_text.c_str()), L"Note");
    EXPECT_EQ(content->m_normal, QVGeVector3d(0, 0, -1));
    EXPECT_EQ(handleOf(content->m_textStyleId), 0x11u);
    EXPECT_EQ(content->m_location, QVGePoint3d(1, 2, 0));
    EXPECT_EQ(content->m_direction, QVGeVector3d(0, 1, 0));
    EXPECT_EQ(content->m_rotation, 0.5);
    EXPECT_EQ(content->m_boundaryWidth, 10.0);
    EXPECT_EQ(content->m_boundaryHeight, 4.0);
    EXPECT_EQ(content->m_lineSpacingFactor, 1.25);
    EXPECT_EQ(content->m_lineSpacingStyle, 2);
    EXPECT_EQ(content->m_alignment, 3);
    EXPECT_EQ(content->m_flowDirection, 1);
    EXPECT_EQ(content->m_backgroundScaleFactor, 1.5);
    // The value is compared as a full 32-bit number, so its high byte must survive the reading
    // too.
    EXPECT_EQ(content->m_backgroundTransparency, 0x020000FFu);
    EXPECT_TRUE(content->m_backgroundFillEnabled);
    EXPECT_TRUE(content->m_backgroundMaskFillOn);
    EXPECT_EQ(content->m_columnType, 2);
    EXPECT_TRUE(content->m_textHeightAutomatic);
    EXPECT_EQ(content->m_columnWidth, 5.0);
    EXPECT_EQ(content->m_columnGutter, 1.0);
    EXPECT_TRUE(content->m_columnFlowReversed);
    ASSERT_EQ(content->m_columnSizes.size(), 2u);
    EXPECT_EQ(content->m_columnSizes[1], 4.0);
    EXPECT_TRUE(content->m_wordBreak);
    EXPECT_TRUE(content->m_flag4);
  }
  // With ContentsText at 0 the label has no content to go to. Normal, Location and Rotation are
  // named as in a text content, and they must reach the block because it is the current content
  // when they arrive.
  std::string block = value("ContentsText", "0") + value("TextLabel", "skipped") + value("ContentsBlock", "1") +
                      handleChild("BlockId", "0x40") + point("Normal", 1, 0, 0) + point("Location", 3, 4, 0) +
                      "<Scale sx=\"2\" sy=\"3\" sz=\"4\"/>" + value("Rotation", "0.25") +
                      "<BlockColor value=\"0xC3000005\"/>";
  // The twenty entries have the values 1 to 20, each one more than its index. The seventh, for
  // example, has index 6 and must land in entry[1][2], since 6 / 4 is 1 and 6 % 4 is 2.
  for (int i = 0; i < 20; ++i)
    block += value("TmpEntry", std::to_string(i + 1));
  // The base values belong to the context itself. They stand after the surplus entries, which
  // shows that ignoring those does not end the reading of the context.
  Loaded loaded(context(block + point("BasePoint", 7, 8, 0) + point("BaseDirection", 1, 0, 0) +
                        point("BaseVertical", 0, 1, 0) + value("NormalReversed", "1") +
                        value("StyleTopAttachment", "2") + value("StyleBottomAttachment", "3")));
  ASSERT_NE(loaded.impl, nullptr);
  const QVDbMLeaderAnnotContextImpl& ctx = loaded.ctx();
  // The skipped label must not have created a text content on its way, so asking for one gives
  // null beside the block.
  EXPECT_EQ(ctx.textContent(), nullptr);
  MLContent_Block* content = ctx.blockContent();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(handleOf(content->m_blockRecordId), 0x40u);
  EXPECT_EQ(content->m_normal, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(content->m_location, QVGePoint3d(3, 4, 0));
  EXPECT_EQ(content->m_scale.sx, 2.0);
  EXPECT_EQ(content->m_scale.sz, 4.0);
  EXPECT_EQ(content->m_rotation, 0.25);
  EXPECT_EQ(content->m_blockColor.colorIndex(), 5);
  // Sixteen entries in storage order; the four beyond are ignored.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(content->m_transformation.entry[i / 4][i % 4], i + 1.0) << i;
  EXPECT_EQ(ctx.m_basePoint, QVGePoint3d(7, 8, 0));
  EXPECT_EQ(ctx.m_baseDirection, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(ctx.m_baseVertical, QVGeVector3d(0, 1, 0));
  EXPECT_TRUE(ctx.m_normalReversed);
  EXPECT_EQ(ctx.m_textTopAttachment, 2);
  EXPECT_EQ(ctx.m_textBottomAttachment, 3);
}

TEST(XmlMLeaders, AContentWithoutItsFlagIsSkipped) {
  // Values of both kinds come before any flag, and the flag that follows is 0. None of them may
  // create a content, and none may fail the load, since impl must still be set.
  Loaded loaded(context(value("TextLabel", "early") + value("BlockId", "0x40") + value("TmpEntry", "5") +
                        value("ContentsText", "0") + value("TextLabel", "skipped")));
  ASSERT_NE(loaded.impl, nullptr);
  EXPECT_EQ(loaded.ctx().content(), nullptr);
  EXPECT_FALSE(loaded.ctx().m_hasTextContent);
  EXPECT_FALSE(loaded.ctx().m_hasBlockContent);
}

TEST(XmlMLeaders, ALaterContentReplacesTheEarlierOne) {
  // The entries run from 100 to 115. None equals 1 or 7, the values expected later, so a matrix
  // left over from the earlier content would be noticed.
  std::string entries;
  for (int i = 0; i < 16; ++i)
    entries += value("TmpEntry", std::to_string(i + 100));
  struct Case {
    const char* what;
    std::string children;
    // The kind is the content that must remain at the end. The first entry is compared for a block
    // alone, so the 0.0 given with the text cases is not used.
    short kind;
    double firstEntry;
  };
  // In the case of two blocks the entry count must start again with the second one. Were it to go
  // on, the 7 would be the seventeenth entry and be ignored, and entry[0][0] would not become 7.
  // In the first case no entry follows, so the 1 is what a new block starts with.
  const std::vector<Case> cases = {
      {"text, then block", value("ContentsText", "1") + value("TextLabel", "gone") + value("ContentsBlock", "1") +
                               point("Normal", 1, 0, 0) + point("Location", 3, 4, 0) + value("Rotation", "2"),
       QVDbMLeaderStyle::kBlockContent, 1.0},
      {"block, then text", value("ContentsBlock", "1") + entries + value("ContentsText", "1") +
                               point("Normal", 1, 0, 0) + point("Location", 3, 4, 0) + value("Rotation", "2") +
                               value("TmpEntry", "7"),
       QVDbMLeaderStyle::kMTextContent, 0.0},
      {"two blocks", value("ContentsBlock", "1") + entries + value("ContentsBlock", "1") +
                         point("Normal", 1, 0, 0) + point("Location", 3, 4, 0) + value("Rotation", "2") +
                         value("TmpEntry", "7"),
       QVDbMLeaderStyle::kBlockContent, 7.0},
      {"two texts", value("ContentsText", "1") + value("TextLabel", "gone") + value("ContentsText", "1") +
                        point("Normal", 1, 0, 0) + point("Location", 3, 4, 0) + value("Rotation", "2"),
       QVDbMLeaderStyle::kMTextContent, 0.0},
  };
  for (const Case& c : cases) {
    Loaded loaded(context(c.children));
    ASSERT_NE(loaded.impl, nullptr) << c.what;
    const QVDbMLeaderAnnotContextImpl& ctx = loaded.ctx();
    CMLContent* content = ctx.content();
    ASSERT_NE(content, nullptr) << c.what;
    EXPECT_EQ(content->m_contentType, c.kind) << c.what;
    // The two flags must agree with the content that remains. Setting one without clearing the
    // other would leave the context claiming both kinds.
    EXPECT_EQ(ctx.m_hasTextContent, c.kind == QVDbMLeaderStyle::kMTextContent) << c.what;
    EXPECT_EQ(ctx.m_hasBlockContent, c.kind == QVDbMLeaderStyle::kBlockContent) << c.what;
    // The normal, location and rotation were written after the change, so they must be found on
    // the new content whichever kind it is.
    EXPECT_EQ(content->m_normal, QVGeVector3d(1, 0, 0)) << c.what;
    EXPECT_EQ(content->m_location, QVGePoint3d(3, 4, 0)) << c.what;
    EXPECT_EQ(content->m_rotation, 2.0) << c.what;
    if (auto* block = ctx.blockContent()) {
      EXPECT_EQ(block->m_transformation.entry[0][0], c.firstEntry) << c.what;
    }
    if (auto* text = ctx.textContent()) {
      // No label follows the second flag, so the text must be empty. Finding "gone" here would
      // mean that the old content had been reused.
      EXPECT_TRUE(text->m_text.isEmpty()) << c.what;
    }
  }
}

TEST(XmlMLeaders, TheEntityValuesAndStyleOverrides) {
  // Some names occur on more than one level. ArrowHeadId stands on the multileader as 0x71 and
  // within the two pool entries as 0x72 and 0x73, and the nested ones come later, so they would
  // overwrite the first if levels were mixed up.
  const std::string children =
      value("Version", "9") + context(value("StyleLeftAttachment", "1")) + handleChild("LeaderStyleId", "0x50") +
      value("OverrideFlags", "4294967295") + value("LeaderLineType", "2") +
      "<LeaderColor value=\"0xC3000003\"/>" + handleChild("LeaderLineTypeId", "0x16") +
      value("LeaderLineWeight", "25") + value("LandingEnabled", "0") + value("DoglegEnabled", "0") +
      value("LandingDistance", "1.5") + handleChild("ArrowHeadId", "0x71") + value("ArrowHeadSize", "0.25") +
      value("StyleContentType", "1") + handleChild("StyleTextStyleId", "0x11") +
      value("StyleRightAttachment", "4") + value("StyleTextAngle", "2") + value("StyleTextAlignmentType", "1") +
      "<StyleTextColor value=\"0xC3000002\"/>" + value("StyleTextFrameEnabled", "1") +
      handleChild("StyleBlockId", "0x41") + "<StyleBlockColor value=\"0xC3000004\"/>" +
      "<StyleBlockScale sx=\"2\" sy=\"2\" sz=\"2\"/>" + value("StyleBlockRotation", "0.5") +
      value("StyleAttachmentType", "1") + value("Annotative", "1") + value("ArrowHeadPoolSize", "2") +
      wrapped("ArrowHead", value("Default", "1") + handleChild("ArrowHeadId", "0x72")) +
      wrapped("ArrowHead", value("Default", "0") + handleChild("ArrowHeadId", "0x73")) +
      value("TextDirectionNegative", "1") + value("IPEAlign", "1") + value("Justification", "3") +
      value("Scale", "2") + value("AttachmentDirection", "1") + value("StyleBottomAttachment", "5") +
      value("StyleTopAttachment", "6") + value("ExtendLeaderToText", "1") + value("StyleLeftAttachment", "7");
  Loaded loaded(children);
  ASSERT_NE(loaded.impl, nullptr);
  const QVDbMLeaderImpl& m = *loaded.impl;
  EXPECT_EQ(handleOf(m.m_leaderStyleId), 0x50u);
  // 4294967295 does not fit a signed 32-bit integer. Reading it as one would fail or change the
  // value, while here all 32 bits must remain set, bit 30 among them.
  EXPECT_EQ(m.m_overrideFlags, 0xFFFFFFFFu);
  EXPECT_TRUE(m.isOverride(30));
  EXPECT_EQ(m.m_leaderLineType, 2);
  EXPECT_EQ(m.m_leaderColor.colorIndex(), 3);
  EXPECT_EQ(handleOf(m.m_leaderLineTypeId), 0x16u);
  EXPECT_EQ(m.m_leaderLineWeight, 25);
  EXPECT_FALSE(m.m_landingEnabled);
  EXPECT_FALSE(m.m_doglegEnabled);
  EXPECT_EQ(m.m_landingDistance, 1.5);
  // Still 0x71 after the pool was read, so the entries kept their handles to themselves.
  EXPECT_EQ(handleOf(m.m_arrowHeadId), 0x71u);
  EXPECT_EQ(m.m_arrowHeadSize, 0.25);
  EXPECT_EQ(m.m_contentType, 1);
  EXPECT_EQ(handleOf(m.m_textStyleId), 0x11u);
  // The attachment is written on the multileader but stored in its context. The same holds for the
  // top, bottom and left attachments checked below.
  EXPECT_EQ(m.m_defaultContext.m_textRightAttachment, 4);
  EXPECT_EQ(m.m_textAngleType, 2);
  EXPECT_EQ(m.m_textAlignmentType, 1);
  EXPECT_EQ(m.m_textColor.colorIndex(), 2);
  EXPECT_TRUE(m.m_textFrameEnabled);
  EXPECT_EQ(handleOf(m.m_blockId), 0x41u);
  EXPECT_EQ(m.m_blockColor.colorIndex(), 4);
  EXPECT_EQ(m.m_blockScale.sy, 2.0);
  EXPECT_EQ(m.m_blockRotation, 0.5);
  EXPECT_EQ(m.m_blockConnectionType, 1);
  EXPECT_TRUE(m.m_annotative);
  // Each ArrowHead element makes an entry of its own, in document order, with its own default
  // flag.
  ASSERT_EQ(m.m_arrowHeads.size(), 2u);
  EXPECT_TRUE(m.m_arrowHeads[0].m_isDefault);
  EXPECT_EQ(handleOf(m.m_arrowHeads[0].m_arrowHeadId), 0x72u);
  EXPECT_FALSE(m.m_arrowHeads[1].m_isDefault);
  EXPECT_EQ(handleOf(m.m_arrowHeads[1].m_arrowHeadId), 0x73u);
  EXPECT_TRUE(m.m_textDirectionNegative);
  EXPECT_EQ(m.m_ipeAlign, 1);
  EXPECT_EQ(m.m_justification, 3);
  EXPECT_EQ(m.m_scale, 2.0);
  EXPECT_EQ(m.m_attachmentDirection, 1);
  EXPECT_EQ(m.m_defaultContext.m_textBottomAttachment, 5);
  EXPECT_EQ(m.m_defaultContext.m_textTopAttachment, 6);
  EXPECT_TRUE(m.m_extendLeaderToText);
  // The multileader's element came after the context's.
  EXPECT_EQ(m.m_defaultContext.m_textLeftAttachment, 7);
}

TEST(XmlMLeaders, TheLaterLeftAttachmentWins) {
  // Both elements write the same field of the context. With 2 in the context and 5 on the
  // multileader, the result shows which was read last, so both orders are tried and neither level
  // has a fixed priority.
  const std::string inContext = context(value("StyleLeftAttachment", "2"));
  const std::string onLeader = value("StyleLeftAttachment", "5");
  Loaded contextLast(onLeader + inContext);
  ASSERT_NE(contextLast.impl, nullptr);
  EXPECT_EQ(contextLast.ctx().m_textLeftAttachment, 2);
  Loaded leaderLast(inContext + onLeader);
  ASSERT_NE(leaderLast.impl, nullptr);
  EXPECT_EQ(leaderLast.ctx().m_textLeftAttachment, 5);
}

TEST(XmlMLeaders, LabelsInDocumentOrder) {
  // The second label gives a string and nothing else, so any value carried over from the first
  // would show up in it.
  const std::string children =
      value("LabelsSize", "4294967295") +
      wrapped("Label", handleChild("AttribDefId", "0x44") + value("UiIndex", "65537") + value("Width", "2.5") +
                           value("String", "first")) +
      wrapped("Label", value("String", "second"));
  Loaded loaded(children);
  ASSERT_NE(loaded.impl, nullptr);
  const QVArray<ML_Label>& labels = loaded.impl->m_labels;
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(handleOf(labels[0].m_attributeDefinitionId), 0x44u);
  // The index keeps the low 16 bits: 65537 is 65536 + 1, which leaves 1.
  EXPECT_EQ(labels[0].m_uiIndex, 1);
  EXPECT_EQ(labels[0].m_width, 2.5);
  EXPECT_EQ(std::wstring(labels[0].m_text.c_str()), L"first");
  // What the second label leaves out has to be a null id and zeros, not the 0x44, 2.5 and 1 of the
  // label before it.
  EXPECT_TRUE(labels[1].m_attributeDefinitionId.isNull());
  EXPECT_EQ(labels[1].m_width, 0.0);
  EXPECT_EQ(labels[1].m_uiIndex, 0);
  EXPECT_EQ(std::wstring(labels[1].m_text.c_str()), L"second");
  EXPECT_LT(labels.capacity(), 1000u);
}

TEST(XmlMLeaders, AnExtensionDictionaryIsTakenEvenWhenNotAnnounced) {
  // The dictionary is a child element of the multileader 0x30 and names it as its owner.
  const std::string dictionary = "<QvDbDictionary " + qvtest::objectAttributes(0x60, 0x30) + "/>";
  // The first form says that there is no dictionary, the second announces 0x60. The nested element
  // decides in both, so the results must be the same.
  for (const char* announced : {"noXDictionary=\"1\"", "noXDictionary=\"0\" xDictId=\"0x60\""}) {
    Loaded loaded(dictionary, announced);
    ASSERT_NE(loaded.impl, nullptr) << announced;
    auto* leader = dynamic_cast<QVDbMLeader*>(objectAt(loaded.db, 0x30));
    EXPECT_EQ(handleOf(leader->extensionDictionary()), 0x60u) << announced;
    ASSERT_NE(objectAt(loaded.db, 0x60), nullptr) << announced;
    // The link must hold in both directions: the multileader names the dictionary, and the
    // dictionary has the multileader as its owner.
    EXPECT_EQ(objectAt(loaded.db, 0x60)->ownerId(), leader->objectId()) << announced;
  }
}

TEST(XmlMLeaders, TheFilesVersionChangesNoLaterSave) {
  Loaded loaded(value("Version", "9"));
  ASSERT_NE(loaded.impl, nullptr);
  // Neither the loaded multileader nor one of another drawing writes it.
  QVDbMLeader other;
  // The second multileader was made without any file. Checking it after the load shows that the 9
  // was not kept in a place that all multileaders share.
  for (QVDbMLeaderImpl* impl : {loaded.impl, QVDbMLeaderImpl::getImpl(&other)}) {
    qvtest::RecordingXmlFiler xml;
    impl->WriteXmlDump(xml);
    bool found = false;
    for (const std::string& line : xml.lines())
      if (line.find("WriteInt16 Version=") == 0) {
        // The 21 characters include the blank after the 2, so a version such as 20 would not
        // match.
        EXPECT_EQ(line.substr(0, 21), "WriteInt16 Version=2 ");
        found = true;
      }
    // A dump without a version line would skip the comparison above, so it has to be counted as a
    // failure here.
    EXPECT_TRUE(found);
  }
}

// ---------------------------------------------------------------- shared drawings

std::string pointText(const QVGePoint3d& p) {
  // Seventeen significant digits are enough to tell any two different doubles apart, so equal
  // texts mean equal coordinates.
  std::ostringstream out;
  out.precision(17);
  out << p.x << "," << p.y << "," << p.z;
  return out.str();
}

// What a multileader holds of its geometry, content and lists.
std::string leaderFacts(const QVDbMLeaderImpl& m) {
  // Two multileaders are compared through one text each, and a mismatch prints both. Objects are
  // named by handle because the two belong to different databases, where a handle can match.
  // Colors are left out, and breaks are given by their number alone.
  std::ostringstream out;
  out.precision(17);
  const QVDbMLeaderAnnotContextImpl& ctx = m.m_defaultContext;
  out << "style " << handleOf(m.m_leaderStyleId) << " overrides " << m.m_overrideFlags << " arrowheads "
      << m.m_arrowHeads.size() << " labels " << m.m_labels.size() << " attachment " << m.m_attachmentDirection
      << " content " << ctx.m_contentType << " text " << ctx.m_hasTextContent << " block " << ctx.m_hasBlockContent
      << " base " << pointText(ctx.m_basePoint) << " scale " << ctx.m_overallScale;
  // Roots, lines and points are written in the order they are stored, so a changed order counts as
  // a difference just as a lost element does.
  for (const ML_LeaderRoot& root : ctx.m_leaderRoots) {
    out << " root " << root.m_leaderIndex << " at " << pointText(root.m_connectionPoint) << " breaks "
        << root.m_breakStartPoints.size();
    for (const ML_Leader& line : root.m_leaders) {
      out << " line " << line.m_leaderLineIndex << " type " << handleOf(line.m_linetypeId) << " arrow "
          << handleOf(line.m_arrowSymbolId) << " breaks " << line.m_breaks.size();
      for (const QVGePoint3d& p : line.m_points)
        out << " " << pointText(p);
    }
  }
  // The text goes out as UTF-8 because the stream takes narrow characters. A content that is
  // missing on one side makes the two texts differ, since its part is then absent.
  if (const MLContent_Text* text = ctx.textContent())
    out << " text " << std::string(text->m_text.ToUtf8().c_str()) << " at " << pointText(text->m_location)
        << " columns " << text->m_columnSizes.size();
  if (const MLContent_Block* block = ctx.blockContent()) {
    out << " block " << handleOf(block->m_blockRecordId) << " at " << pointText(block->m_location);
    // The same index split is used as for loading, so all sixteen entries appear in storage order.
    for (int i = 0; i < 16; ++i)
      out << " " << block->m_transformation.entry[i / 4][i % 4];
  }
  return out.str();
}

std::vector<qvtest::Drawing> drawingsWithMultileaders() {
  // The Leader series from 2000 on, and the R14 drawing, hold one each.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // The slash before the name keeps out files whose names merely end in Leader.dwg or
    // Leader.dxf.
    const bool leader =
        d.path.find("/Leader.dwg") != std::string::npos || d.path.find("/Leader.dxf") != std::string::npos;
    // The year is found by a path part that starts with 20, as a folder named 2000 would. The R14
    // drawing has no such part and is therefore named separately, in its DWG form alone.
    const bool series = leader && d.path.find("/20") != std::string::npos;
    return series || d.path.find("dim_linear_tutorial.dwg") != std::string::npos ||
           d.path.find("r14/Leader.dwg") != std::string::npos;
  });
}

class XmlReadBackMLeaders : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackMLeaders, EveryMultileaderKeepsItsRootsLinesAndContent) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  // Reading the source comes before loading its XML form. If the source was not read, the load
  // status would say nothing about the loader.
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  int leaders = 0;
  qvtest::forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    // Other entities are passed over without a check, since the walk goes through the entities of
    // the blocks whatever their type.
    if (dynamic_cast<QVDbMLeader*>(entity) == nullptr)
      return;
    const std::uint64_t handle = handleOf(entity->objectId());
    // The counterpart is looked up by handle, so the XML form has to carry the handles through
    // unchanged.
    auto* loaded = dynamic_cast<QVDbMLeader*>(qvtest::openedAt(both.loaded, handle));
    // An ASSERT leaves the lambda, not the test. The walk can go on with the next entity, and the
    // one that failed is not counted.
    ASSERT_NE(loaded, nullptr) << std::hex << handle;
    EXPECT_EQ(leaderFacts(*QVDbMLeaderImpl::getImpl(loaded)), leaderFacts(*QVDbMLeaderImpl::getImpl(entity)))
        << std::hex << handle;
    ++leaders;
  });
  // Without this a drawing in which no multileader was found would pass with nothing compared.
  EXPECT_GT(leaders, 0);
}

// The list of drawings is made when the tests are registered, before any of them runs. Google Test
// needs a distinct name for each drawing, which DrawingName supplies.
INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackMLeaders, ::testing::ValuesIn(drawingsWithMultileaders()),
                         qvtest::DrawingName());

}  // namespace
