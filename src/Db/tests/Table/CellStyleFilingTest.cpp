// The cell style record in its three forms: what a style without data
// files, the guards of the has-data and margin flags (and filer kind 2,
// which files every guarded part), grid lines found by their exact type,
// the colour index limit of DWG, the readers' tolerance of damaged blocks,
// and round trips of a style with every field set.
#include <QV/Db/CellStyle.h>

#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableRecords.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// The ACI colour words as the DWG true-colour form carries them.
constexpr unsigned kAciWord = 0xC3000000u;

using qvtest::contains;

// A line counts when it starts with the prefix, since rfind from position 0 can match nowhere
// else. The prefix should end in a delimiter such as a space or an equals sign: "Int32 1" would
// count "Int32 12" as well.
int countOf(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

Lines dxfLines(const QVCellStyle& style) {
  RecordingDxfFiler writer;
  style.dxfOutTABLEFORMAT(&writer);
  return writer.lines();
}

// The style comes in by value, so a caller may pass a const one and the dump runs on a copy.
Lines xmlLines(QVCellStyle style) {
  qvtest::RecordingXmlFiler filer;
  style.WriteXmlDump(filer);
  return filer.lines();
}

// Writer and reader must get the same version and the same filer kind, because both decide which
// items are expected. The checks are EXPECT and not ASSERT, as a fatal assertion needs a function
// that returns void.
QVCellStyle dwgRoundTrip(const QVCellStyle& style, int version, QVDB::FilerType kind = QVDB::kFileFiler) {
  RecordingDwgFiler writer(kind);
  writer.setVersion(version);
  style.dwgOutFields(&writer);
  RecordingDwgFiler reader(writer.items(), kind);
  reader.setVersion(version);
  QVCellStyle read;
  EXPECT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // Nothing may be left over: a reader that skipped a field at the end would still return eOk.
  EXPECT_EQ(reader.remaining(), 0u);
  return read;
}

// The reader gets the whole block with its TABLEFORMAT_BEGIN group, which dxfInTABLEFORMAT
// consumes itself. This differs from dxfIn, which expects its begin marker to be gone already.
QVCellStyle dxfRoundTrip(const QVCellStyle& style) {
  RecordingDxfFiler writer;
  style.dxfOutTABLEFORMAT(&writer);
  RecordingDxfFiler reader(writer.items());
  QVCellStyle read;
  EXPECT_EQ(read.dxfInTABLEFORMAT(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  return read;
}

// What the DWG and TABLEFORMAT forms carry: the identity goes apart.
QVCellStyle withoutIdentity(QVCellStyle style) {
  // These are the values a newly constructed style holds, so a style read back into a fresh object
  // compares equal to the result.
  style.m_id = 0;
  style.m_class = 0;
  style.m_name = QVDB::String();
  return style;
}

// A style with data but nothing else: no margins, no grid line of its own.
QVCellStyle bareStyle() {
  QVCellStyle style;
  // The has-data flag opens the guarded part; all other members keep their constructor values, and
  // tests add just what they need.
  style.m_flagData = 1;
  return style;
}

TEST(CellStyleFiling, AStyleWithoutDataFilesOnlyItsTypeAndFlag) {
  const QVCellStyle style;
  RecordingDwgFiler writer;
  style.dwgOutFields(&writer);
  EXPECT_EQ(writer.lines(), (Lines{"Int32 1", "Int16 0"}));
  EXPECT_EQ(dxfLines(style), (Lines{"1 String TABLEFORMAT_BEGIN", "90 Int32 1", "170 Int16 0",
                                    "309 String TABLEFORMAT_END"}));
  EXPECT_EQ(xmlLines(style), (Lines{"child CellStyle", "CellStyle WriteComment QvCellStyle",
                                    "CellStyle WriteUInt32 TypeStyle=1 code=-1",
                                    "CellStyle WriteUInt32 FlagData=0 code=-1"}));
  // A reader leaves the rest as it was.
  QVCellStyle read = qvtest::sampleCellStyle(1);
  const Lines before = qvtest::describe(read);
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  // The two fields that are in the file take the values written by the default style, flag 0 and
  // type 1. Every other line must match the description taken before the read.
  Lines expected = before;
  for (std::string& line : expected) {
    if (line.rfind("style.flagData", 0) == 0)
      line = "style.flagData 0";
    if (line.rfind("style.typeStyle", 0) == 0)
      line = "style.typeStyle 1";
  }
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), expected), "");
}

