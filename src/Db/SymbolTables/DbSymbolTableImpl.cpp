/*
 * Keeps the records of a symbol table as a list of slots plus an index of slot numbers in name
 * order, and searches, reads, writes and converts them. A look-up by name sorts the index if it is
 * marked unsorted, halves its way to the name and steps over erased records, while a look-up by id
 * uses a map built on demand. Additions and renames ask findRecord for the place and update the
 * index there, so the order holds without a new sort. Callers know records by slot number, so
 * sorting moves index entries and leaves the slots alone.
 */
#include "SymbolTables/DbSymbolTableImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "SymbolTables/StandardNames.h"
#include <QV/Db/DbTypedOpen.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

constexpr wchar_t kTableClass[] = L"AcDbSymbolTable";
constexpr wchar_t kEntryDxfName[] = L"SYMBOL_TABLE_RECORD";
constexpr wchar_t kEndTab[] = L"ENDTAB";
// Tables whose records VISRETAIN keeps with their own ids.
constexpr wchar_t kLayerTableClass[] = L"AcDbLayerTable";
constexpr wchar_t kTextStyleTableClass[] = L"AcDbTextStyleTable";
constexpr wchar_t kLinetypeTableClass[] = L"AcDbLinetypeTable";
constexpr wchar_t kDimStyleTableClass[] = L"AcDbDimStyleTable";
constexpr unsigned short kNoIndex = 0xFFFF;
// Room reserved at once for slots read from a file; the list grows beyond.
constexpr unsigned kReserveChunk = 4096;

// Compared in place: lowering copies of both names cost two allocations at
// every step of a look-up.
bool lessNoCase(const QVDB::String& a, const QVDB::String& b) { return a.compareNoCase(b) < 0; }

// Two names are the same when neither sorts before the other, which keeps equality in step with
// the order the index is searched by.
bool sameNoCase(const QVDB::String& a, const QVDB::String& b) {
  return !lessNoCase(a, b) && !lessNoCase(b, a);
}

// Opens erased records too, so callers that must leave those out have to test the id themselves.
// The result is null when the object does not open as a symbol table record.
const QVDbSymbolTableRecordImpl* recordImplOf(const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead, true));
  return record ? QVDbSymbolTableRecordImpl::getImpl(record) : nullptr;
}

}  // namespace

// --- the name index

QVDB::String QVSymbolTableItems::nameAt(unsigned slot) const {
  if (slot >= m_items.size())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return QVSymbolUtilities::getSymbolName(m_items[slot]);
}

// Const because it changes only the order of the mutable index, not which slots it names. The slot
// map stays valid for the same reason: it stores slots, not places in the index.
void QVSymbolTableItems::sort() const {
  if (m_sorted)
    return;
  // One name fetch per record instead of one per comparison.
  std::vector<std::pair<QVDB::String, unsigned>> keyed;
  keyed.reserve(m_index.size());
  for (unsigned slot : m_index)
    keyed.emplace_back(QVDB::makeLower(nameAt(slot)), slot);
  std::sort(keyed.begin(), keyed.end(),
            [](const std::pair<QVDB::String, unsigned>& a, const std::pair<QVDB::String, unsigned>& b) {
              return a.first < b.first;
            });
  for (size_t i = 0; i < keyed.size(); ++i)
    m_index[i] = keyed[i].second;
  m_sorted = true;
}

