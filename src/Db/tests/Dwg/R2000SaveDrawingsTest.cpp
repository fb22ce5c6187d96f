// Every shared DWG drawing saved as AC1015 and as AC1014. The saved file's
// frame is checked byte by byte from the flat layout, without the reader:
// the file header and its masked CRC, the sentinels, sizes and CRCs of the
// framed sections, every page of the object map and every object record it
// names, the free-space record, the second header, the template and the
// auxiliary header. The file then reads back with every record the frame
// holds and every owner listing its entities as before; the copy read from
// the AC1015 file, saved as AC1015 again, reads back the same; and every
// object of the drawing comes back from the AC1015 file in the same XML
// form, but for what lies outside the objects' AC1015 records and what
// those records hold otherwise by the saves' conversions. Which objects
// each save keeps, by handle and class, the whole-drawing save comparison
// checks (SaveKeepsObjects).
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/R15FileRWManager.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityContainer.h"
#include "Objects/DbObjectImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DwgFixtures.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/HeldObjects.h"
#include "support/SaveAdditions.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

// ------------------------------------------------------- the file's frame

// CRC-16 with the reflected polynomial 0xA001, as the layout sums its parts.
std::uint16_t crc16(const std::uint8_t* data, size_t size, std::uint16_t seed) {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      std::uint16_t c = static_cast<std::uint16_t>(i);
      for (int k = 0; k < 8; ++k)
        c = static_cast<std::uint16_t>((c & 1) != 0 ? (c >> 1) ^ 0xA001 : c >> 1);
      t[i] = c;
    }
    return t;
  }();
  std::uint16_t crc = seed;
  for (size_t i = 0; i < size; ++i)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ data[i]) & 0xFF]);
  return crc;
}

constexpr std::uint16_t kSectionSeed = 0xC0C1;

