// QVDbVertexImpl: the point of a vertex, and the vertex part of the DXF and
// XML filing. The concrete vertices set and file the point themselves and
// decide its coordinate system; DWG filing is the entity base's alone.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include "Entity/EntityImpl.h"

class QVDbVertex;

class QVDbVertexImpl : public QVDbEntityImpl {
 public:
  QVDbVertexImpl();
  ~QVDbVertexImpl() override;

  static QVDbVertexImpl* getImpl(const QVDbVertex* vertex);

  // The common data, then the "AcDbVertex" section (its groups are passed
  // over) and the marker of a concrete vertex class, when they come. A
  // record without them is taken as well.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The common data; from version 20 on the marker "AcDbVertex" and then
  // that of the vertex's own class.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVGePoint3d& position() { return m_position; }
  const QVGePoint3d& position() const { return m_position; }

 protected:
  QVGePoint3d m_position;
};
