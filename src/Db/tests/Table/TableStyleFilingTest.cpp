// Table styles in DWG and DXF: the older three-row layout and the newer one
// of cell styles, the row order of each, the flow direction's check, the
// visibility's inversion, the round trip of the row formats through the
// extension dictionary, and the margins a load brings into line.
#include <QV/Db/CellStyle.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "QvLogCapture.h"
#include "Table/DbTableStyleImpl.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbTableStyleImpl* dataOf(QVDbTableStyle* style) { return QVDbTableStyleImpl::getImpl(style); }

// Every field the older layout files, set to values that differ by row.
void fillLegacy(QVDbTableStyleImpl& data, const QVDbObjectId& textStyle) {
  data.m_description = L"Schedules";
  data.m_flowDirection = QVDB::kBtoT;
  data.m_bitFlags = 5;
  data.m_horzCellMargin = 0.11;
  data.m_vertCellMargin = 0.22;
  data.m_titleSuppressed = true;
  data.m_headerSuppressed = false;
  // Rows are held as data, title, header at indexes 0, 1 and 2, whatever order a file layout uses.
  for (unsigned r = 0; r < 3; ++r) {
    QVCellStyle& row = data.m_tableRows[r];
    row.m_contentFormat.m_textStyleId = textStyle;
    // The heights are 1.5, 2.5 and 3.5. The row order test searches the written lines for these
    // numbers, so they must stay distinct from the other doubles written, such as the margins 0.11
    // and 0.22.
    row.m_contentFormat.m_textHeight = 1.5 + r;
    row.m_contentFormat.m_textAlignment = static_cast<QVDB::CellAlignment>(4 + r);
    row.m_contentFormat.m_textColor.setColorIndex(static_cast<short>(1 + r));
    row.m_fillColor.setColorIndex(static_cast<short>(10 + r));
    // Rows 0 and 2 are filled and row 1 is not, so a flag read into the neighbouring row shows up.
    row.m_isFilled = r != 1;
    // Data types run 2, 3, 4 and unit types 1, 2, 3. The round trip record test checks some of
    // these numbers literally.
    row.m_contentFormat.m_dataType = static_cast<QVValue::DataType>(2 + r);
    row.m_contentFormat.m_unitType = static_cast<QVValue::UnitType>(1 + r);
    row.m_contentFormat.m_formatString = QVDB::String(r == 0 ? L"%lu2" : r == 1 ? L"%pr3" : L"%au1");
    for (unsigned k = 0; k < 6; ++k) {
      QVTableGridLine& line = row.m_gridLines[k];
      // Weights rise by 5 with both the line and the row, from 0 for the first line of row 0 to 35
      // for the last line of row 2.
      line.m_lineWeight = static_cast<QVDB::LineWeight>(static_cast<int>(5 * (k + r)));
      line.m_visibility = (k + r) % 2 == 0 ? QVDB::kVisible : QVDB::kInvisible;
      line.m_color.setColorIndex(static_cast<short>(20 + k + r));
    }
  }
}

// What the older layout keeps of a row.
Lines legacyOf(const QVCellStyle& row, bool formats) {
  const QVContentFormat& f = row.m_contentFormat;
  // The text style goes in by its handle, so both sides must refer to the same drawing or both
  // hold a null id.
  Lines out = {"style " + std::to_string(f.m_textStyleId.handle()), "height " + std::to_string(f.m_textHeight),
               "align " + std::to_string(f.m_textAlignment), "color " + std::to_string(f.m_textColor.color()),
               "fill " + std::to_string(row.m_fillColor.color()), "filled " + std::to_string(row.m_isFilled)};
  // The data type, unit type and format string are filed only from version 26 on, so the caller
  // leaves them out for version 25.
  if (formats) {
    out.push_back("type " + std::to_string(f.m_dataType) + " " + std::to_string(f.m_unitType));
    out.push_back(std::string("format ") + QVDB::String(f.m_formatString).ToUtf8().c_str());
  }
  for (const QVTableGridLine& line : row.m_gridLines)
    out.push_back("line " + std::to_string(line.m_lineWeight) + " " + std::to_string(line.m_visibility) + " " +
                  std::to_string(line.m_color.color()));
  return out;
}

