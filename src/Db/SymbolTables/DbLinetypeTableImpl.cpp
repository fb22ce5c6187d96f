/*
 * Keeps the ByBlock and ByLayer linetypes in two ids of their own and makes them appear as part of
 * the table. Adding, looking up by name, id or index, and iterating each handle these two first
 * and leave the other records to QVDbSymbolTableImpl. Adding one of them also sets the matching id
 * in the database header, so table and header agree. The iterator puts the two ahead of the named
 * records by means of a small state machine, which DXF output uses as well.
 */
#include "SymbolTables/DbLinetypeTableImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableIterator.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include <QV/Db/DbTypedOpen.h>

namespace {

constexpr wchar_t kEntryDxfName[] = L"LTYPE";
constexpr wchar_t kEndTab[] = L"ENDTAB";

// The values are ordered as a forward walk passes them. With two named records A and B it goes
// ByBlock (1), ByLayer (2), A (3), B (3), and then stays at 3 while the base iterator is done.
enum State { kBefore = 0, kAtByBlock = 1, kAtByLayer = 2, kInNamed = 3 };

}  // namespace

QVDbLinetypeTableImpl::~QVDbLinetypeTableImpl() = default;

QVDbLinetypeTableImpl* QVDbLinetypeTableImpl::getImpl(const QVDbLinetypeTable* table) {
  // An unchecked downcast; it holds because the table's constructor creates this implementation
  // type.
  return static_cast<QVDbLinetypeTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDB::String QVDbLinetypeTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

// A null record has the empty name and so takes the ordinary path to the base class. A
// pseudo-linetype never enters the name index; it fills its own slot instead, and `id` is set only
// once that has succeeded.
QVDB::ErrorStatus QVDbLinetypeTableImpl::add(QVDbObjectId& id, QVDbSymbolTableRecord* record) {
  const QVDB::String name = record ? record->getName() : QVDB::String();
  const bool byBlock = QVSymbolUtilities::isLinetypeByBlockName(name);
  if (!byBlock && !QVSymbolUtilities::isLinetypeByLayerName(name))
    return QVDbSymbolTableImpl::add(id, record);
  QVDbDatabase* db = database();
  // Needed before anything is changed, because the header that has to be updated belongs to the
  // database.
  if (db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNoDatabaseError);
  QVDbHardOwnershipId& stored = byBlock ? m_byBlockId : m_byLayerId;
  // An erased record does not block the slot: a new ByLayer may replace an erased one, while a
  // live one is refused.
  if (!stored.isErased())
    return QVDB::eDuplicateRecordName;
  QVDbObjectId recordId;
  const QVDB::ErrorStatus status = adopt(record, recordId);
  if (status != QVDB::eOk) {
    if (byBlock)
      QV_FATAL();
    return status;
  }
  stored = recordId;
  // The header holds its own copies of these ids; without this step they would still name the
  // earlier record.
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(db)->header();
  (byBlock ? header.m_LinetypeByBlockId : header.m_LinetypeByLayerId) = recordId;
  id = recordId;
  return QVDB::eOk;
}

// For the two pseudo names the stored id is returned with eOk whatever its state, null or erased,
// and `openErased` has no effect. A caller has to check the id.
QVDB::ErrorStatus QVDbLinetypeTableImpl::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  const QVDB::String text(name ? name : L"");
  if (QVSymbolUtilities::isLinetypeByBlockName(text)) {
    id = m_byBlockId;
    return QVDB::eOk;
  }
  if (QVSymbolUtilities::isLinetypeByLayerName(text)) {
    id = m_byLayerId;
    return QVDB::eOk;
  }
  return QVDbSymbolTableImpl::getAt(name, id, openErased);
}

QVDbSymbolTableIteratorImpl* QVDbLinetypeTableImpl::newIteratorImpl(bool atBeginning, bool skipErased) const {
  auto* impl = new QVDbLinetypeTableIteratorImpl(this);
  impl->start(atBeginning, skipErased);
  return impl;
}

QVDB::ErrorStatus QVDbLinetypeTableImpl::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                                     bool skipErased) const {
  // The pointer passed in must be null or own an iterator made with new, since it is deleted
  // before being replaced.
  delete iterator;
  iterator = new QVDbLinetypeTableIterator(newIteratorImpl(atBeginning, skipErased));
  return QVDB::eOk;
}

