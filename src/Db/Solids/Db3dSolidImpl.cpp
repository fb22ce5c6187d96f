/*
 * Files a 3D solid as three consecutive parts, the common entity data, the modeler geometry and a
 * link to its history object, and stops at the first part that fails. The link is written only
 * from version 26 on. For older files convertOnLoad looks for it in a round-trip record attached
 * to the object, takes it over if the record names this solid, and then drops the record. Saving
 * to an older version reports the link that will be lost.
 */
#include "Solids/Db3dSolidImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiExtCalculator.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Entity/ObjectExtents.h"
#include "SymbolTables/RoundTripSections.h"

#include <cstdint>
#include <exception>

namespace {

constexpr wchar_t kSubclass[] = L"AcDb3dSolid";
constexpr wchar_t kXmlName[] = L"QvDb3dSolid";
// The history link is filed from AC1021's version.
constexpr int kFirstHistoryVersion = 26;
constexpr int kFirstDataStorageVersion = 30;
constexpr int kHistoryGroup = 350;

// The round-trip record of older files: the history id and the handle of
// the solid it belongs to.
constexpr wchar_t kHistorySection[] = L"ACAD_SOLID_HIST";
constexpr wchar_t kHistorySection1[] = L"ACAD_SOLID_HIST1";
constexpr wchar_t kHistorySection2[] = L"ACAD_SOLID_HIST2";

bool isSection(const resbuf* item, const wchar_t* name) {
  // Accepting null here lets the matcher step to the next item and test it in one call, even at
  // the end of the chain.
  if (item == nullptr || item->restype != 102)
    return false;
  const QVDB::String* text = ResBufHelper::getString(item);
  return text != nullptr && *text == name;
}

// The history id the chain names for the solid of `handle`: false, nothing
// found, when the chain is not exactly the record's sequence.
bool historyOfRecord(const resbuf* item, QVDbDatabase* db, std::uint64_t handle, QVDbObjectId& history) {
  if (!isSection(item, kHistorySection))
    return false;
  item = item->next;
  if (item == nullptr || item->restype != 360)
    return false;
  // Kept in a local until the owner has matched, so a failed match leaves the caller's id
  // untouched.
  const QVDbObjectId found = ResBufHelper::getObjectId(item, db);
  item = item->next;
  if (!isSection(item, kHistorySection1))
    return false;
  item = item->next;
  // Only the group code of this item is checked; its value plays no part in the match.
  if (item == nullptr || item->restype != 90)
    return false;
  item = item->next;
  if (!isSection(item, kHistorySection2))
    return false;
  item = item->next;
  if (item == nullptr || item->restype != 90)
    return false;
  // The group holds a signed 32-bit integer, and going through uint32 stops sign extension in the
  // 64-bit comparison. A stored -2147483647 becomes 2147483649 and matches handle 0x80000001.
  const auto owner = static_cast<std::uint32_t>(ResBufHelper::getInt32(item));
  if (owner != handle)
    return false;
  history = found;
  return true;
}

}  // namespace

QVDb3dSolidImpl::QVDb3dSolidImpl() = default;

QVDb3dSolidImpl::~QVDb3dSolidImpl() = default;

QVDb3dSolidImpl* QVDb3dSolidImpl::getImpl(const QVDb3dSolid* solid) {
  // Gives null when the implementation behind the solid is of another type.
  return dynamic_cast<QVDb3dSolidImpl*>(QVDbObjectImpl::getImpl(solid));
}

// ============================================================ filing

QVDB::ErrorStatus QVDb3dSolidImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The DWG stream has no tag for this id, so the version test must mirror the one in
  // dwgOutFields; otherwise the data that follows would be read from the wrong position.
  if (filer->versionFrom(kFirstHistoryVersion))
    m_historyId = filer->ReadHardOwnershipId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dSolidImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionFrom(kFirstHistoryVersion))
    filer->WriteHardOwnershipId(m_historyId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dSolidImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing marker is no error: dxfOutFields leaves it out below version 26, and the id then
  // keeps its present value.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups other than 350 are skipped without complaint, and if 350 occurs twice the last one
  // wins.
  while (!filer->atEOF())
    if (filer->nextItem() == kHistoryGroup)
      m_historyId = filer->ReadObjectId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dSolidImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbModelerGeometryImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->versionFrom(kFirstHistoryVersion)) {
    filer->WriteSubclassMarker(kSubclass);
    filer->WriteObjectId(kHistoryGroup, m_historyId);
  }
  return QVDB::eOk;
}

void QVDb3dSolidImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  // The dump can run without a registered class, in which case the constant name stands in. The
  // history id comes before the modeler geometry here, unlike in the DWG and DXF order.
  const QVRxClass* cls = QVDb3dSolid::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_historyId, L"IdHistory", -1);
  QVDbModelerGeometryImpl::WriteXmlDump(filer);
}

// ============================================================ conversions

void QVDb3dSolidImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  nameRevisionGuid(object, version);
  // An older record holds no history link, and its read gives none.
  if (version < kFirstHistoryVersion && !m_historyId.isNull())
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbEntityImpl::convertOnSave(object, type, version);
  // Refreshed after the base conversion, and only for targets that reach version 30: 29 skips it,
  // 30 does it.
  if (version >= kFirstDataStorageVersion)
    fileDataStorage(object);
}

void QVDb3dSolidImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbModelerGeometryImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  QVDbXrecord* record = QVDB::RoundTrip::findXrecord(object);
  if (record == nullptr)
    return;
  QVDbDatabase* db = database();
  const ResBufChain chain = rbChainOf(*record, db);
  QVDbObjectId history;
  bool found = false;
  try {
    // The record is matched against this object's own handle, so a record that names another
    // solid, for example one carried along by a copy, is not taken over.
    found = historyOfRecord(chain.get(), db, static_cast<std::uint64_t>(objectId().handle()), history);
  } catch (const std::exception&) {
    // Items of unexpected types do not fit the record either.
    found = false;
  }
  // A record that matches but holds a null id still overwrites the member; only the reference
  // below is skipped for it.
  if (found) {
    m_historyId = history;
    QVDbFilerController* controller = db != nullptr ? QVDbDatabaseImpl::getImpl(db)->filerController() : nullptr;
    // The id did not come through the filer's ownership read, so the controller is told about the
    // reference separately, and only for a DWG load.
    if (controller != nullptr && type == QVDB::kDwg && !history.isNull())
      controller->addReference(history, QVDB::kHardOwnershipRef);
  }
  // The record never outlives the load, whatever it held.
  QVDB::RoundTrip::storeRest(object, record, nullptr);
}

// ============================================================ geometry

QVDB::ErrorStatus QVDb3dSolidImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  return getObjectExtents<QVGiTempExtCalc>(publicObject(), extents) ? QVDB::eOk : QVDB::eNullExtents;
}
