// QVDbDetailSymbol ("AcDbDetailSymbol", DXF name "DETAILBOUNDARY"): the
// symbol that a detail view style annotates. It holds nothing of its own
// and files as a plain entity; its queries are not implemented. Start-up
// does not register it: the files' records stay proxies until a caller
// does.
#pragma once

#include <QV/Db/DbViewSymbol.h>

class QVGePoint3d;
class QVGeVector3d;

class QVDbDetailSymbol : public QVDbViewSymbol {
 public:
  QVDbDetailSymbol();
  explicit QVDbDetailSymbol(QVDbObjectImpl* impl);
  ~QVDbDetailSymbol() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  double boundarySize() const;
  double detailViewScale() const;
  QVGeVector3d direction() const;
  bool displayIdentifier() const;
  QVGePoint3d identifierPosition() const;
  QVGeVector3d modelEdgeDirection() const;
  QVGePoint3d modelEdgeOrigin() const;
  QVGePoint3d origin() const;
  double owningViewScale() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
