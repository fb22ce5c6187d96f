// R2004-layout files assembled here from the writing primitives (pages
// through the compressor and the page header, the two system pages, the
// header page, the first bytes), read back through the file manager; then
// the same files damaged one part at a time.
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR32Compressor.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32Checksum.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/SysPageHeaderR32.h>

#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DwgFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvtest::Bytes;
namespace Msg = QVDB::DbMessages;

// Appends the value low byte first, as do put16 and put64, whatever the byte order of the machine:
// 0x0DCA goes out as CA 0D 00 00.
void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(Bytes& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Overwrites four bytes in place, low byte first, and neither grows the array nor checks the
// range, so the caller must pass a position with four bytes after it.
void set32(Bytes& out, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The length word counts the closing zero, so "Title" is stored as 6, five 16-bit units and a zero
// unit. Each wchar_t is cut to 16 bits, so characters beyond the basic plane cannot be given here.
void putWide(Bytes& out, const std::wstring& text) {
  put16(out, static_cast<std::uint16_t>(text.size() + 1));
  for (wchar_t c : text)
    put16(out, static_cast<std::uint16_t>(c));
  put16(out, 0);
}
// Same shape as putWide with one byte per character: the count is in characters and includes the
// closing zero.
void putAnsi(Bytes& out, const std::string& text) {
  put16(out, static_cast<std::uint16_t>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}
// Fills up to the next multiple of 32 and adds nothing when the size is already one. The filler
// restarts at magic[0] on each call, and at most 31 bytes of it are used.
void pad32(Bytes& file, const QVDB::BinaryData& magic) {
  size_t i = 0;
  while (file.size() % 32 != 0)
    file.push_back(magic[static_cast<unsigned>(i++)]);
}

// One section as the reader should give it back: `data` holds the plain bytes, while `pageSize`
// and `compressed` decide how build() cuts and stores them. Empty data makes a section with a
// descriptor but no page.
struct SectionSpec {
  std::wstring name;
  Bytes data;
  std::uint32_t pageSize = 0x7400;
  bool compressed = true;
};

// Where the builder put the parts a test may damage.
struct Layout {
  // File offsets of the page headers, over all sections in writing order. The page's stored bytes
  // begin 32 further on, so offset + 40 is the ninth stored byte. With standardFile the last one
  // belongs to AcDb:Header.
  std::vector<size_t> dataPages;
  size_t sectionMap = 0;
  size_t pageMap = 0;
};

// One R2004-layout file. The hooks change a system page's body before it
// is packed, so that a test can damage its structure but not its checksum.
struct R32File {
  // Its first six characters are copied into the file, so it may not be shorter than that.
  std::string versionText = "AC1018";
  std::uint8_t maintenance = 0x19;
  std::uint32_t longMaintenance = 0x2A;
  std::uint16_t codePage = 30;
  std::uint32_t securityFlags = 0;
  std::uint32_t previewBase = 0x1000;
  std::vector<SectionSpec> sections;
  // Called with the complete plain body just before it is packed and checksummed. A hook may also
  // resize the body, since the sizes in the page header are taken afterwards.
  std::function<void(Bytes&)> sectionMapHook;
  std::function<void(Bytes&)> pageMapHook;
  // Extra bytes of a gap after the data pages; none when 0.
  std::uint32_t gapSize = 0;

  // Writes front to back: data pages, the optional gap, section map, page map. The header page and
  // the first bytes come last, over the start of the file, because they hold ids and addresses
  // known only by then. Nothing in the object changes, so one spec can be built repeatedly.
  Bytes build(Layout* layout = nullptr) const {
    QVDbR32FileHeader header;
    const QVDB::BinaryData& magic = header.m_random;
    QVDbR32Compressor compressor;
    // The magic bytes hold the place of the first bytes and the header page, so that page offsets
    // are final from the first page on.
    Bytes file(magic.data(), magic.data() + magic.size());
    struct Entry {
      std::int32_t id;
      std::uint32_t size;
    };
    // The rows of the page map, which must stay in file order: a row gives only an id and a size,
    // no address, so a page's position follows from the rows before it.
    std::vector<Entry> entries;
    int nextId = 0;
    Bytes descriptors;
    int sectionId = 0;
    for (const SectionSpec& spec : sections) {
      Bytes pageEntries;
      std::uint32_t count = 0;
      // One round per page. The preview of standardFile has 39 + 3 + 3000 = 3042 bytes, so with
      // pages of 0x400 it takes three, starting at 0, 1024 and 2048, the last with 994 bytes of
      // data.
      for (size_t at = 0; at < spec.data.size() || (at == 0 && !spec.data.empty()); at += spec.pageSize) {
        // A page is stored at full size with zeros after the data. The section's true length
        // stands only in its descriptor, which is what lets the reader drop the tail.
        Bytes page(spec.pageSize, 0);
        const size_t n = std::min<size_t>(spec.pageSize, spec.data.size() - at);
        std::memcpy(page.data(), spec.data.data() + at, n);
        QVDB::BinaryData stored;
        if (spec.compressed) {
          compressor.Pack(page.data(), spec.pageSize, stored);
        } else {
          stored.resize(spec.pageSize);
          std::memcpy(stored.data(), page.data(), spec.pageSize);
        }
        pad32(file, magic);
        const size_t offset = file.size();
        if (layout != nullptr)
          layout->dataPages.push_back(offset);
        PageHeader ph;
        ph.m_sectionId = sectionId;
        ph.m_comprSize = stored.size();
        // The 32 header bytes plus the stored bytes rounded up to 32: 45 stored bytes give 32 + 64
        // = 96. This matches the padding added after the page.
        ph.m_filePageSize = 32 + (stored.size() + 31) / 32 * 32;
        ph.m_startOffset = static_cast<std::int64_t>(at);
        ph.m_dataChecksum = checksum(0, stored);
        std::uint8_t raw[32];
        ph.Write(raw);
        // The header checksum starts from the data checksum and covers the header as written
        // without it, hence two writes. A change to any field has to come before this line.
        ph.m_headerChecksum = checksum(ph.m_dataChecksum, raw, 32);
        ph.Write(raw);
        // The encoding depends on the page's file offset, so it is the last step, and a finished
        // page cannot be moved elsewhere in the file without encoding it again.
        PageHeader::Encode(raw, static_cast<std::uint32_t>(offset));
        file.insert(file.end(), raw, raw + 32);
        file.insert(file.end(), stored.data(), stored.data() + stored.size());
        pad32(file, magic);
        // Measured after padding, so it is the distance to the next page and not the stored size,
        // which goes into the section's own page entry below.
        entries.push_back({++nextId, static_cast<std::uint32_t>(file.size() - offset)});
        // A page entry is 16 bytes: page id, stored size without header and padding, and the
        // 64-bit start within the section. The tests reach these fields at 0, 4 and 8.
        put32(pageEntries, static_cast<std::uint32_t>(nextId));
        put32(pageEntries, stored.size());
        put64(pageEntries, at);
        ++count;
      }
      // A descriptor is 0x60 bytes, followed at once by its page entries: size at 0, page count at
      // 8, page size at 12, compression at 20, section id at 24, name at 0x20. descriptorOf and
      // the damage table rely on these offsets.
      put64(descriptors, spec.data.size());
      put32(descriptors, count);
      put32(descriptors, spec.pageSize);
      put32(descriptors, 1);
      put32(descriptors, spec.compressed ? 2 : 1);
      // The id is raised only here, after the section's pages have been given the same number in
      // their headers.
      put32(descriptors, static_cast<std::uint32_t>(sectionId++));
      put32(descriptors, 0);
      // At most 63 characters are copied, so a zero always ends the name; a longer name is cut
      // without notice. Each character is narrowed to one byte.
      char name[64] = {};
      for (size_t i = 0; i < spec.name.size() && i < 63; ++i)
        name[i] = static_cast<char>(spec.name[i]);
      descriptors.insert(descriptors.end(), name, name + 64);
      descriptors.insert(descriptors.end(), pageEntries.begin(), pageEntries.end());
    }
    if (gapSize != 0) {
      pad32(file, magic);
      file.insert(file.end(), gapSize, 0);
      // A negative id marks the row as a gap. It takes no number from nextId, so the page ids stay
      // consecutive. The size should be a multiple of 32, or the padding that follows would not be
      // covered by any row.
      entries.push_back({-1, gapSize});
    }

    // The section map.
    Bytes body;
    // Five words, 20 bytes in all, stand before the first descriptor. The section count appears in
    // the first and the last of them.
    put32(body, static_cast<std::uint32_t>(sections.size()));
    put32(body, 2);
    put32(body, 0x7400);
    put32(body, 0);
    put32(body, static_cast<std::uint32_t>(sections.size()));
    body.insert(body.end(), descriptors.begin(), descriptors.end());
    if (sectionMapHook)
      sectionMapHook(body);
    pad32(file, magic);
    const size_t sectionMapAt = file.size();
    appendSysPage(file, compressor, SysPageHeaderR32::kSectionMapType, body);
    pad32(file, magic);
    const std::int32_t sectionMapId = ++nextId;
    // The section map's row must be in place before the page map is made, and directly before the
    // page map's own row; one of the damage cases finds it by that position.
    entries.push_back({sectionMapId, static_cast<std::uint32_t>(file.size() - sectionMapAt)});

    // The page map lists itself last, with a size that covers it.
    pad32(file, magic);
    const size_t pageMapAt = file.size();
    const std::int32_t pageMapId = ++nextId;
    // The map contains its own size, so this has to be settled before the map is packed. It is a
    // reservation of 16 bytes a row and 64 spare, rounded to 32: with ten rows so far, 16 * 11 +
    // 64 + 31 = 271, which gives 256.
    const std::uint32_t pageMapSize = static_cast<std::uint32_t>((16 * (entries.size() + 1) + 64 + 31) / 32 * 32);
    entries.push_back({pageMapId, pageMapSize});
    Bytes map;
    for (const Entry& e : entries) {
      put32(map, static_cast<std::uint32_t>(e.id));
      put32(map, e.size);
      // A gap's row has four more words, so it takes 24 bytes where a page's row takes 8. Offsets
      // counted from the end of the map hold only while no gap row lies in between.
      if (e.id < 0)
        for (int i = 0; i < 4; ++i)
          put32(map, 0);
    }
    if (pageMapHook)
      pageMapHook(map);
    appendSysPage(file, compressor, SysPageHeaderR32::kPageMapType, map);
    if (layout != nullptr) {
      layout->sectionMap = sectionMapAt;
      layout->pageMap = pageMapAt;
    }

    header.m_lastPageId = pageMapId;
    // The end address is given 0x100 less than the file offset, and it uses the reserved size of
    // the page map, not the packed one. The other addresses set here are plain file offsets.
    header.m_lastPageEndAddress = static_cast<std::int64_t>(pageMapAt + pageMapSize - 0x100);
    header.m_secondHeaderAddress = static_cast<std::int64_t>(file.size());
    header.m_pageCount = static_cast<std::int32_t>(entries.size());
    header.m_pageMapId = pageMapId;
    header.m_pageMapAddress = static_cast<std::int64_t>(pageMapAt);
    header.m_sectionMapId = sectionMapId;
    // Ids run from 1 without holes and the page map has the last one, so its id is also the
    // highest id the page array must take.
    header.m_pageArraySize = pageMapId;
    std::uint8_t page[QVDbR32FileHeader::kPageSize];
    header.Write(page);
    // This replaces magic bytes written at the start. Pages begin after them, so no page is
    // touched.
    std::memcpy(file.data() + 0x80, page, sizeof page);

    // Clears the rest of the magic from the first 0x80 bytes, so each field not set below reads as
    // 0.
    std::memset(file.data(), 0, 0x80);
    std::memcpy(file.data(), versionText.data(), 6);
    file[0x0B] = maintenance;
    file[0x0C] = 3;
    set32(file, 0x0D, previewBase);
    file[0x11] = 0x21;
    file[0x12] = maintenance;
    file[0x13] = static_cast<std::uint8_t>(codePage);
    file[0x14] = static_cast<std::uint8_t>(codePage >> 8);
    set32(file, 0x18, securityFlags);
    set32(file, 0x28, 0x80);
    set32(file, 0x3C, longMaintenance);
    set32(file, 0x40, longMaintenance);
    return file;
  }

  // Packs the body and appends it behind its plain 20-byte header. The checksum runs over the
  // header with its own field still unset, then over the packed bytes, so the header is written
  // twice. Padding is left to the caller.
  static void appendSysPage(Bytes& file, QVDbR32Compressor& compressor, std::uint32_t type, const Bytes& body) {
    QVDB::BinaryData packed;
    compressor.Pack(body.data(), static_cast<std::uint32_t>(body.size()), packed);
    SysPageHeaderR32 header;
    header.m_pageType = type;
    header.m_decomprSize = static_cast<std::uint32_t>(body.size());
    header.m_comprSize = packed.size();
    std::uint8_t raw[SysPageHeaderR32::kSize];
    header.Write(raw);
    header.m_checksum = checksum(checksum(0, raw, SysPageHeaderR32::kSize), packed);
    header.Write(raw);
    file.insert(file.end(), raw, raw + sizeof raw);
    file.insert(file.end(), packed.data(), packed.data() + packed.size());
  }
};

// --- section bodies

Bytes headerSection(int version, QVDbDatabase& source) {
  // The controller carries the target version to the streams. It is parted from the source
  // database again once the fields are out.
  QVDbFilerController controller;
  controller.SetDatabase(&source);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDB::BinaryData data;
  if (version == 25) {
    QVDwgFileSplitStream s;
    s.OpenW(&data, &controller);
    QVDbDatabaseImpl::getImpl(&source)->dwgOutFields(&s);
    s.Close();
  } else {
    // From 2007 on the header has the layout of an object record: its data
    // bit size first, then data, text block and handle stream, which only
    // the three-array form with the reserved size lays out.
    QVDB::BinaryData handles;
    QVDB::BinaryData strings;
    QVDwgR21FileSplitStream s;
    s.OpenW(&data, &handles, &strings, &controller);
    s.reserveDataSizePos();
    QVDbDatabaseImpl::getImpl(&source)->dwgOutFields(&s);
    s.Close();
  }
  controller.SetDatabase(nullptr);
  // Frame around the data: start sentinel, size, for some versions a zero word, data, CRC, end
  // sentinel. The data must be complete by now, since both the size and the CRC are taken from it.
  Bytes out(qvtest::kHeaderStart, qvtest::kHeaderStart + 16);
  put32(out, data.size());
  // The zero word after the size: AC1032, and from AC1024 files of a
  // maintenance release of 4 or more (the files built here are).
  if (version > 27)
    put32(out, 0);
  out.insert(out.end(), data.data(), data.data() + data.size());
  // The CRC covers the data alone, not the size word or the zero word before it.
  put16(out, qvtest::crc16(data.data(), data.size(), 0xC0C1));
  out.insert(out.end(), qvtest::kHeaderEnd, qvtest::kHeaderEnd + 16);
  return out;
}

// The two layouts differ in order as well as in text width. For version 25 the name comes first
// and there is no comment, so the test expects an empty one; "dropped" is a text that no checked
// field receives. The later layout puts 16 bytes before each of the version, comment and product
// texts.
Bytes appInfoSection(int version) {
  Bytes out;
  if (version == 25) {
    putAnsi(out, "AppInfoDataList");
    put32(out, 2);
    putAnsi(out, "dropped");
    putAnsi(out, "product 2004");
    putAnsi(out, "version 2004");
  } else {
    put32(out, 2);
    putWide(out, L"AppInfoDataList");
    put32(out, 3);
    out.insert(out.end(), 16, 0);
    putWide(out, L"version wide");
    out.insert(out.end(), 16, 0);
    putWide(out, L"comment wide");
    out.insert(out.end(), 16, 0);
    putWide(out, L"product wide");
  }
  return out;
}

// Eight fixed texts, six zero words, then the number of custom properties and one name and value
// pair. The texts are 8-bit for version 25 and wide otherwise; the words between them are the same
// in both.
Bytes summarySection(int version) {
  Bytes out;
  const char* texts[] = {"Title", "Subject", "Author", "Keywords", "Comments", "Saver", "Rev 7", "http://base/"};
  auto text = [&out, version](const std::string& t) {
    if (version == 25)
      putAnsi(out, t);
    else
      putWide(out, std::wstring(t.begin(), t.end()));
  };
  for (const char* t : texts)
    text(t);
  for (int i = 0; i < 6; ++i)
    put32(out, 0);
  put16(out, 1);
  text("Client");
  text("Tarven");
  return out;
}

// Sentinel, size, entries of code, address and size, then the pictures.
Bytes previewSection(std::uint32_t base, const Bytes& header, const Bytes& bmp, std::uint8_t extraCode = 0) {
  Bytes out(16, 0x1F);
  put32(out, 0);
  const std::uint8_t count = extraCode != 0 ? 3 : 2;
  out.push_back(count);
  // Sentinel, size word and count byte take 21 bytes and each entry 9. Two entries end at 39, so
  // with base 0x1000 the header picture has address 0x1027 and, being 3 bytes long, is followed by
  // the BMP at 0x102A.
  const std::uint32_t tableEnd = 16 + 4 + 1 + 9u * count;
  out.push_back(1);
  // Addresses count from `base`, not from the section's start, so the base passed here has to be
  // the one written into the first bytes of the same file.
  put32(out, base + tableEnd);
  put32(out, static_cast<std::uint32_t>(header.size()));
  out.push_back(2);
  put32(out, base + tableEnd + static_cast<std::uint32_t>(header.size()));
  put32(out, static_cast<std::uint32_t>(bmp.size()));
  // The extra entry comes last and names one byte at the section's start. Its range is valid, so
  // only its code can make a difference, and a repeated code 2 meets the real BMP entry first.
  if (extraCode != 0) {
    out.push_back(extraCode);
    put32(out, base);
    put32(out, 1);
  }
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), bmp.begin(), bmp.end());
  return out;
}

// The first record begins at offset 4, behind the leading word. Only version 25 gets records; the
// others have the word alone, and handlesSection leaves their map empty to match.
Bytes objectsSection(int version) {
  Bytes out;
  put32(out, 0x0DCA);
  if (version != 25)
    return out;
  // Two records of a fixed type that no class claims (498 and 499 are the
  // proxies, which other tests of this program register).
  for (std::uint64_t handle : {0x40u, 0x41u}) {
    qvtest::RecordSpec spec;
    spec.type = 300;
    spec.handle = handle;
    const Bytes frame = qvtest::recordFrame(qvtest::recordData(version, spec));
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

Bytes handlesSection(int version) {
  Bytes out;
  if (version == 25) {
    // Both records differ only in a handle of the same length, so each takes half of what follows
    // the word. If the section were 44 bytes, the records would start at 4 and 24. Records of
    // unequal size would need their offsets worked out one by one.
    const Bytes page = qvtest::mapPage({{0x40, 4}, {0x41, 4 + static_cast<std::int64_t>(objectsSection(25).size() - 4) / 2}});
    out.insert(out.end(), page.begin(), page.end());
  }
  // The closing page is needed in each version; without records before it, it is the whole map.
  const Bytes closing = qvtest::closingMapPage();
  out.insert(out.end(), closing.begin(), closing.end());
  return out;
}

Bytes previewHeaderBytes() { return Bytes{9, 8, 7}; }
// Longer than a page of the section, so that the picture spans pages.
Bytes previewBmpBytes() {
  Bytes bmp(3000);
  for (size_t i = 0; i < bmp.size(); ++i)
    bmp[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bmp;
}

// The order of the sections matters: tests reach the preview as sections[2] and the handles as
// sections[6], and the header section is last. The preview is built with the default previewBase,
// so a test that changes the base must build that section again.
R32File standardFile(const std::string& versionText, QVDbDatabase& source) {
  const int version = QVDbDatabaseImpl::FileVersionFromString(versionText.c_str());
  R32File f;
  f.versionText = versionText;
  Bytes templ{0, 0, 0, 1, 0};
  f.sections = {
      {L"", {}, 0x7400, true},
      {L"AcDb:SummaryInfo", summarySection(version), 0x100, false},
      {L"AcDb:Preview", previewSection(f.previewBase, previewHeaderBytes(), previewBmpBytes()), 0x400, false},
      {L"AcDb:AppInfo", appInfoSection(version), 0x300, false},
      {L"AcDb:AcDbObjects", objectsSection(version), 0x7400, true},
      {L"AcDb:Template", templ, 0x7400, true},
      {L"AcDb:Handles", handlesSection(version), 0x7400, true},
  };
  f.sections.push_back({L"AcDb:Header", headerSection(version, source), 0x7400, true});
  return f;
}

// `source` supplies the header variables written into the files, and `db` receives what is read,
// so a value found in `db` has come through the bytes. The parameter is the version text.
class R2004File : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Tests count or forbid log lines, so lines left by earlier tests must go first. LUNITS is set
    // to a known value that the read-back test looks for.
    qvtest::clearLoggedLines();
    QVDbDatabaseImpl::getImpl(&source)->setLUNITS(4);
  }
  int version() const { return QVDbDatabaseImpl::FileVersionFromString(GetParam().c_str()); }
  // Reads the bytes as the database's file reading would.
  std::uint32_t read(const Bytes& bytes) {
    // The manager works on the stream and the stream on the buffer, so all three are kept as
    // members: tests ask the manager for section data after this returns.
    buffer = std::make_unique<qvtest::VectorBuffer>(bytes);
    stream = std::make_unique<QVDbRWStream>(*buffer);
    impl()->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version()));
    manager = std::make_unique<R32FileRWManager>(stream.get(), *db, nullptr);
    return manager->Read();
  }
  // Gives the text of the exception, or "no error" when the file was accepted, so that a missed
  // damage shows up as a plain text mismatch. The status returned by read() is not looked at.
  std::string readError(const Bytes& bytes) {
    try {
      read(bytes);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
  QVDbDatabaseImpl* impl() { return QVDbDatabaseImpl::getImpl(db.get()); }
  std::wstring text(QVDB::ErrorStatus (QVDbDatabaseSummaryInfoImpl::*getter)(QVDB::String&) const) {
    QVDB::String value;
    (impl()->summaryInfo().*getter)(value);
    return value.c_str();
  }
  // A new database for the next read.
  void fresh() {
    // The manager was made for the old database, so it goes before that database is replaced.
    manager.reset();
    db = std::make_unique<QVDbDatabase>(false, false);
  }

  // Members are destroyed from the last to the first, so the manager goes before the stream,
  // buffer and database it was built on. Keep this order when adding members.
  QVDbDatabase source{false, false};
  std::unique_ptr<QVDbDatabase> db = std::make_unique<QVDbDatabase>(false, false);
  std::unique_ptr<qvtest::VectorBuffer> buffer;
  std::unique_ptr<QVDbRWStream> stream;
  std::unique_ptr<R32FileRWManager> manager;
};

TEST_P(R2004File, ReadsBackEverySectionItWasBuiltFrom) {
  R32File f = standardFile(GetParam(), source);
  f.securityFlags = 0;
  ASSERT_EQ(read(f.build()), 0u);

  QVDbIncrementalInfoR32* info = manager->ii();
  EXPECT_EQ(info->m_sectionNames.size(), f.sections.size());
  for (const SectionSpec& spec : f.sections) {
    QVDbFileSectionR32* section = info->section(QVDB::String(spec.name.c_str()));
    ASSERT_NE(section, nullptr);
    QVDB::BinaryData bytes;
    ASSERT_EQ(manager->GetSectionData(QVDB::String(spec.name.c_str()), bytes), 0u);
    // Equal length counts too: the zeros that filled the last page must not come back with the
    // data.
    EXPECT_EQ(Bytes(bytes.data(), bytes.data() + bytes.size()), spec.data);
  }
  EXPECT_EQ(impl()->lunits(), 4);
  EXPECT_EQ(impl()->dwgCodePage(), 30);
  EXPECT_EQ(impl()->firstBytesFlag(), 3);
  EXPECT_EQ(impl()->previewOffset(), f.previewBase);
  EXPECT_EQ(db->getMEASUREMENT(), QVDB::kMetric);
  // AC1032 keeps the 32-bit maintenance release, the others the byte.
  EXPECT_EQ(static_cast<int>(impl()->lastSavedAsMaintenanceVersion()), version() >= 32 ? 0x2A : 0x19);

  const QVDB::QVThumbnailImage& image = impl()->thumbnailImage();
  EXPECT_EQ(Bytes(image.header().data(), image.header().data() + image.header().size()), previewHeaderBytes());
  EXPECT_EQ(Bytes(image.bmp().data(), image.bmp().data() + image.bmp().size()), previewBmpBytes());
  EXPECT_TRUE(image.wmf().empty());

  QVDbDatabaseSummaryInfoImpl& summary = impl()->summaryInfo();
  EXPECT_EQ(text(&QVDbDatabaseSummaryInfoImpl::getTitle), L"Title");
  EXPECT_EQ(text(&QVDbDatabaseSummaryInfoImpl::getHyperlinkBase), L"http://base/");
  EXPECT_EQ(summary.numCustomInfo(), 1);
  const QVDB::AppInfo& app = impl()->appInfo();
  EXPECT_EQ(std::wstring(app.name.c_str()), L"AppInfoDataList");
  if (version() == 25) {
    EXPECT_EQ(std::wstring(app.product.c_str()), L"product 2004");
    EXPECT_TRUE(app.comment.isEmpty());
  } else {
    EXPECT_EQ(std::wstring(app.comment.c_str()), L"comment wide");
    EXPECT_EQ(app.secondInteger, 3u);
  }
  // Only version 25 files hold records. Both have a type without a class, so they are counted as
  // such and not as skipped.
  if (version() == 25) {
    EXPECT_EQ(manager->objectMap().size(), 2u);
    EXPECT_EQ(manager->loadCounts().withoutClass, 2u);
  }
  EXPECT_EQ(manager->loadCounts().skipped, 0u);
  // The synthetic drawing has no named-objects dictionary: one line says so.
  for (const std::string& line : qvtest::loggedLines("core"))
    if (line.find(Msg::kNoNamedObjectsDictionaryLog) == std::string::npos)
      ADD_FAILURE() << line;
}

// A gap between the data pages and the system pages is indexed and the
// file still reads.
TEST_P(R2004File, GapsOfThePageMapAreIndexed) {
  R32File f = standardFile(GetParam(), source);
  f.gapSize = 0x200;
  ASSERT_EQ(read(f.build()), 0u);
  // The row with id -1 becomes the one node; its size is the gap's, while the pages behind it are
  // still found at their places.
  EXPECT_EQ(manager->ii()->m_gapsTree.nodeCount(), 1);
  EXPECT_EQ(manager->ii()->m_gapsTree.lastInserted()->gapSize(), 0x200u);
}

// `toSpec` runs before building, so checksums agree with the damage and the structure checks are
// reached. `toBytes` runs on the finished file, at positions taken from the layout. Either may be
// null. `error` must equal the exception's text in full.
struct Damage {
  const char* what;
  std::function<void(R32File&)> toSpec;
  std::function<void(Bytes&, const Layout&)> toBytes;
  const char* error;
};

// Walks the plain section map body. Callers add a field's offset to the result at once, so the
// name must be one that standardFile puts in.
size_t descriptorOf(const Bytes& body, const std::wstring& name) {
  // The descriptors follow the five words; each is 0x60 bytes and its pages.
  size_t at = 20;
  while (at + 0x60 <= body.size()) {
    const std::string stored(reinterpret_cast<const char*>(body.data() + at + 0x20));
    std::uint32_t count = 0;
    std::memcpy(&count, body.data() + at + 8, 4);
    if (std::wstring(stored.begin(), stored.end()) == name)
      return at;
    // The unnamed first section has no pages, so the walk goes from 20 to 116; the summary section
    // has one page, which puts the preview at 116 + 96 + 16 = 228.
    at += 0x60 + 16 * count;
  }
  return std::string::npos;
}

// The expected texts fall into groups: kFileNeedsRecovery for a system page that does not unpack,
// kDwgNeedsRecovery for maps that unpack but contradict themselves, and kDWGNeedsRecovery for data
// pages. The last two names differ only in case and are not interchangeable.
const Damage kDamages[] = {
    {"file id", nullptr, [](Bytes& b, const Layout&) { b[0x80 + 3] ^= 0x01; }, Msg::kWrongFileId},
    {"header page CRC", nullptr, [](Bytes& b, const Layout&) { b[0x80 + 0x30] ^= 0x10; }, Msg::kCrcError},
    {"system page type", nullptr, [](Bytes& b, const Layout& l) { b[l.pageMap] ^= 0x01; }, Msg::kFileNeedsRecovery},
    {"system page data byte", nullptr, [](Bytes& b, const Layout& l) { b[l.sectionMap + 20] ^= 0x40; },
     Msg::kFileNeedsRecovery},
    {"system page larger than the file",
     nullptr,
     [](Bytes& b, const Layout& l) {
       // Byte 8 of a system page header is the packed size, which here goes far beyond the end of
       // the file.
       set32(b, l.sectionMap + 8, 0x7FFFFFF0);
     },
     Msg::kFileNeedsRecovery},
    {"system page producing less than it announces",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) { body.resize(body.size()); };
     },
     [](Bytes& b, const Layout& l) {
       // One more byte announced than packed; the checksum does not cover
       // the header's size fields.
       std::uint32_t size = 0;
       std::memcpy(&size, b.data() + l.sectionMap + 4, 4);
       set32(b, l.sectionMap + 4, size + 1);
       // The checksum is made again in the way of appendSysPage: over the 20 header bytes with
       // bytes 16 to 19 zero, then over the packed bytes. The page therefore passes its checksum,
       // and what remains wrong is the announced size.
       std::uint8_t raw[20];
       std::memcpy(raw, b.data() + l.sectionMap, 20);
       std::memset(raw + 16, 0, 4);
       std::uint32_t packed = 0;
       std::memcpy(&packed, b.data() + l.sectionMap + 8, 4);
       set32(b, l.sectionMap + 16, checksum(checksum(0, raw, 20), b.data() + l.sectionMap + 20, packed));
     },
     Msg::kFileNeedsRecovery},
    {"page map ending on another page",
     [](R32File& f) {
       // A page's row is 8 bytes, so this drops the page map's own row and leaves the section
       // map's as the last.
       f.pageMapHook = [](Bytes& map) { map.resize(map.size() - 8); };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"page id above the array size",
     [](R32File& f) { f.pageMapHook = [](Bytes& map) { set32(map, 0, 0x7FFFFFF0); }; }, nullptr,
     Msg::kDwgNeedsRecovery},
    {"negative page size",
     [](R32File& f) { f.pageMapHook = [](Bytes& map) { set32(map, 4, 0x80000000u); }; }, nullptr,
     Msg::kDwgNeedsRecovery},
    {"section map page without an index entry",
     [](R32File& f) {
       f.pageMapHook = [](Bytes& map) {
         // The section map's entry is the one before the page map's.
         const size_t at = map.size() - 16;
         // Only the id changes; the row keeps its size, so the sizes in the map still add up to
         // the same positions.
         set32(map, at, 0);
       };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"descriptor page size 0",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) { set32(body, descriptorOf(body, L"AcDb:Preview") + 12, 0); };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"descriptor entry off a page start",
     [](R32File& f) {
       // Sets the low half of the first page's start. With pages of 0x400 a start must be a
       // multiple of 1024, and 5 is not.
       f.sectionMapHook = [](Bytes& body) { set32(body, descriptorOf(body, L"AcDb:Preview") + 0x60 + 8, 5); };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"descriptor entries out of order",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) {
         const size_t at = descriptorOf(body, L"AcDb:Preview") + 0x60;
         // Exchanges the starts of the first two pages, each of which is still a valid page start.
         // This needs a preview of two pages or more; it has three.
         set32(body, at + 8, 0x400);
         set32(body, at + 16 + 8, 0);
       };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"section far larger than its pages",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) {
         const size_t at = descriptorOf(body, L"AcDb:Preview");
         // Both halves of the 64-bit size are set, giving 0x00FFFFFFFFFFFFFF bytes against three
         // pages of 1024.
         set32(body, at, 0xFFFFFFFF);
         set32(body, at + 4, 0x00FFFFFF);
       };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"more descriptors than the body holds",
     [](R32File& f) { f.sectionMapHook = [](Bytes& body) { set32(body, 0, 1000); }; }, nullptr,
     Msg::kDwgNeedsRecovery},
    {"page entry count beyond the body",
     [](R32File& f) {
       // At 16 bytes an entry this count comes to exactly 2^32 bytes, which is 0 in 32-bit
       // arithmetic, so a bounds check on a narrow product would let it through.
       f.sectionMapHook = [](Bytes& body) { set32(body, descriptorOf(body, L"AcDb:Preview") + 8, 0x10000000); };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"section page without an index entry",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) { set32(body, descriptorOf(body, L"AcDb:Preview") + 0x60, 9999); };
     },
     nullptr, Msg::kDwgNeedsRecovery},
    {"stored size above the page header's",
     [](R32File& f) {
       f.sectionMapHook = [](Bytes& body) {
         // The preview is stored uncompressed, so the entry says 1024 and becomes 1088, while the
         // page's own header still says 1024.
         const size_t at = descriptorOf(body, L"AcDb:Preview") + 0x60 + 4;
         std::uint32_t size = 0;
         std::memcpy(&size, body.data() + at, 4);
         set32(body, at, size + 64);
       };
     },
     nullptr, Msg::kDWGNeedsRecovery},
    {"data page checksum", nullptr, [](Bytes& b, const Layout& l) { b[l.dataPages.back() + 40] ^= 0x01; },
     Msg::kDWGNeedsRecovery},
};

