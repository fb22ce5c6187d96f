// QVDbFieldList: the ids of a drawing's fields, kept in the named-objects
// dictionary under "ACAD_FIELDLIST": what the evaluation of all fields of a
// drawing walks. Each id is listed once, in the order added.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbDatabase;

class QVDbFieldList : public QVDbObject {
 public:
  QVDbFieldList();
  // Adopts `impl`.
  explicit QVDbFieldList(QVDbObjectImpl* impl);
  ~QVDbFieldList() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Appends the id unless it is listed; eOk.
  QVDB::ErrorStatus addField(QVDbObjectId id);
  // eInvalidObjectId when the id is not listed; the others keep their
  // order.
  QVDB::ErrorStatus removeField(QVDbObjectId id) override;
  int fieldCount() const;
  // out_of_range "Out of range" for an index outside the list.
  QVDbObjectId getFieldAt(int index) const;

  // "AcDbFieldList" (DXF "FIELDLIST"), registered by name.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// Not implemented.
QVDbObjectId QVDbFieldListgetFieldAt(int index);

// Lists the field in the drawing's field list, which is made when missing.
// eNoDatabase without a drawing or a named-objects dictionary; eInvalidInput
// when "ACAD_FIELDLIST" names something else (nothing is listed).
QVDB::ErrorStatus qvdbAddToFieldList(QVDbDatabase* database, QVDbObjectId fieldId);
// Takes the field out of the drawing's field list: eNoDatabase without a
// drawing; eOk when the drawing has no list or "ACAD_FIELDLIST" names
// something else (logged), else the list's removeField.
QVDB::ErrorStatus qvdbRemoveFromFieldList(QVDbDatabase* database, QVDbObjectId fieldId);
