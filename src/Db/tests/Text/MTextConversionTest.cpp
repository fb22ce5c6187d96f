// What a multi-line text takes back on load: the round-trip records of its
// extension dictionary (checksum hit and miss, the erased helpers), the
// sections of its "ACAD" extended data (applied, cut out, malformed, damaged
// so that the conversion throws), the column rules of older versions and the
// decoded escapes.
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "Database/DatabaseImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvFuzzFindings.h"
#include "QvLogCapture.h"
#include "support/DxfLoading.h"
#include "support/EntityDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

QVDbMTextImpl* implOf(QVDbMText* text) { return QVDbMTextImpl::getImpl(text); }

// Each item becomes one "code value" string, as in "1070 7", and the application item "1001 ACAD"
// comes first, so expected lists start with it. The strings are made before relRb frees the chain
// that xData handed over.
Lines acadData(const QVDbObject& object) {
  resbuf* chain = object.xData(L"ACAD");
  Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

// C++ does not turn an int into an enum by itself; the cast lets the cases give versions as plain
// numbers on either side of a rule, such as 21 and 22.
QVDB::AcDbDwgVersion v(int version) { return static_cast<QVDB::AcDbDwgVersion>(version); }

// GoogleTest builds the fixture anew for each test, so each starts with its own drawing. The log
// is shared by the process and has to be emptied in SetUp, or a line from an earlier test could
// satisfy qvtest::logged.
class MTextConversion : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  // A null owner means model space. Contents and height go straight into the renderer once the
  // text is in the database, so escapes and field codes stand there as a file would have left them
  // until convertOnLoad runs. The status is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  QVDbMText* add(const wchar_t* contents, QVDbObjectId owner = QVDbObjectId()) {
    auto* text = new QVDbMText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, owner.isNull() ? drawing.modelSpace : owner), QVDB::eOk);
    implOf(text)->renderer().Contents = contents;
    implOf(text)->renderer().Height = 2.0;
    return text;
  }
  // Files the given entity under the owner, or a new line when none is given. Tests choose the
  // owner to place an entity inside or outside the text's own block.
  QVDbEntity* addLine(QVDbObjectId owner, QVDbEntity* entity = nullptr) {
    QVDbEntity* line = entity != nullptr ? entity : new QVDbLine;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, line, owner), QVDB::eOk);
    return line;
  }
  // The extension dictionary is made for the first record and reused by later ones, so one text
  // can carry both a contents record and a strike record.
  QVDbXrecord* record(QVDbMText* text, const wchar_t* name, qvtest::ChainBuilder& chain) {
    if (text->extensionDictionary().isNull()) {
      EXPECT_EQ(text->createExtensionDictionary(), QVDB::eOk);
    }
    QVDbXrecord* xrecord = text->createXrecord(name, QVDB::kDrcIgnore);
    EXPECT_NE(xrecord, nullptr);
    // A builder to which nothing was added has a null chain, which must not be dereferenced. The
    // record then stays without data, the state AnEmptyRecordIsErased needs.
    if (chain.chain() != nullptr) {
      EXPECT_EQ(xrecord->setFromRbChain(*chain.chain(), &drawing.db), QVDB::eOk);
    }
    return xrecord;
  }
  qvtest::EntityDrawing drawing;
};

// --- round-trip records

