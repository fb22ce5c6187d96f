// OdDbObjectIteratorImpl: the facade's object iterator over either an engine
// object iterator or an engine block iterator, which it owns.
#pragma once

#include <QV/Wrapper/OdDbObjectIterator.h>

#include <memory>

class QVDbBlockTableRecordIterator;

class OdDbObjectIteratorImpl : public OdDbObjectIterator {
 public:
  explicit OdDbObjectIteratorImpl(QVRxObject* iterator);
  explicit OdDbObjectIteratorImpl(QVDbBlockTableRecordIterator* iterator);
  ~OdDbObjectIteratorImpl() override;

  void start(bool atBeginning = true, bool skipErased = true) override;
  bool done() const override;
  void step(bool forward = true, bool skipErased = true) override;
  OdDbObjectId objectId() const override;
  // Null for an object that is no entity; a block iterator never opens
  // erased entities.
  OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) override;

 private:
  std::unique_ptr<QVDbBlockTableRecordIterator> m_blockIterator;
};
