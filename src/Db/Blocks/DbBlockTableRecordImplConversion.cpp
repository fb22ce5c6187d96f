// What the block table record does beyond its data and filing: the block
// references that insert it, its external-reference status, what it changes
// on itself after a load and before a save, its extents and its drawing.
#include "Blocks/DbBlockTableRecordImpl.h"

#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBTROptLayersCheck.h"
#include "Blocks/DbBlockTableImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbXrefHolderImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Entity/ColorByIndex.h"
#include "Entity/EntityImpl.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kDesignCenterData[] = L"DesignCenter Data";
constexpr wchar_t kSectionOpen[] = L"{";
constexpr wchar_t kSectionClose[] = L"}";
constexpr wchar_t kBlockDataDictionary[] = L"AcDbBlockTableRecordData";
constexpr wchar_t kBlockDataXrecord[] = L"Edit";
constexpr wchar_t kBlockRefsEntry[] = L"ACAD_BLKREFS";
constexpr wchar_t kUnloadEntry[] = L"ACAD_UNLOAD";
constexpr wchar_t kEnhancedBlockEntry[] = L"ACAD_ENHANCEDBLOCK";
constexpr wchar_t kTrueNameApp[] = L"AcDbDynamicBlockTrueName";
constexpr wchar_t kTrueNameApp2[] = L"AcDbDynamicBlockTrueName2";
constexpr wchar_t kBlockRepTagApp[] = L"AcDbBlockRepBTag";
constexpr wchar_t kLayoutClass[] = L"AcDbLayout";
constexpr wchar_t kModelSpaceName[] = L"*Model_Space";

constexpr QVDB::AcDbDwgVersion kCurrentVersion = QVDB::kDHL_1032;
// Version codes of the conversions.
constexpr int kLastUnsupportedLoad = 19;
constexpr int kLastR14 = 21;
constexpr int kFirstR14 = 20;
constexpr int kLastR2004 = 25;
constexpr int kLastR2007 = 27;
// The least transparency word of a value of its own.
constexpr std::uint32_t kFirstTransparencyWord = 0x01000000u;
// An item that names an object by its handle.
constexpr int kHandleCode = 1005;
// The deepest nesting of blocks drawn; deeper blocks are not drawn.
constexpr unsigned kMaxDrawDepth = 64;

thread_local unsigned t_drawDepth = 0;

unsigned long long handleOf(const QVDbObjectId& id) {
  return static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle()));
}

resbuf* stringItem(int code, const wchar_t* text) { return ResBufHelper::newString(code, QVDB::String(text)); }
resbuf* shortItem(int code, short value) { return ResBufHelper::newInt16(code, value); }

// The five items of the insert units' section.
resbuf* insertUnitsSection(short units) {
  resbuf* head = stringItem(1000, kDesignCenterData);
  resbuf* tail = ResBufHelper::setNext(head, stringItem(1002, kSectionOpen));
  tail = ResBufHelper::setNext(tail, shortItem(1070, 1));
  tail = ResBufHelper::setNext(tail, shortItem(1070, units));
  ResBufHelper::setNext(tail, stringItem(1002, kSectionClose));
  return head;
}

// The item that holds the units in a section found at `start`, when the
// section has the expected codes.
resbuf* unitsItem(resbuf* start) {
  resbuf* open = start != nullptr ? start->next : nullptr;
  resbuf* version = open != nullptr ? open->next : nullptr;
  resbuf* units = version != nullptr ? version->next : nullptr;
  if (open == nullptr || version == nullptr || units == nullptr || open->restype != 1002 ||
      version->restype != 1070 || units->restype != 1070)
    return nullptr;
  return units;
}

QVDbDictionary* openDictionary(const QVDbObjectId& id, QVDB::OpenMode mode) {
  if (id.isNull() || id.isErased())
    return nullptr;
  return dynamic_cast<QVDbDictionary*>(id.openObject(mode));
}

