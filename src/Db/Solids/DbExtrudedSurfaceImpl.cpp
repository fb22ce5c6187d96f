/*
 * Holds and files what an extruded surface adds to the surface data: sweep options, sweep vector,
 * transform and an owned profile entity. DWG data is positional, so reader and writer must keep
 * the same order, whereas the DXF reader dispatches on group codes and accepts the parts in
 * whatever order they come. Memory images leave the profile out on both sides.
 */
#include "Solids/DbExtrudedSurfaceImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Solids/DbSweepOptionsImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbExtrudedSurface";
constexpr wchar_t kXmlName[] = L"QvDbExtrudedSurface";
// The profile's record: its type and its size travel in groups 90.
constexpr int kProfileGroup = 90;

}  // namespace

QVDbExtrudedSurfaceImpl::QVDbExtrudedSurfaceImpl() = default;

QVDbExtrudedSurfaceImpl::~QVDbExtrudedSurfaceImpl() = default;

QVDbExtrudedSurfaceImpl* QVDbExtrudedSurfaceImpl::getImpl(const QVDbExtrudedSurface* surface) {
  return dynamic_cast<QVDbExtrudedSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

void QVDbExtrudedSurfaceImpl::setSweepEntity(QVDbEntity* entity) {
  replaceSubEntity(m_sweepEntity, entity);
}

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::setSweepVec(const QVGeVector3d& vector) {
  m_sweepVec = vector;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::setSweepOptions(const QVDbSweepOptions& options) {
  m_sweepOptions = options;
  return QVDB::eOk;
}

QVRxObject* QVDbExtrudedSurfaceImpl::sweepProfile() const { QV_NOT_IMPLEMENTED("sweepProfile"); }

double QVDbExtrudedSurfaceImpl::getHeight() const { QV_NOT_IMPLEMENTED("getHeight"); }

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::setHeight(double) { QV_NOT_IMPLEMENTED("setHeight"); }

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::setExtrude(const QVGeVector3d&, const QVDbSweepOptions&) {
  QV_NOT_IMPLEMENTED("setExtrude");
}

// ============================================================ filing

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Options are filled in place, so a failure further down leaves the parts already read changed.
  status = QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = filer->readVector3d(&m_sweepVec);
  if (status != QVDB::eOk)
    return status;
  filer->ReadMatrixInRowMajorOrder(m_transform);
  // A memory image leaves the curves the surface was made from where they
  // are: a save, which images the objects, only reads them.
  if (filer->isMemoryImage())
    return QVDB::eOk;
  QVDbEntity* profile = nullptr;
  status = readSubEntity(filer, profile);
  if (status != QVDB::eOk)
    return status;
  // Reached only after a successful read, so a failed one keeps the profile held before. A null
  // profile read with eOk clears it.
  setSweepEntity(profile);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgOutFields(filer);
  // Remembers the first failure without stopping the output. The argument is evaluated before the
  // call, so if the surface part fails, the options, vector, matrix and profile are still written,
  // and the surface's status is what is returned.
  auto keepFirst = [&status](QVDB::ErrorStatus next) {
    if (status == QVDB::eOk)
      status = next;
  };
  keepFirst(QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dwgOutFields(filer));
  filer->WriteVector3d(m_sweepVec);
  QVDbSweepOptionsImpl::WriteMatrix(filer, m_transform);
  // Must agree with the early return in dwgInFields, or an image would hold a profile that its
  // reader leaves unread.
  if (!filer->isMemoryImage())
    keepFirst(writeSubEntity(filer, m_sweepEntity.get(), saveEmptyAllowed(this, filer->filerType())));
  return status;
}

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker none of this class's groups are present, and the fields keep their values.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10:
        filer->ReadVector3d(m_sweepVec);
        break;
      case 40:
        // The matrix reader expects to meet the group 40 items itself, so the first one, already
        // taken by nextItem, is handed back.
        filer->pushBackItem();
        QVDbSweepOptionsImpl::ReadMatrix(filer, 40, m_transform);
        break;
      case 42:
        // Group 42 opens the sweep options. It is pushed back for the same reason, and the options
        // reader then takes over the groups that belong to it.
        filer->pushBackItem();
        status = QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dxfInFields(filer);
        if (status != QVDB::eOk)
          return status;
        break;
      case kProfileGroup: {
        QVDbEntity* profile = nullptr;
        // Here the opening group is not pushed back: the reader continues from the current item
        // and is told its code.
        status = readSubEntity(filer, profile, kProfileGroup);
        if (status != QVDB::eOk)
          return status;
        setSweepEntity(profile);
        break;
      }
      default:
        // An unknown group ends the read, but values set by earlier groups stay.
        return QVDB::eBadDxfSequence;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbExtrudedSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  // DXF puts the profile first and the options last, while DWG starts with the options and ends
  // with the profile.
  status = writeSubEntity(filer, kProfileGroup, m_sweepEntity.get(), saveEmptyAllowed(this, filer->filerType()),
                          kProfileGroup);
  if (status != QVDB::eOk)
    return status;
  filer->WriteVector3d(10, m_sweepVec);
  status = QVDbSweepOptionsImpl::WriteMatrix(filer, 40, m_transform);
  if (status != QVDB::eOk)
    return status;
  return QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dxfOutFields(filer);
}

void QVDbExtrudedSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSurfaceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbExtrudedSurface::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->WriteXmlDump(filer);
  QVDB::WriteXmlDump(filer, m_sweepVec, L"SweepVec", -1);
  QVDB::WriteXmlDump(filer, m_transform, L"Transform", -1);
  // A dump filer is not asked for a filer type, so the rule for empty profiles is that of a file
  // save.
  writeSubEntity(filer, m_sweepEntity.get(), saveEmptyAllowed(this, QVDB::kFileFiler), QVDB::String());
}
