// The full colour value: its methods and the queries that accept both forms
// of the indirect colours, the palette behind red, green and blue, names and
// dictionary keys, display names, the DWG forms through a recording filer,
// the DXF groups, the XML form, and indexes without a colour read from files.
#include <QV/Db/CmColor.h>
#include <QV/Db/DbFilerController.h>

#include "support/TestColors.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

using qvtest::namedColor;

// A colour of the raw word, as files hand them over.
QVCmColor rawWord(unsigned word) {
  // The word goes in through the reader because the setters refuse words such as 0xC6000000. Here
  // it is kept exactly as given, even 0xC3000100, which the dwgIn helper further down returns as
  // by layer.
  QVCmEntityColor entity;
  QVCmColor color(entity);
  RecordingDwgFiler writer;
  writer.WriteInt16(0);
  // A word with its top bit set becomes a negative number here, and reading turns it back into the
  // same 32 bits.
  writer.WriteInt32(static_cast<int>(word));
  // Flags of 0 announce no names, so the reader stops after this item.
  writer.WriteUInt8(0);
  RecordingDwgFiler reader(writer.items(), QVDB::kCopyFiler);
  color.dwgInAsTrueColor(&reader);
  return color;
}

struct QueryCase {
  const char* label;
  unsigned word;
  // The flags are not exclusive: ACI 256 answers yes to both by layer and by ACI, while the word
  // 0xC0000000 answers yes to by layer only.
  bool byLayer, byBlock, byColor, byAci, foreground, none;
  unsigned short index;
};

TEST(CmColor, QueriesAcceptBothFormsOfTheIndirectColours) {
  // The top byte of the word is the method, the rest its value. Index 256 stands for by layer, 0
  // for by block and 257 for none, whichever form the word has. A true colour answers with its
  // nearest index (30 for 255,128,0), and the unmapped form answers 7 whatever its low bytes hold.
  const QueryCase cases[] = {
      {"by layer", 0xC0000000u, true, false, false, false, false, false, 256},
      {"ACI 256", 0xC3000100u, true, false, false, true, false, false, 256},
      {"by block", 0xC1000000u, false, true, false, false, false, false, 0},
      {"ACI 0", 0xC3000000u, false, true, false, true, false, false, 0},
      {"none", 0xC8000000u, false, false, false, false, false, true, 257},
      {"ACI 257", 0xC3000101u, false, false, false, true, false, true, 257},
      {"ACI 7", 0xC3000007u, false, false, false, true, true, false, 7},
      {"foreground word", 0xC5000000u, false, false, false, false, true, false, 7},
      {"by colour", 0xC2FF8000u, false, false, true, false, false, false, 30},
      {"unmapped index", 0xC4000033u, false, false, false, false, false, false, 7},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.label);
    const QVCmColor color = rawWord(c.word);
    EXPECT_EQ(color.color(), c.word);
    EXPECT_EQ(color.getRGBM(), c.word);
    EXPECT_EQ(color.isByLayer(), c.byLayer);
    EXPECT_EQ(color.isByBlock(), c.byBlock);
    EXPECT_EQ(color.isByColor(), c.byColor);
    EXPECT_EQ(color.isByACI(), c.byAci);
    EXPECT_EQ(color.isForeground(), c.foreground);
    EXPECT_EQ(color.isNone(), c.none);
    // No word in the table has the DGN method, so the answer is the same for every row.
    EXPECT_FALSE(color.isByDgnIndex());
    EXPECT_EQ(color.colorIndex(), c.index);
  }
}

