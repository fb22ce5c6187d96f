// The fixture of tests that save the shared drawings: the engine's classes
// registered and a temporary folder of the process for the saved files,
// removed afterwards.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QVDbDatabase;

namespace qvtest {

// A save of a drawing: DWG or DXF (16 decimals) of a version, named for
// the test's trace.
struct SaveForm {
  const char* name;
  bool dxf;
  int version;
};
// Every form a drawing saves in: DWG of the six versions written, DXF of
// the seven.
inline constexpr SaveForm kEverySaveForm[] = {
    {"DWG AC1014", false, 21}, {"DWG AC1015", false, 23}, {"DWG AC1018", false, 25}, {"DWG AC1024", false, 29},
    {"DWG AC1027", false, 31}, {"DWG AC1032", false, 33}, {"DXF R14", true, 21},     {"DXF R2000", true, 23},
    {"DXF R2004", true, 25},   {"DXF R2007", true, 27},   {"DXF R2010", true, 29},   {"DXF R2013", true, 31},
    {"DXF R2018", true, 33},
};
// `db` saved in the form as `file`; the save's status.
QVDB::ErrorStatus saveIn(QVDbDatabase& db, const SaveForm& form, const std::filesystem::path& file);
// A file in `folder` that a save writes whole and then cannot put in
// place: the save's new file is gone from its name when it is to take the
// file's place (the seam of saves, QvSaveSeam.h).
std::filesystem::path unplaceableFile(const std::filesystem::path& folder, const std::string& extension);

class DrawingSaves : public ::testing::TestWithParam<Drawing> {
 protected:
  // `prefix` names the folder, so that test programs running at once keep
  // apart.
  explicit DrawingSaves(const char* prefix) : m_prefix(prefix) {}
  void SetUp() override;
  void TearDown() override;

  // The DWG versions a drawing goes through: AC1032, AC1018 too for a
  // drawing last saved as R2004 or before, and AC1015 too for one last
  // saved as R2000 or before.
  static std::vector<int> saveVersions(QVDbDatabase& source);
  // `source` saved as DWG of the version into the folder, and the file read
  // back into `copy`; a failing save or read is fatal.
  void saveAndReadBack(QVDbDatabase& source, int version, QVDbDatabase& copy);
  // The same under the file name `name`: a DXF file (16 decimals) for a
  // name ending in ".dxf", else a DWG file.
  void saveAndReadBack(QVDbDatabase& source, const std::string& name, int version, QVDbDatabase& copy);
  // `source` saved in the form into the folder ("saved.dwg" or
  // "saved.dxf") and read back into `copy`: false for an R14 save refused
  // before the file is made (two records of a table would share a name),
  // and for a save or read that fails, which fails the test.
  bool saveAndReadBack(QVDbDatabase& source, const SaveForm& form, QVDbDatabase& copy);

  std::filesystem::path dir;

 private:
  std::string m_prefix;
};

// Saves whose XML objects are compared: the layouts are not drawn, which
// also leaves the texts' stored extents as read until the save.
class UndrawnDrawingSaves : public DrawingSaves {
 protected:
  using DrawingSaves::DrawingSaves;
  void SetUp() override;
  void TearDown() override;
};

// The lines of an object's XML form (as the recording filer gives them)
// less the values a DWG file of `version` does not hold, which a read of it
// takes as that version's defaults: a leader's annotation size after 27,
// its by-block colour after 21, an entity's transparency before 24, the
// knots' tolerance of a spline kept by its fit data.
std::vector<std::string> withoutValuesDwgLacks(std::vector<std::string> form, int version);

// The lines of an object's XML form with the references to the objects
// `absent` names made null, as a file writes its references to what it
// leaves out. The object's own handle stays.
std::vector<std::string> withReferencesNull(std::vector<std::string> form,
                                            const std::function<bool(std::uint64_t)>& absent);

}  // namespace qvtest
