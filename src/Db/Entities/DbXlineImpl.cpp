/*
 * Files and draws an xline, which is held as a base point and a direction. The DWG, DXF and XML
 * methods hand over to line routines they inherit, adding just the xline's own names where the
 * format needs them.
 */
#include "Entities/DbXlineImpl.h"

#include <QV/Db/DbXline.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbXline";
constexpr wchar_t kXmlName[] = L"QvDbXline";

}  // namespace

QVDbXlineImpl::QVDbXlineImpl() = default;

QVDbXlineImpl::~QVDbXlineImpl() = default;

QVDbXlineImpl* QVDbXlineImpl::getImpl(const QVDbXline* line) {
  return dynamic_cast<QVDbXlineImpl*>(QVDbObjectImpl::getImpl(line));
}

QVDB::ErrorStatus QVDbXlineImpl::dwgInFields(QVDbDwgFiler* filer) { return dwgInLine(filer); }

QVDB::ErrorStatus QVDbXlineImpl::dwgOutFields(QVDbDwgFiler* filer) const { return dwgOutLine(filer); }

QVDB::ErrorStatus QVDbXlineImpl::dxfInFields(QVDbDxfFiler* filer) { return dxfInLine(filer, kSubclass); }

QVDB::ErrorStatus QVDbXlineImpl::dxfOutFields(QVDbDxfFiler* filer) const { return dxfOutLine(filer, kSubclass); }

void QVDbXlineImpl::WriteXmlDump(IQVXmlDBFiler& filer) { xmlOutLine(filer, QVDbXline::desc(), kXmlName); }

bool QVDbXlineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // The drawing call wants two points on the line, so the second is one step along the direction:
  // base (1, 2, 0) with direction (0, 1, 0) gives (1, 3, 0).
  draw->geometry().xline(m_basePoint, m_basePoint + m_unitDir);
  return true;
}
