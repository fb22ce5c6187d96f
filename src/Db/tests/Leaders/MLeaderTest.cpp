// Multileaders on hand-built contexts: a new one's answers, the dogleg and
// vertex queries, the direction types of roots, the status queries, the
// attachment offsets and the block reference of block content; the DWG
// record per version, the DXF groups and the dump; the load conversion;
// annotation scaling switched on and off; drawing and explode.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Leaders/DbMLeaderImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/ContextDataDrawing.h"
#include "support/EntityDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Style = QVDbMLeaderStyle;

// The tests set fields straight on the implementation, past the setters and whatever those do
// besides storing a value.
QVDbMLeaderImpl* implOf(const QVDbMLeader* leader) { return QVDbMLeaderImpl::getImpl(leader); }

// Builds a root whose lines are numbered upwards from firstLine. With index 0, two point lists and
// firstLine 3, the lines get the indexes 3 and 4, and both name root 0 as theirs.
ML_LeaderRoot root(int index, const QVGePoint3d& connection, const QVGeVector3d& direction, double landing,
                   std::vector<std::vector<QVGePoint3d>> lines, int firstLine = 0) {
  ML_LeaderRoot r;
  r.m_leaderIndex = index;
  r.m_connectionPoint = connection;
  r.m_direction = direction;
  r.m_landingDistance = landing;
  for (const std::vector<QVGePoint3d>& points : lines) {
    ML_Leader line;
    line.m_leaderLineIndex = firstLine++;
    line.m_leaderRootIndex = index;
    for (const QVGePoint3d& p : points)
      line.m_points.push_back(p);
    r.m_leaders.push_back(line);
  }
  return r;
}

class MLeaderTest : public ::testing::Test {
 protected:
  // A multileader of model space with one root at (10, 0) pointing left,
  // landing 2, and one line of two points.
  QVDbMLeader* add() {
    // The database owns the multileader once it is added, so the tests do not delete what add()
    // returns. A test may call it repeatedly and gets a new multileader at each call.
    auto* leader = new QVDbMLeader;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, leader, drawing.modelSpace), QVDB::eOk);
    QVDbMLeaderAnnotContextImpl& c = implOf(leader)->m_defaultContext;
    // Both directions are set before updatePlane is called, so that the plane is not worked out
    // from older values.
    c.m_baseDirection = QVGeVector3d(1, 0, 0);
    c.m_baseVertical = QVGeVector3d(0, 1, 0);
    c.updatePlane();
    // The landing runs from (10, 0, 0) for 2 units along (1, 0, 0), so its far end is (12, 0, 0),
    // a point that several tests expect.
    c.m_leaderRoots.push_back(root(0, QVGePoint3d(10, 0, 0), QVGeVector3d(1, 0, 0), 2.0,
                                   {{QVGePoint3d(0, 0, 0), QVGePoint3d(5, 5, 0)}}));
    return leader;
  }
  // Puts text into the default context and marks the multileader itself as holding text. The
  // returned pointer belongs to the context, so callers may change it but must not delete it.
  MLContent_Text* addText(QVDbMLeader* leader, const wchar_t* text) {
    QVDbMLeaderAnnotContextImpl& c = implOf(leader)->m_defaultContext;
    // The cast holds because the kind asked for is kMTextContent. Another kind would need another
    // class here.
    auto* content = static_cast<MLContent_Text*>(c.newContent(Style::kMTextContent));
    content->m_text = text;
    content->m_location = QVGePoint3d(12, 0, 0);
    c.m_textHeight = 1.0;
    c.m_landingGap = 0.5;
    // This is the multileader's own content type. The context has a separate field of the same
    // name, which the drawing tests set themselves.
    implOf(leader)->m_contentType = 2;
    return content;
  }
  // The count covers the whole drawing, so the tests compare it before and after a step instead of
  // expecting a fixed number.
  std::uint32_t annotativeCount() { return QVDbDatabaseImpl::getImpl(&drawing.db)->annotativeObjectCount(); }
  // The test framework makes a new fixture object for each test, so nothing added to this drawing
  // reaches another test.
  qvtest::EntityDrawing drawing;
};

// ============================================================ queries

TEST_F(MLeaderTest, ANewMultileaderAnswersItsDefaults) {
  // Made on the stack without a database, so the answers below cannot come from a drawing or a
  // style.
  QVDbMLeader leader;
  EXPECT_EQ(leader.leaderLineType(), Style::kStraightLeader);
  EXPECT_EQ(leader.leaderLineWeight(), QVDB::kLnWtByBlock);
  EXPECT_TRUE(leader.enableDogleg());
  EXPECT_EQ(leader.numLeaders(), 0);
  EXPECT_EQ(leader.numLeaderLines(), 0);
  EXPECT_FALSE(leader.enableAnnotationScale());
  EXPECT_TRUE(leader.MLeaderStyle().isNull());
  EXPECT_EQ(leader.scale(), 1.0);
  // Asking for the manager does not create one.
  EXPECT_EQ(leader.getContextDataManager(), nullptr);
  EXPECT_TRUE(implOf(&leader)->entityColorWord().colorMethod() == QVCmEntityColor::kNone);
  EXPECT_EQ(leader.normal(), QVGeVector3d(0, 0, 1));
}

TEST_F(MLeaderTest, DoglegNeedsANonNegativeLandingDistanceAndAHorizontalAttachment) {
  struct Case {
    double distance;
    short attachment;
    bool flag;
    bool expected;
  };
  // A distance of 0 still counts as a dogleg, -1 does not. NaN fails every comparison, so the
  // condition has to read as "distance >= 0"; "not below 0" would let NaN through.
  const Case cases[] = {
      {0.0, 0, true, true},   {2.0, 0, true, true},   {-1.0, 0, true, false},
      {std::numeric_limits<double>::quiet_NaN(), 0, true, false},
      {2.0, 1, true, false},  {2.0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " " + std::to_string(c.attachment));
    // A new multileader for each case, so that no field carries over from the case before.
    QVDbMLeader leader;
    implOf(&leader)->m_landingDistance = c.distance;
    implOf(&leader)->m_attachmentDirection = c.attachment;
    implOf(&leader)->m_doglegEnabled = c.flag;
    EXPECT_EQ(leader.enableDogleg(), c.expected);
  }
}

TEST_F(MLeaderTest, VerticesCountTheLandingPointOnlyWithTheRootsFlag) {
  struct Case {
    bool lastPointFlag;
    int index;
    QVDB::ErrorStatus status;
    QVGePoint3d point;
  };
  // Dogleg on: the last vertex is the connection point itself.
  const Case cases[] = {
      {false, 0, QVDB::eOk, QVGePoint3d(0, 0, 0)},   {false, 1, QVDB::eOk, QVGePoint3d(5, 5, 0)},
      {false, 2, QVDB::eInvalidIndex, QVGePoint3d()}, {false, -1, QVDB::eInvalidIndex, QVGePoint3d()},
      {true, 2, QVDB::eOk, QVGePoint3d(10, 0, 0)},    {true, 3, QVDB::eInvalidIndex, QVGePoint3d()},
  };
  // The line has two stored points, so index 2 exists only when the root's flag adds the
  // connection point as a third vertex. Index 3 is then the first one out of range.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastPointFlag) + " " + std::to_string(c.index));
    QVDbMLeader* leader = add();
    implOf(leader)->m_defaultContext.m_leaderRoots[0].m_lastLeaderPoint = c.lastPointFlag;
    QVGePoint3d point;
    EXPECT_EQ(leader->getVertex(0, c.index, point), c.status);
    // The point is compared on success alone. What a failed call leaves in it is not laid down
    // here.
    if (c.status == QVDB::eOk) {
      EXPECT_EQ(point, c.point);
    }
    int count = 0;
    EXPECT_EQ(leader->numVertices(0, count), QVDB::eOk);
    // The count has to agree with the indexes getVertex accepts: 3 with the flag, 2 without.
    EXPECT_EQ(count, c.lastPointFlag ? 3 : 2);
  }
  QVDbMLeader* leader = add();
  QVGePoint3d point;
  EXPECT_EQ(leader->getVertex(7, 0, point), QVDB::eInvalidIndex);
  EXPECT_EQ(leader->getLastVertex(7, point), QVDB::eInvalidIndex);
  int count = 0;
  EXPECT_EQ(leader->numVertices(7, count), QVDB::eInvalidIndex);
}

