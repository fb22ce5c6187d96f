// QVDbOrdinateDimension: the X or the Y distance of a feature point from an
// origin, along the axes of the dimension's plane turned by its horizontal
// rotation, with a leader to the text.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbOrdinateDimension : public QVDbDimension {
 public:
  QVDbOrdinateDimension();
  explicit QVDbOrdinateDimension(QVDbObjectImpl* impl);
  ~QVDbOrdinateDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  QVDB::ErrorStatus useXAxis();
  QVDB::ErrorStatus useYAxis();
  QVDB::ErrorStatus setUsingXAxis(bool on);
  QVDB::ErrorStatus setUsingYAxis(bool on);
  // The points of the current scale's ordinate data when there is one, the
  // default scale's included.
  QVGePoint3d origin() const;
  QVDB::ErrorStatus setOrigin(const QVGePoint3d& point);
  QVGePoint3d leaderEndPoint() const;
  QVDB::ErrorStatus setLeaderEndPoint(const QVGePoint3d& point);
  QVGePoint3d definingPoint() const;
  QVDB::ErrorStatus setDefiningPoint(const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
