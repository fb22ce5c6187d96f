/*
 * Exposes a borrowed byte array as a compound document: it reports the size and writes the bytes
 * to a stream. The array must outlive the handler, and a null one counts as empty.
 */
#include <QV/Wrapper/OdOleItemHandlerBase.h>

#include <QV/Wrapper/OdStreamBuf.h>

OdOleItemHandlerBase::OdOleItemHandlerBase(const QVArray<char>* data) : m_data(data) {}

unsigned int OdOleItemHandlerBase::getCompoundDocumentDataSize() const {
  return m_data == nullptr ? 0u : m_data->size();
}

void OdOleItemHandlerBase::save(OdStreamBuf& stream) const {
  if (m_data == nullptr || m_data->empty())
    return;
  stream.putBytes(m_data->data(), m_data->size());
}
