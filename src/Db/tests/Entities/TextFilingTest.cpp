// The filing of single-line texts: the DWG record with and without its data
// flags, the 8-bit text of older versions, the DXF groups of the two
// "AcDbText" sections with their elevation rules, the XML dump, and the
// round-trip data a load applies.
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgStream.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbTextImpl* implOf(QVDbText* text) { return QVDbTextImpl::getImpl(text); }

// Every field of a text, for comparisons.
struct Fields {
  // The points are read as stored plane coordinates, not world points, so a comparison sees no
  // rounding from a conversion through the normal.
  QVGePoint3d position;
  QVGePoint3d alignment;
  QVGeVector3d normal;
  double thickness, oblique, rotation, height, widthFactor;
  std::wstring text;
  // The flags come from getGenerationFlags, which masks to the two mirror bits: a stored 0xFF
  // gives 6. Two texts that differ only in other stored bits therefore compare as equal here.
  int flags, horizontal, vertical;
  QVDbObjectId style;

  // Takes a snapshot: the string is copied into the wstring, so later changes to the text do not
  // show in a Fields made earlier. The constructor reads through both the text and its impl, so
  // the pointer must not be null.
  explicit Fields(QVDbText* t)
      : position(implOf(t)->ocsPosition()),
        alignment(implOf(t)->ocsAlignmentPoint()),
        normal(t->normal()),
        thickness(t->thickness()),
        oblique(t->oblique()),
        rotation(t->rotation()),
        height(t->height()),
        widthFactor(t->widthFactor()),
        text(t->textStringConst()),
        flags(implOf(t)->getGenerationFlags()),
        horizontal(t->horizontalMode()),
        vertical(t->verticalMode()),
        style(implOf(t)->storedTextStyleId()) {}

