/*
 * Files a swept surface: the surface part first, then the sweep options, the two transforms and
 * the swept and path entities as embedded records. DWG reading and writing go through these in one
 * fixed order. The DXF reader goes by group code instead, and the writer puts the options last
 * because their reader runs to the end of the subclass. A memory image stops before the two
 * entities, so those held stay as they are. convertOnLoad drops the marker of the saving version
 * from the extended data of older files.
 */
#include "Solids/DbSweptSurfaceImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbSweptSurface.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/ResBuf.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Solids/DbSweepOptionsImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSweptSurface";
constexpr wchar_t kXmlName[] = L"QvDbSweptSurface";
// The sub-entity records: the swept entity under 90, the path under 91,
// both with their size in 90.
constexpr int kSweepGroup = 90;
constexpr int kPathGroup = 91;
constexpr int kSizeGroup = 90;
constexpr int kSweepTransformGroup = 40;
constexpr int kPathTransformGroup = 41;
constexpr int kFirstOptionsGroup = 42;
// Files up to AC1018 carry a marker of the saving version in the extended
// data that later versions do not keep.
constexpr int kLastMarkedVersion = 25;
constexpr wchar_t kAcadApp[] = L"ACAD";
constexpr wchar_t kSavedByObjectVersion[] = L"AcDbSavedByObjectVersion";

}  // namespace

QVDbSweptSurfaceImpl::QVDbSweptSurfaceImpl() = default;

QVDbSweptSurfaceImpl::~QVDbSweptSurfaceImpl() = default;

QVDbSweptSurfaceImpl* QVDbSweptSurfaceImpl::getImpl(const QVDbSweptSurface* surface) {
  // The cast gives null when the surface's implementation object is of another kind, so a caller
  // that is not sure of the class has to check.
  return dynamic_cast<QVDbSweptSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

void QVDbSweptSurfaceImpl::setSweepEntity(QVDbEntity* entity) {
  replaceSubEntity(m_sweepEntity, entity);
}

void QVDbSweptSurfaceImpl::setPathEntity(QVDbEntity* entity) {
  replaceSubEntity(m_pathEntity, entity);
}

// ============================================================ filing

QVDB::ErrorStatus QVDbSweptSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Nothing in the data names these fields: the swept entity's matrix comes before the path's, as
  // dwgOutFields writes them, and swapping the two would exchange the transforms without an error.
  filer->ReadMatrixInRowMajorOrder(m_sweepEntityTransform);
  filer->ReadMatrixInRowMajorOrder(m_pathEntityTransform);
  // A memory image leaves the curves the surface was made from where they
  // are: a save, which images the objects, only reads them.
  if (filer->isMemoryImage())
    return QVDB::eOk;
  QVDbEntity* sweep = nullptr;
  status = readSubEntity(filer, sweep);
  if (status != QVDB::eOk)
    return status;
  // Stored before the path is read: the surface owns the swept entity from here on, so it is not
  // lost when the second record fails and the method returns early.
  setSweepEntity(sweep);
  QVDbEntity* path = nullptr;
  status = readSubEntity(filer, path);
  if (status != QVDB::eOk)
    return status;
  setPathEntity(path);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSweptSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgOutFields(filer);
  // Remembers the first failure and lets the writing go on. The argument is evaluated before the
  // call, so the later fields are written even when an earlier one has failed, and the status
  // returned is still the earliest one.
  auto keepFirst = [&status](QVDB::ErrorStatus next) {
    if (status == QVDB::eOk)
      status = next;
  };
  keepFirst(QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dwgOutFields(filer));
  QVDbSweepOptionsImpl::WriteMatrix(filer, m_sweepEntityTransform);
  QVDbSweepOptionsImpl::WriteMatrix(filer, m_pathEntityTransform);
  if (filer->isMemoryImage())
    return status;
  const bool allowEmpty = saveEmptyAllowed(this, filer->filerType());
  keepFirst(writeSubEntity(filer, m_sweepEntity.get(), allowEmpty));
  keepFirst(writeSubEntity(filer, m_pathEntity.get(), allowEmpty));
  return status;
}

