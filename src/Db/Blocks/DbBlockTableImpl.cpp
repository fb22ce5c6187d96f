/*
 * Keeps the block records of a drawing: model space and paper space in two ids of their own, the
 * others in the symbol table's slots and name index. Because of this split, lookups, walks, filing
 * and dumps here treat the layouts first or apart and then turn to the symbol table. Adding a
 * record sorts it into one of the two places by its name. After a load, anonymous blocks may be
 * purged and are numbered again. The slots, the index and its sorted state have to agree, so code
 * that renames or removes records marks the index unsorted.
 */
#include "Blocks/DbBlockTableImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/StubEx.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kEntryDxfName[] = L"BLOCK_RECORD";
constexpr wchar_t kEndTab[] = L"ENDTAB";
constexpr wchar_t kUnnamedStem[] = L"*U";
// The table judges names by the current version, and R12 files by theirs.
constexpr QVDB::AcDbDwgVersion kCurrentVersion = QVDB::kDHL_1032;
constexpr int kLastR12 = 16;

// The process-wide number of the next "*U<n>" name of DXF reading.
unsigned g_unnamedBlocks = 0;

// The empty test has to come first, since an empty name has no first character to read.
bool startsWithStar(const QVDB::String& name) { return !name.isEmpty() && name[0] == L'*'; }

// Gives null for a null id, for an erased record unless `openErased` is set, and for an object
// that is not a block record, so callers need only one test.
QVDbBlockTableRecord* recordOf(const QVDbObjectId& id, QVDB::OpenMode mode, bool openErased) {
  if (id.isNull() || (!openErased && id.isErased()))
    return nullptr;
  return dynamic_cast<QVDbBlockTableRecord*>(id.openObject(mode, openErased));
}

// A block purged after a load goes as if the file had never held it: its
// entities go with it (left behind, they would be saved under an owner the
// file no longer holds), the block references among them leave the lists of
// their blocks, and the table keeps no slot for it.
void eraseWithContents(QVDbBlockTableRecord* record) {
  // The ids are gathered before anything is erased, so that the walk does not run over a list that
  // the erasing changes.
  std::vector<QVDbObjectId> contents;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) == QVDB::eOk && raw != nullptr) {
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      QVDbObjectId id;
      if (it->getEntityId(id) == QVDB::eOk && !id.isNull())
        contents.push_back(id);
    }
  }
  const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  // The block's begin and end entities are taken from the record itself. Either id may be null;
  // the loop below skips nulls and entities already erased.
  contents.push_back(impl->blockBeginId());
  contents.push_back(impl->blockEndId());
  for (const QVDbObjectId& id : contents) {
    if (id.isNull() || id.isErased())
      continue;
    auto* entity = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
    if (entity == nullptr)
      continue;
    // The target is opened even when erased, since it may be a block purged earlier in the same
    // run. The id leaves its list before the reference itself is erased.
    if (const auto* reference = dynamic_cast<const QVDbBlockReference*>(entity))
      if (QVDbBlockTableRecord* target = recordOf(reference->blockTableRecord(), QVDB::kForWrite, true))
        QVDbBlockTableRecordImpl::getImpl(target)->removeReferenceId(id);
    entity->erase(true);
  }
  record->erase(true);
}

void dumpRecord(IQVXmlDBFiler& filer, const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
  if (record != nullptr && record->isA() != nullptr) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(record->isA()->xmlName().c_str()))
      record->WriteXmlDump(*child);
    return;
  }
  // An object that is no symbol table record, or does not open, leaves a comment with its handle
  // in decimal and hex: handle 255 gives "ID=255:FF". The longest text is 27 characters of
  // wording, 20 digits, a colon and 16 hex digits, 64 in all, so it fits the buffer with its
  // terminator.
  const auto handle = static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
  char text[96];
  std::snprintf(text, sizeof text, "Can't write object with ID=%llu:%llX", handle, handle);
  filer.WriteComment(std::wstring(text, text + std::char_traits<char>::length(text)));
}

}  // namespace

QVDbBlockTableImpl::~QVDbBlockTableImpl() = default;