// Needs a sorted index and does not sort it itself. With the names a, b, b, c and a search for b,
// `high` goes 4, 2, 1, then `low` becomes 1, so the first of the equal names is returned. A name
// after all others gives the size of the index, which callers must test before using it.
unsigned QVSymbolTableItems::lowerBound(const QVDB::String& name) const {
  unsigned low = 0;
  unsigned high = static_cast<unsigned>(m_index.size());
  while (low < high) {
    const unsigned middle = low + (high - low) / 2;
    if (lessNoCase(nameAt(m_index[middle]), name))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Gives the place in the name index, where slotOf gives the slot that place names. It walks the
// index, so its cost grows with the table.
int QVSymbolTableItems::entryOf(const QVDbObjectId& id) const {
  for (size_t i = 0; i < m_index.size(); ++i) {
    const unsigned slot = m_index[i];
    if (slot >= m_items.size())
      throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
    if (m_items[slot] == id)
      return static_cast<int>(i);
  }
  return -1;
}

int QVSymbolTableItems::slotOf(const QVDbObjectId& id) const {
  if (id.isNull())
    return -1;
  // The map is built at the first question after a change and serves later ones. Null ids are left
  // out, and emplace keeps the first entry when an id stands in more than one slot.
  if (!m_slotsKnown) {
    m_slotOf.clear();
    for (unsigned slot : m_index) {
      if (slot >= m_items.size())
        throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
      if (!m_items[slot].isNull())
        m_slotOf.emplace(static_cast<QVDbStub*>(m_items[slot]), slot);
    }
    m_slotsKnown = true;
  }
  const auto found = m_slotOf.find(static_cast<QVDbStub*>(id));
  return found == m_slotOf.end() ? -1 : static_cast<int>(found->second);
}

void QVSymbolTableItems::append(const QVDbObjectId& id, unsigned position) {
  const auto slot = static_cast<unsigned>(m_items.size());
  m_items.push_back(id);
  // The caller chooses `position` so that the name order holds, because the sorted mark is not
  // touched here. A position past the end is cut down to the end.
  m_index.insert(m_index.begin() + std::min<std::size_t>(position, m_index.size()), slot);
  // A new slot at the end moves no other, so a map already built needs just this one entry and is
  // not thrown away.
  if (m_slotsKnown && !id.isNull())
    m_slotOf.emplace(static_cast<QVDbStub*>(id), slot);
}

void QVSymbolTableItems::clear() {
  m_items.clear();
  m_index.clear();
  // An empty index counts as sorted, so records added one by one at the places findRecord gives
  // never need a full sort.
  m_sorted = true;
  forgetSlots();
}

// --- the table

QVDbSymbolTableImpl::~QVDbSymbolTableImpl() = default;

// The cast is unchecked: the table's implementation must be of this kind. needSorting, which may
// meet another kind, checks with dynamic_cast instead.
QVDbSymbolTableImpl* QVDbSymbolTableImpl::getImpl(const QVDbSymbolTable* table) {
  return static_cast<QVDbSymbolTableImpl*>(QVDbObjectImpl::getImpl(table));
}

void QVDbSymbolTableImpl::needSorting(QVDbSymbolTable* table) {
  if (auto* impl = dynamic_cast<QVDbSymbolTableImpl*>(QVDbObjectImpl::getImpl(table)))
    impl->m_Items.markUnsorted();
}

QVDB::String QVDbSymbolTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

bool QVDbSymbolTableImpl::isValidRecordClass(const QVDbObject* object) {
  return dynamic_cast<const QVDbSymbolTableRecord*>(object) != nullptr;
}

// Erased and live records may share a name and then stand side by side in the index. The walk
// starts at the first of them and stops at the first live one. If all are erased, `position` goes
// back to the first, and `openErased` alone decides whether that counts as found. With an erased A
// at entry 0 and `openErased` false, a search for "a" returns false with position 0, so a new "a"
// is inserted ahead of the erased one.
bool QVDbSymbolTableImpl::findRecord(const QVDB::String& name, unsigned& position, bool openErased) const {
  m_Items.sort();
  const std::vector<unsigned>& index = m_Items.index();
  position = m_Items.lowerBound(name);
  // Since lowerBound gives a name not less than the one sought, one more comparison the other way
  // round is enough to prove them equal.
  if (position >= index.size() || lessNoCase(name, m_Items.nameAt(index[position])))
    return false;
  const unsigned firstMatch = position;
  while (m_Items.slots()[index[position]].isErased()) {
    ++position;
    if (position >= index.size() || !sameNoCase(m_Items.nameAt(index[position]), name)) {
      position = firstMatch;
      return openErased;
    }
  }
  return true;
}

QVDbObjectId QVDbSymbolTableImpl::getRecordAt(const QVDB::String& name, bool openErased) const {
  unsigned position = 0;
  if (!findRecord(name, position, openErased))
    return QVDbObjectId();
  return m_Items.slots()[m_Items.index()[position]];
}

QVDB::ErrorStatus QVDbSymbolTableImpl::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  id = getRecordAt(QVDB::String(name ? name : L""), openErased);
  return id.isNull() ? QVDB::eKeyNotFound : QVDB::eOk;
}

// The class and the name are checked before anything changes, and those failures throw, while a
// refusal by the database comes back as a status. The record joins the list only after adopt
// succeeds, so a refused one leaves slots and index as they were and `id` untouched.
QVDB::ErrorStatus QVDbSymbolTableImpl::add(QVDbObjectId& id, QVDbSymbolTableRecord* record) {
  QVDbDatabase* db = database();
  if (db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNoDatabaseError);
  if (!isValidRecordClass(record))
    throw std::logic_error(QVDB::DbMessages::kNotThatKindOfClass);
  const QVDB::String name = record->getName();
  if (name.isEmpty())
    throw std::logic_error(QVDB::DbMessages::kEmptyRecordName);
  unsigned position = 0;
  // Called for the position. It also sorts the index, without which the position would mean
  // nothing to append.
  findRecord(name, position, false);
  QVDbObjectId recordId;
  const QVDB::ErrorStatus status = adopt(record, recordId);
  if (status != QVDB::eOk)
    return status;
  m_Items.append(recordId, position);
  id = recordId;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::adopt(QVDbSymbolTableRecord* record, QVDbObjectId& recordId) {
  recordId = record->objectId();
  // A record that has an id already belongs to a database, and adding it again would be wrong, so
  // just its owner changes.
  if (!recordId.isNull()) {
    record->setOwnerId(objectId());
    return QVDB::eOk;
  }
  return database()->addAcDbObject(recordId, record, objectId(), QVDbHandle());
}

QVDB::ErrorStatus QVDbSymbolTableImpl::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                                   bool skipErased) const {
  // The pointer passed in is deleted first, so it must be null or an iterator the caller owns. An
  // uninitialized pointer would be freed here. The new iterator belongs to the caller.
  delete iterator;
  // The iterator works on the table's own list, not on a copy, so it must not outlive the table.
  auto* impl = new QVDbSymbolTableIteratorImpl(&m_Items);
  impl->start(atBeginning, skipErased);
  iterator = new QVDbSymbolTableIterator(impl);
  return QVDB::eOk;
}

unsigned short QVDbSymbolTableImpl::getIndexById(const QVDbObjectId& id) const {
  const int slot = m_Items.slotOf(id);
  if (slot < 0)
    return kNoIndex;
  // This is the slot number that getByIndex takes, not the place in name order. Sorting and
  // renaming leave it unchanged, while makeRecordFirst changes it for the two records it swaps.
  return static_cast<unsigned short>(static_cast<unsigned>(slot) & 0xFFFF);
}

bool QVDbSymbolTableImpl::needNameUnicity(QVDbSymbolTableRecord*) { return false; }

QVDbObjectId QVDbSymbolTableImpl::getByIndex(unsigned short index) const {
  if (index >= m_Items.slots().size())
    throw std::logic_error(QVDB::DbMessages::kInvalidIndex);
  return m_Items.slots()[index];
}

QVDB::String QVDbSymbolTableImpl::getNameByIndex(unsigned short index) const {
  const QVDbObjectId id = getByIndex(index);
  // An empty slot has no record to ask.
  return id.isNull() ? QVDB::String() : QVSymbolUtilities::getSymbolName(id);
}

unsigned short QVDbSymbolTableImpl::getIndexByName(const QVDB::String&) const {
  QV_NOT_IMPLEMENTED("getIndexByName");
}

unsigned QVDbSymbolTableImpl::getOwnRecordsNumber(bool) const {
  unsigned count = 0;
  for (const QVDbObjectId& id : m_Items.slots())
    if (!id.isNull())
      ++count;
  return count;
}

// Moves the index entry of one record and then stores the new name in it, while its slot stays the
// same. With the names A, B, C and A renamed to D, entry 0 is taken out, D belongs at position 2
// of what is left, and the index then reads B, C, D.
QVDB::ErrorStatus QVDbSymbolTableImpl::resetRecordName(const QVDB::String& oldName, const QVDB::String& newName,
                                                       const QVDbObjectId& id) {
  m_Items.sort();
  std::vector<unsigned>& index = m_Items.index();
  unsigned entry = m_Items.lowerBound(oldName);
  if (entry >= index.size() || !sameNoCase(m_Items.nameAt(index[entry]), oldName))
    return QVDB::eKeyNotFound;
  // Several records may carry the old name, erased ones among them, so the walk goes on through
  // the equal names until it meets the id asked for.
  for (;; ++entry) {
    if (entry >= index.size() || m_Items.nameAt(index[entry]).compareNoCase(oldName) != 0)
      return QVDB::eKeyNotFound;
    if (m_Items.slots()[index[entry]] == id)
      break;
  }
  const unsigned slot = index[entry];
  // Taken out before the new name is searched, or a change of case alone, such as "wall" to
  // "WALL", would find the record itself and be refused as a duplicate.
  index.erase(index.begin() + entry);
  const bool erased = id.isErased();
  unsigned position = 0;
  // An erased record may take a name in use, so this test is for live ones. On a clash the entry
  // goes back to its old place and the order is as before.
  if (!erased && findRecord(newName, position, false)) {
    index.insert(index.begin() + entry, slot);
    return QVDB::eDuplicateRecordName;
  }
  findRecord(newName, position, erased);
  index.insert(index.begin() + position, slot);
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForWrite, true));
  if (record == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  // The name is stored last because the index compares the names records give at that moment.
  // Between the insertion above and this line the entry stands where its old name does not belong,
  // so no look-up may come between.
  QVDbSymbolTableRecordImpl::getImpl(record)->setNameFromFile(newName);
  return QVDB::eOk;
}

