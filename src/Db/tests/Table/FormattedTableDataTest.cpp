// The formatted table data: its registration, the defaults that end every
// format lookup, the setters that mark a value overridden only where it
// differs from what the record inherits, the cell state, margins, merges,
// the flow direction, the DWG, DXF and XML forms of the table-level record
// and the merged ranges, and the operations not implemented.
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFormattedTableData.h>
#include <QV/Db/DbTableStyle.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Table/DbFormattedTableDataImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "Text/DbFieldImpl.h"
#include "support/DatabaseObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const object but returns a mutable implementation, so the tests can read raw records and
// also plant states in them without going through a setter.
QVDbFormattedTableDataImpl* implOf(const QVDbFormattedTableData* data) {
  return QVDbFormattedTableDataImpl::getImpl(data);
}

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

QVCmColor indexColor(short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

class FormattedTableData : public qvtest::DatabaseObjects {
 protected:
  // Builds a sized table and registers it through the fixture's add. The size check is an EXPECT
  // because gtest's ASSERT macros return void and cannot stand in a function that returns a value;
  // after a failure the pointer is still returned.
  QVDbFormattedTableData* table(int rows, int columns) {
    auto* data = add(new QVDbFormattedTableData);
    EXPECT_EQ(data->setSize(rows, columns), QVDB::eOk);
    return data;
  }
  // A table style with the standard cell styles, "_DATA" of id 1 giving
  // rotation 0.25, alignment 5 and a red background.
  QVDbObjectId tableStyle() {
    auto* style = add(new QVDbTableStyle);
    QVDbTableStyleImpl* impl = QVDbTableStyleImpl::getImpl(style);
    // Ids follow the position in the list plus one, so "_DATA" has id 1 only while it is the first
    // row of the style. The tests name it by writing 1 into m_cellStyleId, so a changed order
    // would point them at another cell style.
    for (unsigned i = 0; i < impl->m_tableRows.size(); ++i)
      impl->m_tableRows[i].m_id = static_cast<int>(i) + 1;
    QVCellStyle* data = impl->getCellStyle(L"_DATA");
    data->m_contentFormat.m_rotation = 0.25;
    data->m_contentFormat.m_textAlignment = QVDB::kMiddleCenter;
    data->m_fillColor = indexColor(1);
    return style->objectId();
  }
};

TEST_F(FormattedTableData, TheClassIsRegisteredWithoutDxfName) {
  QVRxClass* cls = QVDbFormattedTableData::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbFormattedTableData");
  EXPECT_EQ(cls->myParent(), QVDbLinkedTableData::desc());
  EXPECT_EQ(cls->dxfName(), L"");
  EXPECT_EQ(cls->proxyFlags(), 1152);
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 27);
  EXPECT_EQ(maintenance, 25);
  QVDbFormattedTableData data;
  EXPECT_EQ(data.isA(), cls);
  EXPECT_EQ(data.queryX(cls), &data);
  // create() hands over a new object, so the unique_ptr deletes it when the test ends. The
  // dynamic_cast shows that the factory makes this class and not merely one of its bases.
  std::unique_ptr<QVRxObject> made(cls->create());
  EXPECT_NE(dynamic_cast<QVDbFormattedTableData*>(made.get()), nullptr);
}

// Nothing but the size is set here, so these values come from the end of the lookup, after cell,
// row, column and table have given no override. Other tests reuse them as the inherited values:
// rotation 0.0, scale 1.0, text height 0.18 and margin 0.06.
TEST_F(FormattedTableData, AFreshCellShowsTheDefaults) {
  QVDbFormattedTableData* data = table(2, 2);
  EXPECT_EQ(data->rotation(1, 1), 0.0);
  EXPECT_EQ(data->scale(1, 1), 1.0);
  EXPECT_EQ(data->alignment(1, 1), QVDB::kTopLeft);
  EXPECT_EQ(data->contentColor(1, 1).colorMethod(), QVCmEntityColor::kByBlock);
  EXPECT_EQ(data->textStyle(1, 1), QVDbObjectId());
  EXPECT_EQ(data->textHeight(1, 1), 0.18);
  EXPECT_FALSE(data->isAutoScale(1, 1));
  EXPECT_EQ(data->backgroundColor(1, 1).colorMethod(), QVCmEntityColor::kNone);
  EXPECT_EQ(data->contentLayout(1, 1), QVDB::kCellContentLayoutFlow);
  for (QVDB::CellMargin margin : {QVDB::kCellMarginTop, QVDB::kCellMarginLeft, QVDB::kCellMarginBottom,
                                  QVDB::kCellMarginRight, QVDB::kCellMarginHorzSpacing, QVDB::kCellMarginVertSpacing})
    EXPECT_EQ(data->margin(1, 1, margin), 0.06) << margin;
  EXPECT_EQ(data->flowDirection(), QVDB::kTtoB);
  // An address outside the 2 by 2 table counts as having no override and gives 0, where many of
  // the value getters throw.
  EXPECT_EQ(data->getOverride(5, 5, 0), 0);
}

// The table has one cell, so index 3 lies outside it in either direction. An index of -1 addresses
// a whole row or column, which makes (3, -1) a missing row and (-1, 3) a missing column. The texts
// are compared character for character, and rotation gives a different one for a row than for a
// cell.
TEST_F(FormattedTableData, GettersAtAnAddressWithoutRecordThrow) {
  QVDbFormattedTableData* data = table(1, 1);
  struct Case {
    const char* what;
    std::function<void()> get;
    const char* text;
  } cases[] = {
      {"rotation of a cell", [&] { data->rotation(3, 0, 0); }, "eInvalidInput"},
      {"rotation of a row", [&] { data->rotation(3, -1, 0); }, "eInvlaidInput"},
      {"scale", [&] { data->scale(3, 0); }, "eInvalidInput"},
      {"alignment", [&] { data->alignment(3, 0); }, "eInvalidInput"},
      {"content colour", [&] { data->contentColor(0, 3); }, "eInvalidInput"},
      {"background colour", [&] { data->backgroundColor(3, 3); }, "eInvalidInput"},
      {"text height", [&] { data->textHeight(-1, 3); }, "eInvalidInput"},
  };
  for (const Case& c : cases) {
    try {
      c.get();
      ADD_FAILURE() << c.what;
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), c.text) << c.what;
    }
  }
  // margin reports a missing record with a runtime_error, which the logic_error handler in the
  // loop above would not catch, so it is tested apart. textStyle and isAutoScale do not throw at
  // all: they answer a null id and false.
  EXPECT_THROW(data->margin(3, 3, QVDB::kCellMarginTop), std::runtime_error);
  EXPECT_EQ(data->textStyle(3, 3), QVDbObjectId());
  EXPECT_FALSE(data->isAutoScale(3, 3));
}

