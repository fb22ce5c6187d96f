// FieldContainer: one field of an object that is not in a database, as the
// object's in-memory field dictionary keeps it: the field's id when the
// field is in a database, else the field itself (which the object owns).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/RxObject.h>

#include <cstdint>

class QVDbField;

class FieldContainer : public QVRxObject {
 public:
  explicit FieldContainer(QVDbField* field);

  QVDbField* getField(QVDB::OpenMode mode) const;
  const QVDbObjectId& id() const { return m_id; }

 private:
  QVDbObjectId m_id;
  QVDbField* m_pField = nullptr;
};
