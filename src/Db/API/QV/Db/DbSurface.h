// QVDbSurface: the base of the ACIS surface entities (SURFACE): an ACIS body
// with the isoline densities in U and V that its drawing uses. Its editing
// and query protocol is not implemented; the densities are set by filing
// and by copies only.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/DbEntity.h>

class IQVDbRWFileBuf;
class QVDbSubentId;
class QVGiMapper;
class QVGePlane;

class QVDbSurface : public QVDbEntity {
 public:
  QVDbSurface();
  // Adopts `impl`, which derived surfaces make of their own kind.
  explicit QVDbSurface(QVDbObjectImpl* impl);
  ~QVDbSurface() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // Not implemented, but for setASMBody, uIsolineDensity and
  // vIsolineDensity.
  virtual QVDB::ErrorStatus getArea(double& area) const;
  virtual void* getLockedASMBody();
  virtual void* getLockedWritableASMBody();
  virtual QVDB::ErrorStatus getSubentColor(const QVDbSubentId& subent, QVCmColor& color) const;
  virtual QVDB::ErrorStatus getSubentMaterial(const QVDbSubentId& subent, QVDbObjectId& material) const;
  virtual QVDB::ErrorStatus getSubentMaterialMapper(const QVDbSubentId& subent, QVGiMapper& mapper) const;
  virtual QVDB::ErrorStatus imprintEntity(const QVDbEntity* entity);
  // Another modeler geometry's body.
  virtual QVDB::ErrorStatus setASMBody(const void* body);
  virtual QVDB::ErrorStatus setSubentColor(const QVDbSubentId& subent, const QVCmColor& color);
  virtual QVDB::ErrorStatus setSubentMaterial(const QVDbSubentId& subent, const QVDbObjectId& material);
  virtual QVDB::ErrorStatus setSubentMaterialMapper(const QVDbSubentId& subent, const QVGiMapper& mapper);
  virtual QVDB::ErrorStatus setUIsolineDensity(unsigned short density);
  virtual QVDB::ErrorStatus setVIsolineDensity(unsigned short density);
  virtual QVDB::ErrorStatus sliceByPlane(const QVGePlane& plane, QVDbSurface*& negative, QVDbSurface*& positive);
  virtual unsigned short uIsolineDensity() const;
  virtual unsigned short vIsolineDensity() const;

  // Not implemented.
  static QVDB::ErrorStatus createFrom(const QVDbEntity* from, QVDbSurface*& surface);
  QVDB::ErrorStatus getPerimeter(double& perimeter) const;
  // The body's bytes as they are.
  QVDB::ErrorStatus acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