class TableStyleFiling : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  // Writes the source to a list of items in memory and reads that list into the caller's style.
  // The pointer returned belongs to that style and is valid only as long as it lives. The checks
  // are EXPECT, since ASSERT needs a function that returns void.
  static QVDbTableStyleImpl* dwgRoundTrip(const QVDbTableStyle& source, QVDbTableStyle& read, int version) {
    RecordingDwgFiler writer;
    writer.setVersion(version);
    EXPECT_EQ(source.dwgOutFields(&writer), QVDB::eOk);
    RecordingDwgFiler reader(writer.items());
    // The layout depends on the version, so the reader must be set to the one the writer used.
    reader.setVersion(version);
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eOk);
    // Nothing may be left over: an item written but not read would put the reader out of step with
    // the layout even if the fields compared happened to match.
    EXPECT_EQ(reader.remaining(), 0u);
    return dataOf(&read);
  }
};

class LegacyVersions : public TableStyleFiling, public ::testing::WithParamInterface<int> {};

TEST_P(LegacyVersions, DwgKeepsEveryFieldOfTheThreeRows) {
  const int version = GetParam();
  QVDbTableStyle source;
  // The style is in no database here, so the text style id is null and compares equal on both
  // sides.
  fillLegacy(*dataOf(&source), QVDbObjectId());
  QVDbTableStyle read;
  QVDbTableStyleImpl* got = dwgRoundTrip(source, read, version);
  const QVDbTableStyleImpl* want = dataOf(&source);
  EXPECT_EQ(got->m_description, want->m_description);
  EXPECT_EQ(read.flowDirection(), QVDB::kBtoT);
  EXPECT_EQ(got->m_flowDirection, QVDB::kBtoT);
  EXPECT_EQ(got->m_bitFlags, 5);
  EXPECT_EQ(got->m_horzCellMargin, 0.11);
  EXPECT_EQ(got->m_vertCellMargin, 0.22);
  EXPECT_TRUE(got->m_titleSuppressed);
  EXPECT_FALSE(got->m_headerSuppressed);
  ASSERT_EQ(got->m_tableRows.size(), 3u);
  const bool formats = version >= 26;
  for (unsigned r = 0; r < 3; ++r)
    EXPECT_EQ(qvtest::differences(legacyOf(got->m_tableRows[r], formats), legacyOf(want->m_tableRows[r], formats)),
              "")
        << r;
  // In version 25 the strings of fillLegacy are not filed, so the style read keeps the format it
  // was made with.
  if (!formats) {
    EXPECT_EQ(got->m_tableRows[0].m_contentFormat.m_formatString, QVDB::String());
  }
}

// The values lie on both sides of version 26, where the row formats enter the older layout.
INSTANTIATE_TEST_SUITE_P(Versions, LegacyVersions, ::testing::Values(25, 26, 27));

TEST_F(TableStyleFiling, TheLegacyLayoutWritesVisibleLinesAsTrueInRowOrderDataTitleHeader) {
  QVDbTableStyle source;
  fillLegacy(*dataOf(&source), QVDbObjectId());
  RecordingDwgFiler writer;
  writer.setVersion(27);
  ASSERT_EQ(source.dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // The heights 1.5, 2.5, 3.5 are those of data, title, header.
  std::vector<size_t> at;
  // For each height, the first line that holds a double with those digits is taken. The search
  // starts from the top each time, so the positions found follow the file and not the order of the
  // search.
  for (const char* height : {"1.5", "2.5", "3.5"})
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find("Double") != std::string::npos && lines[i].find(height) != std::string::npos) {
        at.push_back(i);
        break;
      }
  ASSERT_EQ(at.size(), 3u) << ::testing::PrintToString(lines);
  // Rising positions mean that the older layout files the rows in the order in which they are held
  // in memory.
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  // The data row's top line is visible (0): written as true.
  QVDbTableStyle read;
  QVDbTableStyleImpl* got = dwgRoundTrip(source, read, 27);
  EXPECT_EQ(got->m_tableRows[0].m_gridLines[0].m_visibility, QVDB::kVisible);
  EXPECT_EQ(got->m_tableRows[0].m_gridLines[1].m_visibility, QVDB::kInvisible);
}