TEST_F(MLeaderTest, ALineWithoutPointsStartsAtItsLastVertexWhenTheRootSaysSo) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  ML_LeaderRoot& r = impl->m_defaultContext.m_leaderRoots[0];
  // The line itself stays, so index 0 is still a known line and the failure below comes from its
  // having no vertex.
  r.m_leaders[0].m_points.clear();
  QVGePoint3d first;
  EXPECT_EQ(leader->getFirstVertex(0, first), QVDB::eInvalidIndex);
  r.m_lastLeaderPoint = true;
  // Dogleg off: the vertex is the landing's far end.
  impl->m_doglegEnabled = false;
  QVGePoint3d last;
  EXPECT_EQ(leader->getFirstVertex(0, first), QVDB::eOk);
  EXPECT_EQ(leader->getLastVertex(0, last), QVDB::eOk);
  // With no stored points the landing point is the one vertex there is, so it is both the first
  // and the last.
  EXPECT_EQ(first, last);
  // The connection point (10, 0, 0) plus the landing of 2 along (1, 0, 0).
  EXPECT_EQ(last, QVGePoint3d(12, 0, 0));
}

TEST_F(MLeaderTest, RootsAreLeftRightTopOrBottomByTheBaseDirection) {
  struct Case {
    QVGeVector3d direction;
    short attachment;
    short type;
  };
  // Without a vertical attachment, a root along the base direction gives 1, and both the opposite
  // and the perpendicular one give 2. With attachment 1 the base direction gives 4 and the other
  // two share 3.
  const Case cases[] = {
      {QVGeVector3d(1, 0, 0), 0, 1},  {QVGeVector3d(-1, 0, 0), 0, 2}, {QVGeVector3d(0, 1, 0), 0, 2},
      {QVGeVector3d(1, 0, 0), 1, 4},  {QVGeVector3d(0, 1, 0), 1, 3},  {QVGeVector3d(-1, 0, 0), 1, 3},
  };
  for (const Case& c : cases) {
    QVDbMLeaderAnnotContextImpl context;
    context.m_baseDirection = QVGeVector3d(1, 0, 0);
    // The root has no lines and a landing of 0, so the type can depend on its direction and
    // attachment alone.
    ML_LeaderRoot r = root(0, QVGePoint3d(), c.direction, 0.0, {});
    r.m_attachmentDirection = c.attachment;
    EXPECT_EQ(QVDbMLeaderImpl::getDirectionType(&context, &r), c.type);
    context.m_leaderRoots.push_back(r);
    // The search has to lead back to the same root. Comparing addresses shows that the answer
    // points into the context's own list and not to a copy.
    EXPECT_EQ(QVDbMLeaderImpl::findLeaderRootByDirType(nullptr, nullptr, &context, c.type),
              &context.m_leaderRoots[0]);
  }
  // Null arguments are allowed and answer 0, which is none of the four direction types.
  EXPECT_EQ(QVDbMLeaderImpl::getDirectionType(nullptr, nullptr), 0);
}

TEST_F(MLeaderTest, TextAttachmentTypeByLeaderDirection) {
  QVDbMLeader* leader = add();
  QVDbMLeaderAnnotContextImpl& c = implOf(leader)->m_defaultContext;
  // Four different values, so that a mix-up between two sides cannot go unnoticed.
  c.m_textLeftAttachment = 1;
  c.m_textRightAttachment = 2;
  c.m_textTopAttachment = 3;
  c.m_textBottomAttachment = 4;
  // Indexed by the direction. Direction 0 gives the top attachment, 3, the same as direction 3
  // does.
  const int expected[] = {3, 1, 2, 3, 4};
  for (int direction = 0; direction <= 4; ++direction)
    EXPECT_EQ(leader->textAttachmentType(static_cast<Style::LeaderDirectionType>(direction)), expected[direction]);
}

TEST_F(MLeaderTest, DoglegLengthIsTheRootsUnlessTheAttachmentIsVertical) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  impl->m_defaultContext.m_overallScale = 2.0;
  // The root's landing of 2 divided by the context's overall scale of 2 gives 1.
  EXPECT_DOUBLE_EQ(leader->doglegLength(), 1.0);
  // A vertical attachment has no dogleg length, whether asked for the multileader or for one
  // index.
  impl->m_attachmentDirection = 1;
  EXPECT_EQ(leader->doglegLength(), 0.0);
  EXPECT_EQ(impl->doglegLength(0u), 0.0);
  impl->m_attachmentDirection = 0;
  EXPECT_DOUBLE_EQ(impl->doglegLength(0u), 1.0);
  // An index out of range answers 0 and raises no error.
  EXPECT_EQ(impl->doglegLength(5u), 0.0);
  impl->m_defaultContext.m_leaderRoots.clear();
  impl->m_landingDistance = 3.0;
  impl->m_scale = 4.0;
  // With no roots left the multileader's own values take over: landing distance 3 divided by scale
  // 4 gives 0.75. The context's scale of 2 would have given 1.5.
  EXPECT_DOUBLE_EQ(leader->doglegLength(), 0.75);
}

TEST_F(MLeaderTest, StatusQueriesAnswerTheirCodes) {
  QVDbMLeader* leader = add();
  // Filled with a value that no query below is expected to answer, so a call that leaves the point
  // alone is noticed.
  QVGePoint3d point(9, 9, 9);
  EXPECT_EQ(leader->getConnectionPoint(point), QVDB::eOk);
  EXPECT_EQ(point, QVGePoint3d(10, 0, 0));
  QVGeVector3d direction;
  EXPECT_EQ(leader->getDoglegDirection(0, direction), QVDB::eOk);
  EXPECT_EQ(direction, QVGeVector3d(1, 0, 0));
  // The single root has index 0, so 3 names none. The same code is answered for the line indexes
  // of that root below.
  EXPECT_EQ(leader->getDoglegDirection(3, direction), QVDB::eInvalidIndex);
  QVArray<int> lines;
  EXPECT_EQ(leader->getLeaderLineIndexes(3, lines), QVDB::eInvalidIndex);
  EXPECT_TRUE(lines.isEmpty());
  // Tolerance location: the point is filled, the answer stays "not yet".
  implOf(leader)->m_defaultContext.m_basePoint = QVGePoint3d(1, 2, 3);
  EXPECT_EQ(leader->getToleranceLocation(point), QVDB::eNotImplementedYet);
  EXPECT_EQ(point, QVGePoint3d(1, 2, 3));
  // No content has been made yet, and that has its own code, apart from the one for content of the
  // wrong kind.
  EXPECT_EQ(leader->getTextLocation(point), QVDB::eNullPtr);
  implOf(leader)->m_defaultContext.newContent(Style::kBlockContent);
  EXPECT_EQ(leader->getTextLocation(point), QVDB::eInvalidContext);
  // A failed call can still overwrite its output: the (1, 2, 3) from the tolerance query has
  // become the origin.
  EXPECT_EQ(point, QVGePoint3d());
  EXPECT_EQ(leader->getBlockPosition(point), QVDB::eOk);
  // Only the flag is cleared and the content is not taken out, so the block query has to go by the
  // flag.
  implOf(leader)->m_defaultContext.m_hasBlockContent = false;
  EXPECT_EQ(leader->getBlockPosition(point), QVDB::eInvalidContext);
  // Text content takes the place of the block, and the same query that failed above now succeeds.
  addText(leader, L"A");
  EXPECT_EQ(leader->getTextLocation(point), QVDB::eOk);
  EXPECT_EQ(point, QVGePoint3d(12, 0, 0));
  // Connection point and join point both come from a root, so with no roots neither can be worked
  // out.
  implOf(leader)->m_defaultContext.m_leaderRoots.clear();
  EXPECT_EQ(leader->getConnectionPoint(point), QVDB::eFailedToEvaluate);
  EXPECT_EQ(implOf(leader)->getJoinPoint(point), QVDB::eFailedToEvaluate);
}

TEST_F(MLeaderTest, ALinesArrowIsItsOwnOnlyWithItsOverrideAndAnUnknownLineGivesTheEntitys) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  // Layer and model space serve merely as two different valid ids. The test checks which id comes
  // back, not what it leads to.
  impl->m_arrowHeadId = drawing.layerZero;
  ML_Leader& line = impl->m_defaultContext.m_leaderRoots[0].m_leaders[0];
  line.m_arrowSymbolId = drawing.modelSpace;
  EXPECT_EQ(leader->arrowSymbolId(0), drawing.layerZero);
  // Bit 0x20 of the line's override flags makes the line's own arrow count. Without it the stored
  // id is ignored, as the check before shows.
  line.m_overrideFlags = 0x20;
  EXPECT_EQ(leader->arrowSymbolId(0), drawing.modelSpace);
  // An unknown line is no error here. The multileader's own arrow is answered.
  EXPECT_EQ(leader->arrowSymbolId(42), drawing.layerZero);
}

