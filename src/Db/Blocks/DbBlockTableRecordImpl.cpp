/*
 * Implements the entity list of a block, its begin and end markers, and the two names it carries.
 * The plain name is what the user or file gave, while m_NameWithIndex is the key the block table
 * files the record under; for anonymous names the two differ by the record's index. setName() and
 * adjustNameWithIndex() keep both in step, and rely on keyIn() and getNameWithIndex() to form the
 * key. Closing a record in a database adds the markers it lacks.
 */
#include "Blocks/DbBlockTableRecordImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordIteratorImpl.h"
#include "Database/DatabaseImpl.h"

#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kClassName[] = L"AcDbBlockTableRecord";
constexpr wchar_t kXrefFeature[] = L"Acad:XRef";
constexpr wchar_t kAttributeDefinitionClass[] = L"AcDbAttributeDefinition";
// Entities that belong to other entities or mark the block's ends.
constexpr const wchar_t* kNotInBlockClasses[] = {L"AcDbBlockBegin", L"AcDbBlockEnd", L"AcDbSequenceEnd",
                                                 L"AcDbVertex",     L"AcDbFaceRecord", L"AcDbAttribute"};
// Names and formats are judged by the current version.
constexpr QVDB::AcDbDwgVersion kCurrentVersion = QVDB::kDHL_1032;
// The versions whose anonymous block names need no index repair.
constexpr int kFirstIndexedNames = 17;

// The empty test comes first because the first character is read after it.
bool startsWithStar(const QVDB::String& name) { return !name.isEmpty() && name[0] == L'*'; }

// The class of that name derives from `base` (a class not registered never does).
bool derivesFrom(const QVRxClass* cls, const wchar_t* base) {
  // The lookup is by name on each call, so a class registered later is recognized without any
  // change here.
  QVRxClass* other = dwgClassMapDesc(base);
  return cls != nullptr && other != nullptr && cls->isDerivedFrom(other);
}

// Null when the owner is not a block table; setName() and filedUnder() then try the database's own
// table.
QVDbBlockTable* owningBlockTable(const QVDbObjectImpl& record, QVDB::OpenMode mode) {
  return dynamic_cast<QVDbBlockTable*>(record.ownerId().openObject(mode, true));
}

QVDbBlockTable* databaseBlockTable(QVDbDatabase* db, QVDB::OpenMode mode) {
  if (db == nullptr)
    return nullptr;
  return dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(db)->getBlockTableId().openObject(mode, true));
}

}  // namespace

QVDbBlockTableRecordImpl::QVDbBlockTableRecordImpl() : m_FileDependency(QVDB::String(kXrefFeature)) {}

// Defined here and not in the header because deleting m_pXrefDatabase needs the full QVDbDatabase
// class, which DbDatabase.h brings in.
QVDbBlockTableRecordImpl::~QVDbBlockTableRecordImpl() = default;