TEST_F(MTextConversion, ARoundTripRecordReplacesTheContentsOnlyWhenItsChecksumMatches) {
  // The 8-bit case computes its sum from the contents in code page 1252, so the drawing has to
  // name the same page for the sums to agree.
  QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  struct Case {
    const char* what;
    int version;
    // The checksum the record holds, from the contents as read.
    std::function<double(const QVDB::String&)> sum;
    bool replaced;
  };
  // Version 31 is matched by the wide sum and version 25 by the 8-bit one. The last case is off by
  // just 1.0, so a sum that is merely close must not count as a match.
  const Case cases[] = {
      {"wide checksum", 31, [](const QVDB::String& s) { return QVCharMapper::getCheckSumUnicode(s); }, true},
      {"8-bit checksum in the drawing's code page", 25,
       [](const QVDB::String& s) { return QVCharMapper::getCheckSumAnsi(AnsiString(s, QVDB::CODE_PAGE_ANSI_1252)); },
       true},
      {"another text's checksum", 31, [](const QVDB::String& s) { return QVCharMapper::getCheckSumUnicode(s) + 1.0; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Code page 1252 has the e with acute but no omega. The question mark stands where the omega
    // was lost, and the record below brings it back.
    QVDbMText* text = add(L"caf\u00E9 ?");
    qvtest::ChainBuilder chain;
    chain.text(1, L"caf\u00E9 ").text(1, QVDB::String(L"\u03A9") + QVDB::String(1, L'\0'))
        .real(40, c.sum(QVDB::String(L"caf\u00E9 ?")));
    record(text, L"ACAD_MTEXT_RT", chain);
    text->convertOnLoad(QVDB::kDwg, v(c.version));
    EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), c.replaced ? L"caf\u00E9 \u03A9" : L"caf\u00E9 ?");
    // After a replacement the contents as read are not lost: they move to the spare text, question
    // mark included.
    if (c.replaced) {
      EXPECT_EQ(std::wstring(implOf(text)->spareText().c_str()), L"caf\u00E9 ?");
    }
    // This runs for all three cases, so a record that was used stays in the dictionary as well as
    // one that did not match. An empty record is treated differently, as the next test shows.
    QVDbDictionary* dictionary = text->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->has(L"ACAD_MTEXT_RT")) << "a record that does not match stays";
  }
}

TEST_F(MTextConversion, AnEmptyRecordIsErased) {
  QVDbMText* text = add(L"x");
  qvtest::ChainBuilder empty;
  QVDbXrecord* xrecord = record(text, L"ACAD_MTEXT_RT", empty);
  // The id is taken before the conversion, because the record is to be erased by it and the
  // pointer should not be used afterwards.
  const QVDbObjectId id = xrecord->objectId();
  text->convertOnLoad(QVDB::kDwg, v(31));
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"x");
}

// A field of the drawing made from the code.
QVDbField* postedField(QVDbDatabase& db, const wchar_t* code, int flags = 0) {
  auto* field = new QVDbField;
  EXPECT_EQ(field->setFieldCode(code, flags), QVDB::eOk);
  // Posting files the field in the database, which gives it the object id and handle that a
  // record's 360 item or a setField check refers to.
  EXPECT_EQ(field->postInDatabase(&db), QVDB::eOk);
  return field;
}

// Gives the stored code, in which children appear as placeholders such as %<\_FldIdx 0>%, not the
// evaluated text. A null field yields "(none)", so a failed comparison prints instead of crashing.
std::wstring codeOf(QVDbField* field) {
  return field != nullptr ? std::wstring(QVDbFieldImpl::getImpl(field)->fieldCode.c_str()) : L"(none)";
}

// The contents become "new" in all four cases; what differs is the field. The object named by the
// record is attached when it is a field flagged as a text field. Otherwise the text keeps its
// former field, or none if it had none.
TEST_F(MTextConversion, ATextFieldInARoundTripRecordBecomesTheTextsField) {
  enum class Named { TextField, OtherField, Line };
  struct Case {
    const char* what;
    Named named;
    bool formerField;
    bool attached;
  };
  const Case cases[] = {
      {"a text field", Named::TextField, false, true},
      {"a text field replaces the former one", Named::TextField, true, true},
      {"a field of another kind", Named::OtherField, true, false},
      {"no field", Named::Line, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbMText* text = add(L"old");
    QVDbObjectId former;
    if (c.formerField) {
      // The qualified call runs the base class's setField itself, even if the text class has one
      // of its own. The id of the filed field comes back in former.
      ASSERT_EQ(text->QVDbObject::setField(L"TEXT", postedField(drawing.db, L"%<\\AcVar Date>%"), former), QVDB::eOk);
    }
    QVDbObjectId named;
    // A line has a valid handle but is no field, so the conversion must cope with an object of the
    // wrong class without throwing.
    if (c.named == Named::Line)
      named = addLine(drawing.modelSpace)->objectId();
    else
      named = postedField(drawing.db, c.named == Named::TextField ? L"on %<\\AcVar Date>%" : L"%<\\AcVar Time>%",
                          c.named == Named::TextField ? QVDbField::kTextField : 0)
                  ->objectId();
    qvtest::ChainBuilder chain;
    // The sum is that of "old", the contents as read, so the record matches and its contents are
    // taken in every case. Any difference in the field then comes from the named object alone.
    chain.text(1, L"new").handle(360, named.handle()).real(40, QVCharMapper::getCheckSumUnicode(L"old"));
    record(text, L"ACAD_MTEXT_2013_RT", chain);
    EXPECT_NO_THROW(text->convertOnLoad(QVDB::kDwg, v(31)));
    EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"new");
    const QVDbObjectId now = text->getField(QVDB::String(L"TEXT"));
    // When nothing is attached, the expected id is the former field's. In the line case former was
    // not set, so a null id is expected.
    EXPECT_EQ(now, c.attached ? named : former);
    if (c.attached && c.formerField) {
      EXPECT_TRUE(former.isErased()) << "nothing owns the field it replaced";
    }
  }
}