TEST_F(MLeaderTest, NoOffsetForTheAttachmentTypesWithoutOne) {
  QVDbMLeader* leader = add();
  addText(leader, L"Text");
  QVDbMLeaderImpl* impl = implOf(leader);
  QVDbMLeaderAnnotContextImpl* c = &impl->m_defaultContext;
  for (short type : {0, 9, 10})
    EXPECT_TRUE(impl->getMTextShiftOffsetByTextAttachmentType(leader, impl, c, type).isZeroLength()) << type;
  // The text made here belongs to the caller, hence the unique_ptr.
  std::unique_ptr<QVDbMText> text(impl->mtext(leader, c, true, false));
  ASSERT_NE(text, nullptr);
  const double a = text->actualHeight(nullptr);
  // With a height of 0 the expected offsets below would be 0 as well and would prove nothing.
  ASSERT_GT(a, 0.0);
  // Type 2 moves the text by half of its actual height along y, type 4 by the whole height. A text
  // 1.0 high gives 0.5 and 1.0.
  const QVGeVector3d half = impl->getMTextShiftOffsetByTextAttachmentType(leader, impl, c, 2);
  EXPECT_NEAR(half.y, a / 2.0, 1e-9);
  EXPECT_NEAR(half.x, 0.0, 1e-9);
  EXPECT_NEAR(impl->getMTextShiftOffsetByTextAttachmentType(leader, impl, c, 4).y, a, 1e-9);
}

TEST_F(MLeaderTest, AlignmentCodesFollowTheInPlaceEditorAlignment) {
  struct Case {
    short ipeAlign;
    const wchar_t* prefix;
  };
  // Codes 1 to 5 put the paragraph codes for left, centred, right, justified and distributed text
  // in front of the contents. The values 0 and 7 stand for those outside the range and add
  // nothing.
  const Case cases[] = {{1, L"\\pxql;"}, {2, L"\\pxqc;"}, {3, L"\\pxqr;"}, {4, L"\\pxqj;"}, {5, L"\\pxqd;"},
                        {0, L""},        {7, L""}};
  for (const Case& c : cases) {
    QVDbMLeader* leader = add();
    addText(leader, L"Body");
    implOf(leader)->m_ipeAlign = c.ipeAlign;
    std::unique_ptr<QVDbMText> text(leader->mtext());
    ASSERT_NE(text, nullptr);
    // The contents have to be the prefix followed by the unchanged text, so an added space or a
    // doubled code would fail.
    EXPECT_EQ(text->contents(), QVDB::String(c.prefix) + L"Body") << c.ipeAlign;
  }
}

TEST_F(MLeaderTest, AZeroTextHeightIsKeptWithAStyleAndTakesTheFallbacksWithout) {
  QVDbMLeader* leader = add();
  addText(leader, L"H");
  QVDbMLeaderImpl* impl = implOf(leader);
  // Overwrites the 1.0 that addText has set.
  impl->m_defaultContext.m_textHeight = 0.0;
  // No style opens: the height of the style built from the overrides.
  std::unique_ptr<QVDbMText> fallback(leader->mtext());
  ASSERT_NE(fallback, nullptr);
  EXPECT_GT(fallback->textHeight(), 0.0);
  auto* style = new QVDbMLeaderStyle;
  QVDbObjectId styleId;
  // The style is added without a name or a dictionary entry. The multileader finds it by its id
  // alone.
  ASSERT_EQ(drawing.db.addAcDbObject(styleId, style), QVDB::eOk);
  impl->m_leaderStyleId = styleId;
  std::unique_ptr<QVDbMText> zero(leader->mtext());
  ASSERT_NE(zero, nullptr);
  // Once the style id opens, the stored 0 is taken as it is and the fallback heights above no
  // longer apply.
  EXPECT_EQ(zero->textHeight(), 0.0);
}

TEST_F(MLeaderTest, ResetTextContentIsNeverTheFatalPath) {
  QVDbMLeaderAnnotContextImpl context;
  context.newContent(Style::kMTextContent);
  // Set after the content is made, so the context holds a text while its type says 0. That is the
  // state the function under test has to judge.
  context.m_contentType = 0;
  struct Case {
    bool strict;
    short angleType;
    bool annotative;
    bool expected;
  };
  // Without strict the answer is true, and so it is with angle type 2. Under strict, angle type 0
  // is refused either way and type 1 passes only for an annotative multileader.
  const Case cases[] = {{false, 0, false, true}, {true, 2, false, true}, {true, 0, false, false},
                        {true, 0, true, false},  {true, 1, false, false}, {true, 1, true, true}};
  for (const Case& c : cases) {
    QVDbMLeader leader;
    implOf(&leader)->m_textAngleType = c.angleType;
    implOf(&leader)->m_annotative = c.annotative;
    // Set back to null for each case, because the pointer has to be filled exactly when the answer
    // is true.
    MLContent_Text* content = nullptr;
    EXPECT_EQ(implOf(&leader)->wasResetToNoneTextContext(nullptr, &context, content, c.strict), c.expected);
    EXPECT_EQ(content != nullptr, c.expected);
  }
}

TEST_F(MLeaderTest, BlockScaleTakesTheStylesOnlyWhereValid) {
  struct Case {
    QVGeScale3d content;
    QVGeScale3d style;
    std::uint32_t overrides;
    QVGeScale3d expected;
  };
  // The multileader's scale is 2. A usable style scale of 3 gives 2 * 3 = 6, unless bit 0x200000
  // is set, which keeps the content's own 2. A style scale with a zero in it is passed over: the
  // content's 2 stays, and if the content has a zero too, the result is 2 on each axis.
  const Case cases[] = {
      {QVGeScale3d(2, 2, 2), QVGeScale3d(3, 3, 3), 0, QVGeScale3d(6, 6, 6)},
      {QVGeScale3d(2, 2, 2), QVGeScale3d(3, 3, 3), 0x200000, QVGeScale3d(2, 2, 2)},
      {QVGeScale3d(0, 2, 2), QVGeScale3d(3, 3, 3), 0, QVGeScale3d(6, 6, 6)},
      {QVGeScale3d(0, 2, 2), QVGeScale3d(0, 3, 3), 0, QVGeScale3d(2, 2, 2)},
      {QVGeScale3d(2, 2, 2), QVGeScale3d(0, 3, 3), 0, QVGeScale3d(2, 2, 2)},
  };
  for (const Case& c : cases) {
    QVDbMLeader leader;
    QVDbMLeaderImpl* impl = implOf(&leader);
    impl->m_scale = 2.0;
    impl->m_overrideFlags = c.overrides;
    auto* block = static_cast<MLContent_Block*>(impl->m_defaultContext.newContent(Style::kBlockContent));
    block->m_scale = c.content;
    // The style is handed over directly, so neither it nor the multileader needs a database here.
    QVDbMLeaderStyle style;
    QVDbMLeaderStyleImpl::getImpl(&style)->setBlockScale(c.style);
    // The reference is a new object that the caller has to delete.
    std::unique_ptr<QVDbBlockReference> reference(impl->createBlockReference(&impl->m_defaultContext, &style));
    ASSERT_NE(reference, nullptr);
    const QVGeScale3d got = reference->scaleFactors();
    EXPECT_TRUE(got.sx == c.expected.sx && got.sy == c.expected.sy && got.sz == c.expected.sz)
        << got.sx << " " << got.sy << " " << got.sz;
  }
}

// ============================================================ filing

