// Object context data: the data an annotative object keeps for one context
// (an annotation scale), one record per scale, kept in the object's
// extension dictionary ("AcDbContextDataManager") and gathered by the
// object's QVDbObjectContextDataManager. QVDbObjectContextData is the root
// of every kind; QVDbAnnotScaleObjectContextData binds a record to the
// SCALE object of its scale and finds its context through the scale's
// name in "ACDB_ANNOTATIONSCALES". The kinds (texts, block references,
// leaders and the others) derive from the latter.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObject.h>

class QVDbObjectContext;

class QVDbObjectContextData : public QVDbObject {
 public:
  // Version 3, not the default, no context.
  QVDbObjectContextData();
  // Adopts `impl`, for the kinds.
  explicit QVDbObjectContextData(QVDbObjectImpl* impl);
  ~QVDbObjectContextData() override;

  // The parent of the class is the root, not QVDbObject.
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The whole record: the object's part, the version, the default flag (and,
  // for filers other than the file filers, the in-memory flag), the kind's
  // fields.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The level of "AcDbObjectContextData", read only behind its marker.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Borrowed: the context belongs to its collection.
  virtual QVDbObjectContext* context() const;
  // Keeps the address; the caller keeps the context alive.
  virtual void setContext(const QVDbObjectContext& context);

  bool isDefaultContextData() const;
  void setIsDefault(bool isDefault);
  // The kind's fields alone, without the object's part.
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const;
  void xmlOutContextData(IQVXmlDBFiler& filer);

  static QVRxClass* desc();
  // Throws runtime_error: records are always of a kind.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbAnnotScaleObjectContextData : public QVDbObjectContextData {
 public:
  // As the base, with no scale.
  QVDbAnnotScaleObjectContextData();
  explicit QVDbAnnotScaleObjectContextData(QVDbObjectImpl* impl);
  ~QVDbAnnotScaleObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The base's level, then, behind the marker "AcDbAnnotScaleObjectContextData",
  // the scale (group 340 right behind the marker, else eBadDxfSequence).
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Found on first use: the context of the SCALE's name in
  // "ACDB_ANNOTATIONSCALES"; null (and looked for again next time) while
  // there is none.
  QVDbObjectContext* context() const override;
  // Also takes the context's scale object as the record's scale.
  void setContext(const QVDbObjectContext& context) override;
  // The SCALE's paper units over drawing units; eNullObjectPointer, `scale`
  // untouched, when the scale does not open as a SCALE.
  virtual QVDB::ErrorStatus getScale(double& scale) const;

  QVDbObjectId scaleId() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
