/*
 * Holds base bodies for a few geometry calls; ownerDraw leaves its arguments alone and simply
 * answers false.
 */
#include <QV/Gi/GiGeometry.h>

#include <QV/Base/Hooks.h>

bool QVGiGeometry::ownerDraw(QVGiGdiDrawObject*, const QVGePoint3d&, const QVGeVector3d&,
                             const QVGeVector3d&) const {
  return false;
}

bool QVGiGeometry::polypoint(unsigned, const QVGePoint3d*, const QVGeVector3d*, const long*) {
  QV_NOT_IMPLEMENTED("polypoint");
}

bool QVGiGeometry::worldLine(const QVGePoint3d[2]) { QV_NOT_IMPLEMENTED("worldLine"); }

void QVGiWorldGeometry::startAttributesSegment() { QV_NOT_IMPLEMENTED("startAttributesSegment"); }