const std::uint8_t kFileHeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
// The sentinels of the framed sections are those the fixtures build files
// with.
using qvtest::kClassesEnd;
using qvtest::kClassesStart;
using qvtest::kHeaderEnd;
using qvtest::kHeaderStart;
const std::uint8_t kPreviewStart[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                        0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const std::uint8_t kPreviewEnd[16] = {0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                                      0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};
const std::uint8_t kSecondStart[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                       0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
const std::uint8_t kSecondEnd[16] = {0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                     0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};

// What the frame of a saved file holds and where it breaks the layout.
class FlatFile {
 public:
  // `release`: the writing application's version and maintenance release
  // the header must give; the writer's own by default.
  FlatFile(const Bytes& bytes, const std::string& versionText, const std::array<std::uint8_t, 2>* release = nullptr)
      : m_b(bytes) {
    const bool r14 = versionText == "AC1014";
    m_release = release != nullptr ? *release
                                   : std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(r14 ? 0 : 0x21),
                                                                 static_cast<std::uint8_t>(r14 ? 0 : 0x37)};
    check(versionText);
  }
  const std::vector<std::string>& faults() const { return m_faults; }
  size_t records() const { return m_records; }

 private:
  struct Locator {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
  };

  bool has(std::uint64_t at, std::uint64_t n) const { return at <= m_b.size() && n <= m_b.size() - at; }
  std::uint32_t u32(size_t at) const {
    return static_cast<std::uint32_t>(m_b[at] | m_b[at + 1] << 8 | m_b[at + 2] << 16) |
           static_cast<std::uint32_t>(m_b[at + 3]) << 24;
  }
  std::uint16_t u16(size_t at) const { return static_cast<std::uint16_t>(m_b[at] | m_b[at + 1] << 8); }
  bool same(size_t at, const std::uint8_t (&sentinel)[16]) const {
    return has(at, 16) && std::memcmp(m_b.data() + at, sentinel, 16) == 0;
  }
  void fault(const std::string& what) { m_faults.push_back(what); }

  void check(const std::string& versionText) {
    if (!has(0, 0x19 + 6 * 9 + 2 + 16)) {
      fault("shorter than a file header");
      return;
    }
    if (std::string(m_b.begin(), m_b.begin() + 6) != versionText)
      fault("version text");
    for (size_t i = 6; i < 11; ++i)
      if (m_b[i] != 0)
        fault("byte " + std::to_string(i) + " of the five zero bytes");
    if (m_b[0x0C] != 1)
      fault("byte 0x0C");
    if (m_b[0x11] != m_release[0] || m_b[0x12] != m_release[1])
      fault("the writing application's release at 0x11 and 0x12");
    const std::uint32_t count = u32(0x15);
    if (count < 3 || count > 6) {
      fault("record count " + std::to_string(count));
      return;
    }
    Locator loc[6];
    for (std::uint32_t i = 0; i < count; ++i) {
      const size_t at = 0x19 + 9 * i;
      if (m_b[at] != i)
        fault("locator record " + std::to_string(i) + " numbered " + std::to_string(m_b[at]));
      loc[i] = {u32(at + 1), u32(at + 5)};
      if (!has(loc[i].address, loc[i].size) || loc[i].address == 0 || loc[i].size == 0)
        fault("locator " + std::to_string(i) + " outside the file");
    }
    const size_t crcAt = 0x19 + 9 * count;
    static const std::uint16_t kMasks[] = {0xA598, 0x8101, 0x3CC4, 0x8461};
    if (u16(crcAt) != static_cast<std::uint16_t>(crc16(m_b.data(), crcAt, 0) ^ kMasks[count - 3]))
      fault("file-header CRC");
    if (!same(crcAt + 2, kFileHeaderEnd))
      fault("file-header sentinel");
    if (!m_faults.empty())
      return;
    framed(loc[0], kHeaderStart, kHeaderEnd, "header variables");
    framed(loc[1], kClassesStart, kClassesEnd, "classes");
    const std::uint32_t objectsStart = loc[1].address + loc[1].size;
    objectMap(loc[2], objectsStart);
    if (loc[3].size != 53)
      fault("free-space record of " + std::to_string(loc[3].size) + " bytes");
    else if (u32(loc[3].address + 16) != objectsStart)
      fault("free-space record's objects offset");
    secondHeader(loc[3].address + loc[3].size);
    if (count > 4 && loc[4].size != 4)
      fault("template of " + std::to_string(loc[4].size) + " bytes");
    if (count > 5 && (loc[5].size != 123 || m_b[loc[5].address] != 0xFF || m_b[loc[5].address + 1] != 0x77))
      fault("auxiliary header");
    preview(u32(0x0D));
  }

  // Start sentinel, size, data, CRC over size and data, end sentinel, all
  // of the locator's size.
  void framed(const Locator& l, const std::uint8_t (&start)[16], const std::uint8_t (&end)[16], const char* name) {
    const std::string what = name;
    if (l.size < 38 || !same(l.address, start)) {
      fault(what + ": start sentinel");
      return;
    }
    const std::uint32_t size = u32(l.address + 16);
    if (38ull + size != l.size) {
      fault(what + ": data size against the locator");
      return;
    }
    const size_t crcAt = l.address + 20 + size;
    if (u16(crcAt) != crc16(m_b.data() + l.address + 16, 4 + size, kSectionSeed))
      fault(what + ": CRC");
    if (!same(crcAt + 2, end))
      fault(what + ": end sentinel");
  }

  // Pages of a high-byte-first size, entries, and a high-byte-first CRC
  // over size and entries, up to the closing page; each entry names a
  // record within the objects region whose CRC holds.
  void objectMap(const Locator& l, std::uint32_t objectsStart) {
    size_t at = l.address;
    const size_t end = static_cast<size_t>(l.address) + l.size;
    std::set<std::uint64_t> handles;
    for (;;) {
      if (at + 4 > end) {
        fault("object map without its closing page");
        return;
      }
      const unsigned pageSize = static_cast<unsigned>(m_b[at] << 8 | m_b[at + 1]);
      if (pageSize < 2 || at + pageSize + 2 > end) {
        fault("object map page size");
        return;
      }
      const std::uint16_t stored = static_cast<std::uint16_t>(m_b[at + pageSize] << 8 | m_b[at + pageSize + 1]);
      if (stored != crc16(m_b.data() + at, pageSize, kSectionSeed))
        fault("object map page CRC at " + std::to_string(at));
      if (pageSize == 2) {
        if (at + 4 != end)
          fault("object map longer than its pages");
        return;
      }
      std::uint64_t handle = 0;
      std::int64_t offset = 0;
      for (size_t p = at + 2; p < at + pageSize;) {
        std::uint64_t delta = 0;
        for (int shift = 0;; shift += 7) {
          const std::uint8_t b = m_b[p++];
          delta |= static_cast<std::uint64_t>(b & 0x7F) << shift;
          if ((b & 0x80) == 0)
            break;
        }
        std::int64_t step = 0;
        for (int shift = 0;; shift += 7) {
          const std::uint8_t b = m_b[p++];
          if ((b & 0x80) != 0) {
            step |= static_cast<std::int64_t>(b & 0x7F) << shift;
            continue;
          }
          step |= static_cast<std::int64_t>(b & 0x3F) << shift;
          if ((b & 0x40) != 0)
            step = -step;
          break;
        }
        handle += delta;
        offset += step;
        if (!handles.insert(handle).second)
          fault("handle " + std::to_string(handle) + " mapped twice");
        record(handle, offset, objectsStart, l.address);
      }
      at += pageSize + 2;
    }
  }

  // A record: its data size as 15-bit words (bit 15 set on all but the
  // last), the data, and the CRC of both, low byte first.
  void record(std::uint64_t handle, std::int64_t offset, std::uint32_t from, std::uint32_t to) {
    ++m_records;
    const std::string what = "record of handle " + std::to_string(handle);
    if (offset < from || offset >= to) {
      fault(what + " outside the objects region");
      return;
    }
    size_t at = static_cast<size_t>(offset);
    std::uint64_t size = 0;
    for (int shift = 0;; shift += 15) {
      if (at + 2 > to) {
        fault(what + ": size");
        return;
      }
      const std::uint16_t word = u16(at);
      at += 2;
      size |= static_cast<std::uint64_t>(word & 0x7FFF) << shift;
      if ((word & 0x8000) == 0)
        break;
    }
    if (at + size + 2 > to) {
      fault(what + " runs past the objects region");
      return;
    }
    const size_t start = static_cast<size_t>(offset);
    if (u16(at + size) != crc16(m_b.data() + start, at - start + size, kSectionSeed))
      fault(what + ": CRC");
  }

  void secondHeader(std::uint32_t at) {
    if (!same(at, kSecondStart)) {
      fault("second header: start sentinel");
      return;
    }
    const std::uint32_t size = u32(at + 16);
    if (size < 14 || !has(at + 16, size + 16)) {
      fault("second header: size");
      return;
    }
    const size_t crcAt = at + 20 + (size - 14);
    if (u16(crcAt) != crc16(m_b.data() + at + 16, 4 + (size - 14), kSectionSeed))
      fault("second header: CRC");
    if (!same(crcAt + 2 + 8, kSecondEnd))
      fault("second header: end sentinel");
  }

  void preview(std::uint32_t at) {
    if (!same(at, kPreviewStart) || !has(at + 16, 4)) {
      fault("preview: start sentinel");
      return;
    }
    const std::uint32_t size = u32(at + 16);
    if (!has(at + 20, size) || !same(at + 20 + size, kPreviewEnd))
      fault("preview: end sentinel after its size");
  }

  const Bytes& m_b;
  std::array<std::uint8_t, 2> m_release{};
  std::vector<std::string> m_faults;
  size_t m_records = 0;
};

Bytes fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ------------------------------------------------------ the objects

using qvtest::fileObjectOf;

// The handles of the entities each owner lists, in their order, by owner.
std::map<std::uint64_t, std::vector<std::uint64_t>> entityLists(QVDbDatabase& db) {
  std::map<std::uint64_t, std::vector<std::uint64_t>> lists;
  for (const SimpleStub& entry : implOf(db)->fileManager()->objectMap()) {
    QVDbObject* owner = fileObjectOf(db, entry.m_handle);
    // Block records answer no container as entities do, but hold one.
    auto* content = owner != nullptr ? dynamic_cast<QVDbEntityContainer*>(QVDbObjectImpl::getImpl(owner)) : nullptr;
    if (content == nullptr)
      continue;
    std::vector<std::uint64_t>& list = lists[entry.m_handle];
    std::unique_ptr<QVDbObjectIterator> it(content->newIterator(true, true));
    for (; !it->done(); it->step(true, true))
      list.push_back(static_cast<std::uint64_t>(it->objectId().handle()));
  }
  return lists;
}

// The record an AC1015 file holds for the object, as the writer makes it
// of the object as it stands.
Bytes recordOf(QVDbDatabase& db, std::uint64_t handle, int version) {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  R15FileRWManager writer(&out, db, nullptr);
  writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDwgFileSplitStream s;
  if (writer.WriteObjectEx(s, out, static_cast<unsigned long>(handle)) != QVDB::eOk)
    return Bytes();
  const QVDB::BinaryData& bytes = ram.getBuffer();
  return Bytes(bytes.data(), bytes.data() + bytes.size());
}

struct ObjectForm {
  std::string cls;
  std::vector<std::string> xml;
};

// Every object of the map that the database holds, in its XML form, less
// where it sits in the file.
std::map<std::uint64_t, ObjectForm> objectForms(QVDbDatabase& db) {
  std::map<std::uint64_t, ObjectForm> forms;
  for (const auto& [handle, found] : qvtest::fileObjectForms(db)) {
    ObjectForm& form = forms[handle];
    form.cls = Log::wconv(found.cls.c_str());
    for (const std::string& line : found.xml)
      if (line.find(" offset=") == std::string::npos)
        form.xml.push_back(line);
  }
  return forms;
}

// The XML form as the comparison takes it. Left out: the record's size,
// which follows from the file's version; whether the object has extended
// data or an extension dictionary, which the saves' comparisons of objects
// and extended data check (an AC1015 save adds both for what its records
// have no field for); the entries of dictionaries and tables that name
// objects of `gone` (the save left them out or added them). A table
// record's referenced bit (64) is carried by AC1015 files and not by later
// ones.
// The colour lines under `prefix` of an XML form as those of the colour
// index given.
void asColorIndex(std::vector<std::string>& lines, const std::string& prefix, unsigned index) {
  char text[32];
  for (std::string& line : lines) {
    if (line.rfind(prefix + " WriteUInt32Hex value=", 0) == 0) {
      std::snprintf(text, sizeof text, "0x%08X", 0xC3000000u | index);
      line = prefix + " WriteUInt32Hex value=" + text + line.substr(line.find(" code="));
    } else if (line.rfind(prefix + " WriteUInt8 method=", 0) == 0) {
      line = prefix + " WriteUInt8 method=195" + line.substr(line.find(" code="));
    } else if (line.rfind(prefix + " WriteUInt8Hex method=", 0) == 0) {
      line = prefix + " WriteUInt8Hex method=0xC3" + line.substr(line.find(" code="));
    } else if (line.rfind(prefix + " WriteInt16 index=", 0) == 0) {
      line = prefix + " WriteInt16 index=" + std::to_string(index) + line.substr(line.find(" code="));
    } else if (line.rfind(prefix + " WriteUInt16Hex index=", 0) == 0) {
      std::snprintf(text, sizeof text, "0x%X", index);
      line = prefix + " WriteUInt16Hex index=" + text + line.substr(line.find(" code="));
    }
  }
}

// The index of the first colour under `prefix` of the form; -1 without one.
int colorIndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.rfind(prefix + " WriteUInt16Hex index=", 0) == 0)
      return std::stoi(line.substr(prefix.size() + 22), nullptr, 16);
  return -1;
}