  // Compares with exact == and no tolerance, component by component for points and normal. A
  // double that comes back one bit off fails, with one exception of the language: 0.0 and -0.0
  // count as equal, which is why the flag byte is checked separately in DataFlags.
  bool operator==(const Fields& o) const {
    auto same = [](const QVGePoint3d& a, const QVGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return same(position, o.position) && same(alignment, o.alignment) && normal.x == o.normal.x &&
           normal.y == o.normal.y && normal.z == o.normal.z && thickness == o.thickness && oblique == o.oblique &&
           rotation == o.rotation && height == o.height && widthFactor == o.widthFactor && text == o.text &&
           flags == o.flags && horizontal == o.horizontal && vertical == o.vertical && style == o.style;
  }
};

class TextFiling : public ::testing::Test {
 protected:
  // Clearing the log first keeps the lines of an earlier test from satisfying a logged() check in
  // this one. The two styles let a test tell a named style from the standard one.
  void SetUp() override {
    qvtest::clearLoggedLines();
    standard = drawing.addStyle(L"Standard");
    notes = drawing.addStyle(L"Notes");
  }
  // The text is put into the model space of the fixture's drawing, so it has a database before any
  // setter runs. The tests keep using the raw pointer and do not delete it.
  QVDbText* add() {
    auto* text = new QVDbText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    return text;
  }
  // A text with every field away from its default.
  QVDbText* full() {
    QVDbText* text = add();
    text->setTextStyle(notes);
    // The last letter is one byte, E9, in the 8-bit text and two bytes, C3 A9, in the recorders'
    // UTF-8 lines, so a conversion that goes wrong changes the string visibly.
    text->setTextString(L"caf\u00E9");
    text->setHeight(2.5);
    text->setRotation(0.5);
    text->setWidthFactor(0.75);
    text->setOblique(0.125);
    text->setThickness(1.5);
    text->setNormal(QVGeVector3d(0, 0, -1));
    // The X mirror is bit 2 and the Y mirror bit 4, so both together are filed as 6.
    text->mirrorInX(true);
    text->mirrorInY(true);
    text->setHorizontalMode(QVDB::kTextCenter);
    text->setVerticalMode(QVDB::kTextTop);
    // Written through the impl as plane coordinates, so the normal set above does not turn them.
    // Both points get z 5 because a text holds one elevation for the two; with different values
    // the second call would move the first point.
    implOf(text)->setOcsPosition(QVGePoint3d(1, 2, 5));
    implOf(text)->setOcsAlignmentPoint(QVGePoint3d(3, 4, 5));
    return text;
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId standard;
  QVDbObjectId notes;
};

// --- DWG

TEST_F(TextFiling, OtherFilersAndOlderVersionsFileEveryField) {
  QVDbText* text = full();
  // Version 21 lies below the first one with data flags. Version 33 lies above it, yet the
  // recording filer still gets the plain list of fields with no flag byte.
  for (int version : {21, 33}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler writer;
    // The version reaches dwgOutFields through the filer's controller, so it has to be set before
    // the fields are filed.
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    // Only the last fourteen items are the text's own: elevation, the two points, normal,
    // thickness, oblique, rotation, height, width factor, string, generation flags, the two modes
    // and the style. What is filed ahead of them is not compared. Other tests index from the end
    // of this list, so a change of order has to be carried over to them.
    const Lines tail(lines.end() - 14, lines.end());
    EXPECT_EQ(tail, (Lines{"Double 5", "Point2d 1,2", "Point2d 3,4", "Vector3d 0,0,-1", "Double 1.5", "Double 0.125",
                           "Double 0.5", "Double 2.5", "Double 0.75", "String caf\xC3\xA9", "Int16 6", "Int16 1",
                           "Int16 3", qvtest::describe(qvtest::DwgItem::ofId(qvtest::DwgItem::HardPointerId, notes))}));
    // The reader replays the recorded items in order. Nothing may remain afterwards: a field that
    // is written but not read would shift the ones behind it or leave an item over.
    RecordingDwgFiler reader(writer.items());
    reader.setController(&drawing.controller(version));
    QVDbText* back = add();
    ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_TRUE(Fields(back) == Fields(text));
  }
}

TEST_F(TextFiling, ARotationBeyond1e16IsReadAsNone) {
  QVDbText* text = full();
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
  std::vector<qvtest::DwgItem> items = writer.items();
  // Rotation is the seventh of the fourteen trailing items, hence the eighth from the end. The
  // assertion on 0.5 stops the test if the order changes, before a different field is overwritten.
  qvtest::DwgItem& rotation = items[items.size() - 8];
  ASSERT_EQ(rotation.value[0], 0.5);
  // 2e16 is above the limit of 1e16, so the read puts 0 in its place and still succeeds. The item
  // is changed in the recording because setRotation would itself turn such a value into 0.
  rotation.value[0] = 2e16;
  RecordingDwgFiler reader(items);
  reader.setController(&drawing.controller(33));
  QVDbText* back = add();
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->rotation(), 0.0);
}

// One text and the flag byte expected for it. A set bit means that the field is left out: 0x01
// elevation, 0x02 alignment point, 0x04 oblique, 0x08 rotation, 0x10 width factor, 0x20 generation
// flags, 0x40 horizontal mode, 0x80 vertical mode.
struct FlagCase {
  const char* what;
  double elevation;
  // Only x and y are used; the test takes z from the elevation above, as both points share it.
  QVGePoint3d alignment;
  double oblique;
  double rotation;
  double widthFactor;
  // The raw value given to the impl. Only the mirror bits are filed, so a raw 1 counts as the
  // default 0 and leaves bit 0x20 set.
  int generation;
  int horizontal;
  int vertical;
  unsigned flags;
};

const FlagCase kFlagCases[] = {
    {"defaults", 0, QVGePoint3d(0, 0, 0), 0, 0, 1, 0, 0, 0, 0xFF},
    {"an elevation", 5, QVGePoint3d(0, 0, 0), 0, 0, 1, 0, 0, 0, 0xFE},
    {"every field", 5, QVGePoint3d(3, 4, 0), 0.1, 0.5, 0.75, 6, 1, 3, 0x00},
    // Values only close to the defaults keep every bit.
    {"near the defaults", 1e-11, QVGePoint3d(1e-11, -1e-11, 0), 1e-11, 1e-11, 1 + 1e-11, 1, 0, 0, 0xE0},
    {"a width factor one ulp below 1", 0, QVGePoint3d(0, 0, 0), 0, 0, 0.99999999999999989, 0, 0, 0, 0xEF},
    {"negative zeros", -0.0, QVGePoint3d(-0.0, 0, 0), 0, -0.0, 1, 0, 0, 0, 0xF4},
    {"the alignment point on one axis", 0, QVGePoint3d(0, 7, 0), 0, 0, 1, 0, 4, 0, 0xBD},
};

class DataFlags : public TextFiling, public ::testing::WithParamInterface<FlagCase> {};

// Each version's record is checked in two ways: field by field from the raw stream, guided by the
// expected flags, and then by reading it into another text.
TEST_P(DataFlags, FromVersion22TheFlagsLeaveOutFieldsAtTheirDefaults) {
  const FlagCase& c = GetParam();
  QVDbText* text = add();
  text->setTextStyle(standard);
  text->setTextString(L"abc");
  text->setHeight(2.0);
  implOf(text)->setOcsPosition(QVGePoint3d(1, 2, c.elevation));
  // The same elevation goes into both setters, so the second one leaves the position's z as it
  // was.
  implOf(text)->setOcsAlignmentPoint(QVGePoint3d(c.alignment.x, c.alignment.y, c.elevation));
  text->setOblique(c.oblique);
  text->setRotation(c.rotation);
  text->setWidthFactor(c.widthFactor);
  implOf(text)->setGenerationFlags(static_cast<unsigned>(c.generation));
  text->setHorizontalMode(static_cast<QVDB::TextHorzMode>(c.horizontal));
  text->setVerticalMode(static_cast<QVDB::TextVertMode>(c.vertical));
  for (int version : {22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *text, version);
    // From here on the reads must follow the order of the record, since each one moves the stream
    // on. A field wrongly stored or left out spoils the values after it, up to the sentinel.
    auto s = qvtest::kindFields(drawing, record);
    EXPECT_EQ(s->ReadUInt8(), c.flags);
    if (!(c.flags & 0x01)) {
      EXPECT_EQ(s->readRawDouble(), c.elevation);
    }
    EXPECT_EQ(s->readRawDouble(), 1.0);
    EXPECT_EQ(s->readRawDouble(), 2.0);
    if (!(c.flags & 0x02)) {
      // The alignment point is stored against the position as its default, x against 1 and y
      // against 2. A reader therefore needs the position first.
      EXPECT_EQ(s->ReadDoubleWithDefault(1.0), c.alignment.x);
      EXPECT_EQ(s->ReadDoubleWithDefault(2.0), c.alignment.y);
    }
    EXPECT_EQ(s->ReadExtrusion(), QVGeVector3d(0, 0, 1));
    EXPECT_EQ(s->ReadThickness(), 0.0);
    if (!(c.flags & 0x04)) {
      EXPECT_EQ(s->readRawDouble(), c.oblique);
    }
    if (!(c.flags & 0x08)) {
      EXPECT_EQ(s->readRawDouble(), c.rotation);
    }
    EXPECT_EQ(s->readRawDouble(), 2.0);
    if (!(c.flags & 0x10)) {
      EXPECT_EQ(s->readRawDouble(), c.widthFactor);
    }
    EXPECT_EQ(s->ReadString(), L"abc");
    if (!(c.flags & 0x20)) {
      // The mask drops what is not a mirror bit: the case with 6 reads back 6.
      EXPECT_EQ(s->ReadInt16(), c.generation & 6);
    }
    if (!(c.flags & 0x40)) {
      EXPECT_EQ(s->ReadInt16(), c.horizontal);
    }
    if (!(c.flags & 0x80)) {
      EXPECT_EQ(s->ReadInt16(), c.vertical);
    }
    EXPECT_EQ(s->ReadHardPointerId(), standard);
    // Meeting the sentinel right after the style shows that the text wrote no more than the fields
    // read above.
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);

    // A text read into starts from width factor 1 and elevation 0.
    QVDbText* back = add();
    // Were a left-out field simply skipped by the read, the 3.0 and the 9 would stay in place and
    // the two checks on width factor and elevation would fail.
    back->setWidthFactor(3.0);
    implOf(back)->setOcsPosition(QVGePoint3d(0, 0, 9));
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->widthFactor(), (c.flags & 0x10) ? 1.0 : c.widthFactor);
    EXPECT_EQ(implOf(back)->elevation(), (c.flags & 0x01) ? 0.0 : c.elevation);
    EXPECT_EQ(back->horizontalMode(), c.horizontal);
    EXPECT_EQ(back->verticalMode(), c.vertical);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DataFlags, ::testing::ValuesIn(kFlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                           // A gtest name may hold only letters, digits and underscores, and must
                           // be unique in the suite. "an elevation" becomes "an_elevation", so two
                           // descriptions that differ only in punctuation would clash.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

TEST_F(TextFiling, EveryFieldComesBackFromEachVersion) {
  QVDbText* text = full();
  // full() leaves no optional field at its default, so from version 22 the flag byte is 0 and all
  // the fields are stored. Version 21 covers the record without a flag byte.
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbText* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *text, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(Fields(back) == Fields(text));
  }
}

TEST_F(TextFiling, UpToVersion26TheTextGoesThroughTheDrawingsCodePage) {
  QVDbText* text = full();
  // 25 and 27 stand on either side of the change at 26. The letter exists in the drawing's code
  // page, so the 8-bit way gives back the same string as the wide one.
  for (int version : {25, 27}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    // The string is fifth from the end, ahead of the generation flags, the two modes and the
    // style.
    EXPECT_EQ(lines[lines.size() - 5], "String caf\xC3\xA9");
  }
  const AnsiString ansi = implOf(text)->getAnsiText();
  EXPECT_EQ(ansi.codepage(), drawing.db.getDWGCODEPAGE());
  EXPECT_EQ(std::string(ansi.c_str()), "caf\xE9");
}

TEST_F(TextFiling, AStyleThatDoesNotOpenWarnsButNeverFailsASave) {
  QVDbText* text = full();
  // A null style, with both added styles erased, leaves the save without a style to open. Version
  // 25 is used because the 8-bit text is where the style is looked up.
  text->setTextStyle(QVDbObjectId());
  drawing.style(standard)->erase(true);
  drawing.style(notes)->erase(true);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(25));
  ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
  EXPECT_TRUE(qvtest::logged("core", "does not open; its text is written in the drawing's code page"));
  EXPECT_EQ(writer.lines()[writer.lines().size() - 5], "String caf\xC3\xA9");
}

