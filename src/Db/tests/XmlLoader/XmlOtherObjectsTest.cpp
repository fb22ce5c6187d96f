// Objects no other element of the XML form holds come in a list of their
// own ("QvDbOtherObjects") and keep their owners: xrecords a proxy or
// another object owns, the sun of a viewport record, the nodes of an
// evaluation graph, objects their owner does not list. The kinds that came
// there and in dictionaries with no processor before read back with their
// values: cell style maps, suns, table geometries, purge preventers, colours
// and linear parameters.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Blocks/DbBlockParametersImpl.h"
#include "Blocks/DbBlockRepresentationDataImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryVarImpl.h"
#include "Dictionaries/DbSunImpl.h"
#include "Entity/DbColorImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"
#include "Table/DbTableGeometryImpl.h"
#include "TableData/DbCellStyleMapImpl.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The text is not escaped, so a value with a quote, an ampersand or a less-than sign would break
// the document.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// Children are joined in the order given, and for several kinds below that order carries meaning,
// so callers must not rearrange them.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// Each char becomes one wide character with no decoding, which is right for ASCII text. The paths
// of the temporary files pass through here.
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string others(const std::string& body) { return "<QvDbOtherObjects>\n" + body + "</QvDbOtherObjects>\n"; }

// Returns null both when no object has the handle and when its implementation is of another class,
// so a single assertion covers a lost object and one read as the wrong kind.
template <class Impl>
Impl* implAt(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObject* object = objectAt(db, handle);
  return object != nullptr ? dynamic_cast<Impl*>(QVDbObjectImpl::getImpl(object)) : nullptr;
}

// The result 0 also stands for a missing object. A test that needs to tell this from a wrong owner
// has to check for the object first, as the loop over the cases does.
std::uint64_t ownerHandle(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObject* object = objectAt(db, handle);
  return object != nullptr ? qvtest::handleOf(object->ownerId()) : 0;
}

// A line in model space (0x30) for objects to belong to.
const std::string kLine = element("QvDbLine", 0x30, 0x1F, "");

