// A shared drawing and its XML form read back agree through the getters:
// the records of every symbol table (names, order, flags), every variable of
// every dimension style, the current layer and linetype, the keys and ids of
// the named-objects dictionary and the standard dictionaries it caches, and
// each layout's name, tab order and block record. Per block record the
// entities of each class, and of the kinds the form reads back their
// geometry, texts, planes, mirror flags, sub-entity lists, attributes and
// the block's reference list.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityContainer.h"
#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "QvXmlFiles.h"
#include "support/XmlLoading.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::handleOf;

// Takes a pointer so that an id without a database can be passed on as it is: a null database
// gives null, like an unknown handle, for which no id is made.
QVDbObject* openedAt(QVDbDatabase* db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db == nullptr || db->getAcDbObjectId(id, false, QVDbHandle(handle)) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
}

// Characters of 128 and above become '?', which keeps failure output plain. Names that differ only
// in such characters therefore narrow to the same text; the handle beside a name still tells them
// apart.
std::string narrow(const QVDB::String& text) {
  const std::wstring wide(text.c_str());
  std::string out;
  for (wchar_t c : wide)
    out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// One record of a table as its getters give it.
struct RecordFacts {
  // The plain handle value is kept in place of an id, as it is the same in both drawings while ids
  // are not.
  std::uint64_t handle;
  std::string name;
  unsigned flags;
  // Lets two vectors of records be compared whole; their order counts as well.
  bool operator==(const RecordFacts& o) const { return handle == o.handle && name == o.name && flags == o.flags; }
};

// Used in failure messages. The base goes back to decimal after the handle: handle 16 with flags
// 16 prints as 0x10 and 16.
std::ostream& operator<<(std::ostream& out, const RecordFacts& r) {
  return out << std::hex << "0x" << r.handle << std::dec << " \"" << r.name << "\" flags " << r.flags;
}

// The records of a table, in the table's order.
std::vector<RecordFacts> records(const QVDbObjectId& tableId) {
  // An id that does not open as a symbol table gives an empty list, not a failure.
  std::vector<RecordFacts> facts;
  auto* table = dynamic_cast<QVDbSymbolTable*>(tableId.openObject(QVDB::kForRead));
  if (table == nullptr)
    return facts;
  QVDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  // A null iterator ends the loop before its first step, and deleting it afterwards does nothing.
  for (; it != nullptr && !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
    // A record that does not open is left out of the list, so one that opens in a single drawing
    // makes the two lists differ.
    if (record == nullptr)
      continue;
    // The flags come from the implementation object and are widened to unsigned, which prints them
    // as a number.
    RecordFacts fact{handleOf(id), narrow(record->getName()),
                     static_cast<unsigned>(QVDbSymbolTableRecordImpl::getImpl(record)->flags())};
    facts.push_back(fact);
  }
  delete it;
  return facts;
}

// One key of a dictionary and the handle it leads to, with the equality and the printing that
// vector comparisons need.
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
  // Sorted on the narrowed key, so that the order in which a dictionary happens to be walked does
  // not count as a difference.
  std::sort(found.begin(), found.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
  return found;
}

// The entries of the source that the read back holds objects for: entries
// of classes the reader does not take yet are left out of the comparison.
std::vector<Entry> readBack(const std::vector<Entry>& source, QVDbDatabase& loaded) {
  // Only the source's list is filtered. If it holds A, B and C and the loaded drawing has no
  // object for B, A and C are expected; an entry found only in the loaded dictionary still fails.
  // The order is kept, so the result remains sorted.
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
  // The choice is made at compile time for each variable's type: ids, and types derived from them,
  // are compared by handle, all other values by their own equality, so a double has to match
  // exactly.
  if constexpr (std::is_base_of_v<QVDbObjectId, V>)
    return handleOf(x) == handleOf(y);
  else
    return x == y;
}

void compareDimStyles(const QVDbObjectId& source, const QVDbObjectId& loaded) {
  const std::vector<RecordFacts> styles = records(source);
  // Walks the source's styles only; the caller has already compared the two tables' records, which
  // would show a style that just one of them has. A missing style ends this function, and the test
  // goes on.
  for (const RecordFacts& style : styles) {
    auto* a = dynamic_cast<QVDbDimStyleTableRecord*>(openedAt(source.database(), style.handle));
    auto* b = dynamic_cast<QVDbDimStyleTableRecord*>(openedAt(loaded.database(), style.handle));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << style;
// Expands to one check for a variable, calling the same getter on both styles. Just the first two
// parameters are used; the others are there because the list passes them.
#define QV_COMPARE_DIMVAR(NAME, name, Name, T, code, imperial, metric) \
  EXPECT_TRUE(same(a->name(), b->name())) << style << " " #NAME;
    // The list expands the macro for each of its variables, so one added to the list is compared
    // without a change here.
    QV_DIM_VARIABLES(QV_COMPARE_DIMVAR)
#undef QV_COMPARE_DIMVAR
  }
}

class XmlReadBackOracle : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackOracle, TablesDimensionStylesDictionariesAndLayoutsAgree) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  qvtest::registerObjectClasses();
  // SVG export is turned off for the dump, as nothing compared here needs it, and turned on again
  // after the read back.
  qvtest::loadOptions("<config><svgExport enable=\"false\"/></config>");
  const qvtest::TempDir dir;
  // Made without default contents, so that tables and dictionaries come from the file alone.
  QVDbDatabase source(false, true);
  const std::string path = drawing.fullPath();
  const QVDB::ErrorStatus status = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that reports a need for recovery is accepted too: the test compares what was loaded
  // with its read back, whatever state the file was in.
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << "status " << status;
  const qvtest::DumpFiles files = qvtest::writeDump(source, dir.path());
  QVDbDatabase loaded(false, true);
  const std::string root = files.folder + "/drawing.xml";
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  qvtest::loadOptions("<config><svgExport enable=\"true\"/></config>");

  const QVDbDatabaseHeader& a = QVDbDatabaseImpl::getImpl(&source)->header();
  const QVDbDatabaseHeader& b = QVDbDatabaseImpl::getImpl(&loaded)->header();
  // Pointers to members let one loop pick the same table from both headers. The block table is not
  // in the list; blockFacts walks it in the other test.
  for (auto table : {&QVDbDatabaseHeader::m_LayerTableId, &QVDbDatabaseHeader::m_TextStyleTableId,
                     &QVDbDatabaseHeader::m_LinetypeTableId, &QVDbDatabaseHeader::m_ViewTableId,
                     &QVDbDatabaseHeader::m_UCSTableId, &QVDbDatabaseHeader::m_ViewportTableId,
                     &QVDbDatabaseHeader::m_RegAppTableId, &QVDbDatabaseHeader::m_DimStyleTableId}) {
    EXPECT_EQ(handleOf(a.*table), handleOf(b.*table));
    // The vectors are compared element by element, so records in another order fail even when
    // their names and flags agree.
    EXPECT_EQ(records(a.*table), records(b.*table)) << "table 0x" << std::hex << handleOf(a.*table);
  }
  compareDimStyles(a.m_DimStyleTableId, b.m_DimStyleTableId);
  // Current layer and linetype are ids, so they too are compared by handle.
  EXPECT_EQ(handleOf(a.m_CLAYER), handleOf(b.m_CLAYER));
  EXPECT_EQ(handleOf(a.m_CELTYPE), handleOf(b.m_CELTYPE));
  EXPECT_EQ(handleOf(a.m_LinetypeByBlockId), handleOf(b.m_LinetypeByBlockId));
  EXPECT_EQ(handleOf(a.m_LinetypeByLayerId), handleOf(b.m_LinetypeByLayerId));

  EXPECT_EQ(handleOf(a.m_NamedObjectsDictId), handleOf(b.m_NamedObjectsDictId));
  // Entries whose object was not read back are dropped from the source side only; the loaded side
  // is taken as it is.
  EXPECT_EQ(readBack(entries(a.m_NamedObjectsDictId), loaded), entries(b.m_NamedObjectsDictId));
  // A drawing read from DXF may leave a standard dictionary uncached, which
  // the read back caches.
  for (auto cached : {&QVDbDatabaseHeader::m_LayoutDictionaryId, &QVDbDatabaseHeader::m_PlotSettingsDictionaryId,
                      &QVDbDatabaseHeader::m_MLineStyleDictionaryId, &QVDbDatabaseHeader::m_MaterialDictionaryId,
                      &QVDbDatabaseHeader::m_VisualStyleDictionaryId, &QVDbDatabaseHeader::m_PlotStyleNameDictionaryId,
                      &QVDbDatabaseHeader::m_TableStyleDictionaryId, &QVDbDatabaseHeader::m_MLeaderStyleDictionaryId,
                      &QVDbDatabaseHeader::m_scaleListDictionaryId, &QVDbDatabaseHeader::m_ColorDictionaryId})
    if (!(a.*cached).isNull()) {
      EXPECT_EQ(handleOf(a.*cached), handleOf(b.*cached));
    }

  const std::vector<Entry> layouts = entries(a.m_LayoutDictionaryId);
  // Layouts are not filtered as the entries above are: each one in the source has to be read back.
  EXPECT_EQ(layouts, entries(b.m_LayoutDictionaryId));
  for (const Entry& entry : layouts) {
    auto* first = dynamic_cast<QVDbLayout*>(openedAt(&source, entry.handle));
    auto* second = dynamic_cast<QVDbLayout*>(openedAt(&loaded, entry.handle));
    // Both are fatal, as the getters below are called on the two layouts; a dictionary entry that
    // is not a layout stops the test here.
    ASSERT_NE(first, nullptr) << entry;
    ASSERT_NE(second, nullptr) << entry;
    EXPECT_EQ(narrow(first->getLayoutName()), narrow(second->getLayoutName())) << entry;
    EXPECT_EQ(first->getTabOrder(), second->getTabOrder()) << entry;
    // Tells whether the layout still leads to its own block: two layouts that swapped theirs would
    // keep their names and tab orders.
    EXPECT_EQ(handleOf(first->getBlockTableRecordId()), handleOf(second->getBlockTableRecordId())) << entry;
  }
}