TEST_F(TextFiling, ABigFontIsNamedAndIgnored) {
  QVDbText* text = full();
  QVDbTextStyleTableRecordImpl::getImpl(drawing.style(notes))->setBigFontFileName(L"bigfont.shx");
  // Called for its log line alone; the converted text is not used. The big font is set on the
  // style that full() gives the text.
  implOf(text)->getAnsiText();
  EXPECT_TRUE(qvtest::logged("core", "got a big font bigfont.shx, ignoring it"));
}

TEST_F(TextFiling, AReadStyleGivesATextOutsideADrawingItsDatabase) {
  QVDbText* text = full();
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dwgOutFields(&writer), QVDB::eOk);
  RecordingDwgFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  // This text is never added to a drawing, so it has no database until the style id read from the
  // record supplies one.
  QVDbText loose;
  ASSERT_EQ(implOf(&loose)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(implOf(&loose)->database(), &drawing.db);
  EXPECT_EQ(loose.textStyle(), notes);
}

// --- DXF

TEST_F(TextFiling, DxfWritesTwoSectionsAndLeavesDefaultsOut) {
  QVDbText* text = full();
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dxfOutFields(&filer), QVDB::eOk);
  // The list starts at the first of the two markers, so what the entity base writes before it is
  // not compared. Group 10 carries the elevation as its z, where the DWG fields keep it apart. The
  // second section holds the vertical mode alone.
  EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbText"),
            (Lines{"100 String AcDbText", "39 Double 1.5", "10 Point3d 1,2,5", "40 Double 2.5", "1 String caf\xC3\xA9",
                   "50 Angle 0.5", "41 Double 0.75", "51 Angle 0.125", "7 String Notes", "71 Int16 6", "72 Int16 1",
                   "11 Point3d 3,4,5", "210 Vector3d 0,0,-1 p16", "100 String AcDbText", "73 Int16 3"}));

  QVDbText* plain = add();
  plain->setTextStyle(standard);
  plain->setTextString(L"x");
  plain->setHeight(1.0);
  RecordingDxfFiler plainFiler;
  plainFiler.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(plain)->dxfOutFields(&plainFiler), QVDB::eOk);
  // Position, height and string are written even for a plain text, and so is the second marker,
  // though nothing follows it.
  EXPECT_EQ(linesFrom(plainFiler.lines(), "100 String AcDbText"),
            (Lines{"100 String AcDbText", "10 Point3d 0,0,0", "40 Double 1", "1 String x", "100 String AcDbText"}));
  // The standard style is named when defaults are asked for; a middle text
  // has its second point.
  plain->setHorizontalMode(QVDB::kTextMid);
  RecordingDxfFiler defaults;
  defaults.m_includesDefaults = true;
  defaults.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(plain)->dxfOutFields(&defaults), QVDB::eOk);
  // Only the presence of the two groups is checked, as asking for defaults may bring in further
  // groups around them.
  const Lines all = defaults.lines();
  EXPECT_NE(std::find(all.begin(), all.end(), "7 String Standard"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "11 Point3d 0,0,0"), all.end());
}