TEST(XmlOtherObjects, EachKindReadsBackWithItsOwnerAndValues) {
  struct Case {
    const char* what;
    std::string body;
    std::uint64_t owner;
    // The checks are void functions because the ASSERT macros return from the function they stand
    // in. A failed assertion ends that check alone, and the loop goes on with the next case.
    std::function<void(QVDbDatabase&)> check;
  };
  const std::vector<Case> cases = {
      {"an xrecord a line owns",
       element("QvDbXrecord", 0x40, 0x30, value("Flag", "129") + "<BinaryData><![CDATA[XQAEAA==]]></BinaryData>"), 0x30,
       [](QVDbDatabase& db) { EXPECT_NE(dynamic_cast<QVDbXrecord*>(objectAt(db, 0x40)), nullptr); }},
      {"a dictionary variable its dictionary does not list",
       element("QvDbDictionaryVar", 0x40, 0x30, value("Schema", "2") + value("StringValue", "text")), 0x30,
       [](QVDbDatabase& db) {
         auto* variable = implAt<QVDbDictionaryVarImpl>(db, 0x40);
         ASSERT_NE(variable, nullptr);
         EXPECT_EQ(variable->m_schema, 2);
         EXPECT_EQ(variable->m_value, QVDB::String(L"text"));
       }},
      {"a dictionary of an object that is gone", element("QvDbDictionary", 0x40, 0x77, value("NumEntries", "0")), 0x77,
       [](QVDbDatabase& db) { EXPECT_NE(dynamic_cast<QVDbDictionary*>(objectAt(db, 0x40)), nullptr); }},
      {"a sun", element("QvDbSun", 0x40, 0x30, value("On", "1") + value("Intensity", "0.5")), 0x30,
       [](QVDbDatabase& db) {
         auto* sun = implAt<QVDbSunImpl>(db, 0x40);
         ASSERT_NE(sun, nullptr);
         EXPECT_TRUE(sun->m_on);
         EXPECT_EQ(sun->m_intensity, 0.5);
       }},
      {"a cell style map, each style named by what follows it",
       element("QvDbCellStyleMap", 0x40, 0x30,
               value("CellStylesSize", "2") + "<CellStyle>" + value("TextHeight", "6") + "</CellStyle>" +
                   value("Id", "1") + value("Class", "1") + value("Name", "_TITLE") + "<CellStyle>" +
                   value("TextHeight", "4.5") + "</CellStyle>" + value("Id", "2") + value("Class", "1") +
                   value("Name", "_HEADER")),
       0x30,
       [](QVDbDatabase& db) {
         // The id, class and name of a style come after its CellStyle element, so they belong to
         // the style just read. Height 6 goes with _TITLE and id 1, height 4.5 with _HEADER and id
         // 2; attaching them to the following style would shift every name by one.
         auto* map = implAt<QVDbCellStyleMapImpl>(db, 0x40);
         ASSERT_NE(map, nullptr);
         ASSERT_EQ(map->m_cellStyles.size(), 2u);
         EXPECT_EQ(map->m_cellStyles[1].m_name, QVDB::String(L"_HEADER"));
         EXPECT_EQ(map->m_cellStyles[1].m_id, 2);
         EXPECT_EQ(map->m_cellStyles[0].m_contentFormat.m_textHeight, 6.0);
       }},
      {"a table geometry, its cells row by row",
       element("QvDbTableGeometry", 0x40, 0x30,
               value("Rows", "1") + value("Cols", "2") + value("RowsAndCols", "2") + value("Flag", "1") +
                   value("WidthWithGap", "3") + value("HeigthWithGap", "4") + value("AmContents", "1") +
                   "<DistToTopLeft x=\"1\" y=\"2\" z=\"0\"/>" + value("Width", "5") + value("Flag", "2") +
                   value("AmContents", "0")),
       0x30,
       [](QVDbDatabase& db) {
         // One row and two columns give two cells, read one after the other. AmContents says how
         // many content blocks follow: the first cell has 1, so the distance and width belong to
         // it, and the next Flag opens the second cell, which has 0.
         auto* geometry = implAt<QVDbTableGeometryImpl>(db, 0x40);
         ASSERT_NE(geometry, nullptr);
         ASSERT_EQ(geometry->m_cells.size(), 1u);
         ASSERT_EQ(geometry->m_cells[0].size(), 2u);
         const QVCellGeometry& first = geometry->m_cells[0][0];
         EXPECT_EQ(first.m_widthWithGap, 3.0);
         // The value comes from an element spelled HeigthWithGap. That spelling belongs to the
         // file format and has to stay as it is for the value to be found.
         EXPECT_EQ(first.m_heightWithGap, 4.0);
         ASSERT_EQ(first.m_contents.size(), 1u);
         EXPECT_EQ(first.m_contents[0].m_distToTopLeft, QVGeVector3d(1, 2, 0));
         EXPECT_EQ(first.m_contents[0].m_width, 5.0);
         EXPECT_EQ(geometry->m_cells[0][1].m_cellFlag, 2);
       }},
      {"a purge preventer", element("QvDbDynamicBlockPurgePreventer", 0x40, 0x30, value("Version", "1") +
                                                                                      "<Id handle=\"0x1F\"/>"),
       0x30,
       [](QVDbDatabase& db) {
         auto* preventer = implAt<QVDbBlockRepresentationDataImpl>(db, 0x40);
         ASSERT_NE(preventer, nullptr);
         EXPECT_EQ(preventer->m_nVersion, 1);
         // The block is given as a reference, here to 0x1F, the record that also owns the line. It
         // has to arrive as an id, not as a number.
         EXPECT_EQ(qvtest::handleOf(preventer->m_blockId), 0x1Fu);
       }},
      {"a colour with its book names",
       element("QvDbColor", 0x40, 0x30, "<QVDbColor value=\"0xC2FF8000\" colorName=\"BOOK$ORANGE\"/>"), 0x30,
       [](QVDbDatabase& db) {
         auto* color = implAt<QVDbColorImpl>(db, 0x40);
         ASSERT_NE(color, nullptr);
         // Red is the third byte from the right in the colour word: 0xC2FF8000 shifted right by 16
         // bits and cut to one byte gives 0xFF.
         EXPECT_EQ(color->m_color.red(), 0xFF);
         // A single attribute carries both names, split at the dollar sign: BOOK$ORANGE gives the
         // book BOOK and the colour ORANGE.
         EXPECT_EQ(color->m_color.colorName(), QVDB::String(L"ORANGE"));
         EXPECT_EQ(color->m_color.bookName(), QVDB::String(L"BOOK"));
       }},
      {"a linear parameter of a graph",
       element("QvDbBlockLinearParameter", 0x40, 0x30,
               value("NodeId", "7") + value("ElementName", "Distance1") +
                   "<FirstPoint x=\"1\" y=\"0\" z=\"0\"/><SecondPoint x=\"4\" y=\"0\" z=\"0\"/>"
                   "<ConnectionList i=\"2\"><Count value=\"1\"/><Entry NodeId=\"9\" Name=\"UpdatedBase\"/>"
                   "</ConnectionList>" +
                   value("PointNodeId", "11") + value("LinearValue", "3") +
                   "<ValueSet><Flags value=\"8\"/><ValuesSize value=\"2\"/><Value value=\"1\"/><Value value=\"2\"/>"
                   "</ValueSet>"),
       0x30,
       [](QVDbDatabase& db) {
         auto* parameter = implAt<QVDbBlockLinearParameterImpl>(db, 0x40);
         ASSERT_NE(parameter, nullptr);
         EXPECT_EQ(parameter->m_nodeId, 7u);
         EXPECT_EQ(parameter->m_name, QVDB::String(L"Distance1"));
         EXPECT_EQ(parameter->m_secondPoint, QVGePoint3d(4, 0, 0));
         // The attribute i picks the slot, so the only list in the text fills slot 2, and its one
         // entry must be there rather than in slot 0.
         ASSERT_EQ(parameter->m_connections[2].m_entries.size(), 1u);
         EXPECT_EQ(parameter->m_connections[2].m_entries[0].m_nodeId, 9u);
         // PointNodeId has no index of its own. Its position decides the slot, so the first one
         // goes to index 0.
         EXPECT_EQ(parameter->m_nodeIds[0], 11u);
         EXPECT_EQ(parameter->m_value, 3.0);
         // The flag word 8 is what switches the value list on. The two values are checked
         // separately, since a list can be present without being in use.
         EXPECT_TRUE(parameter->m_valueSet.useValueList());
         EXPECT_EQ(parameter->m_valueSet.valueList().size(), 2u);
       }},
  };
  // The database is new in each round because all cases use the handle 0x40, which a second object
  // in the same database could not take. The case's description is added to the messages, as the
  // handles would not tell the cases apart.
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(kLine, "", others(c.body))), QVDB::eOk) << c.what;
    // This comes before the owner check because ownerHandle gives 0 for an object that is not
    // there, which would read as a wrong owner.
    ASSERT_NE(objectAt(db, 0x40), nullptr) << c.what;
    EXPECT_EQ(ownerHandle(db, 0x40), c.owner) << c.what;
    c.check(db);
  }
}

