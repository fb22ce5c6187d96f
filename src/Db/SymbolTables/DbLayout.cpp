#include <QV/Db/DbLayout.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "SymbolTables/LayoutBlocks.h"

#include <cwchar>
#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 82;
constexpr wchar_t kDxfName[] = L"LAYOUT";
constexpr int kClassDwgVersion = 22;
constexpr int kClassMaintenance = 42;
constexpr unsigned kCustomFlags = 259;
// A generated name fits this many wide characters, the terminator
// included.
constexpr size_t kGeneratedNameRoom = 30;

QVDB::String className() {
  QVDB::String name(L"AcDb");
  name += L"Layout";
  return name;
}

QVDbLayoutImpl* impl(const QVDbLayout* layout) { return QVDbLayoutImpl::getImpl(layout); }

}  // namespace

QVDbLayout::QVDbLayout() : QVDbPlotSettings(new QVDbLayoutImpl) {}

QVDbLayout::~QVDbLayout() = default;

QVRxObject* QVDbLayout::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbPlotSettings>(this, protocol);
}

QVRxClass* QVDbLayout::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLayout::subClose() {
  QVDbPlotSettings::subClose();
  return QVDB::eOk;
}

QVDbObjectId QVDbLayout::getBlockTableRecordId() const { return impl(this)->getBlockTableRecordId(); }

QVDB::String QVDbLayout::getLayoutName() const { return impl(this)->m_layoutName; }

int QVDbLayout::getTabOrder() const { return impl(this)->m_tabOrder; }

void QVDbLayout::setTabOrder(int order) { impl(this)->m_tabOrder = order; }

bool QVDbLayout::getTabSelected() const { return (impl(this)->m_layoutState & QVDbLayoutImpl::kTabSelected) != 0; }

void QVDbLayout::setTabSelected(bool selected) {
  std::uint16_t& state = impl(this)->m_layoutState;
  state = static_cast<std::uint16_t>(selected ? (state | QVDbLayoutImpl::kTabSelected)
                                              : (state & ~QVDbLayoutImpl::kTabSelected));
}

QVDbObjectIdArray QVDbLayout::getViewportArray() const { return impl(this)->getViewportArray(); }

QVDbObjectId QVDbLayout::activeViewportId() const { return impl(this)->activeViewportId(); }

QVDB::ErrorStatus QVDbLayout::setActiveViewportId(QVDbObjectId id) {
  impl(this)->setActiveViewportId(id);
  return QVDB::eOk;
}

QVDbObjectId QVDbLayout::overallVportId() const {
  const QVDbLayoutImpl* data = impl(this);
  data->validateLists();
  return data->m_viewports.empty() ? QVDbObjectId() : data->m_viewports[0];
}

QVDB::ErrorStatus QVDbLayout::setLayoutName(const QVDB::String& name) {
  QVDbLayoutImpl* data = impl(this);
  if (data->isModelLayout())
    throw std::logic_error(QVDB::DbMessages::kRenameIsModelSpace);
  if (QVDbDatabase* db = database()) {
    if (!QVDbLayoutImpl::isValidLayoutName(name, db))
      throw std::logic_error(QVDB::DbMessages::kRenameInvalidLayoutName);
    if (!data->m_layoutName.isEmpty()) {
      const QVDbObjectId dictionaryId = db->getLayoutDictionaryId(false);
      if (!dictionaryId.isNull() && dictionaryId == ownerId()) {
        auto* dictionary = dictionaryId.openObject<QVDbDictionary>(QVDB::kForWrite);
        if (dictionary != nullptr && dictionary->has(objectId()) && !dictionary->setName(data->m_layoutName, name))
          throw std::logic_error(QVDB::DbMessages::kRenameLayoutAlreadyExists);
      }
    }
  }
  data->m_layoutName = name;
  return QVDB::eOk;
}

void QVDbLayout::addToLayoutDict(QVDbDictionary* dictionary) {
  unsigned n = dictionary->numEntries();
  while (dictionary->has(impl(this)->m_layoutName)) {
    wchar_t name[kGeneratedNameRoom];
    std::swprintf(name, kGeneratedNameRoom, L"Layout%d", static_cast<int>(n));
    setLayoutName(QVDB::String(name));
    ++n;
  }
  dictionary->setAt(impl(this)->m_layoutName.c_str(), this);
  setTabOrder(static_cast<int>(dictionary->numEntries()) - 1);
}

