/*
 * Files the date of an index's last update after the base object's part, as DWG and DXF, and dumps
 * it as XML. The layer index calls these methods first and adds its own data behind them, so what
 * is read here must match what is written here to the last item.
 */
#include "Objects/DbIndexImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbIndex.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbIndex";
constexpr int kDateCode = 40;

}  // namespace

QVDbIndexImpl::~QVDbIndexImpl() = default;

QVDbIndexImpl* QVDbIndexImpl::getImpl(const QVDbIndex* index) {
  // Unchecked downcast: the index must carry a QVDbIndexImpl or a class derived from it.
  return static_cast<QVDbIndexImpl*>(QVDbObjectImpl::getImpl(index));
}

QVDB::ErrorStatus QVDbIndexImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The date reads its own DWG form, the counterpart of dwgOut() below.
  m_lastUpdated.dwgIn(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIndexImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_lastUpdated.dwgOut(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIndexImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the date keeps its value and the read still succeeds.
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  while (!filer->atEOF())
    if (filer->nextItem() == kDateCode)
      m_lastUpdated.setJulianFraction(filer->ReadDouble());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIndexImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  // DXF holds day and time in a single double, under the code that dxfInFields() looks for.
  filer->WriteDouble(kDateCode, m_lastUpdated.julianFraction());
  return QVDB::eOk;
}

void QVDbIndexImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  double date = m_lastUpdated.julianFraction();
  // Tagged with the DXF code 40, so the dump can be matched to the DXF form.
  filer.WriteDouble(date, L"UpdatedAt", kDateCode, false);
}

QVDbFilteredBlockIterator* QVDbIndexImpl::newIterator(const QVDbFilter*) const { QV_NOT_IMPLEMENTED("newIterator"); }
