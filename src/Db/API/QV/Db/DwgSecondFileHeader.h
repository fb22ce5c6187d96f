// QVDwgSecondFileHeader: the data of the second file header of an R14 to
// R2000 file. It repeats the file header and adds the handles a reader
// opens the drawing by, bit-coded and not aligned to bytes:
//
//   BL      its own file address (of its start sentinel)
//   6 RC    the version string
//   5 RC    zeros
//   RC      the maintenance release (the byte at 0x0B)
//   RC      1
//   BS      the writing application: its release in the low byte, its
//           maintenance in the high one (the bytes at 0x11 and 0x12)
//   RS      the code page
//   BS      the count of section records; each an RC number, a BL address
//           and a BL size, as the file header's locators
//   BS      the count of handle records; each an RC byte count, an RC
//           index (HandleIndex) and the handle's bytes, most significant
//           first
//
// filled up to whole bytes with one bits.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>
#include <string>
#include <vector>

class QVDwgSecondFileHeader {
 public:
  struct Section {
    std::uint8_t number = 0;
    std::int32_t address = 0;
    std::int32_t size = 0;
    bool operator==(const Section& other) const {
      return number == other.number && address == other.address && size == other.size;
    }
  };
  struct Handle {
    std::uint8_t index = 0;
    std::uint64_t value = 0;
    bool operator==(const Handle& other) const { return index == other.index && value == other.value; }
  };
  // What the handle records hold, by index: the handle seed, the control
  // objects of the tables and three dictionaries.
  enum HandleIndex : std::uint8_t {
    kHandleSeed = 0,
    kBlockTable,
    kLayerTable,
    kTextStyleTable,
    kLinetypeTable,
    kViewTable,
    kUcsTable,
    kViewportTable,
    kRegAppTable,
    kDimStyleTable,
    kViewportEntityTable,
    kNamedObjectsDictionary,
    kMLineStyleDictionary,
    kGroupDictionary,
    kHandleCount,
  };

  std::int32_t address = 0;
  std::string version;
  std::uint8_t maintenance = 0;
  std::uint16_t application = 0;
  std::uint16_t codePage = 0;
  std::vector<Section> sections;
  std::vector<Handle> handles;

  bool operator==(const QVDwgSecondFileHeader& other) const {
    return address == other.address && version == other.version && maintenance == other.maintenance &&
           application == other.application && codePage == other.codePage && sections == other.sections &&
           handles == other.handles;
  }

  // The data as a file holds it. A version string of another length than 6
  // is cut or filled with zeros.
  QVDB::BinaryData write() const;
  // Takes `data` apart; logic_error "R15: invalid second file header." when
  // a count is negative or more than the bits left can hold, or a handle is
  // longer than 8 bytes, and the stream's error when the data ends too soon.
  void read(const QVDB::BinaryData& data);
};