unsigned short QVDbLinetypeTableImpl::getIndexById(const QVDbObjectId& id) const {
  // A null id counts as ByLayer, so it gives 32767, and getByIndex turns 32767 into the ByLayer
  // record's id: a null id does not survive the round trip.
  if (id.isNull() || id == m_byLayerId)
    return kByLayerIndex;
  if (id == m_byBlockId)
    return kByBlockIndex;
  return QVDbSymbolTableImpl::getIndexById(id);
}

QVDbObjectId QVDbLinetypeTableImpl::getByIndex(unsigned short index) const {
  if (index == kByBlockIndex)
    return m_byBlockId;
  if (index == kByLayerIndex)
    return m_byLayerId;
  return QVDbSymbolTableImpl::getByIndex(index);
}

QVDB::String QVDbLinetypeTableImpl::getNameByIndex(unsigned short index) const {
  // The names of the pseudo indexes are fixed, so they are given even when the table holds no such
  // record.
  if (index == kByBlockIndex)
    return QVSymbolUtilities::linetypeByBlockName();
  if (index == kByLayerIndex)
    return QVSymbolUtilities::linetypeByLayerName();
  return QVDbSymbolTableImpl::getNameByIndex(index);
}

unsigned short QVDbLinetypeTableImpl::getIndexByName(const QVDB::String& name) const {
  if (QVSymbolUtilities::isLinetypeByLayerName(name))
    return kByLayerIndex;
  if (QVSymbolUtilities::isLinetypeByBlockName(name))
    return kByBlockIndex;
  return QVDbSymbolTableImpl::getIndexByName(name);
}

QVDB::ErrorStatus QVDbLinetypeTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // ByBlock comes before ByLayer, after the base fields, exactly as dwgOutFields writes them.
  // Swapping the two in one function alone would exchange the linetypes on reading.
  m_byBlockId = filer->ReadHardOwnershipId();
  m_byLayerId = filer->ReadHardOwnershipId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardOwnershipId(m_byBlockId);
  filer->WriteHardOwnershipId(m_byLayerId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinetypeTableImpl::dxfOut(QVDbDxfFiler* filer) {
  // Other kinds of filer get nothing written, and this is not an error.
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  QVDbLinetypeTableIteratorImpl it(this);
  // The constructor leaves the iterator before ByBlock, where done() is true, so without start()
  // the loop would write nothing. Erased records are passed over only among the named ones; the
  // ByBlock and ByLayer ids are handed on as they are stored.
  for (it.start(true, true); !it.done(); it.step(true, true)) {
    QVDbObjectId id;
    it.getRecordId(id);
    dxfOutRecord(filer, id);
  }
  filer->WriteString(0, QVDB::String(kEndTab));
  return QVDB::eOk;
}

void QVDbLinetypeTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableImpl::WriteXmlDump(filer);
  // The root form holds the two standard records whole, as it holds the
  // others, so that a read back keeps what they hold.
  if (filer.IsStructuredForm())
    for (const QVDbObjectId& id : {QVDbObjectId(m_byBlockId), QVDbObjectId(m_byLayerId)}) {
      // A null or erased id is dropped before the open, and the cast drops an object that is not a
      // table record.
      auto* record = id.isNull() || id.isErased() ? nullptr
                                                  : dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
      // The element is named after the record's class, so a record without a class descriptor
      // cannot be written.
      if (record == nullptr || record->isA() == nullptr)
        continue;
      if (IQVXmlDBFiler* child = filer.AddChildFiler(record->isA()->xmlName().c_str()))
        record->WriteXmlDump(*child);
    }
  // The two handles are written in every form, also for a record that was passed over above.
  std::uint64_t byBlock = static_cast<std::uint64_t>(m_byBlockId.handle());
  filer.WriteDbHandle(byBlock, L"ByBlockLinetype", -1, false);
  std::uint64_t byLayer = static_cast<std::uint64_t>(m_byLayerId.handle());
  filer.WriteDbHandle(byLayer, L"ByLayerLinetype", -1, false);
}

// --- the iterator

