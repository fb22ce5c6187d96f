// QVDbBody: an entity whose geometry is an ACIS body of any kind (BODY). Its
// modeler geometry keeps, files, draws and transforms the body; the body's
// own protocol is not implemented but for setASMBody.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/DbEntity.h>

class IQVDbRWFileBuf;

class QVDbBody : public QVDbEntity {
 public:
  QVDbBody();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbBody(QVDbObjectImpl* impl);
  ~QVDbBody() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Not implemented.
  virtual void* ASMBodyCopy(bool deepCopy = false) const;
  virtual QVDbEntity* internalSubentPtr(const QVDbFullSubentPath& path) const;
  virtual bool isNull() const;
  virtual unsigned numChanges() const;
  // `body` is another modeler geometry, whose body this one takes.
  virtual QVDB::ErrorStatus setASMBody(const void* body);
  // Not implemented.
  virtual bool usesGraphicsCache();

  // Not implemented.
  QVDB::ErrorStatus acisIn(const QVDB::String& fileName, QVArray<QVDbEntity*>& entities);
  QVDB::ErrorStatus acisOut(const QVDB::String& fileName, const QVArray<QVDbEntity*>& entities) const;
  QVDB::ErrorStatus acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
