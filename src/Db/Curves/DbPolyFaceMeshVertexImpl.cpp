#include "Curves/DbPolyFaceMeshVertexImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kXmlName[] = L"QvDbPolyFaceMeshVertex";

}  // namespace

QVDbPolyFaceMeshVertexImpl::QVDbPolyFaceMeshVertexImpl() = default;

QVDbPolyFaceMeshVertexImpl::~QVDbPolyFaceMeshVertexImpl() = default;

QVDbPolyFaceMeshVertexImpl* QVDbPolyFaceMeshVertexImpl::getImpl(const QVDbPolyFaceMeshVertex* vertex) {
  return dynamic_cast<QVDbPolyFaceMeshVertexImpl*>(QVDbObjectImpl::getImpl(vertex));
}

void QVDbPolyFaceMeshVertexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDb3dPolylineVertexImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbPolyFaceMeshVertex::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
}