TEST_F(TableStyleFiling, ALegacyFlowDirectionAboveOneFailsTheRead) {
  QVDbTableStyle source;
  // The value 2 lies outside the two directions. The write lets it through and returns eOk, so it
  // is the read that has to refuse it.
  dataOf(&source)->m_flowDirection = static_cast<QVDB::FlowDirection>(2);
  RecordingDwgFiler writer;
  writer.setVersion(27);
  ASSERT_EQ(source.dwgOutFields(&writer), QVDB::eOk);
  RecordingDwgFiler reader(writer.items());
  reader.setVersion(27);
  QVDbTableStyle read;
  EXPECT_EQ(read.dwgInFields(&reader), QVDB::eInvalidInput);
}

class NewerVersions : public TableStyleFiling, public ::testing::WithParamInterface<int> {};

TEST_P(NewerVersions, DwgKeepsTheCellStylesAndTakesFurtherOnes) {
  QVDbTableStyle source;
  QVDbTableStyleImpl* data = dataOf(&source);
  for (unsigned r = 0; r < 3; ++r) {
    QVCellStyle style = qvtest::sampleCellStyle(static_cast<int>(r + 1));
    // The sample replaces the whole row, so the row's own id and name are put into it first.
    // Without that the three would no longer stand for the data, title and header rows.
    style.m_id = data->m_tableRows[r].m_id;
    style.m_name = data->m_tableRows[r].m_name;
    data->m_tableRows[r] = style;
  }
  // A fourth style with an id beyond those of the three fixed rows. It must come back at index 3,
  // behind them.
  QVCellStyle extra = qvtest::sampleCellStyle(7);
  extra.m_id = 7;
  extra.m_name = L"Notes";
  data->m_tableRows.push_back(extra);
  data->m_tableCellStyle = qvtest::sampleCellStyle(9);
  // The newer layout carries the flow direction in this bit of the table's own style. The test
  // leaves m_flowDirection of the source alone, so the kBtoT expected after the read comes from
  // here.
  data->m_tableCellStyle.m_mergedFlag |= QVCellStyle::kFlowBottomToTop;
  // The table's own style is read over the one a style is made with, whose
  // lines all carry settings: so do these, that every line is filed.
  for (QVTableGridLine& line : data->m_tableCellStyle.m_gridLines)
    line.m_overrideFlag = true;
  data->m_description = L"Newer";
  data->m_Ac24Unk1 = 3;
  QVDbTableStyle read;
  QVDbTableStyleImpl* got = dwgRoundTrip(source, read, GetParam());
  EXPECT_EQ(got->m_description, QVDB::String(L"Newer"));
  EXPECT_EQ(got->m_Ac24Unk1, 3);
  EXPECT_EQ(got->m_flowDirection, QVDB::kBtoT);
  EXPECT_EQ(qvtest::differences(qvtest::describe(got->m_tableCellStyle), qvtest::describe(data->m_tableCellStyle)),
            "");
  ASSERT_EQ(got->m_tableRows.size(), 4u);
  for (unsigned r = 0; r < 4; ++r)
    EXPECT_EQ(qvtest::differences(qvtest::describe(got->m_tableRows[r]), qvtest::describe(data->m_tableRows[r])), "")
        << r;
}

INSTANTIATE_TEST_SUITE_P(Versions, NewerVersions, ::testing::Values(29, 31, 33));

