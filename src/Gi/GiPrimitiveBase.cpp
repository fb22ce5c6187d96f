/*
 * Opens a primitive's XML element and writes the owner handle into it, so that a derived dump adds
 * just its own values.
 */
#include <QV/Gi/GiPrimitiveBase.h>

#include "GiDumpHelpers.h"

void QVGiPrimitiveBase::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVGiDump::writeHex(filer, m_ownerHandle, L"ownerEntityHandle", true);
}

IQVXmlDBFiler* QVGiPrimitiveBase::beginElement(IQVXmlDBFiler& filer, const wchar_t* name) {
  IQVXmlDBFiler* element = filer.AddChildFiler(name);
  // The qualified name forces the base version. A virtual call would re-enter the derived dump,
  // which calls beginElement again without end.
  if (element)
    QVGiPrimitiveBase::WriteXmlDump(*element);
  return element;
}
