// QVDbObjectContextPE: the object context interface over an object's
// context data manager, and its extensions for multi-line texts, hatches
// and block references, which decide the kind of a new context's data and
// what it takes over from the object. One instance of each extension, made
// at start-up, serves every object of its class.
//
// What getContextData and getDefaultContextData answer is the record the
// sub-manager holds: callers borrow it and never delete it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObjectContextManager.h>

class QVDbAnnotationScale;
class QVDbAnnotScaleObjectContextData;
class QVDbDatabase;
class QVDbObjectContextData;
class QVDbObjectImpl;
class QVGiCommonDraw;
struct resbuf;

class QVDbObjectContextPE : public QVDbObjectContextInterface {
 public:
  ~QVDbObjectContextPE() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  bool supportsCollection(const QVDbObject* object, const QVDB::String& collectionName) const override;
  bool hasContext(const QVDbObject* object, const QVDbObjectContext& context) const override;
  // 1 without a context data manager, else 0; a context the object has
  // already changes nothing.
  QVDB::ErrorStatus addContext(QVDbObject* object, const QVDbObjectContext& context) const override;
  // Not implemented.
  QVDB::ErrorStatus removeContext(QVDbObject* object, const QVDbObjectContext& context) const override;

  // 3 without a context data manager, else 0.
  virtual QVDB::ErrorStatus setDefaultContext(QVDbObject* object, const QVDbObjectContext& context) const;
  // The default record of the collection, else its first; null without.
  virtual QVDbObjectContextData* getDefaultContextData(const QVDbObject* object,
                                                       const QVDB::String& collectionName) const;
  // A new record for `context`, which the caller owns.
  virtual QVDbObjectContextData* createContextData(const QVDbObject* object, const QVDbObjectContext& context,
                                                   const QVDbObjectContext& defaultContext) const = 0;
  virtual QVDbObjectContextData* getContextData(const QVDbObject* object, const QVDbObjectContext& context) const;
  // Restores the annotative layer, makes the object annotative and copies
  // the default record into it.
  virtual void compose(QVDbObject* object) const;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbObjectContextMTextPE : public QVDbObjectContextPE {
 public:
  ~QVDbObjectContextMTextPE() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The text's location, direction, attachment and sizes, the sizes scaled
  // by default scale / new scale.
  QVDbObjectContextData* createContextData(const QVDbObject* object, const QVDbObjectContext& context,
                                           const QVDbObjectContext& defaultContext) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbObjectContextHatchPE : public QVDbObjectContextPE {
 public:
  ~QVDbObjectContextHatchPE() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Scale data for an annotation scale, view data for a view context, null
  // for any other collection.
  QVDbObjectContextData* createContextData(const QVDbObject* object, const QVDbObjectContext& context,
                                           const QVDbObjectContext& defaultContext) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbObjectContextBlkRefPE : public QVDbObjectContextPE {
 public:
  ~QVDbObjectContextBlkRefPE() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The generic step, then a walk of the attributes under the new scale
  // (the current annotation scale is restored after): 3 for an object that
  // is no block reference.
  QVDB::ErrorStatus addContext(QVDbObject* object, const QVDbObjectContext& context) const override;
  // Not implemented.
  QVDB::ErrorStatus removeContext(QVDbObject* object, const QVDbObjectContext& context) const override;
  // Also the attributes' default.
  QVDB::ErrorStatus setDefaultContext(QVDbObject* object, const QVDbObjectContext& context) const override;
  // The reference's position and rotation, the scale factors scaled.
  QVDbObjectContextData* createContextData(const QVDbObject* object, const QVDbObjectContext& context,
                                           const QVDbObjectContext& defaultContext) const override;
  // Nothing for a reference an annotative decomposition made.
  void compose(QVDbObject* object) const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

// Makes the saved annotation scale current again when it goes.
class AnnotationScaleReset {
 public:
  explicit AnnotationScaleReset(QVDbDatabase* database);
  AnnotationScaleReset(const AnnotationScaleReset&) = delete;
  AnnotationScaleReset& operator=(const AnnotationScaleReset&) = delete;
  ~AnnotationScaleReset();

 private:
  QVDbAnnotationScale* m_saved = nullptr;
  QVDbDatabase* m_database = nullptr;
};

// The object's extended data of the first annotative decomposition
// application it carries, or null; the caller releases it.
resbuf* qvdbGetDecompositionXdata(QVDbObjectImpl* object);

// When the object answers the context interface as a QVDbObjectContextPE and
// the draw has a current annotation scale, `data` becomes the object's record
// of that scale (null when it has none); otherwise `data` stays. The record
// is borrowed. `scale` is not written; true always.
bool qvdbGetContextDataAndScale(QVGiCommonDraw* draw, const QVDbObject* object, QVDbAnnotScaleObjectContextData*& data,
                                double* scale, bool);