// The order of the guarded fields, item for item.
TEST(CellStyleFiling, AStyleWithDataFilesItsFieldsInOrder) {
  QVCellStyle style = bareStyle();
  // The override flag is what gets a grid line filed and counted. Slot 3 has type 8, and the
  // spacing of 0.5 makes it easy to find as the last double.
  style.m_gridLines[3].m_overrideFlag = true;
  style.m_gridLines[3].m_lineSpacing = 0.5;
  RecordingDwgFiler writer;
  style.dwgOutFields(&writer);
  // The colour words are signed prints of 32-bit values: -939524096 is 0xC8000000 and -1056964608
  // is 0xC1000000. In the last part, Int16 0 is the margin flag, Int32 1 the grid line count and
  // Int32 8 the type of slot 3.
  EXPECT_EQ(writer.lines(),
            (Lines{"Int32 1", "Int16 1", "Int32 0", "Int32 0",
                   // The fill: no colour, as true colour.
                   "Int16 0", "Int32 -939524096", "UInt8 0", "Int32 1",
                   // The content format.
                   "Int32 0", "Int32 0", "Int32 512", "Int32 0", "String ", "Double 0", "Double 1", "Int32 1",
                   "Int16 0", "Int32 -1056964608", "UInt8 0", "HardPointerId null", "Double 0.17999999999999999",
                   // No margins, one grid line: the left one.
                   "Int16 0", "Int32 1", "Int32 8", "Int32 0", "Int32 1", "Int16 0", "Int32 -1056964608", "UInt8 0",
                   "Int32 -2", "HardPointerId null", "Int32 0", "Double 0.5"}));
  // DXF puts the type of a grid line in group 95 ahead of the GRIDFORMAT block, while DWG files it
  // as the first item of the line. With margin flag 0 no margin block appears between groups 171
  // and 94. The colours become group 62 values, 257 for the fill and 0 for the others.
  EXPECT_EQ(dxfLines(style),
            (Lines{"1 String TABLEFORMAT_BEGIN", "90 Int32 1", "170 Int16 1", "91 Int32 0", "92 Int32 0",
                   "62 Int16 257", "93 Int32 1", "300 String CONTENTFORMAT", "1 String CONTENTFORMAT_BEGIN",
                   "90 Int32 0", "91 Int32 0", "92 Int32 512", "93 Int32 0", "300 String ", "40 Double 0",
                   "140 Double 1", "94 Int32 1", "62 Int16 0", "340 ObjectId null", "144 Double 0.17999999999999999",
                   "309 String CONTENTFORMAT_END", "171 Int16 0", "94 Int32 1", "95 Int32 8",
                   "302 String GRIDFORMAT", "1 String GRIDFORMAT_BEGIN", "90 Int32 0", "91 Int32 1", "62 Int16 0",
                   "92 Int32 -2", "340 ObjectId null", "93 Int32 0", "40 Double 0.5", "309 String GRIDFORMAT_END",
                   "309 String TABLEFORMAT_END"}));
}