// Swaps the record into slot 0 and renumbers the index to match. With slots A, B, C, index 0, 1, 2
// and C to come first, the slots become C, B, A and the index 2, 1, 0, which still names A, B, C
// in that order. False means the index does not name the record, and nothing has changed.
bool QVDbSymbolTableImpl::makeRecordFirst(const QVDbObjectId& id) {
  const int entry = m_Items.entryOf(id);
  if (entry < 0)
    return false;
  std::vector<unsigned>& index = m_Items.index();
  const unsigned k = index[static_cast<unsigned>(entry)];
  // The entry for the record now in slot 0 must follow it to slot `k`. This has to run before the
  // moved record's own entry is set to 0, or that entry would be changed too.
  for (unsigned& named : index)
    if (named == 0)
      named = k;
  index[static_cast<unsigned>(entry)] = 0;
  std::swap(m_Items.slots()[0], m_Items.slots()[k]);
  m_Items.markUnsorted();
  return true;
}

bool QVDbSymbolTableImpl::subErasePermanently() {
  m_Items.markUnsorted();
  return true;
}

// A filer without a database counts as VISRETAIN off.
bool QVDbSymbolTableImpl::visretainOf(const QVDbFiler* filer) {
  const QVDbDatabase* db = filer->database();
  return db != nullptr && db->visretain();
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A negative count becomes a very large unsigned one, so the test below covers it as well. That
  // test comes before the list is cleared, and a refused count leaves the old records in place.
  const auto count = static_cast<unsigned>(filer->ReadInt32());
  // A damaged count must not reserve memory the data cannot fill.
  if (!filer->bitsCover(count, kMinReferenceBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kSlotCountBeyondDataLog,
                            static_cast<unsigned long long>(objectId().handle()), count);
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_Items.clear();
  QVDbObjectIdArray& slots = m_Items.slots();
  std::vector<unsigned>& index = m_Items.index();
  const unsigned reserved = std::min(count, kReserveChunk);
  slots.reserve(reserved);
  index.reserve(reserved);
  for (unsigned i = 0; i < count; ++i) {
    const QVDbObjectId id = filer->ReadSoftOwnershipId();
    // Null ids keep their slot so that later records keep their numbers, but the index does not
    // name them. Reading X, null, Y gives three slots and the index 0, 2.
    slots.push_back(id);
    if (!id.isNull())
      index.push_back(static_cast<unsigned>(slots.size() - 1));
  }
  // An image brings its own index, which replaces the one just built. Trailing empty slots stay,
  // because the index is read against the full slot count.
  if (filer->isMemoryImage())
    return dwgInIndex(filer);
  // Read in file order, not by name: sorted at the first lookup.
  if (index.size() > 1 || (index.size() == 1 && index[0] != 0))
    m_Items.markUnsorted();
  // Empty slots at the end carry no record and no index entry names them, so they can go: X, null,
  // null becomes X. Empty slots in the middle must stay, or the numbers after them would shift.
  if (filer->filerType() == QVDB::kFileFiler)
    while (!slots.empty() && slots[slots.size() - 1].isNull())
      slots.resize(slots.size() - 1);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDbObjectIdArray& slots = m_Items.slots();
  // The count covers all slots, and the loop below writes one id for each. A record left out is
  // written as a null id, so the count stays true and the others keep their slot numbers.
  filer->WriteInt32(static_cast<int>(slots.size()));
  const QVRxClass* cls = isA();
  const QVDB::String className = cls ? cls->name() : QVDB::String();
  const bool retain = visretainOf(filer);
  const bool image = filer->isMemoryImage();
  // Other filers and memory images get the list as it is. In a file, VISRETAIN gives the same
  // treatment to layers and text styles, and linetypes are then checked for their database alone.
  const bool keepAll = filer->filerType() != QVDB::kFileFiler || image ||
                       (retain && (className == kLayerTableClass || className == kTextStyleTableClass));
  const bool retainLinetypes = retain && className == kLinetypeTableClass;
  QVDbDatabase* own = database();
  for (const QVDbObjectId& id : slots) {
    if (keepAll) {
      filer->WriteSoftOwnershipId(id);
    } else if (retainLinetypes) {
      filer->WriteSoftOwnershipId(id.isNull() || id.database() != own ? QVDbObjectId() : id);
    } else {
      const QVDbSymbolTableRecordImpl* record = recordImplOf(id);
      // A record of an external reference is left out unless it is kept for references, and a
      // record of another database is left out in any case.
      const bool written = record != nullptr && (!record->isDependentOnXref() || record->isKeptForReferences()) &&
                           record->database() == own;
      filer->WriteSoftOwnershipId(written ? id : QVDbObjectId());
    }
  }
  if (image)
    dwgOutIndex(filer);
  return QVDB::eOk;
}

// The records' order by name as an image keeps it, sorted or not yet.
void QVDbSymbolTableImpl::dwgOutIndex(QVDbDwgFiler* filer) const {
  filer->WriteSlotIndex(m_Items.index(), m_Items.isSorted());
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dwgInIndex(QVDbDwgFiler* filer) {
  // Read into a local list, so a failed read does not leave a half-filled index in the table.
  std::vector<unsigned> index;
  bool sorted = true;
  if (!filer->ReadSlotIndex(index, sorted, m_Items.slots().size()))
    return QVDB::eDwgObjectImproperlyRead;
  m_Items.index() = std::move(index);
  // The index may have been stored unsorted, and the mark must come with it, or look-ups would
  // halve their way through an unordered list.
  m_Items.setSorted(sorted);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The record count of group 70 is not needed: the records follow.
  if (filer->AtSubclassData(QVDB::String(kTableClass)))
    while (!filer->atEOF())
      filer->nextItem();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteString(2, getEntryDxfName());
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kTableClass));
  // A file counts the records that follow: erased ones, and dependent ones
  // a save leaves to their reference, are not among them.
  unsigned count = m_Items.slots().size();
  // Other filers are given the plain number of slots, empty ones included. For a file the count
  // uses the same `written` test that dxfOut applies to the records, and the two must stay in
  // step.
  if (filer->filerType() == QVDB::kFileFiler) {
    const bool retain = dxfListsDependentRecords(filer);
    count = 0;
    for (const QVDbObjectId& id : m_Items.slots()) {
      const QVDbSymbolTableRecordImpl* record = id.isNull() || id.isErased() ? nullptr : recordImplOf(id);
      if (written(record, retain))
        ++count;
    }
    for (const QVDbObjectId& id : unlistedRecords(filer))
      if (written(recordImplOf(id), retain))
        ++count;
  }
  filer->WriteInt16(70, static_cast<short>(count));
  return QVDB::eOk;
}