// The link runs both ways: the record names the sun 0x50, which comes later in the list of other
// objects, and the sun names the record 0x29 as owner. Both the reference and the sun's own values
// have to arrive.
TEST(XmlOtherObjects, AViewportRecordFindsItsSun) {
  const std::string tables =
      "<QvDbViewportTable " + objectAttributes(0x8, 0) + ">" +
      element("QvDbViewportTableRecord", 0x29, 0x8, value("Name", "*Active") + "<Sun handle=\"0x50\"/>") +
      "</QvDbViewportTable>\n" + others(element("QvDbSun", 0x50, 0x29, value("Intensity", "0.25")));
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", tables)), QVDB::eOk);
  auto* record = dynamic_cast<QVDbViewportTableRecord*>(objectAt(db, 0x29));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(qvtest::handleOf(QVDbViewportTableRecordImpl::getImpl(record)->m_viewInfo.m_sunId), 0x50u);
  auto* sun = implAt<QVDbSunImpl>(db, 0x50);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->m_intensity, 0.25);
  EXPECT_EQ(ownerHandle(db, 0x50), 0x29u);
}

// Here the same kinds are nested in the items of a dictionary instead of the separate list, so
// they are reached by the dictionary's reading of its entries. Most have no values, which also
// shows that an element without children is accepted.
TEST(XmlOtherObjects, DictionariesTakeTheKindsTheyHold) {
  // The round-trip dictionary of a table style holds its cell style map.
  const std::string named =
      element("QvDbDictionary", 0xC, 0,
              "<Item key=\"ACAD_ROUNDTRIP_2008_TABLESTYLE_CELLSTYLEMAP\">" +
                  element("QvDbCellStyleMap", 0x41, 0xC, value("CellStylesSize", "0")) + "</Item>" +
                  "<Item key=\"SUN\">" + element("QvDbSun", 0x42, 0xC, "") + "</Item>" + "<Item key=\"PREVENTER\">" +
                  element("QvDbDynamicBlockPurgePreventer", 0x43, 0xC, value("Version", "1")) + "</Item>" +
                  "<Item key=\"COLOR\">" + element("QvDbColor", 0x44, 0xC, "") + "</Item>");
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing("", "", named)), QVDB::eOk);
  auto* dictionary = dynamic_cast<QVDbDictionary*>(objectAt(db, 0xC));
  ASSERT_NE(dictionary, nullptr);
  // An item whose element was not recognised would be missing from this count. The loop below then
  // finds each object by handle and checks that the dictionary is its owner.
  EXPECT_EQ(dictionary->numEntries(), 4u);
  for (std::uint64_t handle : {0x41u, 0x42u, 0x43u, 0x44u})
    EXPECT_EQ(ownerHandle(db, handle), 0xCu) << handle;
}

