/*
 * Keeps a dictionary's named references to objects and moves them between memory and DWG streams,
 * memory images, DXF and XML. Lookups and edits go through m_body, where a search yields a place
 * in the index and the index yields a slot. Readers empty the body, then append entries in stream
 * order. Keys beginning with "*" draw numbers from one running counter, so the order in which they
 * arrive decides their names. After a load, convertOnLoad restores renamed keys, decodes old
 * escapes and passes the conversion on to the entries; convertOnSave walks them through the
 * iterator.
 */
#include "Dictionaries/DbDictionaryImpl.h"

#include <QV/Base/CharConverter.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryIteratorImpl.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbDictionary";
constexpr wchar_t kXmlName[] = L"QvDbDictionary";
// Entries that DXF always files as hard-owned.
constexpr const wchar_t* kAlwaysHardEntries[] = {L"ACAD_SORTENTS", L"SPATIAL", L"ACAD_FILTER"};
constexpr wchar_t kRoundTripXrecord[] = L"ACAD_XREC_ROUNDTRIP";
// The section sits in the xrecord's chain: a group of code 102 opens it, then pairs follow, code 1
// with the key as stored and code 2 with the key to give back.
constexpr wchar_t kRenamesSection[] = L"EXTNAMES";
constexpr wchar_t kTreatAsHardMarker[] = L"TREAT_AS_HARD";
constexpr int kSectionCode = 102;
constexpr int kStoredNameCode = 1;
constexpr int kGivenNameCode = 2;

// The smallest DWG entry: an empty key (a 2-bit count) and a reference (a
// code byte without handle bytes).
constexpr std::uint64_t kMinEntryBits = 10;
// Room taken at once for entries still to be read; a count from a file
// reserves no more than this before the entries are there.
constexpr unsigned kReserveStep = 0x10000;

constexpr int kDxfKeyCode = 3;
constexpr int kDxfHardCode = 280;
constexpr int kDxfMergeStyleCode = 281;
// Both reference codes are accepted on input. Whether the dictionary owns its entries hard is
// taken from group 280, not from which of the two codes was used.
constexpr int kDxfSoftOwnerCode = 350;
constexpr int kDxfHardOwnerCode = 360;

// Version thresholds of the DWG fields.
constexpr int kFirstVersionWithHardFlag = 20;
constexpr int kFirstVersionWithMergeStyle = 22;
constexpr int kOnlyVersionWithFlagAlone = 21;
// AC1013 files carry the flag from this maintenance release on.
constexpr int kFirstAC1013ReleaseWithHardFlag = 5;
constexpr int kLastUnsupportedVersion = 16;
// Files before this keep keys as 8-bit text, with "\U+XXXX" for the
// characters outside the drawing's code page.
constexpr int kFirstUnicodeVersion = 27;

bool isAlwaysHard(const QVDB::String& key) {
  return std::any_of(std::begin(kAlwaysHardEntries), std::end(kAlwaysHardEntries),
                     [&](const wchar_t* name) { return key == name; });
}

// The flag or a listed name is enough for the hard code: in a soft dictionary "SPATIAL" is written
// with 360, while a key "ABC" gets 350.
int dxfReferenceCode(const QVDB::String& key, bool hard) {
  return hard || isAlwaysHard(key) ? kDxfHardOwnerCode : kDxfSoftOwnerCode;
}

// The dictionaries whose structured dump is being written: an entry that
// leads back to one of them is not dumped again (a damaged file may hold a
// loop).
std::vector<const QVDbDictionaryImpl*>& dumpsInProgress() {
  static std::vector<const QVDbDictionaryImpl*> stack;
  return stack;
}

// Holds copies of both names, because the chain they were read from is freed before the renames
// are applied.
struct Rename {
  QVDB::String stored;
  QVDB::String given;
};

// The code alone is not enough, as a pair may carry it without a string; takeRenames dereferences
// the string right after this test.
bool holdsString(const resbuf* rb, int code) {
  return rb->restype == code && ResBufHelper::getString(rb) != nullptr;
}

