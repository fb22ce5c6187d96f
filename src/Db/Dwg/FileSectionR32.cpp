/*
 * Turns the descriptor of one file section into a page list and back. The descriptor is a fixed
 * head followed by an entry for each stored page, while the list in memory also holds the gaps
 * between them as pages with id 0. Reading rebuilds those holes from jumps in the entry offsets,
 * and writing leaves them out again. The other methods walk the same list and pass over id 0, so
 * that mark must stay reserved for holes.
 */
#include <QV/Db/FileSectionR32.h>

#include <QV/Base/Alloc.h>
#include <QV/Base/AnsiString.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

[[noreturn]] void needsRecovery() { throw std::logic_error(Msg::kDwgNeedsRecovery); }

}  // namespace

QVDbFileSectionR32::QVDbFileSectionR32(IQVDbRWFileBuf& raw) : QVDbPagedStreamR32(raw) {}

QVDbFileSectionR32::~QVDbFileSectionR32() = default;

void QVDbFileSectionR32::Read(QVDbRWStream& in) {
  // Bytes left in the stream, 0 at or past its end, so that the unsigned subtraction cannot wrap
  // to a huge number.
  auto left = [&in] {
    const std::uint64_t size = in.GetSize();
    const auto at = static_cast<std::uint64_t>(in.Tell());
    return at < size ? size - at : 0;
  };
  if (left() < kDescriptorSize)
    needsRecovery();
  m_sectionSize = in.ReadUnt64();
  const std::uint32_t count = in.ReadUInt32();
  m_pageSize = in.ReadUInt32();
  m_reserved = in.ReadUInt32();
  m_compressed = in.ReadUInt32();
  m_sectionId = in.ReadUInt32();
  m_encrypted = in.ReadUInt32();
  char name[kNameSize];
  in.GetBytes(name, kNameSize);
  // A name that fills the whole field has no terminator; then all kNameSize bytes are taken.
  const char* end = static_cast<const char*>(std::memchr(name, 0, kNameSize));
  m_name = QVDB::String(AnsiString(name, end != nullptr ? end : name + kNameSize));

  // Everything below must fit what the body and the file can hold before
  // anything is made from it.
  if (count > left() / kEntrySize)
    needsRecovery();
  // A zero page size passes only for an empty section: below it is a divisor, and the step that
  // ends the hole loops.
  if (m_pageSize == 0 && (m_sectionSize != 0 || count != 0))
    needsRecovery();
  // Every page the section names is either stored in the file behind a
  // header of its own or a hole between stored pages; more pages than
  // that are no section of this file.
  const std::uint64_t maxPages = static_cast<std::uint64_t>(count) + fileSize() / PageHeader::kSize + 1;
  if (m_pageSize != 0 && (m_sectionSize + m_pageSize - 1) / m_pageSize > maxPages)
    needsRecovery();

  for (Page& page : m_pages)
    QVFree(page.m_data);
  m_pages.clear();
  // The section offset the next page must start at. With pages of 0x400, entries at 0 and 0xC00
  // and a section size of 0x1100, holes are added at 0x400 and 0x800, then one at 0x1000 after the
  // last entry.
  std::uint64_t s = 0;
  auto appendHole = [this, &s] {
    Page hole;
    hole.m_dataOffset = s;
    hole.m_dataSize = m_pageSize;
    m_pages.push_back(hole);
    s += m_pageSize;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    Page page;
    page.m_pageId = in.ReadInt32();
    page.m_comprSize = in.ReadUInt32();
    const std::uint64_t start = in.ReadUnt64();
    // Entries come in section order, each at a page start inside the
    // section, none twice.
    if (start < s || start % m_pageSize != 0 || start >= m_sectionSize || page.m_pageId <= 0)
      needsRecovery();
    while (s < start)
      appendHole();
    page.m_dataOffset = start;
    page.m_dataSize = m_pageSize;
    m_pages.push_back(page);
    s += m_pageSize;
  }
  while (s < m_sectionSize)
    appendHole();
  // The last page holds only the remainder: 0x100 bytes for a size of 0x1100 and pages of 0x400.
  // An exact multiple leaves it full.
  if (!m_pages.empty() && m_sectionSize % m_pageSize != 0)
    m_pages.back().m_dataSize = static_cast<std::uint32_t>(m_sectionSize % m_pageSize);
  Rewind();
}

void QVDbFileSectionR32::Write(QVDbRWStream& out) {
  // The count precedes the entries, so it is taken first, by the same test that skips holes in the
  // loop below.
  std::uint32_t stored = 0;
  for (const Page& page : m_pages)
    if (page.m_pageId != 0)
      ++stored;
  QVDbRWStream::WriteUInt64(&out, m_sectionSize);
  QVDbRWStream::WriteUInt32(&out, stored);
  QVDbRWStream::WriteUInt32(&out, m_pageSize);
  QVDbRWStream::WriteUInt32(&out, m_reserved);
  QVDbRWStream::WriteUInt32(&out, m_compressed);
  QVDbRWStream::WriteUInt32(&out, m_sectionId);
  QVDbRWStream::WriteUInt32(&out, m_encrypted);
  char name[kNameSize] = {};
  const AnsiString text(m_name, QVDB::code_page_id(46));
  // A longer name is cut to leave at least one zero at the end of the field.
  std::memcpy(name, text.data(), std::min<unsigned long>(text.length(), kNameSize - 1));
  out.PutBytes(name, kNameSize);
  for (const Page& page : m_pages) {
    if (page.m_pageId == 0)
      continue;
    QVDbRWStream::WriteInt32(&out, page.m_pageId);
    QVDbRWStream::WriteUInt32(&out, page.m_comprSize);
    QVDbRWStream::WriteUInt64(&out, page.m_dataOffset);
  }
}

void QVDbFileSectionR32::RegisterSectionPagesAsGaps() {
  if (m_pRWManager == nullptr)
    return;
  for (const Page& page : m_pages)
    if (page.m_pageId != 0)
      m_pRWManager->RegisterExistingPageAsNewGap(static_cast<unsigned>(page.m_pageId));
}

// Entries of `out` match the page list by index, and a hole keeps its empty entry, so the returned
// count of stored pages can be less than the size of `out`.
unsigned QVDbFileSectionR32::CollectDataFromAllPages(std::vector<QVDB::BinaryData>& out) {
  out.clear();
  out.resize(m_pages.size());
  unsigned stored = 0;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].m_pageId == 0)
      continue;
    GetPageDataByPageId(static_cast<std::uint32_t>(m_pages[i].m_pageId), out[i]);
    ++stored;
  }
  return stored;
}

void QVDbFileSectionR32::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* section = filer.AddChildFiler(L"QVDbFileSection");
  if (section == nullptr)
    return;
  section->WriteComment(L"Информация о секции DWG файла.");
  section->WriteString(std::wstring(m_name.c_str()), L"Name", -1, false);
  if (IQVXmlDBFiler* paged = section->AddChildFiler(L"PagedStream")) {
    paged->WriteComment(L"Перечень страниц, входящих в секцию. Флаги компрессии и т.д.");
    QVDbPagedStreamR32::WriteXmlDump(*paged);
  }
}
