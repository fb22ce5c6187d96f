/*
 * Extracts the object map and the objects, decompressed, from DWG files of several versions, using
 * the engine's compressors and page headers but walking the page and section maps itself.
 * readDwgSections picks one of three readers by the version mark; R2000 files are addressed
 * directly, the later ones through a page map that gives offsets and a section map that lists the
 * pages of each section. The helpers and readers report bad data by throwing, and readDwgSections
 * turns that into false and a message. objectMap then decodes the map's bytes into handles and
 * offsets.
 */
#include "support/DwgSections.h"

#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DbR32Compressor.h>
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21FileHeader.h>
#include <QV/Db/DwgR21HeaderPage.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/RSCoder.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/SysPageHeaderR32.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace qvtest {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian number of up to 8 bytes, starting from its highest byte: 34 12 gives
// 0x1234.
std::uint64_t le(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | p[i];
  return v;
}

// Works for any step, not just powers of two: 13 to a step of 8 gives 20 / 8 * 8 = 16.
std::uint64_t roundUp(std::uint64_t v, std::uint64_t step) { return (v + step - 1) / step * step; }

// The message ends up as the error text of readDwgSections.
void need(bool condition, const char* what) {
  if (!condition)
    throw std::runtime_error(what);
}

Bytes slice(const Bytes& file, std::uint64_t at, std::uint64_t size) {
  // The order of the two tests matters: the subtraction cannot wrap once `at` is known to be
  // within the file.
  need(at <= file.size() && size <= file.size() - at, "a section lies beyond the file");
  return Bytes(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + size));
}

// The locators start at 0x19, nine bytes each: a number, a 4-byte address and a 4-byte size.
// Number 2 is the object map, which must be there, and number 0 the header variables, which may be
// missing.
void readR2000(const Bytes& file, DwgSections& out) {
  need(file.size() > 0x19, "file too short");
  const std::uint64_t count = le(&file[0x15], 4);
  need(count <= 6 && 0x19 + 9 * count <= file.size(), "bad locator count");
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* r = &file[0x19 + 9 * i];
    if (r[0] == 2)
      out.handles = slice(file, le(r + 1, 4), le(r + 5, 4));
    if (r[0] == 0) {
      // A sentinel of 16 bytes and the data size lead the data.
      const std::uint64_t at = le(r + 1, 4);
      need(at + 20 <= file.size(), "header section beyond the file");
      out.header = slice(file, at + 20, le(&file[at + 16], 4));
    }
  }
  need(!out.handles.empty(), "no object map");
  out.codePage = static_cast<int>(le(&file[0x13], 2));
  // The map's offsets count from the start of the file here, so the whole file serves as the
  // objects.
  out.objects = file;
}

// --------------------------------------------------------------- R2004

Bytes systemPageR32(QVDbRWStream& stream, QVDbR32Compressor& compressor, std::uint32_t type, std::uint64_t at) {
  stream.Seek(static_cast<long>(at), QVDB::kSeekFromStart);
  SysPageHeaderR32 header;
  header.m_pageType = type;
  std::uint8_t raw[SysPageHeaderR32::kSize];
  header.Read(stream, raw);
  // Both sizes come from the page's own header, and the packed bytes are read from where reading
  // that header left the stream.
  Bytes packed(header.m_comprSize);
  stream.GetBytes(packed.data(), header.m_comprSize);
  Bytes page(header.m_decomprSize);
  compressor.Unpack(packed.data(), header.m_comprSize, page.data(), header.m_decomprSize);
  return page;
}