// Erases the entry's object and removes the entry; false without one.
bool dropEntry(QVDbDictionary* dictionary, const wchar_t* key) {
  QVDbObjectId id;
  if (dictionary->getAt(key, id) != QVDB::eOk)
    return false;
  if (auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite)))
    object->erase(true);
  dictionary->remove(key);
  return true;
}

// The layout classes: the registered one, or a proxy of it.
bool isLayoutObject(QVDbObject* object) {
  if (object == nullptr)
    return false;
  if (QVRxClass* layout = dwgClassMapDesc(kLayoutClass); layout != nullptr && object->isKindOf(layout))
    return true;
  if (object->isA() != nullptr && object->isA()->name() == kLayoutClass)
    return true;
  const QVProxyStuff* proxy = QVDbObjectImpl::getImpl(object)->getProxyStuff();
  return proxy != nullptr && proxy->originalClass() != nullptr && proxy->originalClass()->name() == kLayoutClass;
}

QVDbBlockTable* blockTableOf(QVDbDatabase* db) {
  if (db == nullptr)
    return nullptr;
  return dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(db)->getBlockTableId().openObject(QVDB::kForRead));
}

// Sets a flag of the record for the length of a scope.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { m_flag = false; }

 private:
  bool& m_flag;
};

class ScopedDepth {
 public:
  ScopedDepth() { ++t_drawDepth; }
  ScopedDepth(const ScopedDepth&) = delete;
  ScopedDepth& operator=(const ScopedDepth&) = delete;
  ~ScopedDepth() { --t_drawDepth; }
};

}  // namespace

// ============================================================ references

bool QVDbBlockTableRecordImpl::addReferenceId(const QVDbObjectId& id) {
  if (id.isNull())
    return false;
  m_BlockRefIds.push_back(id);
  m_status |= kStatusReferenceAdded;
  return true;
}

void QVDbBlockTableRecordImpl::removeReferenceId(const QVDbObjectId& id) {
  unsigned index = 0;
  if (id.isNull() || m_BlockRefIds.empty() || !m_BlockRefIds.find(id, index))
    return;
  // A resident record drops the entry, so that a reference moved to
  // another block is listed there alone; outside a database the list keeps
  // its length.
  if (!objectId().isNull())
    m_BlockRefIds.erase(m_BlockRefIds.begin() + index);
  else
    m_BlockRefIds[index] = QVDbObjectId();
}

bool QVDbBlockTableRecordImpl::containsReferenceId(const QVDbObjectId& id) const {
  return !id.isNull() && m_BlockRefIds.contains(id);
}

void QVDbBlockTableRecordImpl::getBlockReferenceIds(QVDbObjectIdArray& ids, bool directOnly, bool) const {
  ids.clear();
  if (directOnly) {
    for (const QVDbObjectId& id : m_BlockRefIds)
      if (!id.isNull() && !id.isErased())
        ids.push_back(id);
    return;
  }
  // The blocks whose references are wanted, growing outward: the owner of
  // each reference is the block that contains it.
  std::vector<const QVDbBlockTableRecordImpl*> work = {this};
  std::vector<QVDbObjectId> seen = {objectId()};
  for (size_t i = 0; i < work.size(); ++i) {
    for (const QVDbObjectId& id : work[i]->m_BlockRefIds) {
      if (id.isNull() || id.isErased())
        continue;
      ids.push_back(id);
      auto* reference = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
      const QVDbObjectId owner = reference != nullptr ? reference->ownerId() : QVDbObjectId();
      if (owner.isNull() || std::find(seen.begin(), seen.end(), owner) != seen.end())
        continue;
      seen.push_back(owner);
      if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(owner.openObject(QVDB::kForRead)))
        work.push_back(getImpl(block));
    }
  }
}

QVDB::XrefStatus QVDbBlockTableRecordImpl::xrefStatus() const {
  if (!isXRef())
    return QVDB::kXrfNotAnXref;
  if (flag(kXrefUnloaded))
    return QVDB::kXrfUnloaded;
  if (isXrefResolved())
    return QVDB::kXrfResolved;
  if (flag(kXrefFileNotFound))
    return QVDB::kXrfFileNotFound;
  if (isReferenced())
    return QVDB::kXrfUnresolved;
  for (const QVDbObjectId& id : m_BlockRefIds)
    if (!id.isNull() && !id.isErased())
      return QVDB::kXrfUnresolved;
  return QVDB::kXrfUnreferenced;
}

