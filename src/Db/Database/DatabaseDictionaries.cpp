// The database's symbol tables and named dictionaries: their ids, the typed
// openers, and the dictionaries found or made on request; the versions and
// the small operations of the database.
#include <QV/Db/DbDatabase.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbViewTable.h>
#include <QV/Db/DbViewportTable.h>

#include "Database/DatabaseDefaults.h"
#include "Database/DatabaseImpl.h"
#include "SymbolTables/StandardNames.h"

#include <memory>
#include <stdexcept>

namespace Names = QVDB::StandardNames;

namespace {

QVDbDatabaseImpl* implOf(const QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }
// Takes a const database and still gives a mutable header. The getters below rely on this: they
// hold references to its id fields and fill them in as a cache, even when the caller sees only a
// lookup.
QVDbDatabaseHeader& headerOf(const QVDbDatabase* db) { return implOf(db)->header(); }

// Table is deduced from the pointer the caller passes, so one body serves every typed opener
// below. A failure reads eNotInitializedYet in both cases, but the pointer differs: an id that is
// not valid returns before `table` is written, while an open that fails sets it to null. Callers
// have to test the status before they use the pointer.
template <class Table>
QVDB::ErrorStatus openStoredTable(const QVDbObjectId& id, Table*& table, QVDB::OpenMode mode) {
  if (!id.isValid())
    return QVDB::eNotInitializedYet;
  table = id.openObject<Table>(mode);
  return table != nullptr ? QVDB::eOk : QVDB::eNotInitializedYet;
}

// The dictionary that the named dictionaries hang from, opened for read. A drawing without it ends
// in a logic_error and not in null, so namedDictionary uses the answer without a check.
QVDbDictionary* rootOf(const QVDbDatabase* db) {
  auto* root = db->getNamedObjectsDictionaryId().safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  if (root == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  return root;
}

// Adds a new object of the dictionary kind T under the key; its id.
template <class T = QVDbDictionary>
QVDbObjectId addToRoot(QVDbDictionary* root, const wchar_t* key) {
  // Callers bring the root opened for read, which is enough for their getAt; setAt changes it, so
  // write access is taken first, and only when something is really added.
  root->upgradeOpen();
  auto made = std::make_unique<T>();
  // handOver settles who frees the new object: once it is in the database the unique_ptr lets go,
  // and if setAt throws or refuses it before that, the unique_ptr deletes it. The id returned is
  // the one setAt answers.
  return handOver(made, [&](T* raw) { return root->setAt(key, raw); });
}

// How a getter takes what the lookup answers.
enum class Lookup {
  // The cache takes the answer, a failed lookup leaving it as it was.
  kWhenFound,
  // The cache takes the answer, null for a failed lookup.
  kAlways,
};

// Found in the named-objects dictionary while the cache is missing; made
// there with `create` when still missing.
QVDbObjectId namedDictionary(const QVDbDatabase* db, QVDbObjectId& cache, const wchar_t* key, bool create,
                             Lookup lookup) {
  // The test is for an erased object, not just for an unset id: a dictionary erased since the last
  // call is looked up again and not handed out. A usable id returns here without the root being
  // opened, so this path cannot throw for a damaged root.
  if (!cache.isErased())
    return cache;
  QVDbDictionary* root = rootOf(db);
  QVDbObjectId found;
  // The lookup goes into a local so that a failed one does not touch the cache by itself; the next
  // step decides. Say the cache holds the id of an erased dictionary and the key is gone:
  // kWhenFound leaves that old id in place, kAlways overwrites it with null.
  const bool have = root->getAt(key, found) == QVDB::eOk;
  if (have || lookup == Lookup::kAlways)
    cache = found;
  // Tested again after the lookup, because a key may be present and still name an erased object.
  // Such an entry counts as missing, and the new dictionary is stored under the same key.
  if (create && cache.isErased())
    cache = addToRoot(root, key);
  // Without `create` this may be a null id or the id of an erased dictionary, so callers that only
  // ask have to check it before opening.
  return cache;
}

}  // namespace

// --- versions

QVDB::AcDbDwgVersion QVDbDatabase::lastSavedAsVersion() const { return implOf(this)->lastSavedAsVersion(); }

// A DWG save sets this value before it converts and writes, and SavedVersionGuard puts the former
// one back unless the save completes. Code that runs during a save therefore sees the release of
// the file being written.
QVDB::MaintenanceReleaseVersion QVDbDatabase::lastSavedAsMaintenanceVersion() const {
  return implOf(this)->lastSavedAsMaintenanceVersion();
}

QVDB::AcDbDwgVersion QVDbDatabase::originalFileVersion() const { return implOf(this)->originalFileVersion(); }

// May be the unknown value. writingApplication checks for that before it packs this number and
// originalFileVersion into two bytes: maintenance 4 and version 33 (0x21) give 0x0421.
QVDB::MaintenanceReleaseVersion QVDbDatabase::originalFileMaintenanceVersion() const {
  return implOf(this)->originalFileMaintenanceVersion();
}

QVDB::AcDbDwgVersion QVDbDatabase::originalFileSavedByVersion() const {
  return implOf(this)->originalFileSavedByVersion();
}

QVDB::MaintenanceReleaseVersion QVDbDatabase::originalFileSavedByMaintenanceVersion() const {
  return implOf(this)->originalFileSavedByMaintenanceVersion();
}

// --- symbol tables

QVDbObjectId QVDbDatabase::blockTableId() const { return headerOf(this).m_BlockTableId; }
// Goes through blockTableId and does not read the header itself, so both spellings give the same
// id.
QVDbObjectId QVDbDatabase::getBlockTableId() const { return blockTableId(); }
QVDbObjectId QVDbDatabase::getLayerTableId() const { return layerTableId(); }
QVDbObjectId QVDbDatabase::getTextStyleTableId() const { return textStyleTableId(); }
QVDbObjectId QVDbDatabase::getLinetypeTableId() const { return linetypeTableId(); }
QVDbObjectId QVDbDatabase::dimStyleTableId() const { return headerOf(this).m_DimStyleTableId; }

QVDB::ErrorStatus QVDbDatabase::getBlockTable(QVDbBlockTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(blockTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getLayerTable(QVDbLayerTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(layerTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getTextStyleTable(QVDbTextStyleTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(textStyleTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getLinetypeTable(QVDbLinetypeTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(linetypeTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getUCSTable(QVDbUCSTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(UCSTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getRegAppTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(regAppTableId(), table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getDimStyleTable(QVDbDimStyleTable*& table, QVDB::OpenMode mode) const {
  return openStoredTable(dimStyleTableId(), table, mode);
}

// These overloads differ only in the pointer type, so code written for any table class can call
// one name and let the argument choose: a QVDbLayerTable* variable ends up in getLayerTable.
// Status and pointer are passed on unchanged.
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbBlockTable*& table, QVDB::OpenMode mode) const {
  return getBlockTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbLayerTable*& table, QVDB::OpenMode mode) const {
  return getLayerTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbTextStyleTable*& table, QVDB::OpenMode mode) const {
  return getTextStyleTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbLinetypeTable*& table, QVDB::OpenMode mode) const {
  return getLinetypeTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbViewTable*& table, QVDB::OpenMode mode) const {
  return getViewTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbUCSTable*& table, QVDB::OpenMode mode) const {
  return getUCSTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbViewportTable*& table, QVDB::OpenMode mode) const {
  return getViewportTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const {
  return getRegAppTable(table, mode);
}
QVDB::ErrorStatus QVDbDatabase::getSymbolTable(QVDbDimStyleTable*& table, QVDB::OpenMode mode) const {
  return getDimStyleTable(table, mode);
}

QVDB::ErrorStatus QVDbDatabase::getBlockTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getBlockTable");
}
QVDB::ErrorStatus QVDbDatabase::getLayerTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getLayerTable");
}
QVDB::ErrorStatus QVDbDatabase::getTextStyleTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getTextStyleTable");
}
QVDB::ErrorStatus QVDbDatabase::getLinetypeTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getLinetypeTable");
}
QVDB::ErrorStatus QVDbDatabase::getViewTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getViewTable");
}
QVDB::ErrorStatus QVDbDatabase::getUCSTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getUCSTable");
}
QVDB::ErrorStatus QVDbDatabase::getViewportTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getViewportTable");
}
QVDB::ErrorStatus QVDbDatabase::getRegAppTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getRegAppTable");
}
QVDB::ErrorStatus QVDbDatabase::getDimStyleTable(QVDbSymbolTable*&, QVDB::OpenMode) const {
  QV_NOT_IMPLEMENTED("getDimStyleTable");
}

// --- named dictionaries

QVDbObjectId QVDbDatabase::getTableStyleDictionaryId(bool create) {
  // With kWhenFound a failed lookup keeps the id the header had. A call without `create` can thus
  // return the id of a dictionary that has been erased, and not null.
  return namedDictionary(this, headerOf(this).m_TableStyleDictionaryId, Names::kAcadTableStyle, create,
                         Lookup::kWhenFound);
}

QVDbObjectId QVDbDatabase::MLeaderStyleDictionaryId(bool create) {
  return namedDictionary(this, headerOf(this).m_MLeaderStyleDictionaryId, Names::kAcadMLeaderStyle, create,
                         Lookup::kWhenFound);
}

QVDbObjectId QVDbDatabase::getDetailViewStyleDictionaryId(bool create) {
  // kAlways makes the header follow the root dictionary: when the key is absent and `create` is
  // false, the stored id is cleared and the caller gets null.
  return namedDictionary(this, headerOf(this).m_DetailViewStyleDictionaryId, Names::kAcadDetailViewStyle, create,
                         Lookup::kAlways);
}

QVDbObjectId QVDbDatabase::getSectionViewStyleDictionaryId(bool create) {
  return namedDictionary(this, headerOf(this).m_SectionViewStyleDictionaryId, Names::kAcadSectionViewStyle, create,
                         Lookup::kAlways);
}

QVDbObjectId QVDbDatabase::visualStyleDictionaryId(bool create) {
  // Has to stay a reference. The return statement reads the header field again after
  // initDefVisualStyles has run; a copy taken here would still hold the missing id.
  QVDbObjectId& cache = headerOf(this).m_VisualStyleDictionaryId;
  // Passes false for `create` even when the caller asks for creation: namedDictionary would add an
  // empty dictionary, the test that follows would find it present, and the default styles would be
  // skipped.
  namedDictionary(this, cache, Names::kAcadVisualStyle, false, Lookup::kWhenFound);
  // A new dictionary comes with the default styles.
  if (create && cache.isErased())
    initDefVisualStyles(implOf(this));
  return cache;
}

// Asking for the id can change the drawing: when the dictionary is missing it is made, together
// with its "Standard" style.
QVDbObjectId QVDbDatabase::mLStyleDictionaryId() { return implOf(this)->getMLStyleDictionaryId(true); }

QVDbObjectId QVDbDatabase::groupDictionaryId() { return implOf(this)->getGroupDictionaryId(); }

QVDbObjectId QVDbDatabase::layoutDictionaryId() const {
  // Answers from the id stored in the header and makes no lookup of its own, unlike
  // getLayoutDictionary, which searches the root dictionary and can add the entry.
  const QVDbObjectId cached = headerOf(this).m_LayoutDictionaryId;
  if (cached.isErased())
    QV_NOT_IMPLEMENTED("layoutDictionaryId");
  return cached;
}

QVDB::ErrorStatus QVDbDatabase::getLayoutDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode) {
  // Creation is always asked for, so even an open for read may add an empty layout dictionary. The
  // null says that this caller does not need to know whether that happened.
  return implOf(this)->getLayoutDictionary(dictionary, mode, true, nullptr);
}

QVDbObjectId QVDbDatabase::getSectionManager() const {
  // The untyped open with a dynamic_cast turns a missing root, or one of another class, into a
  // null id, where rootOf would throw. Nothing is cached or created, and the entry's id is
  // returned without the entry being opened.
  auto* root = dynamic_cast<QVDbDictionary*>(getNamedObjectsDictionaryId().safeOpenObject(QVDB::kForRead));
  QVDbObjectId id;
  if (root == nullptr || root->getAt(Names::kAcadSectionManager, id) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

QVDB::ErrorStatus QVDbDatabase::getGroupDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getGroupDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getMLStyleDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getMLStyleDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getPlotStyleNameDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getPlotStyleNameDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getMaterialDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getMaterialDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getVisualStyleDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getVisualStyleDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getColorDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getColorDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getScaleListDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getScaleListDictionary");
}
QVDB::ErrorStatus QVDbDatabase::getPlotSettingsDictionary(QVDbDictionary*&, QVDB::OpenMode) {
  QV_NOT_IMPLEMENTED("getPlotSettingsDictionary");
}
QVDbObjectId QVDbDatabase::materialDictionaryId() const { QV_NOT_IMPLEMENTED("materialDictionaryId"); }
QVDbObjectId QVDbDatabase::scaleListDictionaryId() const { QV_NOT_IMPLEMENTED("scaleListDictionaryId"); }
QVDbObjectId QVDbDatabase::plotSettingsDictionaryId() const { QV_NOT_IMPLEMENTED("plotSettingsDictionaryId"); }

// --- on the implementation

QVDB::ErrorStatus QVDbDatabaseImpl::getLayoutDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode,
                                                        bool createIfNotFound, bool* created) {
  // Reported through `created`, so that the caller knows the dictionary is new and empty: ReadFile
  // sets up layouts only in that case.
  bool made = false;
  QVDbObjectId& cache = m_LayoutDictionaryId;
  if (!cache.isValid()) {
    auto* root = m_NamedObjectsDictId.safeOpenObject<QVDbDictionary>(QVDB::kForRead);
    if (root == nullptr)
      throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
    QVDbObjectId found;
    // On failure the cache keeps its value, and the check that follows finds it unusable.
    if (root->getAt(Names::kAcadLayout, found) == QVDB::eOk)
      cache = found;
    // An entry of that name that is no dictionary gives way to a new one:
    // every layout operation needs the dictionary.
    const bool usable = cache.openObject<QVDbDictionary>() != nullptr;
    if (!usable && createIfNotFound) {
      // Stored under the same key. If the entry named, say, a material, the probe above gives
      // null, a new dictionary takes the key, and `made` becomes true. Without createIfNotFound
      // the cache keeps the material's id and the open below fails with eNotInitializedYet.
      cache = addToRoot(root, Names::kAcadLayout);
      made = !cache.isNull();
    }
  }
  // Opened anew in the caller's mode, since the probe above only asked whether the id names a
  // dictionary. This also serves the path where the cache was valid from the start.
  dictionary = cache.openObject<QVDbDictionary>(mode);
  if (created != nullptr)
    *created = made;
  return dictionary != nullptr ? QVDB::eOk : QVDB::eNotInitializedYet;
}

QVDbObjectId QVDbDatabaseImpl::getMLStyleDictionaryId(bool createIfNotFound) {
  QVDbObjectId& cache = m_MLineStyleDictionaryId;
  if (!cache.isErased())
    return cache;
  auto* root = m_NamedObjectsDictId.safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  if (root == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  QVDbObjectId found;
  if (root->getAt(Names::kAcadMLineStyle, found) == QVDB::eOk)
    cache = found;
  // Covers both an absent key and a key whose dictionary is erased. "Standard" is added only to a
  // dictionary made here; one found in the drawing is returned as it is, whatever styles it holds.
  if (cache.isErased() && createIfNotFound) {
    cache = addToRoot(root, Names::kAcadMLineStyle);
    if (auto* styles = cache.openObject<QVDbDictionary>(QVDB::kForWrite)) {
      // The new style belongs to this pointer until the dictionary takes it; handOver then
      // releases it, or it is freed at the end of the block if setAt did not take it. It is built
      // with the database's ByLayer linetype id.
      std::unique_ptr<QVDbMlineStyle> standard(QVDbUtils::createDefaultMlineStyle(getLinetypeByLayerId()));
      handOver(standard, [&](QVDbMlineStyle* raw) { return styles->setAt(Names::kStandard, raw); });
    }
  }
  return cache;
}

// --- other operations

QVDB::ErrorStatus QVDbDatabase::setThumbnailImage(const QVDB::QVThumbnailImage& image) {
  return implOf(this)->setThumbnailImage(image);
}

// Changes nothing in the database and answers eOk whatever the argument.
QVDB::ErrorStatus QVDbDatabase::updateExt(bool) { return QVDB::eOk; }

QVDB::ErrorStatus QVDbDatabase::thumbnailBitmap(QVDB::BinaryData&) const { QV_NOT_IMPLEMENTED("thumbnailBitmap"); }

QVDB::ErrorStatus QVDbDatabase::setThumbnailBitmap(QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("setThumbnailBitmap"); }

QVDB::String QVDbDatabase::classDxfName(const QVRxClass*) const { QV_NOT_IMPLEMENTED("classDxfName"); }

bool QVDbDatabase::hasClass(const QVRxClass*) const { QV_NOT_IMPLEMENTED("hasClass"); }

QVDB::ErrorStatus QVDbDatabase::reclaimMemoryFromErasedObjects(const QVDbObjectIdArray&) {
  QV_NOT_IMPLEMENTED("reclaimMemoryFromErasedObjects");
}
