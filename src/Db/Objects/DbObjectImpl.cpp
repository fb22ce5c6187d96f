/*
 * Keeps the state behind a database object (reactors, extension dictionary, extended data,
 * in-memory fields) and carries it to and from DWG, DXF and XML. The owner and the erased mark
 * live in the stub, so an object outside a database has neither. The less common parts sit in one
 * Extras block made at first need: readers use accessors that give an empty value without it,
 * writers go through extras(). Extended data may be shared between objects, and writableXData()
 * splits it before a change. Fields set while the object is outside a database wait in a memory
 * dictionary until handOverTo() gives the object an id and makeDBROFieldDictionary() moves them
 * into the extension dictionary.
 */
#include "Objects/DbObjectImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/OwnerIdUpdateFiler.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Db/XDataIterator.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "Database/StubEx.h"
#include "Objects/FieldContainer.h"
#include "Objects/XDataImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// DXF control strings of the common groups.
constexpr wchar_t kReactorsGroup[] = L"{ACAD_REACTORS";
constexpr wchar_t kXDictionaryGroup[] = L"{ACAD_XDICTIONARY";
constexpr wchar_t kGroupEnd[] = L"}";
constexpr wchar_t kDimStyleRecordClass[] = L"AcDbDimStyleTableRecord";
constexpr wchar_t kFieldEntry[] = L"ACAD_FIELD";

// Walks from the class itself up through its parents, so the record class and whatever derives
// from it both match; a null class gives false. dxfOutFields() uses the answer to write the handle
// under group 105 instead of 5.
bool derivesFromDimStyleRecord(const QVRxClass* cls) {
  // Asked for every object a DXF file gets: names of another length differ
  // at once, where a bare text is measured on every comparison.
  static const QVDB::String kName(kDimStyleRecordClass);
  for (; cls != nullptr; cls = cls->myParent())
    if (cls->name() == kName)
      return true;
  return false;
}

// An id whose object is erased counts as absent, just like a null one. Null is tested first, so
// the erased state is asked of an id that refers to something.
bool isLive(const QVDbObjectId& id) { return !id.isNull() && !id.isErased(); }

std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

// Gives null both when nothing opens and when what opens is not a dictionary, so callers need a
// single test. createExtensionDictionary() sets openErased to reach a dictionary it is about to
// bring back.
QVDbDictionary* openDictionary(const QVDbObjectId& id, QVDB::OpenMode mode, bool openErased = false) {
  return dynamic_cast<QVDbDictionary*>(id.openObject(mode, openErased));
}

// Collects the ids in one pass and removes them in a second, so that the iterator does not walk a
// dictionary that is changing under it. Entries with a null id are passed over.
void removeAllEntries(QVDbDictionary* dictionary) {
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  QVDbObjectIdArray ids;
  for (; !it->done(); it->next())
    if (!it->objectId().isNull())
      ids.push_back(it->objectId());
  for (const QVDbObjectId& id : ids)
    dictionary->remove(id);
}

// Reads the groups of a control group that "{..." opened, until its "}".
// The file's end of the subclass data also ends it, so that a group left
// open in a damaged file cannot run past the object.
template <class OnItem>
void readControlGroup(QVDbDxfFiler* filer, OnItem onItem) {
  // The caller has already read the opening string, hence a depth of 1. A nested "{" raises it to
  // 2 and its "}" brings it back to 1, so the loop goes on until the outer "}" takes it to 0.
  // Items inside a nested group reach onItem as well; the 102 strings themselves do not.
  int depth = 1;
  while (depth > 0 && !filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 102) {
      const QVDB::String text = filer->ReadString();
      if (!text.isEmpty() && text[0] == L'{')
        ++depth;
      else if (!text.isEmpty() && text[0] == L'}')
        --depth;
      continue;
    }
    // The callback may return without reading the value, as both callers do for codes they do not
    // want; the next nextItem() moves on from there.
    onItem(code);
  }
}

}  // namespace

QVDbObjectImpl::QVDbObjectImpl() = default;

// The holders go first, then the fields they refer to. ownedFields lists fields that were outside
// a database when they were set; makeDBROFieldDictionary() takes out those the database accepts,
// which would otherwise be freed here a second time.
QVDbObjectImpl::~QVDbObjectImpl() {
  deleteMemoryFieldDictionary();
  if (m_pExtras != nullptr)
    for (QVDbField* field : m_pExtras->ownedFields)
      delete field;
}

// Call it for a write: a reader that did so would give a plain object an empty block for nothing.
// The block, once made, is not released before the destructor, so the reference stays good for the
// object's life.
QVDbObjectImpl::Extras& QVDbObjectImpl::extras() {
  if (m_pExtras == nullptr)
    m_pExtras = std::make_unique<Extras>();
  return *m_pExtras;
}

// The shared empty array lets callers loop without testing for the block and without allocating
// it.
const QVDbObjectIdArray& QVDbObjectImpl::reactors() const {
  static const QVDbObjectIdArray none;
  return m_pExtras != nullptr ? m_pExtras->reactors : none;
}

// A null id for an object without the block changes nothing, so no block is made for it; with a
// block present, null overwrites the id held. restoreXData() and assignReactors() follow the same
// rule for an empty store and an empty array.
void QVDbObjectImpl::setExtensionDictionaryId(const QVDbObjectId& id) {
  if (m_pExtras != nullptr || !id.isNull())
    extras().extensionDictionary = id;
}

const QVSharedPtr<QVXDataImpl>& QVDbObjectImpl::sharedXData() const {
  static const QVSharedPtr<QVXDataImpl> none;
  return m_pExtras != nullptr ? m_pExtras->xData : none;
}

// Takes the pointer, not a copy of the values, so both holders see one store until writableXData()
// separates them. An empty pointer takes away the data the object held.
void QVDbObjectImpl::restoreXData(const QVSharedPtr<QVXDataImpl>& store) {
  if (m_pExtras != nullptr || store)
    extras().xData = store;
}

void QVDbObjectImpl::assignReactors(const QVDbObjectIdArray& ids) {
  if (m_pExtras != nullptr || !ids.empty())
    extras().reactors = ids;
}

QVDbObjectImpl* QVDbObjectImpl::getImpl(const QVDbObject* object) { return object ? object->m_pImpl : nullptr; }

// Clearing the mark clears kXDataModified with it, while setting it leaves that flag alone.
// kGraphicsModified is not touched, and isModified() looks at it too, so an object can still
// report itself modified after setModified(false).
void QVDbObjectImpl::setModified(bool modified) {
  setFlag(kModified, modified);
  if (!modified)
    setFlag(kXDataModified, false);
}

QVDB::ErrorStatus QVDbObjectImpl::subClose() { return QVDB::eOk; }

// Reads the owner and then the references, in the order dwgOutFields() writes them. Copy, undo and
// wblock-clone filers are turned away before the first read. Without a stub the owner is still
// read, to keep the filer in step, and then dropped.
QVDB::ErrorStatus QVDbObjectImpl::dwgInFields(QVDbDwgFiler* filer) {
  switch (filer->filerType()) {
    case QVDB::kCopyFiler:
    case QVDB::kUndoFiler:
    case QVDB::kWblockCloneFiler:
      QV_NOT_IMPLEMENTED("dwgInFields");
    default:
      break;
  }
  const QVDbObjectId owner = filer->ReadSoftPointerId();
  if (QVDbStub* s = stub())
    s->SetOwner(static_cast<QVDbStub*>(owner));
  return dwgInRefs(filer);
}

// Mirrors dwgOutRefs() item for item, and the two must change together: reactors, a "missing" flag
// from version 24 on, the dictionary id unless missing, the kHasDsData flag from version 30 on. At
// version 27 with the flag true, for example, no id follows; below 24 there is no flag and the id
// is read in every case.
QVDB::ErrorStatus QVDbObjectImpl::dwgInRefs(QVDbDwgFiler* filer) {
  if (m_pExtras != nullptr) {
    filer->ReadSoftPointerIdArray(m_pExtras->reactors, true);
  } else {
    // Read into a local array first, so that an object without reactors gets no Extras block. The
    // swap then hands the ids over without copying them.
    QVDbObjectIdArray ids;
    filer->ReadSoftPointerIdArray(ids, true);
    if (!ids.empty())
      extras().reactors.swap(ids);
  }
  bool missing = false;
  if (filer->versionFrom(24))
    missing = filer->ReadBool();
  QVDbObjectId dictionary;
  if (!missing)
    dictionary = filer->ReadHardOwnershipId();
  // An object without an id of its own takes no extension dictionary. The id was read above all
  // the same, since the filer has to stand at the next item.
  setExtensionDictionaryId(m_id.isNull() ? QVDbObjectId() : dictionary);
  if (filer->versionFrom(30))
    setFlag(kHasDsData, filer->ReadBool());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteSoftPointerId(ownerId());
  return dwgOutRefs(filer);
}

