/*
 * Files the vertex part shared by the concrete vertex classes. On DXF input and output the
 * entity's common data comes first and the subclass markers after it, and the dump follows the
 * same order before adding the point. DXF handling here leaves the point alone.
 */
#include "Entities/DbVertexImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbVertex.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbVertex";
constexpr wchar_t kXmlName[] = L"QvDbVertex";
// DXF files of older versions know no subclass markers.
constexpr int kFirstMarkedVersion = 20;
// The markers of the concrete vertices, in the order they are tried.
const wchar_t* const kConcreteMarkers[] = {L"AcDb3dPolylineVertex", L"AcDbPolyFaceMeshVertex",
                                           L"AcDbPolygonMeshVertex", L"AcDb2dVertex"};

}  // namespace

QVDbVertexImpl::QVDbVertexImpl() = default;

QVDbVertexImpl::~QVDbVertexImpl() = default;

QVDbVertexImpl* QVDbVertexImpl::getImpl(const QVDbVertex* vertex) {
  // The cast gives null when the object carries another kind of impl.
  return dynamic_cast<QVDbVertexImpl*>(QVDbObjectImpl::getImpl(vertex));
}

QVDB::ErrorStatus QVDbVertexImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->AtSubclassData(kSubclass)) {
    while (!filer->atEOF())
      filer->nextItem();
  }
  // The first marker that matches ends the search, as a record belongs to one concrete class.
  for (const wchar_t* marker : kConcreteMarkers) {
    if (filer->AtSubclassData(marker))
      break;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbVertexImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  if (filer->versionFrom(kFirstMarkedVersion)) {
    filer->WriteSubclassMarker(kSubclass);
    // The class is asked at run time, so a derived vertex writes its own name here.
    if (const QVRxClass* cls = isA())
      filer->WriteSubclassMarker(cls->name());
  }
  return QVDB::eOk;
}

void QVDbVertexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbVertex::desc();
  // The fallback name serves a dump made while the vertex class is not registered.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_position, L"Point", -1);
}
