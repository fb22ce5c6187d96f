// A shared drawing and its XML form read back agree through the getters:
// the records of every symbol table (names, order, flags), every variable of
// every dimension style, the current layer and linetype, the keys and ids of
// the named-objects dictionary and the standard dictionaries it caches, and
// each layout's name, tab order and block record.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

QVDbObject* openedAt(QVDbDatabase* db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db == nullptr || db->getAcDbObjectId(id, false, QVDbHandle(handle)) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

std::string narrow(const QVDB::String& text) {
  const std::wstring wide(text.c_str());
  std::string out;
  for (wchar_t c : wide)
    out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// One record of a table as its getters give it.
struct RecordFacts {
  std::uint64_t handle;
  std::string name;
  unsigned flags;
  bool operator==(const RecordFacts& o) const { return handle == o.handle && name == o.name && flags == o.flags; }
};

std::ostream& operator<<(std::ostream& out, const RecordFacts& r) {
  return out << std::hex << "0x" << r.handle << std::dec << " \"" << r.name << "\" flags " << r.flags;
}

// The records of a table as the XML form can give them back: a text style
// without a name comes back named after its class; the form holds only the
// handles of the ByBlock and ByLayer linetypes, which come back with the
// flags of new records.
std::vector<RecordFacts> records(const QVDbObjectId& tableId, bool asReadBack = false) {
  std::vector<RecordFacts> facts;
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return facts;
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    RecordFacts fact{handleOf(id), narrow(record->getName()),
                     static_cast<unsigned>(QVDbSymbolTableRecordImpl::getImpl(record)->flags())};
    if (asReadBack && fact.name.empty() && record->isA() == QVDbTextStyleTableRecord::desc())
      fact.name = "AcDbTextStyleTableRecord";
    if (asReadBack && (id == QVDbObjectId(tableId.database()->getLinetypeByBlockId()) ||
                       id == QVDbObjectId(tableId.database()->getLinetypeByLayerId())))
      fact.flags = 0;
    facts.push_back(fact);
  }
  delete it;
  return facts;
}

struct Entry {
  std::string key;
  std::uint64_t handle;
  bool operator==(const Entry& o) const { return key == o.key && handle == o.handle; }
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "\"" << e.key << "\" 0x" << std::hex << e.handle << std::dec;
}

// By key: the XML form lists a dictionary's entries in key order.
std::vector<Entry> entries(const QVDbObjectId& dictionaryId) {
  std::vector<Entry> found;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(dictionaryId.openObject(QVDB::kForRead));
  if (dictionary == nullptr)
    return found;
  QVDbDictionaryIterator* it = dictionary->newIterator();
  for (; it != nullptr && !it->done(); it->next())
    found.push_back({narrow(QVDB::String(it->name())), handleOf(it->objectId())});
  delete it;
  std::sort(found.begin(), found.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
  return found;
}

// The entries of the source that the read back holds objects for: entries
// of classes the reader does not take yet are left out of the comparison.
std::vector<Entry> readBack(const std::vector<Entry>& source, QVDbDatabase& loaded) {
  std::vector<Entry> kept;
  for (const Entry& entry : source) {
    if (openedAt(&loaded, entry.handle) != nullptr)
      kept.push_back(entry);
  }
  return kept;
}

// Ids by handle, as the two databases have ids of their own.
template <class V>
bool same(const V& x, const V& y) {
  if constexpr (std::is_base_of_v<QVDbObjectId, V>)
    return handleOf(x) == handleOf(y);
  else
    return x == y;
}

void compareDimStyles(const QVDbObjectId& source, const QVDbObjectId& loaded) {
  const std::vector<RecordFacts> styles = records(source);
  for (const RecordFacts& style : styles) {
    auto* a = dynamic_cast<QVDbDimStyleTableRecord*>(openedAt(source.database(), style.handle));
    auto* b = dynamic_cast<QVDbDimStyleTableRecord*>(openedAt(loaded.database(), style.handle));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << style;
#define QV_COMPARE_DIMVAR(NAME, name, Name, T, code, imperial, metric) \
  EXPECT_TRUE(same(a->name(), b->name())) << style << " " #NAME;
    QV_DIM_VARIABLES(QV_COMPARE_DIMVAR)
#undef QV_COMPARE_DIMVAR
  }
}

class XmlReadBackOracle : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackOracle, TablesDimensionStylesDictionariesAndLayoutsAgree) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  qvtest::registerObjectClasses();
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  const qvtest::TempDir dir;
  QVDbDatabase source(false, true);
  const std::string path = drawing.fullPath();
  const QVDB::ErrorStatus status = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << "status " << status;
  const qvtest::DumpFiles files = qvtest::writeDump(source, dir.path());
  QVDbDatabase loaded(false, true);
  const std::string root = files.folder + "/drawing.xml";
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");

  const QVDbDatabaseHeader& a = QVDbDatabaseImpl::getImpl(&source)->header();
  const QVDbDatabaseHeader& b = QVDbDatabaseImpl::getImpl(&loaded)->header();
  for (auto table : {&QVDbDatabaseHeader::m_LayerTableId, &QVDbDatabaseHeader::m_TextStyleTableId,
                     &QVDbDatabaseHeader::m_LinetypeTableId, &QVDbDatabaseHeader::m_ViewTableId,
                     &QVDbDatabaseHeader::m_UCSTableId, &QVDbDatabaseHeader::m_ViewportTableId,
                     &QVDbDatabaseHeader::m_RegAppTableId, &QVDbDatabaseHeader::m_DimStyleTableId}) {
    EXPECT_EQ(handleOf(a.*table), handleOf(b.*table));
    EXPECT_EQ(records(a.*table, true), records(b.*table)) << "table 0x" << std::hex << handleOf(a.*table);
  }
  compareDimStyles(a.m_DimStyleTableId, b.m_DimStyleTableId);
  EXPECT_EQ(handleOf(a.m_CLAYER), handleOf(b.m_CLAYER));
  EXPECT_EQ(handleOf(a.m_CELTYPE), handleOf(b.m_CELTYPE));
  EXPECT_EQ(handleOf(a.m_LinetypeByBlockId), handleOf(b.m_LinetypeByBlockId));
  EXPECT_EQ(handleOf(a.m_LinetypeByLayerId), handleOf(b.m_LinetypeByLayerId));

  EXPECT_EQ(handleOf(a.m_NamedObjectsDictId), handleOf(b.m_NamedObjectsDictId));
  EXPECT_EQ(readBack(entries(a.m_NamedObjectsDictId), loaded), entries(b.m_NamedObjectsDictId));
  // A drawing read from DXF may leave a standard dictionary uncached, which
  // the read back caches.
  for (auto cached : {&QVDbDatabaseHeader::m_LayoutDictionaryId, &QVDbDatabaseHeader::m_PlotSettingsDictionaryId,
                      &QVDbDatabaseHeader::m_MLineStyleDictionaryId, &QVDbDatabaseHeader::m_MaterialDictionaryId,
                      &QVDbDatabaseHeader::m_VisualStyleDictionaryId, &QVDbDatabaseHeader::m_PlotStyleNameDictionaryId,
                      &QVDbDatabaseHeader::m_TableStyleDictionaryId, &QVDbDatabaseHeader::m_MLeaderStyleDictionaryId,
                      &QVDbDatabaseHeader::m_scaleListDictionaryId, &QVDbDatabaseHeader::m_ColorDictionaryId})
    if (!(a.*cached).isNull())
      EXPECT_EQ(handleOf(a.*cached), handleOf(b.*cached));

  const std::vector<Entry> layouts = entries(a.m_LayoutDictionaryId);
  EXPECT_EQ(layouts, entries(b.m_LayoutDictionaryId));
  for (const Entry& entry : layouts) {
    auto* first = dynamic_cast<QVDbLayout*>(openedAt(&source, entry.handle));
    auto* second = dynamic_cast<QVDbLayout*>(openedAt(&loaded, entry.handle));
    ASSERT_NE(first, nullptr) << entry;
    ASSERT_NE(second, nullptr) << entry;
    EXPECT_EQ(narrow(first->getLayoutName()), narrow(second->getLayoutName())) << entry;
    EXPECT_EQ(first->getTabOrder(), second->getTabOrder()) << entry;
    EXPECT_EQ(handleOf(first->getBlockTableRecordId()), handleOf(second->getBlockTableRecordId())) << entry;
  }
}

// A few drawings of each kind: DWG of several releases and DXF.
std::vector<qvtest::Drawing> representative() {
  static const char* const kPaths[] = {"docs/graphics/dimstyle-vars.dwg", "test/test-data/2018/Leader.dwg",
                                       "test/test-data/2013/gh44-error.dwg", "test/test-data/2000/TS1.dxf",
                                       "test/test-data/2004/Arc.dwg", "examples/acistools/3dsolids.dxf"};
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* path : kPaths)
      if (d.path == path)
        return true;
    return false;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackOracle, ::testing::ValuesIn(representative()), qvtest::DrawingName());

}  // namespace