TEST_F(MLeaderTest, DwgRecordCarriesEachVersionsFields) {
  QVDbMLeader* leader = add();
  addText(leader, L"Note");
  QVDbMLeaderImpl* impl = implOf(leader);
  // A value with a high and a low bit set, so a record that kept 16 bits of the flags would fail.
  impl->m_overrideFlags = 0x40000400;
  impl->m_landingDistance = 1.25;
  impl->m_attachmentDirection = 1;
  impl->m_extendLeaderToText = true;
  // 10 and 5 differ from the starting 9, so a value that was read can be told from one that was
  // left out of the record.
  impl->m_defaultContext.m_textTopAttachment = 10;
  impl->m_defaultContext.m_textBottomAttachment = 5;
  impl->m_arrowHeads.push_back(ML_ArrowHeadPool{true, drawing.layerZero});
  impl->m_labels.push_back(ML_Label{drawing.layerZero, L"label", 2, 1.5});
  impl->m_justification = 3;
  // The three versions lie on the different sides of the limits checked below, where fields join
  // or leave the record.
  for (int version : {27, 29, 31}) {
    SCOPED_TRACE(version);
    auto* back = new QVDbMLeader;
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *leader, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const QVDbMLeaderImpl* read = implOf(back);
    EXPECT_EQ(read->m_overrideFlags, 0x40000400u);
    EXPECT_EQ(read->m_landingDistance, 1.25);
    EXPECT_EQ(read->m_justification, 3);
    EXPECT_EQ(read->m_defaultContext.textContent()->m_text, QVDB::String(L"Note"));
    ASSERT_EQ(read->m_labels.size(), 1u);
    EXPECT_EQ(read->m_labels[0].m_text, QVDB::String(L"label"));
    EXPECT_EQ(read->m_labels[0].m_uiIndex, 2);
    // The arrowheads are listed up to AC1021; the attachments come with
    // AC1024, the extend flag with AC1027.
    EXPECT_EQ(read->m_arrowHeads.size(), version <= 27 ? 1u : 0u);
    // A field that the version does not carry keeps its starting value after reading: 0 for the
    // direction, 9 for the two attachments and false for the extend flag.
    EXPECT_EQ(read->m_attachmentDirection, version >= 29 ? 1 : 0);
    EXPECT_EQ(read->m_defaultContext.m_textTopAttachment, version >= 29 ? 10 : 9);
    EXPECT_EQ(read->m_defaultContext.m_textBottomAttachment, version >= 29 ? 5 : 9);
    EXPECT_EQ(read->m_extendLeaderToText, version >= 31);
  }
}

TEST_F(MLeaderTest, DwgCountsBeyondTheDataLeftEndTheRead) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  // One arrowhead and one label, so both counts are 1 and their distance from the label's text is
  // fixed.
  impl->m_arrowHeads.push_back(ML_ArrowHeadPool{false, QVDbObjectId()});
  impl->m_labels.push_back(ML_Label{QVDbObjectId(), L"LabelText", 1, 0.0});
  for (int version : {27, 29}) {
    qvtest::RecordingDwgFiler out;
    out.setVersion(version);
    ASSERT_EQ(impl->dwgOutFields(&out), QVDB::eOk);
    const std::vector<qvtest::DwgItem> items = out.items();
    // The label count stands two items before the label's text, the
    // arrowhead count (up to AC1021) three before that.
    size_t text = 0;
    while (text < items.size() && items[text].text != QVDB::String(L"LabelText"))
      ++text;
    // The loop stops at the size when the text is not found. The distances below would then lead
    // to unrelated items.
    ASSERT_LT(text, items.size());
    // The definition id stands between the label count and the text. Before that count come the
    // two fields of the one arrowhead and then the arrowhead count: text - 2 and text - 5.
    std::vector<size_t> counts = {text - 2};
    if (version <= 27)
      counts.push_back(text - 5);
    for (size_t index : counts) {
      // 2^30 is far more than the record holds, and -1 would turn into a huge number if it were
      // taken as unsigned. Both have to end the read and not start a long loop or a large
      // allocation.
      for (std::int64_t value : {std::int64_t{1} << 30, std::int64_t{-1}}) {
        SCOPED_TRACE(std::to_string(version) + " " + std::to_string(index) + " " + std::to_string(value));
        // Starts from the good items each time, so one count at a time is wrong.
        std::vector<qvtest::DwgItem> damaged = items;
        // Guards the positions worked out above: if the record's layout changes, the test stops
        // here and does not damage some other item.
        ASSERT_EQ(damaged[index].kind, qvtest::DwgItem::Int32);
        damaged[index].integer = value;
        QVDbMLeader back;
        qvtest::RecordingDwgFiler in(damaged);
        in.setVersion(version);
        EXPECT_EQ(implOf(&back)->dwgInFields(&in), QVDB::eDwgObjectImproperlyRead);
        // No label may remain, not even an empty one made on the strength of the wrong count.
        EXPECT_TRUE(implOf(&back)->m_labels.isEmpty());
      }
    }
    // The undamaged items read to the end, so the failures above come from the changed count and
    // nothing else.
    QVDbMLeader whole;
    qvtest::RecordingDwgFiler in(items);
    in.setVersion(version);
    ASSERT_EQ(implOf(&whole)->dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(implOf(&whole)->m_labels.size(), 1u);
  }
}

TEST_F(MLeaderTest, AnotherFormatVersionMakesAProxy) {
  QVDbMLeader* leader = add();
  qvtest::RecordingDwgFiler out;
  out.setVersion(29);
  ASSERT_EQ(implOf(leader)->dwgOutFields(&out), QVDB::eOk);
  std::vector<qvtest::DwgItem> items = out.items();
  qvtest::RecordingDwgFiler entityPart;
  entityPart.setVersion(29);
  // The qualified name calls the entity's own writer and not the multileader's. The number of
  // items it writes is the position of the first item that belongs to the multileader.
  implOf(leader)->QVDbEntityImpl::dwgOutFields(&entityPart);
  const size_t format = entityPart.items().size();
  ASSERT_LT(format, items.size());
  ASSERT_EQ(items[format].kind, qvtest::DwgItem::Int16);
  // The format version is expected there with the value 2, which proves the position before the
  // item is changed.
  ASSERT_EQ(items[format].integer, 2);
  // One above the known format. Reading has to ask for a proxy and not try to make sense of the
  // rest.
  items[format].integer = 3;
  QVDbMLeader back;
  qvtest::RecordingDwgFiler in(items);
  in.setVersion(29);
  EXPECT_EQ(implOf(&back)->dwgInFields(&in), QVDB::eMakeMeProxy);
}

// The items as data, for looking up codes and for feeding back into a reading filer.
std::vector<DxfItem> dxfWritten(const QVDbMLeaderImpl& impl, int version) {
  RecordingDxfFiler out;
  out.setVersion(version);
  impl.dxfOutFields(&out, nullptr);
  return out.items();
}

// The same groups as printable lines, so that two multileaders can be compared as a whole and a
// difference can be read in the failure message.
std::vector<std::string> dxfLines(const QVDbMLeaderImpl& impl, int version) {
  RecordingDxfFiler out;
  out.setVersion(version);
  impl.dxfOutFields(&out, nullptr);
  return out.lines();
}

bool hasCode(const std::vector<DxfItem>& items, int code) {
  return std::any_of(items.begin(), items.end(), [&](const DxfItem& item) { return item.code == code; });
}

TEST_F(MLeaderTest, DxfGroupsByVersionReadBackTheSame) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  impl->m_arrowHeads.push_back(ML_ArrowHeadPool{true, drawing.layerZero});
  impl->m_labels.push_back(ML_Label{drawing.layerZero, L"label", 2, 1.5});
  impl->m_defaultContext.m_textTopAttachment = 10;
  impl->m_defaultContext.m_textBottomAttachment = 5;
  impl->m_extendLeaderToText = true;
  for (int version : {27, 29, 31}) {
    SCOPED_TRACE(version);
    const std::vector<DxfItem> items = dxfWritten(*impl, version);
    // The versions tried are 27, 29 and 31. The format group 270 and the attachment group 272 come
    // with the newer two, the arrowhead group 94 with the oldest, and 295 with the last.
    EXPECT_EQ(hasCode(items, 270), version >= 28);
    EXPECT_EQ(hasCode(items, 94), version < 28);
    EXPECT_EQ(hasCode(items, 272), version >= 28);
    EXPECT_EQ(hasCode(items, 295), version >= 30);
    // Defaults left out: no arrowhead, no block, an arrow size of 0.
    EXPECT_FALSE(hasCode(items, 342));
    EXPECT_FALSE(hasCode(items, 344));
    QVDbMLeader back;
    RecordingDxfFiler in(items);
    in.setVersion(version);
    ASSERT_EQ(implOf(&back)->dxfInFieldsEx(&in, nullptr), QVDB::eOk);
    // Groups left over would mean that the reader stopped early although it answered eOk.
    EXPECT_EQ(in.remaining(), 0u);
    // Both sides are written for the same version, so fields which that version leaves out cannot
    // cause a difference.
    EXPECT_EQ(dxfLines(*implOf(&back), version), dxfLines(*impl, version));
  }
  impl->m_arrowHeadSize = 0.0;
  // An arrow size of 0 leaves group 42 out.
  EXPECT_FALSE(hasCode(dxfWritten(*impl, 33), 42));
  // 272 is the bottom attachment, 273 the top one.
  const std::vector<std::string> lines = dxfLines(*impl, 33);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "272 Int16 5"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "273 Int16 10"), lines.end());
}

