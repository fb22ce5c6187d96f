/*
 * Reads the viewport table from DXF, finds and changes the active viewport, and carries view
 * settings that older records cannot hold through a round-trip xrecord. A save walks the live
 * records and writes one named section for each setting that differs from a new record's; a load
 * walks them again, builds the same names from each record's rectangle, applies the values and
 * unlinks the used sections. Both directions share one section table and one key format, so a
 * change to either must keep the two in step. Where several records bear the active name, table
 * order decides which one is active.
 */
#include "SymbolTables/DbViewportTableImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>

#include "SymbolTables/RoundTripSections.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr wchar_t kEntryDxfName[] = L"VPORT";
constexpr wchar_t kEndTab[] = L"ENDTAB";
// Records up to AC1018 hold no lighting.
constexpr int kLastWithoutLighting = 25;

// The round-trip sections of the table, each named by a record's key
// followed by the name, each one value.
enum class Field { kBackground, kVisualStyle, kGridDisplay, kGridMajor, kLighting, kLightingType, kBrightness,
                   kContrast, kSun };

// One value that can be stored: the suffix of its section name, the group code its single item
// must have, and the field it belongs to.
struct TableSection {
  const wchar_t* name;
  int code;
  Field field;
};

// Save and load both run through this table, so a new row also needs a case in apply and in
// addSection. The full name of a section is the record's key and the suffix, as in
// "VTR_0.000_0.000_1.000_1.000_GRIDMAJOR" followed by one item of code 70.
constexpr TableSection kTableSections[] = {
    {L"BACKGROUND", 330, Field::kBackground},      {L"VISUALSTYLE", 340, Field::kVisualStyle},
    {L"GRIDDISPLAY", 70, Field::kGridDisplay},     {L"GRIDMAJOR", 70, Field::kGridMajor},
    {L"DEFAULTLIGHTING", 280, Field::kLighting},   {L"DEFAULTLIGHTINGTYPE", 70, Field::kLightingType},
    {L"BRIGHTNESS", 141, Field::kBrightness},      {L"CONTRAST", 142, Field::kContrast},
    {L"SUNID", 360, Field::kSun},
};

// Puts the item's value into the field. The caller has already matched the item's code with the
// section's, so no type is checked here.
void apply(const TableSection& section, const resbuf* item, QVDbViewportTableRecord* record, QVDbDatabase* db) {
  QVDbViewportTableRecordImpl* impl = QVDbViewportTableRecordImpl::getImpl(record);
  QVViInfo& view = impl->m_viewInfo;
  switch (section.field) {
    case Field::kBackground:
      view.m_backgroundId = ResBufHelper::getObjectId(item, db);
      break;
    case Field::kVisualStyle:
      view.m_visualStyleId = ResBufHelper::getObjectId(item, db);
      break;
    case Field::kGridDisplay:
      // The grid flags are a field of the record itself; the other sections go into its view.
      impl->m_gridFlags = static_cast<std::uint16_t>(QVDB::RoundTrip::integerValue(item));
      break;
    case Field::kGridMajor:
      view.m_gridMajor = static_cast<std::int16_t>(QVDB::RoundTrip::integerValue(item));
      break;
    case Field::kLighting:
      view.m_useDefaultLights = QVDB::RoundTrip::integerValue(item) != 0;
      break;
    case Field::kLightingType:
      view.m_defaultLightingType = static_cast<std::uint8_t>(QVDB::RoundTrip::integerValue(item));
      break;
    case Field::kBrightness:
      view.m_brightness = ResBufHelper::getDouble(item);
      break;
    case Field::kContrast:
      view.m_contrast = ResBufHelper::getDouble(item);
      break;
    case Field::kSun:
      view.m_sunId = ResBufHelper::getObjectId(item, db);
      // The record has to own the sun it points to, so the sun's owner is set to this record. An
      // id that does not open leaves only the id stored.
      if (auto* sun = view.m_sunId.openObject<QVDbObject>(QVDB::kForWrite))
        sun->setOwnerId(record->objectId());
      break;
  }
}