TEST_F(TableStyleFiling, TheNewerLayoutWritesTitleHeaderDataAndKeepsAFilesOwnName) {
  QVDbTableStyle source;
  // Only the name changes. The row stays at index 0, the place of the data row.
  dataOf(&source)->m_tableRows[0].m_name = L"Body";
  RecordingDwgFiler writer;
  writer.setVersion(29);
  ASSERT_EQ(source.dwgOutFields(&writer), QVDB::eOk);
  std::vector<std::string> names;
  // The outer loop follows the file, so the names are gathered in the order written. The data row
  // comes first in memory but last in this layout.
  for (const std::string& line : writer.lines())
    for (const char* name : {"_TITLE", "_HEADER", "Body"})
      if (line.find(name) != std::string::npos)
        names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"_TITLE", "_HEADER", "Body"}));
  QVDbTableStyle read;
  QVDbTableStyleImpl* got = dwgRoundTrip(source, read, 29);
  EXPECT_EQ(got->m_tableRows[0].m_name, QVDB::String(L"Body"));
  // The file's name is kept rather than put back to the usual one. The price is that rowIndex no
  // longer finds a data row and answers -1, although the row is still at index 0.
  EXPECT_EQ(got->rowIndex(QVDB::kDataRow), -1);
}

TEST_F(TableStyleFiling, ANewerCountTheDataCannotHoldFailsTheRead) {
  QVDbTableStyle source;
  RecordingDwgFiler writer;
  writer.setVersion(29);
  ASSERT_EQ(source.dwgOutFields(&writer), QVDB::eOk);
  std::vector<qvtest::DwgItem> items = writer.items();
  // Cut after the count: the three styles it names are not there.
  size_t count = 0;
  const Lines lines = writer.lines();
  // There is no break, so the last line that mentions "Table" decides. The item after it is the
  // count, and i + 2 is the number of items to keep: a match at index 40 keeps items 0 to 41, the
  // count being the last.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("Table") != std::string::npos)
      count = i + 2;
  // The two checks guard the cut itself: a match must have been found, and at least one item must
  // be dropped, or the read below would get complete data.
  ASSERT_GT(count, 0u);
  ASSERT_LT(count, items.size());
  items.resize(count);
  RecordingDwgFiler reader(items);
  reader.setVersion(29);
  QVDbTableStyle read;
  // The exact error is left open. What matters is that a read which runs out of items does not
  // report success.
  EXPECT_NE(read.dwgInFields(&reader), QVDB::eOk);
}

// Gives the groups from the table style's subclass marker onwards, so that groups written before
// it by the base class are not counted.
std::vector<DxfItem> ownDxf(const QVDbTableStyle& style, int version) {
  RecordingDxfFiler writer;
  writer.setVersion(version);
  EXPECT_EQ(style.dxfOutFields(&writer), QVDB::eOk);
  return qvtest::itemsFrom(writer, "100 String AcDbTableStyle", true);
}

int countCode(const std::vector<DxfItem>& items, int code) {
  int n = 0;
  for (const DxfItem& item : items)
    n += item.code == code ? 1 : 0;
  return n;
}