QVDB::ErrorStatus QVDbObjectImpl::dwgOutRefs(QVDbDwgFiler* filer) const {
  filer->WriteSoftPointerIdArray(reactors());
  // The stored id is used because it survives the erasing of the dictionary, where
  // extensionDictionary() would hide it; the branches below decide what an erased one means.
  // Before version 24 the id goes out as it is, null included, since that layout has no flag to
  // say it is missing.
  const QVDbObjectId dictionary = m_id.isNull() ? QVDbObjectId() : storedExtensionDictionary();
  if (!filer->versionFrom(24)) {
    filer->WriteHardOwnershipId(dictionary);
  } else {
    // An image keeps an erased dictionary, which a save may bring back.
    const bool missing = filer->isMemoryImage() ? dictionary.isNull() : !isLive(dictionary);
    filer->WriteBool(missing);
    if (!missing)
      filer->WriteHardOwnershipId(dictionary);
  }
  if (filer->versionFrom(30))
    filer->WriteBool(flag(kHasDsData));
  return QVDB::eOk;
}

// Reactors are cleared up front because the list in the file replaces them, while the extension
// dictionary stays unless a 360 gives another. Code 330 has two meanings here: inside the reactors
// group it is a reactor, outside it the owner. That is why readControlGroup() consumes the whole
// group before this loop goes on.
QVDB::ErrorStatus QVDbObjectImpl::dxfInFields(QVDbDxfFiler* filer) {
  if (m_pExtras != nullptr)
    m_pExtras->reactors.clear();
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == 102) {
      const QVDB::String text = filer->ReadString();
      if (text == kReactorsGroup) {
        readControlGroup(filer, [&](int inner) {
          if (inner != 330)
            return;
          const QVDbObjectId id = filer->ReadObjectId();
          // An id listed twice is kept once, at its first place. The check reads through the const
          // accessor, so extras() makes the block only when there is a reactor to store.
          if (!id.isNull() && !std::as_const(*this).reactors().contains(id))
            extras().reactors.push_back(id);
        });
      } else if (text == kXDictionaryGroup) {
        readControlGroup(filer, [&](int inner) {
          if (inner == 360)
            setExtensionDictionaryId(filer->ReadObjectId());
        });
      }
    } else if (code == 330) {
      setOwnerId(filer->ReadObjectId());
    }
  }
  return QVDB::eOk;
}

// An object without an id writes nothing and still reports success. Otherwise the order is handle,
// reactors, dictionary, owner, with the first two groups enclosed in 102 strings so that the
// closing 330 can be told from the reactors' 330.
QVDB::ErrorStatus QVDbObjectImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  if (m_id.isNull())
    return QVDB::eOk;
  filer->WriteHandle(derivesFromDimStyleRecord(isA()) ? 105 : 5, m_id.handle());
  if (!reactors().empty()) {
    filer->WriteString(102, QVDB::String(kReactorsGroup));
    const bool fileFiler = filer->filerType() == QVDB::kFileFiler;
    // Reactors on erased objects are left out of a file; other kinds of filer get the full list.
    for (const QVDbObjectId& reactor : reactors())
      if (!fileFiler || !reactor.isErased())
        filer->WriteObjectId(330, reactor);
    filer->WriteString(102, QVDB::String(kGroupEnd));
  }
  const QVDbObjectId dictionary = extensionDictionary();
  if (!dictionary.isNull()) {
    filer->WriteString(102, QVDB::String(kXDictionaryGroup));
    filer->WriteObjectId(360, dictionary);
    filer->WriteString(102, QVDB::String(kGroupEnd));
  }
  filer->WriteObjectId(330, ownerId());
  return QVDB::eOk;
}

namespace {

// A field and the fields nested in it, each once (a damaged file can nest
// a field in itself).
void leaveOutField(QVDbObject* object, std::set<std::uint64_t>& seen) {
  // The set of handles ends the recursion. If A holds B and B holds A, then A is inserted, B is
  // inserted, and the second insert of A reports false, which ends the walk. One set serves a
  // whole field dictionary, so a field reached by two paths is reported once.
  if (object == nullptr || !seen.insert(handleOf(object->objectId())).second)
    return;
  // Reported before the cast, so an entry that is not a field is named as left out too; it just
  // has no children to follow.
  QVDbDatabaseImpl::leftOutByVersionOf(object);
  auto* field = dynamic_cast<QVDbField*>(object);
  if (field == nullptr)
    return;
  for (int i = 0; i < field->childCount(); ++i) {
    QVDbField* child = nullptr;
    if (field->getChild(i, child, QVDB::kForRead) == QVDB::eOk)
      leaveOutField(child, seen);
  }
}

// Reports the field dictionary, then its live entries with the fields nested in them, and marks
// the dictionary erased last, after the walk through it is done. Without the entry, or when it
// does not open as a dictionary, nothing happens.
void leaveOutFields(QVDbDictionary& extension) {
  QVDbObjectId fieldsId;
  if (extension.getAt(kFieldEntry, fieldsId) != QVDB::eOk)
    return;
  QVDbDictionary* fields = openDictionary(fieldsId, QVDB::kForRead);
  if (fields == nullptr)
    return;
  QVDbDatabaseImpl::leftOutByVersionOf(fields);
  std::set<std::uint64_t> seen;
  std::unique_ptr<QVDbDictionaryIterator> it(fields->newIterator());
  for (; !it->done(); it->next())
    if (isLive(it->objectId()))
      leaveOutField(dynamic_cast<QVDbObject*>(it->objectId().openObject(QVDB::kForRead)), seen);
  // The extension dictionary stops listing it, but still owns it, and the
  // file keeps what a dictionary owns. Only marked erased: putting the
  // drawing back after the save gives it back.
  QVDbObjectImpl::getImpl(fields)->setErased(true);
}

}  // namespace

// Works in a fixed order: a replacement takes the object's place, the extension dictionary is
// converted, then the extended data. The kVisited mark is set before any of that, so a dictionary
// that leads back here finds it and returns instead of recursing without end. An object whose mark
// is still set from before is skipped.
void QVDbObjectImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbStub* s = stub();
  if (s != nullptr) {
    if (s->Flags(QVDbStubImpl::kVisited))
      return;
    s->SetFlags(QVDbStubImpl::kVisited, QVDbStubImpl::kVisited);
  }
  QVDbObjectId replaceId;
  bool exchangeXData = true;
  // The replacement comes in one of two ways: as a pointer, or as an id to be opened for write. An
  // id that opens nothing leaves the object in its place, and the conversion goes on with it.
  QVDbObject* replacement = object->decomposeForSave(type, version, replaceId, exchangeXData);
  if (replacement != nullptr) {
    object->handOverTo(replacement, exchangeXData, false);
  } else if (!replaceId.isNull()) {
    replacement = dynamic_cast<QVDbObject*>(replaceId.openObject(QVDB::kForWrite));
    if (replacement != nullptr)
      object->handOverTo(replacement, exchangeXData, false);
  }
  if (replacement != nullptr && replacement->isDBRO())
    replacement->objectId().openObject(QVDB::kForWrite);
  const QVDbObjectId dictionaryId = object->extensionDictionary();
  if (QVDbDictionary* dictionary = openDictionary(dictionaryId, QVDB::kForWrite)) {
    // A DXF file of these versions has no fields: what the entry holds is
    // not written. A DWG file writes the field dictionary, and its entry
    // with it, or the fields would come back owned but unlisted.
    if (version <= QVDB::kDHL_1015 && type == QVDB::kDxf) {
      // Has to come before the removal: leaveOutFields() finds the field dictionary through this
      // very entry.
      leaveOutFields(*dictionary);
      dictionary->remove(kFieldEntry);
    }
    getImpl(dictionary)->convertOnSave(dictionary, type, version);
  }
  if (const QVXDataImpl* store = xDataPtr(); version <= QVDB::kDHL_1014 && store != nullptr && !store->isLegacy()) {
    // Data of an application without a record (set before the object
    // joined the drawing) has no place in that format: the file keeps the
    // object without it, which the save names.
    unsigned leftOut = 0;
    // writableXData() first gives the object a store of its own, so that another object sharing
    // the data does not have it converted as well.
    writableXData().convertToFormat(true, m_pDatabase, &leftOut);
    if (leftOut != 0)
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
}