// What a file up to AC1015 holds of an object of the class otherwise than
// the drawing does, by the saves' conversions: a gradient hatch gives its
// own colour up for the index of its first gradient colour, which is how
// readers of those files see its fill; a sun's colour has the index form;
// the insert units, scaling and explodability of a block travel in
// round-trip data for named blocks only, so that anonymous and layout
// blocks come back with the defaults.
void asFilesUpToAC1015Hold(std::vector<std::string>& lines, const std::string& cls) {
  const auto has = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted) != lines.end(); };
  if (cls == "AcDbHatch" && has("WriteBool GradientFill=1 code=450")) {
    const int index = colorIndexOf(lines, "GradColor");
    if (index >= 0)
      asColorIndex(lines, "EntityColor", static_cast<unsigned>(index));
  } else if (cls == "AcDbSun") {
    const int index = colorIndexOf(lines, "Color");
    if (index >= 0)
      asColorIndex(lines, "Color", static_cast<unsigned>(index));
  } else if (cls == "AcDbBlockTableRecord" &&
             std::any_of(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.rfind("WriteString Name=*", 0) == 0; })) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                 return line.rfind("WriteInt16 InsertUnits=", 0) == 0 ||
                                        line.rfind("WriteUInt8 BlockScaling=", 0) == 0 ||
                                        line.rfind("WriteBool Explodable=", 0) == 0;
                               }),
                lines.end());
  }
}

std::vector<std::string> comparable(std::vector<std::string> lines, const std::set<std::uint64_t>& gone,
                                    int version, const std::string& cls) {
  if (version <= 23)
    asFilesUpToAC1015Hold(lines, cls);
  const auto starts = [](const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; };
  const auto names = [&](const std::string& line, const char* prefix) {
    return starts(line, prefix) && gone.count(std::stoull(line.substr(std::strlen(prefix)), nullptr, 16)) != 0;
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (starts(line, "WriteUInt64Hex objectDataSize=") || starts(line, "WriteBool hasXdata=") ||
        starts(line, "WriteBool noXDictionary=") || names(line, "WriteDbHandle Record=0x") ||
        starts(line, "WriteUInt32 NumEntries="))
      continue;
    if (starts(line, "WriteString Name=") && i + 1 < lines.size() && names(lines[i + 1], "WriteDbHandle Value=0x")) {
      ++i;
      continue;
    }
    if (starts(line, "WriteUInt8 XRefFlags="))
      line = "WriteUInt8 XRefFlags=" + std::to_string(std::stoi(line.substr(21)) & ~64);
    // Proxy graphics are written for proxies only.
    if (starts(line, "WriteUInt32 GrDataSize=") || starts(line, "WriteBytes GrData="))
      continue;
    // Files up to AC1015 name the layout blocks in capitals.
    for (const char* name : {"*Model_Space", "*Paper_Space"}) {
      const size_t at = line.find(name);
      if (at != std::string::npos && line.find("Name") != std::string::npos)
        for (size_t k = at; k < at + std::strlen(name); ++k)
          line[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[k])));
    }
    out.push_back(line);
  }
  // The references to a block record are a set, which a read gathers anew.
  const auto isRef = [&](const std::string& line) { return starts(line, "BlockRefs WriteDbHandle "); };
  auto first = std::find_if(out.begin(), out.end(), isRef);
  std::stable_partition(first, out.end(), isRef);
  std::sort(first, std::find_if_not(first, out.end(), isRef));
  return qvtest::withoutValuesDwgLacks(out, version);
}