// Both the has-data flag and the margin flag stay 0 here, so whatever is filed beyond the type and
// flag comes from the filer kind and not from the style.
TEST(CellStyleFiling, FilerKindTwoFilesEveryGuardedPart) {
  QVCellStyle style;
  style.m_margins[3] = 4.5;
  RecordingDwgFiler writer(QVDB::kUndoFiler);
  style.dwgOutFields(&writer);
  // Three doubles of the content format, six margins.
  EXPECT_EQ(countOf(writer.lines(), "Double "), 9);
  // The reader needs the same kind as the writer: the flags in the data are 0, so they can't tell
  // it that the margins follow.
  EXPECT_EQ(dwgRoundTrip(style, 33, QVDB::kUndoFiler).m_margins[3], 4.5);
  // The file filer leaves them out.
  EXPECT_NE(dwgRoundTrip(style, 33).m_margins[3], 4.5);
}

// The parameter is the DWG version set on both the writer and the reader.
class CellStyleVersions : public ::testing::TestWithParam<int> {};

// The identity is cleared on the expected side because dwgOutFields doesn't carry it; all other
// sample fields must survive at each version.
TEST_P(CellStyleVersions, EveryFieldComesBackThroughDwg) {
  const QVCellStyle style = qvtest::sampleCellStyle(3);
  EXPECT_EQ(qvtest::differences(qvtest::describe(dwgRoundTrip(style, GetParam())),
                                qvtest::describe(withoutIdentity(style))),
            "");
}

// Each listed version runs the round trip as a test of its own, so a failure names the version it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Versions, CellStyleVersions, ::testing::Values(25, 27, 29, 33));

// DXF has no version to vary here, so one round trip of a full sample covers it.
TEST(CellStyleFiling, EveryFieldComesBackThroughDxf) {
  const QVCellStyle style = qvtest::sampleCellStyle(4);
  EXPECT_EQ(qvtest::differences(qvtest::describe(dxfRoundTrip(style)), qvtest::describe(withoutIdentity(style))),
            "");
}

// The margins go with a margin flag of 1 in DWG and XML, with any non-zero
// flag in DXF.
TEST(CellStyleFiling, TheMarginFlagGuardsTheMargins) {
  // Flag 2 is the row that separates the forms: DWG tests for exactly 1, DXF for anything but 0.
  const struct {
    int flag;
    bool dwg;
    bool dxf;
  } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    QVCellStyle style = bareStyle();
    style.m_marginFlag = c.flag;
    style.m_margins[0] = 2.25;
    RecordingDwgFiler writer;
    style.dwgOutFields(&writer);
    const Lines dwg = writer.lines();
    // No grid line of its own: the form ends with the flag, the margins it
    // guards and the count 0.
    Lines tail = {"Int16 " + std::to_string(c.flag)};
    // With flag 1 the tail has eight lines: the flag, 2.25, five default margins and the count 0.
    // Without margins it has two, the flag and the count.
    if (c.dwg) {
      tail.push_back("Double 2.25");
      for (int i = 0; i < 5; ++i)
        tail.push_back("Double 0.059999999999999998");
    }
    tail.push_back("Int32 0");
    // The comparison takes as many lines from the end as the tail holds. The cast keeps the
    // iterator arithmetic signed.
    EXPECT_EQ(Lines(dwg.end() - static_cast<long>(tail.size()), dwg.end()), tail);
    const Lines dxf = dxfLines(style);
    EXPECT_EQ(contains(dxf, "301 String MARGIN"), c.dxf);
    EXPECT_TRUE(contains(dxf, "94 Int32 0"));
    // The XML dump follows the DWG rule, so six margins are expected for flag 1 but not for flag
    // 2.
    EXPECT_EQ(countOf(xmlLines(style), "CellStyle WriteDouble GridMargin=") == 6, c.dwg);
    // Margins that DWG does not carry stay as the reader had them.
    QVCellStyle read;
    // 9.0 is neither the 2.25 that was written nor the default of 0.06, so the value found
    // afterwards tells whether the reader touched the margin.
    read.m_margins[0] = 9.0;
    RecordingDwgFiler reader(writer.items());
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(read.m_margins[0], c.dwg ? 2.25 : 9.0);
    // The flag itself is filed in all cases: a 2 comes back as 2 although its margins stayed
    // behind.
    EXPECT_EQ(read.m_marginFlag, c.flag);
  }
}