const std::vector<QVDbObjectId>& QVDbSymbolTableImpl::unlistedRecords(QVDbDxfFiler* filer) const {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<QVDbObjectId> kNone;
  auto* writer = dynamic_cast<QVDbDxfWriter*>(filer->controller());
  return writer != nullptr ? writer->unlistedRecordsOf(objectId()) : kNone;
}

bool QVDbSymbolTableImpl::written(const QVDbSymbolTableRecordImpl* record, bool retain) {
  return record != nullptr && (retain || !record->isDependentOnXref() || record->isKeptForReferences());
}

void QVDbSymbolTableImpl::dxfOutRecord(QVDbDxfFiler* filer, const QVDbObjectId& id) const {
  auto* record = id.openObject<QVDbSymbolTableRecord>(QVDB::kForRead);
  if (record != nullptr && record->database() == database())
    record->dxfOut(filer);
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dxfOut(QVDbDxfFiler* filer) {
  // For other filers nothing is written here, not even the end mark.
  if (filer->filerType() != QVDB::kFileFiler)
    return QVDB::eOk;
  const bool retain = dxfListsDependentRecords(filer);
  // Through the table's own iterator: the block table keeps its layout
  // records apart from the name index.
  QVDbSymbolTableIterator* raw = nullptr;
  static_cast<const QVDbSymbolTable*>(publicObject())->newIterator(raw, true, true);
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; it && !it->done(); it->step(true, true)) {
    QVDbObjectId id;
    it->getRecordId(id);
    if (!id.isValid())
      continue;
    if (written(recordImplOf(id), retain))
      dxfOutRecord(filer, id);
  }
  for (const QVDbObjectId& id : unlistedRecords(filer))
    if (written(recordImplOf(id), retain))
      dxfOutRecord(filer, id);
  // dxfIn reads records until it meets this mark and throws if the data ends first, so it is
  // written for an empty table too.
  filer->WriteString(0, QVDB::String(kEndTab));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  // Without VISRETAIN the records of external references are left out, but
  // for the layers, linetypes, text styles and dimension styles, which
  // objects name where a DWG record points to them: these are listed, as a
  // DWG read lists them, and the end of the read erases those no object
  // uses (a dimension style it cannot erase stays).
  const QVRxClass* cls = isA();
  const QVDB::String className = cls ? cls->name() : QVDB::String();
  // True only when all the conditions hold: VISRETAIN off, a file being read, and a table that is
  // none of the four kinds named.
  const bool skipDependent = !visretainOf(filer) && filer->filerType() == QVDB::kFileFiler &&
                             className != kLayerTableClass && className != kLinetypeTableClass &&
                             className != kTextStyleTableClass && className != kDimStyleTableClass;
  QVDbFilerController* controller = filer->controller();
  auto* table = static_cast<QVDbSymbolTable*>(publicObject());
  for (;;) {
    // Each round reads one item to see whether the table ends here. Running out of data before the
    // end mark is an error.
    if (filer->nextItem() != 0)
      throw std::runtime_error(QVDB::DbMessages::kWrongSequence);
    if (filer->ReadString() == kEndTab)
      return QVDB::eOk;
    // The item opened a record, and the loader has to see it again as that record's start.
    filer->pushBackItem();
    // Tested only once a record turns up, so an empty table can be read without a controller.
    if (controller == nullptr)
      throw std::runtime_error(QVDB::DbMessages::kWrongSequence);
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(controller->loadObject(0));
    if (record == nullptr) {
      listFailedRecord(controller);
      continue;
    }
    // A record read into one the table holds already is filed.
    if (has(record->objectId()))
      continue;
    // The record has been loaded by now, which moves the filer past its data. It is just not
    // listed in the table.
    if (skipDependent && QVDbSymbolTableRecordImpl::getImpl(record)->isDependentOnXref())
      continue;
    try {
      // Goes through the public table. A failure that add reports by throwing ends the program
      // here, whereas listFailedRecord swallows it.
      table->add(record);
    } catch (const std::exception&) {
      Log::Get("core")->critical("%s", QVDB::DbMessages::kSomethingWrongWithRecordLog);
      QV_FATAL();
    }
  }
}