// The cast is unchecked: it holds because the constructor of QVDbBlockTable supplies a
// QVDbBlockTableImpl.
QVDbBlockTableImpl* QVDbBlockTableImpl::getImpl(const QVDbBlockTable* table) {
  return static_cast<QVDbBlockTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDB::String QVDbBlockTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

// Two steps: entryOf finds the place in the name index, and the index gives the slot stored there.
// With an index of 2, 0, 1, a record at entry 0 yields slot 2. Layout records are not indexed and
// yield kNoRecordIndex.
unsigned QVDbBlockTableImpl::recordIndex(const QVDbObjectId& id) const {
  const int entry = items().entryOf(id);
  return entry < 0 ? kNoRecordIndex : items().index()[static_cast<unsigned>(entry)];
}

// ============================================================ records

QVDB::ErrorStatus QVDbBlockTableImpl::add(QVDbObjectId& id, QVDbBlockTableRecord* record) {
  if (record == nullptr)
    return QVDB::eInvalidInput;
  const QVDB::String name = record->getName();
  // Names without a star need no special care. Those with one are sorted below into anonymous
  // stems, layouts and numbered names.
  if (!startsWithStar(name))
    return QVDbSymbolTableImpl::add(id, record);
  QVDbBlockTableRecordImpl* recordImpl = QVDbBlockTableRecordImpl::getImpl(record);
  const QVDbObjectId own = record->objectId();
  // The base class's `has` is asked on purpose: it looks at the indexed records only, and a record
  // already among them must not be entered twice.
  if (!own.isNull() && QVDbSymbolTableImpl::has(own))
    throw std::logic_error(Msg::kDuplicateRecordName);
  // A bare stem such as "*U", or a name such as "*U|X" whose third character is a bar, marks the
  // record anonymous. "*U5" has a digit there and goes to the layout test instead.
  if (name.length() == 2 || (name.length() > 2 && name[2] == L'|')) {
    recordImpl->setAnonymous(true);
  } else {
    // A layout name counts only while its place is free. A second model-space record falls through
    // to the name index and does not replace the first.
    const bool modelSpace = QVSymbolUtilities::isBlockModelSpaceName(name, kCurrentVersion) && m_modelSpaceId.isNull();
    const bool paperSpace =
        !modelSpace && QVSymbolUtilities::isBlockPaperSpaceName(name, kCurrentVersion) && m_paperSpaceId.isNull();
    if (modelSpace || paperSpace) {
      QVDbObjectId layoutId = own;
      // A record that already has an id only changes owner. A new one is added to the database
      // with this table as owner, which needs a database; if that fails, the layout id stays
      // unset.
      if (!layoutId.isNull()) {
        record->setOwnerId(objectId());
      } else {
        if (database() == nullptr)
          throw std::logic_error(Msg::kNoDatabaseError);
        const QVDB::ErrorStatus status = database()->addAcDbObject(layoutId, record, objectId(), QVDbHandle());
        if (status != QVDB::eOk)
          return status;
      }
      id = layoutId;
      if (modelSpace) {
        m_modelSpaceId = layoutId;
        // The database header keeps its own copy of the model-space id, so both are set together.
        // Paper space has no such copy to set here.
        if (database() != nullptr)
          QVDbDatabaseImpl::getImpl(database())->header().m_ModelSpaceId = layoutId;
      } else {
        m_paperSpaceId = layoutId;
      }
      return QVDB::eOk;
    }
  }
  // The number is the count of indexed records before this one goes in: "*U" added to a table with
  // 12 of them is passed on as "*U12".
  if (recordImpl->isNeedCorrection())
    recordImpl->setNameWithIndex(name + QVDB::String::to_string(static_cast<unsigned long>(indexedCount())));
  return QVDbSymbolTableImpl::add(id, record);
}

QVDB::ErrorStatus QVDbBlockTableImpl::getAt(const wchar_t* name, QVDbBlockTableRecord*& record, QVDB::OpenMode mode,
                                            bool openErased) const {
  const QVDB::String key(name != nullptr ? name : L"");
  QVDbObjectId id;
  // Layout names are answered from the two ids alone, as the index does not hold those records. An
  // unset layout gives eNotInitializedYet, which a caller can tell from the eNullObjectPointer of
  // a name that is not found.
  if (QVSymbolUtilities::isBlockModelSpaceName(key, kCurrentVersion) ||
      QVSymbolUtilities::isBlockPaperSpaceName(key, kCurrentVersion)) {
    id = QVSymbolUtilities::isBlockModelSpaceName(key, kCurrentVersion) ? m_modelSpaceId : m_paperSpaceId;
    if (id.isNull())
      return QVDB::eNotInitializedYet;
  } else {
    id = getRecordAt(key, openErased);
  }
  record = recordOf(id, mode, openErased);
  return record != nullptr ? QVDB::eOk : QVDB::eNullObjectPointer;
}

QVDB::ErrorStatus QVDbBlockTableImpl::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  const QVDB::String key(name != nullptr ? name : L"");
  // The layouts are compared by the name their record bears now, letter case included, so one
  // renamed for a save is found by its new name. They are opened even when erased, and
  // `openErased` governs only the index lookup after them.
  for (const QVDbObjectId& layout : {QVDbObjectId(m_modelSpaceId), QVDbObjectId(m_paperSpaceId)}) {
    if (layout.isNull())
      continue;
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(layout.openObject(QVDB::kForRead, true));
    if (record != nullptr && record->getName() == key) {
      id = layout;
      return QVDB::eOk;
    }
  }
  return QVDbSymbolTableImpl::getAt(name, id, openErased);
}

