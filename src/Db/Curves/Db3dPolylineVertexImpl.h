// QVDb3dPolylineVertexImpl: the flags byte of a 3D polyline's vertex beside
// the vertex base's position, filed alike in every DWG version.
#pragma once

#include <QV/Db/Db3dPolylineVertex.h>

#include <cstdint>

#include "Entities/DbVertexImpl.h"

class QVDb3dPolylineVertexImpl : public QVDbVertexImpl {
 public:
  enum VertexFlag : std::uint8_t {
    kCurveFitVertex = 1,
    kSplineFitVertex = 8,
    kSplineFrameVertex = 16,
    k3dPolylineVertex = 32,
  };

  QVDb3dPolylineVertexImpl();
  ~QVDb3dPolylineVertexImpl() override;

  static QVDb3dPolylineVertexImpl* getImpl(const QVDb3dPolylineVertex* vertex);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // A bag filer is not served beyond the position.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  std::uint8_t getVertexFlags() const { return m_flags; }
  void setVertexFlags(std::uint8_t flags) { m_flags = flags; }
  QVDB::Vertex3dType vertexType() const;
  QVDB::ErrorStatus setVertexType(QVDB::Vertex3dType type);

 private:
  std::uint8_t m_flags = k3dPolylineVertex;
};