// Passes the conversion on to the extension dictionary for versions above 16 and stays out of the
// way while the database converts object by object. An id that is live but does not open as a
// dictionary is dropped, so that later calls do not keep meeting it.
void QVDbObjectImpl::convertOnLoad(QVDbObject*, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (version <= 16 || !isLive(storedExtensionDictionary()))
    return;
  if (m_pDatabase != nullptr && QVDbDatabaseImpl::getImpl(m_pDatabase)->isPerObjectConverting())
    return;
  if (QVDbDictionary* dictionary = openDictionary(storedExtensionDictionary(), QVDB::kForWrite))
    dictionary->convertOnLoad(type, version);
  else
    setExtensionDictionaryId(QVDbObjectId());
}

void QVDbObjectImpl::copyFromContextData(QVDbObject*, QVDbObjectContextData*, QVDbObjectContextData*) {}

// The reactor ids are copied and the extended data is shared. The id, the extension dictionary and
// the in-memory fields of the source are not taken over.
void QVDbObjectImpl::deepCopy(const QVDbObjectImpl* source) {
  if (source != this)
    assignReactors(source->reactors());
  // Shared until either object changes its extended data (writableXData).
  restoreXData(source->sharedXData());
  setFlag(kHasDsData, source->flag(kHasDsData));
}

QVDbObjectContextDataManager* QVDbObjectImpl::contextDataManager() { return nullptr; }

void QVDbObjectImpl::subHandOverTo(QVDbObjectImpl*) {}

void QVDbObjectImpl::convertOnLoadImpl(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  convertOnLoad(object, type, version);
}

bool QVDbObjectImpl::subWorldDraw(QVGiWorldDraw*) { return false; }

void QVDbObjectImpl::subViewportDraw(QVGiViewportDraw*) {}

QVRxClass* QVDbObjectImpl::saveAsClass(QVRxClass* cls) const { return cls; }

// The owner is kept in the stub, so an object outside a database has no place for one and the call
// throws. The readers are milder: ownerId() then gives null, and dwgInFields() drops the owner it
// read.
QVDB::ErrorStatus QVDbObjectImpl::setOwnerId(const QVDbObjectId& ownerId) {
  QVDbStub* s = stub();
  if (s == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNotInDatabase);
  s->SetOwner(static_cast<QVDbStub*>(ownerId));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfOut(QVDbDxfFiler*) { QV_FATAL(); }

// The object's own fields come before its extended data, and a failing status stops the read
// between the two. Passing true makes the file's extended data replace what the object held
// instead of adding to it.
QVDB::ErrorStatus QVDbObjectImpl::dxfIn(QVDbDxfFiler* filer) {
  if (filer->DwgVersion() <= 16)
    QV_NOT_IMPLEMENTED("dxfIn");
  const QVDB::ErrorStatus status = dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return dxfInXData(filer, true);
}

void QVDbObjectImpl::convertToSysCodePage() {}

bool QVDbObjectImpl::isAnnotative() const { return false; }

// Writes a flat set of values and, in the structured form alone, goes on to the live reactors, the
// extension dictionary and the extended data. With three reactors of which one is erased,
// reactorsCount is 3 and two ReactorId values follow.
void QVDbObjectImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  if (!m_id.isNull()) {
    std::uint64_t handle = handleOf(m_id);
    filer.WriteDbHandle(handle, L"handle", -1, true);
  }
  filer.WriteUInt32Hex(m_flags, L"objectFlags", -1, true);
  filer.WriteUInt64Hex(m_fileOffset, L"offset", -1, true);
  std::uint64_t dataSize = m_objectDataSize;
  filer.WriteUInt64Hex(dataSize, L"objectDataSize", -1, true);
  std::uint64_t owner = handleOf(ownerId());
  filer.WriteUInt64Hex(owner, L"ownerId", -1, true);
  const QVDbObjectIdArray& reactorIds = std::as_const(*this).reactors();
  // The count is of the whole array; the reactors on erased objects are not
  // written below.
  std::uint32_t reactorCount = static_cast<std::uint32_t>(reactorIds.size());
  filer.WriteUInt32(reactorCount, L"reactorsCount", -1, true);
  bool hasDsData = flag(kHasDsData);
  filer.WriteBool(hasDsData, L"hasDsData", -1, true);
  bool hasXdata = hasXDataStore();
  filer.WriteBool(hasXdata, L"hasXdata", -1, true);
  const QVDbObjectId dictionary = extensionDictionary();
  bool noXDictionary = dictionary.isNull();
  filer.WriteBool(noXDictionary, L"noXDictionary", -1, true);
  if (!filer.IsStructuredForm())
    return;
  if (m_pDatabase != nullptr)
    QVDbDatabaseImpl::getImpl(m_pDatabase)->noteRootFormObject(this);
  for (const QVDbObjectId& reactor : reactorIds) {
    if (!isLive(reactor))
      continue;
    std::uint64_t handle = handleOf(reactor);
    filer.WriteDbHandle(handle, L"ReactorId", -1, false);
  }
  if (!dictionary.isNull()) {
    std::uint64_t dictionaryHandle = handleOf(dictionary);
    filer.WriteUInt64Hex(dictionaryHandle, L"xDictId", -1, true);
    auto* dictionaryObject = dynamic_cast<QVDbObject*>(dictionary.openObject(QVDB::kForRead));
    if (dictionaryObject != nullptr && dictionaryObject->isA() != nullptr) {
      // The dictionary dumps itself through this same method, so an extension dictionary of its
      // own nests one level deeper. Without a child filer it is represented by its id alone.
      if (IQVXmlDBFiler* child = filer.AddChildFiler(dictionaryObject->isA()->xmlName().c_str()))
        getImpl(dictionaryObject)->WriteXmlDump(*child);
    }
  }
  xmlOutXData(filer);
}

// The filer's version is the answer unless the object is bound to its class and the class is
// newer: class version 27 with a filer at 24 gives 27, with a filer at 29 it gives 29. When the
// class version wins, maintenance is not written and keeps the caller's value.
QVDB::AcDbDwgVersion QVDbObjectImpl::getObjectSaveVersion(const QVDbFiler* filer,
                                                          QVDB::MaintenanceReleaseVersion& maintenance) const {
  if (flag(kSaveVersionBoundToClass)) {
    const QVDB::AcDbDwgVersion classVersion = isA()->getClassVersion(nullptr);
    if (filer->DwgVersion() < classVersion)
      return classVersion;
  }
  QVDB::AcDbDwgVersion version;
  filer->dwgVersion(version, maintenance);
  return version;
}

QVProxyStuff* QVDbObjectImpl::getProxyStuff() const { return nullptr; }

void QVDbObjectImpl::adjustProxyForSave(QVDbFiler*) {}

QVDB::ErrorStatus QVDbObjectImpl::audit(QVDbAuditInfo*) { return QVDB::eNotApplicable; }

// Has the object written in kDHL_1032 form to a scratch buffer for the sake of what
// rewriteForRoundTrip() does to the object; the buffer itself is thrown away. Drawings whose
// original file is older than that version are left alone, and so are objects that have no
// database or no resident object.
void QVDbObjectImpl::tmpUpdateRoundtrip() {
  QVDbDatabase* db = database();
  QVDbObject* object = getObject();
  if (db == nullptr || object == nullptr || db->originalFileVersion() < QVDB::kDHL_1032)
    return;
  QVDbRWBinaryRamBuf scratch;
  QVDbRWStream out(scratch);
  R32FileRWManager manager(&out, *db, nullptr);
  manager.setDwgVersion(QVDB::kDHL_1032);
  try {
    manager.rewriteForRoundTrip(object);
  } catch (const std::exception&) {
    // The object keeps the round-trip data it had.
  }
}

const QVDbEntityContainer* QVDbObjectImpl::entityContainer() const { return nullptr; }

QVDbEntityContainer* QVDbObjectImpl::entityContainer() { return nullptr; }

QVDbObjectId QVDbObjectImpl::ownerId() const {
  QVDbStub* s = stub();
  return s ? QVDbObjectId(s->OwnerId()) : QVDbObjectId();
}

// The class belongs to the public object, so m_pPublic must be set before this is called; without
// it the call throws rather than giving a null class.
QVRxClass* QVDbObjectImpl::isA() const {
  if (m_pPublic == nullptr)
    throw std::logic_error(QVDB::DbMessages::kSomethingGoesWrong);
  return m_pPublic->isA();
}

// Goes through the stub rather than m_pPublic, so it gives whatever object the stub holds at the
// moment, and null when there is no stub.
QVDbObject* QVDbObjectImpl::getObject() const {
  QVDbStub* s = stub();
  return s ? dynamic_cast<QVDbObject*>(s->getObject()) : nullptr;
}

bool QVDbObjectImpl::isErased() const { return !m_id.isNull() && m_id.isErased(); }