// The two layout names count as present in any letter case, even before their records exist; getAt
// can still answer eNotInitializedYet for them. Other names are sought among the records not
// erased.
bool QVDbBlockTableImpl::has(const wchar_t* name) const {
  const QVDB::String key = QVDB::makeUpper(QVDB::String(name != nullptr ? name : L""));
  if (key == QVDB::makeUpper(QVSymbolUtilities::blockModelSpaceName(kCurrentVersion)) ||
      key == QVDB::makeUpper(QVSymbolUtilities::blockPaperSpaceName(kCurrentVersion)))
    return true;
  return !getRecordAt(QVDB::String(name != nullptr ? name : L""), false).isNull();
}

bool QVDbBlockTableImpl::has(const QVDbObjectId& id) const {
  if (id.isNull())
    return false;
  // The layouts have to be tested here because the base class searches only the indexed records.
  if (id == m_modelSpaceId || id == m_paperSpaceId)
    return true;
  return QVDbSymbolTableImpl::has(id);
}

QVDB::ErrorStatus QVDbBlockTableImpl::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                                  bool skipErased) const {
  delete iterator;
  iterator = new QVDbBlockTableIterator(new QVDbBlockTableIteratorImpl(this, atBeginning, skipErased));
  return QVDB::eOk;
}

// ============================================================ after a load

void QVDbBlockTableImpl::updateAnonymousBlocks(bool purge) {
  // Purged first, so that the numbers are those the saved drawing gets
  // when it is read again.
  if (purge) {
    // Candidates are collected first and erased after the walk, because dropSlot shifts the slots
    // and index entries that the iterator runs over. The choice is made once: a block to which
    // only a purged block referred keeps its mark and stays.
    std::vector<QVDbObjectId> purged;
    QVDbSymbolTableIteratorImpl it(&items());
    for (it.start(true, true); !it.done(); it.step(true, true)) {
      QVDbObjectId id;
      it.getRecordId(id);
      QVDbBlockTableRecord* record = recordOf(id, QVDB::kForRead, false);
      const auto* stub = static_cast<QVDbStub*>(id);
      if (record != nullptr && QVDbBlockTableRecordImpl::getImpl(record)->isAnonymous() &&
          !stub->Flags(QVDbStubImpl::kHardPointerMark))
        purged.push_back(id);
    }
    for (const QVDbObjectId& id : purged) {
      if (QVDbBlockTableRecord* record = recordOf(id, QVDB::kForWrite, false))
        eraseWithContents(record);
      // The slot goes even if the record no longer opened, so no id of a purged block stays in the
      // table.
      dropSlot(id);
    }
  }
  QVDbSymbolTableIteratorImpl it(&items());
  unsigned position = 0;
  // The position counts each record visited, not just the anonymous ones. If the walk meets
  // "DOOR", "*U" and "*U", the last two are given 1 and 2.
  for (it.start(true, true); !it.done(); it.step(true, true), ++position) {
    QVDbObjectId id;
    it.getRecordId(id);
    if (QVDbBlockTableRecord* record = recordOf(id, QVDB::kForWrite, false))
      QVDbBlockTableRecordImpl::adjustNameWithIndex(record, this, position);
  }
  // Names may have changed under the index, so its order can't be relied on until it is sorted
  // again. This waits until the walk is over.
  items().markUnsorted();
}