QVDB::ErrorStatus QVDbSweptSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this subclass is accepted, and the options, transforms and entities keep the
  // values they had.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  try {
    while (!filer->atEOF()) {
      const int code = filer->nextItem();
      switch (code) {
        case kSweepTransformGroup:
          // The group just read is already the first of the matrix's sixteen values. It goes back
          // so that ReadMatrix meets all of them; without this the matrix would start at its
          // second value.
          filer->pushBackItem();
          QVDbSweepOptionsImpl::ReadMatrix(filer, code, m_sweepEntityTransform);
          break;
        case kPathTransformGroup:
          filer->pushBackItem();
          QVDbSweepOptionsImpl::ReadMatrix(filer, code, m_pathEntityTransform);
          break;
        case kFirstOptionsGroup:
          filer->pushBackItem();
          // This call consumes the groups up to the end of the subclass, so an entity or a
          // transform placed after the first group 42 would not reach this switch. dxfOutFields
          // writes the options last for that reason.
          QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dxfInFields(filer);
          break;
        case kSweepGroup:
        case kPathGroup: {
          QVDbEntity* entity = nullptr;
          // The size inside a record has code 90 as well, the code that starts a swept entity.
          // readSubEntity has to take it along with the data, or the loop would see it as the
          // start of another record.
          status = readSubEntity(filer, entity, kSizeGroup);
          if (status != QVDB::eOk)
            return status;
          // A second record replaces the first, which goes with it.
          if (code == kSweepGroup)
            setSweepEntity(entity);
          else
            setPathEntity(entity);
          break;
        }
        default:
          break;
      }
    }
  } catch (const std::exception&) {
    // An exception from the filer or from a nested reader becomes a status here; what was read
    // before it stays in the object.
    return QVDB::eBadDxfSequence;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSweptSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // A surface part that failed (a body that cannot be written) leaves the
  // record without its "AcDbSurface" data: nothing may follow it.
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  const bool allowEmpty = saveEmptyAllowed(this, filer->filerType());
  status = writeSubEntity(filer, kSweepGroup, m_sweepEntity.get(), allowEmpty, kSizeGroup);
  if (status != QVDB::eOk)
    return status;
  status = writeSubEntity(filer, kPathGroup, m_pathEntity.get(), allowEmpty, kSizeGroup);
  if (status != QVDB::eOk)
    return status;
  status = QVDbSweepOptionsImpl::WriteMatrix(filer, kSweepTransformGroup, m_sweepEntityTransform);
  if (status != QVDB::eOk)
    return status;
  status = QVDbSweepOptionsImpl::WriteMatrix(filer, kPathTransformGroup, m_pathEntityTransform);
  if (status != QVDB::eOk)
    return status;
  return QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->dxfOutFields(filer);
}

void QVDbSweptSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSurfaceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSweptSurface::desc();
  // The registered class supplies the name in the dump; the constant stands in while the class has
  // no descriptor.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  const bool allowEmpty = saveEmptyAllowed(this, QVDB::kFileFiler);
  writeSubEntity(filer, m_sweepEntity.get(), allowEmpty, QVDB::String(L"sweep"));
  writeSubEntity(filer, m_pathEntity.get(), allowEmpty, QVDB::String(L"path"));
  QVDB::WriteXmlDump(filer, m_sweepEntityTransform, L"SweepEntityTransform", -1);
  QVDB::WriteXmlDump(filer, m_pathEntityTransform, L"PathEntityTransform", -1);
  QVDbSweepOptionsImpl::getImpl(m_sweepOptions)->WriteXmlDump(filer);
}

// ============================================================ conversions

void QVDbSweptSurfaceImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbSurfaceImpl::convertOnLoad(object, type, version);
  if (object == nullptr || version > kLastMarkedVersion)
    return;
  const ResBufChain chain(object->xData(kAcadApp));
  if (!chain)
    return;
  resbuf* found = nullptr;
  resbuf* before = nullptr;
  // The search starts after the first item, which is the application name. For ACAD, the marker
  // string, a 1070 and X, `found` is the marker, `last` becomes the 1070, and the chain left is
  // ACAD, X.
  if (QVDbUtils::FindStartOfSection(chain->next, found, before, QVDB::String(kSavedByObjectVersion), 1000)) {
    resbuf* last = found;
    if (last->next != nullptr && last->next->restype == 1070)
      last = last->next;
    // With no item before the marker, the application name is its predecessor.
    resbuf* previous = before != nullptr ? before : chain.get();
    previous->next = last->next;
    // The removed part is cut off before it is released; otherwise relRb, which frees a whole
    // chain, would also free the items that stay linked behind `previous`.
    last->next = nullptr;
    relRb(found);
  }
  object->setXData(chain.get());
}
