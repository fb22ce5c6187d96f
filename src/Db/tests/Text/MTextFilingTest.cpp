// The filing of multi-line texts: the DWG record through its version gates
// (defined height, line spacing, background, embedded columns), the DXF
// groups with their checks and the embedded columns section, read through
// the ASCII filer too.
#include <QV/Db/DbMText.h>

#include "Database/DatabaseImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DrawnShapes.h"
#include "support/DxfText.h"
#include "support/EntityDrawing.h"
#include "support/MTextScales.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::DwgItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

QVDbMTextImpl* implOf(QVDbMText* text) { return QVDbMTextImpl::getImpl(text); }

// The source text and the text read back live in the same drawing database, so ids such as notes
// mean the same for both and can be compared directly. The tests call the impl's field methods
// themselves with a filer that records or replays items, without saving a file.
class MTextFiling : public ::testing::Test {
 protected:
  void SetUp() override { notes = drawing.addStyle(L"Notes"); }
  // A caller that needs a special impl passes it in and the new text is built around it; otherwise
  // the text makes its own. The text joins model space and the tests do not delete it.
  QVDbMText* add(QVDbMTextImpl* impl = nullptr) {
    auto* text = impl != nullptr ? new QVDbMText(impl) : new QVDbMText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    return text;
  }
  // Every field away from its default.
  QVDbMText* full(QVDbMTextImpl* impl = nullptr) {
    // The tests below repeat these numbers as expectations (12 for the defined height, 1.25 and
    // 1.75 for the factors, 4, 5 and 6 for the column heights), so a value changed here has to
    // change there too. A field lost on the way shows up because the copy then holds a different
    // value.
    QVDbMText* text = add(impl);
    QVDbMTextImpl* m = implOf(text);
    QVMTextRendererData& r = m->renderer();
    r.Location = QVGePoint3d(1, 2, 3);
    r.XDir = QVGeVector3d(0, 1, 0);
    r.RefRectWidth = 30;
    r.RefRectHeight = 12;
    r.Height = 2.5;
    r.AttachPt = 5;
    r.DrawDir = 3;
    r.BoxHeight = 7;
    r.BoxWidth = 28;
    r.Contents = L"Line one\\PLine two";
    r.LineSpacingStyle = 2;
    r.LineSpacingFactor = 1.25;
    m->setTextStyleId(notes);
    QVBackgroundData& b = m->background();
    b.BackgroundFlags = QVBackgroundData::kFillOn;
    b.BackgroundScaleFactor = 1.75;
    b.BackgroundColor.setColorIndex(3);
    // This value doubles as a search key: the test of the embedded object looks for it among the
    // written items to find the flag that follows. It must not turn up as a later Int32 in the
    // record.
    b.BackgroundTransparency = QVCmTransparency(0x02000040u);
    QVColumnsData& c = m->columns();
    c.ColumnType = 2;
    c.NumColumns = 3;
    c.ColWidth = 10;
    c.Gutter = 1;
    // One height for each of the three columns; the XML test counts on exactly three ColHeight
    // entries.
    c.ColHeight.push_back(4);
    c.ColHeight.push_back(5);
    c.ColHeight.push_back(6);
    return text;
  }
  // The version comes from the controller and the kind of filing from the filer's type, and the
  // record's layout depends on both. The items are returned without either, so the caller has to
  // hand the same pair to readBack.
  std::vector<DwgItem> written(QVDbMText* text, int version, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDwgFiler writer(type);
    writer.setController(&drawing.controller(version));
    EXPECT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
    return writer.items();
  }
  // Replays the items into a newly added text, so a field the record leaves out keeps a new text's
  // value or the reader's fallback, never the source's.
  QVDbMText* readBack(const std::vector<DwgItem>& items, int version, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDwgFiler reader(items, type);
    reader.setController(&drawing.controller(version));
    QVDbMText* back = add();
    EXPECT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
    // Leftover items mean that writer and reader disagree about a version gate, which equal field
    // values alone would not reveal.
    EXPECT_EQ(reader.remaining(), 0u) << "the reader takes what the writer wrote";
    return back;
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId notes;
};

// --- DWG

struct GateCase {
  // A true flag means the group of fields comes back as full() set it, a false one that it comes
  // back as in a new text.
  int version;
  bool definedHeight;
  bool lineSpacing;
  bool background;
  bool columns;
};

// Neighbouring rows differ by one group, so a failure points to its gate: line spacing arrives
// between 21 and 22, the background by 25, the defined height by 27 and the columns by 33.
const GateCase kGates[] = {
    {21, false, false, false, false},
    {22, false, true, false, false},
    {25, false, true, true, false},
    {27, true, true, true, false},
    {33, true, true, true, true},
};

class MTextDwgGates : public MTextFiling, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MTextDwgGates, EveryVersionKeepsTheFieldsItHolds) {
  const GateCase& c = GetParam();
  QVDbMText* text = full();
  // For version 22, for example, the copy must show line spacing 2 and 1.25 but a defined height
  // of 0, background flags of 0 and column type 0.
  QVDbMText* back = readBack(written(text, c.version), c.version);
  const QVMTextRendererData& r = implOf(back)->renderer();
  const QVMTextRendererData& o = implOf(text)->renderer();
  EXPECT_EQ(r.Location, o.Location);
  EXPECT_EQ(r.XDir, o.XDir);
  EXPECT_EQ(r.RefRectWidth, o.RefRectWidth);
  EXPECT_EQ(r.Height, o.Height);
  EXPECT_EQ(r.AttachPt, o.AttachPt);
  EXPECT_EQ(r.DrawDir, o.DrawDir);
  EXPECT_EQ(r.BoxHeight, o.BoxHeight);
  EXPECT_EQ(r.BoxWidth, o.BoxWidth);
  EXPECT_EQ(std::wstring(r.Contents.c_str()), std::wstring(o.Contents.c_str()));
  EXPECT_EQ(implOf(back)->storedTextStyleId(), notes);
  EXPECT_EQ(r.RefRectHeight, c.definedHeight ? 12.0 : 0.0);
  EXPECT_EQ(r.LineSpacingStyle, c.lineSpacing ? 2 : 1);
  EXPECT_EQ(r.LineSpacingFactor, c.lineSpacing ? 1.25 : 1.0);
  const QVBackgroundData& b = implOf(back)->background();
  EXPECT_EQ(b.BackgroundFlags, c.background ? QVBackgroundData::kFillOn : 0);
  // Values a version does not hold are a new text's.
  const QVBackgroundData fresh;
  EXPECT_EQ(b.BackgroundScaleFactor, c.background ? 1.75 : fresh.BackgroundScaleFactor);
  if (c.background)
    EXPECT_EQ(b.BackgroundColor.colorIndex(), 3);
  else
    EXPECT_EQ(b.BackgroundColor.colorMethod(), fresh.BackgroundColor.colorMethod());
  EXPECT_EQ(b.BackgroundTransparency.value(), c.background ? 0x02000040u : 0u);
  const QVColumnsData& k = implOf(back)->columns();
  EXPECT_EQ(k.ColumnType, c.columns ? 2 : 0);
  // Without columns only the type of 0 is checked; the other column fields are left open.
  if (c.columns) {
    EXPECT_EQ(k.NumColumns, 3);
    EXPECT_EQ(k.ColWidth, 10.0);
    EXPECT_EQ(k.Gutter, 1.0);
    // The extra parentheses keep the macro from splitting the brace list at its commas.
    EXPECT_EQ(std::vector<double>(k.ColHeight.begin(), k.ColHeight.end()), (std::vector<double>{4, 5, 6}));
  }
}

