/*
 * Stores a 3D polyline vertex as a point and one flags byte, and files both to DWG, DXF and an XML
 * dump. The vertex type is not kept separately: it is read out of two bits of the flags and
 * written back into them, so a filed byte carries the type with it.
 */
#include "Curves/Db3dPolylineVertexImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kXmlName[] = L"QvDb3dPolylineVertex";

}  // namespace

QVDb3dPolylineVertexImpl::QVDb3dPolylineVertexImpl() = default;

QVDb3dPolylineVertexImpl::~QVDb3dPolylineVertexImpl() = default;

QVDb3dPolylineVertexImpl* QVDb3dPolylineVertexImpl::getImpl(const QVDb3dPolylineVertex* vertex) {
  // The cast yields null when the object's implementation is of another class.
  return dynamic_cast<QVDb3dPolylineVertexImpl*>(QVDbObjectImpl::getImpl(vertex));
}

void QVDb3dPolylineVertexImpl::deepCopy(const QVDbObjectImpl* source) {
  // This goes straight to the entity base, so the position is copied here together with the flags.
  // A source of another class hands over its entity part only.
  QVDbEntityImpl::deepCopy(source);
  if (const auto* vertex = dynamic_cast<const QVDb3dPolylineVertexImpl*>(source)) {
    m_position = vertex->m_position;
    m_flags = vertex->m_flags;
  }
}

QVDB::Vertex3dType QVDb3dPolylineVertexImpl::vertexType() const {
  // The frame bit is tested first: flags of 56 (32 + 16 + 8) read as a control vertex. Flags of 32
  // or 33 have neither bit and read as simple.
  if (m_flags & kSplineFrameVertex)
    return QVDB::kVertex3dControl;
  if (m_flags & kSplineFitVertex)
    return QVDB::kVertex3dFit;
  return QVDB::kVertex3dSimple;
}

QVDB::ErrorStatus QVDb3dPolylineVertexImpl::setVertexType(QVDB::Vertex3dType type) {
  std::uint8_t kindBit = 0;
  switch (type) {
    case QVDB::kVertex3dSimple:
      break;
    case QVDB::kVertex3dControl:
      kindBit = kSplineFrameVertex;
      break;
    case QVDB::kVertex3dFit:
      kindBit = kSplineFitVertex;
      break;
    default:
      return QVDB::eInvalidInput;
  }
  // Both type bits are cleared before the new one goes in, so at most one is set afterwards and
  // the other flags survive. Flags of 40 (32 + 8) set to control become 32, then 48.
  m_flags = static_cast<std::uint8_t>((m_flags & ~(kSplineFitVertex | kSplineFrameVertex)) | kindBit);
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDb3dPolylineVertexImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The byte comes before the point, the same order as in dwgOutFields; the two must change
  // together.
  m_flags = filer->ReadUInt8();
  m_position = filer->ReadPoint3d();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dPolylineVertexImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteUInt8(m_flags);
  filer->WritePoint3d(m_position);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dPolylineVertexImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbVertexImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Groups may come in any order, and codes other than 70 and 10 are passed over. A vertex without
  // group 70 keeps the flags it had.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 70:
        m_flags = static_cast<std::uint8_t>(filer->ReadInt16());
        break;
      case 10:
        filer->ReadPoint3d(m_position);
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb3dPolylineVertexImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbVertexImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(10, m_position, QVDbDxfFiler::kDefaultPrecision);
  if (filer->filerType() == QVDB::kBagFiler)
    QV_NOT_IMPLEMENTED("dxfOutFields");
  // The default handed over is 0, while a new vertex has flags of 32.
  filer->WriteInt16Opt(70, m_flags, 0);
  return QVDB::eOk;
}

void QVDb3dPolylineVertexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbVertexImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDb3dPolylineVertex::desc();
  // Without a registered class the marker falls back to the fixed name.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt8(m_flags, L"VertexFlags", -1, false);
}