// Cuts the renames section out of `chain`: its start group and the pairs
// after it. logic_error "Invalid resbuf in Dictionary" for a stored name
// without the name to give back.
bool takeRenames(ResBufChain& chain, std::vector<Rename>& renames) {
  // For a chain 102, 1 "A", 2 "B", 70 the result is one rename from A to B and a chain holding
  // just the 70 pair. Nothing is cut before the loop has ended, so a throw leaves the chain whole,
  // though `renames` may already hold earlier pairs.
  resbuf* start = nullptr;
  resbuf* before = nullptr;
  if (!QVDbUtils::FindStartOfSection(chain.get(), start, before, QVDB::String(kRenamesSection), kSectionCode))
    return false;
  resbuf* last = start;
  while (last->next != nullptr && last->next->restype == kStoredNameCode) {
    const resbuf* stored = last->next;
    const resbuf* given = stored->next;
    // The null test must come first, since holdsString reads through its pointer.
    if (given == nullptr || !holdsString(given, kGivenNameCode) || !holdsString(stored, kStoredNameCode))
      throw std::logic_error(QVDB::DbMessages::kInvalidResbufInDictionary);
    renames.push_back(Rename{*ResBufHelper::getString(stored), *ResBufHelper::getString(given)});
    last = last->next->next;
  }
  resbuf* after = last->next;
  // Ends the section's own list here. Without this, relRb below would free the pairs behind the
  // section too, which `chain` still needs.
  last->next = nullptr;
  // With nothing before the section, the chain's head is the section itself. It is released first,
  // so that reset does not free nodes that relRb frees below; `after` may be null, which leaves
  // the chain empty.
  if (before == nullptr) {
    chain.release();
    chain.reset(after);
  } else {
    before->next = after;
  }
  relRb(start);
  return true;
}

}  // namespace

QVDbDictionaryImpl::~QVDbDictionaryImpl() = default;

// An unchecked cast: the caller must know that the object is a dictionary.
QVDbDictionaryImpl* QVDbDictionaryImpl::getImpl(const QVDbObject* dictionary) {
  return static_cast<QVDbDictionaryImpl*>(QVDbObjectImpl::getImpl(dictionary));
}

// ============================================================ entries

QVDB::ErrorStatus QVDbDictionaryImpl::getAt(const QVDB::String& key, QVDbObject*& object,
                                            QVDB::OpenMode mode) const {
  // Cleared up front, so that a missing key does not leave the caller with an old pointer.
  object = nullptr;
  QVDbObjectId id;
  if (getAt(key, id) != QVDB::eOk)
    return QVDB::eKeyNotFound;
  return acdbOpenObject(object, id, mode, true);
}

QVDB::ErrorStatus QVDbDictionaryImpl::getAt(const QVDB::String& key, QVDbObjectId& id) const {
  unsigned* pos = nullptr;
  if (!m_body.find(key, pos))
    return QVDB::eKeyNotFound;
  // `pos` points into the index, and the number there is the slot. With slots "B", "A" the sorted
  // index is 1, 0, so finding "A" gives the first index place and slot 1.
  id = m_body.items().at(*pos).getVal();
  return QVDB::eOk;
}

// The rest of a "*" key is dropped: with the counter at 4, both "*" and "*A2" would become "*A5".
// The counter moves even if the caller then does not use the name.
QVDB::String QVDbDictionaryImpl::checkAnonym(const QVDB::String& key) {
  if (key.isEmpty() || key[0] != L'*')
    return key;
  ++m_anonymousCounter;
  return QVDB::String(L"*A") + QVDB::String::to_string(static_cast<unsigned long>(m_anonymousCounter));
}

// Must succeed before the object's id is used as an entry's value: an object new to the database
// gets its id through addAcDbObject.
bool QVDbDictionaryImpl::takeIn(QVDbObject* object) {
  if (object->isDBRO()) {
    object->setOwnerId(objectId());
    return true;
  }
  if (database() == nullptr)
    throw std::logic_error(QVDB::DbMessages::kDatabaseIsNull);
  QVDbObjectId added;
  return database()->addAcDbObject(added, object, objectId(), QVDbHandle()) == QVDB::eOk;
}