// A null object, or one without a class, gives "?" so that a description can still be written.
std::string narrowClass(const QVDbObject* object) {
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? narrow(cls->name()) : std::string("?");
}

// Twelve significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3. The longest result, such
// as -1.23456789012e-308, has 19 characters and fits the buffer.
std::string text(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.12g", value);
  return out;
}

std::string text(const QVGePoint3d& p) { return text(p.x) + "," + text(p.y) + "," + text(p.z); }
std::string text(const QVGeVector3d& v) { return text(v.x) + "," + text(v.y) + "," + text(v.z); }

// The handles an entity lists (vertices, attributes), then its own facts.
std::string facts(QVDbObject* object) {
  // Calls itself for the sub-entities an entity lists and puts their facts in brackets after the
  // handle. The block a reference inserts is named by handle only, so the recursion does not run
  // into block definitions.
  std::ostringstream out;
  out << narrowClass(object);
  // Null for entities that hold no list; those go straight to their own facts.
  if (const QVDbEntityContainer* list = QVDbObjectImpl::getImpl(object)->entityContainer()) {
    out << " lists";
    for (const QVDbObjectId& id : list->entityIds()) {
      // The handle is written before the entity is opened, so one that does not open still leaves
      // a trace: a handle without brackets.
      out << " " << std::hex << handleOf(id) << std::dec;
      if (auto* sub = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)))
        out << "(" << facts(sub) << ")";
    }
  }
  // Attributes are texts as well, so they take this branch and add their tag inside it. In the
  // same way a multiple insert is handled within the block reference branch. A kind with no branch
  // gives its class and list only.
  if (auto* t = dynamic_cast<QVDbText*>(object)) {
    out << " \"" << narrow(t->textString()) << "\" at " << text(t->position()) << " normal " << text(t->normal())
        << " height " << text(t->height()) << " rotation " << text(t->rotation()) << " oblique "
        << text(t->oblique()) << " mirrored " << t->isMirroredInX() << t->isMirroredInY();
    if (auto* a = dynamic_cast<QVDbAttributeImpl*>(QVDbObjectImpl::getImpl(object))) {
      out << " tag \"" << narrow(a->tag()) << "\" flags " << int(a->flags());
      // The embedded text is asked for only when the attribute says it has one, as the result is
      // used without a null check.
      if (a->isMTextAttribute())
        out << " text \"" << narrow(a->getMText()->contents()) << "\"";
    }
  } else if (auto* m = dynamic_cast<QVDbMText*>(object)) {
    out << " \"" << narrow(m->contents()) << "\" at " << text(m->location()) << " normal " << text(m->normal())
        << " direction " << text(m->direction());
  } else if (auto* r = dynamic_cast<QVDbBlockReference*>(object)) {
    out << " of " << std::hex << handleOf(r->blockTableRecord()) << std::dec << " at " << text(r->position())
        << " normal " << text(r->normal()) << " rotation " << text(r->rotation());
    // The row and column counts are added for a multiple insert only, so one read back as a simple
    // insert differs here as well as in its class.
    if (auto* grid = dynamic_cast<QVDbMInsertBlock*>(object))
      out << " grid " << grid->columns() << "x" << grid->rows();
  } else if (auto* p = dynamic_cast<QVDbPolyline*>(object)) {
    // A polyline is described by its vertex count, closed flag and normal; the positions of its
    // vertices are not part of the facts.
    out << " vertices " << p->numVerts() << " closed " << p->isClosed() << " normal " << text(p->normal());
  }
  return out.str();
}