void QVDbLayout::addToLayoutDict(QVDbDatabase* database, QVDbObjectId block) {
  auto* dictionary = database->getLayoutDictionaryId(true).safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::BaseMessages::kFileNeedsRecovery);
  addToLayoutDict(dictionary);
  impl(this)->m_blockTableRecordId = block;
  QVDbLayoutBlocks::current().setLayoutId(block, objectId());
}

QVDB::ErrorStatus QVDbLayout::setBlockTableRecordId(QVDbObjectId) { QV_NOT_IMPLEMENTED("setBlockTableRecordId"); }

void* QVDbLayout::thumbnailBitmap() const { QV_NOT_IMPLEMENTED("thumbnailBitmap"); }

void QVDbLayout::setThumbnailBitmap(void*) { QV_NOT_IMPLEMENTED("setThumbnailBitmap"); }

unsigned QVDbLayout::subSetAttributes(QVGiDrawableTraits*) { QV_NOT_IMPLEMENTED("subSetAttributes"); }

void QVDbLayout::subViewportDraw(QVGiViewportDraw*) { QV_NOT_IMPLEMENTED("subViewportDraw"); }

bool QVDbLayout::subWorldDraw(QVGiWorldDraw*) { QV_NOT_IMPLEMENTED("subWorldDraw"); }

QVDB::ErrorStatus QVDbLayout::getGeomExtents(QVGeExtents3d&) const { QV_NOT_IMPLEMENTED("getGeomExtents"); }

bool QVDbLayout::annoAllVisible() const { QV_NOT_IMPLEMENTED("annoAllVisible"); }

void QVDbLayout::setAnnoAllVisible(bool) { QV_NOT_IMPLEMENTED("setAnnoAllVisible"); }

QVDB::ErrorStatus QVDbLayout::getExtents(QVGePoint3d&, QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getExtents"); }

QVDB::ErrorStatus QVDbLayout::getExtents(QVGeExtents3d&) const { QV_NOT_IMPLEMENTED("getExtents"); }

QVDB::ErrorStatus QVDbLayout::getLayoutName(wchar_t*&) const { QV_NOT_IMPLEMENTED("getLayoutName"); }

QVDB::ErrorStatus QVDbLayout::getLimits(QVGePoint2d&, QVGePoint2d&) const { QV_NOT_IMPLEMENTED("getLimits"); }

QVDB::ErrorStatus QVDbLayout::getLimits(QVGeExtents2d&) const { QV_NOT_IMPLEMENTED("getLimits"); }

QVDB::ErrorStatus QVDbLayout::getName(QVDB::String&) const { QV_NOT_IMPLEMENTED("getName"); }

QVDB::ErrorStatus QVDbLayout::getPreviewImage(QVDB::BinaryData&) const { QV_NOT_IMPLEMENTED("getPreviewImage"); }

QVDB::ErrorStatus QVDbLayout::getThumbnail(QVDB::BinaryData&) const { QV_NOT_IMPLEMENTED("getThumbnail"); }

QVDB::ErrorStatus QVDbLayout::initialize(QVDbObjectId*) { QV_NOT_IMPLEMENTED("initialize"); }

QVDB::ErrorStatus QVDbLayout::setPreviewImage(const QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("setPreviewImage"); }

QVDB::ErrorStatus QVDbLayout::setThumbnail(const QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("setThumbnail"); }

QVRxClass* QVDbLayout::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLayout::pseudoConstructor() { return new QVDbLayout; }

void QVDbLayout::rxInit() {
  initEntry(kDwgType, QVDbPlotSettings::desc(), &QVDbLayout::pseudoConstructor, className(), kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(kClassDwgVersion),
            static_cast<QVDB::MaintenanceReleaseVersion>(kClassMaintenance), 0, kCustomFlags);
}

void QVDbLayout::rxUninit() { uninitEntry(kDwgType); }
