// A drawing saved in a form, the file read back, and its records, written
// as R2018 DXF, compared with the drawing's own R2018 DXF file: each record
// that comes back otherwise, or not at all, is one the save names, and none
// that it names comes back the same.
#pragma once

#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/HeldObjects.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

class QVDbDatabase;
struct QVDbSaveLosses;

namespace qvtest {

class RecordsReadBack {
 public:
  // The drawing's file of `source`, written into `dir`, which the saves
  // use too.
  RecordsReadBack(QVDbDatabase& source, std::filesystem::path dir);

  // The records of the drawing's file by handle.
  const std::map<std::uint64_t, DxfRecord>& first() const { return m_first; }

  // The drawing saved in the form and read back, the rule checked over
  // every record (a failing save or read fails the test); `more` is then
  // given the comparison of the read-back and what the save named. An R14
  // save refused before the file is made checks nothing.
  using More = std::function<void(DxfRecordComparison&, const QVDbSaveLosses&)>;
  void expectBackOrNamed(const SaveForm& form, const More& more = More());

 private:
  QVDbDatabase& m_source;
  std::filesystem::path m_dir;
  std::uint64_t m_firstMade;
  std::map<std::uint64_t, DxfRecord> m_first;
  std::map<std::uint64_t, Held> m_held;
};

}  // namespace qvtest