// SetFlags() takes the new value first and the mask second: 0 under the mask kErased clears that
// one bit and leaves the others. Without a stub there is nothing to mark.
void QVDbObjectImpl::setErased(bool erased) {
  if (QVDbStub* s = stub())
    s->SetFlags(erased ? QVDbStub::kErased : 0u, QVDbStub::kErased);
}

// Compares the present state with the flag, so it is true when the two differ: erased with the
// flag clear, or not erased with the flag set.
bool QVDbObjectImpl::isEraseStatusToggled() const { return isErased() != flag(kEraseStatusToggled); }

bool QVDbObjectImpl::isModified() const { return flag(kModified) || flag(kGraphicsModified); }

bool QVDbObjectImpl::isLoading() const {
  QVDbStub* s = stub();
  return s != nullptr && s->Flags(QVDbStub::kLoading);
}

QVDB::ErrorStatus QVDbObjectImpl::close() { return QVDB::eOk; }

// The filtered view of the stored id: null for an object without an id and for an erased
// dictionary. Code to which an erased dictionary still matters, such as
// createExtensionDictionary() and dwgOutRefs(), has to ask storedExtensionDictionary().
QVDbObjectId QVDbObjectImpl::extensionDictionary() const {
  const QVDbObjectId dictionary = storedExtensionDictionary();
  if (m_id.isNull() || !isLive(dictionary))
    return QVDbObjectId();
  return dictionary;
}

// An id already listed is not added again, and the call succeeds all the same. A new reactor is no
// change to the graphics, so kGraphicsModified leaves with the value it had on entry.
QVDB::ErrorStatus QVDbObjectImpl::addPersistentReactor(const QVDbObjectId& id) {
  const bool graphicsModified = flag(kGraphicsModified);
  QVDbObjectIdArray& ids = extras().reactors;
  if (!ids.contains(id))
    ids.push_back(id);
  setFlag(kGraphicsModified, graphicsModified);
  return QVDB::eOk;
}

// A live dictionary is kept, an erased one is brought back empty, and failing both a new one is
// made with this object as its owner. Write access is asked for in the last case alone, so a call
// on an object that has its dictionary succeeds while it is open for read.
QVDB::ErrorStatus QVDbObjectImpl::createExtensionDictionary() {
  if (m_id.isNull())
    return QVDB::eNoDatabase;
  const QVDbObjectId present = storedExtensionDictionary();
  if (isLive(present))
    return QVDB::eOk;
  if (!present.isNull()) {
    QVDbDictionary* erased = openDictionary(present, QVDB::kForWrite, true);
    if (erased != nullptr && erased->isDBRO()) {
      // Bringing the old dictionary back keeps its id, so whatever refers to it still holds. Its
      // former entries are then removed, so that the caller finds it as empty as a new one.
      const QVDB::ErrorStatus status = erased->erase(false);
      removeAllEntries(erased);
      erased->setTreatElementsAsHard(true);
      return status;
    }
  }
  if (!flag(kOpenForWrite))
    return QVDB::eNotOpenForWrite;
  if (m_pDatabase == nullptr)
    return QVDB::eNoDatabase;
  const bool graphicsModified = flag(kGraphicsModified);
  // The unique_ptr holds the dictionary until the database has accepted it. A refused one is freed
  // on return; an accepted one is released first, since the database owns it from then on.
  auto dictionary = std::make_unique<QVDbDictionary>();
  QVDbObjectId id;
  const QVDB::ErrorStatus status = m_pDatabase->addAcDbObject(id, dictionary.get(), m_id, QVDbHandle());
  if (status == QVDB::eOk) {
    dictionary.release()->setTreatElementsAsHard(true);
    setExtensionDictionaryId(id);
  }
  setFlag(kGraphicsModified, graphicsModified);
  return status;
}

// Erases the dictionary when no live entry is left in it; otherwise it stays and the caller gets
// eContainerNotEmpty. Having none counts as success. The stored id is not cleared, which is what
// lets createExtensionDictionary() bring the same dictionary back later.
QVDB::ErrorStatus QVDbObjectImpl::releaseExtensionDictionary() {
  QVDbDictionary* dictionary = openDictionary(storedExtensionDictionary(), QVDB::kForRead);
  if (dictionary == nullptr)
    return QVDB::eOk;
  if (QVDbDictionaryImpl::getImpl(dictionary)->numNotErasedEntries() != 0)
    return QVDB::eContainerNotEmpty;
  dictionary->upgradeOpen();
  dictionary->erase(true);
  return QVDB::eOk;
}

// Finds the record of that name in the extension dictionary or adds a new one, making the
// dictionary first where needed. The record belongs to the dictionary, not to the caller. Null
// comes back when the dictionary's object cannot be opened or when it refuses the new record.
QVDbXrecord* QVDbObjectImpl::createXrecord(const QVDB::String& name, QVDB::DuplicateRecordCloning cloning) {
  createExtensionDictionary();
  const QVDbObjectId dictionaryId = extensionDictionary();
  // A dictionary whose record the read skipped is passed over, as the read
  // passed over it: nothing can be put into it.
  if (!dictionaryId.isNull() && dictionaryId.openObject(QVDB::kForWrite) == nullptr) {
    Log::Get("core")->warn(QVDB::DbMessages::kUnreadExtensionDictionaryLog,
                              static_cast<unsigned long long>(static_cast<std::uint64_t>(dictionaryId.handle())),
                              static_cast<unsigned long long>(static_cast<std::uint64_t>(m_id.handle())), name.c_str());
    return nullptr;
  }
  auto* dictionary = dynamic_cast<QVDbDictionary*>(dictionaryId.safeOpenObject(QVDB::kForWrite));
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObject* found = nullptr;
  dictionary->getAt(name.c_str(), found, QVDB::kForWrite);
  auto* xrecord = dynamic_cast<QVDbXrecord*>(found);
  if (xrecord != nullptr) {
    xrecord->setMergeStyle(cloning);
  } else {
    // Also reached when the name is taken by an object of another type, since the cast then gives
    // null. A null id from setAt() means the record was not taken, so it is still ours to delete.
    xrecord = new QVDbXrecord;
    if (dictionary->setAt(name.c_str(), xrecord).isNull()) {
      delete xrecord;
      xrecord = nullptr;
    }
  }
  // Runs on the dictionary's implementation, not on this object's: what goes, if empty, is the
  // extension dictionary of the dictionary, not the one the record was just put into.
  getImpl(dictionary)->releaseExtensionDictionary();
  return xrecord;
}

QVDB::ErrorStatus QVDbObjectImpl::dxfReadData(QVDbDxfFiler*, int, QVDB::BinaryData*) { return QVDB::eOk; }

// Puts other in the place of self: it takes over the id, the database and the reactors, and on
// request the extended data and the extension dictionary. self must be in a database and other
// must not, or eIllegalReplacement comes back with nothing changed. Afterwards the id opens other,
// and self is an object without an id.
QVDB::ErrorStatus QVDbObjectImpl::handOverTo(QVDbObject* self, QVDbObject* other, bool keepXData,
                                             bool keepExtensionDictionary, bool updateSubObjectIds) {
  if (self == nullptr || other == nullptr || !self->isDBRO() || other->isDBRO())
    return QVDB::eIllegalReplacement;
  self->subHandOverTo(other);
  QVDbObjectImpl* target = getImpl(other);
  if (keepXData) {
    // The store is passed on by pointer and let go here at once. Unless another copy shares it,
    // the target is then its single holder and can change it without a copy.
    target->restoreXData(sharedXData());
    if (m_pExtras != nullptr)
      m_pExtras->xData.reset();
  }
  // Held in a local while both objects change hands; the end of the method decides whether the
  // target gets it.
  const QVDbObjectId dictionary = storedExtensionDictionary();
  setExtensionDictionaryId(QVDbObjectId());
  target->assignReactors(reactors());
  if (m_pExtras != nullptr)
    m_pExtras->reactors.clear();
  target->m_id = m_id;
  target->m_pDatabase = m_pDatabase;
  // The resident object belongs to the database, or nobody would free it.
  if (m_pDatabase != nullptr)
    QVDbDatabaseImpl::getImpl(m_pDatabase)->takeOwnership(other);
  // The update runs twice around the exchange: for self with a null id while it still has its own,
  // and at the end for other with the id it has taken over, once the stub holds it.
  OwnerIdUpdateFiler ownerUpdate(m_pDatabase);
  if (updateSubObjectIds)
    ownerUpdate.updateSubObjectsIds(self, QVDbObjectId());
  // Fetched while m_id is still set: the next line cuts this object off from its id, and the stub
  // has yet to be pointed at the new object.
  QVDbStub* s = stub();
  m_id = QVDbObjectId();
  s->setObject(other);
  constexpr std::uint32_t kTaken = kNewObject | kHandOverKept | kEraseStatusToggled;
  // The bits in kTaken come from this object, the rest stay the target's own. With target 1001,
  // this object 0110 and a mask of 0011, the result is 1000 | 0010 = 1010. This object then loses
  // its kHandOverCleared bits and counts as new.
  target->m_flags = (target->m_flags & ~kTaken) | (m_flags & kTaken);
  m_flags = (m_flags & ~kHandOverCleared) | kNewObject;
  if (target->entityContainer() != nullptr)
    QV_NOT_IMPLEMENTED("handOverTo");
  // Either the target takes over the dictionary, and its in-memory fields are deleted in favour of
  // what that holds, or it takes none and its in-memory fields move into one of its own. The
  // second path adds objects to the database, so it has to wait until the target has its id and
  // database.
  if (keepExtensionDictionary) {
    target->deleteMemoryFieldDictionary();
    target->setExtensionDictionaryId(dictionary);
  } else {
    target->makeDBROFieldDictionary();
  }
  if (updateSubObjectIds)
    ownerUpdate.updateSubObjectsIds(other, other->objectId());
  return QVDB::eOk;
}