// Per block record: the count of entities of each class, the facts of the
// kinds read back, and the handles of the block's references, sorted.
std::map<std::string, std::string> blockFacts(QVDbDatabase& db, bool readBackOnly, QVDbDatabase* loaded) {
  // Called in two ways: for the source with the filter on and the loaded drawing to look things up
  // in, for the loaded drawing with the filter off and null. The filter needs that database: with
  // null each lookup fails and all entities would be dropped.
  std::map<std::string, std::string> found;
  auto* table = dynamic_cast<QVDbBlockTable*>(db.getBlockTableId().openObject(QVDB::kForRead));
  if (table == nullptr)
    return found;
  QVDbSymbolTableIterator* records = nullptr;
  table->newIterator(records);
  for (; records != nullptr && !records->done(); records->step()) {
    QVDbObjectId recordId;
    records->getRecordId(recordId);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(recordId.openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    // The map orders the classes by name, so the summary does not depend on the order of the
    // entities. Their own lines do, as they are written while the block is walked.
    std::map<std::string, int> counts;
    std::ostringstream entities;
    QVDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      auto* entity = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      // Kinds the form does not read back yet are left out of the source's.
      if (entity == nullptr || (readBackOnly && openedAt(loaded, handleOf(id)) == nullptr))
        continue;
      // Counted after the filter, so the totals and the lines below always speak of the same
      // entities.
      ++counts[narrowClass(entity)];
      entities << std::hex << handleOf(id) << std::dec << " " << facts(entity) << "\n";
    }
    delete it;
    std::ostringstream summary;
    for (const auto& count : counts)
      summary << count.first << " " << count.second << "; ";
    QVDbObjectIdArray references;
    record->getBlockReferenceIds(references);
    // References pass the same filter as entities, or an insert that was not read back would count
    // against the block it inserts.
    std::vector<std::uint64_t> handles;
    for (const QVDbObjectId& id : references)
      if (!readBackOnly || openedAt(loaded, handleOf(id)) != nullptr)
        handles.push_back(handleOf(id));
    // Sorted because only the set of references matters here, not the order in which the block
    // lists them.
    std::sort(handles.begin(), handles.end());
    summary << "references";
    for (std::uint64_t handle : handles)
      summary << " " << std::hex << handle << std::dec;
    // First line the summary, then one line per entity. Two entities of a class X and one
    // reference 0x2A start the text with "X 2; references 2a".
    found[narrow(record->getName())] = summary.str() + "\n" + entities.str();
  }
  delete records;
  return found;
}

