// QVDbField: a placeholder in a text that a field evaluator fills: its field
// code says what to compute, its children are the fields nested in the
// code, and it keeps the value and the display text of its last evaluation
// with named data items of its evaluator. A field whose evaluator is "_text"
// holds plain text with markers of its children; with at least one child it
// is a text field.
//
// The free functions evaluate the fields of a drawing or of chosen objects,
// list fields with the drawing, and turn texts with field codes into fields.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

#include <set>

template <class T>
class QVArray;
class QVDbFieldList;
class QVFdFieldValue;
class QVValue;

namespace QVFd {
// What acdbEvaluateFields collects besides the fields named.
enum EvalFields : int {
  kEvalRecursive = 0x1,
};
enum ConvertFieldToText : int {
  kConvertFieldToTextNone = 0,
};
}  // namespace QVFd

class QVDbField : public QVDbObject {
 public:
  // What getFieldCode builds and setFieldCode takes.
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
    // setFieldCode: the children the field has stay its children.
    kPreserveFields = 0x80,
    // setFieldCode: the code is a text with fields in it.
    kTextField = 0x100,
    // The own code, each child as its reference.
    kChildrenAsReferences = 0x800,
    // Display texts formatted for an expression.
    kForExpression = 0x1000,
  };

  // The occasions on which a field is evaluated; a bit set.
  enum EvalOption : int {
    kDisable = 0,
    kOnOpen = 0x1,
    kOnSave = 0x2,
    kOnPlot = 0x4,
    kOnEtransmit = 0x8,
    kOnRegen = 0x10,
    kOnDemand = 0x20,
    kAutomatic = 0x3F,
  };

  // The status of the last evaluation.
  enum EvalStatus : int {
    kNotYetEvaluated = 1,
    kSuccess = 2,
    kEvaluatorNotFound = 4,
    // The display text shows the failure whatever governs it.
    kSyntaxError = 8,
    kInvalidContext = 32,
    kOtherError = 64,
  };

  QVDbField();
  explicit QVDbField(QVDbObjectImpl* impl);
  // Not implemented.
  QVDbField(const wchar_t* code, bool textField);
  ~QVDbField() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  int state() const;
  int evaluationStatus() const;
  // The outputs are left as they are.
  int evaluationStatus(int* errorCode, wchar_t** message) const;
  bool isTextField() const;
  int childCount() const;
  // eInvalidInput for a negative index, eInvalidIndex when no field is
  // there.
  QVDB::ErrorStatus getChild(int index, QVDbField*& child, QVDB::OpenMode mode);

  // --- code, evaluator and evaluation options
  // Fields, when given, format the display text with their evaluators;
  // the mode is not used.
  QVDB::String getFieldCode(FieldCodeFlag flags, QVArray<QVDbField*>* fields = nullptr,
                            QVDB::OpenMode mode = QVDB::kForRead) const;
  QVDB::ErrorStatus getFieldCode(QVDB::String& code, FieldCodeFlag flags, QVArray<QVDbField*>* fields = nullptr,
                                 QVDB::OpenMode mode = QVDB::kForRead) const;
  // The code with its child markers; the children are those given, with
  // kPreserveFields those the field has, and one new child for each field
  // code nested in the text. With kTextField, or for a text that is not one
  // field code, the field becomes a text field; otherwise the evaluator id
  // and the format come from the code. References to fields or objects by
  // their number in memory become markers of the children or objects they
  // name; a reference to anything else refuses the code (eInvalidInput,
  // nothing changed).
  QVDB::ErrorStatus setFieldCode(const wchar_t* code, int flags = 0, QVArray<QVDbField*>* children = nullptr);
  QVDB::String evaluatorId() const;
  QVDB::ErrorStatus setEvaluatorId(const wchar_t* id);
  EvalOption evaluationOption() const;
  QVDB::ErrorStatus setEvaluationOption(EvalOption option);
  // Adds the field, and the children it holds in memory, to the drawing,
  // and lists them in its field list. eNoDatabase without a drawing,
  // eWrongDatabase for a field of another drawing.
  QVDB::ErrorStatus postInDatabase(QVDbDatabase* database);

  // --- evaluation and result
  // Context 0 always evaluates; another only when it shares a bit with the
  // evaluation option. `found` counts every call, `evaluated` the successes.
  QVDB::ErrorStatus evaluate(int context, QVDbDatabase* database = nullptr, int* found = nullptr,
                             int* evaluated = nullptr);
  // The display text.
  const wchar_t* getValue() const;
  // A copy the caller frees with delete[]; eNotApplicable while no value is
  // held.
  QVDB::ErrorStatus getValue(wchar_t*& text) const;
  QVDB::ErrorStatus getValue(QVValue& value) const;
  QVDB::ErrorStatus getValue(QVFdFieldValue& value) const;
  // The format: that of the code's "\f" option while none is set.
  const wchar_t* getFormat() const;
  QVDB::ErrorStatus setFormat(const wchar_t* format);

  // --- named data of the evaluators; keys compare case-sensitively
  // eInvalidInput for a key no item has or a null output.
  QVDB::ErrorStatus getData(const wchar_t* key, QVValue* value) const;
  // A valid value replaces or appends the item; an empty or null one
  // removes it and answers eInvalidInput.
  QVDB::ErrorStatus setData(const wchar_t* key, const QVValue* value);

  // --- children as the object's fields
  using QVDbObject::setField;
  using QVDbObject::removeField;
  // Appends the child; a field in a drawing posts it there and owns it.
  // The name is not used.
  QVDB::ErrorStatus setField(const wchar_t* name, QVDbField* child, QVDbObjectId& id) override;
  QVDB::ErrorStatus subClose() override;

  // Not implemented.
  QVDB::ErrorStatus setInObject(QVDbObject* object, const wchar_t* name);
  int filingOption() const;
  QVDB::ErrorStatus setFilingOption(int option);
  QVDB::ErrorStatus convertToTextField();
  QVDB::ErrorStatus getFormat(wchar_t*& format) const;
  int dataType() const;
  bool hasHyperlink() const;
  QVDB::ErrorStatus getHyperlink(QVDB::String& name, QVDB::String& description, QVDB::String& subLocation) const;
  QVDB::ErrorStatus setHyperlink(const wchar_t* name, const wchar_t* description, const wchar_t* subLocation);
  QVDB::ErrorStatus setHyperlink(const wchar_t* name, const wchar_t* description, const wchar_t* subLocation,
                                 int flags);
  QVDB::ErrorStatus removeHyperlink();
  QVDB::ErrorStatus removeField(QVDbObjectId id) override;
  QVDB::ErrorStatus setData(const wchar_t* key, const QVValue* value, bool recursive);

  // "AcDbField", registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};