// ============================================================ block data

short QVDbBlockTableRecordImpl::getBlockInsertUnits(QVDbObject*) const {
  const ResBufChain chain(xData(QVSymbolUtilities::regAppAcadName().c_str()));
  resbuf* start = nullptr;
  resbuf* before = nullptr;
  short units = 0;
  if (chain && QVDbUtils::FindStartOfSection(chain.get(), start, before, QVDB::String(kDesignCenterData), 1000)) {
    if (const resbuf* item = unitsItem(start))
      units = ResBufHelper::getInt16(item);
  }
  return units;
}

QVDB::ErrorStatus QVDbBlockTableRecordImpl::setBlockInsertUnits(QVDbObject* object) {
  ResBufChain chain(xData(QVSymbolUtilities::regAppAcadName().c_str()));
  resbuf* start = nullptr;
  resbuf* before = nullptr;
  if (!chain) {
    chain.reset(stringItem(1001, QVSymbolUtilities::regAppAcadName().c_str()));
    chain->next = insertUnitsSection(m_InsertUnits);
  } else if (QVDbUtils::FindStartOfSection(chain.get(), start, before, QVDB::String(kDesignCenterData), 1000)) {
    if (resbuf* item = unitsItem(start))
      ResBufHelper::setInt16(item, m_InsertUnits);
  } else {
    ResBufHelper::insert(chain.get(), insertUnitsSection(m_InsertUnits));
  }
  return object->setXData(chain.get());
}

void QVDbBlockTableRecordImpl::takeBlockInsertUnitsSection(QVDbObject* object) {
  const ResBufChain chain(xData(QVSymbolUtilities::regAppAcadName().c_str()));
  resbuf* start = nullptr;
  resbuf* before = nullptr;
  // The head is the application's name, never the section.
  if (!chain || !QVDbUtils::FindStartOfSection(chain.get(), start, before, QVDB::String(kDesignCenterData), 1000) ||
      before == nullptr)
    return;
  resbuf* units = unitsItem(start);
  resbuf* close = units != nullptr ? units->next : nullptr;
  if (close == nullptr || close->restype != 1002)
    return;
  before->next = close->next;
  close->next = nullptr;
  relRb(start);
  object->setXData(chain.get());
}

void QVDbBlockTableRecordImpl::saveBlockTableRecordData() {
  if (m_Explodable && m_BlockScaling == 0)
    return;
  if (createExtensionDictionary() != QVDB::eOk)
    return;
  QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForWrite);
  if (extension == nullptr)
    return;
  QVDbObject* found = nullptr;
  extension->getAt(kBlockDataDictionary, found, QVDB::kForWrite);
  auto* data = dynamic_cast<QVDbDictionary*>(found);
  if (data == nullptr) {
    data = new QVDbDictionary;
    if (extension->setAt(kBlockDataDictionary, data).isNull()) {
      delete data;
      return;
    }
  } else if (data->numEntries() == 0 || (data->numEntries() == 1 && data->has(QVDB::String(kBlockDataXrecord)))) {
    // The read takes the dictionary away with the data it holds alone.
    QVDbDatabaseImpl::leftOutByVersionOf(data);
  }
  found = nullptr;
  data->getAt(kBlockDataXrecord, found, QVDB::kForWrite);
  auto* edit = dynamic_cast<QVDbXrecord*>(found);
  if (edit != nullptr) {
    // The read takes the record the save fills as the block's data.
    QVDbDatabaseImpl::leftOutByVersionOf(edit);
  } else {
    edit = new QVDbXrecord;
    if (data->setAt(kBlockDataXrecord, edit).isNull()) {
      delete edit;
      return;
    }
  }
  const ResBufChain chain(shortItem(1070, 0));
  ResBufHelper::setNext(ResBufHelper::setNext(chain.get(), shortItem(1070, m_BlockScaling)),
                        shortItem(1070, m_Explodable ? 1 : 0));
  edit->setFromRbChain(*chain);
}