// An unchecked cast, valid because the public record's constructor allocates this very class.
QVDbBlockTableRecordImpl* QVDbBlockTableRecordImpl::getImpl(const QVDbBlockTableRecord* record) {
  return static_cast<QVDbBlockTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbBlockTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// Deletes the drawing held before. Handing in the pointer that is already held would delete it and
// leave the record with a dangling one.
void QVDbBlockTableRecordImpl::setXrefDatabase(QVDbDatabase* database) { m_pXrefDatabase.reset(database); }

QVDbObjectImpl* QVDbBlockTableRecordImpl::dbObjectImpl() const { return const_cast<QVDbBlockTableRecordImpl*>(this); }

// The exclusion covers derived classes too: a class derived from AcDbVertex is refused although it
// is an entity. An excluded name that is not registered excludes nothing.
bool QVDbBlockTableRecordImpl::isValidSubentityClass(QVRxClass* cls) const {
  if (cls == nullptr || !cls->isDerivedFrom(QVDbEntity::desc()))
    return false;
  for (const wchar_t* excluded : kNotInBlockClasses)
    if (derivesFrom(cls, excluded))
      return false;
  return true;
}

void QVDbBlockTableRecordImpl::loadAc15Content(QVDbDwgFiler* filer, bool) {
  if (filer != nullptr)
    filer->addReference(m_firstLinkedId, QVDB::kSoftOwnershipRef);
}

// ============================================================ entity list

QVDB::ErrorStatus QVDbBlockTableRecordImpl::appendAcDbEntity(QVDbEntity* entity) {
  QVDbObjectId id;
  return appendAcDbEntity(id, entity);
}

// The attribute flag is raised only after the entity is in the list, so a failed append leaves it
// alone. Once it is set, the class lookup is skipped for later entities.
QVDB::ErrorStatus QVDbBlockTableRecordImpl::appendAcDbEntity(QVDbObjectId& id, QVDbEntity* entity) {
  if (entity == nullptr)
    return QVDB::eNullObjectPointer;
  id = append(entity);
  if (id.isNull())
    return QVDB::eNullObjectId;
  if (!hasAttributes() && derivesFrom(entity->isA(), kAttributeDefinitionClass))
    setHasAttributes(true);
  return QVDB::eOk;
}

// For an external reference whose drawing is loaded, the entities are those of that drawing's
// model space, and its record makes the iterator. That branch returns eOk even if no model space
// was found, so callers must test the iterator as well as the status.
QVDB::ErrorStatus QVDbBlockTableRecordImpl::newIterator(QVDbBlockTableRecordIterator*& it, bool fromStart,
                                                        bool skipDeleted) const {
  delete it;
  it = nullptr;
  if (isXRef() && m_pXrefDatabase) {
    QVDbBlockTable* table = databaseBlockTable(m_pXrefDatabase.get(), QVDB::kForRead);
    auto* modelSpace =
        table != nullptr ? table->getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForRead) : nullptr;
    if (modelSpace != nullptr)
      modelSpace->newIterator(it, fromStart, skipDeleted);
    return QVDB::eOk;
  }
  // The iterator works on the public object's list, so an implementation without one cannot be
  // walked.
  if (publicObject() == nullptr)
    return QVDB::eNullHandle;
  // A chain of an old file that is still pending is the list.
  if (hasPendingChain())
    const_cast<QVDbBlockTableRecordImpl*>(this)->verifyContent(true);
  it = new QVDbBlockTableRecordIterator(new QVDbBlockTableRecordIteratorImpl(this, fromStart, skipDeleted));
  return QVDB::eOk;
}