// The test names are built from the version alone and have to be unique, so the table can hold
// only one row for each version.
INSTANTIATE_TEST_SUITE_P(Versions, MTextDwgGates, ::testing::ValuesIn(kGates),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                           return "v" + std::to_string(info.param.version);
                         });

TEST_F(MTextFiling, AFrameOnlyBackgroundHoldsItsValuesFromVersion32) {
  struct Case {
    int version;
    bool kept;
  };
  for (const Case& c : {Case{25, false}, Case{33, true}}) {
    SCOPED_TRACE(c.version);
    QVDbMText* text = full();
    // The frame flag replaces the fill flag instead of joining it. With the fill on, version 25
    // would keep the scale and the transparency, as the gate table shows; with the frame alone it
    // keeps only the flags.
    implOf(text)->background().BackgroundFlags = QVBackgroundData::kTextFrame;
    QVDbMText* back = readBack(written(text, c.version), c.version);
    const QVBackgroundData& b = implOf(back)->background();
    EXPECT_EQ(b.BackgroundFlags, QVBackgroundData::kTextFrame);
    EXPECT_EQ(b.BackgroundScaleFactor, c.kept ? 1.75 : QVBackgroundData().BackgroundScaleFactor);
    EXPECT_EQ(b.BackgroundTransparency.value(), c.kept ? 0x02000040u : 0u);
  }
}

