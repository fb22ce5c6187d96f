// One entry of an R2004-layout page map: a page (id 1 and up) or a gap
// (negative id) with the bytes it occupies in the file and its file offset.
#pragma once

#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>
#include <list>
#include <memory>

class QVDbRWStream;

class PagesMapItem : public IXmlDump {
 public:
  PagesMapItem() = default;
  PagesMapItem(std::int32_t id, std::uint32_t size, std::uint64_t offset)
      : m_pageId(id), m_pageSize(size), m_pageOffset(offset) {}
  ~PagesMapItem() override;

  // A "PagesMapItem" element with "Id", "Size" and "Offset".
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The id and the size as two 32-bit integers.
  virtual void WriteToStream(QVDbRWStream* stream);

  std::int32_t getPageId() const { return m_pageId; }
  void setPageId(std::int32_t id) { m_pageId = id; }
  std::uint32_t getPageSize() const { return m_pageSize; }
  void setPageSize(std::uint32_t size) { m_pageSize = size; }
  std::uint64_t getPageOffset() const { return m_pageOffset; }
  void setPageOffset(std::uint64_t offset) { m_pageOffset = offset; }

 private:
  std::int32_t m_pageId = 0;
  std::uint32_t m_pageSize = 0;
  std::uint64_t m_pageOffset = 0;
};

// The page map of a file in file order; owns its items.
using PagesMapList = std::list<std::unique_ptr<PagesMapItem>>;
