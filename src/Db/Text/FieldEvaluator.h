// The evaluators the field engine holds after start-up and the loader that
// maps evaluator ids to them. The plain ones are here: a text with its child
// fields in place, the value a field keeps, and a stand-in; evaluators that
// are not built yet leave their ids without an evaluator.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>

#include <map>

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

 private:
  QVDB::String m_id;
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
  // Not implemented.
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
