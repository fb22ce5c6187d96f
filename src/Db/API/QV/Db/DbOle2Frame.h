// QVDbOle2Frame: an OLE object placed in a drawing (OLE2FRAME). Of the item
// block the engine understands only the placement at its head (four
// corners, the size in hundredths of a millimetre); the OLE item itself is
// carried as opaque bytes between DWG, DXF and the XML form, never
// interpreted or started. It draws nothing.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Ge/GePoint3d.h>

class QVDbOle2Frame : public QVDbOleFrame {
 public:
  QVDbOle2Frame();
  // Adopts `impl`.
  explicit QVDbOle2Frame(QVDbObjectImpl* impl);
  ~QVDbOle2Frame() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The lower-left corner.
  virtual void getLocation(QVGePoint3d& point) const;
  // From the lower-left to the lower-right corner.
  double wcsWidth() const;
  // From the upper-left to the lower-left corner.
  double wcsHeight() const;
  // The OLE item's bytes, without the placement head.
  const QVArray<char>* itemHandler() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