// --- extended data and round-trip data

namespace {

constexpr int kAppNameCode = 1001;
constexpr int kBraceCode = 1002;
constexpr unsigned kSetXDataLimit = 0x3FFF;
constexpr unsigned kDwgBlockLimit = 32000;
constexpr unsigned kDxfBlockLimit = 0x7FFF;
constexpr wchar_t kAnnotativeApp[] = L"AcadAnnotative";
constexpr wchar_t kAnnotativeDecompositionApp[] = L"AcadAnnotativeDecomposition";

// Makes text fit for a log line. Text that the code page conversion refuses goes out as UTF-8, so
// that writing the message does not fail the operation it reports on.
std::string narrow(const QVDB::String& text) {
  if (text.isEmpty())
    return std::string();
  try {
    const AnsiString bytes = text.ToAnsi(QVDB::CODE_PAGE_CNT);
    return std::string(bytes.c_str(), bytes.size());
  } catch (const std::exception&) {
    const AnsiString bytes = text.ToUtf8();
    return std::string(bytes.c_str(), bytes.size());
  }
}

// The values of one item, read into a chain after `tail`; the new tail.
resbuf* appendItemValues(const QVXDataImpl::Item& item, resbuf* tail, QVRxObject* db) {
  const std::unique_ptr<QVXDataIterator> reader = item.getReadIterator();
  while (!reader->atEndOfApp())
    tail = ResBufHelper::setNext(tail, reader->readItem(db));
  return tail;
}

// One application's chain: its 1001 item, then its values.
resbuf* chainOfItem(const QVXDataImpl::Item& item, QVRxObject* db) {
  // The guard frees a half-built chain if reading a value throws. On success it is released, and
  // the caller has to free the chain.
  ResBufChain head(ResBufHelper::newString(kAppNameCode, item.getAppName()));
  appendItemValues(item, head.get(), db);
  return head.release();
}

}  // namespace

// The object's own database comes first; the filer's serves an object that has not joined one yet.
// The result is null when there is neither, so callers have to test it.
QVDbDatabase* QVDbObjectImpl::filingDatabase(const QVDbFiler* filer) const {
  if (m_pDatabase != nullptr)
    return m_pDatabase;
  return filer ? filer->database() : nullptr;
}

// Gives an independent store, where sharedXData() gives the one in use. An object without extended
// data gives an empty pointer, not an empty store.
QVSharedPtr<QVXDataImpl> QVDbObjectImpl::xDataCopy() const {
  const QVXDataImpl* store = xDataPtr();
  return store != nullptr ? QVSharedPtr<QVXDataImpl>(new QVXDataImpl(*store)) : QVSharedPtr<QVXDataImpl>();
}

// Turns a store keyed by application names into one keyed by their records and returns the names
// that were refused. The test comes before writableXData(), which would otherwise create or copy a
// store for nothing. A store left empty is dropped.
std::vector<QVDB::String> QVDbObjectImpl::keyXDataByRecords(QVDbDatabase* db) {
  const QVXDataImpl* held = xDataPtr();
  if (held == nullptr || held->byId())
    return {};
  std::vector<QVDB::String> refused = writableXData().keyByRecords(db);
  if (m_pExtras->xData->isEmpty())
    m_pExtras->xData.reset();
  return refused;
}

// Copy on write, and the way to the store for code that changes it: without a store an empty one
// is made, one with another holder is copied so that the other keeps its values, and a sole holder
// gets its store as it is. A caller that ends up storing nothing should drop the new store again,
// because hasXData() goes by its presence.
QVXDataImpl& QVDbObjectImpl::writableXData() {
  QVSharedPtr<QVXDataImpl>& store = extras().xData;
  if (!store)
    store = QVSharedPtr<QVXDataImpl>(new QVXDataImpl);
  else if (!store.unique())
    store = QVSharedPtr<QVXDataImpl>(new QVXDataImpl(*store));
  return *store;
}

bool QVDbObjectImpl::hasXData(QVDB::AcDbDwgVersion version, QVDB::FilerType) const {
  return version > 13 && xDataPtr() != nullptr;
}

// Gives the application's name in the spelling the store uses: asked for "myapp", it returns
// "MyApp" if that is what the store holds. A name that is not found comes back unchanged.
// nextItem() moves pos on by itself, hence the empty loop step.
QVDB::String QVDbObjectImpl::xDataApplicationName(const wchar_t* application) const {
  if (const QVXDataImpl* store = xDataPtr()) {
    QVXDataImpl::Item item;
    for (unsigned pos = 0; store->nextItem(pos, item);) {
      const QVDB::String name = item.getAppName();
      if (name.compareNoCase(application) == 0)
        return name;
    }
  }
  return QVDB::String(application);
}

// With a name, gives that application's chain or null; with a null name, the chains of the
// applications joined in store order. Application A with two values and B with one give 1001 A,
// value, value, 1001 B, value. The caller owns the result.
resbuf* QVDbObjectImpl::xData(const wchar_t* appName) const {
  const QVXDataImpl* held = xDataPtr();
  if (held == nullptr)
    return nullptr;
  const QVXDataImpl& store = *held;
  QVXDataImpl::Item item;
  if (appName != nullptr)
    return store.find(appName, item) ? chainOfItem(item, m_pDatabase) : nullptr;
  ResBufChain head;
  resbuf* tail = nullptr;
  unsigned pos = 0;
  while (store.nextItem(pos, item)) {
    const QVDB::String name = item.getAppName();
    QVXDataImpl::Item found;
    // An item without a name, or one that its own name does not find, ends the walk; the chains
    // gathered so far are still returned.
    if (name.isEmpty() || !store.find(name.c_str(), found))
      break;
    resbuf* chain = chainOfItem(found, m_pDatabase);
    // The first chain goes to head and later ones hang on its tail, so head covers the whole list
    // if a later read throws.
    if (tail != nullptr)
      tail->next = chain;
    else
      head.reset(chain);
    tail = ResBufHelper::findLast(chain);
  }
  return head.release();
}

// Each 1001 item opens an application, and the items up to the next 1001 are its values. The store
// is changed one application at a time: when the third of three is refused, the first two have
// been set already. A null chain changes nothing.
QVDB::ErrorStatus QVDbObjectImpl::setXData(const resbuf* chain) {
  if (chain == nullptr)
    return QVDB::eOk;
  if (chain->restype != kAppNameCode) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kXDataFirstItemLog);
    throw std::logic_error(QVDB::DbMessages::kNotValidXDataForSet);
  }
  QVXDataImpl& store = writableXData();
  for (const resbuf* app = chain; app != nullptr;) {
    const QVDB::String* nameText = ResBufHelper::getString(app);
    const QVDB::String name = nameText ? *nameText : QVDB::String();
    QVDB::BinaryData values;
    QVXDataImpl::Item item;
    item.m_appName = name;
    // The writer encodes in the form the store has, legacy or not, so that the new bytes match
    // those of the other applications.
    const std::unique_ptr<QVXDataIterator> writer = item.getWriteIterator(&values, store.isLegacy());
    const resbuf* rb = app->next;
    try {
      for (; rb != nullptr && rb->restype != kAppNameCode; rb = rb->next) {
        writer->writeItem(rb, m_pDatabase);
        // Tested after each item on the running size of one application: 16,383 bytes pass, 16,384
        // do not. The limit is also what lets the size fit the unsigned short of m_nSize below.
        if (values.size() > kSetXDataLimit) {
          Log::Get("core")->warn(QVDB::DbMessages::kXDataLimitExceededLog, narrow(name).c_str());
          return QVDB::eXdataSizeExceeded;
        }
      }
    } catch (const QVError& error) {
      // A value its encoding cannot describe (a binary chunk over 255 bytes,
      // a string over 65,535 bytes or units) is refused, not cut.
      Log::Get("core")->warn(QVDB::DbMessages::kXDataItemRefusedLog, narrow(name).c_str());
      return error.code();
    }
    unsigned pos = store.placeOf(name, m_pDatabase);
    item.m_nSize = static_cast<unsigned short>(values.size());
    // The item borrows the bytes of values, which ends with this round of the loop, so the item
    // must not be used beyond it.
    item.m_pData = values.empty() ? nullptr : values.data();
    store.setNextItem(pos, item, m_pDatabase);
    Log::Get("core")->info(QVDB::DbMessages::kXDataSetLog, narrow(name).c_str());
    app = rb;
  }
  // Without any application left the object has no extended data, as a
  // file read back gives it.
  if (store.isEmpty())
    m_pExtras->xData.reset();
  return QVDB::eOk;
}