TEST_F(MLeaderTest, DxfLabelsTakeTheirOwnGroupsAndAStrayArrowheadIdIsIgnored) {
  // An empty context gives the groups that the multileader's reader meets before its own. The
  // groups under test are appended after it by hand.
  QVDbMLeaderAnnotContextImpl source;
  RecordingDxfFiler framed;
  framed.setVersion(27);
  source.dxfOutFields(&framed, false);
  std::vector<DxfItem> items = framed.items();
  // No group 94 has come yet, so this id has no arrowhead to belong to and must not make one.
  items.push_back(DxfItem::ofId(345, drawing.layerZero));
  // The groups from 330 to 177 make up one label: its definition, width, text and index, with the
  // 294 put in between on purpose.
  items.push_back(DxfItem::ofId(330, drawing.modelSpace));
  items.push_back(DxfItem::ofInt(294, 1, "Bool"));
  items.push_back(DxfItem::ofDouble(44, 2.5));
  items.push_back(DxfItem::ofText(302, L"value"));
  items.push_back(DxfItem::ofInt(177, 3, "Int16"));
  // In this version 94 begins an arrowhead, here a default one, and the 345 after it gives the id.
  // The code is the same as that of the stray id above.
  items.push_back(DxfItem::ofInt(94, 1));
  items.push_back(DxfItem::ofId(345, drawing.layerZero));
  QVDbMLeader leader;
  RecordingDxfFiler in(items);
  in.setVersion(27);
  ASSERT_EQ(implOf(&leader)->dxfInFieldsEx(&in, nullptr), QVDB::eOk);
  const QVDbMLeaderImpl* impl = implOf(&leader);
  ASSERT_EQ(impl->m_labels.size(), 1u);
  EXPECT_EQ(impl->m_labels[0].m_attributeDefinitionId, drawing.modelSpace);
  EXPECT_EQ(impl->m_labels[0].m_width, 2.5);
  EXPECT_EQ(impl->m_labels[0].m_text, QVDB::String(L"value"));
  EXPECT_EQ(impl->m_labels[0].m_uiIndex, 3);
  // The 294 met inside the label is lost.
  EXPECT_FALSE(impl->m_textDirectionNegative);
  // Two groups 345 were read but one arrowhead came out, the one that a 94 had announced.
  ASSERT_EQ(impl->m_arrowHeads.size(), 1u);
  EXPECT_TRUE(impl->m_arrowHeads[0].m_isDefault);
  EXPECT_EQ(impl->m_arrowHeads[0].m_arrowHeadId, drawing.layerZero);
}

TEST_F(MLeaderTest, DxfNeedsTheFormatVersionFromAC1024) {
  struct Case {
    std::vector<DxfItem> items;
    QVDB::ErrorStatus status;
  };
  // The first group has to be 270. Another code or no group at all is invalid input, while a 270
  // with a value other than the known one asks for a proxy.
  const Case cases[] = {
      {{DxfItem::ofDouble(40, 1.0)}, QVDB::eInvalidInput},
      {{DxfItem::ofInt(270, 3, "Int16")}, QVDB::eMakeMeProxy},
      {{}, QVDB::eInvalidInput},
  };
  for (const Case& c : cases) {
    QVDbMLeader leader;
    RecordingDxfFiler in(c.items);
    in.setVersion(29);
    EXPECT_EQ(implOf(&leader)->dxfInFieldsEx(&in, nullptr), c.status);
  }
}

TEST_F(MLeaderTest, TheDumpNamesEveryPropertyInOrder) {
  QVDbMLeader* leader = add();
  // A dump without labels would have no label to name the UiIndex of.
  implOf(leader)->m_labels.push_back(ML_Label{QVDbObjectId(), L"x", 1, 0.0});
  qvtest::RecordingXmlFiler xml;
  implOf(leader)->WriteXmlDump(xml);
  std::string all;
  for (const std::string& line : xml.lines())
    all += line + "\n";
  const char* names[] = {"LeaderStyleId", "OverrideFlags", "LeaderLineType", "LandingDistance", "ArrowHeadSize",
                         "StyleContentType", "StyleRightAttachment", "StyleBlockScale", "Annotative",
                         "ArrowHeadPoolSize", "LabelsSize", "UiIndex", "Scale", "StyleBottomAttachment",
                         "StyleTopAttachment", "ExtendLeaderToText"};
  // The search begins at the context's entry, so the same names further up in the dump cannot
  // count as hits.
  size_t at = all.find("QvDbMLeaderAnnotContext");
  ASSERT_NE(at, std::string::npos);
  for (const char* name : names) {
    // Each search starts from the previous hit, which is what checks the order. A missing name
    // leaves the position alone, so the names after it are still looked for and reported on their
    // own.
    const size_t next = all.find(name, at);
    EXPECT_NE(next, std::string::npos) << name;
    if (next != std::string::npos)
      at = next;
  }
  // Searched from the very beginning of the dump, since the name must not turn up anywhere.
  EXPECT_EQ(all.find("StyleBlockId"), std::string::npos);
}

// ============================================================ load conversion

