// Every shared DWG drawing saved as AC1015 and as AC1014. The saved file's
// frame is checked byte by byte from the flat layout, without the reader:
// the file header and its masked CRC, the sentinels, sizes and CRCs of the
// framed sections, every page of the object map and every object record it
// names, the free-space record, the second header, the template and the
// auxiliary header. The file then reads back with every record the frame
// holds and every owner listing its entities as before; the copy read from
// the AC1015 file, saved as AC1015 again, reads back the same. Every object
// of a drawing saved as its own version, and of a drawing of another
// version saved as AC1015, comes back in the same XML form and with the
// same extended data, but for the differences named one by one below (the
// design limits of every such save, and what the records of the version
// cannot hold of a newer drawing); what the file cannot bring back, the
// save's report names. Which objects each save keeps, by handle and class,
// the whole-drawing save comparison checks (SaveKeepsObjects).
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryWithDefault.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbScale.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityContainer.h"
#include "Objects/DbObjectImpl.h"
#include "Rendering/DbMaterialImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DwgFixtures.h"
#include "support/ContextDataDrawing.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/HeldObjects.h"
#include "support/SaveAdditions.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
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
#include <tuple>
#include <utility>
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

// ------------------------------------------------- what a save may change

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


bool startsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

bool isProxyClass(const std::string& cls) { return cls == "AcDbProxyObject" || cls == "AcDbProxyEntity"; }

// The value of the first line of the form that starts with `field`; empty
// without one.
std::string valueOf(const std::vector<std::string>& lines, const std::string& field) {
  for (const std::string& line : lines)
    if (line.rfind(field, 0) == 0) {
      const std::string rest = line.substr(field.size());
      return rest.substr(0, rest.find(" code="));
    }
  return std::string();
}

// The line with its integer value after `field` (decimal, or hexadecimal
// with "0x") less the bits of `mask`.
std::string withoutBits(const std::string& line, const char* field, unsigned mask) {
  const size_t start = std::strlen(field);
  const size_t end = line.find(" code=", start);
  const std::string value = line.substr(start, end - start);
  const bool hex = value.rfind("0x", 0) == 0;
  const unsigned bits = static_cast<unsigned>(std::stoul(value, nullptr, hex ? 16 : 10)) & ~mask;
  char text[32];
  std::snprintf(text, sizeof text, hex ? "0x%X" : "%u", bits);
  return std::string(field) + text + line.substr(end);
}

// The object a rule looks at: its handle, its form before the save (after
// the save, for what the save added) and the database that holds it.
struct Subject {
  std::uint64_t handle;
  const std::vector<std::string>& form;
  QVDbDatabase& db;
};

// A difference a save may make, named: the class (empty: any class but the
// proxies), the starts of the fields' lines ("(added)": the whole object,
// which the save adds) and the rule in words. `when`: the rule holds only
// for such objects. The lines are compared as `as` gives them, or as
// `normalise` leaves the form, and not compared at all without either.
struct NamedRule {
  const char* cls;
  std::vector<const char*> fields;
  const char* why;
  bool (*when)(const Subject&) = nullptr;
  std::string (*as)(const std::string&) = nullptr;
  void (*normalise)(std::vector<std::string>&, const Subject&) = nullptr;
};

constexpr char kAdded[] = "(added)";

// ------------------------------------- helpers of the rules' conditions

bool ownerNotInDrawing(const Subject& s) {
  const std::string owner = valueOf(s.form, "WriteUInt64Hex ownerId=");
  return !owner.empty() && owner != "0x0" && fileObjectOf(s.db, std::stoull(owner, nullptr, 16)) == nullptr;
}

// A layout's block: "*Model_Space", "*Paper_Space" and those numbered.
bool layoutBlock(const Subject& s) {
  std::string name = valueOf(s.form, "WriteString Name=");
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return startsWith(name, "*MODEL_SPACE") || startsWith(name, "*PAPER_SPACE");
}

// A hidden layer that a save as AC1018 or older shows under its name
// without "*".
bool layerShownBySave(const Subject& s) {
  const std::string name = valueOf(s.form, "WriteString Name=");
  return name == "*ADSK_SYSTEM_LIGHTS" || name == "*ADSK_CONSTRAINTS";
}

bool gradientHatch(const Subject& s) { return valueOf(s.form, "WriteBool GradientFill=") == "1"; }
bool hatchOfNoGradient(const Subject& s) { return !gradientHatch(s); }

bool textFillOtherThanColor(const Subject& s) { return valueOf(s.form, "WriteInt16 Dimtfill=") != "2"; }

bool dxfFormProxyData(const Subject& s) {
  return valueOf(s.form, "WriteBool OrigDataFormatIsDxf=") == "1" &&
         !valueOf(s.form, "WriteUInt64 StringDataBitSize=").empty();
}

// An application whose extended data a save writes for what an older
// record cannot hold.
bool applicationOfSave(const Subject& s) {
  const std::string name = valueOf(s.form, "WriteString Name=");
  return startsWith(name, "ACAD_DSTYLE_") || name == "ACAD_MLEADERVER" || name == "AcAecLayerStandard" ||
         name == "AcDbAttr";
}

// The handle of the drawing's default plot style, as a form writes it.
std::string defaultPlotStyle(QVDbDatabase& db) {
  auto* names = dynamic_cast<QVDbDictionaryWithDefault*>(
      db.getPlotStyleNameDictionaryId(false).openObject(QVDB::kForRead));
  const std::uint64_t handle = names != nullptr ? static_cast<std::uint64_t>(names->defaultId().handle()) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(handle));
  return text;
}

// ------------------------------------------------------ the normalisers

// Every true colour of the form in the index form of its own index.
void trueColorsAsIndexes(std::vector<std::string>& lines, const Subject&) {
  constexpr char kMethod[] = " WriteUInt8Hex method=0xC2 ";
  std::set<std::string> prefixes;
  for (const std::string& line : lines)
    if (const size_t at = line.find(kMethod); at != std::string::npos)
      prefixes.insert(line.substr(0, at));
  for (const std::string& prefix : prefixes) {
    const int index = colorIndexOf(lines, prefix);
    if (index >= 0)
      asColorIndex(lines, prefix, static_cast<unsigned>(index));
  }
}

// A gradient hatch's own colour as the index of its first gradient colour.
void asFirstGradientColor(std::vector<std::string>& lines, const Subject&) {
  const int index = colorIndexOf(lines, "GradColor");
  if (index >= 0)
    asColorIndex(lines, "EntityColor", static_cast<unsigned>(index));
}