// The section of the field for a record that holds other than a new
// record: false, and nothing added, when it holds the new record's.
bool addSection(const TableSection& section, const QVDbViewportTableRecordImpl& impl,
                QVDB::RoundTrip::SectionChain& sections, const QVDB::String& name) {
  // A record just built supplies the values to compare with, so the limit for "nothing to store"
  // follows the constructor and needs no second list of defaults.
  const QVDbViewportTableRecordImpl fresh;
  const QVViInfo& view = impl.m_viewInfo;
  const QVViInfo& none = fresh.m_viewInfo;
  // Ids are tested for null only, not against the new record. The section is added after the test,
  // so a null id leaves no empty marker behind.
  const auto id = [&](const QVDbObjectId& value) {
    if (value.isNull())
      return false;
    ResBufHelper::setObjectId(sections.add(name.c_str(), section.code), value);
    return true;
  };
  // Code 280 takes an 8-bit value and the other integer codes of the table 16 bits; the item must
  // be filled with the type that belongs to its code.
  const auto integer = [&](int value, int held) {
    if (value == held)
      return false;
    resbuf* item = sections.add(name.c_str(), section.code);
    if (section.code == 280)
      ResBufHelper::setInt8(item, static_cast<signed char>(value));
    else
      ResBufHelper::setInt16(item, static_cast<short>(value));
    return true;
  };
  // The comparison is exact on purpose of the rule above: a brightness that differs from the new
  // record's in its last digit is still stored.
  const auto real = [&](double value, double held) {
    if (value == held)
      return false;
    ResBufHelper::setDouble(sections.add(name.c_str(), section.code), value);
    return true;
  };
  switch (section.field) {
    case Field::kBackground:
      return id(view.m_backgroundId);
    case Field::kVisualStyle:
      return id(view.m_visualStyleId);
    case Field::kGridDisplay:
      return integer(impl.m_gridFlags, fresh.m_gridFlags);
    case Field::kGridMajor:
      return integer(view.m_gridMajor, none.m_gridMajor);
    case Field::kLighting:
      return integer(view.m_useDefaultLights ? 1 : 0, none.m_useDefaultLights ? 1 : 0);
    case Field::kLightingType:
      return integer(view.m_defaultLightingType, none.m_defaultLightingType);
    case Field::kBrightness:
      return real(view.m_brightness, none.m_brightness);
    case Field::kContrast:
      return real(view.m_contrast, none.m_contrast);
    case Field::kSun:
      return id(view.m_sunId);
  }
  return false;
}

// Calls `visit` with the id of every live record, in table order.
template <class Visit>
void forEachRecord(const QVDbSymbolTableImpl& table, Visit visit) {
  // Starts as null because newIterator replaces the iterator it is given; the unique_ptr then
  // frees the new one on every way out, also when a visit throws.
  QVDbSymbolTableIterator* raw = nullptr;
  table.newIterator(raw, true, true);
  const std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; it != nullptr && !it->done(); it->step()) {
    // A position whose id cannot be read is passed over and the walk goes on; only a visit that
    // answers false stops it.
    QVDbObjectId id;
    if (it->getRecordId(id) == QVDB::eOk && !visit(id))
      return;
  }
}

// Calls `visit` with every live record and each section of its round-trip
// data, under the section's name for that record; a visit answering false
// ends the walk.
template <class Visit>
void forEachRecordSection(const QVDbSymbolTableImpl& table, Visit visit) {
  // A record that does not open, or is of another class, answers true here: it has no sections,
  // but the records after it still have to be visited.
  forEachRecord(table, [&](const QVDbObjectId& id) {
    auto* record = dynamic_cast<QVDbViewportTableRecord*>(id.openObject(QVDB::kForRead));
    if (record == nullptr)
      return true;
    // The key is built once per record and each section name starts from a fresh copy of it.
    // Records with equal rectangles therefore get equal names.
    const QVDB::String key = QVDbViewportTableImpl::formatViewportId(record);
    for (const TableSection& section : kTableSections) {
      QVDB::String name = key;
      name += section.name;
      if (!visit(*record, section, name))
        return false;
    }
    return true;
  });
}

// Three decimals, so 0.5 gives "0.500" and 1 gives "1.000". snprintf cuts a longer text to 63
// characters and still ends it with a null, which the loop relies on. The result is plain ASCII,
// so each character can be widened by itself.
QVDB::String fixed3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  QVDB::String out;
  for (const char* c = text; *c != '\0'; ++c)
    out += static_cast<wchar_t>(*c);
  return out;
}

}  // namespace

