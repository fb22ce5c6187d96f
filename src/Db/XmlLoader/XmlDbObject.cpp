/*
 * Fills the common fields of a nested non-entity object from its XML attributes, handing each
 * current value to the filer and storing back what the filer leaves in it.
 */
#include "XmlLoader/XmlDbObject.h"

#include "XmlLoader/DbXmlFiler.h"

namespace XmlProcessor {

namespace {
// The shortest reactor child the writer makes, for the cap on the count.
constexpr std::size_t kSmallestReactor = 8;
}  // namespace

void DbObject::readAttributes(XmlfileSAXHandler* handler, int attributeCount, const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  unsigned long value = m_handle;
  filer.ReadHandle(value, attributeCount, attributes);
  m_handle = value;
  unsigned flags = m_objectFlags;
  filer.ReadUInt32Hex(flags, "objectFlags", attributeCount, attributes);
  m_objectFlags = flags;
  value = m_ownerHandle;
  filer.ReadHandle(value, "ownerId", attributeCount, attributes);
  m_ownerHandle = value;
  unsigned count = m_reactorCount;
  filer.ReadUInt32(count, "reactorsCount", attributeCount, attributes);
  m_reactorCount = count;
  filer.ReadBool(m_noXDictionary, "noXDictionary", attributeCount, attributes);
  // With the flag set, m_xDictHandle keeps its former value.
  if (!m_noXDictionary) {
    value = m_xDictHandle;
    filer.ReadUInt64Hex(value, "xDictId", attributeCount, attributes);
    m_xDictHandle = value;
  }
  // Zero announced reactors means nothing is left to wait for. Otherwise the count only sizes the
  // reservation, capped because it comes from the input.
  if (m_reactorCount == 0)
    m_reactorsComplete = true;
  else
    m_reactors.reserve(handler->capped(m_reactorCount, kSmallestReactor));
}

}  // namespace XmlProcessor
