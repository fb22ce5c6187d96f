// A drawing's records as its R2018 DXF file holds them, beside the same
// records of a save of it read back and written so again: how each came
// back and whether the save named it, as the per-record read-back compares
// them (handles the save makes pair by content).
#pragma once

#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QVDbDatabase;

namespace qvtest {

struct RecordBack {
  Back back = Back::kNotBack;
  bool named = false;
  // The first difference of a record that came back otherwise.
  std::string difference;
};

class SavedRecords {
 public:
  // Writes the drawing's own R2018 DXF file into `folder`.
  SavedRecords(QVDbDatabase& source, const std::filesystem::path& folder);

  // The drawing saved in the form and read back: each record of the
  // drawing's file below the first handle the save makes, by handle. A
  // save or read that fails fails the test and gives none.
  std::map<std::uint64_t, RecordBack> through(const SaveForm& form);
  // The record of the drawing's file.
  const DxfRecord* record(std::uint64_t handle) const;
  // Through every save form, the records (handle, label) the save names
  // though they come back the same, or does not name though they come back
  // otherwise, or that are not in the drawing's file: one line each; empty
  // when every save names exactly those that come back otherwise.
  std::string namingMismatches(const std::vector<std::pair<std::uint64_t, std::string>>& records);

 private:
  QVDbDatabase& m_source;
  std::filesystem::path m_folder;
  std::uint64_t m_firstMade = 0;
  std::map<std::uint64_t, DxfRecord> m_expected;
};

}  // namespace qvtest