// Merging the columns joins their field codes too. A column without a field adds its contents as
// plain text: "first " plus the second code gives "first on %<\_FldIdx 0>%". When both have
// fields, the second column's child moves behind the first's, so its placeholder changes from
// index 0 to 1.
TEST_F(MTextConversion, ColumnFieldsJoinTheTextsField) {
  struct Case {
    const char* what;
    const wchar_t* ownCode;  // null: the first column has no field
    const wchar_t* columnCode;
    std::wstring code;
    int children;
  };
  const Case cases[] = {
      {"only the second column has a field", nullptr, L"on %<\\AcVar Date>%", L"first on %<\\_FldIdx 0>%", 1},
      {"both columns have fields", L"at %<\\AcVar Time>% ", L"on %<\\AcVar Date>%",
       L"at %<\\_FldIdx 0>% on %<\\_FldIdx 1>%", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbMText* text = add(L"first ");
    QVDbObjectId stored;
    if (c.ownCode != nullptr) {
      ASSERT_EQ(text->QVDbObject::setField(L"TEXT", postedField(drawing.db, c.ownCode, QVDbField::kTextField), stored),
                QVDB::eOk);
    }
    QVDbMText* second = add(L"second");
    QVDbField* columnField = postedField(drawing.db, c.columnCode, QVDbField::kTextField);
    ASSERT_EQ(second->QVDbObject::setField(L"TEXT", columnField, stored), QVDB::eOk);
    QVDbField* moved = nullptr;
    // The child's id is noted before the conversion erases the second text, so that it can be
    // compared with the merged field's last child.
    ASSERT_EQ(columnField->getChild(0, moved, QVDB::kForRead), QVDB::eOk);
    const QVDbObjectId movedId = moved->objectId();
    qvtest::ChainBuilder chain;
    chain.app(L"ACAD")
        .text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 75).int16(1070, 1).int16(1070, 76).int16(1070, 2)
        .text(1000, L"ACAD_MTEXT_COLUMN_INFO_END")
        .text(1000, L"ACAD_MTEXT_COLUMNS_BEGIN").int16(1070, 47).int16(1070, 1).handle(1005, second->GetDbHandle())
        .text(1000, L"ACAD_MTEXT_COLUMNS_END");
    text->setXData(chain.chain());
    EXPECT_NO_THROW(text->convertOnLoad(QVDB::kDwg, v(25)));
    EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"first second");
    EXPECT_TRUE(second->objectId().isErased());
    QVDbField* field = text->getField(QVDB::String(L"TEXT"), QVDB::kForRead);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isTextField());
    EXPECT_EQ(codeOf(field), c.code);
    // The count has to be right before the last child is fetched by index children - 1. That child
    // is the column's: index 0 in the first case, 1 in the second.
    ASSERT_EQ(field->childCount(), c.children);
    QVDbField* last = nullptr;
    ASSERT_EQ(field->getChild(c.children - 1, last, QVDB::kForRead), QVDB::eOk);
    EXPECT_EQ(last->objectId(), movedId) << "the column's child moved, it was not copied";
    EXPECT_FALSE(movedId.isErased());
  }
}

