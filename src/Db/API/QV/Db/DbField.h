// QVDbField: a placeholder in a text that a field evaluator fills: its field
// code says what to compute, its children are the fields nested in the
// code, and it keeps the display text of its last evaluation. A field whose
// evaluator is "_text" holds plain text with markers of its children; with
// at least one child it is a text field.
//
// So far a field answers its code and its display text; evaluation, the
// field's filing and the field creator come with the field engine.
#pragma once

#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

template <class T>
class QVArray;

class QVDbField : public QVDbObject {
 public:
  // What getFieldCode builds.
  enum FieldCodeFlag : int {
    // Object markers as object references.
    kFieldCodeRaw = 0x1,
    // The display text instead of the code.
    kEvaluatedText = 0x2,
    // Child markers as the children's display texts.
    kEvaluatedChildren = 0x4,
    // The field's own reference.
    kObjectReference = 0x8,
    // "%<" and ">%" around the result.
    kAddMarkers = 0x10,
    // Without the format and hyperlink options.
    kStripOptions = 0x40,
    // The own code, each child as its reference.
    kChildrenAsReferences = 0x800,
    // Display texts formatted for an expression.
    kForExpression = 0x1000,
  };

  QVDbField();
  explicit QVDbField(QVDbObjectImpl* impl);
  ~QVDbField() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  int state() const;
  int evaluationStatus() const;
  bool isTextField() const;
  int childCount() const;
  // eInvalidInput for a negative index, eInvalidIndex when no field is
  // there.
  QVDB::ErrorStatus getChild(int index, QVDbField*& child, QVDB::OpenMode mode);
  // Fields, when given, format the display text with their evaluators;
  // the mode is not used.
  QVDB::String getFieldCode(FieldCodeFlag flags, QVArray<QVDbField*>* fields = nullptr,
                            QVDB::OpenMode mode = QVDB::kForRead) const;
  QVDB::ErrorStatus getFieldCode(QVDB::String& code, FieldCodeFlag flags, QVArray<QVDbField*>* fields = nullptr,
                                 QVDB::OpenMode mode = QVDB::kForRead) const;
  // The display text.
  const wchar_t* getValue() const;

  // Not implemented.
  QVDB::ErrorStatus postInDatabase(QVDbDatabase* database);
  QVDB::ErrorStatus setFieldCode(const wchar_t* code, int flags = 0, QVArray<QVDbField*>* children = nullptr);
  QVDB::String evaluatorId() const;
  QVDB::ErrorStatus setEvaluatorId(const wchar_t* id);

  // "AcDbField", registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
