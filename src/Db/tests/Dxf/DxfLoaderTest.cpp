// The DXF loader on hand-written files: versions and refusals, sections,
// entities and their owners, handles used twice, the classes a file without
// a CLASSES section registers, and the placeholders' choice of class.
#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfBase.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Database/StartupClasses.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

// Wraps the content in a SECTION head and an ENDSEC and adds no EOF, so a text made by dxfLines
// alone has to append one. A section may hold whole tables, records or stray groups, since nothing
// here looks at the content.
Groups section(const char* name, const Groups& content) {
  Groups out = {{0, "SECTION"}, {2, name}};
  out.insert(out.end(), content.begin(), content.end());
  out.push_back({0, "ENDSEC"});
  return out;
}

// Joins two group lists. The left one is taken by value, so a chain of + grows a copy and leaves
// both operands as they were. A braced list cannot stand beside + in C++, which is why the calls
// spell out Groups{{...}}.
Groups operator+(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A line from (x, 0, 0) to (1, 1, 0). The tests tell lines apart by the start's x, which
// std::to_string writes with six decimals, so whole numbers such as 5.000000 read back exactly and
// can be compared with ==. The owner goes into group 330, and "0" there puts the line into model
// space.
Groups line(const char* handle, const char* owner, double x) {
  return {{0, "LINE"},  {5, handle},   {330, owner},           {100, "AcDbEntity"}, {8, "0"},
          {100, "AcDbLine"}, {10, std::to_string(x)}, {20, "0.0"}, {30, "0.0"}, {11, "1.0"},
          {21, "1.0"},  {31, "0.0"}};
}

// Gives null both for a handle without an object and for an object that is no line. The loops that
// count lines over a range of handles rely on that and need no other check.
QVDbLine* lineOf(QVDbDatabase& db, std::uint64_t handle) {
  return dynamic_cast<QVDbLine*>(qvtest::objectOfHandle(db, handle));
}

// The numbers do not follow the order of the strings: AC1500 gives 22, between AC1014 with 21 and
// AC1015 with 23, so versions are to be compared by number and not by text. A lower-case letter, a
// trailing space, an empty string and the unlisted AC1003 all give 32766.
TEST(DxfLoader, VersionStringsAreExact) {
  static const struct {
    const char* text;
    int version;
  } kCases[] = {{"AC1.50", 0},   {"AC1009", 16}, {"AC1012", 19}, {"AC1013", 20}, {"AC1014", 21},
                {"AC1500", 22},  {"AC1015", 23}, {"AC402b", 25}, {"AC701a", 26}, {"AC1032", 33},
                {"ac1015", 32766}, {"AC1015 ", 32766}, {"", 32766}, {"AC1003", 32766}};
  for (const auto& c : kCases)
    EXPECT_EQ(static_cast<int>(QVDbDxfLoader::DwgVersionFromStr(c.text)), c.version) << c.text;
}

// Each refusal ends in its status; those a user cannot tell from the file
// at a glance are said in the log.
TEST(DxfLoader, FilesEndInTheirStatus) {
  // One sound line, shared by the rows that need content, so that the status of such a row comes
  // from what the row changes around it.
  const Groups entities = section("ENTITIES", line("1A", "0", 1.0));
  const std::string noVersion = "no $ACADVER: read as AC1009";
  const std::string byteOrderMark = "DXF loading ends: Invalid Group Code. (a byte-order mark before the first group code)";
  // Two rows differ in one group code: a stray 62 between entities is passed over, a stray 10 ends
  // the load with eBadDxfFile. The binary row gives the length 21 explicitly, for the 18 letters
  // and the three control characters after them, and then appends 40 zero bytes.
  static const struct {
    const char* name;
    std::string text;
    QVDB::ErrorStatus status;
    // Left empty in a row that expects neither of the two messages.
    std::string logged = "";  // an error line of channel core
  } kCases[] = {
      {"AC1015", qvtest::dxfFile("AC1015", {}, entities), QVDB::eOk},
      {"lower-case version", qvtest::dxfFile("ac1015", {}, entities), QVDB::eUnknownDxfFileFormat},
      {"older than AC1013", qvtest::dxfFile("AC1009", {}, entities), QVDB::eUnknownDxfFileFormat},
      {"no $ACADVER", qvtest::dxfLines(entities + Groups{{0, "EOF"}}), QVDB::eUnknownDxfFileFormat, noVersion},
      {"a HEADER without $ACADVER",
       qvtest::dxfLines(section("HEADER", {{9, "$HANDSEED"}, {5, "FF"}}) + entities + Groups{{0, "EOF"}}),
       QVDB::eUnknownDxfFileFormat, noVersion},
      {"a byte-order mark first", "\xEF\xBB\xBF" + qvtest::dxfFile("AC1015", {}, entities),
       QVDB::eUnknownDxfFileFormat, byteOrderMark},
      {"cut inside ENTITIES", qvtest::dxfFile("AC1015", {}, entities).substr(0, 140), QVDB::eBadDxfFile},
      {"no EOF", qvtest::dxfLines(Groups{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}}),
       QVDB::eBadDxfFile},
      {"stray group 62 between entities",
       qvtest::dxfFile("AC1015", {}, section("ENTITIES", Groups{{62, "1"}} + line("1A", "0", 1.0))), QVDB::eOk},
      {"stray group 10 between entities",
       qvtest::dxfFile("AC1015", {}, section("ENTITIES", Groups{{10, "1"}} + line("1A", "0", 1.0))),
       QVDB::eBadDxfFile},
      {"SECTION without name", qvtest::dxfFile("AC1015", {}, {{0, "SECTION"}, {3, "ENTITIES"}}), QVDB::eBadDxfFile},
      {"ACDSDATA without 70 and 71", qvtest::dxfFile("AC1027", {}, section("ACDSDATA", {{71, "2"}})),
       QVDB::eBadDxfFile},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(40, '\0'), QVDB::eUnsupportedFileFormat},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this the message of one row would still be found in the next one, where it is
    // expected to be absent.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::readDxfText(c.text).status, c.status);
    // Both messages are looked for in each row, and each must be there exactly when the row names
    // it. The row without $ACADVER needs noVersion and must not have byteOrderMark; the plain
    // AC1015 row must have neither.
    for (const std::string& said : {noVersion, byteOrderMark})
      EXPECT_EQ(qvtest::logged("core", "[error] " + said), said == c.logged)
          << said << " in " << ::testing::PrintToString(qvtest::loggedLines("core"));
  }
}

TEST(DxfLoader, SectionNamesAreCaseSensitiveAndOtherSectionsArePassedOver) {
  // Three sections come before the real ENTITIES: a thumbnail, one whose name differs in letter
  // case and one of an unknown name. The last two hold LINE records, so a loader that looked at
  // records without regard to their section would make 7B or 7C.
  const std::string text = qvtest::dxfFile(
      "AC1015", {},
      section("THUMBNAILIMAGE", {{90, "3"}, {310, "0A0B0C"}}) + section("entities", line("7B", "0", 7.0)) +
          section("NOSUCHSECTION", {{0, "LINE"}, {5, "7C"}}) + section("ENTITIES", line("1A", "0", 2.0)));
  qvtest::DxfRead read = qvtest::readDxfText(text);
  ASSERT_EQ(read.status, QVDB::eOk);
  // The line of the last section is there, so passing over a section stops at its ENDSEC and does
  // not swallow what follows.
  EXPECT_NE(lineOf(*read.db, 0x1A), nullptr);
  EXPECT_EQ(qvtest::objectOfHandle(*read.db, 0x7B), nullptr);
  EXPECT_EQ(qvtest::objectOfHandle(*read.db, 0x7C), nullptr);
}

TEST(DxfLoader, EntitiesGetSpacesMadeForThemAndGoToModelSpaceWithoutAnOwnerOfTheirs) {
  qvtest::clearLoggedLines();
  // No record has the handle 77, so the line's owner cannot be found. The body is an ENTITIES
  // section alone, with no block table or block records, and still both spaces have to exist after
  // the load.
  const std::string text = qvtest::dxfFile("AC1015", {}, section("ENTITIES", line("1A", "77", 1.0)));
  qvtest::DxfRead read = qvtest::readDxfText(text);
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbLine* lineRead = lineOf(*read.db, 0x1A);
  ASSERT_NE(lineRead, nullptr);
  const QVDbObjectId modelSpace = read.db->getModelSpaceId();
  ASSERT_FALSE(modelSpace.isNull());
  auto* blocks = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(read.db.get())->getBlockTableId().openObject());
  ASSERT_NE(blocks, nullptr);
  // The database and the block table each answer for the model space, and both must name the same
  // record.
  EXPECT_EQ(blocks->getModelSpaceId(), modelSpace);
  EXPECT_FALSE(blocks->getPaperSpaceId().isNull());
  EXPECT_EQ(lineRead->ownerId(), modelSpace);
  // The log gives the handle in decimal: 0x1A is 26.
  EXPECT_TRUE(qvtest::logged("core", "Invalid owner for object 26"));
  EXPECT_DOUBLE_EQ(lineRead->startPoint().x, 1.0);
}