TEST(CellStyleFiling, DwgGridLinesFindTheirSlotByExactType) {
  QVCellStyle style = bareStyle();
  RecordingDwgFiler writer;
  style.dwgOutFields(&writer);
  // The last item of a bare style is its grid line count of 0. It is cut off and replaced by 2,
  // and the two lines are appended after it.
  std::vector<DwgItem> items(writer.items().begin(), writer.items().end() - 1);
  items.push_back(DwgItem::ofInt(DwgItem::Int32, 2));
  QVTableGridLine dropped;
  // Type 3 combines the bits of slots 0 and 1. A lookup by bit would put the line in one of them;
  // the exact lookup finds no slot.
  dropped.m_gridLineType = static_cast<QVDB::GridLineType>(3);
  dropped.m_lineSpacing = 7.0;
  QVTableGridLine kept;
  kept.m_gridLineType = QVDB::kVertInside;
  kept.m_lineWeight = QVDB::kLnWt050;
  kept.m_visibility = QVDB::kInvisible;
  kept.m_lineSpacing = 0.125;
  kept.m_propFlag = 0x12;
  // The lines write themselves to a filer of their own. The dropped one goes first, so the reader
  // must consume all its items to find the start of the kept one.
  RecordingDwgFiler lines;
  dropped.dwgOutFields(&lines);
  kept.dwgOutFields(&lines);
  items.insert(items.end(), lines.items().begin(), lines.items().end());

  QVCellStyle read;
  RecordingDwgFiler reader(items);
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  QVTableGridLine expected = kept;
  // The override flag isn't set on the line that was written; the style's reader sets it when a
  // line lands in its slot.
  expected.m_overrideFlag = true;
  EXPECT_EQ(qvtest::differences(qvtest::describe(read.m_gridLines[4]), qvtest::describe(expected)), "");
  for (int slot : {0, 1, 2, 3, 5}) {
    QVTableGridLine untouched;
    // An untouched slot keeps its own type, the bit of its index: slot 3 has 1 << 3, which is 8.
    untouched.m_gridLineType = static_cast<QVDB::GridLineType>(1 << slot);
    EXPECT_EQ(qvtest::differences(qvtest::describe(read.m_gridLines[slot]), qvtest::describe(untouched)), "") << slot;
  }
}

// Of the two items, the type 0 is consumed and the 5 stays, so one remains. The line's spacing is
// unchanged by the failed read.
TEST(CellStyleFiling, ADwgGridLineOfTypeZeroEndsAfterItsType) {
  QVTableGridLine line;
  line.m_lineSpacing = 3.0;
  RecordingDwgFiler reader({DwgItem::ofInt(DwgItem::Int32, 0), DwgItem::ofInt(DwgItem::Int32, 5)});
  EXPECT_EQ(line.dwgInFields(&reader), QVDB::eInvalidInput);
  EXPECT_EQ(reader.remaining(), 1u);
  EXPECT_EQ(line.m_lineSpacing, 3.0);
}

