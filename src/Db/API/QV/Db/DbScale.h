// QVDbScale: an annotation scale of the drawing's scale list ("1:50"), kept
// in the dictionary "ACAD_SCALELIST". The scale is paper units divided by
// drawing units. At run time each scale is mirrored by one context in each
// of the database's two annotation-scale collections.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbAnnotationScaleCollectionImpl;
class QVDbDatabase;

class QVDbScale : public QVDbObject {
 public:
  // Paper and drawing units 1, no name, neither temporary nor the unit
  // scale.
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
  bool isUnitScale() const;
  void setIsUnitScale(bool on);
  // Read from DWG files, never written to them.
  bool isTemporaryScale() const;
  void setIsTemporaryScale(bool on);

  // A new scale through the registered class; null while it is not
  // registered.
  static QVDbScale* createObject();
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};

// Puts the default scale list (metric, or imperial for MEASUREMENT 0) into
// the database when its scale list is empty, with a context for each scale
// in both collections; the first scale becomes the current annotation
// scale.
void QVDbInitializeAnnotationScales(QVDbDatabase* database);
// Fills the two collections from the scale list once: eOk (nothing for an
// invalid id or collections that hold contexts already), eInvalidContext
// without the collections, eDwgNeedsRecovery for an entry that stays no
// scale after proxy conversion.
QVDB::ErrorStatus QVDbInitializeRuntimeAnnotationCollection(QVDbObjectId scaleListId);
// A context of class T for the scale in the collection, unless one of its
// name is held.
template <class T>
void QVDbAddRuntimeScaleInternal(QVDbScale* scale, QVDbAnnotationScaleCollectionImpl* collection);