// Example: slots A, B, C, D with index 2, 0, 3, 1. Dropping B removes slot 1 and its entry,
// leaving 2, 0, 3; the numbers above 1 then go down by one to 1, 0, 2, which again point to C, A,
// D. Without that step, entries would point one slot too far or past the end. A null or unknown id
// changes nothing.
void QVDbBlockTableImpl::dropSlot(const QVDbObjectId& id) {
  QVDbObjectIdArray& slots = items().slots();
  unsigned slot = 0;
  if (id.isNull() || !slots.find(id, slot))
    return;
  slots.erase(slots.begin() + slot);
  std::vector<unsigned>& index = items().index();
  index.erase(std::remove(index.begin(), index.end(), slot), index.end());
  for (unsigned& entry : index)
    if (entry > slot)
      --entry;
  items().markUnsorted();
}

// Takes in the layouts and erased records too. The ids are copied first, so the loop does not
// depend on the slot list while records are open for writing; null ids drop out in recordOf.
void QVDbBlockTableImpl::verifyRecordContents() {
  std::vector<QVDbObjectId> ids = {m_modelSpaceId, m_paperSpaceId};
  for (const QVDbObjectId& id : items().slots())
    ids.push_back(id);
  for (const QVDbObjectId& id : ids)
    if (QVDbBlockTableRecord* record = recordOf(id, QVDB::kForWrite, true))
      QVDbBlockTableRecordImpl::getImpl(record)->verifyContent(true);
}

void QVDbBlockTableImpl::restoreDynamicBlockNames() {
  // Works on a copy of the ids, as the records are changed on the way. Layouts and erased records
  // are left out.
  std::vector<QVDbObjectId> ids;
  for (const QVDbObjectId& id : items().slots())
    ids.push_back(id);
  for (const QVDbObjectId& id : ids)
    if (QVDbBlockTableRecord* record = recordOf(id, QVDB::kForWrite, false))
      QVDbBlockTableRecordImpl::getImpl(record)->restoreDynamicBlockName(record);
}

// Gives "*U0" first, then "*U1" and so on. The counter is never set back and has no lock, so
// numbers run on from one drawing to the next and calls must not overlap between threads.
QVDB::String QVDbBlockTableImpl::nextUnnamedBlockName() {
  return QVDB::String(kUnnamedStem) + QVDB::String::to_string(static_cast<unsigned long>(g_unnamedBlocks++));
}

void QVDbBlockTableImpl::rememberRenamedForSave(const QVDbObjectId& id, const QVDB::String& name) {
  m_renamedForSave.emplace_back(id, name);
}

void QVDbBlockTableImpl::restoreNamesAfterSave() {
  std::vector<std::pair<QVDbObjectId, QVDB::String>> renamed;
  // The list is emptied before the first setName, so a second call finds nothing to do. Records
  // erased in the meantime are passed over.
  renamed.swap(m_renamedForSave);
  for (const auto& entry : renamed)
    if (QVDbBlockTableRecord* record = recordOf(entry.first, QVDB::kForWrite, false))
      record->setName(entry.second);
}

// ============================================================ filing

QVDB::ErrorStatus QVDbBlockTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Model space precedes paper space and both follow the symbol table's fields; dwgOutFields has
  // to keep the same order, since DWG ids are told apart only by position.
  m_modelSpaceId = filer->ReadHardOwnershipId();
  m_paperSpaceId = filer->ReadHardOwnershipId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardOwnershipId(m_modelSpaceId);
  filer->WriteHardOwnershipId(m_paperSpaceId);
  return QVDB::eOk;
}

void QVDbBlockTableImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (type != QVDB::kDwg && version <= kLastR12) {
    const std::pair<QVDbObjectId, QVDB::String> layouts[] = {
        {m_modelSpaceId, QVSymbolUtilities::blockModelSpaceName(version)},
        {m_paperSpaceId, QVSymbolUtilities::blockPaperSpaceName(version)}};
    for (const auto& layout : layouts) {
      // Another block may already bear the older layout name. It is erased before the layout
      // record takes that name, so that two live records don't share it.
      const QVDbObjectId holder = getRecordAt(layout.second, false);
      if (QVDbBlockTableRecord* other = recordOf(holder, QVDB::kForWrite, false)) {
        other->erase(true);
        other->downgradeOpen();
      }
      if (QVDbBlockTableRecord* record = recordOf(layout.first, QVDB::kForWrite, false))
        record->setName(layout.second);
    }
  }
  QVDbSymbolTableImpl::convertOnSave(object, type, version);
}