// The data is a run of blocks: a 16-bit size, the application's handle, then that many bytes,
// until a size of 0 ends it. 12, handle, 12 bytes, 0 is one application. A size of 0 at the start
// means no extended data, and what the object held is dropped.
QVDB::ErrorStatus QVDbObjectImpl::dwgInXData(QVDbDwgFiler* filer) {
  // The cast keeps the size from turning negative: a 16-bit -1 becomes 65,535 and meets the checks
  // below as a large size.
  unsigned size = static_cast<unsigned short>(filer->ReadInt16());
  if (size == 0) {
    if (m_pExtras != nullptr)
      m_pExtras->xData.reset();
    return QVDB::eOk;
  }
  // A fresh store: one shared with a copy keeps its data.
  QVSharedPtr<QVXDataImpl>& fresh = extras().xData;
  fresh = QVSharedPtr<QVXDataImpl>(new QVXDataImpl);
  QVXDataImpl& store = *fresh;
  // Versions below 26 hold the values in the legacy form, so the store is set to that form before
  // bytes go in unconverted. dwgOutXData() draws the line at the same version.
  store.clear(!filer->versionFrom(26));
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("dwgInXData");
  QVDbDatabase* db = filingDatabase(filer);
  if (db != nullptr)
    store.setFallbackCodepage(db->getDWGCODEPAGE());
  while (size != 0) {
    const QVDbHandle handle = filer->ReadDbHandle();
    // Asks whether the data left covers size items of 8 bits, 800 bits for a size of 100, before a
    // buffer is made or a byte read. A damaged size is stopped here; blocks read earlier stay in
    // the store.
    if (!filer->bitsCover(size, 8)) {
      Log::Get("core")->error(QVDB::DbMessages::kXDataBeyondDataLog, size);
      return QVDB::eDwgObjectImproperlyRead;
    }
    QVDbObjectId appId;
    if (db != nullptr && !handle.isNull())
      db->getAcDbObjectId(appId, false, handle);
    if (appId.isNull() || size > kDwgBlockLimit) {
      if (appId.isNull())
        Log::Get("core")->warn(QVDB::DbMessages::kXDataUnknownAppLog, static_cast<unsigned long long>(handle));
      // A block that cannot be kept still has to be read, or the next size would be taken from the
      // middle of its bytes.
      QVDB::BinaryData skipped(size, 0);
      filer->ReadBytes(skipped.data(), size);
    } else {
      QVXDataImpl::Item item;
      item.m_appId = appId;
      item.m_nSize = static_cast<unsigned short>(size);
      // A position at the end of the store's bytes appends the item. The item goes in with its
      // size first, and ReadBytes() then fills the bytes through item.m_pData, without a buffer in
      // between.
      unsigned pos = store.data().size();
      store.setNextItem(pos, item, db);
      filer->ReadBytes(item.m_pData, size);
    }
    size = static_cast<unsigned short>(filer->ReadInt16());
  }
  return QVDB::eOk;
}

// Writes the blocks that dwgInXData() reads. The closing 0 is written for an object without
// extended data too, since the reader expects a size in every case.
void QVDbObjectImpl::dwgOutXData(QVDbDwgFiler* filer) {
  if (QVXDataImpl* held = xDataPtr()) {
    // A change of format keeps every value but not every byte of the other
    // form: a store shared (with a save's snapshot of the drawing) is copied
    // first.
    const bool legacy = !filer->versionFrom(26);
    QVXDataImpl& store = held->isLegacy() == legacy ? *held : writableXData();
    unsigned leftOut = 0;
    store.convertToFormat(legacy, filingDatabase(filer), &leftOut);
    // Values that had no place in the target form are reported to the save's controller. A memory
    // image is not a file, so nothing is reported for it.
    if (QVDbFilerController* controller = filer->controller();
        leftOut != 0 && controller != nullptr && !filer->isMemoryImage())
      controller->reportLoss(QVDB::eOk, publicObject());
    unsigned pos = 0;
    QVXDataImpl::Item item;
    while (store.nextItem(pos, item)) {
      // Data set before the object joined the database still names its
      // application; a file names it by its record, and one without a
      // record cannot be written.
      QVDbObjectId app;
      // An exception is treated like a null id: the application has no record. The block is then
      // skipped before its size is written, so the sequence of blocks stays readable.
      try {
        app = item.getAppId(filingDatabase(filer));
      } catch (const std::logic_error&) {
      }
      if (app.isNull()) {
        Log::Get("core")->warn(QVDB::DbMessages::kXDataAppRefusedLog, narrow(item.getAppName()).c_str());
        // The file keeps the object without that data: its save names it.
        if (QVDbFilerController* controller = filer->controller(); controller != nullptr && !filer->isMemoryImage())
          controller->reportLoss(QVDB::eOk, publicObject());
        continue;
      }
      filer->WriteInt16(static_cast<short>(item.m_nSize));
      filer->WriteHardPointerId(app);
      filer->WriteBytes(item.m_pData, item.m_nSize);
    }
  }
  filer->WriteInt16(0);
}

// Reads one application after another: the 1001 name, then values up to the next name or the end
// of the object. With clearFirst the old store is exchanged for a new one, not emptied, since
// another object may share it. Without a loader, a group or number that cannot be read raises an
// error; with one, the application is noted as left out and the read goes on.
QVDB::ErrorStatus QVDbObjectImpl::dxfInXData(QVDbDxfFiler* filer, bool clearFirst) {
  if (clearFirst && xDataPtr() != nullptr) {
    m_pExtras->xData = QVSharedPtr<QVXDataImpl>(new QVXDataImpl);
    setFlag(kXDataModified, true);
    setFlag(kModified, true);
  }
  if (filer->atEndOfObject())
    return QVDB::eOk;
  QVDbDatabase* db = filingDatabase(filer);
  if (db != nullptr && db->regAppTableId().isNull())
    db = nullptr;
  // A file may name an application before its APPID table, or not list it
  // at all: while the file is read the data keeps the names, and the loader
  // keys it by the applications' records once every table is in.
  auto* loader = dynamic_cast<QVDbDxfLoader*>(filer->controller());
  // A null db makes the calls below keep the data by name. A store already keyed by record goes on
  // with records even while a file is loaded, so one store does not mix the two.
  if (loader != nullptr && (xDataPtr() == nullptr || !xDataPtr()->byId()))
    db = nullptr;
  // Passes over whatever groups remain between the last field read and the first application name.
  while (!filer->atExtendedData() && !filer->atEndOfObject())
    filer->nextItem();
  while (filer->atExtendedData()) {
    filer->nextItem();
    const QVDB::String name = filer->ReadString();
    QVDB::BinaryData values;
    QVXDataImpl::Item item;
    item.m_appName = name;
    const std::unique_ptr<QVXDataIterator> writer = item.getWriteIterator(&values, false);
    bool refused = false;
    while (!filer->atEndOfObject() && !filer->atExtendedData()) {
      // The rest of a refused application is consumed without being decoded, which brings the
      // filer to the next name. The test after the loop keeps the part already in values out of
      // the store.
      if (refused) {
        filer->nextItem();
        continue;
      }
      // A file's read keeps the record, whose own fields are read by now,
      // and leaves out the application's data whole rather than stored cut:
      // a group of another kind in it, a value that holds no number or one
      // its encoding cannot describe. The read names each so left out.
      try {
        if (!writer->dxfInItem(filer)) {
          if (loader == nullptr)
            QV_FATAL();
          // The group it stopped at, read once more for its code.
          filer->pushBackItem();
          char why[128];
          std::snprintf(why, sizeof why, QVDB::DbMessages::kDxfXDataGroupRefused, filer->nextItem());
          loader->noteXDataLeftOut(name, why);
          refused = true;
        }
      } catch (const QVError&) {
        Log::Get("core")->warn(QVDB::DbMessages::kXDataItemRefusedLog, narrow(name).c_str());
        if (loader != nullptr)
          loader->noteXDataLeftOut(name, QVDB::DbMessages::kDxfXDataItemNotEncoded);
        refused = true;
      } catch (const std::invalid_argument& error) {
        if (loader == nullptr)
          throw;
        loader->noteXDataLeftOut(name, error.what());
        refused = true;
      } catch (const std::out_of_range& error) {
        if (loader == nullptr)
          throw;
        loader->noteXDataLeftOut(name, error.what());
        refused = true;
      }
    }
    // More than 32,767 bytes for one application leaves it out as well. Because writableXData()
    // comes after this test, an object whose applications are all left out here gets no store made
    // for them.
    if (refused || values.size() > kDxfBlockLimit)
      continue;
    QVXDataImpl& store = writableXData();
    unsigned pos = store.placeOf(name, db);
    item.m_nSize = static_cast<unsigned short>(values.size());
    item.m_pData = values.empty() ? nullptr : values.data();
    try {
      store.setNextItem(pos, item, db);
    } catch (const std::logic_error&) {
      // The store refuses an application it cannot name; the other
      // applications of the object are read on.
      Log::Get("core")->warn(QVDB::DbMessages::kXDataAppRefusedLog, narrow(name).c_str());
      continue;
    }
    if (loader != nullptr && !store.byId())
      loader->keyXDataLater(m_id);
  }
  // Covers both a store emptied by clearFirst and one whose applications were all refused: the
  // object ends with no store rather than an empty one.
  if (m_pExtras != nullptr && m_pExtras->xData && m_pExtras->xData->isEmpty())
    m_pExtras->xData.reset();
  setFlag(kXDataModified, true);
  setFlag(kModified, true);
  return QVDB::eOk;
}