TEST_F(MTextConversion, StrikeIdsEraseOnlyEntitiesOfTheTextsOwnBlock) {
  QVDbMText* text = add(L"old");
  QVDbEntity* sibling = addLine(drawing.modelSpace);
  QVDbEntity* foreign = addLine(drawing.paperSpace);
  qvtest::ChainBuilder chain;
  chain.text(1, L"new").real(40, QVCharMapper::getCheckSumUnicode(L"old"));
  record(text, L"ACAD_MTEXT_2013_RT", chain);
  // The two lines differ just in their block. The one in model space beside the text is erased;
  // the one in paper space survives and the refusal is logged.
  qvtest::ChainBuilder strike;
  strike.handle(340, sibling->GetDbHandle()).handle(340, foreign->GetDbHandle());
  record(text, L"ACAD_MTEXT_STRIKE_RT", strike);
  text->convertOnLoad(QVDB::kDwg, v(31));
  EXPECT_TRUE(sibling->objectId().isErased());
  EXPECT_FALSE(foreign->objectId().isErased());
  EXPECT_TRUE(qvtest::logged("core", "outside the block"));
}

// --- extended-data sections

TEST_F(MTextConversion, LineSpacingIsTakenWhereTheFileHasNoFieldOfItsOwn) {
  struct Case {
    QVDB::SaveFileType type;
    int version;
    double factor;
  };
  // The spacing of 2.0 is taken from DWG at version 21. DXF at 21 and DWG at 22 keep the default
  // 1.0, yet the section is cut out in all three cases.
  for (const Case& c : {Case{QVDB::kDwg, 21, 2.0}, Case{QVDB::kDxf, 21, 1.0}, Case{QVDB::kDwg, 22, 1.0}}) {
    SCOPED_TRACE(c.version);
    QVDbMText* text = add(L"x");
    qvtest::ChainBuilder chain;
    // Items before and behind the section show that the cut takes exactly the range from
    // MTEXTBEGIN to MTEXTEND and joins the rest.
    chain.app(L"ACAD").text(1000, L"Kept").text(1000, L"MTEXTBEGIN").int16(1070, 44).real(1040, 2.0)
        .int16(1070, 73).int16(1070, 2).text(1000, L"MTEXTEND").int16(1070, 7);
    text->setXData(chain.chain());
    text->convertOnLoad(c.type, v(c.version));
    EXPECT_EQ(implOf(text)->lineSpacingFactor(), c.factor);
    EXPECT_EQ(acadData(*text), (Lines{"1001 ACAD", "1000 Kept", "1070 7"})) << "the section is cut out";
  }
}

