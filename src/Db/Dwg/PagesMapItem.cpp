/*
 * Puts a page record into an XML dump with its id, size and offset, and into a binary stream with
 * id and size alone, so the stream form carries no offset.
 */
#include <QV/Db/PagesMapItem.h>

#include <QV/Db/RWStream.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

PagesMapItem::~PagesMapItem() = default;

void PagesMapItem::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* item = filer.AddChildFiler(L"PagesMapItem");
  if (item == nullptr)
    return;
  std::int32_t id = m_pageId;
  std::uint64_t offset = m_pageOffset;
  item->WriteInt32(id, L"Id", -1, false);
  item->WriteUInt32Hex(m_pageSize, L"Size", -1, false);
  item->WriteAddress(offset, L"Offset", -1, false);
}

void PagesMapItem::WriteToStream(QVDbRWStream* stream) {
  stream->WriteInt32(m_pageId);
  stream->WriteUInt32(m_pageSize);
}