// The count is again the last item of a bare style, here replaced by one with no grid lines behind
// it. Both a negative count and one far beyond the data must end in an error status.
TEST(CellStyleFiling, ADwgGridLineCountTheDataCannotHoldFailsTheRead) {
  QVCellStyle style = bareStyle();
  RecordingDwgFiler writer;
  style.dwgOutFields(&writer);
  for (int count : {-1, 1000}) {
    std::vector<DwgItem> items(writer.items().begin(), writer.items().end() - 1);
    items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
    QVCellStyle read;
    RecordingDwgFiler reader(items);
    EXPECT_EQ(read.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
  }
}

TEST(CellStyleFiling, GridSlotsAreFoundByTheirExactType) {
  QVCellStyle style;
  // The six valid types are single bits and the slot is the bit's position, so 16 gives slot 4. A
  // combination such as 3, no bit at all and the next bit, 64, all give -1.
  const struct {
    int type;
    int slot;
  } cases[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {3, -1}, {0, -1}, {64, -1}};
  for (const auto& c : cases) {
    const auto type = static_cast<QVDB::GridLineType>(c.type);
    EXPECT_EQ(style.getGridIndexByType(type), c.slot) << c.type;
    // The pointer leads into the style's own array, so it lasts no longer than the style; a type
    // without a slot gives null.
    EXPECT_EQ(style.getGridLine(type), c.slot < 0 ? nullptr : &style.m_gridLines[c.slot]) << c.type;
  }
}

// An ACI index above 257 (or one that is negative as 16 bits) is no colour
// of the palette; the content format on its own keeps what it read.
TEST(CellStyleFiling, DwgColourIndexesAboveTheLimitBecomeByLayer) {
  // The fill, the text and one grid line each get a palette colour, so the written items hold
  // three ACI words to alter. The override flag below is needed for the grid line to be filed at
  // all.
  QVCellStyle style = bareStyle();
  style.m_fillColor.setColorIndex(1);
  style.m_contentFormat.m_textColor.setColorIndex(2);
  style.m_gridLines[0].m_color.setColorIndex(3);
  style.m_gridLines[0].m_overrideFlag = true;
  RecordingDwgFiler writer;
  style.dwgOutFields(&writer);
  // The content format is also written alone, to compare its own reader with the one of the style
  // around it.
  RecordingDwgFiler formatWriter;
  style.m_contentFormat.dwgOutFields(&formatWriter);
  // The items with every ACI colour word given the index.
  const auto withIndex = [](std::vector<DwgItem> items, unsigned index) {
    // The top byte picks out the ACI words and the index replaces everything below it: 300 turns
    // the word into 0xC300012C. Words of other colour methods and plain integers don't match and
    // stay as they are.
    for (DwgItem& item : items)
      if (item.kind == DwgItem::Int32 && (static_cast<unsigned>(item.integer) & 0xFF000000u) == kAciWord)
        item.integer = static_cast<int>(kAciWord | index);
    return items;
  };
  // 300 is above the limit as an ordinary number; 0xFFFF is -1 when taken as 16 bits.
  for (unsigned index : {300u, 0xFFFFu}) {
    SCOPED_TRACE(index);
    // A copy filer reads the colour words as they are.
    RecordingDwgFiler reader(withIndex(writer.items(), index), QVDB::kCopyFiler);
    QVCellStyle read;
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(read.m_fillColor.colorIndex(), QVCmColor::ByLayerIndex);
    EXPECT_EQ(read.m_contentFormat.m_textColor.colorIndex(), QVCmColor::ByLayerIndex);
    EXPECT_EQ(read.m_gridLines[0].m_color.colorIndex(), QVCmColor::ByLayerIndex);

    // Read without a style, the same words keep their index. The replacement by ByLayer thus
    // belongs to the style's read, which also applies it to the format it contains.
    RecordingDwgFiler formatReader(withIndex(formatWriter.items(), index), QVDB::kCopyFiler);
    QVContentFormat format;
    ASSERT_EQ(format.dwgInFields(&formatReader), QVDB::eOk);
    EXPECT_EQ(format.m_textColor.colorIndex(), index);
  }
}

TEST(CellStyleFiling, AFillReadAsNoneLeavesTheFilledFlag) {
  // Two rows with kNone are needed: one alone could not tell a flag that is left alone from one
  // that is forced to a value. Any other method, here by layer, turns the flag on.
  const struct {
    QVCmEntityColor::ColorMethod method;
    bool wasFilled;
    bool filled;
  } cases[] = {{QVCmEntityColor::kNone, true, true},
               {QVCmEntityColor::kNone, false, false},
               {QVCmEntityColor::kByLayer, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    QVCellStyle style = bareStyle();
    style.m_fillColor.setColorMethod(c.method);
    RecordingDwgFiler dwg;
    style.dwgOutFields(&dwg);
    QVCellStyle read;
    // The flag is set before the read, since the outcome for kNone depends on what the reader
    // already held.
    read.m_isFilled = c.wasFilled;
    RecordingDwgFiler dwgReader(dwg.items());
    read.dwgInFields(&dwgReader);
    EXPECT_EQ(read.m_isFilled, c.filled) << "DWG";
    RecordingDxfFiler dxf;
    style.dxfOutTABLEFORMAT(&dxf);
    QVCellStyle fromDxf;
    fromDxf.m_isFilled = c.wasFilled;
    RecordingDxfFiler dxfReader(dxf.items());
    fromDxf.dxfInTABLEFORMAT(&dxfReader);
    EXPECT_EQ(fromDxf.m_isFilled, c.filled) << "DXF";
  }
}

// The block has no group 95, as the type comes before it and is up to the caller. The spacing
// marks the block, so a test can see which one was stored.
std::vector<DxfItem> gridFormat(double spacing) {
  return {DxfItem::ofText(302, L"GRIDFORMAT"), DxfItem::ofText(1, L"GRIDFORMAT_BEGIN"),
          DxfItem::ofInt(90, 0x8), DxfItem::ofInt(92, 30), DxfItem::ofDouble(40, spacing),
          DxfItem::ofText(309, L"GRIDFORMAT_END")};
}

TEST(CellStyleFiling, DxfGridFormatsOfNoSlotAreReadAndDropped) {
  // Three blocks follow: one with no type before it (1.5), one of type 3 (2.5) and one of type 32
  // (3.5). No group 94 count is given, and the reader finds the blocks without it.
  std::vector<DxfItem> items = {DxfItem::ofText(1, L"TABLEFORMAT_BEGIN"), DxfItem::ofInt(170, 1, "Int16")};
  for (const DxfItem& item : gridFormat(1.5))
    items.push_back(item);
  items.push_back(DxfItem::ofInt(95, 3));
  for (const DxfItem& item : gridFormat(2.5))
    items.push_back(item);
  items.push_back(DxfItem::ofInt(95, 32));
  for (const DxfItem& item : gridFormat(3.5))
    items.push_back(item);
  items.push_back(DxfItem::ofText(309, L"TABLEFORMAT_END"));
  // This group lies past the end marker and must remain unread, which is the 1 checked below.
  items.push_back(DxfItem::ofText(0, L"NEXT"));
  RecordingDxfFiler reader(items);
  QVCellStyle read;
  ASSERT_EQ(read.dxfInTABLEFORMAT(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 1u);
  QVCellStyle expected = bareStyle();
  // Type 32 belongs to slot 5. Its spacing of 3.5 shows that neither earlier block was stored
  // there, and the other slots must equal those of a bare style.
  QVTableGridLine& right = expected.m_gridLines[5];
  right.m_overrideFlag = true;
  right.m_propFlag = 0x8;
  right.m_lineWeight = static_cast<QVDB::LineWeight>(30);
  right.m_lineSpacing = 3.5;
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(expected)), "");
}

// Eight values are offered for six margins. The seventh and eighth are read and discarded, as the
// reader must still reach the end marker and leave just group 94 behind.
TEST(CellStyleFiling, DxfMarginsTakeTheFirstSixValues) {
  std::vector<DxfItem> items = {DxfItem::ofText(1, L"CELLMARGIN_BEGIN")};
  for (int i = 1; i <= 8; ++i)
    items.push_back(DxfItem::ofDouble(40, i));
  items.push_back(DxfItem::ofText(309, L"CELLMARGIN_END"));
  items.push_back(DxfItem::ofInt(94, 0));
  RecordingDxfFiler reader(items);
  QVCellStyle read;
  read.dxfInCELLMARGIN(&reader);
  EXPECT_EQ(reader.remaining(), 1u);
  for (unsigned i = 0; i < QVCellStyle::kMarginCount; ++i)
    EXPECT_EQ(read.m_margins[i], i + 1.0) << i;
}

// A sub-block whose first group is not its begin marker reads nothing: a
// group of another code stays for the caller, another text is taken.
TEST(CellStyleFiling, ASubBlockWithoutItsBeginMarkerReadsNothing) {
  // Three groups are supplied. The group of code 90 is left in place, so 3 remain; the wrong text
  // under code 1 is consumed, so 2 remain.
  const struct {
    DxfItem first;
    size_t left;
  } cases[] = {{DxfItem::ofInt(90, 7), 3}, {DxfItem::ofText(1, L"OTHER_BEGIN"), 2}};
  for (const auto& c : cases) {
    RecordingDxfFiler reader({c.first, DxfItem::ofInt(90, 7), DxfItem::ofText(309, L"CONTENTFORMAT_END")});
    QVContentFormat format;
    ASSERT_EQ(format.dxfInCONTENTFORMAT(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), c.left);
    // The status is eOk in both cases, so the untouched overrides are the sign that the 7 in group
    // 90 was not taken as a field.
    EXPECT_EQ(format.m_overrides, 0u);
  }
}

// The identity has a block of its own, apart from TABLEFORMAT, and is written even though the
// style has no data.
TEST(CellStyleFiling, TheCellStyleBlockCarriesIdClassAndName) {
  QVCellStyle style;
  style.m_id = 7;
  style.m_class = 2;
  style.m_name = QVDB::String(L"Header");
  RecordingDxfFiler writer;
  style.dxfOut(&writer);
  EXPECT_EQ(writer.lines(), (Lines{"1 String CELLSTYLE_BEGIN", "90 Int32 7", "91 Int32 2", "300 String Header",
                                   "309 String CELLSTYLE_END"}));
  // The begin marker is dropped because dxfIn expects its caller to have consumed it, and starts
  // at the id.
  std::vector<DxfItem> items(writer.items().begin() + 1, writer.items().end());
  RecordingDxfFiler reader(items);
  QVCellStyle read;
  ASSERT_EQ(read.dxfIn(&reader), QVDB::eOk);
  EXPECT_EQ(qvtest::differences(qvtest::describe(read), qvtest::describe(style)), "");
}

TEST(CellStyleFiling, TheXmlDumpKeepsItsOrderAndEndsWithTheIdentity) {
  QVCellStyle style = qvtest::sampleCellStyle(2);
  // The names the style's own element holds, in order: its properties and
  // its children.
  Lines names;
  for (const std::string& line : xmlLines(style)) {
    const std::string child = "child CellStyle/";
    // A direct child has no further slash after its name, so elements nested deeper are passed
    // over.
    if (line.rfind(child, 0) == 0 && line.find('/', child.size()) == std::string::npos) {
      names.push_back(line.substr(child.size()));
    } else if (line.rfind("CellStyle Write", 0) == 0 && line.rfind("CellStyle WriteComment", 0) != 0) {
      // Position 10 is just past "CellStyle ", so the next space ends the method name. In
      // "CellStyle WriteUInt32 TypeStyle=1 code=-1" the name starts at 22 and runs to the equals
      // sign, giving TypeStyle.
      const size_t start = line.find(' ', 10) + 1;
      names.push_back(line.substr(start, line.find('=') - start));
    }
  }
  // The fields of the content format, from Overrides to TextHeight, stand directly in the style's
  // element and not in a child of their own.
  Lines expected = {"TypeStyle",  "FlagData",      "CellOverrides", "MergedFlag",    "FillColor",
                    "ContentLayout", "Overrides",  "MixFlags",      "DataType",      "UnitType",
                    "StrFormat",  "Rotation",      "BlockScale",    "TextAlignment", "TextColor",
                    "TextStyleId", "TextHeight",   "MarginFlag",    "GridMarginsSize"};
  for (int i = 0; i < 6; ++i)
    expected.push_back("GridMargin");
  // The line count comes before its two lines, and the identity closes the dump.
  for (const char* name : {"AmGrLines", "TableGridLine", "TableGridLine", "Id", "Class", "Name"})
    expected.push_back(name);
  EXPECT_EQ(names, expected);
  const Lines lines = xmlLines(style);
  EXPECT_TRUE(contains(lines, "CellStyle WriteInt32 AmGrLines=2 code=-1"));
  EXPECT_TRUE(contains(lines, "CellStyle/TableGridLine WriteInt32 Type=2 code=-1"));
  EXPECT_TRUE(contains(lines, "CellStyle/TableGridLine WriteInt32 Visibility=1 code=-1"));
}

TEST(CellStyleFiling, TheTableFormatXmlFormIsComplete) {
  QVCellStyle style = qvtest::sampleCellStyle(2);
  qvtest::RecordingXmlFiler filer;
  style.xmlOutTABLEFORMAT(&filer);
  const Lines lines = filer.lines();
  // The fixed text and up to eight hex digits come to 51 characters plus the terminator, which
  // fits in 64. A longer expected text would be cut short and never match.
  char fill[64];
  std::snprintf(fill, sizeof fill, "TableFormat WriteColor FillColor=0x%X code=-1", style.m_fillColor.color());
  EXPECT_TRUE(contains(lines, fill));
  EXPECT_TRUE(contains(lines, "child TableFormat/ContentFormat"));
  EXPECT_EQ(countOf(lines, "TableFormat/CellMargin WriteDouble Margin="), 6);
  EXPECT_TRUE(contains(lines, "TableFormat WriteInt32 GridLines=2 code=-1"));
  EXPECT_TRUE(contains(lines, "TableFormat/GridFormat WriteDbHandle linetypeId=0x0 code=-1 inline"));
  EXPECT_TRUE(contains(lines, "TableFormat/GridFormat WriteBool visibility=0 code=-1 inline"));
  // One spacing per grid line, in agreement with the GridLines value of 2 above.
  EXPECT_EQ(countOf(lines, "TableFormat/GridFormat WriteDouble lineSpacing="), 2);
}

TEST(CellStyleFiling, ACopyIsEqualAndOwnsItsStrings) {
  const QVCellStyle source = qvtest::sampleCellStyle(5);
  QVCellStyle copy(source);
  EXPECT_EQ(qvtest::differences(qvtest::describe(copy), qvtest::describe(source)), "");
  // Both a direct string and one inside the nested format are replaced in the copy; the source
  // must keep the texts that sample 5 gave it.
  copy.m_name = QVDB::String(L"changed");
  copy.m_contentFormat.m_formatString = QVDB::String(L"other");
  EXPECT_EQ(source.m_name, QVDB::String(L"Style 5"));
  EXPECT_EQ(source.m_contentFormat.m_formatString, QVDB::String(L"%lu2%pr3"));
  // Assignment is checked apart from the copy constructor, as it has to replace the values of an
  // existing object.
  QVCellStyle assigned;
  assigned = source;
  EXPECT_EQ(qvtest::differences(qvtest::describe(assigned), qvtest::describe(source)), "");
}

// These calls throw, and the text names the method that was called. The DXF work of a style goes
// through dxfOutTABLEFORMAT and dxfOut instead.
TEST(CellStyleFiling, TheLinesOwnDxfFormsAreNotImplemented) {
  QVTableGridLine line;
  QVCellStyle style;
  RecordingDxfFiler filer;
  EXPECT_EQ(qvtest::thrownText([&] { line.dxfInFields(&filer); }), qvtest::notImplementedText("dxfInFields"));
  EXPECT_EQ(qvtest::thrownText([&] { line.dxfOutFields(&filer); }), qvtest::notImplementedText("dxfOutFields"));
  EXPECT_EQ(qvtest::thrownText([&] { style.dxfOutFields(&filer); }), qvtest::notImplementedText("dxfOutFields"));
}

}  // namespace