TEST_F(MTextConversion, SectionsAreAppliedByTheirKeys) {
  QVDbMText* text = add(L"x");
  // Both polylines are named in the borders section, but just the one in the text's own block is
  // erased, the same rule as for strike ids.
  QVDbEntity* frame = addLine(drawing.modelSpace, new QVDbPolyline);
  QVDbEntity* foreignFrame = addLine(drawing.paperSpace, new QVDbPolyline);
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD")
      .text(1000, L"ACAD_MTEXT_BBRT").int16(1070, 46).real(1040, 1.25).int16(1070, 91).int32(1071, 1)
      .int16(1070, 64).int32(1071, static_cast<int>(0xC3000005u)).text(1000, L"ACAD_MTEXT_BERT")
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 75).int16(1070, 1).int16(1070, 76).int16(1070, 3)
      .int16(1070, 48).real(1040, 10.0).int16(1070, 49).real(1040, 1.0).int16(1070, 50).int16(1070, 0)
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_END")
      .text(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").int16(1070, 46).real(1040, 12.0)
      .text(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END")
      .text(1000, L"ACAD_MTEXT_TEXT_BORDERS_BEGIN").int16(1070, 80).int16(1070, 16)
      .int16(1070, 5).handle(1005, frame->GetDbHandle()).int16(1070, 5).handle(1005, foreignFrame->GetDbHandle())
      .text(1000, L"ACAD_MTEXT_TEXT_BORDERS_END");
  text->setXData(chain.chain());
  text->convertOnLoad(QVDB::kDwg, v(21));
  const QVDbMTextImpl* m = implOf(text);
  EXPECT_EQ(m->background().BackgroundScaleFactor, 1.25);
  EXPECT_EQ(m->background().BackgroundFlags, QVBackgroundData::kFillOn | QVBackgroundData::kTextFrame);
  EXPECT_EQ(m->background().BackgroundColor.color(), 0xC3000005u);
  EXPECT_EQ(m->columns().ColumnType, 1);
  EXPECT_EQ(m->columns().NumColumns, 3);
  EXPECT_EQ(m->columns().ColWidth, 10.0);
  EXPECT_EQ(m->renderer().RefRectHeight, 12.0);
  EXPECT_TRUE(frame->objectId().isErased());
  EXPECT_FALSE(foreignFrame->objectId().isErased());
  // Only the column values stay, for saves to versions without columns.
  EXPECT_EQ(acadData(*text).size(), 13u);
  // The 13 items are the application item, the begin and end strings, and five key and value pairs
  // (75, 76, 48, 49, 50). With the other sections gone, the column section follows directly behind
  // the application item.
  EXPECT_EQ(acadData(*text)[1], "1000 ACAD_MTEXT_COLUMN_INFO_BEGIN");
}

// read calls one section reader, which moves the cursor passed by reference; build makes the chain
// it reads.
struct MalformedCase {
  const char* what;
  std::function<QVDB::ErrorStatus(QVDbMTextImpl&, resbuf*&)> read;
  std::function<void(qvtest::ChainBuilder&)> build;
  // The description of the item the cursor stands on.
  std::string at;
};

// The readers are called directly, since convertOnLoad would hide their status and the cursor's
// place. A key that is unknown or lacks its value leaves the cursor on the key; a value of the
// wrong type leaves it on the value.
TEST_F(MTextConversion, MalformedPairsStopTheReaderOnTheItemAtFault) {
  using B = qvtest::ChainBuilder;
  const MalformedCase cases[] = {
      {"line spacing, no key", [](QVDbMTextImpl& t, resbuf*& c) {
         return processLineSpacingRoundTripXData(t, c, true); },
       [](B& b) { b.text(1000, L"MTEXTBEGIN").real(1040, 2.0).text(1000, L"MTEXTEND"); }, "1040 2"},
      {"background, value missing", [](QVDbMTextImpl& t, resbuf*& c) { return processBackgroundRoundTripXData(t, c, true); },
       [](B& b) { b.text(1000, L"ACAD_MTEXT_BBRT").int16(1070, 46); }, "1070 46"},
      {"column heights not reals",
       [](QVDbMTextImpl& t, resbuf*& c) { return processColumnsInfoRoundTripXData(t, c, true); },
       [](B& b) {
         // Key 50 announces two heights. The first is the real 1.0, but an integer stands where
         // the second should be, so the reader stops on "1070 3".
         b.text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 50).int16(1070, 2).real(1040, 1.0).int16(1070, 3);
       },
       "1070 3"},
      {"defined height not a real", [](QVDbMTextImpl& t, resbuf*& c) { return processHeightRoundTripXData(t, c, true); },
       [](B& b) { b.text(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").int16(1070, 46).int16(1070, 12); }, "1070 12"},
      {"text borders, unknown key",
       [](QVDbMTextImpl& t, resbuf*& c) { return processTextBordersRoundTripXData(t, c, true); },
       [](B& b) { b.text(1000, L"ACAD_MTEXT_TEXT_BORDERS_BEGIN").int16(1070, 99).int16(1070, 1); }, "1070 99"},
      {"column texts, value missing", [](QVDbMTextImpl& t, resbuf*& c) { return processColumnsRoundTripXData(t, c, true); },
       [](B& b) { b.text(1000, L"ACAD_MTEXT_COLUMNS_BEGIN").int16(1070, 46); }, "1070 46"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbMText* text = add(L"x");
    qvtest::ChainBuilder chain;
    c.build(chain);
    resbuf* cursor = chain.chain();
    EXPECT_EQ(c.read(*implOf(text), cursor), QVDB::eInvalidResBuf);
    ASSERT_NE(cursor, nullptr);
    // describeChain follows the chain to its end, so the item is cut off from its successors while
    // it is described. The link is put back afterwards, or the rest would be lost to the builder's
    // chain.
    resbuf* next = cursor->next;
    cursor->next = nullptr;
    EXPECT_EQ(qvtest::describeChain(cursor), Lines{c.at});
    cursor->next = next;
  }
}

TEST_F(MTextConversion, AMalformedSectionIsCutOutAndItsValuesReset) {
  QVDbMText* text = add(L"x");
  // Starting from 3.0 proves a reset: the expected 1.0 is neither the value set here nor the 2.0
  // in the section.
  implOf(text)->renderer().LineSpacingFactor = 3.0;
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD").text(1000, L"MTEXTBEGIN").real(1040, 2.0).text(1000, L"MTEXTEND").text(1000, L"After");
  text->setXData(chain.chain());
  text->convertOnLoad(QVDB::kDwg, v(21));
  EXPECT_EQ(implOf(text)->lineSpacingFactor(), 1.0);
  EXPECT_EQ(acadData(*text), (Lines{"1001 ACAD", "1000 After"}));
}

// A background colour of no colour method makes the conversion throw, as
// in a damaged R14 drawing: the load logs it, the text keeps its data as read
// and nothing the conversion took is left behind (under AddressSanitizer the
// child process of each case checks for leaks).
TEST(MTextDamagedData, ATextWhoseSectionThrowsKeepsItsDataAndLeaksNothing) {
  qvtest::registerObjectClasses();
  // The expected data equals the whole input, section included. A reader that returns an error
  // gets its section cut out, while one that throws leaves the data untouched.
  const Lines damaged = {"1001 ACAD", "1000 ACAD_MTEXT_BBRT", "1070 64", "1071 1", "1000 ACAD_MTEXT_BERT"};
  struct Case {
    const char* what;
    // Loads the text; its "ACAD" data afterwards.
    std::function<Lines()> load;
  };
  const Case cases[] = {
      {"R14 DWG conversion",
       [] {
         qvtest::EntityDrawing drawing;
         auto* text = new QVDbMText;
         QVDbObjectId id;
         EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
         qvtest::ChainBuilder chain;
         chain.app(L"ACAD").text(1000, L"ACAD_MTEXT_BBRT").int16(1070, 64).int32(1071, 1)
             .text(1000, L"ACAD_MTEXT_BERT");
         text->setXData(chain.chain());
         text->convertOnLoad(QVDB::kDwg, QVDB::kDHL_1014);
         return acadData(*text);
       }},
      {"R14 DXF file",
       [] {
         // The same damaged section as above, now through the DXF reader. Handle A000 is
         // hexadecimal and is how the text is found after the read, which still has to end with
         // eOk.
         const std::vector<qvtest::DxfGroup> body = {
             {0, "SECTION"}, {2, "ENTITIES"}, {0, "MTEXT"}, {5, "A000"}, {100, "AcDbEntity"}, {8, "0"},
             {100, "AcDbMText"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "2.5"}, {41, "10.0"}, {71, "1"},
             {72, "1"}, {1, "text"}, {1001, "ACAD"}, {1000, "ACAD_MTEXT_BBRT"}, {1070, "64"}, {1071, "1"},
             {1000, "ACAD_MTEXT_BERT"}, {0, "ENDSEC"}};
         // Into the default drawing, which registers "ACAD" and holds layer 0.
         qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1014", {}, body), true);
         EXPECT_EQ(read.status, QVDB::eOk);
         QVDbObject* text = read.db != nullptr ? qvtest::objectOfHandle(*read.db, 0xA000) : nullptr;
         return text != nullptr ? acadData(*text) : Lines{"<no text>"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the line logged by the DWG case would satisfy the check for the DXF case.
    qvtest::clearLoggedLines();
    EXPECT_EQ(c.load(), damaged);
    EXPECT_TRUE(qvtest::logged("core", "convertOnLoad"));
    // The load runs a second time in a child process, so a crash or a leak report there becomes a
    // failed case with its fault text instead of ending the test run. Each load builds its own
    // drawing, so the two runs share none.
    const qvtest::ReplayOutcome outcome = qvtest::replayInChild([&c] {
      c.load();
      return 0;
    });
    EXPECT_TRUE(outcome.finished) << outcome.fault;
  }
}

TEST_F(MTextConversion, OlderDynamicColumnsWithoutAUsableHeightBecomeNone) {
  struct Case {
    std::vector<double> heights;
    int type;
  };
  // No height at all and 0.5 both turn the column type to 0, while 5.0 keeps type 2. The text
  // height set by add is 2.0, between the two.
  for (const Case& c : {Case{{}, 0}, Case{{0.5}, 0}, Case{{5.0}, 2}}) {
    QVDbMText* text = add(L"x");
    QVColumnsData& columns = implOf(text)->columns();
    columns.ColumnType = 2;
    for (double h : c.heights)
      columns.ColHeight.push_back(h);
    qvtest::ChainBuilder chain;
    chain.app(L"ACAD").text(1000, L"Other");
    text->setXData(chain.chain());
    text->convertOnLoad(QVDB::kDwg, v(24));
    EXPECT_EQ(implOf(text)->columns().ColumnType, c.type);
  }
}

TEST_F(MTextConversion, OlderColumnTextsMergeIntoOneText) {
  QVDbMText* text = add(L"first ");
  QVDbMText* second = add(L"second");
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD")
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 75).int16(1070, 1).int16(1070, 76).int16(1070, 2)
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_END")
      .text(1000, L"ACAD_MTEXT_COLUMNS_BEGIN").int16(1070, 47).int16(1070, 1).handle(1005, second->GetDbHandle())
      .text(1000, L"ACAD_MTEXT_COLUMNS_END");
  text->setXData(chain.chain());
  text->convertOnLoad(QVDB::kDwg, v(25));
  EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"first second");
  EXPECT_TRUE(second->objectId().isErased());
  // The link to the second text is gone along with the text itself, but the two pieces "first "
  // and "second" remain as the contents of the two columns.
  EXPECT_TRUE(implOf(text)->columns().ChildId.empty());
  EXPECT_EQ(implOf(text)->columns().ChildContent.size(), 2u);
}

// Column type 0 means no columns, so the count 1, width 13.0, gutter 1.0 and the single height
// given with it must all be cleared rather than kept as stray values.
TEST_F(MTextConversion, ColumnValuesWithoutColumnsAreDropped) {
  QVDbMText* text = add(L"x");
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD")
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 75).int16(1070, 0).int16(1070, 76).int16(1070, 1)
      .int16(1070, 48).real(1040, 13.0).int16(1070, 49).real(1040, 1.0).int16(1070, 50).int16(1070, 1)
      .real(1040, 0.0).text(1000, L"ACAD_MTEXT_COLUMN_INFO_END");
  text->setXData(chain.chain());
  text->convertOnLoad(QVDB::kDwg, v(25));
  const QVColumnsData& c = implOf(text)->columns();
  EXPECT_EQ(c.NumColumns, 0);
  EXPECT_EQ(c.ColWidth, 0.0);
  EXPECT_EQ(c.Gutter, 0.0);
  EXPECT_TRUE(c.ColHeight.empty());
}

TEST_F(MTextConversion, EscapesAreDecodedOnLoad) {
  // The doubled backslashes put the escapes into the contents as literal characters. D83D and DE00
  // are the two halves of a surrogate pair and must be decoded together into U+1F600, which is one
  // wide character where wchar_t has 32 bits and two where it has 16.
  QVDbMText* text = add(L"a\\U+00E9\\U+D83D\\U+DE00");
  text->convertOnLoad(QVDB::kDwg, v(25));
  EXPECT_EQ(std::wstring(implOf(text)->contents().c_str()), L"a\u00E9\U0001F600");
}

// At version 33 the line spacing section stays in the data as it is. The defined height section is
// removed without being applied, so the height remains 0.0 and not 12.0 as it becomes at version
// 21.
TEST_F(MTextConversion, NewerFilesLoseOnlyTheDefinedHeightSection) {
  QVDbMText* text = add(L"x");
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD").text(1000, L"MTEXTBEGIN").text(1000, L"MTEXTEND")
      .text(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN").int16(1070, 46).real(1040, 12.0)
      .text(1000, L"ACAD_MTEXT_DEFINED_HEIGHT_END");
  text->setXData(chain.chain());
  text->convertOnLoad(QVDB::kDwg, v(33));
  EXPECT_EQ(acadData(*text), (Lines{"1001 ACAD", "1000 MTEXTBEGIN", "1000 MTEXTEND"}));
  EXPECT_EQ(implOf(text)->renderer().RefRectHeight, 0.0);
}

}  // namespace
