// QVDbSpatialFilter: the clip boundary of a block reference (an xclip), kept
// under "SPATIAL" in the dictionary "ACAD_FILTER" of the reference's
// extension dictionary: a polygon in the filter's own coordinates, optional
// front and back clipping planes, the transforms between the block and the
// clip space, and an inverted mode that hides what lies inside.
#pragma once

#include <QV/Db/DbFilter.h>

class QVDbSpatialFilter : public QVDbFilter {
 public:
  QVDbSpatialFilter();
  // Adopts `impl`.
  explicit QVDbSpatialFilter(QVDbObjectImpl* impl);
  ~QVDbSpatialFilter() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcDbSpatialFilter" (DXF "SPATIAL_FILTER"), registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
