// QVDbDynBlockReference: a view of one block reference as an instance of a
// dynamic block, made on the stack from the reference's id: whether it is
// dynamic, its definition and anonymous records, its representation context
// and the properties its parameters publish. Editing is not implemented.
// QVDbDynBlockReferenceProperty: one such property.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbEvalExpr.h>

class QVDbBlockParameter;
class QVDbBlockRepresentationContext;
class QVDbDynBlockReferenceImpl;
class QVDbDynBlockReferencePropertyImpl;

class QVDbDynBlockReferenceProperty {
 public:
  QVDbDynBlockReferenceProperty();
  ~QVDbDynBlockReferenceProperty();
  QVDbDynBlockReferenceProperty(const QVDbDynBlockReferenceProperty&) = delete;
  QVDbDynBlockReferenceProperty& operator=(const QVDbDynBlockReferenceProperty&) = delete;

  // The parameter that publishes the property, through the reference's
  // context; null when there is none.
  QVDbBlockParameter* getParameter();

  // Not implemented.
  QVDbObjectId blockId() const;
  QVDB::String description() const;
  void getAllowedValues(QVArray<QVDbEvalVariant>& values);
  QVDB::String propertyName() const;
  short propertyType() const;
  bool readOnly() const;
  QVDB::ErrorStatus setValue(const QVDbEvalVariant& value);
  bool show() const;
  short unitsType() const;
  QVDbEvalVariant value() const;
  bool visibleInCurrentVisibilityState() const;

  QVDbDynBlockReferencePropertyImpl* impl() const { return m_pImpl; }

 private:
  QVDbDynBlockReferencePropertyImpl* m_pImpl;
};

// The caller deletes the properties.
using QVDbDynBlockReferencePropertyArray = QVArray<QVDbDynBlockReferenceProperty*>;

class QVDbDynBlockReference {
 public:
  explicit QVDbDynBlockReference(QVDbObjectId reference);
  ~QVDbDynBlockReference();
  QVDbDynBlockReference(const QVDbDynBlockReference&) = delete;
  QVDbDynBlockReference& operator=(const QVDbDynBlockReference&) = delete;

  QVDbObjectId blockId() const;
  bool isDynamicBlock() const;
  QVDbObjectId dynamicBlockTableRecord() const;
  QVDbObjectId anonymousBlockTableRecord() const;
  // Made on first use and kept by the block reference; the caller does not
  // free it. Null for a reference that is not dynamic or has no graph.
  QVDbBlockRepresentationContext* getRepresentationContext() const;
  // Appends one new property per description the graph's parameters
  // publish, in node order; the array is not cleared.
  void getBlockProperties(QVDbDynBlockReferencePropertyArray& properties) const;

  // Not implemented.
  QVDB::ErrorStatus convertToStaticBlock();
  QVDB::ErrorStatus convertToStaticBlock(const QVDB::String& name);
  static bool isDynamicBlock(QVDbObjectId blockTableRecord);
  QVDB::ErrorStatus resetBlock();

 private:
  QVDbDynBlockReferenceImpl* m_pImpl;
};
