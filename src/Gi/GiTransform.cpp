/*
 * Dumps a model transform to XML as its matrix text, and its pop as an empty element.
 */
#include <QV/Gi/GiTransform.h>

#include "GiDumpHelpers.h"

void QVGiTransform::WriteXmlDump(IQVXmlDBFiler& parent) {
  if (IQVXmlDBFiler* filer = beginElement(parent, L"Transform"))
    filer->WriteString(QVGiDump::matrixText(m_matrix.entry), L"Matrix", QVGiDump::kNoCode, false);
}

void QVGiPopTransform::WriteXmlDump(IQVXmlDBFiler& parent) { beginElement(parent, L"PopTransform"); }