TEST(CmColor, RedGreenAndBlueComeFromTheWordOrThePalette) {
  const struct {
    const char* label;
    unsigned word;
    unsigned char red, green, blue;
  } cases[] = {
      {"by colour", 0xC2102030u, 0x10, 0x20, 0x30},
      {"ACI 1", 0xC3000001u, 255, 0, 0},
      {"ACI 5", 0xC3000005u, 0, 0, 255},
      {"ACI 8", 0xC3000008u, 128, 128, 128},
      // A raw word beyond the palette has no colour.
      {"ACI beyond the palette", 0xC3001234u, 0, 0, 0},
      {"by layer", 0xC0000000u, 0, 0, 0},
      {"unmapped index", 0xC4000001u, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QVCmColor color = rawWord(c.word);
    EXPECT_EQ(color.red(), c.red);
    EXPECT_EQ(color.green(), c.green);
    EXPECT_EQ(color.blue(), c.blue);
  }
}

TEST(CmColor, SingleBytesChangeOnlyTrueColours) {
  QVCmColor color;
  color.setRGB(255, 128, 0);
  // The method byte 0xC2 is followed by red, green and blue: 255, 128, 0 become FF, 80, 00.
  EXPECT_EQ(color.color(), 0xC2FF8000u);
  color.setRed(1);
  color.setGreen(2);
  color.setBlue(3);
  EXPECT_EQ(color.color(), 0xC2010203u);
  // A default colour is by layer and holds no bytes that could be changed one at a time.
  QVCmColor byLayer;
  // The list mixes three member pointers, which works because the setters share one signature.
  for (auto set : {&QVCmColor::setRed, &QVCmColor::setGreen, &QVCmColor::setBlue}) {
    try {
      (byLayer.*set)(9);
      // Reached only when the setter did not throw.
      ADD_FAILURE() << "set";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "eNotApplicable");
    }
    // The refusal has to leave the word untouched, so the check follows each attempt and not just
    // the last.
    EXPECT_EQ(byLayer.color(), 0xC0000000u);
  }
  // setRGB makes any colour a true colour.
  byLayer.setRGB(4, 5, 6);
  EXPECT_EQ(byLayer.color(), 0xC2040506u);
}

TEST(CmColor, ValidatingSettersRefuseWhatTheWordCannotHold) {
  QVCmColor color;
  color.setColorIndex(3);
  EXPECT_THROW(color.setColorIndex(258), std::logic_error);
  // The refused 258 leaves the earlier index 3 in place.
  EXPECT_EQ(color.color(), 0xC3000003u);
  EXPECT_THROW(color.setColor(0xC6000000u), std::logic_error);
  // The cast produces a method value outside the accepted ones, which the setter has to catch at
  // run time.
  EXPECT_THROW(color.setColorMethod(static_cast<QVCmEntityColor::ColorMethod>(0xC9)), std::logic_error);
  // The foreground method is kept as ACI 7.
  color.setColorMethod(QVCmEntityColor::kForeground);
  EXPECT_EQ(color.color(), 0xC3000007u);
  // Holding the bad word is allowed; the exception comes only when it is converted to the entity
  // form.
  EXPECT_THROW(rawWord(0xC6000000u).entityColor(), std::logic_error);
  EXPECT_EQ(rawWord(0xC2FF0000u).entityColor().getRGBM(), 0xC2FF0000u);
}

TEST(CmColor, CopiesAndComparisonsTakeWordAndNames) {
  const QVCmColor red = namedColor(0xC2FF0000u, L"RED", L"B1");
  QVCmColor copy(red);
  EXPECT_EQ(copy, red);
  // The null book removes the book name, so the colours differ although word and colour name are
  // equal.
  copy.setNames(L"RED", nullptr);
  EXPECT_NE(copy, red);
  // Through the interface: the word validated, then the names.
  const QVCmColorBase& base = red;
  QVCmColor fromBase(base);
  EXPECT_EQ(fromBase, red);
  EXPECT_TRUE(fromBase == base);
  QVCmColor assigned;
  assigned = base;
  EXPECT_EQ(assigned.bookName(), QVDB::String(L"B1"));
  const QVCmColor bad = rawWord(0xC6000000u);
  const QVCmColorBase& badBase = bad;
  // The braces matter: written with parentheses, the statement would declare a new variable called
  // badBase and never convert the colour.
  EXPECT_THROW(QVCmColor{badBase}, std::logic_error);
}