TEST_F(FormattedTableData, ARotationEqualToTheInheritedOneIsNoOverride) {
  QVDbFormattedTableData* data = table(2, 2);
  ASSERT_EQ(data->setRotation(1, 1, 0.0), QVDB::eOk);
  ASSERT_EQ(data->numContents(1, 1), 1) << "the setter made the content";
  // The reference can be taken only after the first setter, because the fresh cell had no content
  // to refer to. It then stays in use for the later checks, which work on the same content.
  const QVCellStyle& record = implOf(data)->getCellData(1, 1)->m_contents[0].m_format;
  EXPECT_EQ(record.m_flagData, 1);
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x4, 0u);
  // The value 0.5 differs from the inherited 0.0, so the bit appears in both masks, the content
  // format's and the record's own. Then 1e-12 counts as equal to 0.0, being less than 1e-10 away,
  // and the bit goes again although the number is not exactly zero.
  data->setRotation(1, 1, 0.5);
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x4, 0x4u);
  EXPECT_EQ(record.m_cellOverrides & 0x4, 0x4u);
  EXPECT_EQ(data->rotation(1, 1), 0.5);
  data->setRotation(1, 1, 1e-12);
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x4, 0u) << "within 1e-10";
}

TEST_F(FormattedTableData, AZeroScaleCountsOnlyWhereTheCellMarkedIt) {
  QVDbFormattedTableData* data = table(2, 2);
  // Zero differs from the inherited scale of 1.0, so the setter marks bit 0x8 in both masks, and
  // with both marks present the getter returns the zero as it is.
  ASSERT_EQ(data->setScale(1, 1, 0.0), QVDB::eOk);
  const QVCellStyle& record = implOf(data)->getCellData(1, 1)->m_contents[0].m_format;
  EXPECT_EQ(record.m_cellOverrides & 0x8, 0x8u);
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x8, 0x8u);
  EXPECT_EQ(data->scale(1, 1), 0.0);
  QVCellStyle& read = implOf(data)->getCellData(0, 0)->m_format;
  implOf(data)->createContent(0, 0, -1);
  QVCellStyle& content = implOf(data)->getCellData(0, 0)->m_contents[0].m_format;
  // Only the content format's mask is planted here, while the record's m_cellOverrides stays
  // clear. This is a state the setter does not produce. With a scale of 0.0 the lookup goes past
  // this content and ends at the default 1.0.
  content.m_contentFormat.m_overrides = 0x8;
  content.m_contentFormat.m_blockScale = 0.0;
  EXPECT_EQ(data->scale(0, 0), 1.0) << "a file's zero scale in the content format alone is passed over";
  // With the cell's own record marked in m_cellOverrides, the same lookup passes over the
  // content's zero and stops at the cell, giving 2.0.
  read.m_cellOverrides = 0x8;
  read.m_contentFormat.m_blockScale = 2.0;
  EXPECT_EQ(data->scale(0, 0), 2.0);
}

TEST_F(FormattedTableData, TextHeightAtALevelIsAcceptedAndIgnored) {
  QVDbFormattedTableData* data = table(2, 2);
  // This is a copy and not a reference, so the comparison after the call sets the old height
  // against the new one. A reference would compare the column's record with itself and could not
  // fail.
  const QVCellStyle before = implOf(data)->m_columns[1].m_format;
  EXPECT_EQ(data->setTextHeight(-1, 1, 0, 2.5), QVDB::eOk);
  EXPECT_EQ(implOf(data)->m_columns[1].m_format.m_contentFormat.m_textHeight, before.m_contentFormat.m_textHeight);
  // At a cell, unlike at the column above, the height is checked: 0.0 is refused, and 0.5 is
  // stored and read back. A caller cannot take eOk from the column form as proof that the height
  // was kept.
  EXPECT_EQ(data->setTextHeight(1, 1, 0.0), QVDB::eInvalidInput);
  EXPECT_EQ(data->setTextHeight(1, 1, 0.5), QVDB::eOk);
  EXPECT_EQ(data->textHeight(1, 1), 0.5);
}

TEST_F(FormattedTableData, AFormatProtectedCellRefusesFormatsButNotMarginsOrFields) {
  QVDbFormattedTableData* data = table(1, 1);
  implOf(data)->createContent(0, 0, -1);
  implOf(data)->getCellData(0, 0)->m_state = QVDB::kCellStateFormatReadOnly;
  // One id serves two purposes. As a text style it is refused because of the cell's state, and as
  // a field it is accepted although it names a table style, since with kCellOptionNone the call
  // succeeds without a field object.
  QVDbObjectId styleId = add(new QVDbTableStyle)->objectId();
  const std::vector<std::pair<const char*, std::function<QVDB::ErrorStatus()>>> refused = {
      {"setRotation", [&] { return data->setRotation(0, 0, 0.5); }},
      {"setScale", [&] { return data->setScale(0, 0, 2.0); }},
      {"setAutoScale", [&] { return data->setAutoScale(0, 0, true); }},
      {"setAlignment", [&] { return data->setAlignment(0, 0, QVDB::kMiddleCenter); }},
      {"setContentColor", [&] { return data->setContentColor(0, 0, indexColor(3)); }},
      {"setTextStyle", [&] { return data->setTextStyle(0, 0, styleId); }},
      {"setTextHeight", [&] { return data->setTextHeight(0, 0, 0.5); }},
      {"setBackgroundColor", [&] { return data->setBackgroundColor(0, 0, indexColor(3)); }},
  };
  for (const auto& [name, call] : refused)
    EXPECT_EQ(call(), QVDB::eIsWriteProtected) << name;
  EXPECT_FALSE(data->isFormatEditable(0, 0));
  // Margins and field ids do not go through the test of the format protection. Adding that test to
  // setMargin or setFieldId would change what callers can do with protected cells, and the checks
  // from here on would fail.
  EXPECT_EQ(data->setMargin(0, 0, QVDB::kCellMarginTop, 0.3), QVDB::eOk);
  EXPECT_EQ(data->margin(0, 0, QVDB::kCellMarginTop), 0.3);
  EXPECT_EQ(data->setFieldId(0, 0, styleId, QVDB::kCellOptionNone), QVDB::eOk);
  EXPECT_EQ(data->contentType(0, 0), kCellContentTypeField);
}