QVDbObjectId QVDbDictionaryImpl::setAt(const QVDB::String& key, QVDbObject* object) {
  // Done before a key is made, so a refused object uses up no anonymous number and leaves the
  // entries as they were.
  if (!takeIn(object))
    return QVDbObjectId();
  // An empty key is turned into "*" and so gets a number. A live entry with an empty key could not
  // be told by its key from a cleared slot.
  const QVDB::String name = checkAnonym(key.isEmpty() ? QVDB::String(L"*") : key);
  const QVDbObjectId id = object->objectId();
  unsigned* pos = nullptr;
  // On a hit the entry keeps its slot and key and just takes the new id. On a miss `pos` is the
  // place in the index where the key belongs, so nothing may change the body between the search
  // and insertAt.
  if (m_body.find(name, pos))
    m_body.items().at(*pos).setVal(id);
  else
    m_body.insertAt(pos, Item(name, id));
  return id;
}

QVDbObjectId QVDbDictionaryImpl::appendRead(const QVDB::String& key, QVDbObject* object) {
  if (!takeIn(object))
    return QVDbObjectId();
  const QVDbObjectId id = object->objectId();
  const QVDB::String entered = readKey(key);
  // A key given again keeps its place; a search would sort the entries.
  for (unsigned slot : m_body.index()) {
    Item& item = m_body.items().at(slot);
    if (item.getKey() == entered) {
      item.setVal(id);
      return id;
    }
  }
  m_body.append(Item(entered, id));
  return id;
}

// A numbered anonymous key ("*A12") read back stays as it was, and the
// running count moves past it; any other key beginning with "*" takes the
// next number.
QVDB::String QVDbDictionaryImpl::readKey(const QVDB::String& key) {
  if (key.isEmpty())
    return checkAnonym(QVDB::String(L"*"));
  const wchar_t* text = key.c_str();
  if (text[0] != L'*')
    return key;
  unsigned long number = 0;
  std::size_t digits = 0;
  // The test of text[1] stands before the reads through p: for the key "*" the text ends at index
  // 1, and p must not be read. Nine digits at most keep the number within 999999999, which fits 32
  // bits.
  for (const wchar_t* p = text + 2; text[1] == L'A' && *p >= L'0' && *p <= L'9' && digits < 9; ++p, ++digits)
    number = number * 10 + static_cast<unsigned long>(*p - L'0');
  // The key must end right after the digits. "*A12x" fails here, as does "*A" with ten digits,
  // where the loop stopped after nine; both are given the next number.
  if (text[1] != L'A' || digits == 0 || text[2 + digits] != 0)
    return checkAnonym(key);
  // With the counter at 3, "*A12" moves it to 12 and the next anonymous key is "*A13". A lower
  // number such as "*A2" leaves it at 3, so later keys do not repeat names already counted.
  if (number > m_anonymousCounter)
    m_anonymousCounter = static_cast<unsigned>(number);
  return key;
}

bool QVDbDictionaryImpl::has(const QVDB::String& key) const {
  unsigned* pos = nullptr;
  return m_body.find(key, pos);
}

bool QVDbDictionaryImpl::has(const QVDbObjectId& id) const {
  unsigned* pos = nullptr;
  return m_body.find(id, pos);
}

bool QVDbDictionaryImpl::setName(const QVDB::String& oldKey, const QVDB::String& newKey) {
  if (newKey.isEmpty())
    return false;
  // The new name is made before the old key is looked up, so a rename to "*" that fails has still
  // used a number.
  return m_body.resetKey(oldKey, checkAnonym(newKey));
}

QVDB::String QVDbDictionaryImpl::nameAt(const QVDbObjectId& id) const {
  for (const Item& item : m_body.items())
    if (item.getVal() == id)
      return item.getKey();
  return QVDB::String();
}