QVDbLinetypeTableIteratorImpl::QVDbLinetypeTableIteratorImpl(const QVDbLinetypeTableImpl* table)
    : QVDbSymbolTableIteratorImpl(table ? &table->items() : nullptr), m_pTable(table) {}

// Points the iterator at another table. The base class walks m_pItems, so it has to change
// together with m_pTable, and start() then discards the old position.
void QVDbLinetypeTableIteratorImpl::init(const QVDbLinetypeTableImpl* table, bool atBeginning, bool skipErased) {
  m_pTable = table;
  m_pItems = table ? &table->items() : nullptr;
  start(atBeginning, skipErased);
}

void QVDbLinetypeTableIteratorImpl::start(bool atBeginning, bool skipErased) {
  if (atBeginning) {
    // The base iterator is not positioned yet; step() starts it on leaving ByLayer, with the
    // `skipErased` given to that step.
    m_state = kAtByBlock;
    m_skipErased = skipErased;
    return;
  }
  m_state = kInNamed;
  // Starting from the end goes straight to the last of the named records; the pseudo-linetypes
  // follow when stepping backward.
  QVDbSymbolTableIteratorImpl::start(false, skipErased);
}

bool QVDbLinetypeTableIteratorImpl::done() const {
  switch (m_state) {
    case kAtByBlock:
    case kAtByLayer:
      return false;
    case kInNamed:
      return QVDbSymbolTableIteratorImpl::done();
    default:
      return true;
  }
}

QVDB::ErrorStatus QVDbLinetypeTableIteratorImpl::getRecordId(QVDbObjectId& id) const {
  switch (m_state) {
    case kBefore:
      return QVDB::eOutOfRange;
    case kAtByBlock:
      // The answer is eOk even when the table has no such record, so the id may be null.
      id = m_pTable ? m_pTable->byBlockId() : QVDbObjectId();
      return QVDB::eOk;
    case kAtByLayer:
      id = m_pTable ? m_pTable->byLayerId() : QVDbObjectId();
      return QVDB::eOk;
    case kInNamed:
      return QVDbSymbolTableIteratorImpl::getRecordId(id);
    default:
      QV_FATAL();
  }
}

// Moves through the states in either direction; `skipErased` matters only among the named records.
// Forward from the position before ByBlock leads back onto ByBlock, so a walk that ran off the
// front can be resumed.
void QVDbLinetypeTableIteratorImpl::step(bool forward, bool skipErased) {
  if (forward) {
    switch (m_state) {
      case kBefore:
        m_state = kAtByBlock;
        break;
      case kAtByBlock:
        m_state = kAtByLayer;
        break;
      case kAtByLayer:
        m_state = kInNamed;
        QVDbSymbolTableIteratorImpl::start(true, skipErased);
        break;
      case kInNamed:
        QVDbSymbolTableIteratorImpl::step(true, skipErased);
        break;
      default:
        break;
    }
    return;
  }
  switch (m_state) {
    case kBefore:
      break;
    case kAtByBlock:
      m_state = kBefore;
      break;
    case kAtByLayer:
      m_state = kAtByBlock;
      break;
    case kInNamed:
      QVDbSymbolTableIteratorImpl::step(false, skipErased);
      // Stepping back from the first named record leaves the base iterator done, and that is the
      // sign to go to ByLayer. From there two more steps back pass ByBlock and end the walk.
      if (QVDbSymbolTableIteratorImpl::done())
        m_state = kAtByLayer;
      break;
    default:
      QV_FATAL();
  }
}

QVDB::ErrorStatus QVDbLinetypeTableIteratorImpl::seek(QVDbObjectId id) {
  // The null test keeps a null id from matching a slot that has not been set.
  if (m_pTable != nullptr && !id.isNull() && id == m_pTable->byBlockId()) {
    m_state = kAtByBlock;
    return QVDB::eOk;
  }
  if (m_pTable != nullptr && !id.isNull() && id == m_pTable->byLayerId()) {
    m_state = kAtByLayer;
    return QVDB::eOk;
  }
  const QVDB::ErrorStatus status = QVDbSymbolTableIteratorImpl::seek(id);
  if (status != QVDB::eOk)
    return status;
  // Set only after the base class has found the id; a failed seek leaves the state as it was.
  m_state = kInNamed;
  return QVDB::eOk;
}