TEST_F(MLeaderTest, LoadMakesLandingAndDoglegOverridesExplicit) {
  struct Case {
    bool landing;
    bool dogleg;
    std::uint32_t expected;
  };
  // A landing that is switched off sets bit 0x10 and a dogleg that is switched off sets 0x40, so
  // both together give 0x50. Flags that are on add nothing.
  const Case cases[] = {{true, true, 0}, {false, true, 0x10}, {true, false, 0x40}, {false, false, 0x50}};
  for (const Case& c : cases) {
    QVDbMLeader* leader = add();
    implOf(leader)->m_landingEnabled = c.landing;
    implOf(leader)->m_doglegEnabled = c.dogleg;
    implOf(leader)->convertOnLoad(leader, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
    EXPECT_EQ(implOf(leader)->m_overrideFlags, c.expected);
  }
}

TEST_F(MLeaderTest, OldFilesPutTheBlockAtTheEndOfTheLanding) {
  // The same multileader is loaded as version 27 and as 29, and only the older load may move the
  // block.
  for (int version : {27, 29}) {
    QVDbMLeader* leader = add();
    QVDbMLeaderImpl* impl = implOf(leader);
    impl->m_doglegEnabled = false;
    auto* block = static_cast<MLContent_Block*>(impl->m_defaultContext.newContent(Style::kBlockContent));
    // Far away from the leader, so that a block which was moved cannot be mistaken for one left in
    // place.
    block->m_location = QVGePoint3d(50, 50, 0);
    impl->convertOnLoad(leader, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    // For version 27 the block goes to the landing's far end, 10 + 2 = 12 along x, even though the
    // dogleg is switched off.
    EXPECT_EQ(block->m_location, version == 27 ? QVGePoint3d(12, 0, 0) : QVGePoint3d(50, 50, 0)) << version;
  }
}

TEST_F(MLeaderTest, LabelsFindTheirDefinitionByItsIndexInTheBlock) {
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"TAGS");
  QVDbObjectId recordId;
  ASSERT_EQ(drawing.db.addAcDbObject(recordId, record, drawing.db.getBlockTableId()), QVDB::eOk);
  // Filled in the order of appending, which is the order that the labels' indexes count in.
  QVDbObjectId definitions[2];
  for (QVDbObjectId& id : definitions) {
    auto* definition = new QVDbAttributeDefinition;
    ASSERT_EQ(record->appendAcDbEntity(id, definition), QVDB::eOk);
  }
  struct Case {
    short uiIndex;
    bool kept;
  };
  // Indexes count from 1. With two definitions in the block, 2 leads to definitions[1], 1 leads to
  // definitions[0], and 5 finds nothing, so that label is dropped.
  for (const Case& c : {Case{2, true}, Case{5, false}, Case{1, true}}) {
    QVDbMLeader* leader = add();
    QVDbMLeaderImpl* impl = implOf(leader);
    auto* block = static_cast<MLContent_Block*>(impl->m_defaultContext.newContent(Style::kBlockContent));
    block->m_blockRecordId = recordId;
    // The id given here is a layer and not one of the two definitions, so a label that is kept
    // must have had its id looked up again.
    impl->m_labels.push_back(ML_Label{drawing.layerZero, L"old text", c.uiIndex, 0.0});
    impl->convertOnLoad(leader, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
    ASSERT_EQ(impl->m_labels.size(), c.kept ? 1u : 0u) << c.uiIndex;
    if (c.kept) {
      EXPECT_EQ(impl->m_labels[0].m_attributeDefinitionId, definitions[c.uiIndex - 1]);
      // Finding the definition changes the label's id but leaves its text alone.
      EXPECT_EQ(impl->m_labels[0].m_text, QVDB::String(L"old text"));
    }
  }
}

// Makes a single item that the caller has to link into a chain or release.
resbuf* int32Item(int code, int value) {
  resbuf* rb = newRb(code);
  ResBufHelper::setInt32(rb, value);
  return rb;
}

resbuf* boolItem(int code, bool value) {
  resbuf* rb = newRb(code);
  ResBufHelper::setBool(rb, value);
  return rb;
}

// Links the items in the order given and answers the first, which then stands for the whole chain
// when it is released. Writing i + 1 < size() keeps an empty list out of the loop, where size() -
// 1 would wrap around to a huge number.
resbuf* chainOf(const std::vector<resbuf*>& items) {
  for (size_t i = 0; i + 1 < items.size(); ++i)
    items[i]->next = items[i + 1];
  return items.empty() ? nullptr : items[0];
}

// A round-trip record of the items in the multileader's extension
// dictionary.
QVDbObjectId addRoundTrip(QVDbMLeader* leader, const std::vector<resbuf*>& items) {
  // The multileader needs an extension dictionary before the next line can open it for writing.
  leader->createExtensionDictionary();
  auto* extension = dynamic_cast<QVDbDictionary*>(leader->extensionDictionary().openObject(QVDB::kForWrite));
  auto* xrecord = new QVDbXrecord;
  QVDbObjectId id;
  extension->setAt(L"ACAD_XREC_ROUNDTRIP", xrecord, id);
  // The list must not be empty: chainOf would answer null, and the chain is dereferenced in the
  // next step.
  resbuf* chain = chainOf(items);
  xrecord->setFromRbChain(*chain);
  // Releases the whole chain from its first item, so the pointers in items are no longer valid
  // after this call.
  relRb(chain);
  return id;
}

TEST_F(MLeaderTest, RoundTripSectionsGiveTheirValuesAndTheRecordGoes) {
  QVDbMLeader* leader = add();
  // A string of group 102 opens a section, and the same code means different things in different
  // ones: 40 is an arrow size for a line and a landing distance in the context section.
  const QVDbObjectId record = addRoundTrip(
      leader, {ResBufHelper::newString(102, L"ACAD_ROUNDTRIP_2010_MLEADER"), ResBufHelper::newDouble(41, 3.5),
               ResBufHelper::newInt16(273, 6), ResBufHelper::newInt16(274, 7),
               ResBufHelper::newString(102, L"Leaderline0"), int32Item(91, 5),
               ResBufHelper::newInt16(170, 2), ResBufHelper::newString(102, L"Leaderline1"),
               int32Item(91, 0), ResBufHelper::newInt16(170, 2), ResBufHelper::newDouble(40, 0.75),
               ResBufHelper::newString(102, L"ROUNDTRIP_MLCONTEXT"), int32Item(91, 0),
               ResBufHelper::newDouble(40, 4.5), ResBufHelper::newInt16(273, 8),
               ResBufHelper::newString(102, L"ACAD_ROUNDTRIP_2012_MLEADER"), boolItem(295, true)});
  QVDbMLeaderImpl* impl = implOf(leader);
  impl->convertOnLoad(leader, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  EXPECT_EQ(impl->m_landingDistance, 3.5);
  // 273 of the 2010 section is the bottom attachment; of the context
  // section the top one.
  EXPECT_EQ(impl->m_defaultContext.m_textBottomAttachment, 6);
  EXPECT_EQ(impl->m_defaultContext.m_textTopAttachment, 8);
  EXPECT_TRUE(impl->m_extendLeaderToText);
  const ML_Leader& line = impl->m_defaultContext.m_leaderRoots[0].m_leaders[0];
  EXPECT_EQ(line.m_leaderType, 2);
  EXPECT_EQ(line.m_arrowSize, 0.75);
  // The context section's 91 names the root, here 0, whose landing of 2 is replaced by 4.5. The
  // 3.5 of the first section went to the multileader itself.
  EXPECT_EQ(impl->m_defaultContext.m_leaderRoots[0].m_landingDistance, 4.5);
  // The record went, and with it the dictionary it was the last entry of.
  (void)record;
  EXPECT_TRUE(leader->extensionDictionary().isNull());
}

TEST_F(MLeaderTest, ASectionOfALaterReleaseKeepsTheRoundTripRecord) {
  QVDbMLeader* leader = add();
  // The first section is a known one. Its presence alone must not cause the record to be removed
  // while the second is not understood.
  const QVDbObjectId record = addRoundTrip(
      leader, {ResBufHelper::newString(102, L"ACAD_ROUNDTRIP_2010_MLEADER"), ResBufHelper::newDouble(41, 3.5),
               ResBufHelper::newString(102, L"ACAD_ROUNDTRIP_2030_MLEADER"), ResBufHelper::newInt16(70, 1)});
  implOf(leader)->convertOnLoad(leader, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(27));
  auto* kept = dynamic_cast<QVDbObject*>(record.openObject(QVDB::kForRead));
  // Both checks are needed: the record has to open, and it must not be marked as erased.
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(kept->isErased());
}

// ============================================================ annotation scaling

TEST_F(MLeaderTest, SwitchingAnnotationScalingOnAndOffKeepsTheCountBalanced) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  // A multileader with a record of the current scale already.
  QVDbObjectContextDataManager* manager = impl->contextDataManager();
  manager->addSubManager(new QVDbContextDataSubManager(L"ACDB_ANNOTATIONSCALES"));
  QVDbContextDataSubManager* scales = manager->getSubManager(L"ACDB_ANNOTATIONSCALES");
  auto* data = new QVDbMLeaderObjectContextData;
  QVDbAnnotationScale* scale = drawing.db.getCANNOSCALE();
  ASSERT_NE(scale, nullptr);
  // The record is tied to its scale before it joins the others, because the sub-manager finds
  // records by their scale.
  data->setContext(*scale);
  QVDbMLeaderObjectContextDataImpl::getImpl(data)->copyFrom(&impl->m_defaultContext);
  // The value 7 exists in this record alone, so it shows below whose geometry is being used.
  QVDbMLeaderObjectContextDataImpl::getImpl(data)->m_landingGap = 7.0;
  scales->addContextData(data);
  scales->setDefaultContext(*scale);
  // Taken after the record is built by hand, so the difference below comes from the switch itself.
  const std::uint32_t before = annotativeCount();
  ASSERT_EQ(leader->setEnableAnnotationScale(true), QVDB::eOk);
  EXPECT_TRUE(leader->enableAnnotationScale());
  EXPECT_EQ(annotativeCount(), before + 1);
  // The existing record is used as it stands. One newly copied from the multileader would not have
  // the 7.
  EXPECT_EQ(impl->current()->m_landingGap, 7.0);
  ASSERT_EQ(leader->setEnableAnnotationScale(false), QVDB::eOk);
  EXPECT_EQ(annotativeCount(), before);
  EXPECT_FALSE(leader->enableAnnotationScale());
  // The scale's geometry came into the multileader's own.
  EXPECT_EQ(impl->m_defaultContext.m_landingGap, 7.0);
  // Switching off removes the scale's record after its geometry has been brought over.
  EXPECT_EQ(scales->getDataCount(), 0u);
}

TEST_F(MLeaderTest, SwitchingOnNeedsADatabaseAndChangesNothingWithout) {
  QVDbMLeader leader;
  EXPECT_EQ(leader.setEnableAnnotationScale(true), QVDB::eNoDatabase);
  EXPECT_FALSE(leader.enableAnnotationScale());
  // The refusal has to come before any set-up: not even an empty list of scales may be left
  // behind.
  EXPECT_EQ(implOf(&leader)->contextDataManager()->getSubManager(L"ACDB_ANNOTATIONSCALES"), nullptr);
  auto* extension = dynamic_cast<QVDbAnnotativeObjectPE*>(leader.queryX(QVDbAnnotativeObjectPE::desc()));
  ASSERT_NE(extension, nullptr);
  // The extension is a second way to the same switch and has to refuse in the same way.
  EXPECT_EQ(extension->setAnnotative(&leader, true), QVDB::eNoDatabase);
  EXPECT_FALSE(extension->annotative(&leader));
}

TEST_F(MLeaderTest, TheGenericExtensionSwitchesAMultiLineTextThroughItsContexts) {
  auto* text = new QVDbMText;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
  text->setContents(L"scaled");
  // Found through the class of the text, so this is the extension that any caller would get for a
  // multi-line text.
  auto* extension = dynamic_cast<QVDbAnnotativeObjectPE*>(text->queryX(QVDbAnnotativeObjectPE::desc()));
  ASSERT_NE(extension, nullptr);
  const std::uint32_t before = annotativeCount();
  ASSERT_EQ(extension->setAnnotative(text, true), QVDB::eOk);
  EXPECT_EQ(annotativeCount(), before + 1);
  QVDbObjectContextDataManager* manager = QVDbObjectImpl::getImpl(text)->contextDataManager();
  ASSERT_NE(manager, nullptr);
  QVDbContextDataSubManager* scales = manager->getSubManager(L"ACDB_ANNOTATIONSCALES");
  ASSERT_NE(scales, nullptr);
  // One record, although the text had none before switching on.
  EXPECT_EQ(scales->getDataCount(), 1u);
  ASSERT_EQ(extension->setAnnotative(text, false), QVDB::eOk);
  EXPECT_EQ(annotativeCount(), before);
  // The pointer from before is used again, so switching off may empty the sub-manager but must not
  // delete it.
  EXPECT_EQ(scales->getDataCount(), 0u);
  QVDbBlockReference reference;
  // This reference has no database either, yet the answer is eNotApplicable: whether the object
  // can be annotative at all is decided before the database is asked for.
  EXPECT_EQ(extension->setAnnotative(&reference, true), QVDB::eNotApplicable);
  QVDbMText loose;
  EXPECT_EQ(extension->setAnnotative(&loose, true), QVDB::eNoDatabase);
}

TEST_F(MLeaderTest, TheCurrentContextIsTheViewportsScaleInPaperSpaceAndTheCollectionsInModelSpace) {
  QVDbDictionary* list = qvtest::addScaleList(drawing.db, drawing.root);
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  impl->m_annotative = true;
  QVDbObjectContextDataManager* manager = impl->contextDataManager();
  manager->addSubManager(new QVDbContextDataSubManager(L"ACDB_ANNOTATIONSCALES"));
  QVDbContextDataSubManager* scales = manager->getSubManager(L"ACDB_ANNOTATIONSCALES");
  // Adds a record for the named scale. The landing gap serves as a mark that shows which record a
  // query has answered.
  auto addData = [&](const wchar_t* name, double gap) {
    auto* data = new QVDbMLeaderObjectContextData;
    data->setContext(*qvtest::scaleContext(drawing.db, name));
    QVDbMLeaderObjectContextDataImpl::getImpl(data)->m_landingGap = gap;
    scales->addContextData(data);
  };
  addData(L"1:1", 1.0);
  addData(L"1:2", 2.0);
  // The default record and the collection's current scale are both 1:1, so an answer of 2.0 can
  // come from the viewport alone.
  scales->setDefaultContext(*qvtest::scaleContext(drawing.db, L"1:1"));
  drawing.db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES")->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:1"));
  auto* viewport = new QVDbViewport;
  QVDbObjectId viewportId;
  ASSERT_EQ(drawing.db.addAcDbObject(viewportId, viewport, drawing.paperSpace), QVDB::eOk);
  // The viewport names its scale by the scale object in its record.
  QVDbObjectId half;
  // Walks the scale list to find the id of the object named 1:2, since the viewport's record
  // refers to the scale by id.
  std::unique_ptr<QVDbDictionaryIterator> entries(list->newIterator());
  for (; !entries->done(); entries->next())
    if (auto* scale = dynamic_cast<QVDbScale*>(entries->objectId().openObject(QVDB::kForRead)))
      if (scale->scaleName() == QVDB::String(L"1:2"))
        half = entries->objectId();
  // Without this check a missing scale would put a null id into the viewport's record, and the
  // paper space case would fail for an unclear reason.
  ASSERT_FALSE(half.isNull());
  viewport->createExtensionDictionary();
  auto* extension = dynamic_cast<QVDbDictionary*>(viewport->extensionDictionary().openObject(QVDB::kForWrite));
  auto* info = new QVDbXrecord;
  QVDbObjectId infoId;
  extension->setAt(L"ASDK_XREC_ANNOTATION_SCALE_INFO", info, infoId);
  resbuf* item = newRb(340);
  ResBufHelper::setObjectId(item, half);
  info->setFromRbChain(*item, &drawing.db);
  relRb(item);
  struct Case {
    bool tilemode;
    QVGiRegenType regen;
    bool withViewport;
    double gap;
  };
  // Only a paper space display with a viewport uses the viewport's 1:2. Model space, a draw
  // without a viewport and an explode go by the collection's 1:1.
  const Case cases[] = {
      {true, kQVGiStandardDisplay, true, 1.0},
      {false, kQVGiStandardDisplay, true, 2.0},
      {false, kQVGiStandardDisplay, false, 1.0},
      {false, kQVGiForExplode, true, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tilemode) + " " + std::to_string(c.regen) + " " + std::to_string(c.withViewport));
    // TILEMODE decides between model and paper space, so it is set before the recorder is made and
    // the context asked for.
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TILEMODE = c.tilemode;
    qvtest::Recorder recorder(&drawing.db, c.regen);
    if (c.withViewport)
      recorder.setViewportObjectId(viewportId);
    EXPECT_EQ(impl->getCurContextData(leader, &recorder.viewport())->m_landingGap, c.gap);
  }
  // Without a draw: the collection's current scale; a scale without data
  // gives the default data.
  EXPECT_EQ(impl->getCurContextData(leader, nullptr)->m_landingGap, 1.0);
  // There is no record for 1:50, so the default record for 1:1 answers with its 1.0.
  drawing.db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES")->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:50"));
  EXPECT_EQ(impl->getCurContextData(leader, nullptr)->m_landingGap, 1.0);
  QVDbMLeader loose;
  implOf(&loose)->m_annotative = true;
  // Annotative but without a database, the multileader falls back to its own context. The
  // addresses are compared, so a copy would not do.
  EXPECT_EQ(implOf(&loose)->getCurContextData(&loose, nullptr), &implOf(&loose)->m_defaultContext);
}