TEST_F(FormattedTableData, AFormatChangeOnALinkedCellKeepsItsOtherStateBits) {
  QVDbFormattedTableData* data = table(1, 1);
  QVCellData* cell = implOf(data)->getCellData(0, 0);
  // The two flags are combined as integers, so the cast back to the enumeration is needed. The
  // content protection does not stop a format change; only the format state matters to
  // setRotation.
  cell->m_state = static_cast<QVDB::CellState>(QVDB::kCellStateLinked | QVDB::kCellStateContentReadOnly);
  ASSERT_EQ(data->setRotation(0, 0, 0.5), QVDB::eOk);
  EXPECT_EQ(cell->m_state, QVDB::kCellStateLinked | QVDB::kCellStateContentReadOnly |
                               QVDB::kCellStateFormatModifiedAfterUpdate)
      << "the mark is added, the link and the protection stay";
  EXPECT_TRUE(data->isLinked(0, 0));
}

// The row is set to true first, so the cell inherits true and not the default false. Setting the
// cell to false therefore marks bit 0x100, and setting it to true clears the bit. The comparison
// is with the nearest inherited value, not with the built-in default.
TEST_F(FormattedTableData, AutoScaleOverridesOnlyWhereItDiffersFromTheRow) {
  QVDbFormattedTableData* data = table(2, 2);
  ASSERT_EQ(data->setAutoScale(1, -1, true), QVDB::eOk);
  EXPECT_TRUE(data->isAutoScale(1, 0));
  ASSERT_EQ(data->setAutoScale(1, 0, false), QVDB::eOk);
  const QVCellStyle& record = implOf(data)->getCellData(1, 0)->m_contents[0].m_format;
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x100, 0x100u);
  EXPECT_FALSE(data->isAutoScale(1, 0));
  ASSERT_EQ(data->setAutoScale(1, 0, true), QVDB::eOk);
  EXPECT_EQ(record.m_contentFormat.m_overrides & 0x100, 0u);
  EXPECT_TRUE(data->isAutoScale(1, 0)) << "the row's again";
}

TEST_F(FormattedTableData, AutoScaleSetOnTheCellItselfIsSeenThere) {
  QVDbFormattedTableData* data = table(1, 1);
  // A content index of -1 addresses the cell's own record and not one of its contents. Asking for
  // content 0 afterwards finds no override of its own and takes the cell's value.
  ASSERT_EQ(data->setAutoScale(0, 0, -1, true), QVDB::eOk);
  EXPECT_TRUE(data->isAutoScale(0, 0, -1));
  EXPECT_TRUE(data->isAutoScale(0, 0, 0)) << "the content follows its cell";
}

TEST_F(FormattedTableData, MarginsAreSetPerBitAndLookedUpOneAtATime) {
  QVDbFormattedTableData* data = table(2, 2);
  // Margin names are bits and can be joined. The setter splits the mask and marks one override for
  // each margin, here 0x800 and 0x400, which together give 0xC00. The getter does not split it:
  // the joined value matches no single margin, so it falls through to the default 0.06.
  const auto both = static_cast<QVDB::CellMargin>(QVDB::kCellMarginTop | QVDB::kCellMarginLeft);
  ASSERT_EQ(data->setMargin(1, 1, both, 0.2), QVDB::eOk);
  const QVCellStyle& record = implOf(data)->getCellData(1, 1)->m_format;
  EXPECT_EQ(record.m_cellOverrides & (0x800 | 0x400), 0xC00u);
  EXPECT_EQ(record.m_marginFlag, 1);
  EXPECT_EQ(data->margin(1, 1, QVDB::kCellMarginTop), 0.2);
  EXPECT_EQ(data->margin(1, 1, QVDB::kCellMarginLeft), 0.2);
  EXPECT_EQ(data->margin(1, 1, both), 0.06) << "no single margin: no override anywhere";
  EXPECT_EQ(data->margin(-1, -1, QVDB::kCellMarginTop), 0.06);
  // Row 1 gets 0.4 and cell (1, 0) shows it. When column 0 then gets 0.5, the same cell shows 0.5,
  // because the lookup asks the column before the row.
  EXPECT_EQ(data->setMargin(1, -1, QVDB::kCellMarginBottom, 0.4), QVDB::eOk);
  EXPECT_EQ(data->margin(1, 0, QVDB::kCellMarginBottom), 0.4) << "from the row";
  EXPECT_EQ(data->setMargin(-1, 0, QVDB::kCellMarginBottom, 0.5), QVDB::eOk);
  EXPECT_EQ(data->margin(1, 0, QVDB::kCellMarginBottom), 0.5) << "the column comes before the row";
  // A missing address makes the setter return an error code, while the margin getter throws for
  // one, so callers need different handling for the two.
  EXPECT_EQ(data->setMargin(5, 5, QVDB::kCellMarginTop, 0.1), QVDB::eNullObjectPointer);
}

// merge appends without looking for duplicates: the square added twice and one more range give
// three entries. A cell that no range holds, such as (1, 2), gets a default-constructed range
// back.
TEST_F(FormattedTableData, MergesKeepTheirOrderAndAnswerTheFirstThatHoldsTheCell) {
  QVDbFormattedTableData* data = table(3, 3);
  const QVCellRange wide{0, 0, 0, 5};
  const QVCellRange square{0, 0, 1, 1};
  data->merge(square);
  data->merge(square);
  data->merge(QVCellRange{2, 0, 2, 2});
  EXPECT_EQ(implOf(data)->m_mergedRanges.size(), 3u);
  EXPECT_TRUE(data->isMerged(1, 1));
  EXPECT_FALSE(data->isMerged(1, 2));
  EXPECT_EQ(data->getMergeRange(1, 0), square);
  EXPECT_EQ(data->getMergeRange(1, 2), QVCellRange());
  QVDbFormattedTableData* other = table(3, 3);
  // The wide range ends at column 5 in a table of three columns. Both ranges hold (0, 0), but the
  // lookup stops at the first one, rejects it for reaching too far and returns an empty range
  // without going on to the square. The order of the merges therefore decides the answer.
  other->merge(wide);
  other->merge(square);
  EXPECT_EQ(other->getMergeRange(0, 0), QVCellRange()) << "the first range reaches past the table";
}

TEST_F(FormattedTableData, TheFlowDirectionWithoutTableStyleIsAnOverride) {
  QVDbFormattedTableData* data = table(1, 1);
  ASSERT_EQ(data->setFlowDirection(QVDB::kBtoT), QVDB::eOk);
  EXPECT_EQ(implOf(data)->m_tableFormat.m_cellOverrides & 0x10000, 0x10000u);
  EXPECT_EQ(data->flowDirection(), QVDB::kBtoT);
  EXPECT_EQ(implOf(data)->m_tableFormat.m_flagData, 1);
  // The style is assigned after the first direction was marked, and the mark stays until the next
  // set. That set compares kTtoB with the style's direction, finds them equal and clears bit
  // 0x10000, so the direction read back is the style's.
  implOf(data)->m_tableStyleId = tableStyle();
  ASSERT_EQ(data->setFlowDirection(QVDB::kTtoB), QVDB::eOk);
  EXPECT_EQ(implOf(data)->m_tableFormat.m_cellOverrides & 0x10000, 0u) << "the table style's direction";
  EXPECT_EQ(data->flowDirection(), QVDB::kTtoB);
}

