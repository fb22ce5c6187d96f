// Extended data of a DXF file whose application the file names before its
// APPID table, or not at all: the loader keys it by the application's record
// once the tables are read, making the record where the file lacks it, so
// that a DWG save (which names applications by record) keeps the data.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/ResBufHelper.h>

#include "support/DxfLoading.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;
using Lines = std::vector<std::string>;

// The left side comes by value and is returned, so a chain of additions carries each temporary
// result on without copying the groups gathered so far. The order of the operands is the order of
// the groups in the file.
Groups operator+(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Groups section(const char* name, const Groups& content) {
  return Groups{{0, "SECTION"}, {2, name}} + content + Groups{{0, "ENDSEC"}};
}

// Group 70 states one record, which holds for the calls here: each table is given a single record.
Groups table(const char* name, const char* handle, const Groups& records) {
  return Groups{{0, "TABLE"}, {2, name}, {5, handle}, {100, "AcDbSymbolTable"}, {70, "1"}} + records +
         Groups{{0, "ENDTAB"}};
}

Groups appRecord(const char* handle, const char* name) {
  return {{0, "APPID"}, {5, handle}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbRegAppTableRecord"},
          {2, name},    {70, "0"}};
}

// A text style with the extended data the shared Graz drawing gives its
// styles.
Groups styleRecord(const Groups& xdata) {
  // The handle is hexadecimal text, so the cases look this record up as 0x11. The extended data
  // comes after the record's own groups, because a 1001 group opens it and the values that follow
  // belong to that application.
  return Groups{{0, "STYLE"},  {5, "11"},  {100, "AcDbSymbolTableRecord"}, {100, "AcDbTextStyleTableRecord"},
                {2, "Standard"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"},
                {42, "2.5"},    {3, "arial.ttf"}, {4, ""}} +
         xdata;
}

// Looked up as 0x30. As with the style, the extended data must stay at the end of the record.
Groups lineRecord(const Groups& xdata) {
  return Groups{{0, "LINE"},  {5, "30"},  {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbLine"},
                {10, "0.0"}, {20, "0.0"}, {30, "0.0"},       {11, "1.0"}, {21, "1.0"}, {31, "0.0"}} +
         xdata;
}

const Groups kObjects = section("OBJECTS", {{0, "DICTIONARY"}, {5, "C"}, {100, "AcDbDictionary"}, {281, "1"}});

Lines xdataOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObject* object = qvtest::objectOfHandle(db, handle);
  // A missing object is reported as a line of text, so the comparison in the test fails with a
  // readable message instead of a null access here.
  if (object == nullptr)
    return {"<no object>"};
  resbuf* chain = object->xData();
  Lines lines = qvtest::describeChain(chain);
  // The caller owns the chain that xData returns. It is released only after describeChain has
  // turned it into strings, which stay valid without it.
  relRb(chain);
  return lines;
}

bool hasApplication(QVDbDatabase& db, const wchar_t* name) {
  // The cast gives null for a null pointer as well as for an object of another type, so both count
  // as "no such application".
  auto* apps = dynamic_cast<QVDbRegAppTable*>(db.regAppTableId().openObject(QVDB::kForRead));
  return apps != nullptr && apps->has(name);
}

// Each body is read once, then written as DWG in two versions and as DXF, and the same expected
// lines must come back from the object after each of the four reads.
TEST(DxfXDataApplications, DataOfApplicationsNamedBeforeOrWithoutTheirRecordIsKept) {
  qvtest::registerObjectClasses();
  const Groups acadStyle = {{1001, "ACAD"}, {1000, "Arial"}, {1071, "0"}};
  const Lines acadLines = {"1001 ACAD", "1000 Arial", "1071 0"};
  struct Case {
    const char* what;
    Groups body;
    std::uint64_t handle;
    // The application whose record must be in the table after the first read, whether the file
    // brought it or the loader made it.
    const wchar_t* app;
    Lines expected;
  };
  // The third case joins both conditions: the style names FONTS before the APPID table is read,
  // and that table then holds only ACAD. Its record can therefore come from nowhere but the
  // loader.
  const Case cases[] = {
      {"style before the APPID table",
       section("TABLES", table("STYLE", "3", styleRecord(acadStyle)) + table("APPID", "9", appRecord("12", "ACAD"))) +
           kObjects,
       0x11, L"ACAD", acadLines},
      {"application the APPID table lacks",
       section("TABLES", table("APPID", "9", appRecord("12", "ACAD"))) +
           section("ENTITIES", lineRecord({{1001, "SURVEY"}, {1000, "point 7"}, {1040, "1.5"}})) + kObjects,
       0x30, L"SURVEY", {"1001 SURVEY", "1000 point 7", "1040 1.5"}},
      {"style before the APPID table that lacks the application",
       section("TABLES", table("STYLE", "3", styleRecord({{1001, "FONTS"}, {1070, "4"}})) +
                             table("APPID", "9", appRecord("12", "ACAD"))) +
           kObjects,
       0x11, L"FONTS", {"1001 FONTS", "1070 4"}},
      {"file without an APPID table", section("ENTITIES", lineRecord({{1001, "SURVEY"}, {1070, "2"}})) + kObjects,
       0x30, L"SURVEY", {"1001 SURVEY", "1070 2"}},
  };
  for (const Case& c : cases) {
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1027", {}, c.body));
    // An assertion, because the next line dereferences the database. A failure here also ends the
    // remaining cases.
    ASSERT_EQ(read.status, QVDB::eOk) << c.what;
    QVDbDatabase& db = *read.db;
    EXPECT_EQ(xdataOf(db, c.handle), c.expected) << c.what;
    EXPECT_TRUE(hasApplication(db, c.app)) << c.what;
    for (int version : {25, 33}) {
      qvtest::TempFile saved(".dwg");
      ASSERT_EQ(db.saveAs(saved.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
                QVDB::eOk)
          << c.what;
      // The saved file is read into a second database, so the lines compared come from the file
      // and not from what is still in memory.
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(saved.widePath().c_str()), QVDB::eOk) << c.what;
      EXPECT_EQ(xdataOf(copy, c.handle), c.expected) << c.what << ", DWG " << version;
    }
    qvtest::TempFile saved(".dxf");
    ASSERT_EQ(db.dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk) << c.what;
    qvtest::DxfRead back = qvtest::readDxfFile(saved.path());
    ASSERT_EQ(back.status, QVDB::eOk) << c.what;
    EXPECT_EQ(xdataOf(*back.db, c.handle), c.expected) << c.what << ", DXF";
  }
}

TEST(DxfXDataApplications, AnApplicationWithoutANameIsStillRefused) {
  qvtest::registerObjectClasses();
  // The nameless block is dropped together with its value 2, while the ACAD block behind it in the
  // same chain keeps its value 3. The read as a whole still reports success.
  const Groups body = section("TABLES", table("APPID", "9", appRecord("12", "ACAD"))) +
                      section("ENTITIES", lineRecord({{1001, ""}, {1070, "2"}, {1001, "ACAD"}, {1070, "3"}})) +
                      kObjects;
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1027", {}, body));
  ASSERT_EQ(read.status, QVDB::eOk);
  EXPECT_EQ(xdataOf(*read.db, 0x30), (Lines{"1001 ACAD", "1070 3"}));
}

}  // namespace

namespace {

// Application records are found by their names in either case: data set
// under a name that differs from the file's in case only (an R14 file's
// upper-case names, the engine's own spelling) replaces the application's
// one block instead of adding a second block of that application.
TEST(DxfXDataApplications, NamesThatDifferInCaseNameOneApplication) {
  qvtest::registerObjectClasses();
  const Groups body = section("TABLES", table("APPID", "9", appRecord("12", "SURVEYAPP"))) +
                      section("ENTITIES", lineRecord({{1001, "SURVEYAPP"}, {1000, "first"}})) + kObjects;
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1014", {}, body));
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbObject* line = qvtest::objectOfHandle(*read.db, 0x30);
  ASSERT_NE(line, nullptr);
  // setXData changes the object, so it has to be open for write first.
  line->upgradeOpen();
  qvtest::ChainBuilder chain;
  chain.app(L"SurveyApp").text(1000, L"second");
  ASSERT_EQ(line->setXData(chain.chain()), QVDB::eOk);
  // The name comes back as SURVEYAPP although the data was set under SurveyApp: the spelling is
  // that of the record. "first" is gone, so the block was replaced and not joined by another.
  EXPECT_EQ(xdataOf(*read.db, 0x30), (Lines{"1001 SURVEYAPP", "1000 second"}));
  qvtest::TempFile saved(".dwg");
  ASSERT_EQ(read.db->saveAs(saved.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(25), nullptr), QVDB::eOk);
  QVDbDatabase copy(false, true);
  ASSERT_EQ(copy.ReadFile(saved.widePath().c_str()), QVDB::eOk);
  EXPECT_EQ(xdataOf(copy, 0x30), (Lines{"1001 SURVEYAPP", "1000 second"}));
}

}  // namespace