// Goes from the file header to the page map, from there to the section map, and from that to the
// pages of the two sections wanted. It serves all supported versions after R2000 except 27.
void readR2004(Bytes& file, DwgSections& out) {
  QVDbMemoryStream memory(file.data(), static_cast<unsigned long>(file.size()));
  QVDbRWStream stream(memory);
  QVDbR32Compressor compressor;
  QVDbR32FileHeader header;
  need(file.size() >= 0x80 + QVDbR32FileHeader::kPageSize, "file too short");
  header.Read(&file[0x80]);

  const Bytes pageMap = systemPageR32(stream, compressor, SysPageHeaderR32::kPageMapType,
                                      static_cast<std::uint64_t>(header.m_pageMapAddress));
  std::map<std::int32_t, std::uint64_t> offsets;
  // The map stores sizes and no offsets; pages follow one another from 0x100, so the sizes are
  // summed. Pages of 0x400 and 0x200 bytes lie at 0x100 and 0x500, and the next one at 0x700.
  std::uint64_t offset = 0x100;
  for (size_t i = 0; i + 8 <= pageMap.size();) {
    const auto id = static_cast<std::int32_t>(le(&pageMap[i], 4));
    const auto size = static_cast<std::uint32_t>(le(&pageMap[i + 4], 4));
    i += 8;
    // An entry with a negative id is 16 bytes longer and is not a page to look up, but its size
    // still counts towards the offsets of those after it.
    if (id < 0)
      i += 16;
    else
      offsets[id] = offset;
    offset += size;
  }
  need(offsets.count(header.m_sectionMapId) != 0, "no section map");
  const Bytes sections =
      systemPageR32(stream, compressor, SysPageHeaderR32::kSectionMapType, offsets[header.m_sectionMapId]);

  need(sections.size() >= 20, "short section map");
  const std::uint64_t count = le(&sections[0], 4);
  // The section map opens with 20 bytes, the count first. Each section then has 96 bytes, with its
  // name in the last 64, followed by 16 bytes for each of its pages.
  size_t at = 20;
  for (std::uint64_t s = 0; s < count; ++s) {
    need(at + 96 <= sections.size(), "short section map");
    const std::uint64_t sectionSize = le(&sections[at], 8);
    const std::uint64_t pageCount = le(&sections[at + 8], 4);
    const std::uint64_t pageSize = le(&sections[at + 12], 4);
    const std::uint64_t compressed = le(&sections[at + 20], 4);
    // The length is bounded because a name that fills all 64 bytes has no terminating zero.
    const std::string name(reinterpret_cast<const char*>(&sections[at + 32]),
                           ::strnlen(reinterpret_cast<const char*>(&sections[at + 32]), 64));
    at += 96;
    need(at + 16 * pageCount <= sections.size(), "short section map");
    Bytes* target = name == "AcDb:Handles" ? &out.handles : name == "AcDb:AcDbObjects" ? &out.objects : nullptr;
    // Filled with zeros first, so stretches that no page covers read as zeros.
    if (target != nullptr)
      target->assign(static_cast<size_t>(sectionSize), 0);
    // Pages of other sections are stepped over too, since the next section's description begins
    // only after them.
    for (std::uint64_t p = 0; p < pageCount; ++p, at += 16) {
      if (target == nullptr)
        continue;
      const auto pageId = static_cast<std::int32_t>(le(&sections[at], 4));
      const std::uint64_t start = le(&sections[at + 8], 8);
      need(offsets.count(pageId) != 0, "a page is missing");
      PageHeader page;
      std::uint8_t raw[PageHeader::kSize];
      page.Read(stream, raw, offsets[pageId]);
      Bytes stored(page.m_comprSize);
      stream.GetBytes(stored.data(), page.m_comprSize);
      Bytes data = stored;
      // Only the value 2 means compressed; otherwise the stored bytes are used as they are.
      if (compressed == 2) {
        data.assign(static_cast<size_t>(pageSize), 0);
        compressor.Unpack(stored.data(), page.m_comprSize, data.data(), static_cast<std::uint32_t>(pageSize));
      }
      need(start <= sectionSize, "a page lies beyond its section");
      // The last page usually unpacks to more than the section still needs. With a section of
      // 0x7500 bytes and a page starting at 0x7400, only 0x100 are copied.
      const std::uint64_t n = std::min<std::uint64_t>(data.size(), sectionSize - start);
      std::copy(data.begin(), data.begin() + static_cast<long>(n), target->begin() + static_cast<long>(start));
    }
  }
}

// --------------------------------------------------------------- R2007