// What a save as the drawing's own version (AC1014, AC1015) changes in an
// object's XML form by design: what newer programs keep for themselves in
// older files, which the engine reads and does not write back. Each entry
// names the class (empty: any class but the proxies), the start of the
// field's line, and the rule. Anything else that differs is a loss.
struct DesignLimit {
  const char* cls;
  const char* field;
  const char* why;
};

constexpr char kViewStyles[] = "view styles add no round-trip data on save";
constexpr char kMaterials[] =
    "a material takes its newer values from the carry-over records on load and writes none of these records";
constexpr char kCellStyleMap[] = "a table style's cell style map is taken in on load and never written";
constexpr char kTableRoundTrip[] =
    "a table's newer cell data come from its round-trip record on load and are not written back";
constexpr char kLeaderToText[] = "multileader styles and multileaders read ExtendLeaderToText, and do not write it";
constexpr char kViewportLights[] =
    "a viewport record takes its sun, default lights and grid flags from round-trip data on load only";
constexpr char kRevisionGuid[] = "a body's revision GUID comes from its change-GUID data on load and is not written back";
constexpr char kBuiltGraphics[] = "saved graphics of built classes are written for proxies only";

const DesignLimit kDesignLimits[] = {
    {"AcDbSectionViewStyle", "WriteString DisplayName=", kViewStyles},
    {"AcDbDetailViewStyle", "WriteString DisplayName=", kViewStyles},
    {"AcDbVisualStyle", "Property WriteInt16 Operation=", "visual styles' operations are read from older files, not written"},
    {"AcDbMaterial", "WriteInt32 ChannelFlags=", kMaterials},
    {"AcDbMaterial", "WriteDouble Translucence=", kMaterials},
    {"AcDbMaterial", "WriteDouble Reflectivity=", kMaterials},
    {"AcDbTableStyle", "TableRows/CellStyle", kCellStyleMap},
    {"AcDbTable", "RowsData/", kTableRoundTrip},
    {"AcDbTable", "child RowsData/", kTableRoundTrip},
    {"AcDbTable", "CellStyle", kTableRoundTrip},
    {"AcDbTable", "child CellStyle", kTableRoundTrip},
    {"AcDbMLeaderStyle", "WriteBool ExtendLeaderToText=", kLeaderToText},
    {"AcDbMLeader", "WriteBool ExtendLeaderToText=", kLeaderToText},
    {"AcDbViewportTableRecord", "WriteDbHandle Sun=", kViewportLights},
    {"AcDbViewportTableRecord", "WriteBool UseDefaultLights=", kViewportLights},
    {"AcDbViewportTableRecord", "WriteUInt16 GridFlags=", kViewportLights},
    {"AcDb3dSolid", "WriteDbHandle IdHistory=",
     "a solid's history comes from its round-trip record on load, and its link is written from AC1021 on"},
    {"", "QvDbModelerGeometry WriteBool RevisionGuidIsSet=", kRevisionGuid},
    {"", "QvDbModelerGeometry WriteString RevisionGuid=", kRevisionGuid},
    {"", "WriteUInt32 GrDataSize=", kBuiltGraphics},
    {"", "WriteBytes GrData=", kBuiltGraphics},
};

bool isProxyClass(const std::string& cls) { return cls == "AcDbProxyObject" || cls == "AcDbProxyEntity"; }

const DesignLimit* limitOf(const std::string& cls, const std::string& line) {
  for (const DesignLimit& limit : kDesignLimits)
    if ((*limit.cls != 0 ? cls == limit.cls : !isProxyClass(cls)) && line.rfind(limit.field, 0) == 0)
      return &limit;
  return nullptr;
}

// The form less the entries of a dictionary or table that name objects of
// `gone` (the version's file leaves them out by the named rules).
std::vector<std::string> withoutGoneEntries(const std::vector<std::string>& lines, const std::set<std::uint64_t>& gone) {
  const auto starts = [](const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; };
  const auto names = [&](const std::string& line, const char* prefix) {
    return starts(line, prefix) && gone.count(std::stoull(line.substr(std::strlen(prefix)), nullptr, 16)) != 0;
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (names(lines[i], "WriteDbHandle Record=0x"))
      continue;
    if (starts(lines[i], "WriteString Name=") && i + 1 < lines.size() && names(lines[i + 1], "WriteDbHandle Value=0x")) {
      ++i;
      continue;
    }
    out.push_back(lines[i]);
  }
  return out;
}

std::vector<std::string> withoutEntryCount(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("WriteUInt32 NumEntries=", 0) == 0; }),
              lines.end());
  return lines;
}

// The lines of one form that the other lacks ("-" before the save, "+"
// after it), less those a design limit of the class accepts.
std::vector<std::string> unnamedDifferences(const std::string& cls, const std::vector<std::string>& was,
                                            const std::vector<std::string>& now) {
  std::multiset<std::string> left(now.begin(), now.end());
  std::multiset<std::string> right(was.begin(), was.end());
  std::vector<std::string> unnamed;
  for (const std::string& line : was)
    if (const auto it = left.find(line); it != left.end())
      left.erase(it);
    else if (limitOf(cls, line) == nullptr)
      unnamed.push_back("- " + line);
  for (const std::string& line : now)
    if (const auto it = right.find(line); it != right.end())
      right.erase(it);
    else if (limitOf(cls, line) == nullptr)
      unnamed.push_back("+ " + line);
  return unnamed;
}

// The release a proxy's data were saved with, by handle.
std::map<std::uint64_t, std::string> proxyReleases(const std::map<std::uint64_t, ObjectForm>& forms) {
  std::map<std::uint64_t, std::string> releases;
  for (const auto& [handle, form] : forms) {
    if (!isProxyClass(form.cls))
      continue;
    for (const std::string& line : form.xml)
      if (line.rfind("WriteInt16 DwgVer=", 0) == 0 || line.rfind("WriteInt32 MaintReleaseVer=", 0) == 0)
        releases[handle] += line.substr(0, line.find(" code=")) + " ";
  }
  return releases;
}