TEST_F(FormattedTableData, CellsFollowTheirTableStylesCellStyle) {
  QVDbFormattedTableData* data = table(2, 2);
  implOf(data)->m_tableStyleId = tableStyle();
  // The row names its cell style by number, and the number is resolved through the table style
  // assigned just before. Row 0 names none and so keeps the defaults, which gives the test a
  // contrast within one table.
  implOf(data)->m_rows[1].m_cellStyleId = 1;
  EXPECT_EQ(implOf(data)->cellStyle(1, 0), std::optional<QVDB::String>(QVDB::String(L"_DATA")));
  EXPECT_EQ(data->rotation(1, 0), 0.25) << "from the row's cell style";
  EXPECT_EQ(data->alignment(1, 0), QVDB::kMiddleCenter);
  EXPECT_EQ(data->backgroundColor(1, 0), indexColor(1));
  EXPECT_EQ(data->rotation(0, 0), 0.0) << "a row without cell style";
  ASSERT_EQ(data->setRotation(1, 0, 0.25), QVDB::eOk);
  // Rotation is recorded in the content's format, but alignment and background colour in the
  // cell's own format, so the checks below look in different records. A check in the wrong record
  // would find a clear bit and prove nothing.
  EXPECT_EQ(implOf(data)->getCellData(1, 0)->m_contents[0].m_format.m_cellOverrides & 0x4, 0u)
      << "the style's own value is no override";
  ASSERT_EQ(data->setAlignment(1, 0, QVDB::kMiddleCenter), QVDB::eOk);
  EXPECT_EQ(implOf(data)->getCellData(1, 0)->m_format.m_cellOverrides & 0x10, 0u);
  ASSERT_EQ(data->setAlignment(1, 0, QVDB::kTopRight), QVDB::eOk);
  EXPECT_EQ(implOf(data)->getCellData(1, 0)->m_format.m_cellOverrides & 0x10, 0x10u);
  EXPECT_EQ(data->alignment(1, 0), QVDB::kTopRight);
  // Cell (1, 1) also inherits the style's colour index 1 through its row. Setting index 1 leaves
  // bit 0x200 clear; setting index 2 marks it and also turns the fill on.
  ASSERT_EQ(data->setBackgroundColor(1, 1, indexColor(1)), QVDB::eOk);
  EXPECT_EQ(implOf(data)->getCellData(1, 1)->m_format.m_cellOverrides & 0x200, 0u);
  ASSERT_EQ(data->setBackgroundColor(1, 1, indexColor(2)), QVDB::eOk);
  EXPECT_EQ(implOf(data)->getCellData(1, 1)->m_format.m_cellOverrides & 0x200, 0x200u);
  EXPECT_TRUE(implOf(data)->getCellData(1, 1)->m_format.m_isFilled);
}

TEST_F(FormattedTableData, AFieldPlacedWithTheCellFormatTakesIt) {
  QVDbFormattedTableData* data = table(1, 1);
  // To pass on the cell's format there has to be a content first, so the call fails on the fresh
  // cell. After createContent the same option succeeds, and the cell's format string is written
  // into the field object itself, which is why a real field is needed here.
  EXPECT_EQ(data->setFieldId(0, 0, QVDbObjectId(), QVDB::kInheritCellFormat), QVDB::eInvalidInput)
      << "no content";
  implOf(data)->createContent(0, 0, -1);
  implOf(data)->getCellData(0, 0)->m_format.m_contentFormat.m_formatString = L"%lu2";
  auto* field = add(new QVDbField);
  ASSERT_EQ(data->setFieldId(0, 0, field->objectId(), QVDB::kInheritCellFormat), QVDB::eOk);
  EXPECT_STREQ(field->getFormat(), L"%lu2");
  EXPECT_EQ(data->getFieldId(0, 0), field->objectId());
}

// ====================================================== resolution chains

// The same chains with no table style and with one whose "_DATA" cell style
// (named by row 1) holds values of its own: a data cell shows what it
// inherits, a setter marks an override only where the value differs from
// that (doubles within 1e-10), and a value set back clears the mark.
class FormattedTableChains : public FormattedTableData, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { FormattedTableData::SetUp(); }
  // Row 1 names cell style 1 in both runs; without a table style that number leads to no values
  // and the defaults show. The styled run adds a text height and a text colour, so that for each
  // property in the chains the style's value differs from the default.
  QVDbFormattedTableData* dataRow() {
    QVDbFormattedTableData* data = table(2, 2);
    implOf(data)->m_rows[1].m_cellStyleId = 1;
    if (GetParam()) {
      implOf(data)->m_tableStyleId = tableStyle();
      auto* style = dynamic_cast<QVDbTableStyle*>(implOf(data)->m_tableStyleId.openObject(QVDB::kForWrite));
      // The failure is recorded by hand because a function that returns a pointer cannot use
      // ASSERT. Returning early avoids a null dereference below, and the test then runs on with
      // the failure already reported.
      if (style == nullptr) {
        ADD_FAILURE() << "the table style does not open";
        return data;
      }
      QVCellStyle* cellStyle = QVDbTableStyleImpl::getImpl(style)->getCellStyle(L"_DATA");
      cellStyle->m_contentFormat.m_textHeight = 0.3;
      cellStyle->m_contentFormat.m_textColor = indexColor(5);
    }
    return data;
  }
};

// One row of the test table: a property with its override bit, the record that keeps it, and the
// calls that read and set it at cell (1, 0). The styled flag picks the inherited value to expect,
// so one entry serves both runs.
struct Chain {
  const char* name;
  // The override bit and whether it lives in the content's record (else in
  // the cell's).
  std::uint32_t bit;
  bool inContent;
  // What the cell shows fresh, without and with the table style.
  std::function<bool(QVDbFormattedTableData*, bool styled)> showsInherited;
  // Sets the inherited value again (a double 1e-12 off it).
  std::function<QVDB::ErrorStatus(QVDbFormattedTableData*, bool styled)> setInherited;
  std::function<QVDB::ErrorStatus(QVDbFormattedTableData*)> setOther;
  std::function<bool(QVDbFormattedTableData*)> showsOther;
  // Whether setting the inherited value is an override all the same
  // without a style (a name is needed to compare with).
  bool overrideWithoutStyle;
};