// A proxy's data bytes less the bits past their bit size.
void proxyDataBitsOnly(std::vector<std::string>& lines, const Subject&) {
  const std::pair<const char*, const char*> blocks[] = {{"WriteUInt64 DataBitSize=", "WriteBytes BinaryData="},
                                                        {"WriteUInt64 StringDataBitSize=", "WriteBytes StringData="}};
  for (const auto& [sizeField, dataField] : blocks) {
    const std::string size = valueOf(lines, sizeField);
    if (size.empty())
      continue;
    const std::uint64_t bits = std::stoull(size);
    for (std::string& line : lines) {
      if (!startsWith(line, dataField) || bits % 8 == 0)
        continue;
      const size_t last = std::strlen(dataField) + 2 * (bits / 8);
      if (last + 2 > line.size())
        continue;
      const unsigned byte = static_cast<unsigned>(std::stoul(line.substr(last, 2), nullptr, 16)) &
                            (0xFFu << (8 - bits % 8) & 0xFFu);
      char text[3];
      std::snprintf(text, sizeof text, "%02X", byte);
      line.replace(last, 2, text);
    }
  }
}

// A plot style by reference that names none as the drawing's default, for
// the form and each entity in it ("QvDbSequenceEnd ...").
void plotStyleByIdAsDefault(std::vector<std::string>& lines, const Subject& s) {
  constexpr char kType[] = "WriteInt8 PlotStyleNameType=3 ";
  constexpr char kNone[] = "WriteDbHandle PlotStyleNameId=0x0 ";
  std::set<std::string> prefixes;
  for (const std::string& line : lines)
    if (const size_t at = line.find(kType); at != std::string::npos)
      prefixes.insert(line.substr(0, at));
  for (std::string& line : lines)
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix + kNone, 0) == 0)
        line = prefix + "WriteDbHandle PlotStyleNameId=" + defaultPlotStyle(s.db) +
               line.substr(prefix.size() + std::strlen(kNone) - 1);
}

// A record's plot style that names none as the drawing's default.
void plotStyleAsDefault(std::vector<std::string>& lines, const Subject& s) {
  constexpr char kNone[] = "WriteDbHandle PlotStyleNameId=0x0";
  for (std::string& line : lines)
    if (startsWith(line, kNone) && line.size() > std::strlen(kNone) && line[std::strlen(kNone)] == ' ')
      line = "WriteDbHandle PlotStyleNameId=" + defaultPlotStyle(s.db) + line.substr(std::strlen(kNone));
}

std::string withoutReferencedBit(const std::string& line) {
  return withoutBits(line, startsWith(line, "WriteUInt8 ") ? "WriteUInt8 XRefFlags=" : "WriteUInt16 Flags=", 64);
}
std::string withoutDataStorageBit(const std::string& line) {
  return withoutBits(line, "WriteUInt32Hex objectFlags=", 0x20);
}
std::string withoutModelTypeBit(const std::string& line) {
  return withoutBits(line, "WriteUInt16 PlotLayoutFlags=", 0x400);
}

// ---------------------------------------------------------- the rules

// What every save as AC1014 or AC1015 changes by design: what newer
// programs keep for themselves in older files, which the engine reads and
// does not write back, and what the forms hold otherwise than the files.
constexpr char kViewStyles[] = "view styles add no round-trip data on save";
constexpr char kLeaderToText[] = "multileader styles and multileaders read ExtendLeaderToText, and do not write it";
constexpr char kTableRoundTrip[] =
    "a table's newer cell data come from its round-trip record on load and are not written back";
constexpr char kProxyPadding[] = "the bits of a proxy's last data byte past the data's bit size are no data";

const NamedRule kDesignLimits[] = {
    {"AcDbSectionViewStyle", {"WriteString DisplayName="}, kViewStyles},
    {"AcDbDetailViewStyle", {"WriteString DisplayName="}, kViewStyles},
    {"AcDbVisualStyle", {"Property WriteInt16 Operation="},
     "visual styles' operations are read from older files, not written"},
    {"AcDbMaterial", {"WriteInt32 ChannelFlags=", "WriteDouble Translucence=", "WriteDouble Reflectivity="},
     "a material takes its newer values from the carry-over records on load and writes none of these records"},
    {"AcDbTableStyle", {"TableRows/CellStyle"}, "a table style's cell style map is taken in on load and never written"},
    {"AcDbTable", {"RowsData/", "child RowsData/", "CellStyle", "child CellStyle"}, kTableRoundTrip},
    {"AcDbMLeaderStyle", {"WriteBool ExtendLeaderToText="}, kLeaderToText},
    {"AcDbMLeader", {"WriteBool ExtendLeaderToText="}, kLeaderToText},
    {"AcDbViewportTableRecord", {"WriteDbHandle Sun=", "WriteBool UseDefaultLights=", "WriteUInt16 GridFlags="},
     "a viewport record takes its sun, default lights and grid flags from round-trip data on load only"},
    {"AcDb3dSolid", {"WriteDbHandle IdHistory="},
     "a solid's history comes from its round-trip record on load, and its link is written from AC1021 on"},
    {"", {"QvDbModelerGeometry WriteBool RevisionGuidIsSet=", "QvDbModelerGeometry WriteString RevisionGuid="},
     "a body's revision GUID comes from its change-GUID data on load and is not written back"},
    {"", {"WriteUInt32 GrDataSize=", "WriteBytes GrData="},
     "saved graphics of built classes are written for proxies only"},
    {"AcDbProxyObject", {""}, kProxyPadding, nullptr, nullptr, proxyDataBitsOnly},
    {"AcDbProxyEntity", {""}, kProxyPadding, nullptr, nullptr, proxyDataBitsOnly},
    {"", {"WriteBool hasXdata="},
     "whether an object has extended data follows from its items, compared application by application (a save's "
     "version marker is none)"},
    {"", {"WriteBool noXDictionary="},
     "whether an object has an extension dictionary follows from that dictionary, compared as an object of its "
     "own"},
    {"", {"WriteUInt64Hex ownerId="}, "a reference to a handle that names no object of the drawing is written null",
     ownerNotInDrawing},
    {"", {""}, "an entity whose plot style goes by reference but names none is written with the drawing's default",
     nullptr, nullptr, plotStyleByIdAsDefault},
    {"AcDbLayout", {"WriteUInt16 PlotLayoutFlags="},
     "a layout's plot flags are written with the model-type bit (0x400) as the layout answers it", nullptr,
     withoutModelTypeBit},
};

// What an AC1015 or AC1014 record cannot hold of a newer drawing, which the
// read gives back as the version's defaults or the save keeps otherwise.
constexpr char kReferenced[] =
    "AC1015 and AC1014 records write a table record as referenced (64); later records have no such bit";
constexpr char kDataStorage[] =
    "the data-storage section exists from AC1027 on: a solid's ACIS data go into its record, a layout's or view's "
    "thumbnail is not kept";