class R2007Reader {
 public:
  // Keeps a reference to the file, which must outlive the reader. The coder set up here is used
  // for loading the header page; the other pages are taken apart by interleaved.
  explicit R2007Reader(const Bytes& file) : m_file(file) {
    m_systemCoder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, 8);
  }

  void read(Bytes& file, DwgSections& out) {
    QVDbMemoryStream memory(file.data(), static_cast<unsigned long>(file.size()));
    QVDwgR21FileHeader header;
    QVDwgR21CheckData check;
    QVDwgR21HeaderPage::Load(memory, QVDB::kDHL_1021, m_systemCoder, m_compressor, header, check);
    const Bytes pagesMap = systemPage(header.pagesMapOffset, header.pagesMapSizeCompr, header.pagesMapSizeSrc,
                                      header.pagesMapFactor);
    std::map<std::int64_t, std::uint64_t> pages;
    // As in readR2004, offsets are sums of the sizes, but they start from 0, and systemPage and
    // dataPage add the 0x480 at which the pages begin. Entries are 16 bytes, the size first and
    // then the id.
    std::uint64_t offset = 0;
    for (size_t i = 0; i + 16 <= pagesMap.size(); i += 16) {
      const auto id = static_cast<std::int64_t>(le(&pagesMap[i + 8], 8));
      // A negative id is filed under its absolute value.
      pages[id < 0 ? -id : id] = offset;
      offset += le(&pagesMap[i], 8);
    }
    const auto sectionsPage = pages.find(static_cast<std::int64_t>(header.sectionsMapId));
    need(sectionsPage != pages.end(), "no sections map");
    const Bytes sections = systemPage(sectionsPage->second, header.sectionsMapSizeCompr, header.sectionsMapSizeSrc,
                                      header.sectionsMapFactor);
    size_t at = 0;
    while (at + 64 <= sections.size()) {
      const std::uint8_t* s = &sections[at];
      const std::uint64_t sectionSize = le(s, 8);
      const std::uint64_t nameLength = le(s + 32, 8);
      const std::uint64_t encoding = le(s + 48, 8);
      const std::uint64_t pageCount = le(s + 56, 8);
      // A section takes 64 fixed bytes, its name, whose length is given in bytes, and 56 bytes per
      // page.
      need(at + 64 + nameLength + pageCount * 56 <= sections.size(), "short sections map");
      std::string name;
      // The name has two bytes per character; the low ones are enough for the plain ASCII names
      // compared below.
      for (std::uint64_t i = 0; i + 2 <= nameLength; i += 2)
        if (s[64 + i] != 0)
          name += static_cast<char>(s[64 + i]);
      at += 64 + static_cast<size_t>(nameLength);
      Bytes* target = name == "AcDb:Handles" ? &out.handles : name == "AcDb:AcDbObjects" ? &out.objects : nullptr;
      if (target != nullptr)
        target->assign(static_cast<size_t>(sectionSize), 0);
      for (std::uint64_t p = 0; p < pageCount; ++p, at += 56) {
        if (target == nullptr)
          continue;
        const std::uint8_t* pd = &sections[at];
        const std::uint64_t start = le(pd, 8);
        const auto page = pages.find(static_cast<std::int64_t>(le(pd + 16, 8)));
        need(page != pages.end(), "a page is missing");
        // The stored size lies behind the unpacked one in the entry, at 32 and 24. Encoding 4
        // marks pages whose blocks are interleaved.
        const Bytes data = dataPage(page->second, le(pd + 32, 8), le(pd + 24, 8), encoding == 4);
        need(start <= sectionSize, "a page lies beyond its section");
        const std::uint64_t n = std::min<std::uint64_t>(data.size(), sectionSize - start);
        std::copy(data.begin(), data.begin() + static_cast<long>(n), target->begin() + static_cast<long>(start));
      }
    }
  }

 private:
  // The data bytes of `blocks` interleaved Reed-Solomon blocks at `at`.
  Bytes interleaved(std::uint64_t at, std::uint64_t blocks, std::uint64_t dataBytes) {
    // Each block has 255 bytes, and byte j of block b lies at b + j * blocks. With 3 blocks, block
    // 1 is found at 1, 4, 7 and so on. The bytes after the first dataBytes of a block are parity
    // and are left out; no errors are corrected.
    need(at + blocks * 255 <= m_file.size(), "blocks beyond the file");
    Bytes data;
    for (std::uint64_t b = 0; b < blocks; ++b)
      for (std::uint64_t j = 0; j < dataBytes; ++j)
        data.push_back(m_file[at + b + j * blocks]);
    return data;
  }

  // Equal sizes mean the page was stored without compression, so there is nothing to unpack.
  Bytes expand(Bytes stored, std::uint64_t size) {
    if (stored.size() == size)
      return stored;
    Bytes out(static_cast<size_t>(size));
    m_compressor.Unpack(stored.data(), static_cast<std::uint32_t>(stored.size()), out.data(),
                        static_cast<std::uint32_t>(size));
    return out;
  }

  Bytes systemPage(std::uint64_t offset, std::uint64_t sizeCompr, std::uint64_t sizeSrc, std::uint64_t factor) {
    // Rounded up to whole blocks of 239 data bytes: 300 bytes with a factor of 2 give 2 * 304 =
    // 608, hence 3 blocks. The packed page is the first sizeCompr bytes of what they hold.
    const std::uint64_t blocks = (factor * roundUp(sizeCompr, 8) + 238) / 239;
    Bytes data = interleaved(0x480 + offset, blocks, 239);
    need(sizeCompr <= data.size(), "short system page");
    data.resize(static_cast<size_t>(sizeCompr));
    return expand(data, sizeSrc);
  }

  Bytes dataPage(std::uint64_t offset, std::uint64_t comprSize, std::uint64_t dataSize, bool interleave) {
    const std::uint64_t start = 0x480 + offset;
    const std::uint64_t padded = roundUp(comprSize, 8);
    // Interleaved pages have 251 data bytes per block, so 1000 bytes take 4 blocks; other pages
    // are read straight through.
    Bytes stored = interleave ? interleaved(start, (padded + 250) / 251, 251) : slice(m_file, start, padded);
    need(comprSize <= stored.size(), "short data page");
    stored.resize(static_cast<size_t>(comprSize));
    return expand(stored, dataSize);
  }

  const Bytes& m_file;
  QVRSCoder m_systemCoder;
  QVDbR21Compressor m_compressor;
};

