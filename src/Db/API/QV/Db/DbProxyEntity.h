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
  // The kept data; the status of that read.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;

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