constexpr char kViewInfo[] =
    "a view's lighting, background and visual style are filed from AC1021 on; an older file's read takes the "
    "visual style by the render mode";
constexpr char kIndexColors[] =
    "an AC1015 object record holds a colour as its index: a true colour comes back in the index form";

const NamedRule kVersionLimits[] = {
    {"", {"WriteUInt64Hex objectDataSize="}, "a record's size is that of the version's record"},
    {"", {"WriteUInt8 XRefFlags="}, kReferenced, nullptr, withoutReferencedBit},
    {"AcDbTextStyleTableRecord", {"WriteUInt16 Flags="}, kReferenced, nullptr, withoutReferencedBit},
    {"", {"WriteUInt32Hex objectFlags="}, kDataStorage, nullptr, withoutDataStorageBit},
    {"", {"WriteBool hasDsData="}, kDataStorage},
    {"AcDbViewportTableRecord", {"AmbientLightColor ", "WriteDbHandle VisualStyle="}, kViewInfo},
    {"AcDbViewTableRecord", {"AmbientLightColor "}, kViewInfo},
    {"AcDbViewport", {"AmbientLightColor "}, kViewInfo},
    {"AcDbHatch",
     {"WriteBool SingColGrad=", "WriteDouble ColorTint=", "WriteUInt32 GradColorsSize=", "WriteDouble GradValue=",
      "child GradColor", "GradColor ", "WriteString GradName="},
     "a hatch keeps its gradient values in an older file's round-trip record only when it is a gradient",
     hatchOfNoGradient},
    {"AcDbHatch", {"EntityColor "},
     "a gradient hatch in a file up to AC1015 takes the index of its first gradient colour for its own, as readers "
     "of those files see its fill",
     gradientHatch, nullptr, asFirstGradientColor},
    {"AcDbMText",
     {"WriteUInt8 BackgroundFlags=", "WriteDouble BackgroundScaleFactor=", "BackgroundColor ",
      "WriteUInt32 BackgroundTransparency="},
     "an MText's background fill is filed from AC1018 on; its round-trip extended data is read and not written"},
    {"AcDbMText", {"ColumnsData ", "WriteDouble RefRectHeight="},
     "an MText's columns and defined height are filed from AC1021 on; their round-trip extended data are read and "
     "not written"},
    {"AcDbBlockTableRecord", {"WriteInt16 InsertUnits=", "WriteUInt8 BlockScaling=", "WriteBool Explodable="},
     "the insert units, scaling and explodability of a block travel in round-trip data for named and anonymous "
     "blocks: layout blocks come back with the defaults",
     layoutBlock},
    {"AcDbLayerTableRecord", {"XData AcAecLayerStandard:"},
     "a save as AC1018 or older shows the constraints and system lights layers without their \"*\" (the lights "
     "layer described as special); the read hides them again with an empty description, in extended data",
     layerShownBySave},
    {"AcDbLayout", {"WriteInt16 ShadePlot"},
     "plot settings have shade-plot values from AC1018 on: read back as 0, 2 and 300"},
    {"AcDbPolyline", {"WriteUInt32 IdentifiersSize=", "WriteInt32 VertexId="},
     "a lightweight polyline's vertex identifiers are filed from AC1024 on"},
    {"AcDbProxyObject",
     {"WriteUInt64 DataBitSize=", "WriteUInt32 BinaryDataSize=", "WriteBytes BinaryData=",
      "WriteUInt64 StringDataBitSize=", "WriteUInt32 StringDataSize=", "WriteBytes StringData="},
     "a proxy's DXF-form data, which a file of AC1021 on keeps with its strings apart, go into an AC1015 record as "
     "the group list with its strings in it",
     dxfFormProxyData},
    {"AcDbSun", {""}, kIndexColors, nullptr, nullptr, trueColorsAsIndexes},
    {"AcDbVisualStyle", {""}, kIndexColors, nullptr, nullptr, trueColorsAsIndexes},
    {"AcDbTableStyle",
     {"WriteUInt32 Ac24Unk2=", "CellStyle WriteInt32 DataType=", "CellStyle WriteInt16 MarginFlag=",
      "CellStyle WriteUInt32 GridMarginsSize=", "CellStyle WriteDouble GridMargin=",
      "CellStyle WriteDouble TextHeight=", "CellStyle/TableGridLine WriteDouble LineSpacing="},
     "an AC1015 table style has the legacy layout: the newer cell style values come back as the load's defaults"},
    {"AcDbTable", {"WriteInt16 Unknown_R24_I16="},
     "a table's unknown word of the AC1024 layout has no place in an AC1015 record"},
    {"AcDbDimStyleTableRecord", {"Dimtfillclr "},
     "a dimension style's text fill colour travels in round-trip extended data with fill mode 2 only",
     textFillOtherThanColor},
    {"AcDbDimStyleTableRecord",
     {"WriteDouble Dimmzf=", "WriteString Dimmzs=", "WriteDouble Dimaltmzf=", "WriteString Dimaltmzs="},
     "a dimension style's sub-unit settings are filed from AC1024 on; their round-trip section is read, not written"},
    {"AcDbRegAppTableRecord", {kAdded},
     "a save registers the applications of the extended data it writes for what an older record lacks; the read "
     "takes the data and keeps the registrations",
     applicationOfSave},
};

// What an AC1015 record holds of an R14 drawing otherwise than the drawing.
const NamedRule kR14Limits[] = {
    {"AcDbLayerTableRecord", {"WriteDbHandle PlotStyleNameId="},
     "an R14 layer has no plot style: its AC1015 record names the drawing's default", nullptr, nullptr,
     plotStyleAsDefault},
};

// The rules of a save of a drawing of `own` version as `version`.
std::vector<const NamedRule*> rulesOf(int own, int version) {
  std::vector<const NamedRule*> rules;
  for (const NamedRule& rule : kDesignLimits)
    rules.push_back(&rule);
  if (own > version)
    for (const NamedRule& rule : kVersionLimits)
      rules.push_back(&rule);
  if (own <= 21 && version == 23)
    for (const NamedRule& rule : kR14Limits)
      rules.push_back(&rule);
  return rules;
}

bool ruleOfClass(const NamedRule& rule, const std::string& cls) {
  return *rule.cls != 0 ? cls == rule.cls : !isProxyClass(cls);
}

bool addsObjects(const NamedRule& rule) { return rule.fields.size() == 1 && std::strcmp(rule.fields[0], kAdded) == 0; }