QVDB::ErrorStatus readBack(QVDbDatabase& db, const std::filesystem::path& file) {
  return db.ReadFile(file.wstring().c_str());
}

class R2000SaveDrawings : public qvtest::DrawingSaves {
 protected:
  R2000SaveDrawings() : DrawingSaves("qv_r2000_saves_") {}

  // A save as the drawing's own version gives every object back in its XML
  // form, but for the design limits named above. The drawing is read anew:
  // a save to another version leaves it changed.
  void expectOwnVersionRoundTrip(const qvtest::Drawing& d, int version) {
    const std::string path = d.fullPath();
    QVDbDatabase source(false, true);
    const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
    ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
    const std::map<std::uint64_t, ObjectForm> before = objectForms(source);
    std::set<std::uint64_t> gone = qvtest::objectsOfErasedOwners(source);
    for (std::uint64_t handle : qvtest::stylesASaveDrops(source))
      gone.insert(handle);
    for (const auto& [handle, held] : qvtest::allObjects(source))
      if (qvtest::leftOutBy(held, false, version) != nullptr)
        gone.insert(handle);
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, "own.dwg", version, copy));
    const std::map<std::uint64_t, ObjectForm> after = objectForms(copy);
    std::map<std::string, int> unnamed;
    std::ostringstream first;
    int shown = 0;
    const auto compare = [&](std::uint64_t handle, const ObjectForm& was, const ObjectForm& now) {
      std::vector<std::string> a = withoutGoneEntries(was.xml, gone);
      std::vector<std::string> b = withoutGoneEntries(now.xml, gone);
      // Entries left out: the count differs with them.
      if (a.size() != was.xml.size() || b.size() != now.xml.size()) {
        a = withoutEntryCount(a);
        b = withoutEntryCount(b);
      }
      const std::vector<std::string> differences = unnamedDifferences(
          was.cls, qvtest::withoutValuesDwgLacks(a, version), qvtest::withoutValuesDwgLacks(b, version));
      for (const std::string& line : differences) {
        ++unnamed[was.cls + " | " + line.substr(0, line.find('='))];
        if (++shown <= 8)
          first << std::hex << handle << std::dec << " " << was.cls << ": " << line.substr(0, 200) << "\n";
      }
    };
    for (const auto& [handle, form] : before) {
      const auto found = after.find(handle);
      if (found != after.end())
        compare(handle, form, found->second);
      else if (gone.count(handle) == 0)
        ++unnamed[form.cls + " missing"];
    }
    // What the file's map lacked and the read made (the layouts of a
    // drawing without them) the copy holds as the drawing does.
    for (const auto& [handle, form] : after) {
      if (before.count(handle) != 0)
        continue;
      QVDbObject* made = fileObjectOf(source, handle);
      if (made == nullptr || made->isErased()) {
        ++unnamed[form.cls + " added"];
        continue;
      }
      qvtest::RecordingXmlFiler filer;
      made->WriteXmlDump(filer);
      // Made in memory, it has no record of the file: its size and its
      // state flags are those of a record only in the copy.
      const auto bookkeeping = [](const std::string& line) {
        return line.find(" offset=") != std::string::npos || line.rfind("WriteUInt32Hex objectFlags=", 0) == 0 ||
               line.rfind("WriteUInt64Hex objectDataSize=", 0) == 0;
      };
      ObjectForm was{form.cls, {}};
      for (const std::string& line : filer.lines())
        if (!bookkeeping(line))
          was.xml.push_back(line);
      ObjectForm now{form.cls, {}};
      for (const std::string& line : form.xml)
        if (!bookkeeping(line))
          now.xml.push_back(line);
      compare(handle, was, now);
    }
    std::ostringstream summary;
    for (const auto& [kind, n] : unnamed)
      summary << "  " << kind << " " << n << "\n";
    EXPECT_TRUE(unnamed.empty()) << "saved as its own version:\n" << summary.str() << first.str();
  }
};

struct Version {
  int number;
  const char* text;
};
const Version kVersions[] = {{23, "AC1015"}, {21, "AC1014"}};