TEST_F(TableStyleFiling, DxfRowFormatsFromVersion26AndVisibleLinesAsOne) {
  QVDbTableStyle source;
  fillLegacy(*dataOf(&source), QVDbObjectId());
  for (int version : {25, 26, 27}) {
    const std::vector<DxfItem> items = ownDxf(source, version);
    // Each of the three rows writes one 90, one 91 and one 1 from version 26 on, and none of them
    // in version 25. Group 7, the text style, is there three times in each of these versions.
    const int expected = version >= 26 ? 3 : 0;
    EXPECT_EQ(countCode(items, 90), expected) << version;
    EXPECT_EQ(countCode(items, 91), expected) << version;
    EXPECT_EQ(countCode(items, 1), expected) << version;
    EXPECT_EQ(countCode(items, 7), 3) << version;
  }
  RecordingDxfFiler writer;
  writer.setVersion(27);
  ASSERT_EQ(source.dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // The data row: slot 0 visible, slot 1 not.
  EXPECT_TRUE(qvtest::contains(lines, "284 UInt8 1")) << ::testing::PrintToString(lines);
  // Group 284 belongs to slot 0 and 285 to slot 1. DXF has 1 for a visible line, while the value
  // in memory is 0 for visible.
  EXPECT_TRUE(qvtest::contains(lines, "285 UInt8 0"));
}

TEST_F(TableStyleFiling, DxfReadsBackWhatItWrote) {
  // DXF refers to a text style by name, so this test needs a drawing that has one. The Standard
  // style of the new drawing serves both the write and the read.
  QVDbDatabase db(true, false);
  auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  fillLegacy(*dataOf(style), db.getTextStyleStandardId());
  RecordingDxfFiler writer;
  writer.setVersion(27);
  ASSERT_EQ(style->dxfOutFields(&writer), QVDB::eOk);
  RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbTableStyle", true));
  QVDbFilerController controller;
  // The reader gets its drawing from the controller. Without it there would be no text style table
  // in which to look up the names of group 7.
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(27));
  reader.setController(&controller);
  QVDbTableStyle read;
  ASSERT_EQ(dataOf(&read)->dxfInFields(&reader), QVDB::eOk);
  QVDbTableStyleImpl* got = dataOf(&read);
  EXPECT_EQ(read.flowDirection(), QVDB::kBtoT);
  EXPECT_EQ(got->m_bitFlags, 5);
  EXPECT_EQ(got->m_horzCellMargin, 0.11);
  EXPECT_TRUE(got->m_titleSuppressed);
  for (unsigned r = 0; r < 3; ++r)
    EXPECT_EQ(qvtest::differences(legacyOf(got->m_tableRows[r], true), legacyOf(dataOf(style)->m_tableRows[r], true)),
              "")
        << r;
}

TEST_F(TableStyleFiling, ADxfTextStyleTheDrawingLacksIsReadAsStandardWithAWarning) {
  QVDbDatabase db(true, false);
  // Drops lines logged by earlier tests, so that the warning checked at the end comes from this
  // read.
  qvtest::clearLoggedLines();
  // Each group 7 opens a row. "Missing" opens row 0, which takes the height 2.0; the two
  // "Standard" groups open rows 1 and 2; "Fourth" would open a row the older layout does not have.
  // Group 70 with the value 1 gives the direction bottom to top.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbTableStyle"), DxfItem::ofInt(70, 1, "Int16"),
                            DxfItem::ofText(7, L"Missing"), DxfItem::ofDouble(140, 2.0),
                            DxfItem::ofText(7, L"Standard"), DxfItem::ofText(7, L"Standard"),
                            DxfItem::ofText(7, L"Fourth"), DxfItem::ofDouble(140, 9.0)});
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  reader.setController(&controller);
  QVDbTableStyle read;
  ASSERT_EQ(dataOf(&read)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(read.flowDirection(), QVDB::kBtoT);
  const QVDbTableStyleImpl* got = dataOf(&read);
  EXPECT_EQ(got->m_tableRows[0].m_contentFormat.m_textStyleId, db.getTextStyleStandardId());
  EXPECT_EQ(got->m_tableRows[0].m_contentFormat.m_textHeight, 2.0);
  // A fourth row is dropped with its groups.
  ASSERT_EQ(got->m_tableRows.size(), 3u);
  // The 9.0 belongs to the dropped row. If only the text style were skipped, this height would
  // land in row 2, the last one opened.
  EXPECT_NE(got->m_tableRows[2].m_contentFormat.m_textHeight, 9.0);
  EXPECT_TRUE(qvtest::logged("core", "the text style \"Missing\" is not in the drawing"));
}