QVDbViewportTableImpl::~QVDbViewportTableImpl() = default;

QVDbViewportTableImpl* QVDbViewportTableImpl::getImpl(const QVDbSymbolTable* table) {
  return static_cast<QVDbViewportTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDB::String QVDbViewportTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

// Each tile of a configuration is a record of the same name.
bool QVDbViewportTableImpl::needNameUnicity(QVDbSymbolTableRecord*) { return false; }

// Walks the records in table order and stops at the first one with the active name. The lambda
// answers false to stop, and the id stays null when no name matches.
QVDbObjectId QVDbViewportTableImpl::getActiveViewportId() const {
  QVDbObjectId active;
  forEachRecord(*this, [&](const QVDbObjectId& id) {
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject());
    if (record == nullptr || !QVSymbolUtilities::isViewportActiveName(record->getName()))
      return true;
    active = id;
    return false;
  });
  return active;
}

void QVDbViewportTableImpl::setActiveViewport(const QVDbObjectId& id) {
  // Comparing first also lets a null id pass quietly when the table has no active record;
  // otherwise an id the table does not hold ends in the exception below.
  if (id == getActiveViewportId())
    return;
  if (!has(id))
    throw std::logic_error(QVDB::DbMessages::kKeyNotFound);
  id.safeOpenObject<QVDbViewportTableRecord>(QVDB::kForWrite);
  // Among tiles that share the active name the first one counts, so moving the record to the front
  // is what makes it active; no name is changed here.
  makeRecordFirst(id);
}

// A tile over the left half of the screen, (0, 0) to (0.5, 1), gives
// "VTR_0.000_0.000_0.500_1.000_". Save and load must build the same text, so another precision or
// order of corners would leave stored sections without a record.
QVDB::String QVDbViewportTableImpl::formatViewportId(const QVDbViewportTableRecord* record) {
  const QVDbViewportTableRecordImpl* impl = QVDbViewportTableRecordImpl::getImpl(record);
  QVDB::String key(L"VTR_");
  for (double value : {impl->m_lowerLeft.x, impl->m_lowerLeft.y, impl->m_upperRight.x, impl->m_upperRight.y}) {
    key += fixed3(value);
    key += L'_';
  }
  return key;
}

// After the table's own groups each turn of the loop reads one group 0: "ENDTAB" ends the table,
// and other text starts a record that the controller loads.
QVDB::ErrorStatus QVDbViewportTableImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  QVDbFilerController* controller = filer->controller();
  // Remembers that a record with the active name was lost, so that the end of the table can tell
  // this from a table that had no such record.
  bool activeNotRead = false;
  for (;;) {
    if (filer->nextItem() != 0)
      throw std::runtime_error(QVDB::DbMessages::kBadSequence);
    if (filer->ReadString() == kEndTab) {
      // The default is added only when no other active tile was read. With two active tiles of
      // which one failed, the other still serves and nothing is added.
      if (activeNotRead && getActiveViewportId().isNull())
        addDefaultActive(filer);
      return QVDB::eOk;
    }
    // The group just read is the start of the record, so it is given back for loadObject to read
    // again.
    filer->pushBackItem();
    if (controller == nullptr)
      throw std::runtime_error(QVDB::DbMessages::kBadSequence);
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(controller->loadObject(0));
    if (record == nullptr) {
      // Only a DXF loader can name the record that failed. With another controller the failure is
      // still listed, but it does not count as a lost active record.
      auto* loader = dynamic_cast<QVDbDxfLoader*>(controller);
      const auto* failed = dynamic_cast<QVDbSymbolTableRecord*>(loader != nullptr ? loader->objectOfFailedRecord() : nullptr);
      activeNotRead = activeNotRead || (failed != nullptr && QVSymbolUtilities::isViewportActiveName(failed->getName()));
      listFailedRecord(controller);
      continue;
    }
    // A record that is not new, or that the table already holds, is passed over so that it is not
    // added twice.
    if (!record->isNewObject() || has(record->objectId()))
      continue;
    if (record->getName().isEmpty()) {
      // A record that no database holds yet is ours to free.
      if (record->objectId().isNull())
        delete record;
      QV_FATAL();
    }
    QVDbObjectId id;
    // The qualified call goes straight to the base implementation, past an override of add. The id
    // it returns is not used.
    QVDbSymbolTableImpl::add(id, record);
  }
}