void QVDbBlockTableRecordImpl::readBlockTableRecordData() {
  QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForWrite);
  if (extension == nullptr)
    return;
  QVDbObject* found = nullptr;
  extension->getAt(kBlockDataDictionary, found, QVDB::kForWrite);
  auto* data = dynamic_cast<QVDbDictionary*>(found);
  if (data == nullptr)
    return;
  found = nullptr;
  data->getAt(kBlockDataXrecord, found, QVDB::kForWrite);
  auto* edit = dynamic_cast<QVDbXrecord*>(found);
  if (edit == nullptr)
    return;
  const ResBufChain chain = rbChainOf(*edit);
  const resbuf* scaling = chain ? chain->next : nullptr;
  const resbuf* explodable = scaling != nullptr ? scaling->next : nullptr;
  if (scaling != nullptr)
    m_BlockScaling = static_cast<std::uint8_t>(ResBufHelper::getInt16(scaling));
  if (explodable != nullptr)
    m_Explodable = ResBufHelper::getInt16(explodable) != 0;
  edit->erase(true);
  data->remove(kBlockDataXrecord);
  // The dictionary that held nothing else goes with it, as the extension
  // dictionary that this conversion empties does.
  if (data->numEntries() == 0) {
    data->erase(true);
    extension->remove(kBlockDataDictionary);
  }
  m_removedOnLoad = true;
}

// ============================================================ load and save

void QVDbBlockTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                             QVDB::AcDbDwgVersion version) {
  makeMissingMarkers();
  if (version <= kLastUnsupportedLoad)
    QV_NOT_IMPLEMENTED("convertOnLoad");
  m_removedOnLoad = false;
  if (version <= kLastR14) {
    if (QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForWrite)) {
      bool found = dropEntry(extension, kBlockRefsEntry);
      if (isXRef() && extension->has(QVDB::String(kUnloadEntry))) {
        setUnloaded(true);
        found = dropEntry(extension, kUnloadEntry) || found;
      }
      if (found) {
        m_removedOnLoad = true;
        releaseExtensionDictionary();
      }
    }
  }
  if (version <= kLastR2004) {
    readBlockTableRecordData();
    m_InsertUnits = getBlockInsertUnits(object);
    takeBlockInsertUnitsSection(object);
  }
  QVDbSymbolTableRecordImpl::convertOnLoad(object, type, version);
  QVDbDatabase* db = database();
  if (db == nullptr || objectId().isNull())
    return;
  if (!QVDbDatabaseImpl::getImpl(db)->isPerObjectConverting())
    convertSubents(object, type, version);
  // An extension dictionary that the file gave empty stays; one that this
  // conversion emptied goes.
  if (m_removedOnLoad)
    object->releaseExtensionDictionary();
  if (!m_LayoutId.isNull() && !isLayoutObject(dynamic_cast<QVDbObject*>(m_LayoutId.openObject(QVDB::kForRead))))
    m_LayoutId = QVDbObjectId();
}

void QVDbBlockTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                             QVDB::AcDbDwgVersion version) {
  // An R14 save shortens the name first; a dynamic block keeps the whole
  // name as its true name.
  const QVDB::String named = storedName();
  QVDbSymbolTableRecordImpl::convertOnSave(object, type, version);
  if (type == QVDB::kDxf && version <= kLastUnsupportedLoad)
    QV_NOT_IMPLEMENTED("convertOnSave");
  makeMissingMarkers();
  // An R14 record has no form for the preview. Its want of a place for the
  // description shows in the block's begin, which a DXF file gives it in,
  // and which is named below.
  if (version <= kLastR14 && !m_PreviewData.empty())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  // Nor for the layout: the read takes it from the layout's link to its
  // block, which a broken link does not give back.
  if (type == QVDB::kDwg && version <= kLastR14 && !m_LayoutId.isNull()) {
    const auto* layout = dynamic_cast<const QVDbLayout*>(m_LayoutId.openObject(QVDB::kForRead));
    if (layout == nullptr || layout->getBlockTableRecordId() != objectId())
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  // The block's begin and end go through no conversion of their own. A
  // DXF block's begin, which files the record's flags, gives it the flag of
  // attribute definitions as the read meets them; a DWG read takes the
  // record's.
  // An R14 DWG file holds neither a lineweight for them (they carry no
  // section of it) nor the description the begin's record shows.
  // An R14 DXF begin of the model or paper space block has an empty path.
  // Nor does a file before AC1018 hold their true colour or transparency:
  // without a section of them they come back as the colour's index.
  const auto colourLost = [version](const QVDbEntity* marker) {
    return QVDB::colorLostBy(version, marker->color()) ||
           (version < QVDB::kFirstWholeColorVersion && marker->transparency().value() >= kFirstTransparencyWord);
  };
  if (type != QVDB::kDwg) {
    const bool flagKept = hasAttributes() == holdsAttributeDefinition();
    QVDbDatabase* db = database();
    const bool layoutBlock = db != nullptr && !objectId().isNull() &&
                             (objectId() == QVSymbolUtilities::blockModelSpaceId(db) ||
                              objectId() == QVSymbolUtilities::blockPaperSpaceId(db));
    const bool pathKept = version > kLastR14 || !layoutBlock || fileDependency().fileName().isEmpty();
    for (const QVDbObjectId& id : {m_BlockBeginId, m_BlockEndId})
      if (auto* marker = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead)))
        if (!QVDbEntityImpl::getImpl(marker)->dxfKeepsLineWeight() || colourLost(marker) ||
            (id == m_BlockBeginId && (!flagKept || !pathKept)))
          QVDbDatabaseImpl::leftOutByVersionOf(marker);
  } else {
    for (const QVDbObjectId& id : {m_BlockBeginId, m_BlockEndId})
      if (auto* marker = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead)))
        if (colourLost(marker) ||
            (version <= kLastR14 &&
             (QVDbEntityImpl::getImpl(marker)->lineWeightIndex() != QVDbEntityImpl::kLineWeightByLayerIndex ||
              (id == m_BlockBeginId && !m_Description.isEmpty()))))
          QVDbDatabaseImpl::leftOutByVersionOf(marker);
  }
  const QVDB::String plain = storedName();
  const bool layoutName = QVSymbolUtilities::isBlockModelSpaceName(plain, kCurrentVersion) ||
                          QVSymbolUtilities::isBlockPaperSpaceName(plain, kCurrentVersion);
  // An anonymous block's data travel so too (a dimension's block of an
  // older file has them): the read takes them back.
  // A layout block's do not, and come back as the defaults.
  if (version >= kFirstR14 && version <= kLastR2004 && !layoutName) {
    saveBlockTableRecordData();
    if (m_InsertUnits != 0)
      setBlockInsertUnits(object);
  } else if (version >= kFirstR14 && version <= kLastR2004 &&
             (!m_Explodable || m_BlockScaling != 0 || m_InsertUnits != 0)) {
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  if (version <= kLastR2007 && !isAnonymous() && m_LayoutId.isNull() &&
      !QVSymbolUtilities::isBlockModelSpaceName(plain, kCurrentVersion)) {
    QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForRead);
    if (extension != nullptr && extension->has(QVDB::String(kEnhancedBlockEntry)))
      makeDynamicBlockAnonymous(object, named);
  }
  if (isXRef()) {
    if (version <= kLastR14 && isUnloaded() && object->createExtensionDictionary() == QVDB::eOk) {
      if (QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForWrite)) {
        QVRxClass* cls = QVDbIdBuffer::desc();
        auto* marker = cls != nullptr ? dynamic_cast<QVDbObject*>(cls->create()) : nullptr;
        if (marker != nullptr && extension->setAt(kUnloadEntry, marker).isNull())
          delete marker;
      }
    }
  } else if (!isOverlaid()) {
    deconvertSubents(object, type, version);
  }
}