class XmlReadBackEntities : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackEntities, BlocksHoldTheSameEntitiesWithTheirFacts) {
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
  // The filter is on the source side alone, so an entity that only the loaded drawing has still
  // shows as a difference.
  const std::map<std::string, std::string> expected = blockFacts(source, true, &loaded);
  const std::map<std::string, std::string> actual = blockFacts(loaded, false, nullptr);
  // The loop below looks up the source's blocks only; the sizes reveal a block that exists just in
  // the read back.
  EXPECT_EQ(expected.size(), actual.size());
  for (const auto& block : expected) {
    auto found = actual.find(block.first);
    // Fatal, because the next line reads through the iterator.
    ASSERT_NE(found, actual.end()) << block.first;
    EXPECT_EQ(block.second, found->second) << "block " << block.first;
  }
}

// A few drawings of each kind: DWG of several releases and DXF.
std::vector<qvtest::Drawing> representative() {
  // These are whole paths and are compared for equality, unlike the name parts in withEntities.
  // Being static, the array can be used in the lambda without a capture.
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

// Those and the drawings of texts in other planes, mirrored texts, nested
// and multiple inserts with attributes.
std::vector<qvtest::Drawing> withEntities() {
  static const char* const kNames[] = {"text_negative_extrusion.dxf", "text_mirror_", "dimension_in_nested_blocks.dxf",
                                       "insert_bricscad_level_1.dxf", "multi_insert_with_attribs.dxf"};
  // Starts from the representative drawings and adds those whose path contains one of the names,
  // "text_mirror_" standing for several possible endings. Drawings marked missing are not added.
  // No name occurs in a representative path, so no drawing is entered twice; two equal entries
  // would clash in their test names.
  std::vector<qvtest::Drawing> drawings = representative();
  for (const qvtest::Drawing& d : qvtest::drawingCases([](const qvtest::Drawing& d) {
         for (const char* name : kNames)
           if (d.path.find(name) != std::string::npos)
             return true;
         return false;
       }))
    if (!d.missing)
      drawings.push_back(d);
  return drawings;
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackEntities, ::testing::ValuesIn(withEntities()), qvtest::DrawingName());

}  // namespace
