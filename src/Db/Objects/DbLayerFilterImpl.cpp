/*
 * Files the layer names of a layer filter as DWG and DXF and dumps them as XML. DWG puts a count
 * before the names, while DXF has one group per name and ends with the data. Both readers replace
 * the old names, but only once the count or the subclass marker has been accepted, so rejected or
 * absent data leaves the list as it was.
 */
#include "Objects/DbLayerFilterImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbLayerFilter";
constexpr int kLayerCode = 8;
// The shortest DWG text, an empty one, takes two bits.
constexpr std::uint64_t kMinNameBits = 2;

}  // namespace

QVDbLayerFilterImpl::~QVDbLayerFilterImpl() = default;

QVDbLayerFilterImpl* QVDbLayerFilterImpl::getImpl(const QVDbLayerFilter* filter) {
  // Unchecked downcast: the filter must carry a QVDbLayerFilterImpl.
  return static_cast<QVDbLayerFilterImpl*>(QVDbObjectImpl::getImpl(filter));
}

// --- DWG: the count, then the names.

QVDB::ErrorStatus QVDbLayerFilterImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbObjectImpl::dwgInFields(filer);
  const int count = filer->ReadInt32();
  // The sign test has to come first, since -1 cast to 64 bits unsigned would be a huge count. The
  // second test asks for at least 2 bits per name: a count of 1000 needs 2000 bits of data. This
  // keeps a damaged count from driving a huge reservation below.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinNameBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "layer filter",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(count));
    // Returned before the list is cleared, which is what keeps the old names.
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_layers.clear();
  // The count is known to be non-negative here, so the cast cannot wrap.
  m_layers.reserve(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i)
    m_layers.push_back(filer->ReadString());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerFilterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The count must equal the number of strings that follow, because the reader has no other end
  // mark.
  filer->WriteInt32(static_cast<int>(m_layers.size()));
  for (const QVDB::String& layer : m_layers)
    filer->WriteString(layer);
  return QVDB::eOk;
}

// --- DXF: 100 "AcDbFilter", 100 "AcDbLayerFilter", 8 per name.

QVDB::ErrorStatus QVDbLayerFilterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFilterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Cleared after the marker test: a filter without this section keeps its names.
  m_layers.clear();
  while (!filer->atEOF())
    if (filer->nextItem() == kLayerCode)
      m_layers.push_back(filer->ReadString());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerFilterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbFilterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Separates these names from the base filter's data; dxfInFields() reads nothing without it.
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  for (const QVDB::String& layer : m_layers)
    filer->WriteString(kLayerCode, layer);
  return QVDB::eOk;
}

void QVDbLayerFilterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbFilterImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  // The number of names goes first, so an empty filter still shows up as 0.
  filer.WriteUInt32(m_layers.size(), L"LayersFilterSize", -1, false);
  for (QVDB::String& layer : m_layers)
    QVDB::WriteXmlDump(filer, layer, L"LayerFilter", -1);
}
