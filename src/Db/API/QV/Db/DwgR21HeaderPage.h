// The header page of an R2007 file: 0x400 bytes at file offset 0x80 (and a
// copy at the end of the file) that carry the file header record,
// Reed-Solomon coded in three interleaved blocks and protected by CRC-64
// values, followed by filler and the check data. The R2007 file manager
// reads and writes its header page through these operations.
#pragma once

#include <QV/Base/DwgVersion.h>

#include <cstdint>

class IQVDbRWFileBuf;
class QVDbR21Compressor;
class QVDwgR21CheckData;
class QVDwgR21FileHeader;
class QVDwgR21Random;
class QVRSCoder;

class QVDwgR21HeaderPage {
 public:
  static constexpr uint32_t OFFSET = 0x80;
  static constexpr uint32_t SIZE = 0x400;
  // Every page offset of the file counts from here.
  static constexpr uint32_t PAGES_START = OFFSET + SIZE;
  // Three code blocks of 255 bytes, interleaved.
  static constexpr uint32_t BLOCKS = 3;
  static constexpr uint32_t CODED_SIZE = BLOCKS * 255;
  static constexpr uint32_t CHECK_DATA_OFFSET = 0x3D8;
  // Sequence CRC, key, data CRC and the two lengths before the header data.
  static constexpr uint32_t PRE_HEADER_SIZE = 32;

  // Decodes a header page of SIZE bytes, the AC701a form when beta is set;
  // coder is the 239-byte system coder. Fills header (the map seeds
  // gathered) and check, and returns normally only when every CRC matches;
  // otherwise throws logic_error "CRC does not match." (sequence, data or
  // record CRC) or "Invalid input." (impossible lengths). The check data are
  // taken as stored, not verified. header is changed only on success.
  static void Decode(const uint8_t* page, bool beta, const QVRSCoder& coder, QVDbR21Compressor& compressor,
                     QVDwgR21FileHeader& header, QVDwgR21CheckData& check);

  // Codes header into a page of SIZE bytes. Scatters the two map seeds and
  // crcSeed into the header with draws of random, initialises check with
  // crcSeedValue, computes headerCrc64 and takes every filler byte from the
  // random block.
  static void Encode(QVDwgR21FileHeader& header, QVDwgR21CheckData& check, QVDwgR21Random& random,
                     uint64_t crcSeedValue, const QVRSCoder& coder, QVDbR21Compressor& compressor,
                     uint8_t* page);

  // The manager's header page read: the version selects the record form
  // (below AC1021 the AC701a one); the page is read at OFFSET and decoded,
  // and the header's sizes, counts and offsets are checked against the file
  // (CheckAgainstFile). A file too short for the page throws logic_error
  // ".dwg file needs recovery".
  static void Load(IQVDbRWFileBuf& file, QVDB::AcDbDwgVersion version, const QVRSCoder& coder,
                   QVDbR21Compressor& compressor, QVDwgR21FileHeader& header, QVDwgR21CheckData& check);

  // Throws logic_error ".dwg file needs recovery" when a value of header
  // that the maps' read relies on cannot hold for a file of fileLength
  // bytes: the file size, the place of the header page's copy and of the
  // pages map, the stored and uncompressed sizes and copy counts of the two
  // maps, the page count and the largest page id.
  static void CheckAgainstFile(const QVDwgR21FileHeader& header, uint64_t fileLength);

  // Bytes that a system page of sizeCompr stored bytes (uncompressed
  // sizeSrc) in factor copies occupies in the file, when it fits into room
  // bytes; otherwise throws logic_error ".dwg file needs recovery". Also
  // refused: no stored bytes, no copy, stored data longer than the
  // uncompressed ones, uncompressed data beyond 32 bits.
  static uint64_t SystemPageExtent(uint64_t sizeCompr, uint64_t sizeSrc, uint64_t factor, uint64_t room);

  // The manager's header page write, after all pages and both maps: sets
  // header2Offset and fileSize from the file's length L, encodes the page,
  // appends it at L and writes it again at OFFSET.
  static void Write(IQVDbRWFileBuf& file, QVDwgR21FileHeader& header, QVDwgR21CheckData& check,
                    QVDwgR21Random& random, uint64_t crcSeedValue, const QVRSCoder& coder,
                    QVDbR21Compressor& compressor);
};