TEST(DxfLoader, ThreeDLineRecordsAreLines) {
  Groups record = line("1A", "0", 3.0);
  // line() puts the group 0 first, so element 0 is the record's type. The other groups stay, with
  // the AcDbLine marker among them.
  record[0].value = "3DLINE";
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, section("ENTITIES", record)));
  ASSERT_EQ(read.status, QVDB::eOk);
  ASSERT_NE(lineOf(*read.db, 0x1A), nullptr);
  EXPECT_DOUBLE_EQ(lineOf(*read.db, 0x1A)->startPoint().x, 3.0);
}

TEST(DxfLoader, ARecordOfAHandleInUseGetsAHandleOfItsOwn) {
  qvtest::clearLoggedLines();
  // Two records under one handle, told apart by x: 1 for the first and 5 for the second.
  const std::string text =
      qvtest::dxfFile("AC1015", {}, section("ENTITIES", line("1A", "0", 1.0) + line("1A", "0", 5.0)));
  qvtest::DxfRead read = qvtest::readDxfText(text);
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbLine* first = lineOf(*read.db, 0x1A);
  ASSERT_NE(first, nullptr);
  // The first record keeps its handle and what it read.
  EXPECT_DOUBLE_EQ(first->startPoint().x, 1.0);
  EXPECT_TRUE(qvtest::logged("core", "Handle 1A of a LINE record is in use already"));
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(read.db.get())->dxfLoadCounts().handlesRenewed, 1u);
  // The second one is a line of its own.
  unsigned lines = 0;
  bool secondFound = false;
  // The new handle of the second record is not known here, so a range of handles is searched. A
  // handle of 0x400 or above would not be seen and the count would come out as one.
  for (std::uint64_t handle = 1; handle < 0x400; ++handle) {
    if (QVDbLine* l = lineOf(*read.db, handle)) {
      ++lines;
      secondFound = secondFound || l->startPoint().x == 5.0;
    }
  }
  EXPECT_EQ(lines, 2u);
  EXPECT_TRUE(secondFound);
}

TEST(DxfLoader, ARecordOfAHandleTheDatabaseHoldsLeavesItsObjectAlone) {
  // The classes are registered first because this test makes a database and an object itself
  // before anything is read.
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, true);
  auto* held = new QVDbXrecord;
  QVDbObjectId heldId;
  // The record takes the handle 0x1A before the file is read, with a null id for its owner. The
  // file's line then asks for a handle that is taken by an object of another class.
  ASSERT_EQ(db.addAcDbObject(heldId, held, QVDbObjectId(), QVDbHandle(0x1A)), QVDB::eOk);
  qvtest::TempFile file(".dxf");
  file.write(qvtest::dxfFile("AC1015", {}, section("ENTITIES", line("1A", "0", 4.0))));
  ASSERT_EQ(db.ReadFile(file.widePath().c_str()), QVDB::eOk);
  // Compares addresses: the very object added above must still answer to the handle, not a new one
  // of the same class.
  EXPECT_EQ(qvtest::objectOfHandle(db, 0x1A), held);
  unsigned lines = 0;
  for (std::uint64_t handle = 1; handle < 0x400; ++handle)
    lines += lineOf(db, handle) != nullptr ? 1 : 0;
  // The file's line is not dropped in favour of the held object. It is found once, under some
  // other handle of the range.
  EXPECT_EQ(lines, 1u);
}

// Tables as small DXF writers make them: records with or without a handle,
// a layer or linetype table that is empty or lacks the record the header's
// $CLAYER or $CELTYPE names.
Groups table(const char* name, const char* handle, const Groups& records) {
  // The callers pass either no groups or those of a single record, so the count in group 70 is 0
  // or 1. A caller with more records would need another way to count, as the list holds groups and
  // not records.
  Groups out = {{0, "TABLE"}, {2, name}};
  // Null leaves group 5 out altogether. An empty string would still write the group, with an empty
  // value, which is another case for a loader.
  if (handle != nullptr)
    out.push_back({5, handle});
  out.insert(out.end(), {{100, "AcDbSymbolTable"}, {70, std::to_string(records.empty() ? 0 : 1)}});
  out.insert(out.end(), records.begin(), records.end());
  out.push_back({0, "ENDTAB"});
  return out;
}

// The layer names the linetype Continuous. In the small writers' test the file's own linetype
// table holds DASHED or nothing, so that name has to be met by a record the load makes.
Groups layerRecord(const char* handle, const char* name) {
  Groups out = {{0, "LAYER"}};
  if (handle != nullptr)
    out.push_back({5, handle});
  return out + Groups{{100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}, {2, name}, {70, "0"},
                      {62, "1"},  {6, "Continuous"}};
}

// The pattern has no dashes (73 is 0) and a length of 0, so only the name tells one such linetype
// from another.
Groups linetypeRecord(const char* handle, const char* name) {
  Groups out = {{0, "LTYPE"}};
  if (handle != nullptr)
    out.push_back({5, handle});
  return out + Groups{{100, "AcDbSymbolTableRecord"}, {100, "AcDbLinetypeTableRecord"}, {2, name}, {70, "0"},
                      {3, ""}, {72, "65"}, {73, "0"}, {40, "0.0"}};
}

// Unlike line(), this writes no group 330, so the entity names no owner. Its ends are fixed at (0,
// 0, 0) and (1, 1, 0), and the layer is what the tests look at.
Groups lineOn(const char* handle, const char* layer) {
  Groups out = {{0, "LINE"}};
  if (handle != nullptr)
    out.push_back({5, handle});
  return out + Groups{{100, "AcDbEntity"}, {8, layer}, {100, "AcDbLine"}, {10, "0.0"}, {20, "0.0"},
                      {30, "0.0"},       {11, "1.0"}, {21, "1.0"},        {31, "0.0"}};
}

QVDB::String layerNameOf(const QVDbObjectId& id) {
  auto* layer = id.openObject<QVDbLayerTableRecord>();
  return layer != nullptr ? layer->getName() : QVDB::String(L"<none>");
}

// Each row builds a whole file from its flags: the two tables, a line on a layer and a root
// dictionary. What is checked is where the current layer and linetype end up, that layer "0"
// exists, and that the line is read once onto its layer.
TEST(DxfLoader, SmallWritersTablesReadWithTheStandardRecordsMadeWhereMissing) {
  struct Case {
    const char* what;
    Groups header;
    bool handles;
    bool layers;     // the layer table holds WALLS
    bool linetypes;  // the linetype table holds DASHED
    const char* currentLayer;
    const char* currentLinetype;  // null: any linetype record
  };
  // The row with this header says there are no handles, the row after it leaves the variable out.
  // Both omit the handles, so the loader must not depend on $HANDLING to accept records without
  // them.
  const Groups noHandling = {{9, "$HANDLING"}, {70, "0"}};
  const Groups current = {{9, "$CLAYER"}, {8, "WALLS"}, {9, "$CELTYPE"}, {6, "DASHED"}};
  // Names that no table holds. With a record in each table the current layer becomes WALLS and the
  // linetype may be any; with empty tables they become "0" and "Continuous".
  const Groups missing = {{9, "$CLAYER"}, {8, "NOSUCH"}, {9, "$CELTYPE"}, {6, "NOSUCH"}};
  const Case cases[] = {
      {"records without handles", noHandling + current, false, true, true, "WALLS", "DASHED"},
      {"no $HANDLING, no handles", current, false, true, true, "WALLS", "DASHED"},
      {"empty tables", {}, true, false, false, "0", "Continuous"},
      {"empty tables without handles", noHandling, false, false, false, "0", "Continuous"},
      // A table that lacks the named layer gives its first one.
      {"current records missing", missing, true, true, true, "WALLS", nullptr},
      {"current records of empty tables", missing, false, false, false, "0", "Continuous"},
  };
  for (const Case& c : cases) {
    const char* h = c.handles ? "" : nullptr;
    // Gives the value in rows with handles and null in the others, which makes the builders leave
    // group 5 out. One set of calls below then serves both kinds of row.
    auto handle = [&](const char* value) { return c.handles ? value : h; };
    Groups layers = c.layers ? layerRecord(handle("10"), "WALLS") : Groups();
    Groups linetypes = c.linetypes ? linetypeRecord(handle("11"), "DASHED") : Groups();
    // The line is put on WALLS only when the layer table holds it, otherwise on "0", which is
    // missing from the file in those rows and has to be made by the load.
    const Groups body = section("TABLES", table("LTYPE", handle("5"), linetypes) + table("LAYER", handle("2"), layers)) +
                        section("ENTITIES", lineOn(handle("20"), c.layers ? "WALLS" : "0")) +
                        section("OBJECTS", (c.handles ? Groups{{0, "DICTIONARY"}, {5, "C"}} : Groups{{0, "DICTIONARY"}}) +
                                               Groups{{100, "AcDbDictionary"}, {281, "1"}});
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", c.header, body));
    ASSERT_EQ(read.status, QVDB::eOk) << c.what;
    QVDbDatabase& db = *read.db;
    EXPECT_EQ(layerNameOf(db.clayer()), QVDB::String(c.currentLayer)) << c.what;
    // The linetype is asserted in each row, even where its name is left open: a current linetype
    // that opens nothing fails there too.
    auto* linetype = db.celtype().openObject<QVDbLinetypeTableRecord>();
    ASSERT_NE(linetype, nullptr) << c.what;
    if (c.currentLinetype != nullptr) {
      // The comparison ignores letter case, as linetype names do.
      EXPECT_TRUE(linetype->getName().compareNoCase(QVDB::String(c.currentLinetype)) == 0)
          << c.what << ": " << Log::wconv(linetype->getName().c_str());
    }
    auto* layerTable = db.getLayerTableId().openObject<QVDbLayerTable>();
    ASSERT_NE(layerTable, nullptr) << c.what;
    EXPECT_TRUE(layerTable->has(L"0")) << c.what;
    EXPECT_EQ(layerTable->has(L"WALLS"), c.layers) << c.what;
    // The entity is read, on its layer.
    unsigned lines = 0;
    // In the rows without handles the line's handle is chosen by the load, so the range is
    // searched. Inside this loop the name handle means the number and hides the lambda above.
    for (std::uint64_t handle = 1; handle < 0x400; ++handle)
      if (QVDbLine* l = lineOf(db, handle)) {
        ++lines;
        EXPECT_EQ(layerNameOf(l->layerId()), QVDB::String(c.layers ? L"WALLS" : L"0")) << c.what;
      }
    EXPECT_EQ(lines, 1u) << c.what;
  }
}

