// QVDb3dSolid: a solid whose geometry is an ACIS body (3DSOLID), with the
// link to its history object. The body is kept, filed, drawn and
// transformed by its modeler geometry; the solid adds the history link and
// its extents.
#pragma once

#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/DbEntity.h>

class IQVDbRWFileBuf;

class QVDb3dSolid : public QVDbEntity {
 public:
  QVDb3dSolid();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDb3dSolid(QVDbObjectImpl* impl);
  ~QVDb3dSolid() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Not implemented: DXF input goes through the implementation.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // `body` is another modeler geometry, whose body the solid takes.
  virtual QVDB::ErrorStatus setASMBody(const void* body);

  // Not implemented.
  bool isNull() const;
  // The body's bytes as they are; the version is not looked at.
  QVDB::ErrorStatus acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
