// QVDbProxyObject: the stand-in for a non-graphical object whose class the
// engine cannot build. It keeps the object's data unread (QVProxyStuff in its
// implementation) together with the class it belongs to.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbProxyObject : public QVDbObject {
 public:
  QVDbProxyObject();
  ~QVDbProxyObject() override;

  // Always null.
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The object's groups; a file filer's read then hands the proxy over to
  // an object of its original class when that class is registered.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // The common object data, then the kept data; eNotAllowedForThisProxy
  // when the read succeeded and the proxy stays what it is.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;

  // The original class's names and proxy flags; logic_error
  // "eNotApplicable" while no original class is known.
  virtual unsigned proxyFlags() const;
  virtual const wchar_t* originalClassName() const;
  virtual const wchar_t* originalDxfName() const;
  virtual const wchar_t* applicationDescription() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // Not implemented.
  static void rxUninit();
};