TEST_P(R2000SaveDrawings, SavedInTheFlatLayoutAndReadBackWithEveryObject) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, ObjectForm> before = objectForms(source);
  const std::map<std::uint64_t, std::vector<std::uint64_t>> listsBefore = entityLists(source);
  const std::map<std::uint64_t, qvtest::Held> heldBefore = qvtest::allObjects(source);
  const int own = static_cast<int>(implOf(source)->lastSavedAsVersion());
  if (own == 21 || own == 23)
    expectOwnVersionRoundTrip(d, own);
  for (const Version& version : kVersions) {
    const std::filesystem::path saved = dir / (std::string("saved") + version.text + ".dwg");
    const QVDB::ErrorStatus status =
        source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version.number), nullptr);
    // An R14 name that another record of the table already has: the
    // conversion of such a name is not implemented, and the save is refused
    // before the file is made.
    if (version.number == 21 && status == QVDB::eNotImplementedYet) {
      EXPECT_FALSE(std::filesystem::exists(saved));
      continue;
    }
    ASSERT_EQ(status, QVDB::eOk);
    // A drawing read from a file of the version keeps that file's writing
    // release, from which its proxies take theirs.
    const std::array<std::uint8_t, 2> release = {static_cast<std::uint8_t>(implOf(source)->originalFileVersion()),
                                                 static_cast<std::uint8_t>(
                                                     implOf(source)->originalFileMaintenanceVersion())};
    const FlatFile frame(fileBytes(saved), version.text, own == version.number ? &release : nullptr);
    std::ostringstream faults;
    for (size_t i = 0; i < frame.faults().size() && i < 10; ++i)
      faults << "  " << frame.faults()[i] << "\n";
    EXPECT_TRUE(frame.faults().empty()) << frame.faults().size() << " faults:\n" << faults.str();

    QVDbDatabase copy(false, true);
    ASSERT_EQ(readBack(copy, saved), QVDB::eOk);
    EXPECT_EQ(static_cast<int>(implOf(copy)->lastSavedAsVersion()), version.number);
    const FileRWManager& manager = *implOf(copy)->fileManager();
    EXPECT_EQ(manager.loadCounts().records, frame.records());
    EXPECT_EQ(manager.loadCounts().skipped, 0u);
    EXPECT_EQ(manager.loadCounts().failed, 0u);

    // Every owner lists its entities as before: the block records their
    // entities, the polylines their vertices, the inserts their attributes.
    const std::map<std::uint64_t, std::vector<std::uint64_t>> listsAfter = entityLists(copy);
    int listsDiffer = 0;
    for (const auto& [owner, list] : listsBefore) {
      const auto found = listsAfter.find(owner);
      if (found != listsAfter.end() && found->second != list && ++listsDiffer <= 3)
        ADD_FAILURE() << "the entities of " << std::hex << owner << ": " << found->second.size() << " of "
                      << list.size();
    }
    EXPECT_EQ(listsDiffer, 0);

    const std::map<std::uint64_t, ObjectForm> after = objectForms(copy);
    const bool ownVersion = static_cast<int>(own) == version.number;
    // A proxy's data keep the release they were saved with: an AC1015 file
    // carries it for data of any version, an AC1014 file for data of its
    // own version only.
    if (version.number == 23 || ownVersion) {
      const std::map<std::uint64_t, std::string> releasesBefore = proxyReleases(before);
      for (const auto& [handle, release] : proxyReleases(after)) {
        const auto was = releasesBefore.find(handle);
        if (was != releasesBefore.end()) {
          EXPECT_EQ(release, was->second) << "proxy " << std::hex << handle;
        }
      }
    }
    // What the save left out (what an erased owner held; the anonymous
    // visual styles nothing uses; what the version's file leaves out by the
    // named rules) and what it added.
    std::set<std::uint64_t> gone = qvtest::objectsOfErasedOwners(source);
    for (std::uint64_t handle : qvtest::stylesASaveDrops(source))
      gone.insert(handle);
    for (const auto& [handle, held] : heldBefore)
      if (qvtest::leftOutBy(held, false, version.number) != nullptr)
        gone.insert(handle);
    if (version.number != 23)
      continue;
    // A newer drawing: the empty extension dictionaries that the save fills
    // with round-trip records, which the read gives up, are named in the
    // save's report; none goes without a word.
    {
      const QVDbSaveLosses& named = implOf(source)->saveLosses();
      unsigned dictionariesGone = 0;
      for (const auto& [handle, held] : heldBefore)
        if (held.role == qvtest::Role::kEmptyExtensionDictionary && before.count(handle) != 0 &&
            after.count(handle) == 0)
          ++dictionariesGone;
      const auto dictionaries = named.byClass.find("AcDbDictionary");
      EXPECT_GE(dictionaries == named.byClass.end() ? 0u : dictionaries->second, dictionariesGone);
    }
    // Every object comes back in the same form, but for what the AC1015
    // records cannot hold of a newer drawing: where both databases write
    // the same AC1015 record, the difference lies outside what the version
    // holds.
    std::map<std::string, int> differ;
    std::ostringstream first;
    int shown = 0;
    for (const auto& [handle, form] : after)
      if (before.count(handle) == 0)
        gone.insert(handle);
    for (const auto& [handle, form] : before) {
      const auto found = after.find(handle);
      if (found == after.end()) {
        if (gone.count(handle) == 0)
          ++differ[form.cls + " missing"];
        continue;
      }
      std::vector<std::string> a = comparable(form.xml, gone, version.number, form.cls);
      std::vector<std::string> b = comparable(found->second.xml, gone, version.number, form.cls);
      if (a == b)
        continue;
      // What differs lies outside what the version's record holds.
      const Bytes record = recordOf(source, handle, version.number);
      if (!record.empty() && record == recordOf(copy, handle, version.number))
        continue;
      size_t i = 0;
      while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
      const std::string la = i < a.size() ? a[i] : "(end)";
      const std::string lb = i < b.size() ? b[i] : "(end)";
      ++differ[form.cls + " | " + la.substr(0, la.find('=')) + " -> " + lb.substr(0, lb.find('='))];
      if (++shown <= 6)
        first << std::hex << handle << " " << form.cls << "\n   " << la << "\n   " << lb << "\n";
    }
    std::ostringstream summary;
    for (const auto& [kind, n] : differ)
      summary << "  " << kind << " " << n << "\n";
    EXPECT_TRUE(differ.empty()) << summary.str() << first.str();
  }
}


// What the first save kept in the file's conventions (round-trip records,
// extended data), the second keeps too: every object comes back in the same
// XML form, every owner with the same entities.
TEST_P(R2000SaveDrawings, ACopyReadFromAnAC1015FileSavedAgainReadsBackTheSame) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::filesystem::path saved = dir / "first.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, QVDB::kDHL_1015, nullptr), QVDB::eOk);
  QVDbDatabase copy(false, true);
  ASSERT_EQ(readBack(copy, saved), QVDB::eOk);
  const std::map<std::uint64_t, ObjectForm> after = objectForms(copy);
  const std::map<std::uint64_t, std::vector<std::uint64_t>> listsAfter = entityLists(copy);
  const std::filesystem::path second = dir / "again.dwg";
  ASSERT_EQ(copy.saveAs(second.wstring().c_str(), false, QVDB::kDHL_1015, nullptr), QVDB::eOk);
  QVDbDatabase again(false, true);
  ASSERT_EQ(readBack(again, second), QVDB::eOk);
  const std::map<std::uint64_t, ObjectForm> afterAgain = objectForms(again);
  EXPECT_EQ(afterAgain.size(), after.size());
  std::map<std::string, int> changed;
  std::ostringstream first;
  int shown = 0;
  for (const auto& [handle, form] : after) {
    const auto found = afterAgain.find(handle);
    if (found != afterAgain.end() && found->second.xml == form.xml)
      continue;
    std::string was = "(none)";
    std::string now = "(none)";
    if (found != afterAgain.end())
      for (size_t i = 0; i < form.xml.size() || i < found->second.xml.size(); ++i) {
        was = i < form.xml.size() ? form.xml[i] : "(end)";
        now = i < found->second.xml.size() ? found->second.xml[i] : "(end)";
        if (was != now)
          break;
      }
    ++changed[form.cls + " | " + was.substr(0, was.find('='))];
    if (++shown <= 6)
      first << std::hex << handle << " " << form.cls << "\n   " << was << "\n   " << now << "\n";
  }
  std::ostringstream summary;
  for (const auto& [kind, n] : changed)
    summary << "  " << kind << " " << n << "\n";
  EXPECT_TRUE(changed.empty()) << "saved again:\n" << summary.str() << first.str();
  EXPECT_EQ(entityLists(again), listsAfter);
}

