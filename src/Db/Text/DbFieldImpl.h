// QVDbFieldImpl: the data of a field (evaluator id, stored code with its
// child and object markers, children, referenced objects, format, options,
// the result of the last evaluation and the evaluators' named data), its
// evaluation, the rebuilding of its code and display text, and its filing.
// QVDbFieldContainer holds the children: field objects while the field is
// in memory, their ids once it is in a drawing or read from a file.
// QVFieldCreator turns a text with field codes into a tree of fields.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbField.h>
#include <QV/Db/FdFieldValue.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class QVDbFieldContainer {
 public:
  QVDbFieldContainer() = default;
  // Frees the children it holds that are in no drawing: until a drawing
  // owns them they are the parent's.
  ~QVDbFieldContainer();
  QVDbFieldContainer(const QVDbFieldContainer&) = delete;
  QVDbFieldContainer& operator=(const QVDbFieldContainer&) = delete;

  unsigned numEntries() const { return m_pointerMode ? m_fields.size() : m_ids.size(); }
  bool isPointerMode() const { return m_pointerMode; }
  // Empties the list (freeing the children of no drawing); children are ids
  // from now on.
  void clearEntityList();
  void append(QVDbField* field);
  void append(const QVDbObjectId& id);
  void reserveIds(unsigned count);
  // Null past the end, for an id that does not open or an object that is no
  // field.
  QVDbField* getFieldAt(unsigned index, QVDB::OpenMode mode) const;
  QVDbObjectId idAt(unsigned index) const;
  // Hands the fields held in memory to the caller; the list is empty after.
  QVArray<QVDbField*> releaseFields();
  // Id mode with these ids.
  void setIds(const QVArray<QVDbObjectId>& ids);
  // Pointer mode with these fields, which the list then holds.
  void setFields(const QVArray<QVDbField*>& fields);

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
    kNotYetEvaluated = QVDbField::kNotYetEvaluated,
    kSuccess = QVDbField::kSuccess,
    kNoEvaluator = QVDbField::kEvaluatorNotFound,
  };
  // State words and bits.
  enum State : int {
    kStateEvaluated = 27,
    kStateFormatted = 0x20,
    kStateFailed = 43,
    kStateTextRebuilt = 9,
  };
  using DataItem = std::pair<QVDB::String, QVFdFieldValue>;
  // One child while a new list of children is made: the object, or only its
  // id when it does not open.
  struct Child {
    QVDbField* field;
    QVDbObjectId id;
  };
  // Fields met on the way down a tree of children.
  using Visited = std::set<const QVDbFieldImpl*>;

  QVDbFieldImpl();
  ~QVDbFieldImpl() override;

  static QVDbFieldImpl* getImpl(const QVDbField* field);
  // "%<\_FldIdx n>%": how a code names its child n.
  static QVDB::String childMarker(unsigned index);
  QVDbField* field() const;

  bool isTextField() const;
  QVDB::ErrorStatus getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>* fields);
  // The format of a "\f" option of the code.
  void initFormatString();
  // The value's format: the field's, with the drawing's precision for
  // numbers and points.
  void setDataFormat();
  void replaceChildCodes(QVDB::String& code, int flags) const;

  QVDB::ErrorStatus evaluate(int context, QVDbDatabase* database, int* found, int* evaluated);
  QVDB::ErrorStatus setFieldCode(const wchar_t* code, int flags, QVArray<QVDbField*>* children);
  QVDB::ErrorStatus postInDatabase(QVDbDatabase* database);
  // Appends the child, posted and owned when the field is in a drawing.
  QVDB::ErrorStatus addChild(QVDbField* child);
  // The children become these: posted and owned in a drawing, held in
  // memory otherwise; those left out are freed, or erased when owned, but
  // for the spared, which another field took.
  void setChildren(const std::vector<Child>& children, const std::vector<Child>& spared = {});
  QVDB::ErrorStatus getData(const wchar_t* key, QVValue* value) const;
  QVDB::ErrorStatus setData(const wchar_t* key, const QVValue* value);
  QVDB::ErrorStatus subClose() override;

  // A count the data cannot hold is eDwgObjectImproperlyRead; children
  // that lead back to the field or its owners are dropped.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Files before R2007 hold a value's content alone, not its flags nor its
  // display text: a save of such a version names a field of a value (its
  // own or a data item's) that holds other than its read gives.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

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
  QVFdFieldValue value;
  QVDB::String valueName;
  QVDB::String valueString;
  QVArray<DataItem> data;

 private:
  // Names the field and its children of values an older file cannot hold.
  void nameValuesBeforeR2007(const QVDbObject* object, Visited& visited) const;
  QVDB::ErrorStatus getFieldCode(QVDB::String& code, int flags, QVArray<QVDbField*>* fields, Visited& visited);
  void replaceChildCodes(QVDB::String& code, int flags, Visited& visited) const;
  void takeFormatOfValue();
  // Whether the id is the field's own or one of its owners'.
  bool leadsBack(const QVDbObjectId& id) const;
  void dumpChildren(IQVXmlDBFiler& filer) const;
};

// One node of the creator's tree: the text of one field code (the whole
// text at the root) and the fields made of it.
struct FieldNode {
  QVDB::String code;
  // The code with the code of each child replaced by the child's marker.
  QVDB::String processedCode;
  // Not owned by the node.
  QVDbField* field = nullptr;
  QVArray<FieldNode> children;
};

class QVFieldCreator {
 public:
  QVFieldCreator(QVDB::String text, QVDbDatabase* database);

  // The positions of every "%<\" and ">%"; false when there is no open
  // marker or the counts differ.
  static bool createIndexes(const QVDB::String& text, QVArray<int>* opens, QVArray<int>* closes);
  // Parses the text into children of the node; false when it holds no
  // complete field code.
  bool process(const QVDB::String& text, FieldNode* node);
  bool process();
  // The fields of the node and its children; with `create` a new field for
  // the node. A failure frees the fields it made and answers null.
  QVDbField* makeFields(FieldNode* node, bool create);
  // The root's field, posted in the drawing when there is one.
  QVDbField* makeFields();
  // The tree made into `field`.
  bool makeFields(QVDbField* field);

  const FieldNode& root() const { return m_root; }

 private:
  // Sets the codes of the node's field and its children's, deepest first.
  bool setCodes(FieldNode& node, int flags);

  QVDB::String m_text;
  FieldNode m_root;
  QVDbDatabase* m_database;
};

// What formatting a field's text may change in the field and in its
// children, put back when this goes: a text laid out to be drawn leaves its
// fields as they were, so that drawing a drawing changes nothing it saves.
class QVDbKeptFieldFormatting {
 public:
  explicit QVDbKeptFieldFormatting(const QVDbField* field);
  ~QVDbKeptFieldFormatting();
  QVDbKeptFieldFormatting(const QVDbKeptFieldFormatting&) = delete;
  QVDbKeptFieldFormatting& operator=(const QVDbKeptFieldFormatting&) = delete;

 private:
  struct Kept {
    QVDbFieldImpl* field;
    std::int32_t state;
    QVDB::String format;
    QVFdFieldValue value;
    QVDB::String valueString;
  };
  void keep(QVDbFieldImpl* field);
  std::vector<Kept> m_kept;
};
