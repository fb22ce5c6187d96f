// QVDbFaceRecord: one face of a polyface mesh (a VERTEX record behind the
// mesh's position vertices). It holds the numbers, counted from 1, of up to
// four of the mesh's position vertices; a negative number hides the edge
// that starts at that corner, 0 leaves the corner out. The numbers are set
// by filing in only: the editing operations are not implemented.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbFaceRecord : public QVDbEntity {
 public:
  QVDbFaceRecord();
  explicit QVDbFaceRecord(QVDbObjectImpl* impl);
  ~QVDbFaceRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // eInvalidFaceVertexIndex above 3, `vertex` unchanged.
  QVDB::ErrorStatus getVertexAt(unsigned short index, short& vertex) const;
  // Not implemented.
  QVDB::ErrorStatus setVertexAt(unsigned short index, short vertex);
  QVDB::ErrorStatus isEdgeVisibleAt(unsigned short index, bool& visible) const;
  QVDB::ErrorStatus makeEdgeVisibleAt(unsigned short index);
  QVDB::ErrorStatus makeEdgeInvisibleAt(unsigned short index);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
