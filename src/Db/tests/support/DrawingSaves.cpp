/*
 * Saves drawings in a chosen format and version, reads them back, and adjusts recorded XML forms
 * to what a saved file can hold. DrawingSaves makes a folder for each process in SetUp, writes
 * there and removes it in TearDown; UndrawnDrawingSaves switches the svgExport option off in
 * between. The two functions at the end work on recorded lines alone, so that the forms before and
 * after a save can be compared.
 */
#include "support/DrawingSaves.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Logger/FileName.h>

#include "Database/DatabaseImpl.h"
#include "QvSaveSeam.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"

#include <algorithm>

#include <unistd.h>

namespace qvtest {

QVDB::ErrorStatus saveIn(QVDbDatabase& db, const SaveForm& form, const std::filesystem::path& file) {
  const auto version = static_cast<QVDB::AcDbDwgVersion>(form.version);
  const std::wstring name = QVFileName::fromPath(file);
  return form.dxf ? db.dxfOut(name.c_str(), 16, version) : db.saveAs(name.c_str(), false, version, nullptr);
}

// The path is registered with the seam here, so the call comes before the save, and the save has
// to use the returned path. The counter gives each call in the process its own name.
std::filesystem::path unplaceableFile(const std::filesystem::path& folder, const std::string& extension) {
  static unsigned made = 0;
  const std::filesystem::path file = folder / ("unplaceable-" + std::to_string(++made) + extension);
  qvtest_save_seam_fail_placing(file.c_str());
  return file;
}

void DrawingSaves::SetUp() {
  registerObjectClasses();
  // The process id keeps test programs with the same prefix apart when they run at once.
  dir = std::filesystem::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
}

void DrawingSaves::TearDown() { std::filesystem::remove_all(dir); }

void UndrawnDrawingSaves::SetUp() {
  DrawingSaves::SetUp();
  loadOptions("<config><svgExport enable=\"false\"/></config>");
}

// The option is set to true whatever it was before the test, and before the base class removes the
// folder.
void UndrawnDrawingSaves::TearDown() {
  loadOptions("<config><svgExport enable=\"true\"/></config>");
  DrawingSaves::TearDown();
}

std::vector<int> DrawingSaves::saveVersions(QVDbDatabase& source) {
  std::vector<int> versions = {33};
  // Files up to R2004 also go back to their own generation's forms, and
  // files up to R2000 to theirs.
  const int own = QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion();
  // The limits nest: a drawing last saved as 23 goes through 33, 25 and 23, one saved as 25
  // through 33 and 25, and one saved as 27 through 33 alone.
  if (own <= 25)
    versions.push_back(25);
  if (own <= 23)
    versions.push_back(23);
  return versions;
}

void DrawingSaves::saveAndReadBack(QVDbDatabase& source, int version, QVDbDatabase& copy) {
  saveAndReadBack(source, "saved" + std::to_string(version) + ".dwg", version, copy);
}

// The extension is compared exactly, so only a lower-case ".dxf" selects the DXF writer. The
// assertions leave just this function; a caller that must stop too has to check for a fatal
// failure itself.
void DrawingSaves::saveAndReadBack(QVDbDatabase& source, const std::string& name, int version,
                                   QVDbDatabase& copy) {
  const std::filesystem::path saved = dir / name;
  const auto release = static_cast<QVDB::AcDbDwgVersion>(version);
  const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                       ? source.dxfOut(saved.wstring().c_str(), 16, release)
                                       : source.saveAs(saved.wstring().c_str(), false, release, nullptr);
  ASSERT_EQ(status, QVDB::eOk);
  const QVDB::ErrorStatus read = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
}

bool DrawingSaves::saveAndReadBack(QVDbDatabase& source, const SaveForm& form, QVDbDatabase& copy) {
  // Each kind has one file name, so a later save in the same test replaces the earlier file.
  const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");
  const QVDB::ErrorStatus status = saveIn(source, form, file);
  // This one refusal returns false without failing the test, so the caller can skip the form.
  if (form.version == 21 && status == QVDB::eNotImplementedYet)
    return false;
  EXPECT_EQ(status, QVDB::eOk);
  // A failed save is not read back; its status stands in for the read's, and `copy` stays
  // untouched.
  const QVDB::ErrorStatus read = status == QVDB::eOk ? copy.ReadFile(file.wstring().c_str()) : status;
  EXPECT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  return read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery;
}

// For version 25 this drops the grid values and the by-block colour, and keeps the transparency
// and the annotation size. For version 33 the annotation size goes as well. The remaining lines
// keep their order.
std::vector<std::string> withoutValuesDwgLacks(std::vector<std::string> form, int version) {
  constexpr int kLastWithAnnotationSize = 27;
  constexpr int kLastWithByBlockColor = 21;
  // An entity's transparency comes with the colour of AC1018 records.
  constexpr int kFirstWithTransparency = 24;
  // A table's grid values as a file gave them (value flags and display
  // texts, values of cells without content): only an AC1021 file holds
  // them, older ones file no flags or display texts, newer ones no grid.
  constexpr int kFirstWithValueFlags = 26;
  constexpr int kLastWithGrid = 27;
  // rfind from position 0 can match only at the start of the line, so it tests the prefix without
  // searching further.
  const auto starts = [](const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; };
  // Looked up before any line is removed, since the knots' tolerance is dropped depending on
  // another line of the same form. The line's presence decides, not the number in it.
  const bool fitData =
      std::any_of(form.begin(), form.end(), [&](const std::string& line) { return starts(line, "WriteInt32 NumFitPoints="); });
  form.erase(std::remove_if(form.begin(), form.end(),
                            [&](const std::string& line) {
                              return (fitData && starts(line, "WriteDouble KnotsTol=")) ||
                                     ((version < kFirstWithValueFlags || version > kLastWithGrid) &&
                                      (starts(line, "child GridCellValues") || starts(line, "GridCellValues"))) ||
                                     (version > kLastWithByBlockColor && starts(line, "WriteUInt16 ByBlockColor=")) ||
                                     (version < kFirstWithTransparency && starts(line, "WriteUInt32 Transparency=")) ||
                                     (version > kLastWithAnnotationSize &&
                                      (starts(line, "WriteDouble AnnoHeight=") || starts(line, "WriteDouble AnnoWidth=")));
                            }),
             form.end());
  return form;
}

// If `absent` holds for 0x1F, "WriteDbHandle owner=0x1F soft" becomes "WriteDbHandle owner=0x0
// soft": the digits between "=0x" and the next space are replaced, and the text on both sides
// stays.
std::vector<std::string> withReferencesNull(std::vector<std::string> form,
                                            const std::function<bool(std::uint64_t)>& absent) {
  constexpr char kReference[] = "WriteDbHandle ";
  constexpr char kOwnHandle[] = "WriteDbHandle handle=";
  for (std::string& line : form) {
    const size_t value = line.find("=0x");
    // Lines of other kinds, the object's own handle and references without a hexadecimal value
    // pass unchanged.
    if (line.rfind(kReference, 0) != 0 || line.rfind(kOwnHandle, 0) == 0 || value == std::string::npos)
      continue;
    const size_t end = line.find(' ', value);
    // Without a space after the value `end` is npos, and substr then takes the rest of the line.
    // At least one hexadecimal digit has to follow "=0x", or std::stoull throws.
    const std::uint64_t handle = std::stoull(line.substr(value + 3, end - value - 3), nullptr, 16);
    // A reference that is null already stays as it is, and `absent` is not asked about it.
    if (handle != 0 && absent(handle))
      line = line.substr(0, value) + "=0x0" + (end == std::string::npos ? std::string() : line.substr(end));
  }
  return form;
}

}  // namespace qvtest