INSTANTIATE_TEST_SUITE_P(Shared, R2000SaveDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace

namespace {

// The handles a block record lists, in order.
std::vector<std::uint64_t> entitiesOf(const QVDbObjectId& blockId) {
  std::vector<std::uint64_t> handles;
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(blockId.openObject(QVDB::kForRead));
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (block == nullptr || block->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return handles;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbObjectId id;
    if (it->getEntityId(id) == QVDB::eOk)
      handles.push_back(static_cast<std::uint64_t>(id.handle()));
  }
  return handles;
}

// A folder of its own for each test's files, removed with them.
class R2000Save : public ::testing::Test {
 protected:
  R2000Save()
      : folder(std::filesystem::temp_directory_path() /
               ("qv_r2000_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()))) {
    qvtest::registerObjectClasses();
    std::filesystem::create_directories(folder);
  }
  ~R2000Save() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  const std::filesystem::path folder;
};

// A drawing made in memory keeps its entity lists as lists; the file chains
// them. Model space with three lines, a block of two circles and a 2D
// polyline of three vertices come back with every entity, in order, from
// AC1014 and AC1015 files.
TEST_F(R2000Save, BlockRecordsAndPolylinesReadBackWithEveryEntity) {
  QVDbDatabase db(true, true);
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(model, nullptr);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(model->appendAcDbEntity(new QVDbLine(QVGePoint3d(i, 0, 0), QVGePoint3d(i, 1, 0))), QVDB::eOk);
  auto* polyline = new QVDb2dPolyline;
  QVDbObjectId polylineId;
  ASSERT_EQ(model->appendAcDbEntity(polylineId, polyline), QVDB::eOk);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(polyline->appendVertex(new QVDb2dVertex(QVGePoint3d(i, 2 * i, 0), 0, 0, 0, 0, 0)), QVDB::eOk);
  polyline->close();
  model->close();
  QVDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  auto* parts = new QVDbBlockTableRecord;
  parts->setName(L"Parts");
  QVDbObjectId partsId;
  ASSERT_EQ(blocks->add(partsId, parts), QVDB::eOk);
  for (int i = 1; i <= 2; ++i)
  {
    auto* circle = new QVDbCircle;
    circle->setRadius(i);
    ASSERT_EQ(parts->appendAcDbEntity(circle), QVDB::eOk);
  }
  parts->close();
  blocks->close();
  const std::vector<std::uint64_t> modelBefore = entitiesOf(db.getModelSpaceId());
  const std::vector<std::uint64_t> partsBefore = entitiesOf(partsId);
  ASSERT_EQ(modelBefore.size(), 4u);
  ASSERT_EQ(partsBefore.size(), 2u);
  std::vector<std::uint64_t> verticesBefore;
  {
    auto* kept = dynamic_cast<QVDbObject*>(polylineId.openObject(QVDB::kForRead));
    ASSERT_NE(kept, nullptr);
    std::unique_ptr<QVDbObjectIterator> it(
        dynamic_cast<QVDbEntityContainer*>(QVDbObjectImpl::getImpl(kept))->newIterator(true, true));
    for (; !it->done(); it->step(true, true))
      verticesBefore.push_back(static_cast<std::uint64_t>(it->objectId().handle()));
  }
  ASSERT_EQ(verticesBefore.size(), 3u);
  for (const Version& version : kVersions) {
    SCOPED_TRACE(version.text);
    const std::filesystem::path saved = folder / (std::string(version.text) + ".dwg");
    ASSERT_EQ(db.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version.number), nullptr),
              QVDB::eOk);
    // The open drawing keeps its lists.
    EXPECT_EQ(entitiesOf(db.getModelSpaceId()), modelBefore);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(readBack(copy, saved), QVDB::eOk);
    EXPECT_EQ(entitiesOf(copy.getModelSpaceId()), modelBefore);
    QVDbObjectId partsBack;
    ASSERT_EQ(copy.getAcDbObjectId(partsBack, false, partsId.handle(), 0), QVDB::eOk);
    EXPECT_EQ(entitiesOf(partsBack), partsBefore);
    EXPECT_EQ(entityLists(copy)[static_cast<std::uint64_t>(polylineId.handle())], verticesBefore);
  }
}

// What a file up to AC1015 keeps in its conventions for entities after the
// first of a block: a gradient hatch in its round-trip record, a true colour
// in its extended data. A copy read from the file and saved again keeps
// them too.
TEST_F(R2000Save, WhatTheFirstSaveKeptInRoundTripDataASecondSaveKeepsToo) {
  QVDbDatabase db(true, true);
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->appendAcDbEntity(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))), QVDB::eOk);
  auto* hatch = new QVDbHatch;
  QVDbObjectId hatchId;
  ASSERT_EQ(model->appendAcDbEntity(hatchId, hatch), QVDB::eOk);
  QVCmColor colors[2];
  colors[0].setRGB(0, 0, 255);
  colors[1].setRGB(255, 255, 0);
  const double values[] = {0.0, 1.0};
  ASSERT_EQ(hatch->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
  ASSERT_EQ(hatch->setGradientColors(2, colors, values), QVDB::eOk);
  ASSERT_EQ(hatch->setGradient(QVDbHatch::kPreDefinedGradient, L"INVCYLINDER"), QVDB::eOk);
  hatch->close();
  auto* line = new QVDbLine(QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0));
  QVDbObjectId lineId;
  ASSERT_EQ(model->appendAcDbEntity(lineId, line), QVDB::eOk);
  QVCmColor trueColor;
  trueColor.setRGB(26, 228, 100);
  ASSERT_EQ(line->setColor(trueColor), QVDB::eOk);
  line->close();
  model->close();
  const auto savedAndRead = [&](QVDbDatabase& from, const char* name, QVDbDatabase& into) {
    const std::filesystem::path file = folder / name;
    ASSERT_EQ(from.saveAs(file.wstring().c_str(), false, QVDB::kDHL_1015, nullptr), QVDB::eOk);
    ASSERT_EQ(readBack(into, file), QVDB::eOk);
  };
  QVDbDatabase copy(false, true);
  ASSERT_NO_FATAL_FAILURE(savedAndRead(db, "first.dwg", copy));
  QVDbDatabase again(false, true);
  ASSERT_NO_FATAL_FAILURE(savedAndRead(copy, "again.dwg", again));
  for (QVDbDatabase* read : {&copy, &again}) {
    SCOPED_TRACE(read == &copy ? "first" : "again");
    auto* hatchBack = dynamic_cast<QVDbHatch*>(fileObjectOf(*read, static_cast<std::uint64_t>(hatchId.handle())));
    ASSERT_NE(hatchBack, nullptr);
    EXPECT_TRUE(hatchBack->isGradient());
    EXPECT_STREQ(hatchBack->gradientName(), L"INVCYLINDER");
    auto* lineBack = dynamic_cast<QVDbEntity*>(fileObjectOf(*read, static_cast<std::uint64_t>(lineId.handle())));
    ASSERT_NE(lineBack, nullptr);
    EXPECT_EQ(lineBack->color().color(), trueColor.color());
  }
}

