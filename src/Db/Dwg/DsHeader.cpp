/*
 * Reads and writes the section header's fields as consecutive 32-bit integers.
 */
#include "Dwg/DsHeader.h"

#include <QV/Db/RWStream.h>

#include "Dwg/DsInput.h"

QVDB::ErrorStatus QvDsHeader::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsHeader::DsInFields", [&] {
    // The order of this list is the order in the stream, and DsOutFields must use the same one.
    for (std::int32_t* field :
         {&m_signature, &m_headerSize, &m_unknown1, &m_unknown2, &m_unknown3, &m_unknown4, &m_segIdxOffset, &m_unknown5,
          &m_segIdxCount, &m_schIdxSegIndex, &m_datIdxSegIndex, &m_searchSegIndex, &m_unknown6, &m_fileSize})
      *field = stream->ReadInt32();
    return QVDB::eOk;
  });
}

// Writes 56 bytes; the caller provides the rest of the 128-byte area.
QVDB::ErrorStatus QvDsHeader::DsOutFields(QVDbRWStream* stream) const {
  for (std::int32_t field :
       {m_signature, m_headerSize, m_unknown1, m_unknown2, m_unknown3, m_unknown4, m_segIdxOffset, m_unknown5,
        m_segIdxCount, m_schIdxSegIndex, m_datIdxSegIndex, m_searchSegIndex, m_unknown6, m_fileSize})
    stream->WriteInt32(field);
  return QVDB::eOk;
}