// The form as the rules compare it.
void applyRules(std::vector<std::string>& lines, const std::string& cls, const Subject& subject,
                const std::vector<const NamedRule*>& rules) {
  for (const NamedRule* rule : rules) {
    if (!ruleOfClass(*rule, cls) || addsObjects(*rule) || (rule->when != nullptr && !rule->when(subject)))
      continue;
    if (rule->normalise != nullptr) {
      rule->normalise(lines, subject);
      continue;
    }
    const auto ofRule = [rule](const std::string& line) {
      return std::any_of(rule->fields.begin(), rule->fields.end(),
                         [&line](const char* field) { return startsWith(line, field); });
    };
    for (auto line = lines.begin(); line != lines.end();) {
      if (!ofRule(*line)) {
        ++line;
      } else if (rule->as != nullptr) {
        *line = rule->as(*line);
        ++line;
      } else {
        line = lines.erase(line);
      }
    }
  }
}

// The rule under which the save adds the object, or none.
const NamedRule* additionRule(const std::string& cls, const Subject& subject,
                              const std::vector<const NamedRule*>& rules) {
  for (const NamedRule* rule : rules)
    if (ruleOfClass(*rule, cls) && addsObjects(*rule) && (rule->when == nullptr || rule->when(subject)))
      return rule;
  return nullptr;
}

// The form less the entries of a dictionary or table that name objects of
// `gone` (the version's file leaves them out, or the save adds them, by the
// named rules).
std::vector<std::string> withoutGoneEntries(const std::vector<std::string>& lines,
                                            const std::set<std::uint64_t>& gone) {
  const auto names = [&](const std::string& line, const char* prefix) {
    return startsWith(line, prefix) && gone.count(std::stoull(line.substr(std::strlen(prefix)), nullptr, 16)) != 0;
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (names(lines[i], "WriteDbHandle Record=0x"))
      continue;
    if (startsWith(lines[i], "WriteString Name=") && i + 1 < lines.size() &&
        names(lines[i + 1], "WriteDbHandle Value=0x")) {
      ++i;
      continue;
    }
    out.push_back(lines[i]);
  }
  return out;
}

std::vector<std::string> withoutEntryCount(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return startsWith(line, "WriteUInt32 NumEntries="); }),
              lines.end());
  return lines;
}

// The extended data of the object, one line per application.
void addExtendedData(std::vector<std::string>& lines, const std::map<std::uint64_t, qvtest::Held>& held,
                     std::uint64_t handle) {
  const auto found = held.find(handle);
  if (found == held.end())
    return;
  for (const auto& [app, items] : found->second.xdata) {
    std::string line = "XData " + app + ":";
    std::istringstream in(items);
    for (std::string item; std::getline(in, item);)
      line += " [" + item + "]";
    lines.push_back(line);
  }
}

// The lines of one form that the other lacks: "-" before the save, "+"
// after it.
std::vector<std::string> differences(const std::vector<std::string>& was, const std::vector<std::string>& now) {
  std::multiset<std::string> left(now.begin(), now.end());
  std::multiset<std::string> right(was.begin(), was.end());
  std::vector<std::string> found;
  for (const std::string& line : was)
    if (const auto it = left.find(line); it != left.end())
      left.erase(it);
    else
      found.push_back("- " + line);
  for (const std::string& line : now)
    if (const auto it = right.find(line); it != right.end())
      right.erase(it);
    else
      found.push_back("+ " + line);
  return found;
}

// The release a proxy's data were saved with, by handle.
std::map<std::uint64_t, std::string> proxyReleases(const std::map<std::uint64_t, ObjectForm>& forms) {
  std::map<std::uint64_t, std::string> releases;
  for (const auto& [handle, form] : forms) {
    if (!isProxyClass(form.cls))
      continue;
    for (const std::string& line : form.xml)
      if (startsWith(line, "WriteInt16 DwgVer=") || startsWith(line, "WriteInt32 MaintReleaseVer="))
        releases[handle] += line.substr(0, line.find(" code=")) + " ";
  }
  return releases;
}

QVDB::ErrorStatus readBack(QVDbDatabase& db, const std::filesystem::path& file) {
  return db.ReadFile(file.wstring().c_str());
}

// What differs between the objects of a drawing and those of the copy read
// from its save, that no rule names: by class and field, the first few in
// full.
struct SaveDifferences {
  std::map<std::string, int> unnamed;
  std::ostringstream shown;
  int count = 0;

  void add(std::uint64_t handle, const std::string& cls, const std::string& what) {
    ++unnamed[cls + " | " + what.substr(0, what.find('='))];
    if (++count <= 8)
      shown << std::hex << handle << std::dec << " " << cls << ": " << what.substr(0, 200) << "\n";
  }
  std::string text() const {
    std::ostringstream summary;
    for (const auto& [kind, n] : unnamed)
      summary << "  " << kind << " " << n << "\n";
    return summary.str() + shown.str();
  }
};