// A database with an xrecord that a line owns, which no dictionary holds.
struct OwnedXrecord {
  // The database is declared first and so destroyed last; the two ids belong to it and are of use
  // only while it lives.
  QVDbDatabase db;
  QVDbObjectId line;
  QVDbObjectId xrecord;
  // The line has to be appended before the xrecord is added, because its id exists only from then
  // on and is passed as the owner.
  OwnedXrecord() {
    qvtest::registerObjectClasses();
    auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
    auto* entity = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0));
    space->appendAcDbEntity(entity);
    line = entity->objectId();
    auto* record = new QVDbXrecord;
    // The xrecord is added straight to the database with the line as owner and is entered in no
    // dictionary. The default handle leaves the choice to the database, so tests take the handle
    // from the id.
    db.addAcDbObject(xrecord, record, line, QVDbHandle());
    resbuf* data = newRb(1);
    ResBufHelper::setString(data, QVDB::String(L"kept"));
    record->setFromRbChain(*data);
    // The chain is released right after it was handed over, so the xrecord has to hold data of its
    // own by then. The tests read the text back long after this point.
    relRb(data);
  }
};

TEST(XmlOtherObjects, AnObjectNoDictionaryHoldsIsDumpedAndReadBack) {
  // The first half looks at the written text and the second at the loaded database, so a failure
  // shows whether writing or reading lost the object.
  OwnedXrecord built;
  const qvtest::TempDir dir;
  const qvtest::DumpFiles files = qvtest::writeDump(built.db, dir.path());
  const std::string root = qvtest::readFile(files.root());
  const std::size_t list = root.find("<QvDbOtherObjects>");
  ASSERT_NE(list, std::string::npos);
  // The fixed text before the digits takes 23 characters. With the closing quote and the
  // terminating null, 32 bytes leave room for seven hexadecimal digits.
  char handle[32];
  std::snprintf(handle, sizeof handle, "<QvDbXrecord handle=\"0x%llX\"",
                static_cast<unsigned long long>(qvtest::handleOf(built.xrecord)));
  // The search starts at the list, so an element with this handle written earlier in the file
  // would not count. The digits are formatted in upper case without leading zeros, as the dump
  // writes them.
  EXPECT_NE(root.find(handle, list), std::string::npos);

  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(widen(files.root()).c_str()), QVDB::eOk);
  auto* xrecord = dynamic_cast<QVDbXrecord*>(objectAt(loaded, qvtest::handleOf(built.xrecord)));
  ASSERT_NE(xrecord, nullptr);
  EXPECT_EQ(qvtest::handleOf(xrecord->ownerId()), qvtest::handleOf(built.line));
  resbuf* chain = nullptr;
  // rbChain hands a new chain to the caller, which is why it is released at the end of the test.
  xrecord->rbChain(&chain, &loaded);
  ASSERT_NE(chain, nullptr);
  const QVDB::String* text = ResBufHelper::getString(chain);
  // A value that is no string gives a null pointer; comparing an empty string in its place makes
  // the test fail with a message instead of crashing.
  EXPECT_EQ(text != nullptr ? *text : QVDB::String(), QVDB::String(L"kept"));
  relRb(chain);
}

