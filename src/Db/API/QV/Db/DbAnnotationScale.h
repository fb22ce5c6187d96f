// Object contexts: small objects outside the database that stand for one
// annotation scale at run time. A QVDbAnnotationScale carries a scale's
// name, paper and drawing units and the id of the QVDbScale of the scale
// list it mirrors; while that id is valid, the units are read from and
// written to the scale object.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

#include <cstdint>

class QVDbAnnotationScaleImpl;
class QVDbAnnotationScaleViewImpl;

class QVDbObjectContext : public QVRxObject {
 public:
  ~QVDbObjectContext() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The name of the collection the context belongs to.
  virtual QVDB::String collectionName() const = 0;
  virtual QVDB::ErrorStatus getName(QVDB::String& name) const = 0;
  virtual QVDB::ErrorStatus setName(const QVDB::String& name) = 0;
  virtual std::int64_t uniqueIdentifier() const = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbAnnotationScale : public QVDbObjectContext {
 public:
  // Temporary, units 1 and 1, no name, no scale object.
  QVDbAnnotationScale();
  // Adopts `impl`.
  explicit QVDbAnnotationScale(QVDbAnnotationScaleImpl* impl);
  QVDbAnnotationScale(const QVDbAnnotationScale&) = delete;
  QVDbAnnotationScale& operator=(const QVDbAnnotationScale&) = delete;
  ~QVDbAnnotationScale() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "ACDB_ANNOTATIONSCALES".
  QVDB::String collectionName() const override;
  // The own name; without one, the scale object's name; else empty.
  QVDB::ErrorStatus getName(QVDB::String& name) const override;
  // Also names a scale object that is in no database.
  QVDB::ErrorStatus setName(const QVDB::String& name) override;
  // The scale object's id as a number (its stub's address; 0 for none).
  std::int64_t uniqueIdentifier() const override;
  // The units of the scale object while its id is valid, else the own.
  virtual QVDB::ErrorStatus getPaperUnits(double& units) const;
  // eInvalidInput, nothing changed, for units not above 0.
  virtual QVDB::ErrorStatus setPaperUnits(double units);
  virtual QVDB::ErrorStatus getDrawingUnits(double& units) const;
  virtual QVDB::ErrorStatus setDrawingUnits(double units);
  // The scale object's scale, or paper units over drawing units;
  // eInvalidInput, `scale` untouched, for drawing units within 1e-10 of 0.
  virtual QVDB::ErrorStatus getScale(double& scale) const;
  virtual QVDB::ErrorStatus getIsTemporaryScale(bool& temporary) const;
  virtual bool matchScaleId(std::int64_t id) const;

  QVDbAnnotationScaleImpl* impl() const { return m_pImpl; }

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  QVDbAnnotationScaleImpl* m_pImpl;
};

// The same context for the view collection.
class QVDbAnnotationScaleView : public QVDbAnnotationScale {
 public:
  QVDbAnnotationScaleView();
  explicit QVDbAnnotationScaleView(QVDbAnnotationScaleViewImpl* impl);
  ~QVDbAnnotationScaleView() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
  QVDB::String collectionName() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
