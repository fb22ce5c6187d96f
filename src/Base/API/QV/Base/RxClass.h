// QVRxClass: the run-time description of an engine class, kept in the class
// registry (QVDbCoreModule). The description is a handle on one
// QVRxClassImpl, which holds the data.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/RxObject.h>

class QVRxClassImpl;
class QVRxMemberCollection;
class QVRxAttributeCollection;
namespace QVDB {
class String;
}

// Makes a new default object of a class; null for classes without one.
using QVPseudoConstructor = QVRxObject* (*)();

class QVRxClass : public QVRxObject {
 public:
  QVRxClass();
  // Adopts `impl`.
  explicit QVRxClass(QVRxClassImpl* impl);
  // Leaves `other` without an implementation.
  QVRxClass(QVRxClass&& other) noexcept;
  QVRxClass(const QVRxClass&) = delete;
  QVRxClass& operator=(const QVRxClass&) = delete;
  ~QVRxClass() override;

  // A new object through the pseudo-constructor; throws runtime_error
  // "Should never have happened !" when the class has none.
  virtual QVRxObject* create() const;

  const QVDB::String& name() const;
  const QVDB::String& dxfName() const;
  const QVDB::String& appName() const;
  // The element and subclass-marker name in the XML dump.
  const QVDB::String& xmlName() const;
  // The DWG version; the maintenance release goes through `maintenance`
  // when it is not null.
  QVDB::AcDbDwgVersion getClassVersion(QVDB::MaintenanceReleaseVersion* maintenance) const;
  unsigned proxyFlags() const;
  QVRxClass* myParent() const;
  QVPseudoConstructor constructor() const;

  // This class or one of its ancestors has the name of `other`; classes are
  // compared by name, so both descriptions of a DWG class count as one.
  bool isKindOf(QVRxClass* other) const;
  bool isDerivedFrom(QVRxClass* other) const;
  // The class names are equal.
  bool operator==(const QVRxClass& other) const;

  // Protocol extensions of this description only (the parent's are not
  // searched). The results are the extension that was replaced or removed.
  QVRxObject* addX(QVRxClass* protocol, QVRxObject* extension);
  QVRxObject* delX(QVRxClass* protocol);
  QVRxObject* getX(const QVRxClass* protocol);

  // Not implemented.
  static bool isDerivedFrom(const QVRxClass* cls, const QVRxClass* base);
  QVArray<QVRxClass*> descendants() const;
  const QVRxMemberCollection* members() const;
  const QVRxAttributeCollection& attributes() const;

 private:
  friend class QVRxClassImpl;
  QVRxClassImpl* m_pImpl;
};
