// The evaluators the field engine holds after start-up and the loader that
// maps evaluator ids to them: a text with its child fields in place, the
// value a field keeps, a stand-in, drawing and system variables, formulas,
// sheet-set data, object properties and the DIESEL placeholder.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/Value.h>

#include <map>

class QVDbDatabase;
class QVFdFieldValue;
class QVRxValue;

namespace QVDB {
// Strings in the order of their lower-case forms.
struct LessNoCase {
  bool operator()(const String& a, const String& b) const;
};
}  // namespace QVDB

class QVEvaluatorBase : public QVFdFieldEvaluator {
 public:
  explicit QVEvaluatorBase(const wchar_t* id);
  ~QVEvaluatorBase() override = default;

  using QVFdFieldEvaluator::evaluatorId;
  const wchar_t* evaluatorId() const override;
  // Reports success with no error and no message.
  QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) override;
  QVDB::ErrorStatus initialize(QVDbField* field) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcEvaluatorBase"; its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  // The field's drawing, else the host's current one, else null.
  static QVDbDatabase* database(QVDbField* field);

 private:
  QVDB::String m_id;
};

#define QV_EVALUATOR_CLASS(Class)                                                                       \
 public:                                                                                                \
  Class();                                                                                              \
  using QVEvaluatorBase::evaluatorId;                                                                   \
  const wchar_t* evaluatorId(QVDbField* field) override;                                                \
  QVDB::ErrorStatus evaluate(QVDbField* field, int context, QVDbDatabase* database,                     \
                             QVFdFieldResult* result) override;                                         \
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override;                              \
  QVRxObject* queryX(const QVRxClass* protocol) const override;                                         \
  QVRxClass* isA() const override;                                                                      \
  static QVRxClass* desc();                                                                             \
  static QVRxObject* pseudoConstructor();                                                               \
  static Class* createObject();                                                                         \
  static void rxInit();                                                                                 \
  static void rxUninit();

// Drawing properties, plot settings, file facts and system variables by the
// name in the field's "Variable" item.
class QVVarEvaluator : public QVEvaluatorBase {
  QV_EVALUATOR_CLASS(QVVarEvaluator)
  // Not implemented.
  QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) override;
};

// Not implemented as a whole: DIESEL fields keep their stored values.
class QVDieselEvaluator : public QVEvaluatorBase {
  QV_EVALUATOR_CLASS(QVDieselEvaluator)
  QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) override;
};

// Sheet-set values, answered only by the host.
class QVSheetSetEvaluator : public QVEvaluatorBase {
  QV_EVALUATOR_CLASS(QVSheetSetEvaluator)
  // Not implemented.
  QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) override;
};

// Properties of objects, answered by the host; a field in a block
// definition names the block reference that will hold it.
class QVObjPropEvaluator : public QVEvaluatorBase {
  QV_EVALUATOR_CLASS(QVObjPropEvaluator)
  QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) override;
};

// Formulas.
class QVExprEvaluator : public QVEvaluatorBase {
  QV_EVALUATOR_CLASS(QVExprEvaluator)
};

// Shows "not_yet_evaluated".
class QVDummyEvaluator : public QVEvaluatorBase {
 public:
  QVDummyEvaluator();
  using QVEvaluatorBase::evaluatorId;
  const wchar_t* evaluatorId(QVDbField* field) override;
  QVDB::ErrorStatus evaluate(QVDbField* field, int context, QVDbDatabase* database,
                             QVFdFieldResult* result) override;
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static QVDummyEvaluator* createObject();
  static void rxInit();
  static void rxUninit();
};

// The field's text with its children's display texts in place.
class QVTextEvaluator : public QVEvaluatorBase {
 public:
  QVTextEvaluator();
  using QVEvaluatorBase::evaluatorId;
  const wchar_t* evaluatorId(QVDbField* field) override;
  QVDB::ErrorStatus evaluate(QVDbField* field, int context, QVDbDatabase* database,
                             QVFdFieldResult* result) override;
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static QVTextEvaluator* createObject();
  static void rxInit();
  static void rxUninit();
};

// The value the field keeps, as it was stored.
class QVCacheEvaluator : public QVEvaluatorBase {
 public:
  QVCacheEvaluator();
  using QVEvaluatorBase::evaluatorId;
  // Claims no field: the stored value is asked for by id only.
  const wchar_t* evaluatorId(QVDbField* field) override;
  QVDB::ErrorStatus evaluate(QVDbField* field, int context, QVDbDatabase* database,
                             QVFdFieldResult* result) override;
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static QVCacheEvaluator* createObject();
  static void rxInit();
  static void rxUninit();
};

class QVEvaluatorLoaderImpl : public QVFdFieldEvaluatorLoader {
 public:
  // One evaluator of its own for each key of the table, made through the
  // evaluator's class; a key whose class makes no objects stays empty.
  QVEvaluatorLoaderImpl();
  ~QVEvaluatorLoaderImpl() override;
  QVEvaluatorLoaderImpl(const QVEvaluatorLoaderImpl&) = delete;
  QVEvaluatorLoaderImpl& operator=(const QVEvaluatorLoaderImpl&) = delete;

  // The evaluators in the order of their keys; the first whose answer is
  // not empty, which `evaluatorId` then holds.
  QVFdFieldEvaluator* findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) override;
  // The key in any mix of cases.
  QVFdFieldEvaluator* getEvaluator(const wchar_t* evaluatorId) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  const std::map<QVDB::String, QVFdFieldEvaluator*, QVDB::LessNoCase>& evaluators() const { return m_evaluators; }

 private:
  std::map<QVDB::String, QVFdFieldEvaluator*, QVDB::LessNoCase> m_evaluators;
};

// A runtime value of a plain type as a field value: the integers of 32 bits
// and booleans as longs, doubles as doubles; wider integers only when they
// fit in 32 bits. False, with the result unchanged, for anything else.
bool qvdbToFieldValue(const QVRxValue& value, QVFdFieldValue& result);
// Completes a numeric format with the drawing's units and precisions.
void fixPrecision(QVDB::String& format, QVDbDatabase* database);
// Leaves the format as it is.
void fixPointCoords(QVDB::String& format, QVValue::DataType type);
// Not implemented.
QVDB::ErrorStatus qvdbGetObjectProperty(QVDbObjectId id, const QVDB::String& name, QVFdFieldValue& value);
QVDB::ErrorStatus qvdbGetObjectPropertyRx(QVDbObjectId id, const QVDB::String& name, QVFdFieldValue& value);