// Each pass of the loop sees a group 0 that either ends the table or begins a record. The
// controller loads the record, and this code then settles its name and files it. A malformed
// sequence ends in an exception, not in an error status.
QVDB::ErrorStatus QVDbBlockTableImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  QVDbFilerController* controller = filer->controller();
  const QVDB::AcDbDwgVersion version = filer->DwgVersion();
  for (;;) {
    if (filer->nextItem() != 0)
      throw std::runtime_error(Msg::kBadSequense);
    if (filer->ReadString() == kEndTab)
      return QVDB::eOk;
    // The group is put back because the loader has to read the record from its opening group 0.
    filer->pushBackItem();
    const long before = filer->tell();
    if (controller == nullptr)
      throw std::runtime_error(Msg::kBadSequense);
    auto* record = dynamic_cast<QVDbBlockTableRecord*>(controller->loadObject(0));
    // A record the loader could not take must not be met again.
    if (filer->tell() == before)
      throw std::runtime_error(Msg::kBadSequense);
    // Objects that are not block records, or not new, are passed over; reading goes on with the
    // next record.
    if (record == nullptr || !record->isNewObject())
      continue;
    QVDbObjectId id = record->objectId();
    // A record may have been filed under this id already, and adding it again would enter it
    // twice.
    if (!id.isNull() && (id == m_modelSpaceId || id == m_paperSpaceId || QVDbSymbolTableImpl::has(id)))
      continue;
    QVDbBlockTableRecordImpl* recordImpl = QVDbBlockTableRecordImpl::getImpl(record);
    QVDB::String chosen = record->getName();
    if (chosen.isEmpty()) {
      chosen = nextUnnamedBlockName();
      recordImpl->setNameFromDXF(chosen, version);
      items().markUnsorted();
    }
    // Layout names are judged by the file's version, since they differ between versions. Such
    // records go through this class's add, which can store them in the layout ids.
    if (QVSymbolUtilities::isBlockModelSpaceName(chosen, version) ||
        QVSymbolUtilities::isBlockPaperSpaceName(chosen, version)) {
      add(id, record);
    } else {
      QVDbBlockTableRecord* existing = nullptr;
      // The first record with a name keeps it and a later one gives way: with the counter at 7, a
      // second "DOOR" becomes "*U7".
      if (getAt(chosen.c_str(), existing, QVDB::kForWrite, false) == QVDB::eOk && existing != nullptr) {
        chosen = nextUnnamedBlockName();
        recordImpl->setNameFromDXF(chosen, version);
        items().markUnsorted();
      }
      // The base class's add is called directly to pass by the star-name handling, which could
      // append another number or throw.
      QVDbSymbolTableImpl::add(id, record);
    }
    // Filing may have changed the name, so the chosen one is set again and the index marked for
    // sorting.
    if (record->getName() != chosen) {
      recordImpl->setNameFromDXF(chosen, version);
      items().markUnsorted();
    }
  }
}

void QVDbBlockTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // The flat form files the symbol table's data and the two layout handles. The structured form
  // below writes the records themselves as child elements.
  if (!filer.IsStructuredForm()) {
    QVDbSymbolTableImpl::WriteXmlDump(filer);
    std::uint64_t modelSpace = static_cast<std::uint64_t>(m_modelSpaceId.handle());
    filer.WriteDbHandle(modelSpace, L"ModelSpace", -1, false);
    std::uint64_t paperSpace = static_cast<std::uint64_t>(m_paperSpaceId.handle());
    filer.WriteDbHandle(paperSpace, L"PaperSpace", -1, false);
    return;
  }
  QVDbObjectImpl::WriteXmlDump(filer);
  // The index lists records by name only once sorted. The layouts are not in it and are dumped
  // after it.
  items().sort();
  for (unsigned slot : items().index()) {
    const QVDbObjectId id = items().slots()[slot];
    if (!id.isErased())
      dumpRecord(filer, id);
  }
  if (!m_modelSpaceId.isNull())
    dumpRecord(filer, m_modelSpaceId);
  if (!m_paperSpaceId.isNull())
    dumpRecord(filer, m_paperSpaceId);
  // The table's own order of its records, which the name order above does
  // not keep.
  for (const QVDbObjectId& id : items().slots()) {
    if (id.isNull() || id.isErased())
      continue;
    std::uint64_t handle = static_cast<std::uint64_t>(id.handle());
    filer.WriteDbHandle(handle, L"Record", -1, false);
  }
}

