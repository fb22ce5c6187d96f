// QVGeClipUtils: self-intersection test and repair of planar polygons.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3dArray.h>

class QVGeMatrix3d;

class QVGeClipUtils {
 public:
  // True when two non-adjacent edges of the closed polygon meet (within the
  // point tolerance, applied to the unnormalised products: overlapping
  // parallel edges meet too). The last corner must not repeat the first one.
  // Fewer than 4 corners never intersect.
  static bool isPolygonSelfIntersections(const QVGePoint2d* points, unsigned int count,
                                         const QVGeTol& tol = QVGeContext::gTol);

  // Triangles covering the polygon's area under the even-odd rule, placed
  // through xform: `vertices` and `faces` (3 and three vertex indices per
  // triangle) are overwritten from their start and cut to the new sizes.
  // Returns the number of triangles. Memory exhaustion throws std::bad_alloc.
  static int fixPolygonSelfIntersections(const QVGePoint2d* points, unsigned int count, QVArray<int>& faces,
                                         QVGePoint3dArray& vertices, const QVGeMatrix3d& xform);
};