TEST_F(MTextFiling, AnAnnotativeTextInAFileHasNoEmbeddedObject) {
  struct Case {
    bool annotative;
    QVDB::FilerType type;
    bool embedded;
  };
  // Being annotative drops the embedded object only when filing to a file: the third case, an
  // annotative text in a copy filer, still writes it.
  const Case cases[] = {{true, QVDB::kFileFiler, false}, {false, QVDB::kFileFiler, true}, {true, QVDB::kCopyFiler, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annotative);
    auto* impl = new qvtest::ScaledMTextImpl;
    impl->annotative = c.annotative;
    QVDbMText* text = full(impl);
    const std::vector<DwgItem> items = written(text, 33, c.type);
    // The flag follows the background transparency, the last value before it.
    size_t at = 0;
    // The scan runs to the end and keeps the last match, so an earlier item that happens to hold
    // the same number does not mislead it. With the transparency at index 20, at becomes 21, the
    // flag's place.
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == DwgItem::Int32 && static_cast<unsigned>(items[i].integer) == 0x02000040u)
        at = i + 1;
    }
    // If the transparency were the last item, at would equal the size and the lookups below would
    // run past the end, so the test stops here.
    ASSERT_LT(at, items.size());
    EXPECT_EQ(items[at].kind, DwgItem::Bool);
    EXPECT_EQ(items[at].integer != 0, c.embedded);
    // With a false flag the record ends at the flag itself, so at + 1 is the size; with a true one
    // the embedded data must follow.
    EXPECT_EQ(at + 1 == items.size(), !c.embedded) << "nothing follows a false flag";
  }
}

TEST_F(MTextFiling, StoredExtentsAreUsedOnlyWhenTheyHaveASize) {
  for (double width : {0.0, 28.0}) {
    SCOPED_TRACE(width);
    QVDbMText* text = full();
    // Only the width changes; the box height stays at the 7 of full(). A width of 0 is enough to
    // make remakeFrags() true after the read, while 28 leaves it false.
    implOf(text)->renderer().BoxWidth = width;
    QVDbMText* back = readBack(written(text, 33), 33);
    EXPECT_EQ(implOf(back)->remakeFrags(), width == 0.0);
  }
}

TEST_F(MTextFiling, AFileWithoutATextHeightTakesTheDrawingsTextSize) {
  // The header has to hold the size before the round trip. The value 0.35 differs from each stored
  // height below, so it can only have come from the header.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TEXTSIZE = 0.35;
  struct Case {
    double stored;
    double height;
  };
  // The tiny negative height checks that the fallback does not depend on an exact zero; 0.5 shows
  // that a real height is left alone.
  for (const Case& c : {Case{0.0, 0.35}, Case{-1e-11, 0.35}, Case{0.5, 0.5}}) {
    SCOPED_TRACE(c.stored);
    QVDbMText* text = full();
    implOf(text)->renderer().Height = c.stored;
    QVDbMText* back = readBack(written(text, 33), 33);
    EXPECT_EQ(implOf(back)->renderer().Height, c.height);
  }
}