TEST_F(TableStyleFiling, DxfWithoutTheSubclassReadsNothing) {
  // The marker is of another class, so the description in group 3 must not be taken. A missing
  // subclass is not an error: the read still returns eOk.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofText(3, L"Lost")});
  QVDbTableStyle read;
  ASSERT_EQ(dataOf(&read)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(dataOf(&read)->m_description, QVDB::String());
}

class DefaultMargins : public TableStyleFiling, public ::testing::WithParamInterface<bool> {};

TEST_P(DefaultMargins, ALoadWithoutNewerDataSetsEveryRowFromTheLegacyMargins) {
  const bool metric = GetParam();
  QVDbDatabase db(true, false);
  // The drawing's units decide the default spacing, so they must be set before the correction
  // runs: 0.18 for metric and 0.06 for English.
  QVDbDatabaseImpl::getImpl(&db)->header().m_MEASUREMENT = metric ? QVDB::kMetric : QVDB::kEnglish;
  auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  QVDbTableStyleImpl* data = dataOf(style);
  // The older layout has one horizontal and one vertical margin for the whole table. The vertical
  // 0.4 must reach the top and bottom of each cell style, and the horizontal 0.3 the left and
  // right.
  data->m_horzCellMargin = 0.3;
  data->m_vertCellMargin = 0.4;
  // Rows 1 and 2 are prepared for the two further corrections: a title row without its merge flag,
  // and an unfilled row that still holds a colour.
  data->m_tableRows[1].m_mergedFlag = 0;
  data->m_tableRows[2].m_isFilled = false;
  data->m_tableRows[2].m_fillColor.setColorIndex(3);
  data->correctDefaultValue(QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(27));
  const double spacing = metric ? 0.18 : 0.06;
  // The table's own style is corrected along with the three rows, so it goes through the same
  // checks.
  std::vector<const QVCellStyle*> styles = {&data->m_tableCellStyle};
  for (unsigned r = 0; r < 3; ++r)
    styles.push_back(&data->m_tableRows[r]);
  for (const QVCellStyle* s : styles) {
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginTop)], 0.4);
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginBottom)], 0.4);
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)], 0.3);
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginRight)], 0.3);
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginHorzSpacing)], spacing);
    EXPECT_EQ(s->m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginVertSpacing)], spacing);
  }
  for (unsigned r = 0; r < 3; ++r)
    EXPECT_EQ(data->m_tableRows[r].m_marginFlag, 1) << r;
  // The title row gets its merge flag back, and the unfilled header row loses colour 3, since a
  // colour without a fill has no meaning there.
  EXPECT_EQ(data->m_tableRows[1].m_mergedFlag, 0x8000u);
  EXPECT_EQ(data->m_tableRows[2].m_fillColor.colorMethod(), QVCmEntityColor::kNone);
}

INSTANTIATE_TEST_SUITE_P(Units, DefaultMargins, ::testing::Values(false, true));

TEST_F(TableStyleFiling, ANewerDwgLoadTakesTheMarginsFromTheDataRowWithoutTheTablesOwn) {
  QVDbTableStyle style;
  QVDbTableStyleImpl* data = dataOf(&style);
  // A flag of 0 says that the table's own style brought no margins, which is what sends the
  // correction to the data row.
  data->m_tableCellStyle.m_marginFlag = 0;
  data->m_tableRows[0].m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginTop)] = 0.7;
  data->m_tableRows[0].m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)] = 0.9;
  data->correctDefaultValue(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  // Here the values flow the other way than for the older layout: the top margin 0.7 of row 0
  // becomes the vertical margin of the style and the left margin 0.9 the horizontal one. From
  // there they also reach the opposite sides of the table's own style.
  EXPECT_EQ(data->m_vertCellMargin, 0.7);
  EXPECT_EQ(data->m_horzCellMargin, 0.9);
  EXPECT_EQ(data->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginBottom)], 0.7);
  EXPECT_EQ(data->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginRight)], 0.9);
  // With the table's own margins those win.
  data->m_tableCellStyle.m_marginFlag = 1;
  // Row 0 still has 0.9 on the left, so the 0.2 expected below can only come from the table's own
  // style.
  data->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)] = 0.2;
  data->correctDefaultValue(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_EQ(data->m_horzCellMargin, 0.2);
}