// The differences of the copy read from a save of `source` (of version
// `own`) as `version`, object by object against the forms the drawing had
// before the save. `gone`: the objects the version's file leaves out by
// the named rules.
void compareSave(QVDbDatabase& source, QVDbDatabase& copy, const std::map<std::uint64_t, ObjectForm>& before,
                 const std::map<std::uint64_t, ObjectForm>& after, std::set<std::uint64_t> gone, int own, int version,
                 SaveDifferences& found) {
  const std::vector<const NamedRule*> rules = rulesOf(own, version);
  const std::map<std::uint64_t, qvtest::Held> heldBefore = qvtest::allObjects(source);
  const std::map<std::uint64_t, qvtest::Held> heldAfter = qvtest::allObjects(copy);
  // What the save adds by a named rule is left out with its entries.
  std::vector<std::uint64_t> added;
  for (const auto& [handle, form] : after) {
    if (before.count(handle) != 0)
      continue;
    const QVDbObject* made = fileObjectOf(source, handle);
    if (made != nullptr && !made->isErased())
      continue;
    if (additionRule(form.cls, Subject{handle, form.xml, copy}, rules) != nullptr)
      gone.insert(handle);
    else
      added.push_back(handle);
  }
  for (std::uint64_t handle : added)
    found.add(handle, after.at(handle).cls, "added");
  // Of those, the ones the file does not hold.
  std::set<std::uint64_t> notInFile;
  for (std::uint64_t handle : gone)
    if (after.count(handle) == 0)
      notInFile.insert(handle);
  const auto compare = [&](std::uint64_t handle, const ObjectForm& was, const ObjectForm& now) {
    // The file names no object it leaves out.
    std::vector<std::string> a = qvtest::withReferencesNull(
        withoutGoneEntries(was.xml, gone), [&](std::uint64_t h) { return notInFile.count(h) != 0; });
    std::vector<std::string> b = withoutGoneEntries(now.xml, gone);
    // Entries left out: the count differs with them.
    if (a.size() != was.xml.size() || b.size() != now.xml.size()) {
      a = withoutEntryCount(a);
      b = withoutEntryCount(b);
    }
    addExtendedData(a, heldBefore, handle);
    addExtendedData(b, heldAfter, handle);
    a = qvtest::withoutValuesDwgLacks(a, version);
    b = qvtest::withoutValuesDwgLacks(b, version);
    const Subject subject{handle, was.xml, source};
    applyRules(a, was.cls, subject, rules);
    applyRules(b, was.cls, subject, rules);
    for (const std::string& line : differences(a, b))
      found.add(handle, was.cls, line);
  };
  for (const auto& [handle, form] : before) {
    const auto copied = after.find(handle);
    if (copied != after.end())
      compare(handle, form, copied->second);
    else if (gone.count(handle) == 0)
      found.add(handle, form.cls, "missing");
  }
  // What the file's map lacked and the read made (the layouts of a drawing
  // without them) the copy holds as the drawing does.
  for (const auto& [handle, form] : after) {
    QVDbObject* made = before.count(handle) == 0 ? fileObjectOf(source, handle) : nullptr;
    if (made == nullptr || made->isErased())
      continue;
    qvtest::RecordingXmlFiler filer;
    made->WriteXmlDump(filer);
    // Made in memory, it has no record of the file: its size and its state
    // flags are those of a record only in the copy.
    const auto bookkeeping = [](const std::string& line) {
      return line.find(" offset=") != std::string::npos || startsWith(line, "WriteUInt32Hex objectFlags=") ||
             startsWith(line, "WriteUInt64Hex objectDataSize=");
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
}

// The objects the version's file leaves out by the named rules: what an
// erased owner held, the anonymous visual styles nothing uses, and those of
// the rules of HeldObjects.
std::set<std::uint64_t> goneBySave(QVDbDatabase& source, const std::map<std::uint64_t, qvtest::Held>& held,
                                   int version) {
  std::set<std::uint64_t> gone = qvtest::objectsOfErasedOwners(source);
  for (std::uint64_t handle : qvtest::stylesASaveDrops(source))
    gone.insert(handle);
  for (const auto& [handle, object] : held)
    if (qvtest::leftOutBy(object, false, version) != nullptr)
      gone.insert(handle);
  return gone;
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
    const std::set<std::uint64_t> gone = goneBySave(source, qvtest::allObjects(source), version);
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, "own.dwg", version, copy));
    SaveDifferences found;
    compareSave(source, copy, before, objectForms(copy), gone, version, version, found);
    EXPECT_TRUE(found.unnamed.empty()) << "saved as its own version:\n" << found.text();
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
    // entities, the polylines their vertices, the inserts their attributes;
    // but for those the version's file leaves out.
    const std::map<std::uint64_t, std::vector<std::uint64_t>> listsAfter = entityLists(copy);
    int listsDiffer = 0;
    for (auto [owner, list] : listsBefore) {
      list.erase(std::remove_if(list.begin(), list.end(),
                                [&](std::uint64_t entity) {
                                  const auto held = heldBefore.find(entity);
                                  return held != heldBefore.end() &&
                                         qvtest::leftOutBy(held->second, false, version.number) != nullptr;
                                }),
                 list.end());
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
    // The dictionaries the file leaves out and the empty extension
    // dictionaries that the save fills with round-trip records, which the
    // read gives up, are named in the save's report, each of them and none
    // more.
    {
      const QVDbSaveLosses& named = implOf(source)->saveLosses();
      unsigned dictionariesGone = 0;
      for (const auto& [handle, held] : heldBefore)
        if (held.kind == "AcDbDictionary" && before.count(handle) != 0 && after.count(handle) == 0)
          ++dictionariesGone;
      const auto dictionaries = named.byClass.find("AcDbDictionary");
      EXPECT_EQ(dictionaries == named.byClass.end() ? 0u : dictionaries->second, dictionariesGone);
    }
    // A drawing of another version saved as AC1015 (its own version is
    // compared on a fresh read above): every object comes back in the same
    // form, but for the design limits named above and, for a newer
    // drawing, the version's limits.
    if (version.number != 23 || own == 23)
      continue;
    SaveDifferences found;
    compareSave(source, copy, before, after, goneBySave(source, heldBefore, version.number), own, version.number,
                found);
    EXPECT_TRUE(found.unnamed.empty()) << "saved as AC1015:\n" << found.text();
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

// The classes of the objects a drawing holds, with their counts; of those
// of `of` only, where given.
std::map<std::string, unsigned> classCounts(QVDbDatabase& db,
                                            const std::map<std::uint64_t, qvtest::Held>* of = nullptr) {
  std::map<std::string, unsigned> counts;
  for (const auto& [handle, held] : qvtest::allObjects(db))
    if (of == nullptr || of->count(handle) != 0)
      ++counts[held.kind];
  return counts;
}

// What a file's version cannot hold, the save's conversion leaves out of
// the file or writes with less: the save succeeds and names it by class,
// the file read back lacks just what of the drawing's objects it names
// (the others named it holds with less: an entity's transparency before
// AC1018), and the drawing keeps it for later saves.
TEST(VersionLeftOut, WhatAFileVersionCannotHoldIsNamedByTheSaveAndTheDrawingKeepsIt) {
  struct Case {
    const char* path;
    bool dxf;
    int version;
    const char* named;
  };
  const Case cases[] = {
      // Multileader styles; proxies of data of a later version, what they
      // hold and an xrecord that holds one.
      // Materials of values a new one's record of the version would give
      // otherwise; a block of a preview, which an R14 record has no place
      // for.
      {"test/test-data/2000/TS1.dwg", false, 21,
       "AcDb2LineAngularDimension 1, AcDb3PointAngularDimension 1, AcDb3dSolid 1, "
       "AcDbAlignedDimension 1, AcDbBlockTableRecord 1, AcDbDiametricDimension 1, AcDbEvalGraph 1, "
       "AcDbMLeaderStyle 2, AcDbMaterial 3, AcDbOrdinateDimension 1, "
       "AcDbProxyObject 3 (AcDbDataTable 1, AcDbShBox 1, AcDbShHistory 1), AcDbRadialDimension 1, "
       "AcDbXrecord 16"},
      // Fields in their dictionaries, and the list that names them; the
      // begin of a block whose flag of attribute definitions says none,
      // which a DXF read sets by what the block holds. An R14 DXF file
      // renames the records of names it cannot hold; a DXF file up to
      // AC1015 holds the table style of its own version and no current
      // annotation scale's variable.
      {"test/test-data/2000/TS1.dwg", true, 21,
       "AcDb2LineAngularDimension 1, AcDb3PointAngularDimension 1, AcDb3dSolid 1, "
       "AcDbAlignedDimension 1, AcDbBlockBegin 1, AcDbBlockTableRecord 4, AcDbDiametricDimension 1, "
       "AcDbDictionary 2, AcDbDictionaryVar 1, AcDbDimStyleTableRecord 3, AcDbEvalGraph 1, "
       "AcDbField 4, AcDbFieldList 1, AcDbLayerTableRecord 2, AcDbLinetypeTableRecord 3, AcDbMLeaderStyle 2, "
       "AcDbMaterial 3, AcDbOrdinateDimension 1, AcDbProxyObject 3 (AcDbDataTable 1, AcDbShBox 1, "
       "AcDbShHistory 1), AcDbRadialDimension 1, AcDbRegAppTableRecord 6, AcDbTableStyle 1, "
       "AcDbTextStyleTableRecord 2, AcDbViewportTableRecord 1, AcDbXrecord 18"},
      {"test/test-data/2000/TS1.dwg", true, 23,
       "AcDb3dSolid 1, AcDbBlockBegin 1, AcDbDictionary 2, AcDbDictionaryVar 1, AcDbField 4, AcDbFieldList 1, "
       "AcDbMaterial 3, AcDbTableStyle 1"},
      {"test/test-data/2000/TS1.dwg", false, 23, "AcDb3dSolid 1, AcDbMaterial 3"},
      {"test/test-data/2000/TS1.dwg", true, 33, "AcDbBlockBegin 1"},
      // An empty extension dictionary that the save fills with its object's
      // round-trip record, which the read gives up; also one that gets a
      // block's data dictionary, which the read takes away with the data. The view record of an ambient colour
      // other than a new drawing's, which a record without lighting gives.
      // Visual styles whose record of the version gives back other
      // properties.
      {"test/test-data/2007/Line.dwg", false, 23,
       "AcDbDictionary 1, AcDbMaterial 3, AcDbViewportTableRecord 1, AcDbVisualStyle 3, drawing property LastSavedBy 1"},
      {"test/test-data/2007/Line.dwg", false, 21,
       "AcDbDictionary 1, AcDbMLeaderStyle 2, AcDbMaterial 3, AcDbViewportTableRecord 1, AcDbVisualStyle 3, "
       "drawing property LastSavedBy 1"},
      {"test/test-data/2007/Line.dwg", false, 33, ""},
      // Entities of a transparency by block, which the file does not hold;
      // texts of a defined height, annotative ones too, viewports and the
      // view record of an ambient colour; a dimension style of a text fill
      // colour that its round-trip data holds only for a fill of that
      // colour; a layout of a shade plot, which the version's record does
      // not hold.
      {"test/test-data/2013/gh44-error.dwg", false, 23,
       "AcDbDictionary 16, AcDbDimStyleTableRecord 1, AcDbHatch 16, AcDbLayout 1, "
       "AcDbLine 251, AcDbMText 97, AcDbMaterial 3, AcDbPoint 243, "
       "AcDbSolid 162, AcDbViewport 2, AcDbViewportTableRecord 1, AcDbVisualStyle 25, "
       "drawing property LastSavedBy 1"},
      // The nodes of a dynamic block's evaluation graph, and the graphs that
      // refer to them; blocks of a description and lightweight polylines of
      // vertex identifiers, which an R14 file has no place for; splines of fit data, whose knots an
      // R14 read makes of another tolerance; the view table's empty
      // extension dictionary, which the save fills with round-trip data the
      // read takes back and releases the dictionary.
      {"test/test-data/2018/Dynblocks.dwg", false, 21,
       "AcDbBlockBegin 2, AcDbBlockEnd 2, AcDbBlockLinearParameter 4, AcDbBlockReference 24, "
       "AcDbBlockTableRecord 17, AcDbDictionary 63, AcDbEvalGraph 6, AcDbLine 48, AcDbMLeaderStyle 2, AcDbMText 13, "
       "AcDbMaterial 3, AcDbPoint 36, AcDbPolyline 6, AcDbProxyObject 188 (AcDbBlockGripExpr 34, "
       "AcDbAssocGeomDependency 28, AcDbAssocVariable 22, AcDbAssocDependency 18, "
       "AcDbAssocDimDependencyBody 18, AcDbAssocValueDependency 18, AcDbBlockStretchAction 9, "
       "AcDbBlockFlipAction 4, AcDbBlockFlipGrip 4, AcDbBlockFlipParameter 4, AcDbBlockLinearGrip 4, "
       "AcDbBlockVisibilityGrip 4, AcDbBlockVisibilityParameter 4, AcDbAssocNetwork 3, "
       "AcDbAssoc2dConstraintGroup 2, AcDbBlockAlignmentGrip 2, AcDbBlockAlignmentParameter 2, "
       "AcDbBlockMoveAction 2, AcDbBlockBasepointParameter 1, AcDbBlockRotateAction 1, "
       "AcDbBlockRotationGrip 1, AcDbBlockRotationParameter 1, AcDbBlockScaleAction 1, "
       "AcDbDynamicBlockProxyNode 1), AcDbRotatedDimension 30, AcDbSpline 6, AcDbViewport 4, "
       "AcDbViewportTableRecord 1, AcDbVisualStyle 24, drawing property LastSavedBy 1"},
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
    const std::map<std::uint64_t, qvtest::Held> drawing = qvtest::allObjects(db);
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
    std::map<std::string, unsigned> after = classCounts(copy, &drawing);
    // The drawing properties record the read takes into the summary
    // information is the file's still.
    for (const auto& [handle, held] : drawing)
      if (held.role == qvtest::Role::kDrawingProperties && c.version <= 23 && fileObjectOf(copy, handle) == nullptr)
        ++after[held.kind];
    // Of what the save names, what the file read back lacks.
    std::map<std::string, unsigned> leftOut;
    for (const std::uint64_t handle : named.objects) {
      const auto held = drawing.find(handle);
      const QVDbObject* back = fileObjectOf(copy, handle);
      if (held != drawing.end() && (back == nullptr || Log::wconv(back->isA()->name().c_str()) != held->second.kind))
        ++leftOut[held->second.kind];
    }
    for (const auto& [cls, n] : named.byClass) {
      // A drawing property is no object.
      if (cls.rfind(QVDB::DbMessages::kDrawingPropertyLoss, 0) == 0)
        continue;
      const auto held = before.find(cls);
      ASSERT_NE(held, before.end()) << cls;
      const auto found = after.find(cls);
      EXPECT_EQ(found == after.end() ? 0u : found->second, held->second - leftOut[cls]) << cls << " in the file";
      EXPECT_EQ(kept.count(cls) != 0 ? kept.at(cls) : 0u, held->second) << cls << " in the drawing";
    }
  }
}

// What a newer drawing holds beyond its shared file, put in through the
// engine: annotation scales in the scale list, a multi-line text with the
// context data of one of them, a material and dictionary variables (among
// them those that the read of a DXF file up to AC1015 takes out of the
// variable dictionary).
struct AddedToDrawing {
  std::map<std::uint64_t, std::pair<std::wstring, double>> scales;
  std::uint64_t text = 0;
  std::uint64_t material = 0;
  std::map<std::wstring, std::uint64_t> variables;
};

QVDbDictionary* namedDictionary(QVDbDatabase& db, const wchar_t* key) {
  auto* root = dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
  QVDbObjectId id;
  if (root == nullptr || root->getAt(key, id) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbDictionary*>(id.openObject(QVDB::kForWrite));
}

QVDbAnnotationScale* scaleContextOf(QVDbDatabase& db, const wchar_t* name) {
  QVDbObjectContextCollection* scales = db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES");
  return scales != nullptr ? dynamic_cast<QVDbAnnotationScale*>(scales->getContext(name)) : nullptr;
}

QVDbObjectContextPE* contextsOf(QVDbObject* object) {
  return dynamic_cast<QVDbObjectContextPE*>(object->queryX(QVDbObjectContextInterface::desc()));
}

void addToDrawing(QVDbDatabase& db, AddedToDrawing& added) {
  QVDbObjectContextCollection* scales = db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES");
  ASSERT_NE(scales, nullptr);
  const std::tuple<const wchar_t*, double, double> rows[] = {{L"1:25", 1, 25}, {L"1:250", 1, 250}, {L"3:1", 3, 1}};
  for (const auto& [name, paper, units] : rows) {
    auto* scale = new QVDbAnnotationScale;
    scale->setName(name);
    scale->setPaperUnits(paper);
    scale->setDrawingUnits(units);
    ASSERT_EQ(scales->addContext(scale), QVDB::eOk);
    const QVDbObjectId id = qvtest::scaleNamed(db, name);
    ASSERT_FALSE(id.isNull());
    added.scales[static_cast<std::uint64_t>(id.handle())] = {name, paper / units};
  }
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(model, nullptr);
  auto* text = new QVDbMText;
  text->setContents(L"scaled");
  QVDbObjectId textId;
  ASSERT_EQ(model->appendAcDbEntity(textId, text), QVDB::eOk);
  ASSERT_EQ(contextsOf(text)->addContext(text, *scaleContextOf(db, L"1:25")), QVDB::eOk);
  text->close();
  model->close();
  added.text = static_cast<std::uint64_t>(textId.handle());

  QVDbDictionary* materials = namedDictionary(db, L"ACAD_MATERIAL");
  ASSERT_NE(materials, nullptr);
  auto* material = new QVDbMaterial;
  material->setName(L"Fixture");
  QVGiMaterialColor ambient;
  ambient.setMethod(QVGiMaterialColor::kOverride);
  ambient.setFactor(0.5);
  QVCmEntityColor green;
  green.setRGB(10, 200, 30);
  ambient.setColor(green);
  material->setAmbient(ambient);
  added.material = static_cast<std::uint64_t>(materials->setAt(L"Fixture", material).handle());

  QVDbDictionary* variables = namedDictionary(db, L"AcDbVariableDictionary");
  ASSERT_NE(variables, nullptr);
  for (const auto& [name, value] : {std::pair{L"FIXTUREVAR", L"7"}, {L"PSOLWIDTH", L"0.25"}, {L"PSOLHEIGHT", L"80"}}) {
    auto* variable = new QVDbDictionaryVar;
    variable->setValue(QVDB::String(value));
    added.variables[name] = static_cast<std::uint64_t>(variables->setAt(name, variable).handle());
  }
  // The current annotation scale, as a file of a newer program keeps it.
  QVDbObject* current = nullptr;
  ASSERT_EQ(variables->getAt(L"CANNOSCALE", current, QVDB::kForWrite), QVDB::eOk);
  auto* cannoscale = dynamic_cast<QVDbDictionaryVar*>(current);
  ASSERT_NE(cannoscale, nullptr);
  cannoscale->setValue(QVDB::String(L"1:25"));
}

// Annotation scales, the context data of an annotative object, materials
// and dictionary variables of a newer drawing saved as AC1015 or AC1014:
// each object comes back from the file as it was, or the save names it;
// what the version holds (materials, scales and context data as custom
// objects, variables) is written.
TEST(VersionLeftOut, ANewerDrawingsScalesMaterialsAndVariablesComeBackOrAreNamed) {
  struct Case {
    bool dxf;
    int version;
    std::string named;
  };
  // The classes the drawing's proxies stand for.
  const std::string proxied =
      "AcDbAssocNetwork 2, AcDbAssocAction 1, AcDbAssocAlignedDimActionBody 1, AcDbAssocDependency 1, "
      "AcDbAssocGeomDependency 1, AcDbAssocOsnapPointRefActionParam 1, AcDbAssocPersSubentManager 1, "
      "AcDbAssocVertexActionParam 1, AcDbPersSubentManager 1, AcDbShHistory 1, AcDbShSweep 1";
  // The read of a DXF file up to AC1015 takes three variables out: the
  // drawing's current annotation scale (which it then takes as "1:1") and
  // the two added for it. A DXF file up to AC1018 has no place for the
  // sun, one up to AC1014 none for view styles, lights and the xrecords
  // whose codes it refuses; no AC1014 file has one for proxies of data of a
  // later version (with what they hold). None of these files has a place
  // for the drawing's properties, nor for the transparency of 123 entities
  // (by block). A DWG read makes the knots of a spline of fit data of
  // another tolerance; a DXF read gives a block's begin the flag of
  // attribute definitions by what the block holds. None of these versions
  // holds a solid's or region's revision GUID, a multileader's attachment
  // direction, nor a viewport's ambient colour; the viewport table's
  // extension dictionary (empty in the drawing) takes the records of what
  // its viewport does not hold, and the read releases it when it takes
  // them back. A sun of a true colour has no place in these files; nor
  // have materials and visual styles of values their record of the
  // version gives back otherwise; a DXF file holds the table style of its
  // own version, an R14 one renames records of names it cannot hold. No
  // AC1014 file has a place for a block's preview, nor for a dimension's
  // measurement its read would not compute again; a DXF file up to AC1018
  // none for an entity's material, nor for the flags and display text of
  // a table cell's value.
  const std::string solids = "AcDb3dSolid 1, AcDbArc 3, ";
  const std::string points = "AcDbMText 17, AcDbMaterial 1, AcDbPoint 33, ";
  const std::string viewports = "AcDbViewport 2, AcDbViewportTableRecord 1, ";
  const Case cases[] = {
      {false, 23,
       solids + "AcDbDictionary 1, AcDbLine 56, AcDbMLeader 1, AcDbMLeaderStyle 1, " + points +
           "AcDbRegion 1, AcDbSolid 14, AcDbSpline 1, AcDbSun 1, AcDbTable 1, " + viewports +
           "AcDbVisualStyle 24, drawing property LastSavedBy 1"},
      {false, 21,
       "AcDb2LineAngularDimension 1, AcDb3dSolid 1, AcDbAlignedDimension 1, AcDbArc 3, AcDbArcDimension 1, "
       "AcDbBlockTableRecord 2, AcDbDictionary 1, AcDbEvalGraph 1, AcDbLine 56, AcDbMLeader 1, AcDbMLeaderStyle 1, "
       "AcDbMText 17, AcDbMaterial 1, AcDbOrdinateDimension 3, AcDbPoint 33, AcDbProxyObject 12 (" + proxied +
           "), AcDbRegion 1, AcDbRotatedDimension 4, AcDbSolid 14, AcDbSpline 1, AcDbSun 1, AcDbTable 1, " +
           viewports + "AcDbVisualStyle 24, drawing property LastSavedBy 1"},
      {true, 23,
       solids + "AcDbBlockBegin 1, AcDbDictionary 1, AcDbDictionaryVar 3, AcDbLine 56, AcDbMLeader 1, "
                "AcDbMLeaderStyle 1, " + points +
           "AcDbPolyline 1, AcDbRegion 1, AcDbSolid 14, AcDbSun 1, AcDbTable 1, AcDbTableStyle 1, " +
           viewports + "AcDbVisualStyle 24, drawing property LastSavedBy 1"},
      {true, 21,
       "AcDb2LineAngularDimension 1, AcDb3dSolid 1, AcDbAlignedDimension 1, AcDbArc 3, AcDbArcDimension 1, "
       "AcDbBlockBegin 1, AcDbBlockTableRecord 5, AcDbDetailViewStyle 1, AcDbDictionary 1, "
       "AcDbDictionaryVar 3, AcDbEvalGraph 1, AcDbLayerTableRecord 3, AcDbLight 1, AcDbLine 56, "
       "AcDbLinetypeTableRecord 3, AcDbMLeader 1, AcDbMLeaderStyle 1, AcDbMText 17, AcDbMaterial 1, "
       "AcDbOrdinateDimension 3, AcDbPoint 33, AcDbPolyline 1, AcDbProxyObject 12 (" + proxied +
           "), AcDbRegAppTableRecord 2, AcDbRegion 1, AcDbRotatedDimension 4, AcDbSectionViewStyle 1, "
           "AcDbSolid 14, AcDbSun 1, AcDbTable 1, AcDbTableStyle 1, AcDbTextStyleTableRecord 1, " + viewports +
           "AcDbVisualStyle 24, AcDbXrecord 3, drawing property LastSavedBy 1"},
  };
  const std::set<std::string> kinds = {"AcDbScale", "AcDbMaterial", "AcDbDictionaryVar",
                                       "AcDbMTextObjectContextData", "AcDbMText"};
  for (const Case& c : cases) {
    qvtest::Drawing d;
    d.folder = "libredwg";
    d.path = "test/test-data/example_2018.dwg";
    QV_REQUIRE_DRAWING(d);
    SCOPED_TRACE(std::string(c.dxf ? "DXF " : "DWG ") + std::to_string(c.version));
    const std::string path = d.fullPath();
    QVDbDatabase db(false, true);
    ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
    AddedToDrawing added;
    ASSERT_NO_FATAL_FAILURE(addToDrawing(db, added));
    const std::map<std::uint64_t, qvtest::Held> before = qvtest::allObjects(db);
    qvtest::TempFile file(c.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);
    ASSERT_EQ(c.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                    : db.saveAs(file.widePath().c_str(), false, version, nullptr),
              QVDB::eOk);
    const QVDbSaveLosses& named = implOf(db)->saveLosses();
    EXPECT_EQ(named.summary(), c.named);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    const std::map<std::uint64_t, qvtest::Held> after = qvtest::allObjects(copy);
    // Of these kinds, what does not come back is what the save names, less
    // what it names the file keeps with less (an entity's transparency).
    std::map<std::string, unsigned> missing;
    std::map<std::string, unsigned> keptWithLess;
    for (const auto& [handle, held] : before) {
      if (kinds.count(held.kind) == 0)
        continue;
      if (after.count(handle) == 0 || after.at(handle).kind != held.kind)
        ++missing[held.kind];
      else if (named.names(handle))
        ++keptWithLess[held.kind];
    }
    for (const std::string& kind : kinds) {
      const auto found = named.byClass.find(kind);
      EXPECT_EQ(missing[kind], (found == named.byClass.end() ? 0u : found->second) - keptWithLess[kind]) << kind;
    }
    for (const auto& [handle, scale] : added.scales) {
      auto* back = dynamic_cast<QVDbScale*>(fileObjectOf(copy, handle));
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(std::wstring(back->scaleName().c_str()), scale.first);
      EXPECT_DOUBLE_EQ(back->scale(), scale.second);
    }
    auto* material = dynamic_cast<QVDbMaterial*>(fileObjectOf(copy, added.material));
    ASSERT_NE(material, nullptr);
    QVDbDictionary* materials = namedDictionary(copy, L"ACAD_MATERIAL");
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(std::wstring(materials->nameAt(material->objectId()).c_str()), L"Fixture");
    const QVGiMaterialColor& ambient = QVDbMaterialImpl::getImpl(material)->m_ambientColor;
    EXPECT_EQ(ambient.method(), QVGiMaterialColor::kOverride);
    EXPECT_DOUBLE_EQ(ambient.factor(), 0.5);
    EXPECT_TRUE(ambient.color() == QVCmEntityColor(10, 200, 30));
    auto* variable = dynamic_cast<QVDbDictionaryVar*>(fileObjectOf(copy, added.variables.at(L"FIXTUREVAR")));
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(std::wstring(variable->value().c_str()), L"7");
    // The current annotation scale comes back with its variable.
    QVDB::String current;
    ASSERT_NE(copy.getCANNOSCALE(), nullptr);
    ASSERT_EQ(copy.getCANNOSCALE()->getName(current), QVDB::eOk);
    EXPECT_EQ(std::wstring(current.c_str()), c.dxf ? L"1:1" : L"1:25");
    // The text keeps its scale's context data.
    auto* text = fileObjectOf(copy, added.text);
    ASSERT_NE(text, nullptr);
    QVDbAnnotationScale* scale = scaleContextOf(copy, L"1:25");
    ASSERT_NE(scale, nullptr);
    EXPECT_TRUE(contextsOf(text)->hasContext(text, *scale));
  }
}

}  // namespace
