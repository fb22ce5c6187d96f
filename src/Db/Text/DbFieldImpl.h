// QVDbFieldImpl: the data of a field (evaluator id, stored code with its
// child and object markers, children, referenced objects, format, the
// result of the last evaluation) and the rebuilding of its code and display
// text. QVDbFieldContainer holds the children: field objects while the
// field is not read from a file, their ids once it is.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbField.h>
#include <QV/Db/Value.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbFieldContainer {
 public:
  QVDbFieldContainer() = default;
  // Children in pointer mode are the parent's to free, not the container's.
  ~QVDbFieldContainer() = default;

  unsigned numEntries() const { return m_pointerMode ? m_fields.size() : m_ids.size(); }
  bool isPointerMode() const { return m_pointerMode; }
  // Empties the list; children are ids from now on.
  void clearEntityList();
  void append(QVDbField* field);
  void append(const QVDbObjectId& id);
  // Null past the end, for an id that does not open or an object that is no
  // field.
  QVDbField* getFieldAt(unsigned index, QVDB::OpenMode mode) const;
  QVDbObjectId idAt(unsigned index) const;

 private:
  bool m_pointerMode = true;
  QVArray<QVDbField*> m_fields;
  QVArray<QVDbObjectId> m_ids;
};

class QVDbFieldImpl : public QVDbObjectImpl {
 public:
  // The evaluator id of a text with child markers.
  static const wchar_t kTextEvaluator[];
  // Evaluation statuses.
  enum EvaluationStatus : int {
    kNotYetEvaluated = 1,
    kSuccess = 2,
    kNoEvaluator = 4,
  };

  QVDbFieldImpl();
  ~QVDbFieldImpl() override;

  static QVDbFieldImpl* getImpl(const QVDbField* field);

  bool isTextField() const;
  QVDB::ErrorStatus getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>* fields);
  // The format of a "\f" option of the code.
  void initFormatString();
  // The value's format: the field's, with the drawing's precision for
  // numbers and points.
  void setDataFormat();
  void replaceChildCodes(QVDB::String& code, int flags) const;

  QVDB::String evaluatorId;
  QVDB::String fieldCode;
  QVDbFieldContainer childFields;
  QVArray<QVDbObjectId> objectIds;
  QVDB::String format;
  std::int32_t evaluationOption = 0;
  std::int32_t filingOption = 0;
  std::int32_t state = 0;
  std::int32_t evaluationStatus = kNotYetEvaluated;
  std::int32_t errorCode = 0;
  QVDB::String errorMessage;
  QVValue value;
  QVDB::String valueName;
  QVDB::String valueString;
};

// The fields a text's field codes stand for; null while no field can be
// made of them, which keeps the codes as text.
QVDbField* qvdbFieldCreator(const QVDB::String& text, QVDbDatabase* database);
