/*
 * Keeps the records of the drawing's own R2018 DXF file, taken once at construction, and sets
 * against them what each save form gives back. A pass through a form saves, reads into a second
 * database, writes R2018 DXF from that and notes for each record how it came back and whether the
 * save named it. The mismatch report runs this for every form and turns disagreements between the
 * two notes into text.
 */
#include "support/SavedRecords.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvXmlFiles.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

namespace qvtest {

namespace {

constexpr SaveForm kNext{"DXF R2018", true, 33};

}  // namespace

SavedRecords::SavedRecords(QVDbDatabase& source, const std::filesystem::path& folder)
    : m_source(source), m_folder(folder) {
  // Read before the save below, which may make objects of its own; `through` leaves out records
  // from this handle upward.
  m_firstMade = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&source)->handleTree()->nextHandle());
  const std::filesystem::path first = folder / "records_first.dxf";
  EXPECT_EQ(saveIn(source, kNext, first), QVDB::eOk);
  m_expected = dxfRecordsOf(readFile(first.string()));
}

// The pointer leads into the stored map, which is not changed after construction, so it holds as
// long as this object does. An unknown handle gives null.
const DxfRecord* SavedRecords::record(std::uint64_t handle) const {
  const auto found = m_expected.find(handle);
  return found != m_expected.end() ? &found->second : nullptr;
}

std::map<std::uint64_t, RecordBack> SavedRecords::through(const SaveForm& form) {
  std::map<std::uint64_t, RecordBack> back;
  const std::filesystem::path file = m_folder / (form.dxf ? "records_saved.dxf" : "records_saved.dwg");
  const QVDB::ErrorStatus saved = saveIn(m_source, form, file);
  EXPECT_EQ(saved, QVDB::eOk) << form.name;
  // The empty map makes namingMismatches write a line for every record asked about under this
  // form.
  if (saved != QVDB::eOk)
    return back;
  const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&m_source)->saveLosses();
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus read = copy.ReadFile(file.wstring().c_str());
  EXPECT_TRUE(readable(read)) << form.name << ": " << read;
  if (!readable(read))
    return back;
  const std::filesystem::path next = m_folder / "records_back.dxf";
  EXPECT_EQ(saveIn(copy, kNext, next), QVDB::eOk);
  const std::map<std::uint64_t, DxfRecord> actual = dxfRecordsOf(readFile(next.string()));
  DxfRecordComparison comparison(m_expected, actual, m_firstMade, form.dxf);
  for (const auto& entry : m_expected) {
    if (entry.first >= m_firstMade)
      continue;
    RecordBack& r = back[entry.first];
    r.back = comparison.back(entry.first, &r.difference);
    r.named = named.names(entry.first);
  }
  return back;
}

std::string SavedRecords::namingMismatches(const std::vector<std::pair<std::uint64_t, std::string>>& records) {
  std::string lines;
  for (const SaveForm& form : kEverySaveForm) {
    const std::map<std::uint64_t, RecordBack> back = through(form);
    for (const auto& [handle, label] : records) {
      // This also catches a handle at or above the first one a save makes, since `through` gives
      // no entry for it.
      const auto found = back.find(handle);
      if (found == back.end())
        lines += std::string(form.name) + " " + label + ": not in the drawing's file\n";
      else if (found->second.named && found->second.back == Back::kSame)
        lines += std::string(form.name) + " " + label + ": named, comes back the same\n";
      else if (!found->second.named && found->second.back != Back::kSame)
        lines += std::string(form.name) + " " + label + ": unnamed, comes back otherwise: " +
                 found->second.difference + "\n";
    }
  }
  return lines;
}

}  // namespace qvtest