TEST_F(MTextFiling, EightBitRecordsEscapeWhatTheCodePageCannotHold) {
  QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  struct Case {
    const wchar_t* contents;
    int version;
    const wchar_t* filed;
  };
  const Case cases[] = {
      {L"caf\u00E9", 25, L"caf\u00E9"},
      {L"caf\u00E9 \u4E2D", 25, L"caf\\U+00E9 \\U+4E2D"},
      {L"\U0001F600", 25, L"\\U+D83D\\U+DE00"},
      {L"caf\u00E9 \u4E2D", 27, L"caf\u00E9 \u4E2D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbMText* text = full();
    implOf(text)->renderer().Contents = c.contents;
    const std::vector<DwgItem> items = written(text, c.version);
    bool found = false;
    // The string is searched for among all items, so the test does not depend on its position in
    // the record.
    for (const DwgItem& item : items)
      found = found || (item.kind == DwgItem::String && std::wstring(item.text.c_str()) == c.filed);
    EXPECT_TRUE(found);
    // The load turns the escapes back into the characters.
    QVDbMText* back = readBack(items, c.version);
    // Reading the fields alone does not finish the job for escaped contents; this separate step
    // does. For contents without escapes it must change nothing.
    implOf(back)->correctUnicodeWithCIF();
    EXPECT_EQ(std::wstring(implOf(back)->contents().c_str()), c.contents);
  }
}

// --- DXF

std::vector<DxfItem> mtextGroups(std::vector<DxfItem> own) {
  // The reader takes the groups only after its own subclass marker, so the marker has to come
  // first. The vector is taken by value, which leaves the caller's table untouched.
  own.insert(own.begin(), DxfItem::ofText(100, QVDB::String(L"AcDbMText")));
  return own;
}

TEST_F(MTextFiling, DxfGroupsAreCheckedAsTheyAreRead) {
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TEXTSIZE = 0.35;
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    int attachment;
    int flow;
    double height;
    const wchar_t* contents;
  };
  // A missing value and a bad one need not end alike: a flow that is absent reads as 1, but a flow
  // of 0 becomes 5. An attachment of 12 falls back to 1, while 9 is still accepted. Contents are
  // joined in the order read, "ab", "cd" and "e" giving "abcde".
  const Case cases[] = {
      {"attachment out of range",
       {DxfItem::ofInt(71, 12, "Int16"), DxfItem::ofInt(72, 2, "Int16"), DxfItem::ofDouble(40, 1.5)},
       1, 2, 1.5, L""},
      {"flow out of range", {DxfItem::ofInt(71, 9, "Int16"), DxfItem::ofInt(72, 0, "Int16"), DxfItem::ofDouble(40, 1.5)},
       9, 5, 1.5, L""},
      {"no height", {DxfItem::ofText(1, QVDB::String(L"x"))}, 1, 1, 0.35, L"x"},
      {"height zero", {DxfItem::ofDouble(40, 0.0), DxfItem::ofText(1, QVDB::String(L"x"))}, 1, 1, 0.35, L"x"},
      {"pieces in order",
       {DxfItem::ofText(3, QVDB::String(L"ab")), DxfItem::ofText(3, QVDB::String(L"cd")),
        DxfItem::ofText(1, QVDB::String(L"e")), DxfItem::ofDouble(40, 2.0)},
       1, 1, 2.0, L"abcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDxfFiler filer(mtextGroups(c.groups));
    filer.setController(&drawing.controller(33));
    // A new text rather than full(), so that a group left out of the case shows the value the
    // reader settles on.
    QVDbMText* text = add();
    ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
    const QVMTextRendererData& r = implOf(text)->renderer();
    EXPECT_EQ(r.AttachPt, c.attachment);
    EXPECT_EQ(r.DrawDir, c.flow);
    EXPECT_EQ(r.Height, c.height);
    EXPECT_EQ(std::wstring(r.Contents.c_str()), c.contents);
  }
}

TEST_F(MTextFiling, AListOfGroupsSetsTheTextThroughItsOperations) {
  struct Case {
    const char* what;
    int attachment;
    int expected;
  };
  // The list checks the whole value, the file only its low byte.
  for (const Case& c : {Case{"in range", 5, 5}, Case{"beyond the low byte", 0x105, 1}}) {
    SCOPED_TRACE(c.what);
    // The bag filer type selects the list's way of reading. The value 0x105 is 261 with a low byte
    // of 5, so a check of the low byte alone would let it through as 5; here the whole value is
    // refused and the attachment stays at 1.
    RecordingDxfFiler filer(mtextGroups({qvtest::dxfTriple(10, "Point3d", 1, 2, 0), DxfItem::ofDouble(40, 3.0),
                                         DxfItem::ofDouble(41, 12.0), DxfItem::ofInt(71, c.attachment, "Int16"),
                                         DxfItem::ofText(3, QVDB::String(L"ab")), DxfItem::ofText(1, QVDB::String(L"c"))}),
                            QVDB::kBagFiler);
    filer.setController(&drawing.controller(33));
    QVDbMText* text = add();
    ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(static_cast<int>(text->attachment()), c.expected);
    EXPECT_EQ(text->textHeight(), 3.0);
    EXPECT_EQ(text->width(), 12.0);
    EXPECT_EQ(std::wstring(text->contents().c_str()), L"abc");
  }
}

TEST_F(MTextFiling, ADxfRotationTurnsTheDirectionInTheTextsPlane) {
  // The angle is pi/2 in radians, a quarter turn that takes the direction from (1, 0) to (0, 1).
  // The checks allow 1e-12 because the cosine of the nearest double is tiny but not zero.
  RecordingDxfFiler filer(mtextGroups({DxfItem::ofDouble(50, 1.5707963267948966), DxfItem::ofDouble(40, 1.0)}));
  filer.setController(&drawing.controller(33));
  QVDbMText* text = add();
  ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_NEAR(implOf(text)->direction().x, 0.0, 1e-12);
  EXPECT_NEAR(implOf(text)->direction().y, 1.0, 1e-12);
}

TEST_F(MTextFiling, WithoutItsSubclassADxfTextKeepsItsOwnData) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbText")), DxfItem::ofText(1, QVDB::String(L"x"))});
  filer.setController(&drawing.controller(33));
  // A filled text is needed here: the foreign marker must leave the contents alone and still give
  // eOk, and an empty text could not show whether old data was kept.
  QVDbMText* text = full();
  ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"Line one\\PLine two");
}

