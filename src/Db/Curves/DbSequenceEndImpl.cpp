/*
 * Dumps the common entity data to XML and then a subclass marker, named by the class descriptor
 * or, without one, by kXmlName.
 */
#include "Curves/DbSequenceEndImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbSequenceEnd.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kXmlName[] = L"QvDbSequenceEnd";

}  // namespace

QVDbSequenceEndImpl::~QVDbSequenceEndImpl() = default;

void QVDbSequenceEndImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSequenceEnd::desc();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
}