// ============================================================ iterator

QVDbBlockTableIteratorImpl::QVDbBlockTableIteratorImpl(const QVDbBlockTableImpl* table, bool atBeginning,
                                                       bool skipErased)
    : QVDbSymbolTableIteratorImpl(&table->items()), m_pTable(table) {
  // Starting at model space leaves the base class's walk untouched, so it is given a position here
  // first. The iterator keeps plain pointers to the table and its items, so the table has to
  // outlive it.
  QVDbSymbolTableIteratorImpl::start(true, true);
  start(atBeginning, skipErased);
}

QVDbBlockTableIteratorImpl::~QVDbBlockTableIteratorImpl() = default;

// The beginning is model space, and the walk over the index starts only when step leaves paper
// space. The end is the last indexed record, so a backward walk starts there.
void QVDbBlockTableIteratorImpl::start(bool atBeginning, bool skipErased) {
  if (atBeginning) {
    m_state = kModelSpace;
    return;
  }
  m_state = kRecords;
  QVDbSymbolTableIteratorImpl::start(false, skipErased);
}

bool QVDbBlockTableIteratorImpl::done() const {
  if (m_state == kDone)
    return true;
  // Running off the last record leaves the state at kRecords, so the end shows only in the base
  // walk. The layout positions are never done, even when their id is null.
  return m_state == kRecords && QVDbSymbolTableIteratorImpl::done();
}

QVDB::ErrorStatus QVDbBlockTableIteratorImpl::getRecordId(QVDbObjectId& id) const {
  if (done())
    return QVDB::eOutOfRange;
  // An unset layout still returns eOk with a null id, so callers have to test the id as well as
  // the status.
  if (m_state == kModelSpace) {
    id = m_pTable->getModelSpaceId();
    return QVDB::eOk;
  }
  if (m_state == kPaperSpace) {
    id = m_pTable->getPaperSpaceId();
    return QVDB::eOk;
  }
  return QVDbSymbolTableIteratorImpl::getRecordId(id);
}

// With records A and B, stepping forward gives model space, paper space, A, B, done. Backward it
// is the reverse, and kDone is entered only by stepping back from model space. From there a
// forward step begins again at model space and a backward step changes nothing.
void QVDbBlockTableIteratorImpl::step(bool forward, bool skipErased) {
  switch (m_state) {
    case kDone:
      if (forward)
        m_state = kModelSpace;
      break;
    case kModelSpace:
      m_state = forward ? kPaperSpace : kDone;
      break;
    case kPaperSpace:
      if (forward) {
        m_state = kRecords;
        // The index walk starts afresh each time, so going back to paper space and forward again
        // meets the first record once more.
        QVDbSymbolTableIteratorImpl::start(true, skipErased);
      } else {
        m_state = kModelSpace;
      }
      break;
    default:
      QVDbSymbolTableIteratorImpl::step(forward, skipErased);
      // A step back before the first record lands on paper space, not on the end.
      if (!forward && QVDbSymbolTableIteratorImpl::done())
        m_state = kPaperSpace;
      break;
  }
}

QVDB::ErrorStatus QVDbBlockTableIteratorImpl::seek(QVDbObjectId id) {
  // Null is ruled out first, as it would otherwise match a layout that is not set.
  if (!id.isNull() && id == m_pTable->getModelSpaceId()) {
    m_state = kModelSpace;
    return QVDB::eOk;
  }
  if (!id.isNull() && id == m_pTable->getPaperSpaceId()) {
    m_state = kPaperSpace;
    return QVDB::eOk;
  }
  const QVDB::ErrorStatus status = QVDbSymbolTableIteratorImpl::seek(id);
  // On failure the state is left alone. It moves to kRecords only once the base walk stands on the
  // record sought.
  if (status != QVDB::eOk)
    return status;
  m_state = kRecords;
  return QVDB::eOk;
}