// The doubles are set 1e-12 away from the inherited value, well inside the 1e-10 tolerance, so
// they must count as equal. Alignment is the one entry that is marked even when set to the value
// already shown, if no table style is there to compare with. A new property needs an inherited
// value that differs between the two runs, or the styled run proves little.
std::vector<Chain> chains() {
  return {
      {"rotation", 0x4, true,
       [](QVDbFormattedTableData* d, bool s) { return d->rotation(1, 0) == (s ? 0.25 : 0.0); },
       [](QVDbFormattedTableData* d, bool s) { return d->setRotation(1, 0, (s ? 0.25 : 0.0) + 1e-12); },
       [](QVDbFormattedTableData* d) { return d->setRotation(1, 0, 0.5); },
       [](QVDbFormattedTableData* d) { return d->rotation(1, 0) == 0.5; }, false},
      {"text height", 0x80, true,
       [](QVDbFormattedTableData* d, bool s) { return d->textHeight(1, 0) == (s ? 0.3 : 0.18); },
       [](QVDbFormattedTableData* d, bool s) { return d->setTextHeight(1, 0, (s ? 0.3 : 0.18) - 1e-12); },
       [](QVDbFormattedTableData* d) { return d->setTextHeight(1, 0, 0.7); },
       [](QVDbFormattedTableData* d) { return d->textHeight(1, 0) == 0.7; }, false},
      {"content colour", 0x20, true,
       [](QVDbFormattedTableData* d, bool s) {
         return d->contentColor(1, 0) == (s ? indexColor(5) : colorOf(QVCmEntityColor::kByBlock));
       },
       [](QVDbFormattedTableData* d, bool s) {
         return d->setContentColor(1, 0, s ? indexColor(5) : colorOf(QVCmEntityColor::kByBlock));
       },
       [](QVDbFormattedTableData* d) { return d->setContentColor(1, 0, indexColor(3)); },
       [](QVDbFormattedTableData* d) { return d->contentColor(1, 0) == indexColor(3); }, false},
      {"alignment", 0x10, false,
       [](QVDbFormattedTableData* d, bool s) { return d->alignment(1, 0) == (s ? QVDB::kMiddleCenter : QVDB::kTopLeft); },
       [](QVDbFormattedTableData* d, bool s) {
         return d->setAlignment(1, 0, s ? QVDB::kMiddleCenter : QVDB::kTopLeft);
       },
       [](QVDbFormattedTableData* d) { return d->setAlignment(1, 0, QVDB::kBottomRight); },
       [](QVDbFormattedTableData* d) { return d->alignment(1, 0) == QVDB::kBottomRight; }, true},
      {"background colour", 0x200, false,
       [](QVDbFormattedTableData* d, bool s) {
         return d->backgroundColor(1, 0) == (s ? indexColor(1) : colorOf(QVCmEntityColor::kNone));
       },
       [](QVDbFormattedTableData* d, bool s) {
         return d->setBackgroundColor(1, 0, s ? indexColor(1) : colorOf(QVCmEntityColor::kNone));
       },
       [](QVDbFormattedTableData* d) { return d->setBackgroundColor(1, 0, indexColor(4)); },
       [](QVDbFormattedTableData* d) { return d->backgroundColor(1, 0) == indexColor(4); }, false},
  };
}

TEST_P(FormattedTableChains, ADataCellOverridesOnlyWhereItDiffersFromWhatItInherits) {
  const bool styled = GetParam();
  for (const Chain& chain : chains()) {
    SCOPED_TRACE(chain.name);
    // Each chain gets a table of its own, so marks and contents left by one property cannot affect
    // the next.
    QVDbFormattedTableData* data = dataRow();
    // The record is looked up anew on each call, because a setter may have created the content
    // since. As long as the cell has no content, the cell's own format is read. Both masks are
    // returned together, as they are expected to be set and cleared as a pair.
    const auto bits = [&] {
      const QVCellData* cell = implOf(data)->getCellData(1, 0);
      const QVCellStyle& record =
          chain.inContent && !cell->m_contents.empty() ? cell->m_contents[0].m_format : cell->m_format;
      return std::make_pair(record.m_cellOverrides & chain.bit, record.m_contentFormat.m_overrides & chain.bit);
    };
    const std::pair<std::uint32_t, std::uint32_t> none{0u, 0u};
    const std::pair<std::uint32_t, std::uint32_t> both{chain.bit, chain.bit};
    EXPECT_TRUE(chain.showsInherited(data, styled)) << "fresh";
    ASSERT_EQ(chain.setInherited(data, styled), QVDB::eOk);
    EXPECT_EQ(bits(), !styled && chain.overrideWithoutStyle ? both : none) << "the inherited value";
    // The getters are compared exactly, which also shows where the value comes from. With the
    // style, 0.25 + 1e-12 was set, yet rotation must equal 0.25, so the getter returns the style's
    // value and not the nearly equal one passed to the setter.
    EXPECT_TRUE(chain.showsInherited(data, styled));
    ASSERT_EQ(chain.setOther(data), QVDB::eOk);
    EXPECT_EQ(bits(), both) << "another value";
    EXPECT_TRUE(chain.showsOther(data));
    // Going back to the inherited value after a real override has to remove both marks. A setter
    // that only adds marks would pass the earlier steps and fail here.
    ASSERT_EQ(chain.setInherited(data, styled), QVDB::eOk);
    EXPECT_EQ(bits(), !styled && chain.overrideWithoutStyle ? both : none) << "set back";
    EXPECT_TRUE(chain.showsInherited(data, styled)) << "set back";
  }
}

// A margin is an override wherever it is set; the lookup ends at the cell
// style's margin or the default.
TEST_P(FormattedTableChains, AMarginSetIsAlwaysAnOverride) {
  QVDbFormattedTableData* data = dataRow();
  EXPECT_EQ(data->margin(1, 0, QVDB::kCellMarginTop), 0.06);
  ASSERT_EQ(data->setMargin(1, 0, QVDB::kCellMarginTop, 0.06), QVDB::eOk);
  // The value 0.06 is the one already shown, yet the bit is set, unlike for the properties in the
  // chains. The content index -1 asks for the cell's own overrides, which is where margins are
  // kept.
  EXPECT_NE(data->getOverride(1, 0, -1) & QVDB::kCellPropMarginTop, 0);
  ASSERT_EQ(data->setMargin(1, 0, QVDB::kCellMarginTop, 0.3), QVDB::eOk);
  EXPECT_EQ(data->margin(1, 0, QVDB::kCellMarginTop), 0.3);
  EXPECT_EQ(data->margin(1, 1, QVDB::kCellMarginTop), 0.06) << "the neighbour keeps the inherited margin";
}

// Bool() yields false and true, so each parameterised test runs once without and once with the
// table style. The generator supplies readable suffixes for the test names, which gtest requires
// to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Styles, FormattedTableChains, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithTableStyle" : "WithoutTableStyle");
                         });