TEST_F(MTextFiling, ADxfRoundTripOfLongContentsKeepsEveryPiece) {
  // DXF cuts long contents into pieces of 250 characters, so the lengths lie below that limit, on
  // it and well past it.
  for (size_t length : {size_t(10), size_t(250), size_t(600)}) {
    SCOPED_TRACE(length);
    std::wstring contents;
    // The alphabet does not divide the piece length evenly: 250 leaves 16 over 26, so a second
    // piece starts at 'q' where the first starts at 'a'. Pieces lost or swapped therefore change
    // the text.
    for (size_t i = 0; i < length; ++i)
      contents += static_cast<wchar_t>(L'a' + i % 26);
    QVDbMText* text = full();
    implOf(text)->renderer().Contents = contents.c_str();
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(text)->dxfOutFields(&writer), QVDB::eOk);
    RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbMText", true));
    reader.setController(&drawing.controller(33));
    QVDbMText* back = add();
    ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(std::wstring(implOf(back)->contents().c_str()), contents);
    EXPECT_EQ(implOf(back)->renderer().Location, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(implOf(back)->renderer().LineSpacingFactor, 1.25);
  }
}

// A stacked fraction keeps its separator and takes no height of its own,
// through a drawing and both files.
TEST_F(MTextFiling, AStackedFractionStaysAsWritten) {
  const std::wstring contents = L"4'-0\\S1/4;\"";
  QVDbMText* text = add();
  text->setContents(contents.c_str());
  qvtest::ShapeVectorizer vectorizer(&drawing.db);
  // The drawing comes before the filing on purpose of order: the contents are compared right after
  // it, so a layout that rewrote them is told apart from a filer that did.
  ASSERT_TRUE(vectorizer.draw(text));
  EXPECT_FALSE(vectorizer.shapes().empty());
  EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), contents);
  for (int version : {21, 22, 25, 27, 33}) {
    SCOPED_TRACE(version);
    QVDbMText* back = readBack(written(text, version), version);
    EXPECT_EQ(std::wstring(implOf(back)->contents().c_str()), contents);
  }
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dxfOutFields(&writer), QVDB::eOk);
  RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbMText", true));
  reader.setController(&drawing.controller(33));
  QVDbMText* back = add();
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(std::wstring(implOf(back)->contents().c_str()), contents);
}