TEST_P(R2004File, DamagedStructuresEndInTheirTexts) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    R32File f = standardFile(GetParam(), source);
    if (damage.toSpec)
      damage.toSpec(f);
    Layout layout;
    Bytes bytes = f.build(&layout);
    if (damage.toBytes)
      damage.toBytes(bytes, layout);
    // Each case gets a new database, so nothing a broken read left behind can reach the next one.
    fresh();
    EXPECT_EQ(readError(bytes), damage.error);
  }
}

TEST_P(R2004File, DamagedSideSectionIsLoggedAndTheRestLoads) {
  R32File f = standardFile(GetParam(), source);
  // A picture said to reach past its section; an object map whose first
  // page is longer than its section.
  f.sections[2].data = previewSection(f.previewBase, previewHeaderBytes(), Bytes(5000, 1));
  // The second entry starts at 16 + 4 + 1 + 9 = 30; its code and address take 5 bytes, so the
  // BMP's size stands at 35. The section has 5042 bytes, far fewer than the 90000 claimed.
  set32(f.sections[2].data, 16 + 4 + 1 + 9 + 5, 90000);
  // Changed in the spec and not in the finished file, so pages and checksums are in order and the
  // fault lies in the section's content alone.
  f.sections[6].data[0] = 0x7F;
  ASSERT_EQ(read(f.build()), 0u);
  // The header picture's own entry was valid, so this shows that one entry out of range keeps the
  // whole thumbnail from being set.
  EXPECT_TRUE(impl()->thumbnailImage().header().empty());
  EXPECT_EQ(text(&QVDbDatabaseSummaryInfoImpl::getTitle), L"Title");
  unsigned sectionErrors = 0;
  for (const std::string& line : qvtest::loggedLines("core"))
    if (line.find("Exception in loading section") != std::string::npos)
      ++sectionErrors;
  EXPECT_EQ(sectionErrors, 2u);
  QVDB::BinaryData bytes;
  // AppInfo is stored behind the damaged preview, and its content still arrives.
  EXPECT_EQ(manager->GetSectionData(QVDB::String(L"AcDb:AppInfo"), bytes), 0u);
  EXPECT_EQ(std::wstring(impl()->appInfo().name.c_str()), L"AppInfoDataList");
}

