// QVDbBlockReference: an insertion of a block (INSERT). So far only what the
// dynamic-block views need of it: its block and its attributes; its data,
// filing and drawing come with the class's own work, and start-up does not
// register it yet, so INSERT records stay as read.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbEntity.h>

class QVDbAttribute;
class QVDbObjectIterator;

class QVDbBlockReference : public QVDbEntity {
 public:
  QVDbBlockReference();
  // Adopts `impl`.
  explicit QVDbBlockReference(QVDbObjectImpl* impl);
  ~QVDbBlockReference() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::ErrorStatus setBlockTableRecord(QVDbObjectId blockId);
  QVDbObjectId blockTableRecord() const;

  QVDB::ErrorStatus appendAttribute(QVDbAttribute* attribute);
  // From the first attribute, skipping erased ones; the caller deletes it.
  QVDbObjectIterator* attributeIterator() const;

  static QVRxClass* desc();
};