// Writes a 1001 name and then the values, application by application. A value that cannot be
// written, whether the reader says so or throws, ends that application alone: what came before it
// is already in the file, and the next application follows.
void QVDbObjectImpl::dxfOutXData(QVDbDxfFiler* filer) {
  const QVXDataImpl* held = xDataPtr();
  if (held == nullptr)
    return;
  const QVXDataImpl& store = *held;
  unsigned pos = 0;
  QVXDataImpl::Item item;
  while (store.nextItem(pos, item)) {
    filer->WriteString(kAppNameCode, item.getAppName());
    const std::unique_ptr<QVXDataIterator> reader = item.getReadIterator();
    while (!reader->atEndOfApp()) {
      bool written = false;
      try {
        written = reader->dxfOutItem(filer);
      } catch (const std::logic_error&) {
        // A value damaged in the store: as one that cannot be written.
      }
      if (!written) {
        Log::Get("core")->error("%s", QVDB::DbMessages::kXDataDxfWriteLog);
        break;
      }
    }
  }
}

void QVDbObjectImpl::xmlOutXData(IQVXmlDBFiler& filer) {
  QVXDataImpl* held = xDataPtr();
  if (held == nullptr)
    return;
  QVXDataImpl& store = *held;
  // The dump shows the values in the non-legacy form, whichever form the store had, so this comes
  // before the items are walked and their sizes written.
  store.convertToFormat(false, m_pDatabase);
  IQVXmlDBFiler* xdata = filer.AddChildFiler(L"XData");
  if (xdata == nullptr)
    return;
  unsigned pos = 0;
  QVXDataImpl::Item item;
  while (store.nextItem(pos, item)) {
    IQVXmlDBFiler* child = xdata->AddChildFiler(L"XItem");
    if (child == nullptr)
      continue;
    // An item kept by the application's name (read before its record was)
    // names the record it has by now, or the name when there is none.
    const QVDB::String name = item.m_appId.isNull() ? item.getAppName() : QVDB::String();
    QVDbObjectId app = item.m_appId;
    if (app.isNull() && m_pDatabase != nullptr && !name.isEmpty()) {
      try {
        app = QVSymbolUtilities::getRegAppId(name, m_pDatabase);
      } catch (const std::logic_error&) {
        // No record of that name: the item names its application.
      }
    }
    std::uint64_t appHandle = handleOf(app);
    child->WriteDbHandle(appHandle, L"AppId", -1, false);
    if (app.isNull() && !name.isEmpty())
      child->WriteString(std::wstring(name.c_str()), L"AppName", -1, false);
    std::uint16_t size = item.m_nSize;
    child->WriteUInt16(size, L"Size", -1, false);
    child->WriteBytes(item.m_pData, item.m_nSize, L"Data", -1, false);
  }
}

// Moves the stored values along with the object: 1011 is a position, 1012 a displacement, 1013 a
// direction, 1041 a distance and 1042 a scale factor. Values of other codes stay as they are.
QVDB::ErrorStatus QVDbObjectImpl::xDataTransformBy(const QVGeMatrix3d& transform) {
  if (xDataPtr() == nullptr)
    return QVDB::eOk;
  QVGePoint3d origin;
  QVGeVector3d axes[3];
  transform.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  double lengths[3];
  // The axes are brought to unit length so that the rotation test sees direction alone. A plain
  // scaling by 2 has lengths 2, 2, 2 and unit axes equal to X, Y and Z, so it does not count as
  // rotating. An axis within the tolerance of zero is not divided.
  for (int i = 0; i < 3; ++i) {
    lengths[i] = axes[i].length();
    if (lengths[i] > QVGeContext::gTol.equalPoint())
      axes[i] /= lengths[i];
  }
  const bool rotates = !(axes[0].isEqualTo(QVGeVector3d::kXAxis) && axes[1].isEqualTo(QVGeVector3d::kYAxis) &&
                         axes[2].isEqualTo(QVGeVector3d::kZAxis));
  // One factor stands for all three axes, the cube root of the product of their lengths: 2, 2, 2
  // gives 2, and so does 1, 1, 8. A mirroring transform makes it negative, so a distance of 5
  // under a mirrored scaling by 2 becomes -10.
  double scale = std::cbrt(lengths[0] * lengths[1] * lengths[2]);
  if (transform.det() < -1e-10)
    scale = -scale;

  // The setters below write into the item's own bytes, so the object needs a store to itself
  // first; a copy sharing the data would otherwise be transformed along with it.
  QVXDataImpl& store = writableXData();
  unsigned pos = 0;
  QVXDataImpl::Item item;
  while (store.nextItem(pos, item)) {
    const std::unique_ptr<QVXDataIterator> it = item.getReadIterator();
    while (!it->atEndOfApp()) {
      const int code = it->curRestype();
      // A code of no known type ends the walk through this application. Its remaining values are
      // left as they are, and the next application is taken up.
      if (QVDxfCode::GetType(code) == QVDxfCode::Unknown)
        break;
      switch (code) {
        case 1011:
        case 1012:
        case 1013: {
          QVGePoint3d value;
          it->getPoint3d(value);
          if (code == 1011) {
            it->setPoint3d(code, transform * value);
          } else if (code == 1012 || rotates) {
            // Transformed as a vector, so a translation has no effect. Under a move by (10, 0, 0)
            // the point (1, 2, 3) of a 1011 becomes (11, 2, 3), while the same numbers in a 1012
            // stay (1, 2, 3). A 1013 is not touched at all unless the axes turn.
            QVGeVector3d vector(value.x, value.y, value.z);
            vector.transformBy(transform);
            it->setPoint3d(code, QVGePoint3d(vector.x, vector.y, vector.z));
          }
          break;
        }
        case 1041:
        case 1042:
          it->setDouble(code, it->getDouble() * scale);
          break;
        default:
          break;
      }
      it->next();
    }
  }
  return QVDB::eOk;
}

// Looks at the second value after the first brace, which has to be a 1070 holding 1. For 1002 {,
// 1070 1, 1070 1, 1002 } the walk stops at the brace, moves on by two and lands on the second
// 1070. Data that ends sooner, or has something else in that place, gives false. The decomposition
// application is tried when the first is absent.
bool QVDbObjectImpl::isAnnotativeByXData() const {
  const QVXDataImpl* store = xDataPtr();
  if (store == nullptr)
    return false;
  QVXDataImpl::Item item;
  if (!store->find(kAnnotativeApp, item) && !store->find(kAnnotativeDecompositionApp, item))
    return false;
  const std::unique_ptr<QVXDataIterator> it = item.getReadIterator();
  while (!it->atEndOfApp() && it->curRestype() != kBraceCode)
    it->next();
  for (int i = 0; i < 2 && !it->atEndOfApp(); ++i)
    it->next();
  return !it->atEndOfApp() && it->curRestype() == 1070 && it->getInt16() == 1;
}