// Small writers leave the subclass markers out of the table records of an
// R13 or later file, with or without handles; the records still read, and
// the drawing's standard records are the file's records of those names
// (letter case aside), not made again beside them.
TEST(DxfLoader, TableRecordsWithoutSubclassMarkersRead) {
  // The same file is read with group 5 in its records and without it. The two TABLE heads carry no
  // handle in either round.
  for (const bool handles : {true, false}) {
    const char* what = handles ? "with handles" : "without handles";
    // Gives a list of one group or an empty one, which can be joined in the middle of a record
    // without a branch.
    auto handle = [&](const char* value) { return handles ? Groups{{5, value}} : Groups(); };
    const Groups linetype = Groups{{0, "LTYPE"}} + handle("14") +
                            Groups{{2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}};
    // Colour 3 and the linetype's comment "Solid line" are marks of the file's own records. The
    // checks below look for them to tell these records from standard ones made by the load.
    const Groups layer = Groups{{0, "LAYER"}} + handle("10") + Groups{{2, "0"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"}};
    const Groups tables = Groups{{0, "TABLE"}, {2, "LTYPE"}, {70, "1"}} + linetype + Groups{{0, "ENDTAB"}} +
                          Groups{{0, "TABLE"}, {2, "LAYER"}, {70, "1"}} + layer + Groups{{0, "ENDTAB"}};
    const Groups body = section("TABLES", tables) + section("ENTITIES", lineOn(handles ? "20" : nullptr, "0"));
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, body));
    ASSERT_EQ(read.status, QVDB::eOk) << what;
    QVDbDatabase& db = *read.db;

    auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>();
    ASSERT_NE(layers, nullptr) << what;
    QVDbObjectId zero;
    ASSERT_EQ(layers->getAt(L"0", zero), QVDB::eOk) << what;
    auto* layer0 = zero.openObject<QVDbLayerTableRecord>();
    ASSERT_NE(layer0, nullptr) << what;
    EXPECT_EQ(layer0->color().colorIndex(), 3) << what;
    unsigned layerCount = 0;
    unsigned continuous = 0;
    // One pass counts both kinds of record. A handle without an object gives null, and a
    // dynamic_cast of null is null, so such handles add nothing.
    for (std::uint64_t h = 1; h < 0x400; ++h) {
      QVDbObject* object = qvtest::objectOfHandle(db, h);
      layerCount += dynamic_cast<QVDbLayerTableRecord*>(object) != nullptr ? 1 : 0;
      auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(object);
      // The drawing may hold other linetypes as well. Only those named Continuous in whatever
      // letter case are counted, so a "CONTINUOUS" from the file and a "Continuous" made beside it
      // would come to two.
      if (record == nullptr || record->getName().compareNoCase(QVDB::String(L"Continuous")) != 0)
        continue;
      ++continuous;
      QVDB::String comments;
      record->comments(comments);
      EXPECT_EQ(comments, QVDB::String(L"Solid line")) << what;
      // The layer's linetype and the database's own idea of the continuous linetype must both lead
      // to the record from the file.
      EXPECT_EQ(layer0->linetypeObjectId(), record->objectId()) << what;
      EXPECT_EQ(db.getLinetypeContinuousId(), record->objectId()) << what;
    }
    // Counts all layer records, of whatever name, so a second layer "0" would show here even if
    // the table's lookup returned the right one.
    EXPECT_EQ(layerCount, 1u) << what;
    EXPECT_EQ(continuous, 1u) << what;

    unsigned lines = 0;
    for (std::uint64_t h = 1; h < 0x400; ++h)
      if (QVDbLine* l = lineOf(db, h)) {
        ++lines;
        EXPECT_EQ(l->layerId(), zero) << what;
      }
    EXPECT_EQ(lines, 1u) << what;
  }
}

// The names of a table's live records, upper-cased, with how often each
// comes.
std::map<std::wstring, unsigned> recordNames(const QVDbObjectId& tableId) {
  // An empty map stands for a table without live records and also for an id that opens no table or
  // gives no iterator.
  std::map<std::wstring, unsigned> names;
  auto* table = tableId.openObject<QVDbSymbolTable>();
  QVDbSymbolTableIterator* raw = nullptr;
  if (table == nullptr || table->newIterator(raw, true, true) != QVDB::eOk)
    return names;
  // The iterator comes back through a plain pointer that the caller has to free, so it is taken
  // over before the loop.
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record) != QVDB::eOk || record == nullptr)
      continue;
    std::wstring name = record->getName().c_str();
    // Names that differ in letter case fall on one key: "Continuous" and "CONTINUOUS" in the same
    // table give CONTINUOUS with a count of 2, which the caller reports as a duplicate.
    for (wchar_t& c : name)
      c = static_cast<wchar_t>(std::towupper(c));
    ++names[name];
  }
  return names;
}

