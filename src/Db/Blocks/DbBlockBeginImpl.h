// QVDbBlockBeginImpl: BLOCK adds no data to the common entity data: what it
// files beyond it belongs to the block table record that owns it, which it
// reads (DXF: found by name or made) and writes.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbBlockBegin;

class QVDbBlockBeginImpl : public QVDbEntityImpl {
 public:
  QVDbBlockBeginImpl() = default;
  ~QVDbBlockBeginImpl() override;

  // Not implemented.
  static QVDbBlockBeginImpl* getImpl(const QVDbBlockBegin* begin);

  // With the file filer the block's name follows the common data; an
  // anonymous name ("*U12") becomes the owning record's name with index.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The block table record of the name is found or made and takes the
  // groups; a BLOCK without a name, or one the table refuses, takes a fresh
  // "*U" name. eNoDatabase without a database, eNotInitializedYet without a
  // block table.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The owning record's groups; only the common ones without a record.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The object's reading: the record the BLOCK belongs to is its owner, not
  // model space.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
