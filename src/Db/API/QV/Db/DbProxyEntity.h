// QVDbProxyEntity: the stand-in for an entity whose class the engine cannot
// build. It keeps the entity's data unread (QVProxyStuff in its
// implementation), with its saved graphics, and the class it belongs to.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbProxyEntity : public QVDbEntity {
 public:
  QVDbProxyEntity();
  ~QVDbProxyEntity() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The saved graphics, drawn by the entity base.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The object's groups; a file filer's read then hands the proxy over to
  // an object of its original class when that class is registered.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // The kept data; the status of that read.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;

  // 0 no graphics, 1 bounding box only, 2 full graphics.
  virtual int graphicsMetafileType() const;

  // The original class's names; logic_error "eNotApplicable" while no
  // original class is known.
  virtual const wchar_t* originalClassName() const;
  virtual const wchar_t* originalDxfName() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // Not implemented.
  static void rxUninit();
};