TEST(CmColor, DictionaryKeysJoinAndSplitBookAndName) {
  // The key is the book, a dollar sign and the name, with UNNAMED in place of a missing book.
  // Splitting happens at the first dollar sign: B1$A$B gives the book B1 and the name A$B.
  const struct {
    const wchar_t* name;
    const wchar_t* book;
    const wchar_t* key;
  } joined[] = {
      {L"RED 1", nullptr, L"UNNAMED$RED 1"},
      {L"RED", L"B1", L"B1$RED"},
      {L"A$B", L"B1", L"B1$A$B"},
  };
  for (const auto& c : joined) {
    QVDB::String key;
    EXPECT_EQ(namedColor(0xC2FF0000u, c.name, c.book).getDictionaryKey(key), QVDB::eOk);
    EXPECT_EQ(key, QVDB::String(c.key));
    // A fresh colour without names, so both parts must come from the key.
    QVCmColor split;
    EXPECT_EQ(split.setNamesFromDictionaryKey(c.key), QVDB::eOk);
    EXPECT_EQ(split.colorName(), QVDB::String(c.name));
    // UNNAMED is not kept as a book name; it reads back as an empty string, as does the missing
    // book.
    EXPECT_EQ(split.bookName(), QVDB::String(c.book ? c.book : L""));
  }
  // No colour name: the key is left as it was, the book notwithstanding.
  QVDB::String kept(L"kept");
  // The caller's string is not cleared either, so a key from an earlier call stays in it.
  namedColor(0xC2FF0000u, nullptr, L"B1").getDictionaryKey(kept);
  EXPECT_EQ(kept, QVDB::String(L"kept"));
  // A key without "$" changes nothing; "UNNAMED" is compared exactly.
  QVCmColor untouched = namedColor(0xC2FF0000u, L"OLD", L"BOOK");
  untouched.setNamesFromDictionaryKey(L"NODOLLAR");
  EXPECT_EQ(untouched.colorName(), QVDB::String(L"OLD"));
  untouched.setNamesFromDictionaryKey(L"unnamed$X");
  // In lower case it is an ordinary book name, so it replaces BOOK instead of leaving an empty
  // one.
  EXPECT_EQ(untouched.bookName(), QVDB::String(L"unnamed"));
}

