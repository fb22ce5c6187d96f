/*
 * Converts the file header record between its stored bytes and the fields of QVDwgR21FileHeader.
 * Two tables of member pointers give the word order of the two layouts, and the methods walk them
 * instead of naming the fields again. A record is a plain run of 64-bit words; packing, CRC values
 * and the scattered seeds are left to the caller. Write puts 0 in place of the CRC so that the
 * caller can compute it over the result.
 */
#include <QV/Db/DwgR21FileHeader.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <stdexcept>

namespace {

using Field = uint64_t QVDwgR21FileHeader::*;
using H = QVDwgR21FileHeader;

// Ties a member to the name it has in the XML dump; the position in kRecord is its place in the
// file.
struct NamedField {
  Field field;
  const wchar_t* name;
};

// The AC1021 record, in stored order.
const NamedField kRecord[] = {
    {&H::headerSize, L"headerSize"},
    {&H::fileSize, L"fileSize"},
    {&H::pagesMapCrcCompr, L"pagesMapCrcCompr"},
    {&H::pagesMapFactor, L"pagesMapFactor"},
    {&H::pagesMapCrcSeed, L"pagesMapCrcSeed"},
    {&H::pagesMap2Offset, L"pagesMap2Offset"},
    {&H::pagesMap2Id, L"pagesMap2Id"},
    {&H::pagesMapOffset, L"pagesMapOffset"},
    {&H::pagesMapId, L"pagesMapId"},
    {&H::header2Offset, L"header2Offset"},
    {&H::pagesMapSizeCompr, L"pagesMapSizeCompr"},
    {&H::pagesMapSizeSrc, L"pagesMapSizeSrc"},
    {&H::pagesAmount, L"pagesAmount"},
    {&H::pagesMaxId, L"pagesMaxId"},
    {&H::Unknown15, L"Unknown15"},
    {&H::Unknown16, L"Unknown16"},
    {&H::pagesMapCrcSrc, L"pagesMapCrcSrc"},
    {&H::Unknown18, L"Unknown18"},
    {&H::Unknown19, L"Unknown19"},
    {&H::Unknown20, L"Unknown20"},
    {&H::sectionsAmount, L"sectionsAmount"},
    {&H::sectionsMapCrcSrc, L"sectionsMapCrcSrc"},
    {&H::sectionsMapSizeCompr, L"sectionsMapSizeCompr"},
    {&H::sectionsMap2Id, L"sectionsMap2Id"},
    {&H::sectionsMapId, L"sectionsMapId"},
    {&H::sectionsMapSizeSrc, L"sectionsMapSizeSrc"},
    {&H::sectionsMapCrcCompr, L"sectionsMapCrcCompr"},
    {&H::sectionsMapFactor, L"sectionsMapFactor"},
    {&H::sectionsMapCrcSeed, L"sectionsMapCrcSeed"},
    {&H::streamVersion, L"streamVersion"},
    {&H::crcSeed, L"crcSeed"},
    {&H::crcSeedEncoded, L"crcSeedEncoded"},
    {&H::randomSeed, L"randomSeed"},
    {&H::headerCrc64, L"headerCrc64"},
};
// Catches a missing or extra row: 34 rows of 8 bytes make 272.
static_assert(sizeof kRecord / sizeof kRecord[0] * 8 == QVDwgR21FileHeader::SIZE, "one word per field");

// The AC701a record, in stored order: null marks a word that is not kept,
// with the value that it is expected to hold.
struct BetaWord {
  Field field;
  uint64_t expected;
};
// Row order is the file order, so a word without a member still needs its row to keep later fields
// aligned.
const BetaWord kBetaRecord[] = {
    {&H::headerSize, 0x70},
    {&H::fileSize, 0},
    {nullptr, 0xF800},
    {nullptr, 4},
    {nullptr, 1},
    {nullptr, 6},
    {&H::headerCrc64, 0},
    {&H::pagesMapId, 0},
    {&H::pagesMapOffset, 0},
    {&H::pagesMap2Id, 0},
    {&H::pagesMap2Offset, 0},
    {&H::header2Offset, 0},
    {&H::pagesMapSizeSrc, 0},
    {&H::pagesMapSizeCompr, 0},
    {&H::pagesAmount, 0},
    {&H::pagesMaxId, 0},
    {nullptr, 0x20},
    {nullptr, 0x40},
    {&H::pagesMapFactor, 0},
    {&H::pagesMapCrcCompr, 0},
    {&H::pagesMapCrcSrc, 0},
    {&H::sectionsMapId, 0},
    {&H::sectionsMap2Id, 0},
    {&H::sectionsMapCrcSrc, 0},
    {&H::sectionsMapSizeSrc, 0},
    {&H::sectionsMapCrcCompr, 0},
    {&H::sectionsMapSizeCompr, 0},
    {nullptr, 0},  // not looked at
    {&H::sectionsMapFactor, 0},
};
static_assert(sizeof kBetaRecord / sizeof kBetaRecord[0] * 8 == QVDwgR21FileHeader::BETA_SIZE,
              "one word per entry");

// Throws on a short record before a stream is opened on it; a longer one passes, and its tail is
// ignored.
void requireSize(const QVDB::BinaryData& record, uint32_t size) {
  if (record.size() < size)
    throw std::logic_error(QVDB::DbMessages::kR21FileNeedsRecovery);
}

}  // namespace

