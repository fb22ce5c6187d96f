/*
 * Puts the public face on a block definition: calls on the record are passed through impl() to its
 * QVDbBlockTableRecordImpl, which holds the data, the names and the entity list. The class is
 * entered in the class map under one type number, and desc(), isA() and queryX() read it back from
 * there. A second path serves layouts: rxInit() installs a RecordLayoutBlocks object, through
 * which layout code reads a block's entities and layout id without knowing this class.
 * Registration therefore has to come before either lookup, and rxUninit() undoes both steps.
 */
#include <QV/Db/DbBlockTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTableRecordIterator.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "SymbolTables/LayoutBlocks.h"

namespace {

// Key of the class map entry. rxInit(), desc() and rxUninit() have to use the same number, or the
// lookup misses the entry that was made.
constexpr unsigned short kDwgType = 49;
constexpr wchar_t kClassName[] = L"AcDbBlockTableRecord";
constexpr wchar_t kDxfName[] = L"BLOCK_RECORD";
// Block records draw as compound objects of their entities.
constexpr unsigned kBlockAttribute = 2;

// Takes a const record but returns a mutable implementation, so const methods can alter data
// through it; the compiler gives no warning here.
QVDbBlockTableRecordImpl* impl(const QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// What layouts learn of their blocks from the records: the entity list and
// the layout a record names. An object that is no block record gets the
// built-in answers.
class RecordLayoutBlocks : public QVDbLayoutBlocks {
  // The dynamic_cast yields null both when nothing could be opened and when the object is of
  // another class, so the callers need only one test to fall back to the base class.
  static QVDbBlockTableRecord* record(const QVDbObjectId& block, QVDB::OpenMode mode) {
    return dynamic_cast<QVDbBlockTableRecord*>(block.openObject(mode, true));
  }

 public:
  // On false from the checks below, ids is left as the caller passed it; only the path that
  // returns true replaces its content.
  bool entityIds(const QVDbObjectId& block, QVDbObjectIdArray& ids) const override {
    const QVDbBlockTableRecord* found = record(block, QVDB::kForRead);
    if (found == nullptr)
      return QVDbLayoutBlocks::entityIds(block, ids);
    const QVDbBlockTableRecordImpl* data = impl(found);
    // A chain not yet resolved, or a list of pointers of a record outside a
    // database, does not tell the entities.
    if (data->hasPendingChain() || !data->isDatabaseResident() || found->database() == nullptr)
      return false;
    // The assignment replaces what the array held; nothing is appended to earlier ids.
    ids = data->entityIds();
    return true;
  }
  QVDbObjectId layoutId(const QVDbObjectId& block) const override {
    const QVDbBlockTableRecord* found = record(block, QVDB::kForRead);
    return found != nullptr ? impl(found)->layoutId() : QVDbLayoutBlocks::layoutId(block);
  }
  // Opens the block for write, unlike the two queries above, and changes the block's side of the
  // link only; the layout object itself is not touched here.
  void setLayoutId(const QVDbObjectId& block, const QVDbObjectId& layout) const override {
    QVDbBlockTableRecord* found = record(block, QVDB::kForWrite);
    if (found == nullptr) {
      QVDbLayoutBlocks::setLayoutId(block, layout);
      return;
    }
    impl(found)->setLayoutId(layout);
  }
};

// Lives as long as the program, because rxInit() hands out its address and rxUninit() compares
// against it.
const RecordLayoutBlocks g_layoutBlocks;

}  // namespace

// The implementation object made here fixes the type for good: getImpl() casts to
// QVDbBlockTableRecordImpl without a check, so a record must not be built on any other
// implementation class.
QVDbBlockTableRecord::QVDbBlockTableRecord() : QVDbSymbolTableRecord(new QVDbBlockTableRecordImpl) {}

QVDbBlockTableRecord::~QVDbBlockTableRecord() = default;

// Answers in a fixed order: the record itself for its own class, then an extension registered on
// that class, then whatever the base class finds. An extension here thus takes precedence over one
// found through the base.
QVRxObject* QVDbBlockTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // An exact match only; a request for a parent class goes on to the base class's queryX().
  if (protocol == own)
    return const_cast<QVDbBlockTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbBlockTableRecord::isA() const { return desc(); }

// Adds the compound bit to the base class's answer and keeps the other bits: a base result of 1
// becomes 3, and one that already has the bit stays as it is.
unsigned QVDbBlockTableRecord::subSetAttributes(QVGiDrawableTraits* traits) {
  return QVDbSymbolTableRecord::subSetAttributes(traits) | kBlockAttribute;
}

bool QVDbBlockTableRecord::subWorldDraw(QVGiWorldDraw* draw) { return impl(this)->subWorldDraw(draw); }

// The base class may refuse the erase, and then the file dependency must not hear of it, hence the
// early return. With kEraseUnchecked set the base call is skipped altogether and only the
// dependency is told. The erasing argument is passed on unchanged in both cases.
QVDB::ErrorStatus QVDbBlockTableRecord::subErase(bool erasing) {
  if (!impl(this)->flag(QVDbBlockTableRecordImpl::kEraseUnchecked)) {
    const QVDB::ErrorStatus status = QVDbSymbolTableRecord::subErase(erasing);
    if (status != QVDB::eOk)
      return status;
  }
  impl(this)->fileDependency().subErase(erasing, database());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockTableRecord::setName(const QVDB::String& name) { return impl(this)->setName(name); }

QVGsNode* QVDbBlockTableRecord::gsNode() const { QV_NOT_IMPLEMENTED("gsNode"); }

void QVDbBlockTableRecord::setGsNode(QVGsNode*) { QV_NOT_IMPLEMENTED("setGsNode"); }

QVDB::ErrorStatus QVDbBlockTableRecord::decomposeForSave(QVDB::AcDbDwgVersion, QVDbObject*&, QVDbObjectId&, bool&) {
  QV_NOT_IMPLEMENTED("decomposeForSave");
}

QVDB::ErrorStatus QVDbBlockTableRecord::assumeOwnershipOf(QVArray<QVDbObjectId>) {
  QV_NOT_IMPLEMENTED("assumeOwnershipOf");
}

// For callers that do not need the new entity's id; the checks and the attribute flag are handled
// by the implementation as in the overload below.
QVDB::ErrorStatus QVDbBlockTableRecord::appendAcDbEntity(QVDbEntity* entity) {
  return impl(this)->appendAcDbEntity(entity);
}

QVDB::ErrorStatus QVDbBlockTableRecord::appendAcDbEntity(QVDbObjectId& id, QVDbEntity* entity) {
  return impl(this)->appendAcDbEntity(id, entity);
}

// The implementation deletes the iterator that comes in, so pass null or one allocated on the
// heap, never an uninitialized pointer.
QVDB::ErrorStatus QVDbBlockTableRecord::newIterator(QVDbBlockTableRecordIterator*& it, bool fromStart,
                                                    bool skipDeleted) const {
  return impl(this)->newIterator(it, fromStart, skipDeleted);
}

QVDB::ErrorStatus QVDbBlockTableRecord::openBlockBegin(QVDbBlockBegin*& begin, QVDB::OpenMode mode) {
  return impl(this)->openBlockBegin(begin, mode);
}

QVDB::ErrorStatus QVDbBlockTableRecord::openBlockEnd(QVDbBlockEnd*& end, QVDB::OpenMode mode) {
  return impl(this)->openBlockEnd(end, mode);
}

QVGePoint3d QVDbBlockTableRecord::origin() const { return impl(this)->origin(); }

QVDbObjectId QVDbBlockTableRecord::getLayoutId() const { return impl(this)->layoutId(); }

// Stores the id and nothing else, so eOk says nothing about whether the layout exists. isLayout()
// follows at once: a null id turns the block back into an ordinary one.
QVDB::ErrorStatus QVDbBlockTableRecord::setLayoutId(QVDbObjectId id) {
  impl(this)->setLayoutId(id);
  return QVDB::eOk;
}

// Derived from the stored layout id; there is no separate flag to keep in step.
bool QVDbBlockTableRecord::isLayout() const { return !impl(this)->layoutId().isNull(); }

bool QVDbBlockTableRecord::hasAttributeDefinitions() const { return impl(this)->hasAttributes(); }

bool QVDbBlockTableRecord::isAnonymous() const { return impl(this)->isAnonymous(); }

bool QVDbBlockTableRecord::isFromExternalReference() const { return impl(this)->isXRef(); }

bool QVDbBlockTableRecord::isFromOverlayReference() const { return impl(this)->isOverlaid(); }

// The implementation keeps the scaling as a plain byte, and the cast does not check that it is one
// of the enumerators.
QVDbBlockTableRecord::BlockScaling QVDbBlockTableRecord::blockScaling() const {
  return static_cast<BlockScaling>(impl(this)->blockScaling());
}

// The path is kept in the record's file dependency, not in a member of its own.
QVDB::ErrorStatus QVDbBlockTableRecord::pathName(QVDB::String& path) const {
  path = impl(this)->fileDependency().fileName();
  return QVDB::eOk;
}

// The record keeps ownership of the returned drawing, so callers must not delete it. The argument
// has no effect on the result.
QVDbDatabase* QVDbBlockTableRecord::xrefDatabase(bool) const { return impl(this)->xrefDatabase(); }

QVDB::XrefStatus QVDbBlockTableRecord::xrefStatus() const { return impl(this)->xrefStatus(); }

// The status is eOk in every case; an empty result shows only in ids.
QVDB::ErrorStatus QVDbBlockTableRecord::getBlockReferenceIds(QVDbObjectIdArray& ids, bool directOnly,
                                                             bool forceValidity) const {
  impl(this)->getBlockReferenceIds(ids, directOnly, forceValidity);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockTableRecord::pathName(wchar_t*&) const { QV_NOT_IMPLEMENTED("pathName"); }

QVDB::UnitsValue QVDbBlockTableRecord::blockInsertUnits() const { QV_NOT_IMPLEMENTED("blockInsertUnits"); }

QVDB::ErrorStatus QVDbBlockTableRecord::addAnnoScalestoBlkRefs(bool) { QV_NOT_IMPLEMENTED("addAnnoScalestoBlkRefs"); }

bool QVDbBlockTableRecord::explodable() const { QV_NOT_IMPLEMENTED("explodable"); }

QVDB::ErrorStatus QVDbBlockTableRecord::getErasedBlockReferenceIds(QVDbObjectIdArray&) {
  QV_NOT_IMPLEMENTED("getErasedBlockReferenceIds");
}

QVDB::ErrorStatus QVDbBlockTableRecord::getPreviewIcon(QVArray<unsigned char>&) const {
  QV_NOT_IMPLEMENTED("getPreviewIcon");
}

QVDB::ErrorStatus QVDbBlockTableRecord::getSortentsTable(QVDbSortentsTable*&, QVDB::OpenMode, bool) {
  QV_NOT_IMPLEMENTED("getSortentsTable");
}

bool QVDbBlockTableRecord::hasPreviewIcon() const { QV_NOT_IMPLEMENTED("hasPreviewIcon"); }

bool QVDbBlockTableRecord::isUnloaded() const { QV_NOT_IMPLEMENTED("isUnloaded"); }

QVDB::ErrorStatus QVDbBlockTableRecord::newBlockReferenceIdIterator(QVDbBlockReferenceIdIterator*&) const {
  QV_NOT_IMPLEMENTED("newBlockReferenceIdIterator");
}

QVDB::ErrorStatus QVDbBlockTableRecord::postProcessAnnotativeBTR(int&, bool, bool) {
  QV_NOT_IMPLEMENTED("postProcessAnnotativeBTR");
}

QVDB::ErrorStatus QVDbBlockTableRecord::setComments(const QVDB::String&) { QV_NOT_IMPLEMENTED("setComments"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setBlockInsertUnits(QVDB::UnitsValue) {
  QV_NOT_IMPLEMENTED("setBlockInsertUnits");
}

QVDB::ErrorStatus QVDbBlockTableRecord::setBlockScaling(BlockScaling) { QV_NOT_IMPLEMENTED("setBlockScaling"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setIsFromOverlayReference(bool) {
  QV_NOT_IMPLEMENTED("setIsFromOverlayReference");
}

QVDB::ErrorStatus QVDbBlockTableRecord::setExplodable(bool) { QV_NOT_IMPLEMENTED("setExplodable"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setIsUnloaded(bool) { QV_NOT_IMPLEMENTED("setIsUnloaded"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setOrigin(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setOrigin"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setPathName(const QVDB::String&) { QV_NOT_IMPLEMENTED("setPathName"); }

QVDB::ErrorStatus QVDbBlockTableRecord::setPreviewIcon(const QVArray<unsigned char>&) {
  QV_NOT_IMPLEMENTED("setPreviewIcon");
}

// Looks the class up on each call instead of caching it, so the result follows rxInit() and
// rxUninit().
QVRxClass* QVDbBlockTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbBlockTableRecord::pseudoConstructor() { return new QVDbBlockTableRecord; }

void QVDbBlockTableRecord::rxInit() {
  // The parent's descriptor is read at this moment, so QVDbSymbolTableRecord has to be registered
  // before this class.
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbBlockTableRecord::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
  QVDbLayoutBlocks::install(&g_layoutBlocks);
}

void QVDbBlockTableRecord::rxUninit() {
  // Takes the hook out only if it is still this one, so a replacement installed by others in the
  // meantime stays in place.
  if (&QVDbLayoutBlocks::current() == &g_layoutBlocks)
    QVDbLayoutBlocks::install(nullptr);
  uninitEntry(kDwgType);
}