// A database made with its defaults holds the standard records already: a
// DXF read into it takes the file's records of those names (letter case
// aside) into them, so that every table holds each name once, the file's
// values win and the entities are on the one layer "0". Handles the file
// shares with the defaults and handles of its own alike.
TEST(DxfLoader, ADatabaseWithItsDefaultsTakesTheFilesStandardRecordsOnce) {
  qvtest::registerObjectClasses();
  // Handles of a small writer's records: layer "0", linetype "CONTINUOUS",
  // the model space's record, its begin and end, and a line in it.
  struct Handles {
    std::string layer, linetype, modelSpace, begin, end, line;
  };
  // Writes a handle as DXF does, in upper-case hexadecimal without leading zeros: 31 becomes "1F".
  // A 64-bit value needs at most 16 digits and the closing zero, so 24 characters are enough.
  const auto hex = [](const QVDbObjectId& id) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
    return std::string(text);
  };
  // Made only to learn which handles a default database gives its standard records. Taking them
  // from here keeps the first case valid if those handles change.
  const QVDbDatabase defaults(true, true);
  const Handles shared = {hex(defaults.layerZero()), hex(defaults.getLinetypeContinuousId()),
                          hex(defaults.getModelSpaceId()), "6A0", "6A1", "6A2"};
  // These handles and the 6A0 to 6A2 above lie below 0x800, the bound of the search for lines at
  // the end of the test. A larger handle here would need a larger bound there.
  const Handles own = {"610", "616", "61F", "620", "621", "622"};
  // Builds the same drawing from either set of handles, so the two cases differ in nothing but
  // whether the layer, linetype and model space come under handles of the defaults.
  const auto smallWriter = [](const Handles& h) {
    const Groups linetype = Groups{{0, "LTYPE"}, {5, h.linetype}, {100, "AcDbSymbolTableRecord"},
                                   {100, "AcDbLinetypeTableRecord"}, {2, "CONTINUOUS"}, {70, "0"},
                                   {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}};
    const Groups layer = Groups{{0, "LAYER"}, {5, h.layer}, {100, "AcDbSymbolTableRecord"},
                                {100, "AcDbLayerTableRecord"}, {2, "0"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"}};
    const Groups space = Groups{{0, "BLOCK_RECORD"}, {5, h.modelSpace}, {100, "AcDbSymbolTableRecord"},
                                {100, "AcDbBlockTableRecord"}, {2, "*MODEL_SPACE"}};
    // The block's begin and end name the model space's record in group 330, by the same handle as
    // the BLOCK_RECORD entry and the line. All these references must follow when the load takes
    // that record into the existing one.
    const Groups blocks = Groups{{0, "BLOCK"},       {5, h.begin},         {330, h.modelSpace},
                                 {100, "AcDbEntity"}, {8, "0"},             {100, "AcDbBlockBegin"},
                                 {2, "*MODEL_SPACE"}, {70, "0"},            {10, "0.0"},
                                 {20, "0.0"},         {30, "0.0"},          {3, "*MODEL_SPACE"},
                                 {0, "ENDBLK"},       {5, h.end},           {330, h.modelSpace},
                                 {100, "AcDbEntity"}, {8, "0"},             {100, "AcDbBlockEnd"}};
    Groups line = lineOn(h.line.c_str(), "0");
    // lineOn() writes the type and the handle first, so position 2 is just before the AcDbEntity
    // marker, where the owner belongs. This holds because the handle is not null; without group 5
    // the owner would land behind the marker.
    line.insert(line.begin() + 2, {330, h.modelSpace});
    const Groups body = section("TABLES", table("LTYPE", "5", linetype) + table("LAYER", "2", layer) +
                                              table("BLOCK_RECORD", "1", space)) +
                        section("BLOCKS", blocks) + section("ENTITIES", line);
    return qvtest::dxfFile("AC1015", {}, body);
  };
  struct Case {
    const char* what;
    // The version below is used only when this is empty, as a text already carries its own
    // version.
    std::string text;  // empty: a default database's own save
    QVDB::AcDbDwgVersion version;
  };
  const Case cases[] = {
      {"a small writer's file, handles of the defaults", smallWriter(shared), QVDB::kDHL_1015},
      {"a small writer's file, handles of its own", smallWriter(own), QVDB::kDHL_1015},
      {"a default database's save, AC1015", "", QVDB::kDHL_1015},
      {"a default database's save, AC1032", "", QVDB::kDHL_1032},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    qvtest::TempFile file(".dxf");
    // These cases write the file from a second default database with one line added, so all the
    // standard records come in the form the engine itself saves.
    if (c.text.empty()) {
      QVDbDatabase source(true, true);
      auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
      auto* space = source.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      ASSERT_NE(space, nullptr);
      ASSERT_EQ(space->appendAcDbEntity(line), QVDB::eOk);
      ASSERT_EQ(source.dxfOut(file.widePath().c_str(), 16, c.version), QVDB::eOk);
    } else {
      file.write(c.text);
    }
    qvtest::DxfRead read = qvtest::readDxfFile(file.path(), true);
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    // All nine symbol tables are checked, not just those the small file fills, since a default
    // database's save carries records for the others too.
    const std::pair<const char*, QVDbObjectId> tables[] = {
        {"blocks", db.blockTableId()},         {"layers", db.layerTableId()},
        {"text styles", db.textStyleTableId()}, {"linetypes", db.linetypeTableId()},
        {"views", db.viewTableId()},            {"UCSs", db.UCSTableId()},
        {"viewports", db.viewportTableId()},    {"applications", db.regAppTableId()},
        {"dimension styles", db.dimStyleTableId()}};
    for (const auto& t : tables)
      for (const auto& name : recordNames(t.second))
        EXPECT_EQ(name.second, 1u) << t.first << ": " << Log::wconv(name.first.c_str());
    auto* layer0 = db.layerZero().openObject<QVDbLayerTableRecord>();
    ASSERT_NE(layer0, nullptr);
    // The saves of a default database do not set colour 3, so these values are expected only from
    // the hand-written file.
    if (!c.text.empty()) {
      // The file's values are the record's.
      EXPECT_EQ(layer0->color().colorIndex(), 3);
      EXPECT_EQ(layer0->linetypeObjectId(), db.getLinetypeContinuousId());
    }
    // The line is in the one model space, on the one layer "0", whatever
    // handles the file gave them.
    EXPECT_FALSE(qvtest::logged("core", "Invalid owner"));
    unsigned lines = 0;
    // The bound is higher than in the other tests because the line has the handle 0x6A2 or 0x622
    // in the hand-written files.
    for (std::uint64_t h = 1; h < 0x800; ++h)
      if (QVDbLine* l = lineOf(db, h)) {
        ++lines;
        EXPECT_EQ(l->layerId(), db.layerZero());
        EXPECT_EQ(l->ownerId(), db.getModelSpaceId());
      }
    EXPECT_EQ(lines, 1u);
  }
}

// A record whose class cannot take what it holds (a multileader style of
// another data version) is kept as a proxy with its groups; the records
// after it are read, and a save writes the kept groups again.
TEST(DxfLoader, ARecordItsClassCannotTakeStaysAProxyAndTheLoadGoesOn) {
  // The class record makes the style's class known by the file. The loop reads the same objects
  // with it and without it, and the outcome must be the same.
  const Groups classes = section("CLASSES", {{0, "CLASS"}, {1, "MLEADERSTYLE"}, {2, "AcDbMLeaderStyle"},
                                             {3, "ACDB_MLEADERSTYLE_CLASS"}, {90, "4095"}, {280, "0"}, {281, "0"}});
  // The root dictionary holds the style D under S and the xrecord E under X. E comes straight
  // after the style, so it shows whether reading picks up at the right group once the style has
  // been refused.
  const Groups objects = section(
      "OBJECTS", {{0, "DICTIONARY"}, {5, "C"},   {330, "0"},  {100, "AcDbDictionary"}, {281, "1"},
                  {3, "S"},         {350, "D"}, {3, "X"},    {350, "E"},              {0, "MLEADERSTYLE"},
                  {5, "D"},         {330, "C"}, {100, "AcDbMLeaderStyle"},          {179, "3"},
                  {170, "2"},       {3, "a style of another version"},              {0, "XRECORD"},
                  {5, "E"},         {330, "C"}, {100, "AcDbXrecord"}, {280, "1"}, {1, "after the style"}});
  for (const bool withClasses : {true, false}) {
    const char* what = withClasses ? "with a CLASSES section" : "without one";
    qvtest::DxfRead read =
        qvtest::readDxfText(qvtest::dxfFile("AC1024", {}, (withClasses ? classes : Groups()) + objects));
    ASSERT_EQ(read.status, QVDB::eOk) << what;
    QVDbDatabase& db = *read.db;
    // The object must keep the file's handle, its record name and its owner, so that the
    // dictionary entry S still leads to it.
    auto* proxy = dynamic_cast<QVDbProxyObject*>(qvtest::objectOfHandle(db, 0xD));
    ASSERT_NE(proxy, nullptr) << what;
    EXPECT_EQ(std::wstring(proxy->originalDxfName()), L"MLEADERSTYLE") << what;
    EXPECT_EQ(proxy->ownerId(), db.getNamedObjectsDictionaryId()) << what;
    EXPECT_NE(dynamic_cast<QVDbXrecord*>(qvtest::objectOfHandle(db, 0xE)), nullptr) << what << ": the record after";
    const auto& counts = QVDbDatabaseImpl::getImpl(&db)->dxfLoadCounts();
    // Keeping a record as a proxy is not a failure: it raises one counter and leaves the other at
    // 0.
    EXPECT_EQ(counts.proxies, 1u) << what;
    EXPECT_EQ(counts.failed, 0u) << what;

    qvtest::TempFile saved(".dxf");
    ASSERT_EQ(db.dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1024), QVDB::eOk) << what;
    const std::string text = saved.read();
    // This text stands in the style's group 3 and nowhere else in the file, so finding it in the
    // save shows that the kept groups were written.
    EXPECT_NE(text.find("a style of another version"), std::string::npos) << what << ": the kept groups";
    // Reading the save again shows that the groups written for the proxy end where they should, as
    // the xrecord is still found under E.
    qvtest::DxfRead again = qvtest::readDxfFile(saved.path());
    ASSERT_EQ(again.status, QVDB::eOk) << what;
    EXPECT_NE(dynamic_cast<QVDbXrecord*>(qvtest::objectOfHandle(*again.db, 0xE)), nullptr) << what;
  }
}

