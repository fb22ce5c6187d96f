// DXF files as small writers make them: a header of $ACADVER alone, a few
// tables, no OBJECTS section, perhaps no ENTITIES section or no linetype
// table, records perhaps without subclass markers. They read, dump and save
// in every form; a read adds only what every drawing holds, and a record
// read without its fields is said so.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using Groups = std::vector<DxfGroup>;

// The parts are joined in the order given and copied, so the constants below can be shared by
// several files. An empty part adds nothing.
Groups joined(std::initializer_list<Groups> parts) {
  Groups out;
  for (const Groups& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Puts the groups that open and close a section around the content. With empty content the section
// is still present, which is a different file from one that lacks the section; the tests below
// compare the two.
Groups section(const char* name, const Groups& content) {
  return joined({{{0, "SECTION"}, {2, name}}, content, {{0, "ENDSEC"}}});
}

// Tables and records without handles or subclass markers, as small
// writers leave them.
const Groups kLinetypeTable = {{0, "TABLE"}, {2, "LTYPE"}, {70, "1"},  {0, "LTYPE"},
                               {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"},
                               {73, "0"},     {40, "0.0"},   {0, "ENDTAB"}};
// Layer 0 names its linetype in group 6 as CONTINUOUS. In the bodies that leave out kLinetypeTable
// this name has no record in the file, so the read itself has to supply the linetype that the
// layer ends up on.
const Groups kLayerTable = {{0, "TABLE"}, {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {2, "0"},
                            {70, "0"},    {62, "7"},    {6, "CONTINUOUS"}, {0, "ENDTAB"}};
// No block definitions at all, not even those of model and paper space. Whatever the checks find
// for the two spaces therefore does not come from the file's BLOCKS section.
const Groups kEmptyBlocks = section("BLOCKS", {});

// A line from (0, 0, 0) to (10, 5, 0) on layer 0, with its markers or
// without them.
const Groups kMarkedLine = {{0, "LINE"},  {100, "AcDbEntity"}, {8, "0"},     {100, "AcDbLine"},
                            {10, "0.0"},  {20, "0.0"},         {30, "0.0"},  {11, "10.0"},
                            {21, "5.0"},  {31, "0.0"}};
// The same values as kMarkedLine with just the two 100 groups left out. A difference between the
// two lines after a read thus comes from the markers alone.
const Groups kBareLine = {{0, "LINE"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
                          {11, "10.0"}, {21, "5.0"}, {31, "0.0"}};

// AC1015 is the R2000 format, in which entity records carry subclass markers. That is why a line
// without them counts as an exception in the tests below.
std::string fileOf(const Groups& body) { return qvtest::dxfFile("AC1015", {}, body); }

// The number in each row is the version to save as, and the flag chooses DXF over DWG. The same
// number means the same release in both formats, for example 23 for AC1015 and for R2000. Version
// 27 is listed for DXF only, which makes six DWG and seven DXF forms.
const qvtest::SaveForm kForms[] = {
    {"DWG AC1014", false, 21}, {"DWG AC1015", false, 23}, {"DWG AC1018", false, 25}, {"DWG AC1024", false, 29},
    {"DWG AC1027", false, 31}, {"DWG AC1032", false, 33}, {"DXF R14", true, 21},     {"DXF R2000", true, 23},
    {"DXF R2004", true, 25},   {"DXF R2007", true, 27},   {"DXF R2010", true, 29},   {"DXF R2013", true, 31},
    {"DXF R2018", true, 33},
};

// Goes through the ids of the whole drawing, not just model space. An object whose own id differs
// from the id it was opened by is left out, so a line reached through two ids would not be counted
// twice. The pointers belong to the database and must not be used after it is gone.
std::vector<QVDbLine*> linesOf(QVDbDatabase& db) {
  std::vector<QVDbLine*> lines;
  for (const QVDbObjectId& id : qvtest::idsOf(db))
    if (auto* line = dynamic_cast<QVDbLine*>(id.openObject(QVDB::kForRead)); line != nullptr && line->objectId() == id)
      lines.push_back(line);
  return lines;
}

// Gives null both when the drawing has no layer table and when the table has no layer 0. Callers
// have to check before using the result.
QVDbLayerTableRecord* layerZeroOf(QVDbDatabase& db) {
  auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>();
  QVDbObjectId zero;
  if (layers == nullptr || layers->getAt(L"0", zero) != QVDB::eOk)
    return nullptr;
  return zero.openObject<QVDbLayerTableRecord>();
}

// The linetype a record holds, not the default a getter gives for none.
QVDbObjectId storedLinetypeOf(QVDbDatabase& db, const QVDbLayerTableRecord& layer) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  // The switch belongs to the whole database, not to this one layer. Its former state is kept and
  // put back after the getter has run; otherwise later getters on the same database would go on
  // holding back their defaults. The layer has to belong to the database passed in, since that is
  // the one being switched.
  const bool was = impl->holdsBackDefaults();
  impl->setHoldsBackDefaults(true);
  const QVDbObjectId id = layer.linetypeObjectId();
  impl->setHoldsBackDefaults(was);
  return id;
}

QVDB::String nameOf(const QVDbObjectId& id) {
  auto* record = id.openObject<QVDbSymbolTableRecord>();
  return record != nullptr ? record->getName() : QVDB::String(L"<none>");
}

// What every drawing holds: the named-objects dictionary with the layouts
// of both spaces, the standard linetypes, layer 0 on the linetype its
// file names (Continuous).
void expectEveryDrawingsParts(QVDbDatabase& db) {
  EXPECT_NE(db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(), nullptr);
  auto* layouts = db.getLayoutDictionaryId(false).openObject<QVDbDictionary>();
  // A failed ASSERT in a helper leaves the helper but not the test that called it. The test goes
  // on with its next step, with the failure recorded.
  ASSERT_NE(layouts, nullptr);
  // The two flags gather over all layouts, so the order of the dictionary does not matter and
  // further layouts do no harm. What counts is that one layout points to the model space block and
  // one to the paper space block.
  bool model = false;
  bool paper = false;
  // The dictionary hands out a new iterator that the caller owns, hence the unique_ptr.
  for (std::unique_ptr<QVDbDictionaryIterator> it(layouts->newIterator()); !it->done(); it->next())
    if (auto* layout = it->objectId().openObject<QVDbLayout>()) {
      model = model || layout->getBlockTableRecordId() == db.getModelSpaceId();
      paper = paper || layout->getBlockTableRecordId() == db.getPaperSpaceId();
    }
  EXPECT_TRUE(model);
  EXPECT_TRUE(paper);
  auto* linetypes = db.getLinetypeTableId().openObject<QVDbLinetypeTable>();
  ASSERT_NE(linetypes, nullptr);
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous"})
    EXPECT_TRUE(linetypes->has(name)) << Log::wconv(name);
  QVDbLayerTableRecord* zero = layerZeroOf(db);
  ASSERT_NE(zero, nullptr);
  // Case is ignored because the layer record spells the name CONTINUOUS while the standard
  // linetype is Continuous. The stored id is looked at, since a getter that falls back to a
  // default would hide a layer left without a linetype.
  EXPECT_TRUE(nameOf(storedLinetypeOf(db, *zero)).compareNoCase(QVDB::String(L"Continuous")) == 0)
      << Log::wconv(nameOf(storedLinetypeOf(db, *zero)).c_str());
}

class SmallWriterFiles : public qvtest::DrawingSaves {
 protected:
  // The text is the prefix for the directory of this fixture, which the base class provides as dir
  // and into which the test writes its dumps and saves.
  SmallWriterFiles() : DrawingSaves("qv_small_writer_files_") {}
};

// Each body is read from text, checked, dumped as XML, then saved in every form and read back into
// a fresh database that has to pass the same checks. With four bodies and thirteen forms this
// makes 52 saves, all from the one database that was read, so a save that changed its source could
// show up in a later form.
TEST_F(SmallWriterFiles, ReadDumpAndSaveInEveryFormWithWhatEveryDrawingHolds) {
  struct Case {
    const char* what;
    Groups body;
    unsigned lines;
    // False where the line has no markers. Its points are then not compared after the save,
    // because the read did not take them from the file; its count, layer and linetype still are.
    bool marked;
  };
  const Case cases[] = {
      {"no OBJECTS section",
       joined({section("TABLES", joined({kLinetypeTable, kLayerTable})), kEmptyBlocks,
               section("ENTITIES", kMarkedLine)}),
       1, true},
      {"a layer table alone, no ENTITIES section", joined({section("TABLES", kLayerTable), kEmptyBlocks}), 0, true},
      {"no linetype table", joined({section("TABLES", kLayerTable), kEmptyBlocks, section("ENTITIES", kMarkedLine)}),
       1, true},
      {"no linetype table, a line without markers",
       joined({section("TABLES", kLayerTable), kEmptyBlocks, section("ENTITIES", kBareLine)}), 1, false},
  };
  // Numbers the dump directories dump0 to dump3. Without separate directories, the check for the
  // objects file could be met by the file of an earlier body.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::DxfRead read = qvtest::readDxfText(fileOf(c.body));
    ASSERT_EQ(read.status, QVDB::eOk);
    // Only a reference into read, which therefore has to live until the last save of this body.
    QVDbDatabase& db = *read.db;
    expectEveryDrawingsParts(db);
    EXPECT_EQ(linesOf(db).size(), c.lines);

    // The XML form, as qvdump writes it, layouts drawn.
    const std::filesystem::path parent = dir / ("dump" + std::to_string(n++));
    std::filesystem::create_directories(parent);
    // Declared outside the macro because EXPECT_NO_THROW puts its statement in a block of its own,
    // and the paths are needed afterwards.
    qvtest::DumpFiles dump;
    EXPECT_NO_THROW(dump = qvtest::writeDump(db, parent.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(dump.objects()));

    for (const qvtest::SaveForm& form : kForms) {
      SCOPED_TRACE(form.name);
      // Every form of a format writes to the same name. The ASSERT on the save matters for this
      // reason: after a save that failed, the read below could pick up the file of the previous
      // form and pass.
      const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");
      ASSERT_EQ(qvtest::saveIn(db, form, file), QVDB::eOk);
      QVDbDatabase copy(false, true);
      ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
      expectEveryDrawingsParts(copy);
      const std::vector<QVDbLine*> lines = linesOf(copy);
      // Has to stop here on a mismatch, since the loop below would otherwise run over fewer lines
      // and pass without checking anything. For the body without an ENTITIES section the count is
      // 0 and the loop is empty.
      ASSERT_EQ(lines.size(), c.lines);
      for (QVDbLine* line : lines) {
        EXPECT_EQ(nameOf(line->layerId()), QVDB::String(L"0"));
        // Neither line constant has a group 6, so the line has to come back on ByLayer and not on
        // a linetype that the save wrote out by name.
        EXPECT_EQ(line->linetypeId(), copy.getLinetypeByLayerId());
        if (!c.marked)
          continue;
        EXPECT_EQ(line->startPoint(), QVGePoint3d(0, 0, 0));
        EXPECT_EQ(line->endPoint(), QVGePoint3d(10, 5, 0));
      }
    }
  }
}

// The class of every object of the drawing, with how many it holds.
std::map<std::string, unsigned> classesOf(QVDbDatabase& db) {
  // Keyed by class name with the number of objects as value, so two drawings can be compared as a
  // whole. Handles and contents play no part in it. An object without a class is counted under
  // "?", so it still makes a difference.
  std::map<std::string, unsigned> classes;
  for (const QVDbObjectId& id : qvtest::idsOf(db))
    if (auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)); object != nullptr &&
                                                                                   object->objectId() == id)
      ++classes[object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : std::string("?")];
  return classes;
}

// What a read gives a file that lacks a section is what the section would
// have given, empty: nothing more.
TEST(SmallWriterFileReads, AddWhatTheMissingSectionWouldHaveGivenEmpty) {
  const Groups tables = section("TABLES", joined({kLinetypeTable, kLayerTable}));
  // A root dictionary with no entries and no handle, the smallest OBJECTS section used here. The
  // read still has to complete it with what a drawing needs.
  const Groups emptyDictionary = section("OBJECTS", {{0, "DICTIONARY"}, {100, "AcDbDictionary"}, {281, "1"}});
  const struct {
    const char* what;
    // The pair differs in nothing but the sections named in what: they are absent here and present
    // but empty in the next field. The third row leaves out both at once, to show that the two
    // repairs do not add to each other.
    Groups without;
    Groups with;
  } cases[] = {
      {"OBJECTS", joined({tables, kEmptyBlocks, section("ENTITIES", kMarkedLine)}),
       joined({tables, kEmptyBlocks, section("ENTITIES", kMarkedLine), emptyDictionary})},
      {"ENTITIES", joined({tables, kEmptyBlocks, emptyDictionary}),
       joined({tables, kEmptyBlocks, section("ENTITIES", {}), emptyDictionary})},
      {"OBJECTS and ENTITIES", joined({tables, kEmptyBlocks}),
       joined({tables, kEmptyBlocks, section("ENTITIES", {}), emptyDictionary})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::DxfRead without = qvtest::readDxfText(fileOf(c.without));
    qvtest::DxfRead with = qvtest::readDxfText(fileOf(c.with));
    ASSERT_EQ(without.status, QVDB::eOk);
    ASSERT_EQ(with.status, QVDB::eOk);
    // Equal maps mean the same classes with the same number of objects of each. One extra
    // dictionary or layout on either side is enough to fail, and the printed maps show which class
    // it is.
    EXPECT_EQ(classesOf(*without.db), classesOf(*with.db));
  }
}

// Records of an R13 or later file without subclass markers read without
// their fields: the read counts those that held fields, logs how many, and
// keeps every record as it was read.
TEST(SmallWriterFileReads, RecordsWithoutSubclassMarkersAreCountedAndSaid) {
  // A handle and nothing else. No field is lost by the missing markers, so this record is not
  // counted, yet the point is still made: its row expects 0 records without fields and 2 entities.
  const Groups point = {{0, "POINT"}, {5, "30"}};
  // Group 66 with value 1 says that attributes follow the reference. The ATTRIB after it is thus
  // read as part of the reference until SEQEND, not as an entity of model space.
  const Groups reference = {{0, "INSERT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockReference"}, {66, "1"},
                            {2, "B"},      {10, "0.0"},         {20, "0.0"}, {30, "0.0"}};
  // Holds real fields but no marker, so it raises the count by one. It belongs to its reference
  // and is not met when model space is walked, which is why that row expects 1 entity and not 2.
  const Groups bareAttribute = {{0, "ATTRIB"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "2.5"},
                                {1, "text"},   {2, "TAG"}, {70, "0"}};
  const Groups end = {{0, "SEQEND"}, {100, "AcDbEntity"}, {8, "0"}};
  // The class's marker without the entity's, the entity's groups before it.
  const Groups commonFirst = {{0, "LINE"}, {5, "31"}, {8, "RED"},   {62, "3"},   {370, "50"},  {100, "AcDbLine"},
                              {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {11, "3.0"}, {21, "4.0"}, {31, "0.0"}};
  // Like the line above, it has its own class's marker but not AcDbEntity. Such a half-marked
  // record counts as well, so the two together give 2. The layer RED that both name is not defined
  // in this body.
  const Groups shape = {{0, "SHAPE"}, {5, "32"},  {8, "RED"},   {100, "AcDbShape"}, {10, "1.0"},
                        {20, "2.0"},  {30, "0.0"}, {40, "5.0"}, {2, "X"}};
  // Defines the block B that the reference inserts. Without it the reference would point to a
  // block that the file does not have.
  const Groups block = section("BLOCKS", {{0, "BLOCK"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"},
                                          {2, "B"}, {70, "2"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, "B"},
                                          {0, "ENDBLK"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"}});
  const struct {
    const char* what;
    Groups body;
    // The number of records the read has to report. Table records without markers are not part of
    // it: the row with bare LTYPE and LAYER records expects 0.
    unsigned without;
    // The number of entities in model space, including those read without their fields, since such
    // records are kept and not dropped.
    unsigned entities;
  } cases[] = {
      {"a line with markers and one without", section("ENTITIES", joined({kMarkedLine, kBareLine})), 1, 2},
      {"table records without markers", joined({section("TABLES", joined({kLinetypeTable, kLayerTable})),
                                                section("ENTITIES", kMarkedLine)}),
       0, 1},
      {"a record of its handle alone", section("ENTITIES", joined({point, kMarkedLine})), 0, 2},
      {"an attribute without markers under a reference with them",
       joined({block, section("ENTITIES", joined({reference, bareAttribute, end}))}), 1, 1},
      {"a line and a shape of their classes' markers alone", section("ENTITIES", joined({commonFirst, shape})), 2,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first and the fourth row both expect a count of 1 and so the same text. Without
    // clearing, the line logged for the first could satisfy the check for the fourth.
    qvtest::clearLoggedLines();
    qvtest::DxfRead read = qvtest::readDxfText(fileOf(c.body));
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbDatabase& db = *read.db;
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->dxfLoadCounts().withoutMarkers, c.without);
    EXPECT_EQ(db.recordsReadWithoutFields(), c.without);
    char said[128];
    // The count goes in twice: once to get the message text for that number and once to fill it
    // in.
    std::snprintf(said, sizeof said, QVDB::DbMessages::dxfRecordsWithoutMarkersLog(c.without), c.without);
    // Compares two truth values. With a count of 0 the message must be absent, so a read that
    // logged it for no records would fail too.
    EXPECT_EQ(qvtest::logged("core", said), c.without != 0) << ::testing::PrintToString(qvtest::loggedLines("core"));
    unsigned entities = 0;
    auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>();
    ASSERT_NE(model, nullptr);
    // The block record gives its iterator through a raw pointer that the caller has to delete. The
    // unique_ptr in the loop takes it over, and the ASSERT before it makes sure that there is one.
    QVDbBlockTableRecordIterator* raw = nullptr;
    ASSERT_EQ(model->newIterator(raw), QVDB::eOk);
    for (std::unique_ptr<QVDbBlockTableRecordIterator> it(raw); !it->done(); it->step())
      ++entities;
    EXPECT_EQ(entities, c.entities);
  }
  // What their classes read after their markers they keep.
  {
    // The block keeps read and lines local, as both names are used again below. The half-marked
    // line comes first in the file and is expected first in the list.
    qvtest::DxfRead read = qvtest::readDxfText(fileOf(section("ENTITIES", joined({commonFirst, kMarkedLine}))));
    const std::vector<QVDbLine*> lines = linesOf(*read.db);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->startPoint(), QVGePoint3d(1, 2, 0));
    EXPECT_EQ(lines[0]->endPoint(), QVGePoint3d(3, 4, 0));
  }
  // The line without markers is kept as read: without its points.
  qvtest::DxfRead read = qvtest::readDxfText(fileOf(section("ENTITIES", joined({kMarkedLine, kBareLine}))));
  const std::vector<QVDbLine*> lines = linesOf(*read.db);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->endPoint(), QVGePoint3d(10, 5, 0));
  // The end point is the one that tells: the file has (10, 5, 0), the line keeps its initial (0,
  // 0, 0). The start point is the origin in the file as well and would look the same either way.
  EXPECT_EQ(lines[1]->endPoint(), QVGePoint3d(0, 0, 0));
}

}  // namespace