// Gives 0 for a mark it does not know, which readDwgSections reports as an error.
int versionOf(const std::string& magic) {
  static const std::map<std::string, int> versions = {{"AC1014", 21}, {"AC1015", 23}, {"AC1018", 25},
                                                      {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31},
                                                      {"AC1032", 33}};
  const auto it = versions.find(magic);
  return it == versions.end() ? 0 : it->second;
}

}  // namespace

// If the file cannot be opened, `out` keeps its old content. After a later failure it may be
// partly filled, so it is of use only when the result is true.
bool readDwgSections(const std::string& path, DwgSections& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out = DwgSections();
  out.version = file.size() >= 6 ? versionOf(std::string(file.begin(), file.begin() + 6)) : 0;
  try {
    if (out.version == 0)
      throw std::runtime_error("not a supported version");
    if (out.version <= 23)
      readR2000(file, out);
    else if (out.version == 27)
      R2007Reader(file).read(file, out);
    else
      readR2004(file, out);
    need(!out.handles.empty() && !out.objects.empty(), "no object map or objects");
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

// Pages follow one another until one has no entries or would run past the end. Each starts with
// its size, high byte first, which counts itself but not the CRC; the CRC is skipped without being
// checked.
std::vector<MapEntry> objectMap(const std::vector<std::uint8_t>& handles) {
  std::vector<MapEntry> map;
  size_t at = 0;
  while (at + 2 <= handles.size()) {
    const size_t size = static_cast<size_t>(handles[at] << 8 | handles[at + 1]);
    if (size <= 2 || at + size > handles.size())
      break;
    QVDbMemoryStream page(const_cast<std::uint8_t*>(&handles[at + 2]), static_cast<unsigned long>(size - 2));
    QVDbRWStream s(page);
    // Reset for each page, because its first pair is relative to (0, 0).
    std::uint64_t handle = 0;
    std::int64_t offset = 0;
    long remaining = static_cast<long>(size - 2);
    while (remaining > 0) {
      long handleDelta = 0;
      int offsetDelta = 0;
      // The stream returns how many bytes each number took, which is the only way to tell where
      // the page's pairs end.
      remaining -= s.ReadHandleOffset(handleDelta);
      remaining -= s.ReadMapOffset(offsetDelta);
      handle += static_cast<std::uint64_t>(handleDelta);
      offset += offsetDelta;
      map.push_back({handle, offset});
    }
    // The two extra bytes are the CRC: a size of 10 means 8 bytes of pairs, and the next page
    // begins 12 bytes on.
    at += size + 2;
  }
  return map;
}

}  // namespace qvtest