// Records whose objects fail to read are each logged with their name,
// handle and reason, counted, named in the read's warning and through the
// database, and skipped to their end: the record after them is read.
TEST(DxfLoader, RecordsThatFailToReadAreNamedWithTheirReasons) {
  // Complete but for the value of group 10. The reading of the record fails there, with six more
  // groups of it still to be passed over.
  const Groups badLine = {{0, "LINE"},       {5, "A1"},  {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbLine"},
                          {10, "abc"},       {20, "0.0"}, {30, "0.0"},        {11, "1.0"}, {21, "1.0"},
                          {31, "0.0"}};
  // 1e999 has the form of a number but is far above the largest double, about 1.8e308, so it gets
  // a reason of its own, unlike "abc".
  const Groups bigCircle = {{0, "CIRCLE"}, {5, "A2"},   {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbCircle"},
                            {10, "0.0"},   {20, "0.0"}, {30, "0.0"},         {40, "1e999"}};
  // The line numbers follow from two text lines per group. Group 10 of the bad line alone is at
  // 25. Behind the circle's nine groups it moves by 18 to 43. The colour group stands one group
  // earlier in its record, at 23. A group added before these records shifts all of them.
  const struct {
    const char* what;
    Groups records;
    std::vector<std::string> logged;  // after "[core] [error] "
    const char* warning;              // after "N records not read: "
  } cases[] = {
      {"a line without a number where one goes", badLine,
       {"LINE A1 not read: no number in the value (group 10 \"abc\" at line 25)"},
       "LINE A1 (no number in the value (group 10 \"abc\" at line 25))"},
      {"a circle and a line", bigCircle + badLine,
       {"CIRCLE A2 not read: a number beyond the range of a double (group 40 \"1e999\" at line 31)",
        "LINE A1 not read: no number in the value (group 10 \"abc\" at line 43)"},
       "CIRCLE A2 (a number beyond the range of a double (group 40 \"1e999\" at line 31)); LINE A1 (no number in "
       "the value (group 10 \"abc\" at line 43))"},
      {"a line whose colour holds no number", {{0, "LINE"}, {5, "A1"}, {100, "AcDbEntity"}, {8, "0"}, {62, "abc"},
                                               {100, "AcDbLine"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}},
       {"LINE A1 not read: no number in the value (group 62 \"abc\" at line 23)"},
       "LINE A1 (no number in the value (group 62 \"abc\" at line 23))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    // A sound line follows the bad records in each case. It shows that the rest of a failed record
    // is skipped and that the next group 0 starts a record as usual.
    qvtest::DxfRead read =
        qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, section("ENTITIES", c.records + line("B1", "0", 7))));
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    for (const std::string& text : c.logged)
      EXPECT_TRUE(qvtest::logged("core", "[error] " + text)) << ::testing::PrintToString(qvtest::loggedLines("core"));
    // The word is singular for one record: "1 record not read: " against "2 records not read: ".
    const std::string warning =
        std::to_string(c.logged.size()) + (c.logged.size() == 1 ? " record" : " records") + " not read: " + c.warning;
    EXPECT_TRUE(qvtest::logged("core", "[warning] " + warning))
        << ::testing::PrintToString(qvtest::loggedLines("core"));
    EXPECT_EQ(db.recordsNotRead(), c.logged.size());
    EXPECT_EQ(db.recordsNotReadText(3), c.warning);
    // The reason names no source file of the engine.
    EXPECT_EQ(db.recordsNotReadText(3).find(".cpp"), std::string::npos);
    const auto& counts = QVDbDatabaseImpl::getImpl(&db)->dxfLoadCounts();
    // Asserted because back() on an empty list is undefined. The bad line comes last in each case,
    // so the last entry is LINE with the handle A1.
    ASSERT_EQ(counts.failedRecords.size(), c.logged.size());
    EXPECT_EQ(counts.failedRecords.back().name, "LINE");
    EXPECT_EQ(counts.failedRecords.back().handle, 0xA1u);
    // Read on from the next record, into model space.
    QVDbLine* after = lineOf(db, 0xB1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->ownerId(), db.getModelSpaceId());
    EXPECT_EQ(after->startPoint().x, 7);
  }
  // After a read with nothing amiss there is nothing to tell.
  qvtest::DxfRead clean = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, section("ENTITIES", line("B1", "0", 7))));
  ASSERT_EQ(clean.status, QVDB::eOk);
  // Each read here has a database of its own, and a clean one gives a count of 0 and an empty
  // text, whatever the reads before it met.
  EXPECT_EQ(clean.db->recordsNotRead(), 0u);
  EXPECT_EQ(clean.db->recordsNotReadText(3), "");
}

// A record whose own fields read and whose extended data of an application
// does not (a group of another kind in it, a value that holds no number) is
// kept with its fields and its other applications' data, without that
// application's: each is logged as a warning, counted once per record and
// named through the database.
TEST(DxfLoader, ExtendedDataThatFailsIsLeftOutOfARecordKeptWithItsFields) {
  // The extended data goes behind all of the line's own groups, so the fields are complete when
  // the first 1001 comes. The line runs from (1, 2, 0) to (3, 4, 0).
  const auto lineWith = [](const char* handle, const Groups& xdata) {
    Groups groups = {{0, "LINE"},  {5, handle},  {100, "AcDbEntity"}, {8, "0"},   {100, "AcDbLine"}, {10, "1.0"},
                     {20, "2.0"}, {30, "0.0"}, {11, "3.0"},         {21, "4.0"}, {31, "0.0"}};
    groups.insert(groups.end(), xdata.begin(), xdata.end());
    return groups;
  };
  // The numbers again follow from two lines per group: the second, third and fourth groups of the
  // extended data stand at 39, 41 and 43. In the first case the sound APP2 comes after the failing
  // APP1, in the second before it, and it must be kept in both.
  const struct {
    const char* what;
    Groups xdata;
    const char* logged;  // after "[core] [warning] LINE A1 read without extended data: "
    const char* kept;    // the applications the line keeps
  } cases[] = {
      {"a subclass marker", {{1001, "APP1"}, {1000, "hello"}, {101, "AcDbBogus"}, {1001, "APP2"}, {1070, "3"}},
       "APP1: extended data holds no group 101: its groups are 1000 to 1071 (group 101 \"AcDbBogus\" at line 41)",
       "APP2"},
      {"an integer that holds no number", {{1001, "APP2"}, {1070, "3"}, {1001, "APP1"}, {1070, "abc"}},
       "APP1: no number in the value (group 1070 \"abc\" at line 43)", "APP2"},
      {"a point that holds no number", {{1001, "APP1"}, {1010, "abc"}, {1020, "0"}, {1030, "0"}},
       "APP1: no number in the value (group 1010 \"abc\" at line 39)", ""},
      {"two applications that fail", {{1001, "APP1"}, {1070, "abc"}, {1001, "APP2"}, {1040, "x"}},
       "APP1: no number in the value (group 1070 \"abc\" at line 39)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    qvtest::DxfRead read = qvtest::readDxfText(
        qvtest::dxfFile("AC1015", {}, section("ENTITIES", lineWith("A1", c.xdata) + line("B1", "0", 7))));
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    const std::string logged = std::string("LINE A1 read without extended data: ") + c.logged;
    EXPECT_TRUE(qvtest::logged("core", "[warning] " + logged)) << ::testing::PrintToString(qvtest::loggedLines("core"));
    EXPECT_TRUE(qvtest::logged("core", "[warning] 1 record read without extended data that failed: LINE A1 (" +
                                           std::string(c.logged) + ")"))
        << ::testing::PrintToString(qvtest::loggedLines("core"));
    // The two counts are separate: a record that lost some extended data still counts as read.
    EXPECT_EQ(db.recordsNotRead(), 0u);
    // The count is per record: it is 1 in the last case as well, where both applications fail, and
    // the text there gives the reason of the first.
    EXPECT_EQ(db.recordsReadWithoutXData(), 1u);
    EXPECT_EQ(db.recordsReadWithoutXDataText(3), "LINE A1 (" + std::string(c.logged) + ")");
    QVDbLine* kept = lineOf(db, 0xA1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->ownerId(), db.getModelSpaceId());
    // The end point comes last among the line's own fields, so a y of 4 shows that they were read
    // up to the extended data.
    EXPECT_EQ(kept->endPoint().y, 4);
    std::string apps;
    const ResBufChain chain(kept->xData(nullptr));
    // Each item is a code, a space and a value. The test for "1001 " at position 0 picks the
    // application names, and substr(5) cuts that prefix: "1001 APP2" gives APP2. With nothing kept
    // the text stays empty.
    for (const std::string& item : qvtest::describeChain(chain.get()))
      if (item.rfind("1001 ", 0) == 0)
        apps += (apps.empty() ? "" : " ") + item.substr(5);
    EXPECT_EQ(apps, c.kept);
    ASSERT_NE(lineOf(db, 0xB1), nullptr);
  }
}

TEST(DxfLoader, ClassesOfAFileWithoutClassesAreNumberedPerDatabaseOnce) {
  // Dictionaries with default have no fixed DWG type: their class is listed.
  const Groups objects = section(
      "OBJECTS", {{0, "DICTIONARY"}, {5, "C"},  {330, "0"},   {100, "AcDbDictionary"}, {281, "1"},
                  {3, "A"},         {350, "D"}, {3, "B"},     {350, "E"},              {0, "ACDBDICTIONARYWDFLT"},
                  {5, "D"},         {330, "C"}, {100, "AcDbDictionary"}, {281, "1"},   {100, "AcDbDictionaryWithDefault"},
                  {340, "0"},       {0, "ACDBDICTIONARYWDFLT"}, {5, "E"}, {330, "C"}, {100, "AcDbDictionary"},
                  {281, "1"},       {100, "AcDbDictionaryWithDefault"}, {340, "0"}});
  const std::string text = qvtest::dxfFile("AC1015", {}, objects);
  // A second read in the same process must again start at 500. Numbering that went on from one
  // database to the next would give another key in round 1.
  for (int round = 0; round < 2; ++round) {
    qvtest::DxfRead read = qvtest::readDxfText(text);
    ASSERT_EQ(read.status, QVDB::eOk);
    const auto& classes = QVDbDatabaseImpl::getImpl(read.db.get())->classes();
    // Two records, D and E, share one class, so the list holds a single entry.
    ASSERT_EQ(classes.size(), 1u) << round;
    EXPECT_EQ(classes.begin()->first, 500) << round;
    EXPECT_EQ(classes.begin()->second->dxfName(), QVDB::String(L"ACDBDICTIONARYWDFLT"));
  }
}