QVDwgR21FileHeader::QVDwgR21FileHeader() = default;

QVDwgR21FileHeader::~QVDwgR21FileHeader() = default;

void QVDwgR21FileHeader::Read(QVDB::BinaryData& record) {
  requireSize(record, SIZE);
  QVDbMemoryStream memory(record.data(), SIZE);
  QVDbRWStream in(memory);
  for (const NamedField& f : kRecord)
    this->*f.field = in.ReadUnt64();
  QV_ASSERT(headerSize == 0x70);
  QV_ASSERT(Unknown15 == 0x20);
  QV_ASSERT(Unknown16 == 0x40);
  QV_ASSERT(Unknown18 == 0xF800);
  QV_ASSERT(Unknown19 == 4);
  QV_ASSERT(Unknown20 == 1);
  QV_ASSERT(streamVersion == 0x60100);
}

void QVDwgR21FileHeader::ReadBeta(QVDB::BinaryData& record) {
  requireSize(record, BETA_SIZE);
  QVDbMemoryStream memory(record.data(), BETA_SIZE);
  QVDbRWStream in(memory);
  // Members that have no row here, such as crcSeed and streamVersion, keep the value they had
  // before the call.
  for (const BetaWord& w : kBetaRecord) {
    const uint64_t value = in.ReadUnt64();
    if (w.field)
      this->*w.field = value;
    else
      QV_ASSERT(value == w.expected);
  }
  QV_ASSERT(headerSize == 0x70);
}

void QVDwgR21FileHeader::Write(QVDB::BinaryData& record) const {
  // The record becomes exactly SIZE bytes, whatever it held before.
  record.resize(SIZE, 0);
  QVDbMemoryStream memory(record.data(), SIZE);
  QVDbRWStream out(memory);
  // The CRC is defined over the record with its own field 0; the caller stores the real value at
  // CRC_OFFSET afterwards.
  for (const NamedField& f : kRecord)
    out.WriteUnt64(f.field == &H::headerCrc64 ? 0 : this->*f.field);
}

void QVDwgR21FileHeader::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"QVDwgR21FileHeader");
  if (!node)
    return;
  for (const NamedField& f : kRecord) {
    // The filer takes signed values, so a word with its top bit set, as a CRC may have, appears
    // negative.
    int64_t value = static_cast<int64_t>(this->*f.field);
    node->WriteInt64(value, f.name, -1, false);
  }
}
