// QVRxClassImpl: the data of a runtime class description.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/String.h>

#include <list>
#include <utility>

class QVRxClassImpl {
 public:
  // All numbers 0, empty strings, no parent, no pseudo-constructor.
  QVRxClassImpl();
  QVRxClassImpl(const QVRxClassImpl&) = delete;
  QVRxClassImpl& operator=(const QVRxClassImpl&) = delete;
  virtual ~QVRxClassImpl();

  // Stores the values and derives the XML name from the class name: "AcDb"
  // and "AcId" at its start become "QvDb" and "QvId".
  void init(QVRxClass* parent, QVPseudoConstructor pseudoConstructor, const QVDB::String& name,
            const QVDB::String& dxfName, const QVDB::String& appName, QVDB::AcDbDwgVersion dwgVersion,
            QVDB::MaintenanceReleaseVersion maintenance, unsigned proxyFlags, unsigned classFlags);

  static QVRxClassImpl* getImpl(QVRxClass* cls);

  // These store the value only: setName keeps the XML name.
  void setDxfName(const QVDB::String& dxfName);
  void setName(const QVDB::String& name);
  void setAppName(const QVDB::String& appName);
  void setProxyFlags(unsigned proxyFlags);
  void setClassVersion(int dwgVersion, int maintenance);

  // At most one entry per protocol class name; the newest first.
  QVRxObject* addX(QVRxClass* protocol, QVRxObject* extension);
  QVRxObject* delX(QVRxClass* protocol);
  QVRxObject* getX(const QVRxClass* protocol) const;

 private:
  friend class QVRxClass;

  QVPseudoConstructor m_pseudoConstructor;
  QVDB::MaintenanceReleaseVersion m_maintenance;
  QVDB::String m_dxfName;
  QVDB::String m_appName;
  QVDB::String m_name;
  QVDB::AcDbDwgVersion m_dwgVersion;
  unsigned m_proxyFlags;
  QVDB::String m_xmlName;
  QVRxClass* m_parent;
  // Stored for the callers that give it; nothing reads it.
  unsigned m_classFlags;
  // Neither the protocol classes nor the extensions are owned.
  std::list<std::pair<const QVRxClass*, QVRxObject*>> m_extensions;
};
