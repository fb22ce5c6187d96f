// QVDb2dVertexImpl: what a 2D polyline's vertex holds beside the vertex
// base's position: the widths and bulge of the segment starting here, the
// curve-fit tangent, the vertex identifier (filed from R2010 on) and the
// flags byte that tells the vertex's kind.
#pragma once

#include <QV/Db/Db2dVertex.h>

#include <cstdint>

#include "Entities/DbVertexImpl.h"

class QVDb2dVertexImpl : public QVDbVertexImpl {
 public:
  enum VertexFlag : std::uint8_t {
    kCurveFitVertex = 1,
    kTangentGiven = 2,
    kSplineFitVertex = 8,
    kSplineControlVertex = 16,
  };

  QVDb2dVertexImpl();
  ~QVDb2dVertexImpl() override;

  static QVDb2dVertexImpl* getImpl(const QVDb2dVertex* vertex);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Widths not in the record come back as -1, for the polyline's defaults.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // eNullObjectId without an owning 2D polyline, whose elevation and
  // default widths the groups need. A bag filer is not served beyond the
  // position.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // Files before AC1024 hold no vertex identifier: a save of such a version
  // names a vertex of one.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  QVDB::Vertex2dType vertexType() const;
  QVDB::ErrorStatus setVertexType(QVDB::Vertex2dType type);

  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  double m_bulge = 0.0;
  double m_tangent = 0.0;
  std::int32_t m_vertexId = 0;
  std::uint8_t m_flags = 0;
};
