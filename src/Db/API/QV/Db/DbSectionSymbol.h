// QVDbSectionSymbol ("AcDbSectionSymbol", DXF name "SECTIONLINE"): the
// symbol that marks a section line with its labels in a drawing view. It
// holds nothing of its own and files as a plain entity; its queries are not
// implemented. Start-up does not register it: the files' records stay
// proxies until a caller does.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbViewSymbol.h>

class QVGePoint3d;
class QVGePoint3dArray;
class QVGeVector3d;

class QVDbSectionSymbol : public QVDbViewSymbol {
 public:
  QVDbSectionSymbol();
  explicit QVDbSectionSymbol(QVDbObjectImpl* impl);
  ~QVDbSectionSymbol() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  bool isViewDirectionLeft() const;
  bool isHalfSection() const;
  int sectionPointsCount() const;
  QVDB::ErrorStatus getSectionPoints(QVGePoint3dArray& points) const;
  QVDB::ErrorStatus getSectionPointAt(int index, QVGePoint3d& point) const;
  QVDB::ErrorStatus getBulgeAt(int index, double& bulge) const;
  QVDB::ErrorStatus getLabelNameAt(int index, QVDB::String& name) const;
  QVDB::ErrorStatus getLabelOffsetAt(int index, QVGeVector3d& offset) const;
  QVDB::ErrorStatus getLabelOffsets(QVGePoint3dArray& offsets) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
