// QVDbPolyFaceMeshVertexImpl: a point vertex of a polyface mesh keeps and
// files what a 3D polyline vertex does (position and flags byte); its dump
// closes with a marker of its own.
#pragma once

#include <QV/Db/DbPolyFaceMeshVertex.h>

#include "Curves/Db3dPolylineVertexImpl.h"

class QVDbPolyFaceMeshVertexImpl : public QVDb3dPolylineVertexImpl {
 public:
  QVDbPolyFaceMeshVertexImpl();
  ~QVDbPolyFaceMeshVertexImpl() override;

  static QVDbPolyFaceMeshVertexImpl* getImpl(const QVDbPolyFaceMeshVertex* vertex);

  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
