// QVDbEntitySeqEndContainer: an entity list closed by a SEQEND entity, the
// second base of the implementations of POLYLINE records and of block
// references with attributes. It files the SEQEND's id after the list,
// writes and dumps the SEQEND after the entities, passes the conversions on
// to it, and makes one when the owner has none.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "Entity/EntityContainer.h"

class QVDbEntitySeqEndContainer : public QVDbEntityContainer {
 public:
  // No SEQEND; the number has no effect.
  explicit QVDbEntitySeqEndContainer(unsigned int unused = 0);
  ~QVDbEntitySeqEndContainer() override;

  // By reference, for the owner's readers.
  QVDbObjectId& seqEndId() { return m_seqEndId; }
  const QVDbObjectId& seqEndId() const { return m_seqEndId; }

  // The entities' conversions, then the SEQEND's.
  void convertSubents(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void deconvertSubents(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // A new SEQEND with the owner's properties, owned by it in its database,
  // when there is none and the owner is not erased: eOk when nothing was to
  // be done, else the database's status (eNoDatabase for an owner outside
  // one).
  virtual QVDB::ErrorStatus addSeqEndIfNotPresent();
  // True.
  virtual bool seqendShouldPresent() const;

  // The list, then the SEQEND's id (hard ownership).
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer);
  // The entities' records, then the SEQEND's. A filer that is not a file's
  // gets nothing and the filer type as the answer.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer);
  // The entities' dumps, then the SEQEND's.
  void WriteXmlDump(IQVXmlDBFiler& filer);

 private:
  QVDbObjectId m_seqEndId;
};