// --- evaluation over a drawing

// Evaluates the fields named, else those of the objects, else every field
// of the drawing and of its loaded external references, children before
// their parents. With kEvalRecursive the objects owned by the objects and
// the children of the fields join in. eInvalidInput when there is nothing to
// collect from.
QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectIdArray& objectIds, int context,
                                     const QVDbObjectIdArray* fieldsToEvaluate, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found, int* evaluated,
                                     bool countTextFields);
QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectId& objectId, int context, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found = nullptr,
                                     int* evaluated = nullptr);
QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectId& objectId, int context,
                                     const QVDbObjectIdArray* fieldsToEvaluate, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found = nullptr,
                                     int* evaluated = nullptr);
// Adds to the ids every object reached from them through hard references.
void collectOwnedObjects(QVDbDatabase* database, std::set<QVDbObjectId>& ids);

// Lists the field with the drawing, as qvdbAddToFieldList does, and answers
// the drawing's field list opened for write (null when there is none).
QVDbFieldList* QvDbAddToFieldList(QVDbDatabase* database, QVDbObjectId fieldId);

// --- fields of texts

// The field a text's field codes stand for, with one child per field code;
// null without a drawing or when the text holds no complete field code.
QVDbField* qvdbFieldCreator(QVDB::String text, QVDbDatabase* database);
// Makes the text's field codes the children of `field`; false when the
// text holds none.
bool fieldCreator(QVDB::String text, QVDbDatabase* database, QVDbField* field);

// Not implemented.
void acdbGetFieldMarkers(const wchar_t*& start, const wchar_t*& end);
bool acdbHasFields(const wchar_t* text);
QVDB::ErrorStatus acdbFindField(const wchar_t* text, int start, int& fieldStart, int& fieldEnd);
QVDB::ErrorStatus acdbMakeFieldCode(const wchar_t* text, wchar_t*& code);
QVDB::ErrorStatus acdbConvertFieldsToText(QVDbDatabase* database, const QVArray<QVDB::String>* names,
                                          QVFd::ConvertFieldToText option);
QVDB::ErrorStatus acdbConvertFieldsToText(const QVDbObjectIdArray& objectIds, const QVArray<QVDB::String>* names,
                                          QVFd::ConvertFieldToText option);
QVDB::ErrorStatus acdbEvaluateFields(const QVDbObjectIdArray& objectIds, int context, const wchar_t* evaluatorId,
                                     QVDbDatabase* database, QVFd::EvalFields flags, int* found, int* evaluated);
