// QVDbMline: a multiline (MLINE), a chain of vertices along which the
// parallel elements of its multiline style run. The geometry is stored
// worked out: each vertex holds, per element, the distance to the element's
// line along the vertex's miter and the element's dashes along the segment
// that starts there. The style gives colours, linetypes, caps, miters and
// fill. Multilines come from files; the editing operations are not
// implemented.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

// One element at one vertex.
struct QVMLSegment {
  // Kept and filed, not drawn.
  QVArray<double> m_areaFillParams;
  // Entry 0: the distance from the vertex to the element's line along the
  // miter. Then distances along the direction from that point: start of
  // the first dash, its end, start of the next, ... A list ending with a
  // start runs its dash on to the next vertex.
  QVArray<double> m_segParams;
};

using QVMLSegmentArray = QVArray<QVMLSegment>;

class QVDbMline : public QVDbEntity {
 public:
  QVDbMline();
  // Adopts `impl`.
  explicit QVDbMline(QVDbObjectImpl* impl);
  ~QVDbMline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Nothing below the R2000 form of DXF: not even the entity's name.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;

  int numVertices() const;
  // Zero points and vectors for an index outside the vertices.
  QVGePoint3d vertexAt(int index) const;
  QVGeVector3d axisAt(int index) const;
  QVGeVector3d miterAt(int index) const;
  // Copies of the vertex's segments, none out of range; always eOk.
  QVDB::ErrorStatus getParametersAt(int index, QVMLSegmentArray& params) const;
  QVGeVector3d normal() const;
  QVDbObjectId style() const;
  bool closedMline() const;
  bool supressStartCaps() const;
  bool supressEndCaps() const;
  unsigned char justification() const;
  double scale() const;
  // Takes the style and its element count as the line count; logic_error
  // "File needs recovery." when the id does not open.
  QVDB::ErrorStatus setStyle(const QVDbObjectId& id);

  // Not implemented.
  QVDB::ErrorStatus appendSeg(const QVGePoint3d& point);
  int element(const QVGePoint3d& point) const;
  QVDB::ErrorStatus getClosestPointTo(const QVGePoint3d& point, QVGePoint3d& closest, bool extend,
                                      bool excludeCaps) const;
  QVDB::ErrorStatus getClosestPointTo(const QVGePoint3d& point, const QVGeVector3d& direction,
                                      QVGePoint3d& closest, bool extend, bool excludeCaps) const;
  QVDB::ErrorStatus moveVertexAt(int index, const QVGePoint3d& point);
  QVDB::ErrorStatus removeLastSeg(QVGePoint3d& last);
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  QVDB::ErrorStatus setParametersAt(int index, const QVMLSegmentArray& params);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