// Three cases, told apart by the id: a live marker is opened, an erased one gives eOk with a null
// marker, and a null id makes a new marker. Callers therefore check the pointer even after eOk.
// Making one needs a database, and its lack is fatal, which is why makeMissingMarkers() tests for
// it first.
template <class T>
QVDB::ErrorStatus QVDbBlockTableRecordImpl::openMarker(QVDbHardOwnershipId& id, T*& marker, QVDB::OpenMode mode) {
  marker = nullptr;
  if (!id.isNull()) {
    if (!id.isErased())
      marker = id.openObject<T>(mode);
    return QVDB::eOk;
  }
  QVDbDatabase* db = database();
  if (db == nullptr)
    QV_FATAL();
  auto* made = static_cast<T*>(T::pseudoConstructor());
  QVDbObjectId madeId;
  // The record becomes the owner of the new marker through objectId().
  const QVDB::ErrorStatus status = db->addAcDbObject(madeId, made, objectId(), QVDbHandle());
  if (status != QVDB::eOk) {
    // The database did not take the object, so it is still ours to delete. The member id stays
    // null, and a later call tries again.
    delete made;
    return status;
  }
  id = madeId;
  marker = id.openObject<T>(mode);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockTableRecordImpl::openBlockBegin(QVDbBlockBegin*& begin, QVDB::OpenMode mode) {
  return openMarker(m_BlockBeginId, begin, mode);
}

QVDB::ErrorStatus QVDbBlockTableRecordImpl::openBlockEnd(QVDbBlockEnd*& end, QVDB::OpenMode mode) {
  return openMarker(m_BlockEndId, end, mode);
}

void QVDbBlockTableRecordImpl::makeMissingMarkers() {
  if (database() == nullptr)
    return;
  if (m_BlockBeginId.isNull()) {
    QVDbBlockBegin* begin = nullptr;
    openBlockBegin(begin, QVDB::kForRead);
  }
  if (m_BlockEndId.isNull()) {
    QVDbBlockEnd* end = nullptr;
    openBlockEnd(end, QVDB::kForRead);
  }
}

// The base class closes first; a record whose close failed gets no markers.
QVDB::ErrorStatus QVDbBlockTableRecordImpl::subClose() {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::subClose();
  if (status == QVDB::eOk)
    makeMissingMarkers();
  return status;
}

// ============================================================ names

QVDB::String QVDbBlockTableRecordImpl::getName() const { return m_NameWithIndex; }

// Both names start out equal, even for an anonymous name. The index is added later by
// adjustNameWithIndex(), once the table can supply one.
void QVDbBlockTableRecordImpl::setNameFromDXF(const QVDB::String& name, QVDB::AcDbDwgVersion) {
  setNameFromFile(name);
  m_NameWithIndex = name;
}

void QVDbBlockTableRecordImpl::restoreLongName(const QVDB::String& name, QVDB::AcDbDwgVersion version) {
  setNameFromDXF(name, version);
}

// Chooses between two ways to rename. A record that has no id, finds no table or is a layout block
// just takes the name for both forms; any other is refiled in its table, and the names change only
// if the table agrees.
QVDB::ErrorStatus QVDbBlockTableRecordImpl::setName(const QVDB::String& newName) {
  if (newName == storedName())
    return QVDB::eOk;
  if (newName.isEmpty())
    Log::Get("core")->error("%s", Msg::kRecordNameIsEmpty);
  // The star alone does not make a block anonymous: model space and the paper space blocks begin
  // with it too and are left out here.
  const bool anonymous = startsWithStar(newName) && !QVSymbolUtilities::isBlockModelSpaceName(newName, kCurrentVersion) &&
                         !isKindOfBlockPaperSpaceName(newName, kCurrentVersion);
  // An indexed anonymous name is the table's to give.
  if (anonymous && newName.length() >= 3 && ownerId().isNull())
    return QVDB::eInvalidBlockName;
  setAnonymous(anonymous);
  if (objectId().isNull()) {
    setNameFromDXF(newName, kCurrentVersion);
    return QVDB::eOk;
  }
  // Opened for write because resetRecordName() changes the table's entries.
  QVDbBlockTable* table = owningBlockTable(*this, QVDB::kForWrite);
  if (table == nullptr)
    table = databaseBlockTable(database(), QVDB::kForWrite);
  if (table == nullptr) {
    setNameFromDXF(newName, kCurrentVersion);
    tellTableNameChanged();
    return QVDB::eOk;
  }
  QVDbBlockTableImpl* tableImpl = QVDbBlockTableImpl::getImpl(table);
  if (isLayoutBlockOf(*tableImpl)) {
    setNameFromDXF(newName, kCurrentVersion);
    return QVDB::eOk;
  }
  const QVDB::String candidate = keyIn(*tableImpl, newName);
  // m_NameWithIndex must still hold the old key here, since the table finds the entry by it; it is
  // replaced only after success.
  const QVDB::ErrorStatus status = tableImpl->resetRecordName(m_NameWithIndex, candidate, objectId());
  if (status == QVDB::eOk) {
    m_NameWithIndex = candidate;
    setNameFromFile(newName);
    return QVDB::eOk;
  }
  // The table had no entry under the old key, so there is nothing to refile and the record takes
  // the name alone.
  if (status == QVDB::eKeyNotFound) {
    setNameFromDXF(newName, kCurrentVersion);
    return QVDB::eOk;
  }
  return status;
}

bool QVDbBlockTableRecordImpl::isLayoutBlockOf(const QVDbBlockTableImpl& table) const {
  return objectId() == table.getModelSpaceId() || objectId() == table.getPaperSpaceId();
}

// A starred name gets an index only if the table already has this record; otherwise the name
// itself is the key. For record index 12, "*U" becomes "*U12", while "Door" stays "Door".
QVDB::String QVDbBlockTableRecordImpl::keyIn(QVDbBlockTableImpl& table, const QVDB::String& name) const {
  QVDB::String key = name;
  if (startsWithStar(name) && table.has(objectId()))
    getNameWithIndex(name, key, &table, kIndexInTable);
  return key;
}

// Computes the key without renaming anything. On false, key is just the name: the record has no
// id, no table was found, or it is a layout block, whose name setName() does not refile either.
bool QVDbBlockTableRecordImpl::filedUnder(const QVDB::String& name, QVDB::String& key) const {
  key = name;
  if (objectId().isNull())
    return false;
  QVDbBlockTable* table = owningBlockTable(*this, QVDB::kForRead);
  if (table == nullptr)
    table = databaseBlockTable(database(), QVDB::kForRead);
  if (table == nullptr)
    return false;
  QVDbBlockTableImpl* tableImpl = QVDbBlockTableImpl::getImpl(table);
  if (isLayoutBlockOf(*tableImpl))
    return false;
  key = keyIn(*tableImpl, name);
  return true;
}

// The result is set to the plain name at the start, so each early return leaves a usable value.
void QVDbBlockTableRecordImpl::getNameWithIndex(const QVDB::String& name, QVDB::String& nameWithIndex,
                                                QVDbBlockTableImpl* table, unsigned index) const {
  nameWithIndex = name;
  if (table == nullptr) {
    QVDbBlockTable* owner = owningBlockTable(*this, QVDB::kForRead);
    if (owner == nullptr) {
      Log::Get("core")->error("%s", Msg::kNullBlockTableId);
      throw std::logic_error(Msg::kNullBlockTableId);
    }
    table = QVDbBlockTableImpl::getImpl(owner);
  }
  const QVDbObjectId id = objectId();
  // Layout blocks keep their fixed names; an index on them would change the name they are known
  // by.
  if (!id.isNull() && (id == table->getPaperSpaceId() || id == table->getModelSpaceId()))
    return;
  if (index == kIndexInTable) {
    index = table->recordIndex(id);
    if (index == QVDbBlockTableImpl::kNoRecordIndex)
      return;
  }
  // Appends the number in decimal with no separator: "*U" and 5 give "*U5".
  nameWithIndex = name + QVDB::String::to_string(static_cast<unsigned long>(index));
}

// Both strings may be changed in place, so callers pass copies or members they mean to update.
// Names without a star are accepted untouched.
bool QVDbBlockTableRecordImpl::verifyNameWithIndex(QVDB::String& name, QVDB::String& nameWithIndex,
                                                   QVDB::AcDbDwgVersion version) {
  if (!startsWithStar(name))
    return true;
  const QVDB::String upper = QVDB::makeUpper(name);
  for (const QVDB::String& layoutName :
       {QVSymbolUtilities::blockPaperSpaceName(version), QVSymbolUtilities::blockModelSpaceName(version)}) {
    const QVDB::String stem = QVDB::makeUpper(layoutName);
    // Compared in upper case but cut from the original, so "*paper_space5" becomes "*paper_space"
    // with its own spelling kept.
    if (upper.left(static_cast<int>(stem.length())) == stem) {
      name = name.left(static_cast<int>(stem.length()));
      return true;
    }
  }
  // A lone "*" has no letter to put an index after, so both forms become "*U".
  if (nameWithIndex.length() == 1) {
    nameWithIndex += L'U';
    name += L'U';
  }
  const int firstDigit = name.findOneOf(L"0123456789");
  // Position 2 means a star, one character and then the number, as in "*U12". A digit further on,
  // as in "*ABC3", does not match and is left to the version test.
  if (firstDigit == 2) {
    name = name.left(2);
    return true;
  }
  return version < kFirstIndexedNames;
}

// Cuts the old number off before the new one is added. For "*U12" marked for correction and index
// 5, the plain name becomes "*U" and the key "*U5"; without the cut it would be "*U125".
void QVDbBlockTableRecordImpl::adjustNameWithIndex(QVDbBlockTableImpl* table, unsigned index) {
  QVDB::String plain = storedName();
  if (!startsWithStar(plain))
    return;
  if (isNeedCorrection()) {
    // The rules depend on the version the drawing was last saved as; a record outside a database
    // is judged by the current one.
    const QVDB::AcDbDwgVersion version =
        database() != nullptr ? QVDbDatabaseImpl::getImpl(database())->lastSavedAsVersion() : kCurrentVersion;
    if (!verifyNameWithIndex(plain, m_NameWithIndex, version))
      plain = plain.left(2);
    setNameFromFile(plain);
  }
  getNameWithIndex(plain, m_NameWithIndex, table, index);
}

void QVDbBlockTableRecordImpl::adjustNameWithIndex(QVDbBlockTableRecord* record, QVDbBlockTableImpl* table,
                                                   unsigned index) {
  getImpl(record)->adjustNameWithIndex(table, index);
}

// Only the leading part is compared, so whatever follows it does not matter. The length test
// rejects names too short to hold the whole stem.
bool isKindOfBlockPaperSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version) {
  const QVDB::String paperSpace = QVSymbolUtilities::blockPaperSpaceName(version);
  return name.length() >= paperSpace.length() &&
         name.left(static_cast<int>(paperSpace.length())).compareNoCase(paperSpace) == 0;
}