// A save that cannot be completed answers an error and leaves no file under
// the target's name, and a file already there stays as it was: the target
// in a folder that is not there, under a path through a plain file, and a
// version that is refused.
TEST_F(R2000Save, ASaveThatFailsLeavesNoFileAndTheOldOneAsItWas) {
  QVDbDatabase db(true, true);
  const std::filesystem::path plain = folder / "plain.dwg";
  std::ofstream(plain) << "older";
  struct Case {
    std::filesystem::path target;
    int version;
    QVDB::ErrorStatus status;
  };
  const Case cases[] = {
      {folder / "missing" / "out.dwg", 23, QVDB::eFileAccessErr},
      {plain / "out.dwg", 23, QVDB::eFileAccessErr},
      {folder / "missing" / "out14.dwg", 21, QVDB::eFileAccessErr},
      {plain, 22, QVDB::eNotImplementedYet},
      {plain, 27, QVDB::eNotImplementedYet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string() + " " + std::to_string(c.version));
    EXPECT_EQ(db.saveAs(c.target.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(c.version), nullptr),
              c.status);
    if (c.target != plain) {
      EXPECT_FALSE(std::filesystem::exists(c.target));
    }
    EXPECT_EQ(fileBytes(plain), Bytes({'o', 'l', 'd', 'e', 'r'}));
    // Nothing beside the target either.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
  }
  // The same database saves where it can.
  const std::filesystem::path good = folder / "good.dwg";
  EXPECT_EQ(db.saveAs(good.wstring().c_str(), false, QVDB::kDHL_1015, nullptr), QVDB::eOk);
  const FlatFile frame(fileBytes(good), "AC1015");
  EXPECT_TRUE(frame.faults().empty());
}

// The classes of the objects a drawing holds, with their counts.
std::map<std::string, unsigned> classCounts(QVDbDatabase& db) {
  std::map<std::string, unsigned> counts;
  for (const auto& [handle, held] : qvtest::allObjects(db))
    ++counts[held.kind];
  return counts;
}

// What a file's version cannot hold, the save's conversion leaves out of
// the file: the save succeeds and names it by class, the file read back
// lacks just that, and the drawing keeps it for later saves.
TEST(VersionLeftOut, WhatAFileVersionCannotHoldIsNamedByTheSaveAndTheDrawingKeepsIt) {
  struct Case {
    const char* path;
    bool dxf;
    int version;
    const char* named;
  };
  const Case cases[] = {
      // Multileader styles, fields in their dictionaries.
      {"test/test-data/2000/TS1.dwg", false, 21, "AcDbMLeaderStyle 2"},
      {"test/test-data/2000/TS1.dwg", true, 21, "AcDbDictionary 2, AcDbField 4, AcDbMLeaderStyle 2"},
      {"test/test-data/2000/TS1.dwg", true, 23, "AcDbDictionary 2, AcDbField 4"},
      {"test/test-data/2000/TS1.dwg", false, 23, ""},
      {"test/test-data/2000/TS1.dwg", true, 33, ""},
      // An empty extension dictionary that the save fills with its object's
      // round-trip record, which the read gives up.
      {"test/test-data/2007/Line.dwg", false, 23, "AcDbDictionary 1"},
      {"test/test-data/2007/Line.dwg", false, 33, ""},
      // The nodes of a dynamic block's evaluation graph.
      {"test/test-data/2018/Dynblocks.dwg", false, 21, "AcDbBlockLinearParameter 4, AcDbMLeaderStyle 2"},
      {"test/test-data/2018/Dynblocks.dwg", false, 33, ""},
  };
  for (const Case& c : cases) {
    qvtest::Drawing d;
    d.folder = "libredwg";
    d.path = c.path;
    QV_REQUIRE_DRAWING(d);
    SCOPED_TRACE(std::string(c.path) + (c.dxf ? " DXF " : " DWG ") + std::to_string(c.version));
    const std::string path = d.fullPath();
    QVDbDatabase db(false, true);
    ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
    const std::map<std::string, unsigned> before = classCounts(db);
    qvtest::TempFile file(c.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);
    const QVDB::ErrorStatus status = c.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                                           : db.saveAs(file.widePath().c_str(), false, version, nullptr);
    EXPECT_EQ(status, QVDB::eOk);
    const QVDbSaveLosses& named = implOf(db)->saveLosses();
    EXPECT_EQ(named.summary(), c.named);
    EXPECT_EQ(named.status, QVDB::eOk);
    const std::map<std::string, unsigned> kept = classCounts(db);

    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    const std::map<std::string, unsigned> after = classCounts(copy);
    for (const auto& [cls, n] : named.byClass) {
      const auto held = before.find(cls);
      ASSERT_NE(held, before.end()) << cls;
      const auto found = after.find(cls);
      EXPECT_EQ(found == after.end() ? 0u : found->second, held->second - n) << cls << " in the file";
      EXPECT_EQ(kept.count(cls) != 0 ? kept.at(cls) : 0u, held->second) << cls << " in the drawing";
    }
  }
}

}  // namespace