// ============================================================ closing

TEST_F(MLeaderTest, ANewResidentMultileaderClosesAndBecomesAReactorOfItsStyle) {
  auto* style = new QVDbMLeaderStyle;
  QVDbObjectId styleId;
  ASSERT_EQ(drawing.db.addAcDbObject(styleId, style), QVDB::eOk);
  QVDbMLeader* leader = add();
  // The id is written straight into the field, so nothing has told the style about the multileader
  // before it is closed.
  implOf(leader)->m_leaderStyleId = styleId;
  EXPECT_EQ(leader->close(), QVDB::eOk);
  EXPECT_TRUE(style->hasPersistentReactor(leader->objectId()));
  // Breaks to recompute are beyond what is built.
  QVDbMLeader* broken = add();
  // One gap from (1, 1) to (2, 2) on the line between (0, 0) and (5, 5).
  QvDbMLeaderBreaks::BreakInfo info;
  info.m_startPoints.push_back(QVGePoint3d(1, 1, 0));
  info.m_endPoints.push_back(QVGePoint3d(2, 2, 0));
  implOf(broken)->m_defaultContext.m_leaderRoots[0].m_leaders[0].m_breaks.push_back(info);
  EXPECT_THROW(broken->recomputeBreakPoints(), std::logic_error);
  // A multileader without breaks has nothing to recompute, and the same call succeeds.
  EXPECT_EQ(add()->recomputeBreakPoints(), QVDB::eOk);
}

// ============================================================ drawing

TEST_F(MLeaderTest, TheDefaultArrowheadIsATriangleAndTheLineStartsBehindIt) {
  QVDbMLeader* leader = add();
  QVDbMLeaderImpl* impl = implOf(leader);
  QVGePoint3dArray points;
  // The first point is the tip of the arrow and the second one the direction that the line leaves
  // in, here to the left.
  points.push_back(QVGePoint3d(0, 0, 0));
  points.push_back(QVGePoint3d(-10, 0, 0));
  QVArray<QVRxObject*> out;
  qvtest::Recorder recorder(&drawing.db);
  const double size = 1.0;
  impl->drawArrowHead(&impl->m_defaultContext, &recorder.world().geometry(), &recorder.world().subEntityTraits(),
                      nullptr, kQVGiStandardDisplay, size, points, 0, out, nullptr);
  // The function changes the points passed in: the first one moves along the line by the arrow's
  // size, from 0 to -1, so that the line does not run through the arrowhead.
  EXPECT_EQ(points[0], QVGePoint3d(-1, 0, 0));
  // The arrowhead comes back as an object as well as being drawn, and both results are checked.
  ASSERT_EQ(out.size(), 1u);
  auto* solid = dynamic_cast<QVDbSolid*>(out[0]);
  ASSERT_NE(solid, nullptr);
  ASSERT_FALSE(recorder.primitives().empty());
  // The last primitive recorded is the arrowhead. For size 1 its base is 1/3 wide, that is 1/6 to
  // each side of the line, and its tip stays at the original first point.
  const std::vector<QVGePoint3d>& corners = recorder.primitives().back().points;
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_TRUE(corners[0].isEqualTo(QVGePoint3d(-1, 1.0 / 6.0, 0)));
  EXPECT_TRUE(corners[1].isEqualTo(QVGePoint3d(0, 0, 0)));
  EXPECT_TRUE(corners[2].isEqualTo(QVGePoint3d(-1, -1.0 / 6.0, 0)));
  // The objects in the list belong to the caller.
  for (QVRxObject* piece : out)
    delete piece;
}