// Values are set directly in the implementation object, mostly different from one another, so that
// two fields swapped by the writer or the reader would show.
TEST(XmlOtherObjects, ALinearParameterIsDumpedWithItsValues) {
  OwnedXrecord built;
  auto* parameter = new QVDbBlockLinearParameter;
  QVDbObjectId id;
  // From here the database owns the parameter, and the raw pointer is used only to fill it in.
  ASSERT_EQ(built.db.addAcDbObject(id, parameter, built.line, QVDbHandle()), QVDB::eOk);
  QVDbBlockLinearParameterImpl* impl = QVDbBlockLinearParameterImpl::getImpl(parameter);
  impl->m_nodeId = 5;
  impl->m_parentMarker = 2;
  // The class and its base both have a member called m_value. The qualified name reaches the
  // base's, a result buffer holding 2.5, while the plain name below is the parameter's own number,
  // 4.0. The holder takes over the buffer, so it is not released by hand.
  impl->QVDbEvalExprImpl::m_value = ResBufHelper::getHolder(newRb(40));
  ResBufHelper::setDouble(impl->QVDbEvalExprImpl::m_value.get(), 2.5);
  impl->m_name = QVDB::String(L"Distance1");
  impl->m_elementValue = 3;
  impl->m_chainActions = true;
  impl->m_firstPoint = QVGePoint3d(1, 2, 0);
  impl->m_secondPoint = QVGePoint3d(6, 2, 0);
  // The count is a field apart from the list of entries and is not updated by push_back, so it is
  // set to match the one entry added below.
  impl->m_connections[1].m_count = 1;
  QVDbConnectionPoint entry;
  entry.m_nodeId = 8;
  entry.m_name = QVDB::String(L"BaseX");
  impl->m_connections[1].m_entries.push_back(entry);
  // Index 3 is used with the lower slots left alone, so the dump has to keep the position and may
  // not close the gap.
  impl->m_nodeIds[3] = 12;
  impl->m_point2Value = 1;
  impl->m_firstText = QVDB::String(L"Length");
  impl->m_value = 4.0;
  // The second argument marks the minimum as in use. The value and that mark are stored separately
  // and are both checked after reading back.
  impl->m_valueSet.setMinimum(1.0, true);
  QVGeDoubleArray values;
  values.push_back(2.0);
  values.push_back(4.0);
  impl->m_valueSet.setValueList(values, true);
  const qvtest::TempDir dir;
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(qvtest::dumpAndReadBack(built.db, dir.path(), loaded), QVDB::eOk);
  auto* back = implAt<QVDbBlockLinearParameterImpl>(loaded, qvtest::handleOf(id));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_nodeId, 5u);
  EXPECT_EQ(back->m_parentMarker, 2);
  // The holder may be empty after reading, so it is checked before the number is taken out of it.
  ASSERT_NE(back->QVDbEvalExprImpl::m_value.get(), nullptr);
  EXPECT_EQ(ResBufHelper::getDouble(back->QVDbEvalExprImpl::m_value.get()), 2.5);
  EXPECT_EQ(back->m_value, 4.0);
  EXPECT_EQ(back->m_name, QVDB::String(L"Distance1"));
  EXPECT_EQ(back->m_elementValue, 3);
  EXPECT_TRUE(back->m_chainActions);
  EXPECT_EQ(back->m_secondPoint, QVGePoint3d(6, 2, 0));
  ASSERT_EQ(back->m_connections[1].m_entries.size(), 1u);
  EXPECT_EQ(back->m_connections[1].m_entries[0].m_name, QVDB::String(L"BaseX"));
  EXPECT_EQ(back->m_nodeIds[3], 12u);
  EXPECT_EQ(back->m_point2Value, 1);
  EXPECT_EQ(back->m_firstText, QVDB::String(L"Length"));
  EXPECT_TRUE(back->m_valueSet.useMinimum());
  EXPECT_EQ(back->m_valueSet.minimum(), 1.0);
  EXPECT_EQ(back->m_valueSet.valueList().size(), 2u);
  // The owner is a line, not a dictionary or a graph, so this also shows that the parameter went
  // through the list of other objects without losing its owner.
  EXPECT_EQ(qvtest::handleOf(QVDbObjectImpl::getImpl(objectAt(loaded, qvtest::handleOf(id)))->ownerId()),
            qvtest::handleOf(built.line));
}