TEST_F(TableStyleFiling, AnOlderSaveKeepsTheRowFormatsInARoundTripRecordThatTheLoadTakes) {
  QVDbDatabase db(true, false);
  auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  QVDbTableStyleImpl* data = dataOf(style);
  fillLegacy(*data, db.getTextStyleStandardId());
  style->createExtensionDictionary();
  // Version 25 has no place for the row formats, so the conversion before the save moves them into
  // a record in the extension dictionary.
  data->convertOnSave(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  auto* dictionary = style->extensionDictionary().openObject<QVDbDictionary>();
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId recordId;
  ASSERT_EQ(dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", recordId), QVDB::eOk);
  auto* record = recordId.openObject<QVDbXrecord>();
  ASSERT_NE(record, nullptr);
  resbuf* chain = nullptr;
  // The chain is a copy that the caller must release with relRb, so the codes are gathered before
  // that.
  ASSERT_EQ(record->rbChain(&chain), QVDB::eOk);
  std::vector<int> codes;
  for (resbuf* item = chain; item != nullptr; item = item->next)
    codes.push_back(item->restype);
  relRb(chain);
  // A leading 102 is followed by three groups for each row: two numbers and a string. The codes go
  // up by row, with 90, 91 and 1 for the first and 94, 95 and 3 for the last.
  EXPECT_EQ(codes, (std::vector<int>{102, 90, 91, 1, 92, 93, 2, 94, 95, 3}));
  // As a style read from such a file: it brings no formats of its own, the
  // record does.
  data->m_convertedForSave = false;
  for (unsigned r = 0; r < 3; ++r) {
    data->m_tableRows[r].m_contentFormat.m_formatString = QVDB::String();
    data->m_tableRows[r].m_contentFormat.m_dataType = QVValue::kGeneral;
  }
  data->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(data->m_tableRows[1].m_contentFormat.m_formatString, QVDB::String(L"%pr3"));
  // Row 2 was filled with data type 2 + 2 = 4 and then reset to general, so the 4 must have come
  // out of the record.
  EXPECT_EQ(data->m_tableRows[2].m_contentFormat.m_dataType, static_cast<QVValue::DataType>(4));
  EXPECT_EQ(data->m_tableRows[0].m_contentFormat.m_unitType, static_cast<QVValue::UnitType>(1));
  // Once its values are back in the rows the record has served its purpose, and the load erases
  // it.
  EXPECT_TRUE(recordId.isErased());
}

// The load conversion that follows a save puts back nothing the older file
// lacks: the drawing keeps what it held before the save.
TEST_F(TableStyleFiling, TheConversionAfterASaveToAnOlderVersionKeepsTheStyleAsItWas) {
  QVDbDatabase db(true, false);
  auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  QVDbTableStyleImpl* data = dataOf(style);
  const int spacing = QVCellStyle::marginIndex(QVDB::kCellMarginHorzSpacing);
  // 0.5 is neither of the default spacings 0.18 and 0.06, so a load that filled in defaults would
  // be noticed.
  for (unsigned r = 0; r < 3; ++r)
    data->m_tableRows[r].m_margins[spacing] = 0.5;
  // A real load from an older file would give the title row its merge flag 0x8000. After a save
  // the 0 must stay.
  data->m_tableRows[1].m_mergedFlag = 0;
  // Both file types run on the same style, so the second pass also shows that the first left no
  // state behind that changes the next save.
  for (const auto type : {QVDB::kDwg, QVDB::kDxf}) {
    data->convertOnSave(style, type, static_cast<QVDB::AcDbDwgVersion>(25));
    data->convertOnLoad(style, type, static_cast<QVDB::AcDbDwgVersion>(25));
    for (unsigned r = 0; r < 3; ++r)
      EXPECT_EQ(data->m_tableRows[r].m_margins[spacing], 0.5) << type << " " << r;
    EXPECT_EQ(data->m_tableRows[1].m_mergedFlag, 0u) << type;
    // The style had no extension dictionary before the save, so none may remain after the pair of
    // conversions.
    EXPECT_TRUE(style->extensionDictionary().isNull()) << type;
  }
}

// A dictionary the style had before the save keeps its slots: an entry the
// save added and the conversion after it took away would otherwise be filed
// by the next save as an entry without a name.
TEST_F(TableStyleFiling, TheConversionAfterASaveLeavesNoEmptySlotInAnEarlierDictionary) {
  for (const auto type : {QVDB::kDwg, QVDB::kDxf}) {
    QVDbDatabase db(true, false);
    auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
    ASSERT_NE(style, nullptr);
    QVDbTableStyleImpl* data = dataOf(style);
    style->createExtensionDictionary();
    auto* dictionary = style->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(dictionary, nullptr);
    auto* kept = new QVDbXrecord();
    dictionary->setAt(L"KEPT", kept);
    // The check looks at the stored slots and not only at has(), since a slot whose entry was
    // taken away is not found by name but still counts in items().
    const QVDbDictionaryImpl::Body& body = QVDbDictionaryImpl::getImpl(dictionary)->body();
    // The second pass shows that repeated saves do not let slots pile up: the count stays at 1,
    // the entry KEPT.
    for (int pass = 0; pass < 2; ++pass) {
      data->convertOnSave(style, type, static_cast<QVDB::AcDbDwgVersion>(25));
      EXPECT_TRUE(dictionary->has(L"ACAD_XREC_ROUNDTRIP")) << type;
      data->convertOnLoad(style, type, static_cast<QVDB::AcDbDwgVersion>(25));
      EXPECT_EQ(body.items().size(), 1u) << type << " pass " << pass;
      EXPECT_TRUE(dictionary->has(L"KEPT")) << type;
      EXPECT_FALSE(dictionary->has(L"ACAD_XREC_ROUNDTRIP")) << type;
    }
  }
}

// A map of a recomposed style becomes the style's rows: the title, header and
// data rows by id, a further id appended. The map stays where it is, so
// that the drawing's later saves keep it.
TEST_F(TableStyleFiling, ARecomposedCellStyleMapGivesTheRowsAndStaysInTheDictionary) {
  QVDbDatabase db(true, false);
  auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  QVDbTableStyleImpl* data = dataOf(style);
  fillLegacy(*data, db.getTextStyleStandardId());
  style->createExtensionDictionary();
  auto* dictionary = style->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(dictionary, nullptr);
  auto* map = new QVDbCellStyleMap();
  QVArray<QVCellStyle>& styles = QVDbCellStyleMapImpl::getImpl(map)->m_cellStyles;
  // Id 1 is the title, 2 the header, 3 the data row, and 7 a further style. Each height is ten
  // times the id, so the row a cell style lands in can be told from its height.
  for (int id : {1, 2, 3, 7}) {
    QVCellStyle cell;
    cell.m_id = id;
    cell.m_name = QVDB::String(L"Map") + QVDB::String::to_string(static_cast<unsigned long>(id));
    cell.m_contentFormat.m_textHeight = 10.0 * id;
    cell.m_contentFormat.m_formatString = QVDB::String(L"%map");
    styles.push_back(cell);
  }
  const QVDbObjectId mapId = dictionary->setAt(L"ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP", map);
  // The load takes rows from the map only for a style on the recompose list, so the style must be
  // entered there before convertOnLoad runs.
  QVDbDatabaseImpl::getImpl(&db)->addToRecompose(style->objectId());
  data->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  ASSERT_EQ(data->m_tableRows.size(), 4u);
  // Row 0 is the data row and takes id 3, hence the height 30. The three fixed rows get their
  // standard names instead of Map1 to Map3, while the appended row keeps Map7.
  const struct {
    unsigned row;
    const wchar_t* name;
    double height;
  } expected[] = {{0, L"_DATA", 30.0}, {1, L"_TITLE", 10.0}, {2, L"_HEADER", 20.0}, {3, L"Map7", 70.0}};
  for (const auto& e : expected) {
    const QVCellStyle& row = data->m_tableRows[e.row];
    EXPECT_EQ(row.m_name, QVDB::String(e.name)) << e.row;
    EXPECT_EQ(row.m_contentFormat.m_textHeight, e.height) << e.row;
    EXPECT_EQ(row.m_contentFormat.m_formatString, QVDB::String(L"%map")) << e.row;
  }
  // Unlike the record with the row formats, the map is not erased after use, and the dictionary
  // still lists it under its key.
  EXPECT_FALSE(mapId.isErased());
  auto* after = style->extensionDictionary().openObject<QVDbDictionary>();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->has(L"ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP"));
}

}  // namespace