QVDB::ErrorStatus QVDbDictionaryImpl::remove(const QVDB::String& key) {
  unsigned* pos = nullptr;
  if (!m_body.find(key, pos))
    return QVDB::eKeyNotFound;
  m_body.remove(pos);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryImpl::removeWithSlot(const QVDB::String& key) {
  unsigned* pos = nullptr;
  if (!m_body.find(key, pos))
    return QVDB::eKeyNotFound;
  m_body.removeWithSlot(pos);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryImpl::remove(const QVDbObjectId& id) {
  unsigned* pos = nullptr;
  if (!m_body.find(id, pos))
    return QVDB::eKeyNotFound;
  m_body.remove(pos);
  return QVDB::eOk;
}

unsigned QVDbDictionaryImpl::numNotErasedEntries() const {
  unsigned count = 0;
  for (const Item& item : m_body.items())
    if (!item.getVal().isErased())
      ++count;
  return count;
}

// The caller owns the iterator. It points at this dictionary's body, so it must not outlive the
// dictionary.
QVDbDictionaryIterator* QVDbDictionaryImpl::newIterator() const { return new QVDbDictionaryIteratorImpl(&m_body); }

// Changes just the lowest bit, so other bits set through setFlags survive: flags 0x5 become 0x4
// when turned off.
void QVDbDictionaryImpl::setTreatElementsAsHard(bool hard) {
  m_flags = hard ? (m_flags | kTreatElementsAsHard) : (m_flags & ~kTreatElementsAsHard);
}

// The flags and the merge style are left alone. dwgInEntries relies on this, as it has read both
// by the time it calls here.
void QVDbDictionaryImpl::clearForRead() {
  m_anonymousCounter = 0;
  m_body.clear();
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbDictionaryImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The common part precedes the entries in the stream, so it must be read first; its failure
  // leaves the entries untouched.
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dwgInEntries(filer);
}

// Field order is count, merge style and hard flag as the version has them, the counter outside
// plain files, then one key and one reference per slot, and in an image the index. dwgOutFields
// writes this layout, so the two must change together.
QVDB::ErrorStatus QVDbDictionaryImpl::dwgInEntries(QVDbDwgFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  const unsigned count = static_cast<unsigned>(filer->ReadInt32());
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = getObjectSaveVersion(filer, maintenance);
  // Version 22 and later has both fields, 21 the flag alone, and 20 the flag from maintenance
  // release 5 on. Below that, the flag and merge style stay as they were.
  if (version >= kFirstVersionWithMergeStyle) {
    m_mergeStyle = static_cast<QVDB::DuplicateRecordCloning>(filer->ReadInt16());
    setTreatElementsAsHard(filer->ReadUInt8() != 0);
  } else if (version == kOnlyVersionWithFlagAlone ||
             (version == kFirstVersionWithHardFlag && maintenance >= kFirstAC1013ReleaseWithHardFlag)) {
    setTreatElementsAsHard(filer->ReadUInt8() != 0);
  }
  // Checked before anything is cleared or reserved, so a count the stream cannot hold leaves the
  // old entries in place. A negative count has become a very large unsigned one by now.
  if (!filer->bitsCover(count, kMinEntryBits))
    return QVDB::eDwgObjectImproperlyRead;

  clearForRead();
  m_body.reserve(std::min(count, kReserveStep));
  // An image holds the entries as a file does, and the rest as the
  // dictionary holds it: the counter of anonymous keys, and the entries of
  // erased objects and cleared slots.
  const bool image = filer->isMemoryImage();
  // True for a plain file alone, unlike the variable of the same name in dwgOutFields, which is
  // true for an image of file type as well.
  const bool fileFiler = type == QVDB::kFileFiler && !image;
  bool hard = false;
  if (!fileFiler)
    m_anonymousCounter = static_cast<unsigned>(filer->ReadInt32());
  // A stream of file type, an image included, holds soft references even when the flag is set.
  // dwgOutFields makes the same choice, and both sides have to agree on it.
  if (type != QVDB::kFileFiler)
    hard = treatElementsAsHard();
  // Elsewhere an entry whose object is erased is dropped on reading. An image must keep it, since
  // the index that follows counts slots.
  const bool keepErased = type == QVDB::kUndoFiler || image || (fileFiler && filer->controller() == nullptr);
  for (unsigned i = 0; i < count; ++i) {
    QVDB::String key;
    filer->ReadString(key);
    const QVDbObjectId id = hard ? filer->ReadHardOwnershipId() : filer->ReadSoftOwnershipId();
    // The counter starts at 0 here, so a file's "*A7" read first becomes "*A1" and a "*B" after it
    // "*A2". This runs before the null test, so a "*" key with a null reference uses a number
    // although its entry is dropped.
    if (fileFiler)
      key = checkAnonym(key);
    // Outside plain files a null reference still takes up a slot, which keeps later slots at their
    // numbers; in a file it stands for no entry.
    if (id.isNull()) {
      if (!fileFiler)
        m_body.appendCleared(Item(key, id));
    } else if (keepErased || !id.isErased()) {
      m_body.append(Item(key, id));
    }
  }
  // An image brings its own index, possibly unsorted, and sorting would lose that order.
  if (image)
    return dwgInIndex(filer);
  m_body.sort();
  return QVDB::eOk;
}

// The order of the entries as an image keeps it: that of the keys once they
// were looked up, else the order they came in.
void QVDbDictionaryImpl::dwgOutIndex(QVDbDwgFiler* filer) const {
  filer->WriteSlotIndex(m_body.index(), m_body.isSorted());
}

QVDB::ErrorStatus QVDbDictionaryImpl::dwgInIndex(QVDbDwgFiler* filer) {
  QVArray<unsigned> index;
  bool sorted = true;
  // Either a failed read or an index the body does not accept ends here; the entries themselves
  // have already been appended by then.
  if (!filer->ReadSlotIndex(index, sorted, m_body.items().size()) || !m_body.setIndex(index, sorted))
    return QVDB::eDwgObjectImproperlyRead;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVDB::FilerType type = filer->filerType();
  if (type == QVDB::kWblockCloneFiler && !treatElementsAsHard())
    QV_NOT_IMPLEMENTED("dwgOutFields");
  // Counts slots, not live entries, because the loop below writes one pair for each slot. Five
  // slots with two of them erased give a count of 5, three full pairs and two empty ones, and
  // reading the file brings back three entries.
  filer->WriteInt32(static_cast<int>(m_body.items().size()));
  // As reading does, by the object's save version: a class bound to its
  // version (the dictionary with default) reads the merge style even from
  // an older stream, so it must find one there.
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = getObjectSaveVersion(filer, maintenance);
  if (version >= kFirstVersionWithHardFlag) {
    if (version >= kFirstVersionWithMergeStyle)
      filer->WriteInt16(static_cast<short>(m_mergeStyle));
    filer->WriteUInt8(treatElementsAsHard() ? 1 : 0);
  }
  const bool image = filer->isMemoryImage();
  const bool fileFiler = type == QVDB::kFileFiler;
  if (!fileFiler || image)
    filer->WriteInt32(static_cast<int>(m_anonymousCounter));
  const bool hard = !fileFiler && treatElementsAsHard();
  const bool writeErased = type == QVDB::kUndoFiler || image;
  for (const Item& item : m_body.items()) {
    // The pair is blanked rather than skipped, as skipping it would make the count written above
    // wrong.
    const bool nameless = !writeErased && item.getVal().isErased();
    filer->WriteString(nameless ? QVDB::String() : item.getKey());
    const QVDbObjectId id = nameless ? QVDbObjectId() : item.getVal();
    if (hard)
      filer->WriteHardOwnershipId(id);
    else
      filer->WriteSoftOwnershipId(id);
  }
  if (image)
    dwgOutIndex(filer);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbDictionaryImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass data the entries already there stay, since clearing comes after this
  // test.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  clearForRead();
  QVDB::String key;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kDxfKeyCode:
        // Held until the next key group, as the reference that completes the entry comes in a
        // later group. Keys beginning with "*" are renumbered in file order, from "*A1".
        key = checkAnonym(filer->ReadString());
        break;
      case kDxfHardCode:
        setTreatElementsAsHard(filer->ReadInt8() != 0);
        break;
      case kDxfMergeStyleCode:
        m_mergeStyle = static_cast<QVDB::DuplicateRecordCloning>(filer->ReadUInt8());
        break;
      case kDxfSoftOwnerCode:
      case kDxfHardOwnerCode:
        // Two references in a row share the key.
        m_body.append(Item(key, filer->ReadObjectId()));
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  const int version = getObjectSaveVersion(filer, maintenance);
  if (version >= kFirstVersionWithHardFlag) {
    if (treatElementsAsHard())
      filer->WriteInt8(kDxfHardCode, 1);
    if (version >= kFirstVersionWithMergeStyle)
      filer->WriteUInt8Opt(kDxfMergeStyleCode, static_cast<unsigned char>(m_mergeStyle), 0);
  }
  // What a save leaves out of the file (erased, for good or for the save)
  // keeps no entry: a reader would meet an entry of nothing.
  const bool fileFiler = filer->filerType() == QVDB::kFileFiler;
  // In the index's present order: right after a load, the file's order.
  for (unsigned slot : m_body.index()) {
    const Item& item = m_body.items().at(slot);
    if (fileFiler && item.getVal().isErased())
      continue;
    filer->WriteName(kDxfKeyCode, item.getKey());
    filer->WriteObjectId(dxfReferenceCode(item.getKey(), treatElementsAsHard()), item.getVal());
  }
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbDictionaryImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  // An entry of an object the dump leaves out (its record was not read) is
  // listed no more than the object is dumped.
  const QVDbDatabaseImpl* db = database() != nullptr ? QVDbDatabaseImpl::getImpl(database()) : nullptr;
  const auto dumped = [db](const QVDbObjectId& id) { return db == nullptr || !db->leftOutOfDump(id); };
  // The number is written ahead of the entries, so they are walked twice. Both walks must use the
  // same test, or the number would not match what follows.
  unsigned entries = 0;
  for (unsigned slot : m_body.index())
    if (dumped(m_body.items().at(slot).getVal()))
      ++entries;
  filer.WriteUInt32(entries, L"NumEntries", -1, false);
  bool hard = treatElementsAsHard();
  filer.WriteBool(hard, L"TreatElementsAsHard", -1, false);
  std::uint8_t flags = m_flags;
  filer.WriteUInt8(flags, L"Flags", -1, false);
  std::uint8_t mergeStyle = static_cast<std::uint8_t>(m_mergeStyle);
  filer.WriteUInt8(mergeStyle, L"MergeStyle", -1, false);

  const bool structured = filer.IsStructuredForm();
  auto& inProgress = dumpsInProgress();
  // Entries are dumped by recursion, so this dictionary must be on the stack before the first one.
  // If A holds B and B holds A, the dump of A contains B, and inside B the item for A has its key
  // and nothing more.
  inProgress.push_back(this);
  try {
    for (unsigned slot : m_body.index()) {
      const Item& item = m_body.items().at(slot);
      const std::wstring key = item.getKey().c_str();
      QVDbObjectId id = item.getVal();
      if (!dumped(id))
        continue;
      // The flat form writes each entry as a name and a handle, 0 for a null id, and does not open
      // the object, so no recursion arises.
      if (!structured) {
        filer.WriteString(key, L"Name", -1, false);
        std::uint64_t handle = id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
        filer.WriteDbHandle(handle, L"Value", static_cast<short>(dxfReferenceCode(item.getKey(), hard)), false);
        continue;
      }
      IQVXmlDBFiler* child = filer.AddChildFiler(L"Item");
      if (child == nullptr)
        continue;
      child->WriteString(key, L"key", -1, true);
      QVDbObject* object = nullptr;
      // The key has been written already, so an object that does not open leaves an item with its
      // key alone.
      if (acdbOpenObject(object, id, QVDB::kForRead, true) != QVDB::eOk)
        continue;
      const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
      if (std::find(inProgress.begin(), inProgress.end(), impl) != inProgress.end())
        continue;
      const QVRxClass* cls = object->isA();
      std::wstring name = cls != nullptr ? std::wstring(cls->xmlName().c_str()) : std::wstring();
      if (name.empty())
        name = L"Value";
      if (IQVXmlDBFiler* value = child->AddChildFiler(name))
        object->WriteXmlDump(*value);
    }
  } catch (...) {
    // The stack outlives this call; an entry left on it would make later dumps leave this
    // dictionary out.
    inProgress.pop_back();
    throw;
  }
  inProgress.pop_back();
}

// ============================================================ conversions

void QVDbDictionaryImpl::decodeEscapedKeys() {
  // Changes are gathered first and applied afterwards, since resetKey alters the entries this loop
  // walks over. A key such as "T\U+00FCr" is noted together with its decoded form, in which the
  // escape is a single u with diaeresis.
  std::vector<std::pair<QVDB::String, QVDB::String>> changed;
  for (const Item& item : m_body.items()) {
    const QVDB::String decoded = QVCharConverter::convertCIFcoding(item.getKey());
    if (decoded != item.getKey())
      changed.emplace_back(item.getKey(), decoded);
  }
  // A decoded key that is taken already stays as the file has it.
  for (const auto& [stored, decoded] : changed)
    m_body.resetKey(stored, decoded);
}

void QVDbDictionaryImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);

  std::vector<Rename> renames;
  if (auto* extension = extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite)) {
    QVDbObject* entry = nullptr;
    // The result is not needed: `entry` is null when nothing was found, and the cast below then
    // gives null as well.
    extension->getAt(kRoundTripXrecord, entry, QVDB::kForWrite);
    if (auto* xrecord = dynamic_cast<QVDbXrecord*>(entry)) {
      resbuf* items = nullptr;
      xrecord->rbChain(&items);
      ResBufChain chain(items);
      if (takeRenames(chain, renames)) {
        // Pairs of other sections are put back into the xrecord; if the renames were all it held,
        // the xrecord is erased.
        if (chain)
          xrecord->setFromRbChain(*chain);
        else
          xrecord->erase(true);
      }
    }
    QVDbObject* again = nullptr;
    extension->getAt(kRoundTripXrecord, again, QVDB::kForWrite);
    // Reached whether or not there were renames. A key that yields no xrecord, because nothing
    // opens or the object is of another class, is taken out of the extension dictionary.
    if (dynamic_cast<QVDbXrecord*>(again) == nullptr)
      extension->remove(kRoundTripXrecord);
    releaseExtensionDictionary();
  }
  // Must run before the escapes are decoded: the stored names are matched against the keys as the
  // file has them, and a stored name with an escape would find no key afterwards.
  for (const Rename& rename : renames)
    if (!rename.given.isEmpty())
      m_body.resetKey(rename.stored, checkAnonym(rename.given));
  if (version < kFirstUnicodeVersion)
    decodeEscapedKeys();

  if (version >= 17 && version <= 19 && object != nullptr) {
    const ResBufChain acad(object->xData(QVSymbolUtilities::regAppAcadName().c_str()));
    resbuf* start = nullptr;
    resbuf* before = nullptr;
    if (acad && QVDbUtils::FindStartOfSection(acad.get(), start, before, QVDB::String(kTreatAsHardMarker), 1000))
      QV_NOT_IMPLEMENTED("convertOnLoad");
  }

  QVDbDatabase* db = database();
  // Entries are converted from here unless the database reports that it converts object by object;
  // then they are skipped. With no database they are converted here.
  if (db == nullptr || !QVDbDatabaseImpl::getImpl(db)->isPerObjectConverting()) {
    for (const Item& item : m_body.items())
      if (auto* entry = item.getVal().openObject<QVDbObject>(QVDB::kForWrite))
        entry->convertOnLoad(type, version);
  }

  const QVDbObjectId owner = ownerId();
  // A soft dictionary that is its owner's extension dictionary becomes hard. The test for a null
  // id matters: an owner without an extension dictionary could otherwise match a dictionary that
  // has no id.
  if (!treatElementsAsHard() && owner.isValid()) {
    if (auto* ownerObject = owner.openObject<QVDbObject>(QVDB::kForRead))
      if (!objectId().isNull() && ownerObject->extensionDictionary() == objectId())
        setTreatElementsAsHard(true);
  }
}

void QVDbDictionaryImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (version <= kLastUnsupportedVersion)
    QV_NOT_IMPLEMENTED("convertOnSave");
  QVDbObjectImpl::convertOnSave(object, type, version);
  // The iterator is the caller's to delete, and the unique_ptr does so even if a conversion
  // throws.
  std::unique_ptr<QVDbDictionaryIterator> it(newIterator());
  for (; !it->done(); it->next()) {
    // Opened for write because the conversion may change the object, and downgraded once that is
    // done. Entries that do not open or have no id are passed over.
    auto* entry = it->objectId().openObject<QVDbObject>(QVDB::kForWrite);
    if (entry == nullptr || entry->objectId().isNull())
      continue;
    QVDbObjectImpl::getImpl(entry)->convertOnSave(entry, type, version);
    entry->downgradeOpen();
  }
}
