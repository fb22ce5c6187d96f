/*
 * Stores a diameter dimension in fields inherited from the radial class: m_chordPoint is one end,
 * m_defPoint the far end, and m_leaderLength goes with them. The point getters and setters choose
 * between these fields and the current scale's data through diametricData, while the DWG and XML
 * methods use the fields alone. Those methods call QVDbDimensionImpl directly and handle the three
 * values themselves, whereas DXF is left to the radial class.
 */
#include "Dimensions/DbDiametricDimensionImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kDiametricSubclass[] = L"AcDbDiametricDimension";
constexpr wchar_t kDiametricXmlName[] = L"QvDbDiametricDimension";

void writeMarker(IQVXmlDBFiler& filer, const QVDbObject* object, const wchar_t* fallback) {
  // Both a missing object and a missing class descriptor lead to the fallback name.
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : fallback, L"SubclassMarker", 100, false);
}

}  // namespace

QVDbDiametricDimensionImpl::QVDbDiametricDimensionImpl() = default;

QVDbDiametricDimensionImpl::~QVDbDiametricDimensionImpl() = default;

QVDbDiametricDimensionImpl* QVDbDiametricDimensionImpl::getImpl(const QVDbDimension* dimension) {
  // Unchecked cast: the dimension must be implemented by this class.
  return static_cast<QVDbDiametricDimensionImpl*>(QVDbObjectImpl::getImpl(dimension));
}

const wchar_t* QVDbDiametricDimensionImpl::subclassName() const { return kDiametricSubclass; }

namespace {

QVDbDiametricDimensionObjectContextData* diametricData(const QVDbEntityImpl* impl) {
  // Gives null for absent data and for data of another dimension kind, which the callers treat
  // alike.
  return dynamic_cast<QVDbDiametricDimensionObjectContextData*>(impl->getCurrentContextDataImpl(impl->publicObject()));
}

}  // namespace

QVGePoint3d QVDbDiametricDimensionImpl::chordPoint() const {
  const QVDbDiametricDimensionObjectContextData* data = diametricData(this);
  return data != nullptr && !data->isDefaultContextData() ? data->chordPoint() : m_chordPoint;
}

QVGePoint3d QVDbDiametricDimensionImpl::farChordPoint() const {
  const QVDbDiametricDimensionObjectContextData* data = diametricData(this);
  return data != nullptr && !data->isDefaultContextData() ? data->farChordPoint() : m_defPoint;
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::setChordPoint(const QVGePoint3d& point) {
  QVDbDiametricDimensionObjectContextData* data = diametricData(this);
  // Default data is updated together with the field, since chordPoint reads the field in that
  // case. For another scale only its data changes, so the stored point stays as it was.
  if (data == nullptr || data->isDefaultContextData())
    m_chordPoint = point;
  if (data != nullptr)
    data->setChordPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::setFarChordPoint(const QVGePoint3d& point) {
  QVDbDiametricDimensionObjectContextData* data = diametricData(this);
  // Same rule as for the chord point, with m_defPoint as the stored far end.
  if (data == nullptr || data->isDefaultContextData())
    m_defPoint = point;
  if (data != nullptr)
    data->setFarChordPoint(point);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Chord point, far chord point, leader length: the order is fixed by dwgOutFields, and the
  // radial class's reader takes no part.
  m_chordPoint = filer->ReadPoint3d();
  m_defPoint = filer->ReadPoint3d();
  m_leaderLength = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDimensionImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_chordPoint);
  filer->WritePoint3d(m_defPoint);
  filer->WriteDouble(m_leaderLength);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::dxfInFields(QVDbDxfFiler* filer) {
  // Both DXF directions use the radial class's code, so a change to its groups also changes this
  // kind.
  return QVDbRadialDimensionImpl::dxfInFields(filer);
}

QVDB::ErrorStatus QVDbDiametricDimensionImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  return QVDbRadialDimensionImpl::dxfOutFields(filer);
}

void QVDbDiametricDimensionImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDimensionImpl::WriteXmlDump(filer);
  writeMarker(filer, publicObject(), kDiametricXmlName);
  // The value under this label is the stored chord point, whatever the current scale is.
  QVDB::WriteXmlDump(filer, m_chordPoint, L"DefPointCenter", 15);
  double leader = m_leaderLength;
  filer.WriteDouble(leader, L"LeaderLen", 40, false);
}
