#include <QV/Base/RxClass.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClassImpl.h>

#include <stdexcept>

QVRxClass::QVRxClass() : m_pImpl(new QVRxClassImpl) {}

QVRxClass::QVRxClass(QVRxClassImpl* impl) : m_pImpl(impl) {}

QVRxClass::QVRxClass(QVRxClass&& other) noexcept : m_pImpl(other.m_pImpl) { other.m_pImpl = nullptr; }

QVRxClass::~QVRxClass() { delete m_pImpl; }

QVRxObject* QVRxClass::create() const {
  if (m_pImpl->m_pseudoConstructor == nullptr)
    throw std::runtime_error(QVDB::BaseMessages::kNoPseudoConstructor);
  return m_pImpl->m_pseudoConstructor();
}

const QVDB::String& QVRxClass::name() const { return m_pImpl->m_name; }
const QVDB::String& QVRxClass::dxfName() const { return m_pImpl->m_dxfName; }
const QVDB::String& QVRxClass::appName() const { return m_pImpl->m_appName; }
const QVDB::String& QVRxClass::xmlName() const { return m_pImpl->m_xmlName; }

QVDB::AcDbDwgVersion QVRxClass::getClassVersion(QVDB::MaintenanceReleaseVersion* maintenance) const {
  if (maintenance != nullptr)
    *maintenance = m_pImpl->m_maintenance;
  return m_pImpl->m_dwgVersion;
}

unsigned QVRxClass::proxyFlags() const { return m_pImpl->m_proxyFlags; }
QVRxClass* QVRxClass::myParent() const { return m_pImpl->m_parent; }
QVPseudoConstructor QVRxClass::constructor() const { return m_pImpl->m_pseudoConstructor; }

bool QVRxClass::isKindOf(QVRxClass* other) const {
  if (other == nullptr)
    return false;
  for (const QVRxClass* cls = this; cls != nullptr; cls = cls->myParent())
    if (cls->name() == other->name())
      return true;
  return false;
}

bool QVRxClass::isDerivedFrom(QVRxClass* other) const { return isKindOf(other); }

bool QVRxClass::operator==(const QVRxClass& other) const { return name() == other.name(); }

QVRxObject* QVRxClass::addX(QVRxClass* protocol, QVRxObject* extension) {
  return m_pImpl->addX(protocol, extension);
}

QVRxObject* QVRxClass::delX(QVRxClass* protocol) { return m_pImpl->delX(protocol); }

QVRxObject* QVRxClass::getX(const QVRxClass* protocol) { return m_pImpl->getX(protocol); }

bool QVRxClass::isDerivedFrom(const QVRxClass*, const QVRxClass*) { QV_NOT_IMPLEMENTED("isDerivedFrom"); }

QVArray<QVRxClass*> QVRxClass::descendants() const { QV_NOT_IMPLEMENTED("descendants"); }

const QVRxMemberCollection* QVRxClass::members() const { QV_NOT_IMPLEMENTED("members"); }

const QVRxAttributeCollection& QVRxClass::attributes() const { QV_NOT_IMPLEMENTED("attributes"); }