TEST(DxfLoader, ClassRecordsDecideBetweenEngineClassesAndProxies) {
  // Two class records of the same form: one names a class the engine has, the other one it does
  // not. They take the numbers 500 and 501 in the order of the file.
  const Groups classes = section(
      "CLASSES", {{0, "CLASS"},  {1, "ACDBDICTIONARYWDFLT"}, {2, "AcDbDictionaryWithDefault"}, {3, "ObjectDBX"},
                  {90, "0"},     {280, "0"},               {281, "0"},                       {0, "CLASS"},
                  {1, "NOSUCHTHING"}, {2, "AcDbNoSuchThing"}, {3, "Nobody"}, {90, "0"}, {280, "0"}, {281, "0"}});
  const Groups objects = section("OBJECTS", {{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                             {281, "1"}, {3, "A"}, {350, "D"}, {3, "B"}, {350, "E"},
                                             {0, "ACDBDICTIONARYWDFLT"}, {5, "D"}, {330, "C"},
                                             {100, "AcDbDictionary"}, {281, "1"},
                                             {100, "AcDbDictionaryWithDefault"}, {340, "0"}, {0, "NOSUCHTHING"},
                                             {5, "E"}, {330, "C"}, {100, "AcDbNoSuchThing"}, {90, "7"}});
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, classes + objects));
  ASSERT_EQ(read.status, QVDB::eOk);
  const auto& listed = QVDbDatabaseImpl::getImpl(read.db.get())->classes();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed.at(500)->name(), QVDB::String(L"AcDbDictionaryWithDefault"));
  EXPECT_EQ(listed.at(501)->name(), QVDB::String(L"AcDbNoSuchThing"));
  QVDbObject* engine = qvtest::objectOfHandle(*read.db, 0xD);
  ASSERT_NE(engine, nullptr);
  // With a class record present the object is still made as the engine's own class, not as a
  // proxy.
  EXPECT_EQ(engine->isA()->name(), QVDB::String(L"AcDbDictionaryWithDefault"));
  // The unknown class is not dropped: its record is kept under its handle as a proxy.
  QVDbObject* proxy = qvtest::objectOfHandle(*read.db, 0xE);
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->isAProxy());
}

// A refused class differs from an unknown one: its record leaves no object and no proxy behind,
// just a line in the log and a count under its record name.
TEST(DxfLoader, RefusedRenderClassesAreSkippedWithoutAClassRecord) {
  qvtest::clearLoggedLines();
  EXPECT_FALSE(QVDbDxfLoader::isSupportedClass(QVDB::String(L"MENTALRAYRENDERSETTINGS")));
  EXPECT_FALSE(QVDbDxfLoader::isSupportedClass(QVDB::String(L"RENDERENTRY")));
  EXPECT_TRUE(QVDbDxfLoader::isSupportedClass(QVDB::String(L"LINE")));
  const Groups objects = section("OBJECTS", {{0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"},
                                             {0, "MENTALRAYRENDERSETTINGS"}, {5, "D"}, {330, "C"}, {90, "1"}});
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, objects));
  ASSERT_EQ(read.status, QVDB::eOk);
  EXPECT_EQ(qvtest::objectOfHandle(*read.db, 0xD), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "Can't find dxf class 'MENTALRAYRENDERSETTINGS'"));
  const auto& counts = QVDbDatabaseImpl::getImpl(read.db.get())->dxfLoadCounts();
  // at() throws when the name was not counted, which fails the test as well.
  EXPECT_EQ(counts.namesWithoutClass.at("MENTALRAYRENDERSETTINGS"), 1u);
}

TEST(DxfLoader, DelayedLoadersRunOnceInTheirOrder) {
  // The odd numbers report false and the even one true. All three are still expected to run, so
  // the result of one loader must not stop those behind it.
  struct Recorder : DelayedLoader {
    Recorder(std::vector<int>& runs, int number) : runs(runs), number(number) {}
    bool run() override {
      runs.push_back(number);
      return number % 2 == 0;
    }
    std::vector<int>& runs;
    int number;
  };
  std::vector<int> runs;
  {
    // The loader ends its life before the list is compared, so a second run from its destructor
    // would show as extra numbers.
    QVDbDxfLoader loader;
    for (int i = 1; i <= 3; ++i)
      loader.addDelayedLoader(new Recorder(runs, i));
    loader.applyDelayedActions();
  }
  EXPECT_EQ(runs, (std::vector<int>{1, 2, 3}));
}

// The placeholders' choice from the groups that decide it.
TEST(DxfPlaceholders, TheDecidingGroupsGiveTheValue) {
  qvtest::registerObjectClasses();
  struct Case {
    const char* name;
    // A factory and not an object, so that each row starts with a fresh placeholder that holds
    // nothing from the row before.
    std::function<QVDbDxfBase*()> make;
    Groups groups;
    short value;
  };
  const auto dimension = [] { return new QVDbDxfDimension; };
  const auto polyline = [] { return new QVDbDxfPolyline; };
  const auto vertex = [] { return new QVDbDxfVertex; };
  const auto insert = [] { return new QVDbDxfInsert; };
  // Groups that come before the deciding ones in an entity record. The placeholders have to read
  // past them without taking a value from them.
  const Groups entity = {{330, "1F"}, {100, "AcDbEntity"}, {8, "0"}, {67, "1"}};
  // With two groups 70 the dimension keeps the first (38, then 1, gives 38), while the polyline
  // takes the later one (1, then 72, gives 72). A dimension's 70 without the AcDbDimension marker
  // does not count and leaves 0. Markers outweigh flags: AcDb3dPolyline gives 8 against a 70 of
  // 64, and AcDbFaceRecord gives 128 against a 70 of 0.
  const Case kCases[] = {
      {"aligned dimension", dimension, entity + Groups{{100, "AcDbDimension"}, {2, "*D1"}, {70, "33"}}, 33},
      {"ordinate dimension", dimension, entity + Groups{{100, "AcDbDimension"}, {70, "38"}, {70, "1"}}, 38},
      {"dimension without marker", dimension, entity + Groups{{70, "5"}}, 0},
      {"3D polyline marker wins", polyline, entity + Groups{{100, "AcDb3dPolyline"}, {70, "64"}}, 8},
      {"polyline flags 16", polyline, entity + Groups{{66, "1"}, {70, "16"}}, 16},
      {"polyline flags 72", polyline, entity + Groups{{70, "1"}, {70, "72"}}, 72},
      {"vertex 192", vertex, entity + Groups{{100, "AcDbVertex"}, {10, "0"}, {70, "192"}}, 192},
      {"vertex marker", vertex, entity + Groups{{100, "AcDbVertex"}, {100, "AcDbFaceRecord"}, {70, "0"}}, 128},
      {"vertex 32", vertex, entity + Groups{{70, "32"}}, 32},
      {"block reference", insert, entity + Groups{{100, "AcDbBlockReference"}}, 0},
      {"multiple insert", insert, entity + Groups{{100, "AcDbMInsertBlock"}}, 1},
  };
  for (const Case& c : kCases) {
    // The group 0 at the end marks where the record stops, as the next record or ENDSEC does in a
    // file.
    qvtest::DxfMemory memory(33, qvtest::dxfLines(c.groups + Groups{{0, "ENDSEC"}}));
    std::unique_ptr<QVDbDxfBase> placeholder(c.make());
    EXPECT_EQ(placeholder->dxfInFields(&memory.filer()), QVDB::eOk) << c.name;
    EXPECT_EQ(placeholder->decidingValue(), c.value) << c.name;
  }
}

TEST(DxfPlaceholders, TheBaseIsNeverMadeAndUnknownDimensionKindsMakeNothing) {
  qvtest::registerObjectClasses();
  EXPECT_THROW(QVDbDxfBase::pseudoConstructor(), std::runtime_error);
  // The marker is there and the value is read, but 7 is no kind a dimension class exists for. The
  // call then answers false and leaves the pointer null, so a caller has to check one of them.
  qvtest::DxfMemory memory(33, qvtest::dxfLines({{100, "AcDbDimension"}, {70, "7"}, {0, "ENDSEC"}}));
  QVDbDxfDimension dimension;
  dimension.dxfInFields(&memory.filer());
  QVRxObject* made = nullptr;
  EXPECT_FALSE(dimension.createObject(made));
  EXPECT_EQ(made, nullptr);
}

