/*
 * Holds the geometry of a line and moves it through DWG, DXF and XML, the display, the extents and
 * transformations. Each filing method lets QVDbCurveImpl handle the common data first and then
 * files start point, end point, thickness and normal. The points live here, while thickness and
 * normal come from the second base, QVDb2dEntityImpl, so copying and transforming have to serve
 * both bases. Reader and writer of the DWG form choose the point layout through the same helper,
 * pointPairStream.
 */
#include "Curves/DbLineImpl.h"

#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DwgStream.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbLine";
constexpr wchar_t kXmlName[] = L"QvDbLine";
// The version from which a file's bit stream holds the points as a pair.
constexpr int kFirstPointPairVersion = 22;
// A thickness within this of 0 adds nothing to the extents.
constexpr double kNoThickness = 1e-10;
constexpr int kNormalPrecision = 16;

// Only a file's own bit stream knows the pair form.
QVDwgStream* pointPairStream(QVDbDwgFiler* filer) {
  // Both conditions must hold: a version 21 file, or a filer of another type at version 22, gets
  // null and so two separate points. dwgInFields and dwgOutFields both ask here, which keeps the
  // written and the read layout the same.
  if (!filer->versionFrom(kFirstPointPairVersion) || filer->filerType() != QVDB::kFileFiler)
    return nullptr;
  return QVDB::kindCast<QVDwgStream>(filer);
}

}  // namespace

QVDbLineImpl::QVDbLineImpl() = default;

QVDbLineImpl::~QVDbLineImpl() = default;

QVDbLineImpl* QVDbLineImpl::getImpl(const QVDbLine* line) {
  return dynamic_cast<QVDbLineImpl*>(QVDbObjectImpl::getImpl(line));
}

QVDB::ErrorStatus QVDbLineImpl::setStartPoint(const QVGePoint3d& point) {
  // The point is stored unchecked, so start and end may coincide.
  m_start = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::setEndPoint(const QVGePoint3d& point) {
  m_end = point;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::setThickness(double thickness) {
  // The sign is kept: a negative thickness extends against the normal.
  m_thickness = thickness;
  return QVDB::eOk;
}

bool QVDbLineImpl::isClosed() const { return false; }

void QVDbLineImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbCurveImpl::deepCopy(source);
  // A source that is no line has given its common curve data by now and leaves this line's
  // geometry alone. The planar base is a second base class, so its copy needs a call of its own.
  if (const auto* line = dynamic_cast<const QVDbLineImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(line);
    m_start = line->m_start;
    m_end = line->m_end;
  }
}

// ============================================================ filing

QVDB::ErrorStatus QVDbLineImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (QVDwgStream* stream = pointPairStream(filer)) {
    stream->ReadPoint3PairWithDefault(m_start, m_end);
  } else {
    m_start = filer->ReadPoint3d();
    m_end = filer->ReadPoint3d();
  }
  // Thickness comes before the extrusion, in the order dwgOutFields writes them; swapping them in
  // one method alone would misread the rest of the record.
  m_thickness = filer->ReadThickness();
  m_normal = checkNormal(filer->ReadExtrusion());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbCurveImpl::dwgOutFields(filer);
  if (QVDwgStream* stream = pointPairStream(filer)) {
    stream->WritePoint3PairWithDefault(m_start, m_end);
  } else {
    filer->WritePoint3d(m_start);
    filer->WritePoint3d(m_end);
  }
  filer->WriteThickness(m_thickness);
  filer->WriteExtrusion(m_normal);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(kSubclass))
    return QVDB::eOk;
  // Groups may come in any order. A point whose group is absent keeps its earlier value, and codes
  // other than 10 and 11 are offered to the planar base.
  readGroups(filer, [&](int code) {
    switch (code) {
      case 10:
        filer->ReadPoint3d(m_start);
        return true;
      case 11:
        filer->ReadPoint3d(m_end);
        return true;
      default:
        return readDxfPlaneGroup(filer, code);
    }
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  static const QVDB::String kMarker(kSubclass);
  filer->WriteSubclassMarker(kMarker);
  filer->WriteDoubleOpt(39, m_thickness, 0.0, QVDbDxfFiler::kDefaultPrecision);
  filer->WritePoint3d(10, m_start, QVDbDxfFiler::kDefaultPrecision);
  filer->WritePoint3d(11, m_end, QVDbDxfFiler::kDefaultPrecision);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0), kNormalPrecision);
  return QVDB::eOk;
}

void QVDbLineImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  tmpUpdateRoundtrip();
  QVDbCurveImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLine::desc();
  // The fixed name stands in when the class has no descriptor. The string from xmlName is used
  // within this one call, so its characters stay valid even if it is a temporary.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteThickness(m_thickness, L"Thickness", 39, false);
  QVDB::WriteXmlDump(filer, m_start, L"StartPoint", 10);
  QVDB::WriteXmlDump(filer, m_end, L"EndPoint", 11);
  QVDB::WriteXmlDump(filer, m_normal, L"Normal", 210);
}

// ============================================================ geometry

bool QVDbLineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // The two members are copied into an array because polyline takes its points as one contiguous
  // run.
  const QVGePoint3d points[2] = {m_start, m_end};
  draw->geometry().polyline(2, points, &m_normal, -1);
  return true;
}

QVDB::ErrorStatus QVDbLineImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  // The caller's box is reset first, so earlier contents do not widen the result.
  extents = QVGeExtents3d();
  extents.addPoint(m_start);
  extents.addPoint(m_end);
  // Both signs count: with normal (0, 0, 1) and thickness -2 the box is expanded by (0, 0, -2).
  if (m_thickness > kNoThickness || m_thickness < -kNoThickness)
    extents.expandBy(m_normal * m_thickness);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLineImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  m_start.transformBy(transform);
  m_end.transformBy(transform);
  // The planar base deals with its own share of the data, and its status is the answer of the
  // whole call.
  return QVDb2dEntityImpl::transformBy(transform);
}