void QVDbViewportTableImpl::addDefaultActive(QVDbDxfFiler* filer) {
  // The table may not belong to a database yet while it is being read; the filer's database stands
  // in, and without either no default is made.
  QVDbDatabase* db = database() != nullptr ? database() : filer->database();
  if (db == nullptr)
    return;
  auto active = std::make_unique<QVDbViewportTableRecord>();
  active->setName(QVSymbolUtilities::viewportActiveName());
  // The database's measurement setting picks the metric or the imperial view for the new record.
  QVDbViewportTableRecordImpl::setDefaultVar(active.get(), db->getMEASUREMENT());
  QVDbObjectId id;
  // The database owns the record once it is resident, so the unique_ptr lets go of it only then.
  // If the add fails, the record is still ours and is freed at the end.
  if (static_cast<QVDbSymbolTable*>(publicObject())->add(id, active.get()) == QVDB::eOk && active->isDBRO())
    active.release();
}

void QVDbViewportTableImpl::skipSection(resbuf*& head, resbuf*& next, resbuf*& before) {
  // The chain object owns the items only for this call. Its head is handed back through the
  // reference because dropping the first section gives the list a new head.
  ResBufChain chain(head);
  QVDB::RoundTrip::dropItems(chain, before, next);
  head = chain.release();
}

void QVDbViewportTableImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableImpl::convertOnSave(object, type, version);
  // A record up to AC1018 holds neither its background and visual style
  // nor its grid and lighting: they go where the load takes them from.
  QVDB::RoundTrip::SectionChain sections;
  // Every name is collected, also for values that are not stored and for versions that need no
  // sections, so that replaceSections can take out what an earlier save left.
  std::vector<QVDB::String> names;
  forEachRecordSection(*this, [&](QVDbViewportTableRecord& record, const TableSection& section,
                                  const QVDB::String& name) {
    names.push_back(name);
    // A DXF file of such a version leaves the sun out.
    if (version <= kLastWithoutLighting && (type == QVDB::kDwg || section.field != Field::kSun))
      addSection(section, *QVDbViewportTableRecordImpl::getImpl(&record), sections, name);
    return true;
  });
  // A save repeated on the same drawing replaces what the last one wrote.
  QVDB::RoundTrip::replaceSections(object, names, sections.take());
}

// Moves each stored value into the record whose rectangle names it, and keeps what no record
// claims as the table's round-trip data.
void QVDbViewportTableImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbSymbolTableImpl::convertOnLoad(object, type, version);
  QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object);
  if (xrecord == nullptr)
    return;
  QVDbDatabase* db = database();
  // Held on every way out; storeRest takes what is left.
  ResBufChain chain = rbChainOf(*xrecord);
  forEachRecordSection(*this, [&](QVDbViewportTableRecord& record, const TableSection& section,
                                  const QVDB::String& name) {
    // Once the chain is empty no later record can find anything, so the walk ends.
    if (!chain)
      return false;
    resbuf* before = nullptr;
    resbuf* marker = chain.get();
    // Each search starts at the head, so the stored order of the sections does not matter.
    // `before` trails one item behind because a singly linked item can be cut out only from its
    // predecessor.
    while (marker != nullptr && !QVDB::RoundTrip::opensSection(marker, name.c_str())) {
      before = marker;
      marker = marker->next;
    }
    if (marker == nullptr)
      return true;
    resbuf* item = marker->next;
    resbuf* next = item;
    // An item with another code is not this section's value: the marker alone is dropped, the item
    // stays in the chain and the field keeps its value.
    if (item != nullptr && item->restype == section.code) {
      apply(section, item, &record, db);
      next = item->next;
    }
    // From A, marker, value, B the chain becomes A, B; with the marker in front, B becomes the
    // head. The chain gives up its pointer first, since two owners of one list would free it
    // twice. A used section is gone before the next search, so a record with the same key cannot
    // take it again.
    resbuf* head = chain.release();
    skipSection(head, next, before);
    chain.reset(head);
    return true;
  });
  QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
}

QVDbViewportTableIteratorImpl::~QVDbViewportTableIteratorImpl() = default;
