// The records of two R2018 DXF files a drawing writes, compared record by
// record: the file of a drawing and the file of its read-back from a save,
// so that what a save changes shows in the records that differ. Records
// pair by handle; the handles a save makes for its file (from the first
// handle the drawing had not given out) pair one to one by content, as the
// next-file comparison pairs them. A group that names a record by its name
// (a layer, a linetype, a block) compares the record named, so that a
// record renamed by the save is the record that differs, not every entity
// on it.
#pragma once

#include "support/DxfText.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

struct DxfRecord {
  std::string type;
  std::vector<DxfGroup> groups;
};

// The codes whose values are handles: a record's own, references, and
// those of extended data.
bool isHandleCode(int code);
// The codes whose values are reals.
bool isRealCode(int code);

// The records of the TABLES, BLOCKS, ENTITIES and OBJECTS sections by their
// handle (group 5, or 105 of a dimension style), each without its group 0.
std::map<std::uint64_t, DxfRecord> dxfRecordsOf(const std::string& text);

// How a record of the drawing came back.
enum class Back { kSame, kOtherwise, kNotBack };

class DxfRecordComparison {
 public:
  // `numbersToDigits`: the read-back went through a DXF file, which holds
  // a real number to its 16 significant digits.
  DxfRecordComparison(const std::map<std::uint64_t, DxfRecord>& expected,
                      const std::map<std::uint64_t, DxfRecord>& actual, std::uint64_t firstMade,
                      bool numbersToDigits);

  // How the record of `handle` came back, and the first difference in
  // `difference`: the groups of a record the read-back does not hold
  // (left out by the save) and the keys of dictionary entries of them are
  // left out of the comparison, since no record can list what the file
  // leaves out.
  Back back(std::uint64_t handle, std::string* difference = nullptr);
  // The records of the read-back under a handle below the first made that
  // the drawing's file does not hold.
  std::vector<std::uint64_t> added() const;
  // Brings the groups of both records of a type to the form in which they
  // compare, for what a save writes otherwise by rule: called with the
  // groups of the drawing's record (`actual` false) and of the read-back's.
  using Prescribed = std::function<void(const std::string& type, std::vector<DxfGroup>& groups, bool actual)>;
  void setPrescribed(Prescribed prescribed) { m_prescribed = std::move(prescribed); }

 private:
  bool sameValue(const std::string& type, const DxfGroup& want, const DxfGroup& got);
  bool pairMade(const std::string& expected, const std::string& actual);
  // The handle of the record a name names in its file, 0 for none.
  std::uint64_t named(bool actual, const std::string& type, int code, const std::string& name) const;
  // The groups of a record as they are compared: without the references
  // of an `expected` record to what the read-back does not hold, a proxy's
  // data chunks joined and cut to their bit count, a field's text pieces
  // joined, and the lists of reactors and block references in handle
  // order.
  // The keys of the dictionary entries an `expected` record loses go into
  // `goneKeys`; an `actual` record leaves out its entries of those keys.
  std::vector<DxfGroup> compared(const DxfRecord& record, bool actual, std::set<std::string>& goneKeys) const;

  const std::map<std::uint64_t, DxfRecord>& m_expected;
  const std::map<std::uint64_t, DxfRecord>& m_actual;
  std::uint64_t m_firstMade;
  bool m_numbersToDigits;
  std::map<std::string, std::string> m_forth;
  std::map<std::string, std::string> m_back;
  // Per file: table type and upper-cased name to handle.
  std::map<std::string, std::uint64_t> m_names[2];
  Prescribed m_prescribed;
};

}  // namespace qvtest
