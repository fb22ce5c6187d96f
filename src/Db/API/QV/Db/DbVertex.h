// QVDbVertex: the base of the vertex entities that old-style polylines and
// meshes own (VERTEX): one point, and the part of the DXF and XML filing
// between the common entity data and the concrete vertex's own. The base is
// never made from a file: each concrete vertex class registers its own
// type.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbVertex : public QVDbEntity {
 public:
  // A new vertex implementation.
  QVDbVertex();
  // Adopts `impl`, which the concrete vertices make of their own kind.
  explicit QVDbVertex(QVDbObjectImpl* impl);
  ~QVDbVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  // Throws runtime_error: the base is never made on its own.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