// ==================================================================== filing

class FormattedTableFiling : public FormattedTableData {
 protected:
  // The filing tests depend on these exact contents. Two merges make the filed form end with one
  // count and two groups of four bounds, nine items in all, and the tests below find the count by
  // going back nine from the end. Another merge would shift that position.
  QVDbFormattedTableData* filled() {
    QVDbFormattedTableData* data = table(2, 3);
    data->merge(QVCellRange{0, 0, 0, 2});
    data->merge(QVCellRange{1, 1, 1, 2});
    data->setFlowDirection(QVDB::kBtoT);
    data->setMargin(-1, -1, QVDB::kCellMarginLeft, 0.125);
    data->setValue(1, 0, QVValue(L"v"));
    return data;
  }
  // The number of ranges is compared first, so the loop cannot index past the shorter list. The
  // ASSERT leaves only this helper, and the calling test goes on. The direction and the text are
  // compared with the constants from filled(), so the helper suits only tables made there.
  static void expectSame(QVDbFormattedTableData* back, QVDbFormattedTableData* data) {
    ASSERT_EQ(implOf(back)->m_mergedRanges.size(), implOf(data)->m_mergedRanges.size());
    for (unsigned i = 0; i < implOf(data)->m_mergedRanges.size(); ++i)
      EXPECT_EQ(implOf(back)->m_mergedRanges[i], implOf(data)->m_mergedRanges[i]) << i;
    EXPECT_EQ(qvtest::describe(implOf(back)->m_tableFormat), qvtest::describe(implOf(data)->m_tableFormat));
    EXPECT_EQ(back->flowDirection(), QVDB::kBtoT);
    EXPECT_EQ(back->getText(1, 0, 0), QVDB::String(L"v"));
  }
};

TEST_F(FormattedTableFiling, DwgObjectAndEmbeddedFormsRoundTrip) {
  QVDbFormattedTableData* data = filled();
  QVDbFormattedTableData* fromDwg = nullptr;
  QVDbFormattedTableData* fromDxf = nullptr;
  readBack(data, "100 String AcDbLinkedData", fromDwg, fromDxf);
  expectSame(fromDwg, data);
  expectSame(fromDxf, data);
  RecordingDwgFiler embedded;
  embedded.setVersion(33);
  ASSERT_EQ(implOf(data)->dwgOut(&embedded, true), QVDB::eOk);
  auto* back = add(new QVDbFormattedTableData);
  // The embedded form was written by dwgOut and not by the usual field writer, and it is read with
  // the object header switched off. That no items remain afterwards shows that the reader took as
  // many as were written; too few reads could otherwise pass unnoticed.
  implOf(back)->m_readObjectHeader = false;
  RecordingDwgFiler reader(embedded.items());
  ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  expectSame(back, data);
}

TEST_F(FormattedTableFiling, DxfRangesFillInTheOrderTheyCome) {
  QVDbFormattedTableData* data = filled();
  RecordingDxfFiler writer;
  ASSERT_EQ(data->dxfOutFields(&writer), QVDB::eOk);
  const Lines own = qvtest::after(writer.lines(), "100 String AcDbFormattedTableData");
  ASSERT_GE(own.size(), 10u);
  EXPECT_EQ(own.front(), "300 String TABLEFORMAT");
  // The tail is the count 2 in group 90 and then groups 91 to 94 once for each range. The first
  // range gives 0, 0, 0, 2 and the second 1, 1, 1, 2. The group codes repeat, so a reader can tell
  // the ranges apart only by their order.
  EXPECT_EQ(Lines(own.end() - 9, own.end()),
            (Lines{"90 Int32 2", "91 Int32 0", "92 Int32 0", "93 Int32 0", "94 Int32 2", "91 Int32 1", "92 Int32 1",
                   "93 Int32 1", "94 Int32 2"}));
}

TEST_F(FormattedTableFiling, RangeGroupsBeyondTheirCountAreRefused) {
  QVDbFormattedTableData* data = filled();
  RecordingDxfFiler writer;
  ASSERT_EQ(data->dxfOutFields(&writer), QVDB::eOk);
  std::vector<DxfItem> items = qvtest::itemsFrom(writer, "100 String AcDbLinkedData", true);
  struct Case {
    const char* what;
    long count;
    size_t extra;
  } cases[] = {{"one range announced", 1, 0}, {"a negative count", -3, 0}, {"a fifth range group", 2, 1},
               {"more announced than given", 3, 0}};
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so one wrong count or extra group does not carry over into
    // the next case.
    std::vector<DxfItem> damaged = items;
    damaged[damaged.size() - 9].integer = c.count;
    for (size_t i = 0; i < c.extra; ++i)
      damaged.push_back(DxfItem::ofInt(91, 7));
    auto* back = add(new QVDbFormattedTableData);
    RecordingDxfFiler reader(damaged);
    EXPECT_EQ(back->dxfInFields(&reader), QVDB::eBadDxfSequence) << c.what;
    // Even a refused read must not leave more ranges than the data gave. With three announced and
    // two present, the list may hold two at most, so it must not be sized from the announced
    // count.
    EXPECT_LE(implOf(back)->m_mergedRanges.size(), 2u) << c.what;
  }
}

TEST_F(FormattedTableFiling, ADwgRangeCountTheDataCannotHoldFails) {
  QVDbFormattedTableData* data = filled();
  RecordingDwgFiler writer;
  ASSERT_EQ(data->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  const size_t count = items.size() - 9;
  // Checks that the position counted back from the end really holds the range count. If the layout
  // changed, the loop would otherwise damage some other number and could still see an error for
  // the wrong reason.
  ASSERT_EQ(items[count].integer, 2);
  // The second value is 268435456 ranges, while only eight bounds follow the count. Both this and
  // the negative count have to end in an error code, so the reader cannot simply trust the number
  // and allocate for it.
  for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{1} << 28}) {
    items[count].integer = bad;
    auto* back = add(new QVDbFormattedTableData);
    RecordingDwgFiler reader(items);
    EXPECT_EQ(back->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << bad;
  }
}

TEST_F(FormattedTableFiling, TheXmlFormListsTheRanges) {
  QVDbFormattedTableData* data = filled();
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(data)->WriteXmlDump(filer);
  std::string all;
  int ranges = 0;
  for (const std::string& line : filer.lines()) {
    all += line + "\n";
    // The word CellRange alone could also stand on other lines, so a line counts as a range only
    // if it carries TopRow as well. The total has to match the MergeDataSize of 2 that the same
    // form reports.
    if (line.find("CellRange") != std::string::npos && line.find("TopRow") != std::string::npos)
      ++ranges;
  }
  for (const char* part : {"SubclassMarker=QvDbFormattedTableData", "MergeDataSize=2", "CellRange"})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
  EXPECT_EQ(ranges, 2) << all;
}

