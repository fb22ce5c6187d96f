// QVDbScale: an annotation scale of the drawing's scale list ("1:50"), kept
// in the dictionary "ACAD_SCALELIST". The scale is paper units divided by
// drawing units.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbScale : public QVDbObject {
 public:
  // Paper and drawing units 1, no name.
  QVDbScale();
  // Adopts `impl`, for derived classes.
  explicit QVDbScale(QVDbObjectImpl* impl);
  ~QVDbScale() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // 0 when the drawing units lie within 1e-10 of 0.
  double scale() const;
  QVDB::String scaleName() const;
  // Only an object outside any database takes a new name.
  void setScaleName(const QVDB::String& name);
  double paperUnits() const;
  void setPaperUnits(double units);
  double drawingUnits() const;
  void setDrawingUnits(double units);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
