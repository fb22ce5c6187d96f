#include "Entities/DbOleFrameImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbOleFrame.h>
#include <QV/Db/DwgStream.h>
#include <QV/Logger/Log.h>

namespace {

// Bits per byte of a length-prefixed copy.
constexpr std::uint64_t kByteBits = 8;

}  // namespace

QVDbOleFrameImpl::~QVDbOleFrameImpl() = default;

QVDbOleFrameImpl* QVDbOleFrameImpl::getImpl(const QVDbOleFrame* frame) {
  return dynamic_cast<QVDbOleFrameImpl*>(QVDbObjectImpl::getImpl(frame));
}

QVDB::ErrorStatus QVDbOleFrameImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFrameImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_keptData = QVDB::BitBinaryData();
  if (auto* stream = dynamic_cast<QVDwgStream*>(filer)) {
    stream->ReadEndBits(m_keptData);
    return QVDB::eOk;
  }
  // Other filers carry the bits behind their count.
  const int bits = filer->ReadInt32();
  if (bits < 0 || !filer->bitsCover((static_cast<std::uint64_t>(bits) + 7) / 8, kByteBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kCountBeyondDataLog, "OLE frame",
                            static_cast<unsigned long long>(objectId().handle()), static_cast<long long>(bits));
    return QVDB::eDwgObjectImproperlyRead;
  }
  m_keptData.setBitSize(static_cast<unsigned long>(bits));
  if (m_keptData.size() != 0)
    filer->ReadBytes(m_keptData.data(), m_keptData.size());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbOleFrameImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbFrameImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (auto* stream = dynamic_cast<QVDwgStream*>(filer)) {
    stream->WriteEndBits(m_keptData);
    return QVDB::eOk;
  }
  filer->WriteInt32(static_cast<int>(m_keptData.getBitSize()));
  if (m_keptData.size() != 0)
    filer->WriteBytes(m_keptData.data(), m_keptData.size());
  return QVDB::eOk;
}

void QVDbOleFrameImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbFrameImpl::deepCopy(source);
  if (const auto* frame = dynamic_cast<const QVDbOleFrameImpl*>(source))
    m_keptData = frame->m_keptData;
}
