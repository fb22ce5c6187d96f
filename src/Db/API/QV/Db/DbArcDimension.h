// QVDbArcDimension: the length along an arc, between two extension line
// origins on it, with the arc's centre, a point on the dimension arc, the
// measured part of the arc and an optional leader. The measurement is what
// was stored; it is never computed.
#pragma once

#include <QV/Db/DbDimension.h>

class QVDbArcDimension : public QVDbDimension {
 public:
  QVDbArcDimension();
  explicit QVDbArcDimension(QVDbObjectImpl* impl);
  ~QVDbArcDimension() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;

  // The point of the current scale unless that scale's data is the default.
  QVGePoint3d arcPoint() const;
  QVDB::ErrorStatus setArcPoint(const QVGePoint3d& point);
  QVGePoint3d xLine1Point() const;
  QVDB::ErrorStatus setXLine1Point(const QVGePoint3d& point);
  QVGePoint3d xLine2Point() const;
  QVDB::ErrorStatus setXLine2Point(const QVGePoint3d& point);
  QVGePoint3d centerPoint() const;
  QVDB::ErrorStatus setCenterPoint(const QVGePoint3d& point);
  double arcStartParam() const;
  QVDB::ErrorStatus setArcStartParam(const double& param);
  double arcEndParam() const;
  QVDB::ErrorStatus setArcEndParam(const double& param);
  bool isPartial() const;
  QVDB::ErrorStatus setIsPartial(const bool& partial);
  bool hasLeader() const;
  QVDB::ErrorStatus setHasLeader(const bool& leader);
  QVGePoint3d leader1Point() const;
  QVDB::ErrorStatus setLeader1Point(const QVGePoint3d& point);
  QVGePoint3d leader2Point() const;
  QVDB::ErrorStatus setLeader2Point(const QVGePoint3d& point);
  // DIMARCSYM: 0 before the text, 1 above it, 2 none.
  int arcSymbolType() const;
  // eInvalidInput outside 0 to 2, and nothing changes.
  QVDB::ErrorStatus setArcSymbolType(int type);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
