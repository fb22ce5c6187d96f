#include <QV/Base/RxObject.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/RxClass.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>

void QVRxObject::WriteXmlDump(IQVXmlDBFiler& filer) { filer.WriteComment(L"QVRxObject"); }

QVRxObject* QVRxObject::queryX(const QVRxClass*) const { return nullptr; }

QVRxClass* QVRxObject::isA() const { return nullptr; }

QVDB::ErrorStatus QVRxObject::copyFrom(const QVRxObject*) { throw std::logic_error(QVDB::BaseMessages::kNotApplicable); }

QVRxClass* QVRxObject::desc() { return nullptr; }

bool QVRxObject::isKindOf(QVRxClass* cls) const {
  const QVRxClass* own = isA();
  return own != nullptr && own->isKindOf(cls);
}