// The object is neither sized nor in a database, which is enough because the calls are expected to
// throw. Several names are overloads: setFieldId and setContentColor are tested here in the form
// with a content index, while their shorter forms work in other tests. Names listed twice cover
// two overloads that share one message.
TEST_F(FormattedTableData, EachOperationNotImplementedLogsOnceAndThrows) {
  QVDbFormattedTableData data;
  QVGridProperty property;
  const QVCellRange range;
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"insertRowAndInherit", [&] { data.insertRowAndInherit(0, 0, 1); }},
      {"insertColumnAndInherit", [&] { data.insertColumnAndInherit(0, 0, 1); }},
      {"setFieldId", [&] { data.setFieldId(0, 0, 0, QVDbObjectId(), QVDB::kCellOptionNone); }},
      {"unmerge", [&] { data.unmerge(range); }},
      {"setContentColor", [&] { data.setContentColor(0, 0, 0, QVCmColor()); }},
      {"setContentLayout", [&] { data.setContentLayout(0, 0, QVDB::kCellContentLayoutFlow); }},
      {"isMergeAllEnabled", [&] { data.isMergeAllEnabled(0, 0); }},
      {"enableMergeAll", [&] { data.enableMergeAll(0, 0, true); }},
      {"removeAllOverrides", [&] { data.removeAllOverrides(0, 0); }},
      {"getGridProperty", [&] { data.getGridProperty(0, 0, QVDB::kHorzTop, property); }},
      {"setGridProperty", [&] { data.setGridProperty(0, 0, QVDB::kHorzTop, property); }},
      {"setGridProperty", [&] { data.setGridProperty(range, QVDB::kHorzTop, property); }},
      {"setOverride", [&] { data.setOverride(0, 0, 0, QVDB::kCellPropInvalid); }},
      {"setOverride", [&] { data.setOverride(0, 0, QVDB::kHorzTop, QVDB::kGridPropInvalid); }},
      {"setGridLineStyle", [&] { data.setGridLineStyle(0, 0, QVDB::kHorzTop, QVDB::kGridLineStyleDouble); }},
      {"setGridLinetype", [&] { data.setGridLinetype(0, 0, QVDB::kHorzTop, QVDbObjectId()); }},
      {"gridDoubleLineSpacing", [&] { data.gridDoubleLineSpacing(0, 0, QVDB::kHorzTop); }},
      {"setGridDoubleLineSpacing", [&] { data.setGridDoubleLineSpacing(0, 0, QVDB::kHorzTop, 0.1); }},
  };
  for (const Case& c : cases) {
    // The log is cleared before each call because exactly one "dev" line is expected from it.
    // Lines left by an earlier case would otherwise be counted too.
    qvtest::clearLoggedLines();
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("The method or operation '") + c.name + "' is not implemented.");
    }
    const Lines dev = qvtest::loggedLines("dev");
    // This has to be an ASSERT, since the next line reads the first entry and an empty list has
    // none.
    ASSERT_EQ(dev.size(), 1u) << c.name;
    EXPECT_NE(dev[0].find("FormattedTableData"), std::string::npos) << dev[0];
  }
}

// ================================================================ grid lines

constexpr QVDB::GridLineType kEdges[] = {QVDB::kHorzTop, QVDB::kHorzBottom, QVDB::kVertLeft, QVDB::kVertRight};

TEST_F(FormattedTableData, GridLinesWithoutOverridesShowTheDefaults) {
  QVDbFormattedTableData* data = table(2, 2);
  for (QVDB::GridLineType type : kEdges) {
    EXPECT_EQ(data->gridLineStyle(1, 1, type), QVDB::kGridLineStyleSingle) << type;
    EXPECT_EQ(data->gridLineWeight(1, 1, type), QVDB::kLnWtByBlock) << type;
    EXPECT_EQ(data->gridLinetype(1, 1, type), QVDbObjectId()) << type;
    EXPECT_EQ(data->gridColor(1, 1, type).colorMethod(), QVCmEntityColor::kByBlock) << type;
    EXPECT_EQ(data->gridVisibility(1, 1, type), QVDB::kVisible) << type;
  }
  try {
    data->gridVisibility(5, 5, QVDB::kHorzTop);
    ADD_FAILURE() << "no line";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "eInvlidInput");
  }
  EXPECT_THROW(data->gridColor(5, 5, QVDB::kHorzTop), std::logic_error);
  // As with cell formats, asking for the overrides of a missing line gives 0, while reading its
  // visibility or colour throws.
  EXPECT_EQ(data->getOverride(5, 5, QVDB::kHorzTop), 0);
}

TEST_F(FormattedTableData, ASharedEdgeIsUpdatedOnlyWhereTheNeighbourCarriesIt) {
  QVDbFormattedTableData* data = table(3, 2);
  QVDbFormattedTableDataImpl* impl = implOf(data);
  // Only the bottom line of (0, 0) is written. The top line of (1, 0) is the same edge but had no
  // weight of its own, so it stays unmarked, and its getter finds the weight by looking across the
  // edge. The bit 0x2 is what getOverride reports for the weight set here.
  ASSERT_EQ(data->setGridLineWeight(0, 0, QVDB::kHorzBottom, QVDB::kLnWt050), QVDB::eOk);
  EXPECT_EQ(impl->getGridLine(1, 0, QVDB::kHorzTop)->m_propFlag & 0x2, 0u) << "the neighbour did not carry it";
  EXPECT_EQ(data->gridLineWeight(1, 0, QVDB::kHorzTop), QVDB::kLnWt050) << "found through the shared edge";
  EXPECT_EQ(data->getOverride(0, 0, QVDB::kHorzBottom), 0x2);
  // Plants the mark so that (2, 0) counts as carrying a weight. The next call sets both edges of
  // (1, 0): below, the planted mark makes the neighbour follow, and above, (0, 0) follows because
  // the first call marked it. Both then hold the new weight, so the two sides of an edge do not
  // disagree.
  impl->getGridLine(2, 0, QVDB::kHorzTop)->m_propFlag = 0x2;
  const auto both = static_cast<QVDB::GridLineType>(QVDB::kHorzTop | QVDB::kHorzBottom);
  ASSERT_EQ(data->setGridLineWeight(1, 0, both, QVDB::kLnWt100), QVDB::eOk);
  EXPECT_EQ(impl->getGridLine(2, 0, QVDB::kHorzTop)->m_lineWeight, QVDB::kLnWt100) << "the neighbour carried it";
  EXPECT_EQ(impl->getGridLine(0, 0, QVDB::kHorzBottom)->m_lineWeight, QVDB::kLnWt100);
  EXPECT_EQ(impl->getCellData(1, 0)->m_format.m_flagData, 1);
  EXPECT_TRUE(impl->getGridLine(1, 0, QVDB::kHorzTop)->m_overrideFlag);
  QVCmColor red;
  red.setColorIndex(1);
  // Marks the line above so that it would qualify for an update if the setter looked there. An
  // inside line lies on no shared edge, so its colour must stay unchanged all the same.
  impl->getGridLine(0, 1, QVDB::kHorzBottom)->m_propFlag = 0x8;
  ASSERT_EQ(data->setGridColor(1, 1, QVDB::kHorzInside, red), QVDB::eOk);
  EXPECT_EQ(impl->getGridLine(1, 1, QVDB::kHorzInside)->m_color, red);
  EXPECT_FALSE(impl->getGridLine(0, 1, QVDB::kHorzBottom)->m_color == red) << "an inside line has no neighbour";
}