// Stores data, then extra, then the version in two bytes, low byte first: version 0x0421 ends the
// block with 21 04. The block is built aside and swapped in, so the arguments may refer to the
// bytes held now.
void QVDbObjectImpl::setRoundTripData(const QVDB::BinaryData& data, const QVDB::BinaryData& extra,
                                      unsigned short version) {
  QVDB::BinaryData bytes;
  bytes.reserve(data.size() + extra.size() + 2);
  for (unsigned char b : data)
    bytes.push_back(b);
  for (unsigned char b : extra)
    bytes.push_back(b);
  bytes.push_back(static_cast<unsigned char>(version & 0xFF));
  bytes.push_back(static_cast<unsigned char>(version >> 8));
  m_roundTripData.swap(bytes);
}

// Three bytes make 24 bits, which are cut into four groups of 6 that index the alphabet: "Man"
// gives "TWFu". A single byte "M" gives "TQ==", or "TQ.." in the URL-safe form, whose reader has
// to expect '.' as padding. The length is rounded up to whole triples, so 4 bytes give 8
// characters, and no bytes give an empty text.
AnsiString base64_encode(const unsigned char* data, size_t length, bool urlSafe) {
  static const char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static const char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const char* alphabet = urlSafe ? kUrlSafe : kStandard;
  const char padding = urlSafe ? '.' : '=';
  std::string text;
  text.reserve(4 * ((length + 2) / 3));
  for (size_t i = 0; i < length; i += 3) {
    const size_t left = length - i;
    const unsigned b0 = data[i];
    // Bytes past the end count as 0 for the shifts, and the places they would fill are written as
    // padding below, so nothing is read beyond length.
    const unsigned b1 = left > 1 ? data[i + 1] : 0;
    const unsigned b2 = left > 2 ? data[i + 2] : 0;
    const unsigned triple = (b0 << 16) | (b1 << 8) | b2;
    text += alphabet[(triple >> 18) & 0x3F];
    text += alphabet[(triple >> 12) & 0x3F];
    text += left > 1 ? alphabet[(triple >> 6) & 0x3F] : padding;
    text += left > 2 ? alphabet[triple & 0x3F] : padding;
  }
  return AnsiString(text.c_str(), static_cast<unsigned long>(text.size()));
}

// ============================================================ in-memory fields

namespace {

// The memory dictionary has the nesting of the database form: the outer dictionary holds the field
// entry, and that maps names to holders. Null stands for either level missing.
QVRxDictionary* fieldEntry(QVRxDictionary* dictionary) {
  return dictionary != nullptr ? dynamic_cast<QVRxDictionary*>(dictionary->at(kFieldEntry)) : nullptr;
}

// Frees the holders but leaves their pointers in the dictionary, so it has to be followed at once
// by deleting the dictionary itself.
void deleteHolders(QVRxDictionary* fields) {
  std::unique_ptr<QVRxDictionaryIterator> it(fields->newIterator(QVDB::kDictCollated));
  for (; it != nullptr && !it->done(); it->next())
    delete it->object();
}

}  // namespace

FieldContainer* QVDbObjectImpl::memoryField(const QVDB::String& name) const {
  QVRxDictionary* fields = fieldEntry(fieldDictionary());
  return fields != nullptr ? dynamic_cast<FieldContainer*>(fields->at(name.c_str())) : nullptr;
}

// Makes the two dictionary levels as needed and puts the field under the name in a new holder.
// Setting the same field under the same name again changes nothing. A field outside a database
// becomes this object's to free; one in a database stays the database's.
void QVDbObjectImpl::setMemoryField(const QVDB::String& name, QVDbField* field) {
  Extras& more = extras();
  if (more.fieldDictionary == nullptr)
    more.fieldDictionary = new QVRxDictionary;
  QVRxDictionary* fields = fieldEntry(more.fieldDictionary);
  if (fields == nullptr) {
    fields = new QVRxDictionary;
    delete more.fieldDictionary->atPut(kFieldEntry, fields);
  }
  if (FieldContainer* present = dynamic_cast<FieldContainer*>(fields->at(name.c_str()));
      present != nullptr && present->getField(QVDB::kForRead) == field)
    return;
  // The search keeps a field set under two names from being listed twice, which would make the
  // destructor delete it twice.
  if (field != nullptr && !field->isDBRO() &&
      std::find(more.ownedFields.begin(), more.ownedFields.end(), field) == more.ownedFields.end())
    more.ownedFields.push_back(field);
  auto* holder = new FieldContainer(field);
  // atPut() hands back an object: the holder that was under the name is freed, and the comparison
  // keeps the new one from being deleted should it be the one returned. The field of the old
  // holder stays in ownedFields.
  QVRxObject* replaced = fields->atPut(name.c_str(), holder);
  if (replaced != holder)
    delete replaced;
}

// Frees the holder and not the field, which stays in ownedFields until the object goes. The result
// tells whether there is a field dictionary, not whether the name was in it.
bool QVDbObjectImpl::removeMemoryField(const QVDB::String& name) {
  QVRxDictionary* fields = fieldEntry(fieldDictionary());
  if (fields == nullptr)
    return false;
  delete fields->remove(name.c_str());
  return true;
}

bool QVDbObjectImpl::hasMemoryFields() const {
  QVRxDictionary* dictionary = fieldDictionary();
  return dictionary != nullptr && dictionary->has(kFieldEntry);
}

// Takes the entry out first, so that the outer dictionary no longer points to it, then frees the
// holders and last the inner dictionary, through which they are reached.
void QVDbObjectImpl::removeMemoryFieldEntry() {
  QVRxDictionary* dictionary = fieldDictionary();
  if (dictionary == nullptr)
    return;
  QVRxObject* entry = dictionary->remove(kFieldEntry);
  if (auto* fields = dynamic_cast<QVRxDictionary*>(entry))
    deleteHolders(fields);
  delete entry;
}

// The entry goes first because its holders can be reached only through the outer dictionary.
// Setting the pointer to null makes a second call harmless, which the destructor relies on after a
// hand-over has been through here.
void QVDbObjectImpl::deleteMemoryFieldDictionary() {
  removeMemoryFieldEntry();
  if (m_pExtras == nullptr)
    return;
  delete m_pExtras->fieldDictionary;
  m_pExtras->fieldDictionary = nullptr;
}

// Moves the in-memory fields into a database dictionary listed in the extension dictionary, which
// is made if there is none. The object needs its id and database by now. The memory dictionary is
// deleted at the end whether or not the move worked; fields that were not taken stay in
// ownedFields.
void QVDbObjectImpl::makeDBROFieldDictionary() {
  if (fieldDictionary() == nullptr)
    return;
  // Taken off the object for the time of the move, so that the calls below see no in-memory fields
  // on it, and held so that the outer dictionary is freed if one of them throws.
  std::unique_ptr<QVRxDictionary> memory(m_pExtras->fieldDictionary);
  m_pExtras->fieldDictionary = nullptr;
  QVRxDictionary* fields = fieldEntry(memory.get());
  if (fields != nullptr && createExtensionDictionary() == QVDB::eOk) {
    if (QVDbDictionary* extension = openDictionary(storedExtensionDictionary(), QVDB::kForWrite)) {
      auto* resident = new QVDbDictionary;
      resident->setTreatElementsAsHard(true);
      QVDbObjectId residentId;
      if (extension->setAt(kFieldEntry, resident, residentId) != QVDB::eOk) {
        delete resident;
      } else {
        std::unique_ptr<QVRxDictionaryIterator> it(fields->newIterator(QVDB::kDictCollated));
        for (; it != nullptr && !it->done(); it->next()) {
          const auto* holder = dynamic_cast<const FieldContainer*>(it->object());
          QVDbField* field = holder != nullptr ? holder->getField(QVDB::kForWrite) : nullptr;
          if (field == nullptr)
            continue;
          QVDbObjectId id;
          // A field that the dictionary refuses is passed over and remains in ownedFields, so it
          // is freed with the object instead of being lost.
          if (resident->setAt(it->key(), field, id) != QVDB::eOk)
            continue;
          // The database owns the field from now on.
          std::vector<QVDbField*>& owned = m_pExtras->ownedFields;
          owned.erase(std::remove(owned.begin(), owned.end(), field), owned.end());
        }
      }
    }
  }
  // Put back because the clean-up works through the member: it frees the holders, the inner
  // dictionary and the outer one.
  m_pExtras->fieldDictionary = memory.release();
  deleteMemoryFieldDictionary();
}