TEST_F(TextFiling, DxfRoundTripKeepsEveryField) {
  QVDbText* text = full();
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(text)->dxfOutFields(&writer), QVDB::eOk);
  // The groups are replayed as recorded values, not parsed from decimal text, so the exact
  // comparison in Fields can hold.
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVDbText* back = add();
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_TRUE(Fields(back) == Fields(text));
}

// Groups 10 and 11 both set the one elevation of the text, so the later overwrites the earlier.
// With 10 at z 5 and then 11 at z 7, both points end at 7.
TEST_F(TextFiling, TheLastPointGroupGivesTheElevation) {
  struct Case {
    const char* what;
    std::vector<DxfItem> points;
    double elevation;
  };
  const Case cases[] = {
      {"second point first", {dxfTriple(11, "Point3d", 3, 4, 7), dxfTriple(10, "Point3d", 1, 2, 5)}, 5},
      {"first point first", {dxfTriple(10, "Point3d", 1, 2, 5), dxfTriple(11, "Point3d", 3, 4, 7)}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The marker has to come first, or the groups after it are not taken as the text's.
    std::vector<DxfItem> groups = {DxfItem::ofText(100, QVDB::String(L"AcDbText")), DxfItem::ofDouble(40, 1.0)};
    groups.insert(groups.end(), c.points.begin(), c.points.end());
    RecordingDxfFiler filer(groups);
    filer.setController(&drawing.controller(33));
    QVDbText* text = add();
    ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(implOf(text)->ocsPosition(), QVGePoint3d(1, 2, c.elevation));
    EXPECT_EQ(implOf(text)->ocsAlignmentPoint(), QVGePoint3d(3, 4, c.elevation));
  }
}

TEST_F(TextFiling, DxfGroupsAreReadAsTheFormsSay) {
  // A height that can come from nowhere else, as the groups below hold no group 40.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TEXTSIZE = 0.35;
  // The style name matches "Notes" whatever its case, the rotation beyond 1e16 becomes 0, 0x106
  // keeps only 6 and the normal (0, 0, 4) is brought to unit length. The colour in group 62 is
  // taken although it comes after the second section.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbText")), DxfItem::ofText(1, QVDB::String(L"hi")),
                           DxfItem::ofText(7, QVDB::String(L"NOTES")), DxfItem::ofDouble(50, 2e16),
                           DxfItem::ofInt(71, 0x106, "Int16"), dxfTriple(210, "Vector3d", 0, 0, 4),
                           DxfItem::ofText(100, QVDB::String(L"AcDbText")), DxfItem::ofInt(73, 2, "Int16"),
                           DxfItem::ofInt(62, 2, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbText* text = add();
  ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(text->textString(), L"hi");
  EXPECT_EQ(text->textStyle(), notes);
  EXPECT_EQ(text->rotation(), 0.0);
  EXPECT_EQ(implOf(text)->storedGenerationFlags(), 6);
  EXPECT_EQ(text->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(text->colorIndex(), 2);
  EXPECT_EQ(text->verticalMode(), QVDB::kTextVertMid);
  // Without group 40 a file's text takes the drawing's text size.
  EXPECT_EQ(text->height(), 0.35);

  // The same missing height through a copy filer: the drawing's text size is not applied, and the
  // height stays at the 0 of a new text.
  RecordingDxfFiler notAFile({DxfItem::ofText(100, QVDB::String(L"AcDbText"))}, QVDB::kCopyFiler);
  notAFile.setController(&drawing.controller(33));
  QVDbText* copied = add();
  ASSERT_EQ(implOf(copied)->dxfInFields(&notAFile), QVDB::eOk);
  EXPECT_EQ(copied->height(), 0.0);
}

TEST_F(TextFiling, ARecordWithoutTheTextSectionKeepsTheText) {
  // Group 40 here belongs to another class's section. The text must not take 5.0 as its height,
  // and reading still returns eOk.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), DxfItem::ofDouble(40, 5.0)});
  filer.setController(&drawing.controller(33));
  QVDbText* text = add();
  text->setHeight(1.0);
  ASSERT_EQ(implOf(text)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(text->height(), 1.0);
}

// --- XML

TEST_F(TextFiling, XmlDumpNamesEveryField) {
  QVDbText* text = full();
  qvtest::RecordingXmlFiler filer;
  text->WriteXmlDump(filer);
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbText code=100");
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], "WriteThickness Thickness=1.5 code=39");
  EXPECT_EQ(lines[2], "WritePoint3d Position=1,2,5 code=10");
  EXPECT_EQ(lines[8].find("TextStyleName=Notes code=7") != std::string::npos, true) << lines[8];
  EXPECT_EQ(lines[11], "WritePoint3d AlignmentPoint=3,4,5 code=11");
  EXPECT_NE(lines[14].find("TextStyleId="), std::string::npos) << lines[14];

  QVDbText* plain = add();
  plain->setTextStyle(standard);
  qvtest::RecordingXmlFiler plainFiler;
  plain->WriteXmlDump(plainFiler);
  // Seven of the full dump's fifteen lines drop out, the two modes counting as one each, which
  // leaves eight.
  const Lines short_ = linesFrom(plainFiler.lines(), "WriteSubclassMarker SubclassMarker=QvDbText code=100");
  // No style name, width factor, flags, modes, second point or normal.
  EXPECT_EQ(short_.size(), 8u);
  for (const std::string& line : short_)
    EXPECT_EQ(line.find("TextStyleName"), std::string::npos) << line;
}

// --- load

class RoundTrip : public TextFiling {
 protected:
  QVDbText* textWith(const wchar_t* string) {
    QVDbText* text = add();
    text->setTextString(string);
    return text;
  }
};

// The kept text replaces the current one only if the stored checksum fits the text as it stands
// now. Otherwise the text has changed since and keeps its string.
TEST_F(RoundTrip, MatchingChecksumsBringTheKeptTextBack) {
  struct Case {
    const char* what;
    int version;
    bool matches;
  };
  const Case cases[] = {
      {"wide checksum", 31, true}, {"8-bit checksum", 25, true}, {"other text", 31, false}, {"other text, 8-bit", 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbText* text = textWith(L"Omega ?");
    // The checksum kind follows the version, as the string does: wide above 26, 8-bit in the
    // drawing's code page up to 26.
    const double sum = c.version > 26 ? QVCharMapper::getCheckSumUnicode(L"Omega ?")
                                      : QVCharMapper::getCheckSumAnsi(AnsiString(QVDB::String(L"Omega ?"), drawing.db.getDWGCODEPAGE()));
    qvtest::ChainBuilder chain;
    // The kept text may come in several group 1 pieces, which are joined in order.
    chain.text(1, L"Omega ").text(1, L"\u03A9").real(40, c.matches ? sum : sum + 1.0);
    // True comes back even for a checksum that does not fit: the data has been dealt with, whether
    // or not it was applied.
    EXPECT_TRUE(implOf(text)->processRoundtrip(chain.chain(), static_cast<QVDB::AcDbDwgVersion>(c.version)));
    EXPECT_EQ(std::wstring(text->textStringConst()), c.matches ? L"Omega \u03A9" : L"Omega ?");
  }
}

TEST_F(RoundTrip, AHeightMarkerKeepsTheDictionaryAndAnEntityNamedIsErased) {
  QVDbText* text = textWith(L"x");
  auto* helper = new QVDbLine;
  QVDbObjectId helperId;
  ASSERT_EQ(drawing.db.addAcDbObject(helperId, helper, drawing.modelSpace), QVDB::eOk);
  qvtest::ChainBuilder chain;
  chain.text(102, L"ACAD_MATT_HEIGHT").handle(340, helper->GetDbHandle());
  // False is returned, yet the line named by handle 340 is erased all the same. The return value
  // alone does not tell whether anything was done.
  EXPECT_FALSE(implOf(text)->processRoundtrip(chain.chain(), static_cast<QVDB::AcDbDwgVersion>(31)));
  EXPECT_TRUE(helperId.isErased());
  // A null chain is accepted and also gives false.
  EXPECT_FALSE(implOf(text)->processRoundtrip(nullptr, static_cast<QVDB::AcDbDwgVersion>(31)));
}

TEST_F(RoundTrip, ALoadAppliesTheRoundTripRecordOfTheExtensionDictionary) {
  QVDbText* text = textWith(L"Omega ?");
  // The extension dictionary must exist before the record can be created in it.
  ASSERT_EQ(text->createExtensionDictionary(), QVDB::eOk);
  QVDbXrecord* record = text->createXrecord(L"ACAD_XREC_ROUNDTRIP", QVDB::kDrcIgnore);
  ASSERT_NE(record, nullptr);
  qvtest::ChainBuilder chain;
  chain.text(1, L"Omega \u03A9").real(40, QVCharMapper::getCheckSumUnicode(L"Omega ?"));
  ASSERT_EQ(record->setFromRbChain(*chain.chain(), &drawing.db), QVDB::eOk);
  // The whole path in one call: the load finds the record by its name, hands its chain on and
  // applies the kept text. It reports no status, so the string is the only evidence.
  text->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_EQ(std::wstring(text->textStringConst()), L"Omega \u03A9");
}

}  // namespace
