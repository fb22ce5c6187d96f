/*
 * Reads, writes, dumps and copies the data of a revolved surface, with the base surface's part
 * handled first in each case. DWG identifies values by position alone, so dwgInFields and
 * dwgOutFields must keep the same sequence. DXF identifies them by group code, so its reader is a
 * loop that takes the groups in whatever order they come. The profile is a nested entity owned by
 * this object; both readers and deepCopy hand theirs to setRevolveEntity, which drops the one held
 * before.
 */
#include "Solids/DbRevolvedSurfaceImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbRevolvedSurface.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Solids/DbRevolveOptionsImpl.h"
#include "Solids/DbSweepOptionsImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRevolvedSurface";
constexpr wchar_t kXmlName[] = L"QvDbRevolvedSurface";
// The profile's record: its type and its size travel in groups 90.
constexpr int kProfileGroup = 90;
// The one code repeats for the 16 matrix values, so only their order tells them apart.
constexpr int kTransformGroup = 42;

}  // namespace

QVDbRevolvedSurfaceImpl::QVDbRevolvedSurfaceImpl() = default;

QVDbRevolvedSurfaceImpl::~QVDbRevolvedSurfaceImpl() = default;

QVDbRevolvedSurfaceImpl* QVDbRevolvedSurfaceImpl::getImpl(const QVDbRevolvedSurface* surface) {
  // Gives null when the object's implementation is of another type.
  return dynamic_cast<QVDbRevolvedSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

void QVDbRevolvedSurfaceImpl::setRevolveEntity(QVDbEntity* entity) {
  replaceSubEntity(m_revolveEntity, entity);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbRevolvedSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The base's values come first in the stream; if they fail, the position of the ones below is
  // unknown.
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  QVDbRevolveOptionsImpl& o = *m_revolveOptions.getImpl();
  // No codes mark these values: swapping the two ReadBool calls, for example, would put the solid
  // flag into closeToAxis and the reverse without any error. A change here needs the same change
  // in dwgOutFields.
  o.draftAngle = filer->ReadDouble();
  m_startDraftDistance = filer->ReadDouble();
  m_endDraftDistance = filer->ReadDouble();
  o.twistAngle = filer->ReadDouble();
  m_solid = filer->ReadBool();
  o.closeToAxis = filer->ReadBool();
  m_axisPnt = filer->ReadPoint3d();
  m_axisVec = filer->ReadVector3d();
  m_revolveAngle = filer->ReadDouble();
  m_startAngle = filer->ReadDouble();
  filer->ReadMatrixInRowMajorOrder(m_transform);
  // A memory image leaves the curves the surface was made from where they
  // are: a save, which images the objects, only reads them.
  if (filer->isMemoryImage())
    return QVDB::eOk;
  // The fields above are already overwritten by now, so a failed profile read leaves them new and
  // the old profile in place.
  QVDbEntity* profile = nullptr;
  status = readSubEntity(filer, profile);
  if (status != QVDB::eOk)
    return status;
  setRevolveEntity(profile);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRevolvedSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // A base failure does not stop the writing; it is kept and reported at the end.
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgOutFields(filer);
  const QVDbRevolveOptionsImpl& o = *m_revolveOptions.getImpl();
  filer->WriteDouble(o.draftAngle);
  filer->WriteDouble(m_startDraftDistance);
  filer->WriteDouble(m_endDraftDistance);
  filer->WriteDouble(o.twistAngle);
  filer->WriteBool(m_solid);
  filer->WriteBool(o.closeToAxis);
  filer->WritePoint3d(m_axisPnt);
  filer->WriteVector3d(m_axisVec);
  filer->WriteDouble(m_revolveAngle);
  filer->WriteDouble(m_startAngle);
  // Has to send the values in the order that ReadMatrixInRowMajorOrder takes them.
  QVDbSweepOptionsImpl::WriteMatrix(filer, m_transform);
  // Matches the early return in dwgInFields: an image written without the profile must also be
  // read without it.
  if (filer->isMemoryImage())
    return status;
  const QVDB::ErrorStatus profile =
      writeSubEntity(filer, m_revolveEntity.get(), saveEmptyAllowed(this, filer->filerType()));
  // The earlier failure wins: with a failed base and a failed profile the base's status is
  // returned, and the profile's shows only when the base gave eOk.
  return status != QVDB::eOk ? status : profile;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbRevolvedSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this subclass is accepted: the revolution's fields keep the values they had and
  // the status is eOk.
  if (!filer->atSubclassData(kSubclass) || filer->atEOF())
    return QVDB::eOk;
  QVDbRevolveOptionsImpl& o = *m_revolveOptions.getImpl();
  // Groups that are absent leave their fields unchanged, and a repeated group overwrites the
  // earlier value. Values read before an error stay set.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 10:
        filer->ReadPoint3d(m_axisPnt);
        break;
      case 11:
        filer->ReadVector3d(m_axisVec);
        break;
      case 40:
        m_revolveAngle = filer->ReadDouble();
        break;
      case 41:
        m_startAngle = filer->ReadDouble();
        break;
      case kTransformGroup:
        // Groups of another code are not the matrix's, whatever follows.
        filer->pushBackItem();
        // The first 42 was consumed by nextItem, so without the push back the matrix would start
        // at its second value. Whatever the failure, the caller sees eBadDxfSequence.
        if (QVDbSweepOptionsImpl::ReadMatrix(filer, kTransformGroup, m_transform) != QVDB::eOk)
          return QVDB::eBadDxfSequence;
        break;
      case 43:
        o.draftAngle = filer->ReadDouble();
        break;
      case 44:
        m_startDraftDistance = filer->ReadDouble();
        break;
      case 45:
        m_endDraftDistance = filer->ReadDouble();
        break;
      case 46:
        o.twistAngle = filer->ReadDouble();
        break;
      case kProfileGroup: {
        QVDbEntity* profile = nullptr;
        // Not pushed back, unlike the matrix group: the reader starts with this 90 as the current
        // item.
        status = readSubEntity(filer, profile, kProfileGroup);
        if (status != QVDB::eOk)
          return status;
        // A second profile replaces the first, which goes with it.
        setRevolveEntity(profile);
        break;
      }
      case 290:
        m_solid = filer->ReadBool();
        break;
      case 291:
        o.closeToAxis = filer->ReadBool();
        break;
      // Unknown groups are skipped, not refused.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRevolvedSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  // The profile goes out ahead of the axis, whereas DWG puts it last; the reader copes because it
  // goes by group code. Unlike dwgOutFields, this method stops at the first failure it tests.
  status = writeSubEntity(filer, kProfileGroup, m_revolveEntity.get(), saveEmptyAllowed(this, filer->filerType()),
                          kProfileGroup);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(10, m_axisPnt);
  filer->WriteVector3d(11, m_axisVec);
  filer->WriteDouble(40, m_revolveAngle);
  filer->WriteDouble(41, m_startAngle);
  status = QVDbSweepOptionsImpl::WriteMatrix(filer, kTransformGroup, m_transform);
  if (status != QVDB::eOk)
    return status;
  const QVDbRevolveOptionsImpl& o = *m_revolveOptions.getImpl();
  // The options and the draft distances interleave: 43 and 46 belong to the options object, 44 and
  // 45 to the surface. The codes must match the cases in dxfInFields.
  filer->WriteDouble(43, o.draftAngle);
  filer->WriteDouble(44, m_startDraftDistance);
  filer->WriteDouble(45, m_endDraftDistance);
  filer->WriteDouble(46, o.twistAngle);
  filer->WriteBool(290, m_solid);
  filer->WriteBool(291, o.closeToAxis);
  return QVDB::eOk;
}

// ============================================================ XML and copies

void QVDbRevolvedSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSurfaceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbRevolvedSurface::desc();
  // kXmlName is used while the class is not registered, so the marker is written in both cases.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  // The XML filer is not asked for a filer type; the rule for an empty profile is the one for
  // kFileFiler.
  writeSubEntity(filer, m_revolveEntity.get(), saveEmptyAllowed(this, QVDB::kFileFiler), QVDB::String());
  QVDB::WriteXmlDump(filer, m_axisPnt, L"AxisOrigin", -1);
  QVDB::WriteXmlDump(filer, m_axisVec, L"AxisVector", -1);
  filer.WriteDouble(m_revolveAngle, L"RevolutionAngle", -1, false);
  filer.WriteDouble(m_startAngle, L"StartAngle", -1, false);
  QVDB::WriteXmlDump(filer, m_transform, L"Transform", -1);
  filer.WriteDouble(m_startDraftDistance, L"StartDraftDistance", -1, false);
  filer.WriteDouble(m_endDraftDistance, L"EndDraftDistance", -1, false);
  filer.WriteBool(m_solid, L"Solid", -1, false);
  IQVXmlDBFiler* options = filer.AddChildFiler(L"QvDbRevolveOptions");
  // The options come last, so a missing child filer costs the dump nothing else.
  if (options == nullptr)
    return;
  QVDbRevolveOptionsImpl& o = *m_revolveOptions.getImpl();
  options->WriteDouble(o.draftAngle, L"DraftAngle", -1, false);
  options->WriteDouble(o.twistAngle, L"TwistAngle", -1, false);
  options->WriteBool(o.closeToAxis, L"CloseToAxis", -1, false);
}

void QVDbRevolvedSurfaceImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbSurfaceImpl::deepCopy(source);
  const auto* from = dynamic_cast<const QVDbRevolvedSurfaceImpl*>(source);
  // A source of another type gives only the base's part. Copying from itself stops here, before
  // the profile would be replaced by its own copy.
  if (from == nullptr || from == this)
    return;
  // Copies the values into this surface's own options object; the two surfaces do not share it.
  m_revolveOptions = from->m_revolveOptions;
  m_axisPnt = from->m_axisPnt;
  m_axisVec = from->m_axisVec;
  m_revolveAngle = from->m_revolveAngle;
  m_startAngle = from->m_startAngle;
  m_transform = from->m_transform;
  m_startDraftDistance = from->m_startDraftDistance;
  m_endDraftDistance = from->m_endDraftDistance;
  m_solid = from->m_solid;
  // The profile must be duplicated: sharing the pointer would give it two owners, and each would
  // delete it.
  setRevolveEntity(copySubEntity(*from, from->m_revolveEntity.get()));
}