// Xrecords by handle, of a database.
std::vector<std::uint64_t> xrecordHandles(QVDbDatabase& db) {
  std::vector<std::uint64_t> handles;
  // The walk covers the whole handle tree, so it finds xrecords whatever owns them. Handles
  // without an id, ids without an object and erased objects are passed over. Two databases give
  // equal lists only if their trees yield the handles in the same order.
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      if (dynamic_cast<QVDbXrecord*>(stub->getObject()) != nullptr && !QVDbObjectId(stub).isErased())
        handles.push_back(static_cast<std::uint64_t>(stub->getHandle()));
  return handles;
}

// The drawing goes through three forms: the DWG file, the XML dump and a DWG saved from the loaded
// dump. The xrecords are listed after each load, so a loss can be traced to one of the two steps.
TEST(XmlOtherObjects, ProxiesKeepTheXrecordsTheyOwnThroughALoadAndADwgSave) {
  // The filter must match one of the known drawings, because front needs a list that is not empty.
  // Whether the file can be used is asked on the next line.
  const qvtest::Drawing drawing = qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.path == "test/test-data/example_2000.dwg";
  }).front();
  QV_REQUIRE_DRAWING(drawing);
  qvtest::registerObjectClasses();
  // The export to SVG is switched off for the dump and on again right after it. The options are
  // not tied to a database, so leaving them changed would reach the code that runs later.
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  const qvtest::TempDir dir;
  QVDbDatabase source(false, true);
  ASSERT_EQ(source.ReadFile(widen(drawing.fullPath()).c_str()), QVDB::eOk);
  // The list is taken before the dump is written, so it holds what the DWG reader delivered and
  // can serve as the measure for both later loads.
  const std::vector<std::uint64_t> read = xrecordHandles(source);
  const qvtest::DumpFiles files = qvtest::writeDump(source, dir.path());
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");

  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(widen(files.root()).c_str()), QVDB::eOk);
  // The XML form must keep the very same handles, not just the number of xrecords.
  EXPECT_EQ(xrecordHandles(loaded), read);
  // The proxy's references lead to its xrecords.
  auto* first = dynamic_cast<QVDbXrecord*>(objectAt(loaded, 0xB2D));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(qvtest::handleOf(first->ownerId()), 0xB2Cu);

  const std::wstring target = widen(dir.file("saved.dwg"));
  ASSERT_EQ(loaded.saveAs(target.c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
  QVDbDatabase again(false, true);
  ASSERT_EQ(again.ReadFile(target.c_str()), QVDB::eOk);
  // After the DWG save only the number is compared, so this last step does not require the handles
  // to be the same.
  EXPECT_EQ(xrecordHandles(again).size(), read.size());
}

}  // namespace
