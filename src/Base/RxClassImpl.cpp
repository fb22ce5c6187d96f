#include <QV/Base/RxClassImpl.h>

#include <cwchar>

namespace {

// Engine classes keep the names of the product they stand in for; the dump
// shows them under the engine's own prefix. Every class is described at
// start-up, so the usual name (no zero character in it) is changed in place.
void setXmlName(QVDB::String& xmlName, const QVDB::String& name) {
  static const struct {
    const wchar_t* from;
    const wchar_t* to;
  } kPrefixes[] = {{L"AcDb", L"QvDb"}, {L"AcId", L"QvId"}};
  for (const auto& prefix : kPrefixes) {
    if (std::wcsncmp(name.c_str(), prefix.from, 4) != 0)
      continue;
    if (std::wcslen(name.c_str()) != name.length()) {
      // The text after a zero character is not kept.
      xmlName = QVDB::String(prefix.to) + name.substr(4);
      return;
    }
    xmlName = name;
    xmlName[0] = prefix.to[0];
    xmlName[1] = prefix.to[1];
    return;
  }
  xmlName = name;
}

}  // namespace

QVRxClassImpl::QVRxClassImpl()
    : m_pseudoConstructor(nullptr),
      m_maintenance(QVDB::MaintenanceReleaseVersion(0)),
      m_dwgVersion(QVDB::AcDbDwgVersion(0)),
      m_proxyFlags(0),
      m_parent(nullptr),
      m_classFlags(0) {}

QVRxClassImpl::~QVRxClassImpl() = default;

void QVRxClassImpl::init(QVRxClass* parent, QVPseudoConstructor pseudoConstructor, const QVDB::String& name,
                         const QVDB::String& dxfName, const QVDB::String& appName, QVDB::AcDbDwgVersion dwgVersion,
                         QVDB::MaintenanceReleaseVersion maintenance, unsigned proxyFlags, unsigned classFlags) {
  m_parent = parent;
  m_pseudoConstructor = pseudoConstructor;
  m_name = name;
  m_dxfName = dxfName;
  m_appName = appName;
  m_dwgVersion = dwgVersion;
  m_maintenance = maintenance;
  m_proxyFlags = proxyFlags;
  m_classFlags = classFlags;
  setXmlName(m_xmlName, name);
}

QVRxClassImpl* QVRxClassImpl::getImpl(QVRxClass* cls) { return cls ? cls->m_pImpl : nullptr; }

void QVRxClassImpl::setDxfName(const QVDB::String& dxfName) { m_dxfName = dxfName; }
void QVRxClassImpl::setName(const QVDB::String& name) { m_name = name; }
void QVRxClassImpl::setAppName(const QVDB::String& appName) { m_appName = appName; }
void QVRxClassImpl::setProxyFlags(unsigned proxyFlags) { m_proxyFlags = proxyFlags; }

void QVRxClassImpl::setClassVersion(int dwgVersion, int maintenance) {
  m_dwgVersion = static_cast<QVDB::AcDbDwgVersion>(dwgVersion);
  m_maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(maintenance);
}

QVRxObject* QVRxClassImpl::addX(QVRxClass* protocol, QVRxObject* extension) {
  // An entry without a protocol class could never be asked for, and every
  // later look-up compares protocol names.
  if (protocol == nullptr)
    return nullptr;
  QVRxObject* previous = delX(protocol);
  m_extensions.emplace_front(protocol, extension);
  return previous;
}

QVRxObject* QVRxClassImpl::delX(QVRxClass* protocol) {
  if (protocol == nullptr)
    return nullptr;
  QVRxObject* removed = nullptr;
  for (auto it = m_extensions.begin(); it != m_extensions.end();) {
    if (it->first->name() == protocol->name()) {
      if (removed == nullptr)
        removed = it->second;
      it = m_extensions.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

QVRxObject* QVRxClassImpl::getX(const QVRxClass* protocol) const {
  if (protocol == nullptr)
    return nullptr;
  for (const auto& entry : m_extensions)
    if (entry.first->name() == protocol->name())
      return entry.second;
  return nullptr;
}