TEST(CmColor, DisplayNamesByMethod) {
  // A name of its own wins over the method. A true colour is shown as its decimal bytes run
  // together without a separator: 255, 128 and 0 give 2551280. ACI 256 and 0 are shown as numbers
  // although they count as by layer and by block. The DGN value 0x21 is shown as 33, but the
  // unmapped one as 7.
  const struct {
    const char* label;
    unsigned word;
    const wchar_t* name;
    const wchar_t* shown;
  } cases[] = {
      {"own name", 0xC2FF0000u, L"Fire", L"Fire"},
      {"by layer", 0xC0000000u, nullptr, L"BYLAYER"},
      {"by block", 0xC1000000u, nullptr, L"BYBLOCK"},
      {"none", 0xC8000000u, nullptr, L"None"},
      {"true colour", 0xC2FF8000u, nullptr, L"2551280"},
      {"ACI 1", 0xC3000001u, nullptr, L"red"},
      {"ACI 7", 0xC3000007u, nullptr, L"white"},
      {"ACI 8", 0xC3000008u, nullptr, L"8"},
      {"ACI 256", 0xC3000100u, nullptr, L"256"},
      {"ACI 0", 0xC3000000u, nullptr, L"0"},
      {"unmapped", 0xC4000021u, nullptr, L"7"},
      {"DGN", 0xC7000021u, nullptr, L"33"},
      {"no method", 0xC6000000u, nullptr, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVCmColor color = rawWord(c.word);
    // The raw word brings no names, so they are added afterwards; a null name leaves the display
    // to the method.
    color.setNames(c.name, nullptr);
    EXPECT_EQ(color.colorNameForDisplay(), QVDB::String(c.shown));
  }
}

// --- DWG

Lines dwgOut(const QVCmColor& color, int version, bool trueColorForm) {
  // The filer is handed only the controller's address, so the controller has to live until the
  // writing is done. The lines are returned by value because the filer ends with this function.
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  RecordingDwgFiler filer;
  filer.setController(&controller);
  // Asking for the true-colour form directly bypasses the choice by version, which is how version
  // 21 gets three items in the last row below.
  if (trueColorForm)
    color.dwgOutAsTrueColor(&filer);
  else
    color.dwgOut(&filer);
  return filer.lines();
}

TEST(CmColorDwg, TheFormFollowsTheVersion) {
  // Up to version 23 only the index is written; from 24 on it is an index word, the colour word as
  // a signed number and the flags. 0xC0000000 thus appears as -1073741824. Flags of 3 announce
  // both names, which follow as text. The ACI row has names too, but they are not written and its
  // flags are 0.
  const struct {
    const char* label;
    QVCmColor color;
    int version;
    bool trueColorForm;
    Lines lines;
  } cases[] = {
      {"by layer, index form", QVCmColor(), 23, false, {"Int16 256"}},
      {"true colour, index form", namedColor(0xC2FF0000u, L"RED", nullptr), 23, false, {"Int16 1"}},
      {"by layer, true-colour form", QVCmColor(), 24, false, {"Int16 0", "Int32 -1073741824", "UInt8 0"}},
      {"named true colour",
       namedColor(0xC2FF0000u, L"RED", L"B1"),
       25,
       false,
       {"Int16 0", "Int32 -1023475712", "UInt8 3", "String RED", "String B1"}},
      {"ACI with names", namedColor(0xC3000003u, L"GREEN", L"B"), 25, false, {"Int16 0", "Int32 -1023410173", "UInt8 0"}},
      {"asked for the true-colour form", QVCmColor(), 21, true, {"Int16 0", "Int32 -1073741824", "UInt8 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(dwgOut(c.color, c.version, c.trueColorForm), c.lines);
  }
}

// The target is passed by value with its earlier state, so a test can see what reading leaves
// alone. Every item must be consumed, which catches a reader that stops early.
QVCmColor dwgIn(std::vector<DwgItem> items, int version, QVCmColor into = QVCmColor()) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  RecordingDwgFiler filer(std::move(items));
  filer.setController(&controller);
  into.dwgIn(&filer);
  EXPECT_EQ(filer.remaining(), 0u);
  return into;
}

// The names follow the flags, colour name first and then book. The flags have to announce exactly
// the names given, otherwise items remain and dwgIn reports a failure.
std::vector<DwgItem> trueColorItems(unsigned word, unsigned char flags, std::vector<const wchar_t*> names = {}) {
  std::vector<DwgItem> items = {DwgItem::ofInt(DwgItem::Int16, 0), DwgItem::ofInt(DwgItem::Int32, static_cast<int>(word)),
                                DwgItem::ofInt(DwgItem::UInt8, flags)};
  for (const wchar_t* name : names)
    items.push_back(DwgItem::ofText(QVDB::String(name)));
  return items;
}

TEST(CmColorDwg, ReadingRestoresWordAndAnnouncedNames) {
  // A stored ACI 256 reads as by layer.
  EXPECT_EQ(dwgIn(trueColorItems(0xC3000100u, 0), 25).color(), 0xC0000000u);
  EXPECT_EQ(dwgIn(trueColorItems(0xC2FF0000u, 3, {L"RED", L"B1"}), 25), namedColor(0xC2FF0000u, L"RED", L"B1"));
  // Names the flags do not announce keep what they were.
  const QVCmColor kept = dwgIn(trueColorItems(0xC3000003u, 0), 25, namedColor(0xC3000001u, L"OLD", L"BOOK"));
  EXPECT_EQ(kept.colorName(), QVDB::String(L"OLD"));
  EXPECT_EQ(kept.bookName(), QVDB::String(L"BOOK"));
  EXPECT_EQ(kept.colorIndex(), 3);
  // In the index form the special indexes turn into their own words: 0 into by block and, on the
  // next line, 257 into none.
  EXPECT_EQ(dwgIn({DwgItem::ofInt(DwgItem::Int16, 0)}, 23).color(), 0xC1000000u);
  EXPECT_EQ(dwgIn({DwgItem::ofInt(DwgItem::Int16, 257)}, 23).color(), 0xC8000000u);
}

// Indexes without a colour read from a file: by layer, with a warning, and
// the object that holds the colour still loads.
TEST(CmColorDwg, IndexesWithoutAColourReadAsByLayer) {
  // The rows cover an index above the range, a negative one and one inside a colour word, where
  // 0x1000 is 4096. Each is replaced by 256, which means by layer.
  const struct {
    const char* label;
    std::vector<DwgItem> items;
    int version;
  } cases[] = {
      {"index form 258", {DwgItem::ofInt(DwgItem::Int16, 258)}, 23},
      {"index form negative", {DwgItem::ofInt(DwgItem::Int16, -3)}, 21},
      {"true-colour form", trueColorItems(0xC3001000u, 0), 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Emptied for every row, so each bad index has to produce a warning of its own.
    qvtest::clearLoggedLines();
    EXPECT_EQ(dwgIn(c.items, c.version).color(), 0xC0000000u);
    EXPECT_TRUE(qvtest::logged("core", "has no colour; it is read as 256"));
  }
  short index = 300;
  // The index is corrected in place. 300 and -1 become 256, while 257 is valid and stays. The
  // member and the free function follow the same rule, and both accept null for the other two
  // arguments.
  QVCmColor::fixColorIndex(index, nullptr, nullptr);
  EXPECT_EQ(index, 256);
  index = 257;
  QVCmColor::fixColorIndex(index, nullptr, nullptr);
  EXPECT_EQ(index, 257);
  index = -1;
  fixColorIndex(index, nullptr, nullptr);
  EXPECT_EQ(index, 256);
}

// --- DXF

Lines dxfOut(const QVCmColor& color, int version, int offset = 0) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  RecordingDxfFiler filer;
  filer.setController(&controller);
  // The offset is added to the group code, so an offset of 2 files the index under 64 instead of
  // 62.
  color.dxfOut(&filer, offset);
  return filer.lines();
}

TEST(CmColorDxf, GroupsWrittenPerVersionAndMethod) {
  // The index group is present in every row. A true colour adds 420 from version 25 in these
  // cases, holding the word without its method byte: 0xFF8000 is 16744448. A named one adds 430
  // with the dictionary key. Version 23 keeps only the nearest index.
  const struct {
    const char* label;
    QVCmColor color;
    int version;
    int offset;
    Lines lines;
  } cases[] = {
      {"by layer", QVCmColor(), 33, 0, {"62 Int16 256"}},
      {"true colour", namedColor(0xC2FF8000u, nullptr, nullptr), 25, 0, {"62 Int16 30", "420 Int32 16744448"}},
      {"named true colour", namedColor(0xC2FF0000u, L"RED 1", nullptr), 25, 0,
       {"62 Int16 1", "420 Int32 16711680", "430 String UNNAMED$RED 1"}},
      {"true colour in an older file", namedColor(0xC2FF0000u, L"RED", nullptr), 23, 0, {"62 Int16 1"}},
      {"offset", namedColor(0xC3000005u, nullptr, nullptr), 33, 2, {"64 Int16 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(dxfOut(c.color, c.version, c.offset), c.lines);
  }
}

TEST(CmColorDxf, OptionalGroupsReadWithTheLookAhead) {
  const struct {
    const char* label;
    std::vector<DxfItem> items;
    // When set, the value of group 420 gets the true-colour method, giving 0xC2FF0000. Otherwise
    // it is stored bare as 0x00FF0000, without a method.
    bool forceByColor;
    unsigned word;
    const wchar_t* name;
    const wchar_t* book;
    // The number of items still unread. A group that does not belong to the colour is left for the
    // next reader, so it counts as 1 here.
    size_t left;
  } cases[] = {
      {"index", {DxfItem::ofInt(62, 5, "Int16"), DxfItem::ofInt(8, 0, "Int16")}, true, 0xC3000005u, L"", L"", 1},
      // The end of the object ends the reading: the names stay.
      {"forced true colour", {DxfItem::ofInt(420, 0xFF0000)}, true, 0xC2FF0000u, L"OLD", L"BOOK", 0},
      {"bare value", {DxfItem::ofInt(420, 0xFF0000)}, false, 0x00FF0000u, L"OLD", L"BOOK", 0},
      {"with its key",
       {DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0xFF0000), DxfItem::ofText(430, QVDB::String(L"B1$RED"))},
       true, 0xC2FF0000u, L"RED", L"B1", 0},
      // An index without a colour reads as by layer.
      {"index 300", {DxfItem::ofInt(62, 300, "Int16")}, true, 0xC0000000u, L"OLD", L"BOOK", 0},
      // Without 62 the word stays; the next group stops the reading.
      {"other group first", {DxfItem::ofText(100, QVDB::String(L"AcDbX"))}, true, 0xC1000000u, L"OLD", L"BOOK", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDxfFiler filer(c.items);
    // A by-block colour with names, different from every expected result but the last, shows which
    // parts the reading left alone. The names are emptied only where another group follows the
    // index; at the end of the object they stay.
    QVCmColor color = namedColor(0xC1000000u, L"OLD", L"BOOK");
    color.dxfIn(&filer, 0, c.forceByColor);
    EXPECT_EQ(color.color(), c.word);
    EXPECT_EQ(color.colorName(), QVDB::String(c.name));
    EXPECT_EQ(color.bookName(), QVDB::String(c.book));
    EXPECT_EQ(filer.remaining(), c.left);
  }
}

// The index a record files beside a true colour (62 before 420 in DXF, the
// index word of the DWG form) is its own: it goes back out in its place in
// DXF and in both DWG forms. Without one the nearest index is written and
// the index word stays 0, and a change of the colour drops it.
TEST(CmColorFiles, TheRecordsOwnIndexBesideATrueColourGoesBackOut) {
  // Reads with the true-colour method forced, so 0xFF8000 becomes the word 0xC2FF8000, the same
  // one the DWG rows supply.
  const auto fromDxf = [](std::vector<DxfItem> items) {
    RecordingDxfFiler filer(std::move(items));
    QVCmColor color;
    color.dxfIn(&filer, 0, true);
    return color;
  };
  // Version 25 selects the form with the colour word, so the first item is the index word beside
  // it, where 0 means that the record has none.
  const auto fromDwg = [](short index, unsigned word) {
    return dwgIn({DwgItem::ofInt(DwgItem::Int16, index), DwgItem::ofInt(DwgItem::Int32, static_cast<int>(word)),
                  DwgItem::ofInt(DwgItem::UInt8, 0)},
                 25);
  };
  // Index 5 is deliberately not the nearest one to this orange, which is 30, so the output tells
  // whether the record's own index was kept or a new one was worked out.
  const Lines orangeOwn = {"62 Int16 5", "420 Int32 16744448"};
  const Lines orangeNearest = {"62 Int16 30", "420 Int32 16744448"};
  const Lines wordWithOwn = {"Int16 5", "Int32 -1023442944", "UInt8 0"};
  const Lines wordAlone = {"Int16 0", "Int32 -1023442944", "UInt8 0"};
  const struct {
    const char* label;
    // A function and not a finished colour, so the reading happens inside the loop, where a
    // failure is reported with its row's label.
    std::function<QVCmColor()> read;
    Lines dxf;
    Lines dwg;
    // The index form has room for one number only: the record's own index where there is one,
    // otherwise the nearest. For the plain index colour in the last row, the index word of the
    // longer form stays 0, since the colour word already holds the 5.
    Lines indexForm;
  } cases[] = {
      {"DXF 62 before 420", [&] { return fromDxf({DxfItem::ofInt(62, 5, "Int16"), DxfItem::ofInt(420, 0xFF8000)}); },
       orangeOwn, wordWithOwn, {"Int16 5"}},
      {"the DWG index word", [&] { return fromDwg(5, 0xC2FF8000u); }, orangeOwn, wordWithOwn, {"Int16 5"}},
      {"DWG without an index word", [&] { return fromDwg(0, 0xC2FF8000u); }, orangeNearest, wordAlone, {"Int16 30"}},
      {"DXF 420 alone", [&] { return fromDxf({DxfItem::ofInt(420, 0xFF8000)}); }, orangeNearest, wordAlone,
       {"Int16 30"}},
      {"the colour changed after reading",
       [&] {
         QVCmColor color = fromDxf({DxfItem::ofInt(62, 5, "Int16"), DxfItem::ofInt(420, 0xFF0000)});
         // The record was pure red with its own index 5. Setting green to 0x80 turns it into the
         // same orange as in the other rows, so the expected lines match and only the loss of the
         // 5 is tested.
         color.setGreen(0x80);
         return color;
       },
       orangeNearest, wordAlone, {"Int16 30"}},
      {"an index colour", [&] { return fromDxf({DxfItem::ofInt(62, 5, "Int16")}); }, {"62 Int16 5"},
       {"Int16 0", "Int32 -1023410171", "UInt8 0"}, {"Int16 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QVCmColor color = c.read();
    EXPECT_EQ(dxfOut(color, 33), c.dxf);
    EXPECT_EQ(dwgOut(color, 33, false), c.dwg);
    // The same colour written for an older version: it falls back to the index form without being
    // read again.
    EXPECT_EQ(dwgOut(color, 23, false), c.indexForm);
  }
}

// --- XML

TEST(CmColorXml, OneChildWithValueNameMethodAndIndex) {
  qvtest::RecordingXmlFiler filer;
  // Both colours go to one filer, so the list also shows that each gets a child under the name
  // passed in. The name is written as the dictionary key B1$RED and is missing for the colour
  // without names. The method is the top byte of the word, and the index is the nearest one for
  // red, 1, and 0x100 (256) for by layer.
  namedColor(0xC2FF0000u, L"RED", L"B1").xmlOut(filer, 0, L"Color");
  QVCmColor().xmlOut(filer, 0, L"Plain");
  EXPECT_EQ(filer.lines(), (Lines{
                               "child Color",
                               "Color WriteUInt32Hex value=0xC2FF0000 code=-1 inline",
                               "Color WriteString colorName=B1$RED code=-1 inline",
                               "Color WriteUInt8Hex method=0xC2 code=-1 inline",
                               "Color WriteUInt16Hex index=0x1 code=-1 inline",
                               "child Plain",
                               "Plain WriteUInt32Hex value=0xC0000000 code=-1 inline",
                               "Plain WriteUInt8Hex method=0xC0 code=-1 inline",
                               "Plain WriteUInt16Hex index=0x100 code=-1 inline",
                           }));
  // A refused child writes nothing.
  qvtest::RecordingXmlFiler refusing({L"Color"});
  QVCmColor().xmlOut(refusing, 0, L"Color");
  // Only the refusal itself is recorded; the value, method and index must not end up in the parent
  // element.
  EXPECT_EQ(refusing.lines(), (Lines{"refused Color"}));
}

}  // namespace