TEST_F(FormattedTableData, TheTableLevelLineIsNotACellsRowLine) {
  QVDbFormattedTableData* data = table(2, 2);
  // The table-level line is hidden, yet the top line of cell (0, 1) stays visible: a cell does not
  // inherit grid lines from the table level in the way a column does.
  ASSERT_EQ(data->setGridVisibility(-1, -1, QVDB::kHorzTop, QVDB::kInvisible), QVDB::eOk);
  EXPECT_EQ(data->gridVisibility(0, 1, QVDB::kHorzTop), QVDB::kVisible);
  EXPECT_EQ(data->gridVisibility(-1, 1, QVDB::kHorzTop), QVDB::kInvisible) << "a column reaches the table's line";
  QVDbFormattedTableData* protectedCells = table(1, 1);
  // The format state is not consulted for grid lines, so a cell locked against format changes
  // still accepts a new visibility. The setters for rotation, colour and the like do refuse when
  // the format is read-only.
  implOf(protectedCells)->getCellData(0, 0)->m_state = QVDB::kCellStateFormatLocked;
  EXPECT_EQ(protectedCells->setGridVisibility(0, 0, QVDB::kVertLeft, QVDB::kInvisible), QVDB::eOk);
  EXPECT_EQ(protectedCells->gridVisibility(0, 0, QVDB::kVertLeft), QVDB::kInvisible) << "no state test";
}

TEST_F(FormattedTableData, TheAdjoiningLineMovesToTheNeighbour) {
  QVDbFormattedTableData* data = table(3, 3);
  QVDbFormattedTableDataImpl* impl = implOf(data);
  // Each case gives a start address and edge, the address expected afterwards and whether a line
  // is found. From (1, 1) the four outer edges move one row or column. At the table's border, for
  // an inside line and for a column address with row -1, nothing is found and the address stays as
  // it was.
  struct Case {
    int row;
    int column;
    QVDB::GridLineType type;
    int movedRow;
    int movedColumn;
    bool found;
  } cases[] = {{1, 1, QVDB::kHorzTop, 0, 1, true},    {1, 1, QVDB::kHorzBottom, 2, 1, true},
               {1, 1, QVDB::kVertLeft, 1, 0, true},   {1, 1, QVDB::kVertRight, 1, 2, true},
               {1, 0, QVDB::kVertLeft, 1, 0, false},  {0, 1, QVDB::kHorzTop, 0, 1, false},
               {1, 1, QVDB::kHorzInside, 1, 1, false}, {-1, 1, QVDB::kHorzBottom, -1, 1, false}};
  for (const Case& c : cases) {
    // getAdjoiningLine changes the row and column passed to it, so copies are used and the case
    // keeps its start values for the failure message.
    int row = c.row;
    int column = c.column;
    const QVTableGridLine* line = impl->getAdjoiningLine(row, column, c.type);
    EXPECT_EQ(line != nullptr, c.found) << c.row << "," << c.column << " " << c.type;
    EXPECT_EQ(row, c.movedRow);
    EXPECT_EQ(column, c.movedColumn);
  }
  // Row 2 is cut to one cell, so nothing lies below (1, 2). The row has already moved to 2 when
  // the null pointer comes back, so a caller has to test the pointer and must not take a changed
  // address as a sign of success.
  impl->m_rows[2].m_cells.resize(1);
  int row = 1;
  int column = 2;
  EXPECT_EQ(impl->getAdjoiningLine(row, column, QVDB::kHorzBottom), nullptr);
  EXPECT_EQ(row, 2) << "moved although the next row lacks the cell";
}

TEST_F(FormattedTableData, TheTableStyleDecidesAnEdgeBetweenCellsOfOneStyleTwice) {
  QVDbFormattedTableData* data = table(2, 1);
  QVDbFormattedTableDataImpl* impl = implOf(data);
  impl->m_tableStyleId = tableStyle();
  // Both rows use the same cell style, which turns the edge between them from a bottom line into
  // an inside line of that style. Hiding the style's bottom line therefore has no effect on it,
  // and the edge disappears only when the style's inside line is hidden.
  impl->m_rows[0].m_cellStyleId = 1;
  impl->m_rows[1].m_cellStyleId = 1;
  QVDbTableStyleImpl* style = QVDbTableStyleImpl::getImpl(impl->tableStyle());
  QVCellStyle* cells = style->getCellStyle(L"_DATA");
  cells->getGridLine(QVDB::kHorzBottom)->m_visibility = QVDB::kInvisible;
  EXPECT_EQ(impl->insideGridLineType(0, 0, QVDB::kHorzBottom), QVDB::kHorzInside);
  EXPECT_EQ(data->gridVisibility(0, 0, QVDB::kHorzBottom), QVDB::kVisible) << "the inside line is visible";
  cells->getGridLine(QVDB::kHorzInside)->m_visibility = QVDB::kInvisible;
  EXPECT_EQ(data->gridVisibility(0, 0, QVDB::kHorzBottom), QVDB::kInvisible);
  // The second table shares the style, so the earlier changes to it apply there too. The left edge
  // of (0, 1) is also the right edge of (0, 0), and the double right line that the style gives
  // that neighbour shows through.
  cells->getGridLine(QVDB::kVertRight)->m_lineStyle = QVDB::kGridLineStyleDouble;
  QVDbFormattedTableData* wide = table(1, 2);
  implOf(wide)->m_tableStyleId = impl->m_tableStyleId;
  implOf(wide)->m_rows[0].m_cellStyleId = 1;
  EXPECT_EQ(wide->gridLineStyle(0, 1, QVDB::kVertLeft), QVDB::kGridLineStyleDouble)
      << "the neighbour's right line is double in the style";
}

}  // namespace