TEST_F(MLeaderTest, BreaksLeaveTheirSpansOutAndPairUpToTheShorterList) {
  struct Case {
    std::vector<QVGePoint3d> starts;
    std::vector<QVGePoint3d> ends;
    std::vector<std::vector<QVGePoint3d>> pieces;
  };
  // The points lie on one straight line in rising order of x, so the drawn pieces can be read off:
  // gaps of 4 to 6 and 7 to 8 leave 0 to 4, 6 to 7 and 8 to 10.
  const QVGePoint3d a(0, 0, 0), b(10, 0, 0), s(4, 0, 0), e(6, 0, 0), s2(7, 0, 0), e2(8, 0, 0);
  const Case cases[] = {
      {{s}, {e}, {{a, s}, {e, b}}},
      // A second start without its end is left out.
      {{s, s2}, {e}, {{a, s}, {e, b}}},
      {{s, s2}, {e, e2}, {{a, s}, {e, s2}, {e2, b}}},
      // A break without both lists leaves the line whole.
      {{}, {e}, {{a, b}}},
  };
  for (const Case& c : cases) {
    QvDbMLeaderBreaks::BreakInfo info;
    // The line has two points and so a single segment, number 0.
    info.m_segment = 0;
    for (const QVGePoint3d& p : c.starts)
      info.m_startPoints.push_back(p);
    for (const QVGePoint3d& p : c.ends)
      info.m_endPoints.push_back(p);
    QVArray<QvDbMLeaderBreaks::BreakInfo> breaks;
    breaks.push_back(info);
    QVGePoint3dArray line;
    line.push_back(a);
    line.push_back(b);
    qvtest::Recorder recorder(&drawing.db);
    QVGeVector3d normal(0, 0, 1);
    drawLineWithBreaks(line, breaks, recorder.world().geometry(), &normal);
    std::vector<std::vector<QVGePoint3d>> drawn;
    for (const qvtest::Primitive& p : recorder.primitives())
      drawn.push_back(p.points);
    // Compared exactly, which works because the ends of the pieces are the given points themselves
    // and not calculated ones.
    EXPECT_EQ(drawn, c.pieces);
  }
}

TEST_F(MLeaderTest, LeaderLineTypeNoneDrawsTheContentOnly) {
  for (short type : {0, 1}) {
    QVDbMLeader* leader = add();
    addText(leader, L"Only");
    implOf(leader)->m_leaderLineType = type;
    // addText sets the multileader's own content type. The context's type and flag are set here as
    // well, so the text does not depend on them for being drawn.
    implOf(leader)->m_defaultContext.m_contentType = 2;
    implOf(leader)->m_defaultContext.m_hasTextContent = true;
    qvtest::Recorder recorder(&drawing.db);
    leader->viewportDraw(&recorder.viewport());
    std::vector<long> markers;
    for (const qvtest::Primitive& p : recorder.primitives())
      markers.push_back(p.selectionMarker);
    // Marker 1 belongs to the leader line and 15001 to the text, so the two can be told apart in
    // what was drawn.
    const bool lines = std::count(markers.begin(), markers.end(), 1L) != 0;
    EXPECT_EQ(lines, type == 1) << type;
    // The text has to be there for both types. An empty drawing would otherwise pass for type 0.
    EXPECT_NE(std::count(markers.begin(), markers.end(), 15001L), 0);
  }
}

TEST_F(MLeaderTest, WithoutDoglegALineToBlockContentEndsAtTheBlock) {
  // A block of one circle of radius 2 about its origin.
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"RING");
  QVDbObjectId recordId;
  ASSERT_EQ(drawing.db.addAcDbObject(recordId, record, drawing.db.getBlockTableId()), QVDB::eOk);
  auto* ring = new QVDbCircle;
  ring->setRadius(2.0);
  QVDbObjectId ringId;
  ASSERT_EQ(record->appendAcDbEntity(ringId, ring), QVDB::eOk);
  // The line comes from (5, 5): a connected block ends it where the probe
  // from the block towards (5, 5) leaves the circle; connection type 0 at
  // the insertion point.
  const QVGeVector3d towards = (QVGePoint3d(5, 5, 0) - QVGePoint3d(20, 0, 0)).normal();
  struct Case {
    short connection;
    QVGePoint3d end;
  };
  // For connection type 1 the end lies on the circle, 2 units from its centre: about (18.10,
  // 0.63).
  const Case cases[] = {{0, QVGePoint3d(20, 0, 0)}, {1, QVGePoint3d(20, 0, 0) + towards * 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    QVDbMLeader* leader = add();
    QVDbMLeaderImpl* impl = implOf(leader);
    // With the dogleg off the end depends on the block, which is what the two cases tell apart.
    impl->m_doglegEnabled = false;
    impl->m_defaultContext.m_attachmentType = c.connection;
    auto* block = static_cast<MLContent_Block*>(impl->m_defaultContext.newContent(Style::kBlockContent));
    block->m_blockRecordId = recordId;
    block->m_location = QVGePoint3d(20, 0, 0);
    qvtest::Recorder recorder(&drawing.db);
    ASSERT_NO_THROW(leader->viewportDraw(&recorder.viewport()));
    std::vector<QVGePoint3d> ends;
    // Marker and kind together pick out the leader line. The circle of the block and other parts
    // have to stay out, as the count of one below expects.
    for (const qvtest::Primitive& p : recorder.primitives())
      if (p.selectionMarker == 1 && p.kind == "polyline" && !p.points.empty())
        ends.push_back(p.points.back());
    ASSERT_EQ(ends.size(), 1u);
    // The circle is cut as a ring of chords.
    EXPECT_NEAR(ends[0].distanceTo(c.end), 0.0, 5e-3) << ends[0].x << "," << ends[0].y;
  }
}

TEST_F(MLeaderTest, ExplodeHandsThePiecesToTheCallerAndAnAnnotativeOneRefuses) {
  QVDbMLeader* leader = add();
  addText(leader, L"Exploded");
  implOf(leader)->m_defaultContext.m_contentType = 2;
  implOf(leader)->m_defaultContext.m_hasTextContent = true;
  // Filled with new objects that the test has to delete.
  QVArray<QVRxObject*> pieces;
  ASSERT_EQ(leader->explode(pieces), QVDB::eOk);
  bool text = false;
  for (QVRxObject* piece : pieces) {
    auto* entity = dynamic_cast<QVDbEntity*>(piece);
    ASSERT_NE(entity, nullptr);
    // Nobody else owns them: no database holds them.
    EXPECT_TRUE(entity->objectId().isNull());
    // Notes that at least one piece is the text. The order of the pieces and their number are left
    // open.
    text = text || dynamic_cast<QVDbMText*>(piece) != nullptr;
    delete piece;
  }
  EXPECT_TRUE(text);
  // The same multileader that has just been exploded is refused once it is annotative, and the
  // list handed in stays empty.
  implOf(leader)->m_annotative = true;
  QVArray<QVRxObject*> none;
  EXPECT_EQ(leader->explode(none), QVDB::eNotApplicable);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(MLeaderTest, TheClassAndItsExtensionAreRegistered) {
  QVRxClass* cls = QVDbMLeader::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"MULTILEADER"));
  EXPECT_EQ(cls->appName(), QVDB::String(L"ACDB_MLEADER_CLASS"));
  EXPECT_EQ(cls->proxyFlags(), 1025);
  // The class itself can make an object without knowing the type at the call, and the caller owns
  // the result.
  std::unique_ptr<QVRxObject> made(cls->create());
  EXPECT_NE(dynamic_cast<QVDbMLeader*>(made.get()), nullptr);
  // Asked of the class and not of an object: the extension is attached to multi-line text as such.
  EXPECT_NE(QVDbMText::desc()->getX(QVDbAnnotativeObjectPE::desc()), nullptr);
}

}  // namespace