bool QVDbBlockTableRecordImpl::holdsAttributeDefinition() const {
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (newIterator(raw, true, true) != QVDB::eOk || raw == nullptr)
    return false;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead, false) == QVDB::eOk &&
        dynamic_cast<QVDbAttributeDefinition*>(entity) != nullptr)
      return true;
  }
  return false;
}

bool QVDbBlockTableRecordImpl::dxfKeepsNameOtherwise() const {
  if (isAnonymous() || !m_LayoutId.isNull() || QVSymbolUtilities::isBlockModelSpaceName(storedName(), kCurrentVersion))
    return false;
  QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForRead);
  if (extension == nullptr || !extension->has(QVDB::String(kEnhancedBlockEntry)))
    return false;
  ResBufChain chain(xData(kTrueNameApp));
  if (!chain)
    chain.reset(xData(kTrueNameApp2));
  return chain && chain->next != nullptr;
}

void QVDbBlockTableRecordImpl::makeDynamicBlockAnonymous(QVDbObject* object, const QVDB::String& named) {
  ResBufChain chain(xData(kTrueNameApp));
  if (!chain)
    chain.reset(xData(kTrueNameApp2));
  // Without the true name kept beside it the block keeps its name.
  resbuf* trueName = chain ? chain->next : nullptr;
  if (trueName == nullptr)
    return;
  const QVDB::String* kept = ResBufHelper::getString(trueName);
  if (kept == nullptr || *kept != named) {
    resbuf* replaced = stringItem(1000, named.c_str());
    replaced->next = trueName->next;
    chain->next = replaced;
    trueName->next = nullptr;
    relRb(trueName);
    setXData(chain.get());
  }
  auto* record = static_cast<QVDbBlockTableRecord*>(object);
  if (record->setName(QVDB::String(L"*U")) != QVDB::eOk)
    return;
  auto* table = dynamic_cast<QVDbBlockTable*>(ownerId().openObject(QVDB::kForWrite, true));
  if (table != nullptr)
    QVDbBlockTableImpl::getImpl(table)->rememberRenamedForSave(objectId(), named);
}

bool QVDbBlockTableRecordImpl::restoreDynamicBlockName(QVDbObject* object) {
  if (!isAnonymous() || !m_LayoutId.isNull())
    return false;
  QVDbDictionary* extension = openDictionary(extensionDictionary(), QVDB::kForRead);
  if (extension == nullptr || !extension->has(QVDB::String(kEnhancedBlockEntry)))
    return false;
  ResBufChain chain(xData(xDataApplicationName(kTrueNameApp).c_str()));
  if (!chain)
    chain.reset(xData(xDataApplicationName(kTrueNameApp2).c_str()));
  const resbuf* item = chain ? chain->next : nullptr;
  const QVDB::String* kept = item != nullptr && item->restype == 1000 ? ResBufHelper::getString(item) : nullptr;
  const QVDB::String trueName = kept != nullptr ? *kept : QVDB::String();
  // The anonymous copies of a dynamic block name their definition by
  // handle and hold no block definition of their own.
  if (trueName.isEmpty() || trueName.c_str()[0] == L'*')
    return false;
  auto* table = dynamic_cast<QVDbBlockTable*>(ownerId().openObject(QVDB::kForRead));
  if (table == nullptr || table->has(trueName.c_str()))
    return false;
  return static_cast<QVDbBlockTableRecord*>(object)->setName(trueName) == QVDB::eOk;
}

// ============================================================ annotation

bool QVDbBlockTableRecordImpl::isAnnotative() const {
  QVDbDatabase* db = database();
  if (!isAnonymous() || db == nullptr)
    return isAnnotativeByXData();
  const ResBufChain chain(xData(kBlockRepTagApp));
  const resbuf* last = ResBufHelper::findLast(chain.get());
  bool answer = isAnnotativeByXData();
  if (last != nullptr && last->restype == kHandleCode) {
    QVDbObjectId id;
    db->getAcDbObjectId(id, false, ResBufHelper::getHandle(last));
    if (auto* definition = dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead)))
      answer = getImpl(definition)->isAnnotativeByXData();
  }
  return answer;
}