namespace {

// The names of the records the repairs after a read give every drawing.
bool isStandardName(const QVDB::String& name) {
  namespace Names = QVDB::StandardNames;
  // Whole names are compared without regard to case.
  for (const wchar_t* standard : {Names::kStandard, Names::kIso25, Names::kLayerZero, Names::kContinuous,
                                  Names::kByLayer, Names::kByBlock, Names::kAcad, Names::kActive})
    if (name.compareNoCase(QVDB::String(standard)) == 0)
      return true;
  return false;
}

}  // namespace

void QVDbSymbolTableImpl::listFailedRecord(QVDbFilerController* controller) {
  auto* loader = dynamic_cast<QVDbDxfLoader*>(controller);
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(loader != nullptr ? loader->objectOfFailedRecord() : nullptr);
  // Nothing can be listed when the loader holds no such record, when the record has no id yet, or
  // when the table has it already.
  if (record == nullptr || record->objectId().isNull() || has(record->objectId()))
    return;
  // The objects naming it find it, held as far as read, and a save that
  // leaves it out gives them a record its file holds, and names them.
  // A standard record the read makes in its place, which the saves then
  // name as standing for it, is not given away by the name.
  const QVDB::String name = record->getName();
  QVDbObjectId same;
  auto* table = static_cast<QVDbSymbolTable*>(publicObject());
  // A nameless record cannot be filed, and a name already found in the table stays with the record
  // that has it.
  if (name.isEmpty() || table->getAt(name.c_str(), same) == QVDB::eOk || isStandardName(name))
    return;
  try {
    table->add(record);
  } catch (const std::exception&) {
    // A name the table refuses: the record stays apart, named by nothing.
  }
}

void QVDbSymbolTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  for (const QVDbObjectId& id : m_Items.slots()) {
    // An erased record is the table's no more; a permanently erased one has
    // lost its handle too.
    if (id.isErased())
      continue;
    std::uint64_t handle = static_cast<std::uint64_t>(id.handle());
    // The unstructured form gets the handle alone, so the record need not be opened.
    if (!filer.IsStructuredForm()) {
      filer.WriteDbHandle(handle, L"Record", -1, false);
      continue;
    }
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
    if (record != nullptr && record->isA() != nullptr) {
      if (IQVXmlDBFiler* child = filer.AddChildFiler(record->isA()->xmlName().c_str()))
        record->WriteXmlDump(*child);
      continue;
    }
    // The longest text is 27 characters, 20 decimal digits, a colon and 16 hexadecimal digits, 65
    // bytes with the terminator. Handle 31 is shown as 31:1F.
    char text[96];
    std::snprintf(text, sizeof text, "Can't write object with ID=%llu:%llX", static_cast<unsigned long long>(handle),
                  static_cast<unsigned long long>(handle));
    filer.WriteComment(std::wstring(text, text + std::char_traits<char>::length(text)));
  }
}

// Every record through the table's own iterator, opened for write: the
// block table keeps its layout records apart from the name index, and
// they are converted like the others.
template <typename Visit>
void QVDbSymbolTableImpl::forEachRecordForWrite(Visit visit) const {
  QVDbSymbolTableIterator* raw = nullptr;
  const auto* table = dynamic_cast<const QVDbSymbolTable*>(publicObject());
  // The checks run from left to right, so the table is known to exist before it is asked for an
  // iterator. A missing iterator is fatal, while a record that does not open for write is passed
  // over below.
  if (table == nullptr || table->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    QV_FATAL();
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbObjectId id;
    if (it->getRecordId(id) != QVDB::eOk)
      QV_FATAL();
    if (auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForWrite)))
      visit(record);
  }
}

void QVDbSymbolTableImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  forEachRecordForWrite([&](QVDbSymbolTableRecord* record) {
    QVDbObjectImpl::getImpl(record)->convertOnSave(record, type, version);
  });
}

// Plays the renames through on a private list of names. Blocks must be handled first, with the
// same `blockNames` then passed on for the other tables, since dependent records look up their
// block's new name there. If the table gives no iterator, the answer is false.
bool QVDbSymbolTableImpl::r14NameTaken(QVDB::String& name, QVDB::String& taken, R14BlockNames& blockNames) const {
  struct NoCase {
    bool operator()(const QVDB::String& a, const QVDB::String& b) const { return lessNoCase(a, b); }
  };
  using Names = std::multimap<QVDB::String, const QVDbStub*, NoCase>;
  // The names a look-up of the table finds, as the save renames the records.
  Names names;
  // Lets a record's own name be taken out of the list by id, even when others share it. Iterators
  // of a multimap stay valid while other entries come and go.
  std::unordered_map<const QVDbStub*, Names::iterator> entries;
  for (const QVDbObjectId& id : m_Items.slots())
    if (!id.isNull() && !id.isErased())
      entries[static_cast<QVDbStub*>(id)] = names.emplace(QVSymbolUtilities::getSymbolName(id), id);
  const auto* table = dynamic_cast<const QVDbSymbolTable*>(publicObject());
  QVDbSymbolTableIterator* raw = nullptr;
  if (table == nullptr || table->newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return false;
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbObjectId id;
    if (it->getRecordId(id) != QVDB::eOk)
      continue;
    auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead));
    if (record == nullptr)
      continue;
    const QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(record);
    const auto block = blockNames.find(static_cast<QVDbStub*>(impl->xrefBlockId()));
    // Without an entry for its block, a dependent record is treated like an ordinary one and gets
    // no prefix passed in.
    const bool prefixed = impl->isDependentOnXref() && block != blockNames.end();
    bool beyondCase = false;
    const QVDB::String r14 = impl->r14SaveName(beyondCase, prefixed ? &block->second : nullptr);
    if (dynamic_cast<QVDbBlockTableRecord*>(record) != nullptr)
      blockNames[static_cast<QVDbStub*>(id)] = r14;
    // A name that changes beyond case must be free; a rename the table
    // checks itself must find its key free.
    bool refused = beyondCase && names.count(r14) != 0;
    if (!refused && r14 != impl->storedName()) {
      // The record's old name leaves the list before the new one is checked, or a record going
      // from "ab" to "AB" would clash with itself. Records later in the walk then see the old name
      // as free and the new one as taken.
      const auto own = entries.find(static_cast<QVDbStub*>(id));
      if (own != entries.end()) {
        names.erase(own->second);
        entries.erase(own);
      }
      QVDB::String key;
      refused = impl->filedUnder(r14, key) && names.count(key) != 0;
      if (!refused)
        entries[static_cast<QVDbStub*>(id)] = names.emplace(key, id);
    }
    if (refused) {
      // The first clash ends the walk, so the lists need not be put right after a refusal.
      name = record->getName();
      taken = r14;
      return true;
    }
  }
  return false;
}

void QVDbSymbolTableImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  QVDbDatabase* db = database();
  // When the database converts object by object, the table converts itself and leaves its records
  // alone. A table without a database still goes on to its records.
  if (db != nullptr && QVDbDatabaseImpl::getImpl(db)->isPerObjectConverting())
    return;
  forEachRecordForWrite([&](QVDbSymbolTableRecord* record) { record->convertOnLoad(type, version); });
}