TEST_F(MTextFiling, TheAsciiFilerReadsTheBackgroundAndTheEmbeddedColumns) {
  // Several group codes come twice with different meanings, and group 101 marks the change. Before
  // it 71 is the attachment (5), 72 the flow, 44 the line spacing factor and 45 the background
  // scale (1.5); after it 71 is the column type (2), 72 the column count (3), 44 the column width
  // (10) and 45 the gutter (1). A reader that mixed the two would overwrite the attachment with 2.
  const std::string text = qvtest::dxfLines({
      {100, "AcDbMText"}, {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {40, "2.5"}, {41, "30.0"},
      {71, "5"}, {72, "1"}, {1, "Hello"}, {73, "1"}, {44, "1.0"}, {90, "1"}, {63, "3"},
      {45, "1.5"}, {441, "0"}, {101, "Embedded Object"}, {70, "1"}, {10, "1.0"}, {20, "0.0"},
      {30, "0.0"}, {11, "1.0"}, {21, "2.0"}, {31, "0.0"}, {40, "30.0"}, {41, "0.0"}, {42, "28.0"},
      {43, "7.0"}, {71, "2"}, {72, "3"}, {44, "10.0"}, {45, "1.0"}, {73, "0"}, {74, "1"},
      {46, "4.0"}, {46, "5.0"}, {0, "ENDSEC"},
  });
  qvtest::DxfMemory memory(33, text);
  memory.setDatabase(&drawing.db);
  QVDbMText* mtext = add();
  ASSERT_EQ(implOf(mtext)->dxfInFields(&memory.filer()), QVDB::eOk);
  const QVMTextRendererData& r = implOf(mtext)->renderer();
  EXPECT_EQ(std::wstring(r.Contents.c_str()), L"Hello");
  EXPECT_EQ(r.AttachPt, 5);
  const QVBackgroundData& b = implOf(mtext)->background();
  EXPECT_EQ(b.BackgroundFlags, 1);
  EXPECT_EQ(b.BackgroundColor.colorIndex(), 3);
  EXPECT_EQ(b.BackgroundScaleFactor, 1.5);
  const QVColumnsData& c = implOf(mtext)->columns();
  EXPECT_EQ(c.ColumnType, 2);
  EXPECT_EQ(c.NumColumns, 3);
  EXPECT_EQ(c.ColWidth, 10.0);
  EXPECT_EQ(c.Gutter, 1.0);
  EXPECT_FALSE(c.AutoHeight);
  EXPECT_TRUE(c.FlowReversed);
  // The input has three columns but only two heights, and the reader keeps the two without adding
  // a third.
  EXPECT_EQ(std::vector<double>(c.ColHeight.begin(), c.ColHeight.end()), (std::vector<double>{4, 5}));
}

TEST_F(MTextFiling, TheAsciiFilerCarriesTheBackgroundAndTheColumnsBothWays) {
  struct Case {
    int version;
    bool background;
    bool columns;
  };
  for (const Case& c : {Case{23, false, false}, Case{25, true, false}, Case{33, true, true}}) {
    SCOPED_TRACE(c.version);
    QVDbMText* text = full();
    qvtest::DxfMemory out(c.version);
    out.setDatabase(&drawing.db);
    ASSERT_EQ(implOf(text)->dxfOutFields(&out.filer()), QVDB::eOk);
    const std::string written = out.text();
    // Read from the text's own subclass on.
    const size_t marker = written.find("AcDbMText\r\n");
    ASSERT_NE(marker, std::string::npos);
    // The search goes backwards from the marker's name to the group code in front of it, so the
    // slice starts with a complete pair of code and value.
    const size_t start = written.rfind("100\r\n", marker);
    // The fields written end without a closing group, so one is added for the reader to stop at.
    qvtest::DxfMemory in(c.version, written.substr(start) + "  0\r\nENDSEC\r\n");
    in.setDatabase(&drawing.db);
    QVDbMText* back = add();
    ASSERT_EQ(implOf(back)->dxfInFields(&in.filer()), QVDB::eOk);
    const QVBackgroundData& b = implOf(back)->background();
    EXPECT_EQ(b.BackgroundFlags, c.background ? QVBackgroundData::kFillOn : 0);
    EXPECT_EQ(b.BackgroundColor.colorIndex(), c.background ? 3 : QVBackgroundData().BackgroundColor.colorIndex());
    EXPECT_EQ(b.BackgroundScaleFactor, c.background ? 1.75 : QVBackgroundData().BackgroundScaleFactor);
    EXPECT_EQ(b.BackgroundTransparency.value(), c.background ? 0x02000040u : 0u);
    const QVColumnsData& k = implOf(back)->columns();
    EXPECT_EQ(k.ColumnType, c.columns ? 2 : 0);
    // The heights are compared in full even for versions without columns, where the list must be
    // empty.
    EXPECT_EQ(std::vector<double>(k.ColHeight.begin(), k.ColHeight.end()),
              c.columns ? (std::vector<double>{4, 5, 6}) : std::vector<double>{});
    EXPECT_EQ(std::wstring(implOf(back)->contents().c_str()), L"Line one\\PLine two");
  }
}

// --- XML

// The element names written from the subclass marker on, in order.
std::vector<std::string> xmlNames(QVDbMText* text) {
  qvtest::RecordingXmlFiler filer;
  text->WriteXmlDump(filer);
  std::vector<std::string> names;
  bool started = false;
  for (const std::string& line : filer.lines()) {
    // Once set, the flag stays set, and the marker's own line already counts. That is why
    // SubclassMarker is the first expected name.
    started = started || line.find("SubclassMarker=QvDbMText") != std::string::npos;
    if (!started)
      continue;
    // "[path ]Method Name=value ...": the name is the word before '='.
    const size_t equals = line.find('=');
    // The search starts at the '=' and goes left, so spaces inside the value do not matter. For "A
    // B=1" the space is at 1 and the '=' at 3, which gives "B". Without any space npos + 1 wraps
    // to 0 and the name starts with the line.
    const size_t space = line.rfind(' ', equals);
    if (equals != std::string::npos)
      names.push_back(line.substr(space + 1, equals - space - 1));
  }
  return names;
}

TEST_F(MTextFiling, TheXmlDumpWritesTheFieldsInTheirOrder) {
  const std::vector<std::string> common = {"SubclassMarker", "Location", "Normal", "XDir", "Height", "RefRectWidth",
                                           "RefRectHeight", "AttachPt", "DrawDir", "BoxHeight", "BoxWidth", "Text",
                                           "TextStyleId", "TextStyleName", "LinespacingStyle", "LinespacingFactor",
                                           "BackgroundFlags", "BackgroundScaleFactor"};
  struct Case {
    bool annotative;
    std::vector<std::string> tail;
  };
  // The annotative dump ends with its flag, the other one with the embedded data. ColHeight stands
  // three times for the three heights of full().
  const Case cases[] = {
      {true, {"Annotative"}},
      {false,
       {"Version", "Default", "IdRegAppTableRec", "AttachPt", "XDir", "Location", "RefRectWidth", "RefRectHeight",
        "ColumnType", "NumColumns", "AutoHeight", "FlowReversed", "Gutter", "ColWidth", "ColHeight", "ColHeight",
        "ColHeight", "LastColumnRenderedHeight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annotative);
    auto* impl = new qvtest::ScaledMTextImpl;
    impl->annotative = c.annotative;
    const std::vector<std::string> names = xmlNames(full(impl));
    // Stopping here keeps the iterator arithmetic below inside the vector. Being strictly greater,
    // it also asks for at least one name between the common start and the tail, and those in
    // between are not compared.
    ASSERT_GT(names.size(), common.size() + c.tail.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + common.size()), common);
    EXPECT_EQ(std::vector<std::string>(names.end() - c.tail.size(), names.end()), c.tail);
  }
}

}  // namespace