TEST(DxfPlaceholders, TheRecordsHandleOpensTheRealEntity) {
  qvtest::registerObjectClasses();
  // The two records differ in their second marker, and that alone decides the class:
  // AcDbMInsertBlock for 2A, AcDbBlockReference for 2B. The file defines no block B, and the load
  // still ends in eOk.
  const Groups insert = {{0, "INSERT"},         {5, "2A"}, {330, "0"},  {100, "AcDbEntity"}, {8, "0"},
                         {100, "AcDbMInsertBlock"}, {2, "B"}, {10, "1"}, {20, "2"},          {30, "0"}};
  const Groups plain = {{0, "INSERT"}, {5, "2B"}, {330, "0"}, {100, "AcDbEntity"}, {8, "0"},
                        {100, "AcDbBlockReference"}, {2, "B"}};
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, section("ENTITIES", insert + plain)));
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbObject* made = qvtest::objectOfHandle(*read.db, 0x2A);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<QVDbDxfBase*>(made), nullptr);
  EXPECT_NE(dynamic_cast<QVDbMInsertBlock*>(made), nullptr);
  EXPECT_EQ(made->ownerId(), read.db->getModelSpaceId());
  // The plain INSERT opens as a block reference, never as the placeholder.
  QVDbObject* plainMade = qvtest::objectOfHandle(*read.db, 0x2B);
  EXPECT_EQ(dynamic_cast<QVDbDxfBase*>(plainMade), nullptr);
  // This also catches a handle without an object, which the check before it would let through, as
  // a cast of null is null.
  ASSERT_NE(dynamic_cast<QVDbBlockReference*>(plainMade), nullptr);
  // Compares the exact class, where the cast above would also accept a class derived from it.
  EXPECT_EQ(plainMade->isA(), QVDbBlockReference::desc());
}

// An entity's graphic comes in chunks of 127 bytes; a file with a large one
// (or a damaged one that claims many) must not take time growing with the
// square of its chunks. Four times the chunks may take about four times as
// long, never sixteen.
TEST(DxfLoader, AGraphicOfManyChunksReadsInTimeLinearInItsSize) {
  constexpr unsigned kChunkBytes = 127;
  std::string chunk;
  // The bytes count up from 0 to 126, two hexadecimal digits each, so the chunk reads 000102 up to
  // 7E and has 254 characters. The first and last byte of the graphic can then be checked by
  // value.
  for (unsigned i = 0; i < kChunkBytes; ++i) {
    static const char kHex[] = "0123456789ABCDEF";
    chunk += kHex[(i >> 4) & 0xF];
    chunk += kHex[i & 0xF];
  }
  const auto readLineWithChunks = [&](unsigned chunks) {
    // Group 92 announces the total in bytes and must agree with the chunks that follow: 4000
    // chunks are 508000 bytes.
    Groups line = {{0, "LINE"}, {5, "20"}, {100, "AcDbEntity"}, {8, "0"},
                   {92, std::to_string(chunks * kChunkBytes)}};
    for (unsigned i = 0; i < chunks; ++i)
      line.push_back({310, chunk.c_str()});
    line = line + Groups{{100, "AcDbLine"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
                         {11, "1.0"}, {21, "1.0"}, {31, "0.0"}};
    const std::string text = qvtest::dxfFile("AC1015", {}, section("ENTITIES", line));
    // The text is built before the clock starts, so the time is that of the read alone.
    const auto start = std::chrono::steady_clock::now();
    qvtest::DxfRead read = qvtest::readDxfText(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The checks in this lambda are EXPECT and not ASSERT, because ASSERT leaves with a bare
    // return, which a function that gives a double cannot have. Hence the null and size checks
    // before each use.
    EXPECT_EQ(read.status, QVDB::eOk) << chunks;
    QVDbLine* l = read.db ? lineOf(*read.db, 0x20) : nullptr;
    EXPECT_NE(l, nullptr) << chunks;
    if (l != nullptr) {
      const QVDB::BinaryData& graphic = static_cast<const QVDbEntityImpl*>(QVDbEntityImpl::getImpl(l))->getGraphicData();
      EXPECT_EQ(graphic.size(), chunks * kChunkBytes) << chunks;
      if (graphic.size() == chunks * kChunkBytes) {
        EXPECT_EQ(graphic[0], 0x00) << chunks;
        // The last byte is 126, the end of the counting pattern, so the final chunk was stored
        // whole and in its place.
        EXPECT_EQ(graphic[graphic.size() - 1], kChunkBytes - 1) << chunks;
      }
    }
    return seconds;
  };
  readLineWithChunks(500);  // warms what the first read sets up
  const double small = readLineWithChunks(4000);
  const double large = readLineWithChunks(16000);
  // Four times the chunks give a factor of 4 when the time is linear and 16 when it is quadratic,
  // and 8 lies between. The 0.05 s keep a very short first time from deciding the test: 0.01 s
  // allows 0.13 s.
  EXPECT_LT(large, 8.0 * small + 0.05) << "4000 chunks: " << small << " s, 16000 chunks: " << large << " s";
}

}  // namespace

namespace {

// The block's entities, as the record iterates them.
std::vector<QVDbEntity*> entitiesOfBlock(QVDbDatabase& db, const wchar_t* name) {
  // The pointers belong to the database and are valid as long as it lives. An empty list means a
  // block without entities or no such block, so callers check the size first.
  std::vector<QVDbEntity*> found;
  auto* blocks = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&db)->getBlockTableId().openObject());
  QVDbObjectId id;
  if (blocks == nullptr || blocks->getAt(name, id) != QVDB::eOk)
    return found;
  auto* record = id.openObject<QVDbBlockTableRecord>();
  if (record == nullptr)
    return found;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return found;
  // Takes over the iterator, which newIterator hands out through a plain pointer.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity) == QVDB::eOk && entity != nullptr)
      found.push_back(entity);
  }
  return found;
}

}  // namespace

// The first record of OBJECTS is the named-objects dictionary only when it
// is a dictionary: any other record stays an object nothing holds, the
// drawing gets a dictionary of its own, and what the drawing's objects ask
// of it (a named color's dictionary) is asked of that one.
TEST(DxfLoader, AFirstObjectThatIsNoDictionaryLeavesTheDrawingADictionaryOfItsOwn) {
  // The version stands before any SECTION and is still found. The circle is the first record of
  // OBJECTS and has neither a handle nor an owner, and its group 430 gives it a named colour,
  // which needs the dictionary of colours.
  const std::string text =
      "9\n$ACADVER\n1\nAC1024\n0\nSECTION\n2\nOBJECTS\n0\nCIRCLE\n100\nAcDbEntity\n430\n$1\n0\nENDSEC\n0\nEOF\n";
  qvtest::clearLoggedLines();
  qvtest::DxfRead read = qvtest::readDxfText(text);
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbDatabase& db = *read.db;
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(qvtest::logged("core", "The first object 'CIRCLE' is no dictionary"));
  // The circle is still there, owned by nothing.
  unsigned circles = 0;
  // The circle has no handle in the file, so it is searched for under those the load gives out.
  for (std::uint64_t handle = 1; handle < 0x100; ++handle)
    if (auto* circle = dynamic_cast<QVDbCircle*>(qvtest::objectOfHandle(db, handle))) {
      ++circles;
      EXPECT_TRUE(circle->ownerId().isNull());
    }
  EXPECT_EQ(circles, 1u);
  EXPECT_FALSE(db.colorDictionaryId(true).isNull());
}

// R13 and later files of small writers: blocks without a group 330 and no
// BLOCK_RECORD table. Each block gets its record by name; the drawing saves
// and reads back with the block and its line.
TEST(DxfLoader, BlocksWithoutOwnersGetTheirRecordsByNameAndSaveWithTheirEntities) {
  // Neither BLOCK, LINE nor ENDBLK has a handle or an owner. The line can be placed only by its
  // position between BLOCK and ENDBLK, and the block only by its name INNER.
  const Groups blocks = {{0, "BLOCK"},       {100, "AcDbEntity"}, {8, "0"},        {100, "AcDbBlockBegin"},
                         {2, "INNER"},       {70, "0"},           {10, "0.0"},     {20, "0.0"},
                         {30, "0.0"},        {3, "INNER"},        {1, ""},         {0, "LINE"},
                         {100, "AcDbEntity"}, {8, "0"},           {100, "AcDbLine"}, {10, "2.0"},
                         {20, "0.0"},        {30, "0.0"},         {11, "3.0"},     {21, "1.0"},
                         {31, "0.0"},        {0, "ENDBLK"},       {100, "AcDbEntity"}, {8, "0"},
                         {100, "AcDbBlockEnd"}};
  const Groups insert = {{0, "INSERT"}, {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbBlockReference"},
                         {2, "INNER"},  {10, "5.0"},         {20, "5.0"}, {30, "0.0"}};
  const std::string text = qvtest::dxfFile("AC1015", {}, section("BLOCKS", blocks) + section("ENTITIES", insert));
  qvtest::DxfRead read = qvtest::readDxfText(text);
  ASSERT_EQ(read.status, QVDB::eOk);
  // Applied to the drawing as read and to both saves, so a loss in reading and a loss in writing
  // show at different calls. An ASSERT in here leaves just this lambda, not the test.
  const auto holdsTheLine = [](QVDbDatabase& db, const char* what) {
    const std::vector<QVDbEntity*> inner = entitiesOfBlock(db, L"INNER");
    ASSERT_EQ(inner.size(), 1u) << what;
    auto* l = dynamic_cast<QVDbLine*>(inner[0]);
    ASSERT_NE(l, nullptr) << what;
    EXPECT_DOUBLE_EQ(l->startPoint().x, 2.0) << what;
    EXPECT_DOUBLE_EQ(l->endPoint().y, 1.0) << what;
    const std::vector<QVDbEntity*> model = entitiesOfBlock(db, L"*Model_Space");
    // The model space must hold the reference and nothing else: the block's line must not end up
    // there for want of an owner.
    ASSERT_EQ(model.size(), 1u) << what;
    auto* reference = dynamic_cast<QVDbBlockReference*>(model[0]);
    ASSERT_NE(reference, nullptr) << what;
    auto* block = reference->blockTableRecord().openObject<QVDbBlockTableRecord>();
    ASSERT_NE(block, nullptr) << what;
    EXPECT_EQ(block->getName(), QVDB::String(L"INNER")) << what;
  };
  holdsTheLine(*read.db, "as read");
  // Both formats are written from the same loaded drawing, and ReadFile takes either one back.
  for (const bool dxf : {true, false}) {
    const qvtest::TempFile saved(dxf ? ".dxf" : ".dwg");
    const QVDB::ErrorStatus status = dxf ? read.db->dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1032)
                                         : read.db->saveAs(saved.widePath().c_str(), false, QVDB::kDHL_1032, nullptr);
    ASSERT_EQ(status, QVDB::eOk) << (dxf ? "DXF" : "DWG");
    QVDbDatabase back(false, true);
    ASSERT_EQ(back.ReadFile(saved.widePath().c_str()), QVDB::eOk) << (dxf ? "DXF" : "DWG");
    holdsTheLine(back, dxf ? "DXF read back" : "DWG read back");
  }
}