// ============================================================ extents

QVDB::ErrorStatus QVDbBlockTableRecordImpl::getGeomExtents(QVGeExtents3d& extents, unsigned flags) {
  if ((m_status & kStatusExtentsBusy) != 0)
    return QVDB::eInvalidExtents;
  struct Busy {
    StatusBits& status;
    explicit Busy(StatusBits& s) : status(s) { status |= kStatusExtentsBusy; }
    ~Busy() { status &= static_cast<StatusBits>(~kStatusExtentsBusy); }
  } busy(m_status);

  QVDbBlockTableRecordIterator* raw = nullptr;
  const QVDB::ErrorStatus status = newIterator(raw, true, true);
  if (status != QVDB::eOk)
    return status;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  extents = QVGeExtents3d();
  if (!it)
    return QVDB::eInvalidExtents;
  QVDbBTROptLayersCheck layers(flags);
  bool any = false;
  for (; !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity, QVDB::kForRead, false) != QVDB::eOk || entity == nullptr)
      continue;
    if (flags != 0 && !layers.check(entity))
      continue;
    QVGeExtents3d own;
    if (entity->getGeomExtents(own) != QVDB::eOk)
      continue;
    extents.addExt(own);
    any = true;
  }
  if (!any)
    return QVDB::eInvalidExtents;
  if (!m_Origin.isEqualTo(QVGePoint3d::kOrigin))
    extents.set(extents.minPoint() - m_Origin.asVector(), extents.maxPoint() - m_Origin.asVector());
  return QVDB::eOk;
}

// ============================================================ drawing

bool QVDbBlockTableRecordImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (draw == nullptr)
    return true;
  if (m_drawing) {
    Log::Get("core")->error(Msg::kBlockDrawnAgainLog, handleOf(objectId()));
    return true;
  }
  if (t_drawDepth >= kMaxDrawDepth) {
    Log::Get("core")->error(Msg::kBlockDrawingTooDeepLog, handleOf(objectId()), kMaxDrawDepth);
    return true;
  }
  ScopedFlag drawing(m_drawing);
  ScopedDepth depth;

  const QVDbBlockTableRecordImpl* source = this;
  if (isXRef()) {
    if (QVDbDatabase* db = database()) {
      const QVDbDatabaseImpl* dbImpl = QVDbDatabaseImpl::getImpl(db);
      // Inside an attached external drawing its own references are not drawn.
      if (dbImpl->xrefHostDatabase() != nullptr && !dbImpl->xrefHostBlockId().isNull()) {
        auto* hostBlock = dynamic_cast<QVDbBlockTableRecord*>(dbImpl->xrefHostBlockId().openObject(QVDB::kForRead));
        if (hostBlock == nullptr || !getImpl(hostBlock)->isOverlaid())
          return true;
      }
    }
    QvDbXrefHolderImpl::load(static_cast<QVDbBlockTableRecord*>(publicObject()));
    QVDbBlockTable* table = blockTableOf(m_pXrefDatabase.get());
    QVDbBlockTableRecord* modelSpace = nullptr;
    if (table == nullptr || table->getAt(kModelSpaceName, modelSpace, QVDB::kForRead) != QVDB::eOk ||
        modelSpace == nullptr)
      return true;
    source = getImpl(modelSpace);
  }
  QVDbBlockTableRecordIterator* raw = nullptr;
  source->newIterator(raw, true, true);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; it && !it->done(); it->step(true, true)) {
    QVDbEntity* entity = nullptr;
    try {
      if (it->getEntity(entity, QVDB::kForRead, false) == QVDB::eOk && entity != nullptr)
        draw->geometry().draw(entity);
    } catch (...) {
      if (entity != nullptr)
        Log::Get("core")->error(Msg::kCantDrawEntityLog, handleOf(entity->objectId()), handleOf(objectId()));
      else
        Log::Get("core")->error(Msg::kCantDrawEntityInBlockLog, handleOf(objectId()));
    }
  }
  return true;
}