TEST_P(R2004File, PreviewEntriesOutsideTheKnownCodesLeaveTheThumbnail) {
  struct Case {
    std::uint8_t code;
    // True when the thumbnail stays as it was in the new database, that is empty, although the
    // entries for header and BMP are valid.
    bool kept;
  };
  for (const Case& c : {Case{4, true}, Case{5, true}, Case{2, false}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    R32File f = standardFile(GetParam(), source);
    f.sections[2].data = previewSection(f.previewBase, previewHeaderBytes(), previewBmpBytes(), c.code);
    fresh();
    ASSERT_EQ(read(f.build()), 0u);
    // A repeated BMP entry is skipped: the first one is read.
    EXPECT_EQ(impl()->thumbnailImage().bmp().empty(), c.kept);
    if (!c.kept) {
      EXPECT_EQ(impl()->thumbnailImage().bmp().size(), previewBmpBytes().size());
    }
  }
}

// Section names come from the file: with a structure dump attached they
// name files, and may not lead out of the dump's folder or carry control
// characters into a file name.
TEST_P(R2004File, SectionNamesFromTheFileStayInsideTheDump) {
  R32File f = standardFile(GetParam(), source);
  // The hex escape ends at the "n", which is not a hex digit. A following letter from a to f would
  // be taken into the character.
  f.sections.push_back({L"../../escaped\x01name", Bytes(40, 7), 0x7400, true});
  // One folder per process: test programs of other build trees run at the
  // same time.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("qv_r2004_dump_" + GetParam() + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::wstring drawing = (root / "drawing.dwg").wstring();
  QVDwgXmlDump dump(drawing.c_str(), true, L"_dump");
  // Attached before reading, since the dump is to see the sections as they are read. The database
  // outlives this local object, so it is detached again before the test ends.
  db->SetXmlDump(&dump);
  ASSERT_EQ(read(f.build()), 0u);
  if (IQVXmlDBFiler* index = dump.IndexFiler())
    manager->WriteXmlDump(*index);
  dump.Close();
  db->SetXmlDump(nullptr);

  // Without this the test would pass when the section was not dumped at all, as the checks for
  // stray names would then find nothing.
  bool found = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // The cast matters where char is signed: bytes of 0x80 and above would be negative and count
    // as control characters.
    for (char c : name)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << name;
    if (name.find("escaped") != std::string::npos && entry.is_regular_file())
      found = true;
  }
  EXPECT_TRUE(found);
  // Looks beside the test's folder, where a name with its parent steps left in could have led.
  // Anything else there with "escaped" in its name would fail the test too.
  for (const auto& entry : std::filesystem::directory_iterator(root.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("escaped"), std::string::npos);
  std::filesystem::remove_all(root);
}

// Every file and folder under `root`, by its path there, with its content.
std::map<std::string, std::string> treeOf(const std::filesystem::path& root) {
  // Folders are entered with the content "/", so an added or lost empty folder shows as well. Keys
  // are relative and sorted, so two trees compare equal whatever order the file system lists them
  // in.
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string content = "/";
    if (!entry.is_directory()) {
      std::ifstream in(entry.path(), std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    tree[std::filesystem::relative(entry.path(), root).string()] = content;
  }
  return tree;
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // another program opens it. An existing file is replaced.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A drawing of the version by another writer, of the shared drawings.
std::string sharedDrawingOf(const std::string& version) {
  static const struct {
    const char* version;
    const char* path;
  } kDrawings[] = {{"AC1018", "libredwg/test/test-data/2004/Arc.dwg"},
                   {"AC1024", "libredwg/test/test-data/2010/Arc.dwg"},
                   {"AC1032", "libredwg/test/test-data/2018/Arc.dwg"}};
  for (const auto& row : kDrawings)
    if (version == row.version)
      return qvtest::drawingsDir() + "/" + row.path;
  // An unlisted version gives an empty path; opening that fails, and the test then treats the
  // drawing as missing.
  return std::string();
}

// qvdump's XML dump of a real drawing made again here with one section
// more, whose name gives a folder name longer than the file system takes
// (each "*" is five characters in a file name): the dump fails with the
// system's reason and the folder it names, status 1, and the earlier dump of
// the drawing, made before the section was added, stays as it was with
// nothing beside it.
TEST_P(R2004File, ASectionNameTooLongForItsFolderFailsQvdumpsDump) {
  const std::string shared = sharedDrawingOf(GetParam());
  std::ifstream in(shared, std::ios::binary);
  const Bytes original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (original.empty()) {
    if (qvtest::underCi())
      FAIL() << shared << " is missing (required under CI=true)";
    GTEST_SKIP() << shared << " is missing";
  }
  // The drawing's sections, each with its pages' size and compression, and
  // the first bytes' fields the builder writes.
  ASSERT_EQ(read(original), 0u);
  R32File f;
  f.versionText = GetParam();
  f.maintenance = original[0x0B];
  f.codePage = static_cast<std::uint16_t>(original[0x13] | original[0x14] << 8);
  // The picture addresses inside the copied preview section count from this base, so the rebuilt
  // file must carry the same one.
  std::memcpy(&f.previewBase, original.data() + 0x0D, 4);
  std::memcpy(&f.longMaintenance, original.data() + 0x3C, 4);
  for (const QVDB::String& name : manager->ii()->m_sectionNames) {
    const QVDbFileSectionR32* section = manager->ii()->section(name);
    ASSERT_NE(section, nullptr);
    QVDB::BinaryData bytes;
    ASSERT_EQ(manager->GetSectionData(name, bytes), 0u);
    // Code 2 is what the builder writes for a compressed section, so the rebuilt descriptors
    // repeat the drawing's page sizes and storage.
    f.sections.push_back({name.c_str(), Bytes(bytes.data(), bytes.data() + bytes.size()), section->m_pageSize,
                          section->m_compressed == 2});
  }

  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("qv_r2004_long_" + GetParam() + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "out");
  const std::filesystem::path drawing = root / "drawing.dwg";
  // Paths are put in single quotes for the shell, so the temporary folder's path may not contain
  // one. Errors are sent after the normal output into the same log.
  const std::string command = std::string("'") + QVDUMP_PROGRAM + "' '" + drawing.string() + "' '" +
                              (root / "out").string() + "' > '" + (root / "run.log").string() + "' 2>&1";
  std::string output;
  const auto run = [&](const R32File& file) {
    writeBytes(drawing, file.build());
    const int raw = std::system(command.c_str());
    std::ifstream log(root / "run.log");
    output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    // A run ended by a signal gives -1, which matches neither status the test expects.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // The rebuilt drawing must dump without the extra section first; only then can the second run's
  // failure be put down to the name.
  ASSERT_EQ(run(f), 0) << output;
  ASSERT_NE(output.find("xml dump: "), std::string::npos) << output;
  const std::filesystem::path dump = root / "out/drawing.dwg_dump";
  // A file of the test's own inside the earlier dump: a dump that was removed and made again would
  // lose it.
  std::ofstream(dump / "sections/earlier.xml") << "earlier";
  // Only the output folder is recorded, because the drawing and the log beside it change with each
  // run.
  const std::map<std::string, std::string> earlier = treeOf(root / "out");

  // With "AcDb:" the name has 63 characters, the most a descriptor holds. In a file name the stars
  // alone come to 58 * 5 = 290 characters, above the usual limit of 255 for one name.
  const std::wstring stars(58, L'*');
  f.sections.push_back({L"AcDb:" + stars, Bytes(40, 7), 0x7400, true});
  std::string escaped;
  for (size_t i = 0; i < stars.size(); ++i)
    escaped += "#002A";
  EXPECT_EQ(run(f), 1) << output;
  EXPECT_NE(output.find("error: the XML dump of drawing.dwg failed: the folder " + dump.string() + "/sections/" +
                        escaped + " could not be made: File name too long\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("xml dump: "), std::string::npos) << output;
  // Compared inside EXPECT_TRUE so that a difference does not print the content of each dumped
  // file.
  EXPECT_TRUE(treeOf(root / "out") == earlier) << "the output folder is not as the earlier dump left it";
  std::filesystem::remove_all(root);
}

// Each version listed here needs a row in sharedDrawingOf, or the qvdump test finds no drawing for
// it.
INSTANTIATE_TEST_SUITE_P(Versions, R2004File, ::testing::Values("AC1018", "AC1024", "AC1032"));

}  // namespace