// Each BLOCK names its record again while reading; a block holding an INSERT
// looks its block up at once. The block table must not be sorted anew for
// every block: four times the blocks may take about four times as long,
// never sixteen. Every reference still finds its block.
TEST(DxfLoader, ManyBlocksWithReferencesReadInTimeLinearInTheirNumber) {
  const auto referencesFindTheirBlock = [](QVDbDatabase& db, unsigned count) {
    // Checks the first, the middle and the last block, for 1000 blocks 0, 500 and 999. The name is
    // asked for in lower case although the file has "B500", so the lookup has to ignore letter
    // case as well.
    for (unsigned i : {0u, count / 2, count - 1}) {
      const std::wstring name = L"b" + std::to_wstring(i);
      const std::vector<QVDbEntity*> inner = entitiesOfBlock(db, name.c_str());
      ASSERT_EQ(inner.size(), 1u) << count << " " << i;
      auto* reference = dynamic_cast<QVDbBlockReference*>(inner[0]);
      ASSERT_NE(reference, nullptr) << count << " " << i;
      // Each INSERT has its block's number as x, so a reference that landed in another block would
      // show here.
      EXPECT_DOUBLE_EQ(reference->position().x, i) << count;
      auto* block = reference->blockTableRecord().openObject<QVDbBlockTableRecord>();
      ASSERT_NE(block, nullptr) << count << " " << i;
      EXPECT_EQ(block->getName(), QVDB::String(L"B0")) << count << " " << i;
    }
  };
  const auto readBlocks = [&](unsigned count) {
    Groups blocks;
    for (unsigned i = 0; i < count; ++i) {
      const std::string name = "B" + std::to_string(i);
      // The INSERT in each block names B0, the first one, which is known by then. B0 thus refers
      // to itself, so a check that followed references into their blocks would need a stop.
      const Groups block = {{0, "BLOCK"},       {100, "AcDbEntity"}, {8, "0"},
                            {100, "AcDbBlockBegin"}, {2, name},      {70, "0"},
                            {10, "0.0"},        {20, "0.0"},         {30, "0.0"},
                            {3, name},          {1, ""},             {0, "INSERT"},
                            {100, "AcDbEntity"}, {8, "0"},           {100, "AcDbBlockReference"},
                            {2, "B0"},          {10, std::to_string(i)}, {20, "0.0"},
                            {30, "0.0"},        {0, "ENDBLK"},       {100, "AcDbEntity"},
                            {8, "0"},           {100, "AcDbBlockEnd"}};
      blocks.insert(blocks.end(), block.begin(), block.end());
    }
    const std::string text = qvtest::dxfFile("AC1015", {}, section("BLOCKS", blocks));
    const auto start = std::chrono::steady_clock::now();
    qvtest::DxfRead read = qvtest::readDxfText(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(read.status, QVDB::eOk) << count;
    // The references are checked after the time has been taken, so the lookups do not count
    // towards it.
    if (read.db != nullptr)
      referencesFindTheirBlock(*read.db, count);
    return seconds;
  };
  readBlocks(200);  // warms what the first read sets up
  // The quickest of a few reads: another process's load only ever adds time.
  const double small = std::min({readBlocks(1000), readBlocks(1000), readBlocks(1000)});
  const double large = std::min(readBlocks(4000), readBlocks(4000));
  // The same bound as for the chunks of a graphic: 8 lies between the factor 4 of linear time and
  // the 16 of quadratic time, with 0.05 s to spare for short times.
  EXPECT_LT(large, 8.0 * small + 0.05) << "1000 blocks: " << small << " s, 4000 blocks: " << large << " s";
}

namespace {

// The groups of one record type in a DXF text: each record's groups up to
// the next group 0.
std::vector<Groups> recordsOf(const std::string& text, const char* type) {
  // A group 0 decides whether the groups after it are kept. The TABLE record of a table therefore
  // ends at its first entry, and a layer is found by its group 0, not by the name LAYER in the
  // table's head.
  std::vector<Groups> records;
  bool in = false;
  for (const qvtest::DxfGroup& g : qvtest::dxfGroups(text)) {
    if (g.code == 0) {
      in = g.value == type;
      if (in)
        records.push_back({});
    }
    if (in)
      records.back().push_back(g);
  }
  return records;
}

// Gives the first value of the code, and an empty text both when the group is missing and when its
// value is empty.
std::string valueOf(const Groups& record, int code) {
  for (const qvtest::DxfGroup& g : record)
    if (g.code == code)
      return g.value;
  return std::string();
}

// The group 70 of the LAYER table's own record.
size_t layerTableCount(const std::string& text) {
  // The layer table is known by its group 2. Its record stops before the first LAYER, so the 70
  // found is the table's count and not the flags of a layer. std::stoul throws if that group is
  // missing, and a text without a layer table gives 0.
  for (const Groups& record : recordsOf(text, "TABLE"))
    if (valueOf(record, 2) == "LAYER")
      return static_cast<size_t>(std::stoul(valueOf(record, 70)));
  return 0;
}

}  // namespace

// A LAYER table's count is that of the LAYER records that follow it: an
// erased record is neither written nor counted.
TEST(DxfLoader, ALayerTableCountsTheRecordsItWrites) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
  ASSERT_NE(layers, nullptr);
  auto* gone = new QVDbLayerTableRecord();
  gone->setName(L"GONE");
  QVDbObjectId goneId;
  ASSERT_EQ(layers->add(goneId, gone), QVDB::eOk);
  // The record and the table are closed before the record is opened again for writing, as an
  // object still open for writing cannot be opened a second time.
  gone->close();
  layers->close();
  ASSERT_EQ(goneId.openObject<QVDbObject>(QVDB::kForWrite)->erase(true), QVDB::eOk);
  const qvtest::TempFile saved(".dxf");
  ASSERT_EQ(db.dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  const std::string text = saved.read();
  const size_t records = recordsOf(text, "LAYER").size();
  // Without this an output with no layers and a count of 0 would pass the comparison below.
  EXPECT_GT(records, 0u);
  EXPECT_EQ(layerTableCount(text), records);
}

// 2018/Leader.dxf holds a leader on the layer "0 @ 1" of an annotation
// scale, which the load erases: the save writes the leader on a live layer
// (group 8), and the layer table counts only what it writes.
TEST(DxfLoader, AnEntityOnALayerTheLoadErasedIsSavedOnALiveLayer) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.folder == "libredwg" && d.path == "test/test-data/2018/Leader.dxf"; });
  // front() on an empty list is undefined, so the test ends here if the drawing is not among the
  // known ones.
  ASSERT_FALSE(found.empty());
  const qvtest::Drawing& d = found.front();
  QV_REQUIRE_DRAWING(d);
  qvtest::DxfRead read = qvtest::readDxfFile(d.fullPath());
  ASSERT_EQ(read.status, QVDB::eOk);
  auto* leader = dynamic_cast<QVDbEntity*>(qvtest::objectOfHandle(*read.db, 0x72E));
  ASSERT_NE(leader, nullptr);
  // The load itself has to move the leader off the erased layer; the save below is then checked on
  // its own.
  EXPECT_FALSE(leader->layerId().isErased());
  const qvtest::TempFile saved(".dxf");
  ASSERT_EQ(read.db->dxfOut(saved.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  const std::string text = saved.read();
  // The loop checks only the leader with the handle 72E. Without this flag a save that left it out
  // would pass with nothing checked.
  bool written = false;
  for (const Groups& record : recordsOf(text, "LEADER"))
    if (valueOf(record, 5) == "72E") {
      written = true;
      EXPECT_FALSE(valueOf(record, 8).empty()) << "no layer";
    }
  EXPECT_TRUE(written);
  EXPECT_EQ(layerTableCount(text), recordsOf(text, "LAYER").size());
}
