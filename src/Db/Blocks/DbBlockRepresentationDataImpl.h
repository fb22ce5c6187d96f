// The version and block of a representation data object and of a purge
// preventer, which files the block in DWG only.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbBlockRepresentationDataImpl : public QVDbObjectImpl {
 public:
  QVDbBlockRepresentationDataImpl() = default;
  ~QVDbBlockRepresentationDataImpl() override;

  static QVDbBlockRepresentationDataImpl* getImpl(const QVDbObject* data);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  std::int16_t m_nVersion = 1;
  QVDbObjectId m_blockId;
};

class QVDbDynamicBlockPurgePreventerImpl : public QVDbBlockRepresentationDataImpl {
 public:
  QVDbDynamicBlockPurgePreventerImpl() = default;
  ~QVDbDynamicBlockPurgePreventerImpl() override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The block is the owner of the preventer's owner.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
};
