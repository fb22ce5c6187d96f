// Every shared drawing saved as DWG (AC1014, AC1015, AC1018, AC1032) and DXF
// (AC1015, AC1018, AC1032), one save after the other, and read back: every
// object of the drawing read is in each save under its handle, with its
// extended data, those the file held without their owner too. What a version's file cannot hold is left out by the rules
// of HeldObjects, each with its reason; anything else missing is a loss, also
// in the saves after an older one, which must leave the drawing as it was.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/HeldObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::Held;
using qvtest::allObjects;
using qvtest::leftOutBy;

struct Save {
  const char* name;
  bool dxf;
  int version;
  const char* label;
};

const Save kSaves[] = {
    {"saved14.dwg", false, 21, "DWG AC1014"}, {"saved15.dwg", false, 23, "DWG AC1015"},
    {"saved18.dwg", false, 25, "DWG AC1018"}, {"saved32.dwg", false, 33, "DWG AC1032"},
    {"saved15.dxf", true, 23, "DXF AC1015"},  {"saved18.dxf", true, 25, "DXF AC1018"},
    {"saved32.dxf", true, 33, "DXF AC1032"},
};

class SaveKeepsObjects : public qvtest::DrawingSaves {
 protected:
  SaveKeepsObjects() : DrawingSaves("qv_save_keeps_objects_") {}
};

TEST_P(SaveKeepsObjects, EveryObjectReadIsInEachSaveWithItsExtendedData) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << read;
  std::set<std::uint64_t> straysRead;
  const std::map<std::uint64_t, Held> before = allObjects(source, &straysRead);
  for (const Save& save : kSaves) {
    SCOPED_TRACE(save.label);
    const std::filesystem::path saved = dir / save.name;
    const auto release = static_cast<QVDB::AcDbDwgVersion>(save.version);
    const QVDB::ErrorStatus status = save.dxf ? source.dxfOut(saved.wstring().c_str(), 16, release)
                                              : source.saveAs(saved.wstring().c_str(), false, release, nullptr);
    // An R14 name that another record of the table already has: the
    // conversion of such a name is not implemented, and the save is refused
    // before the file is made.
    if (save.version == 21 && !save.dxf && status == QVDB::eNotImplementedYet) {
      EXPECT_FALSE(std::filesystem::exists(saved));
      continue;
    }
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus back = status == QVDB::eOk ? copy.ReadFile(saved.wstring().c_str()) : status;
    if (back != QVDB::eOk && back != QVDB::eDwgNeedsRecovery) {
      ADD_FAILURE() << "the save answers " << status << ", its read " << back;
      continue;
    }
    std::set<std::uint64_t> strays;
    const std::map<std::uint64_t, Held> after = allObjects(copy, &strays);
    // An object is written with its owner or not at all; what the drawing
    // read held without its owner stays so.
    std::ostringstream written;
    for (std::uint64_t handle : strays)
      if (straysRead.count(handle) == 0)
        written << std::hex << std::uppercase << handle << " ";
    EXPECT_TRUE(written.str().empty()) << "written without their owners: " << written.str();
    std::map<std::string, int> lost;
    std::ostringstream first;
    int shown = 0;
    for (const auto& [handle, held] : before) {
      const auto found = after.find(handle);
      if (found == after.end()) {
        if (leftOutBy(held, save.dxf, save.version) != nullptr)
          continue;
        ++lost[held.kind];
        if (++shown <= 8)
          first << "  " << std::hex << std::uppercase << handle << " " << held.kind << " (owner " << held.owner
                << ")\n";
        continue;
      }
      for (const auto& [app, items] : held.xdata) {
        const auto kept = found->second.xdata.find(app);
        if (kept == found->second.xdata.end() || kept->second != items) {
          ++lost[held.kind + " extended data of " + app];
          if (++shown <= 8)
            first << "  " << std::hex << std::uppercase << handle << " " << held.kind << ": " << app << "\n"
                  << items << "  saved as\n"
                  << (kept == found->second.xdata.end() ? std::string("  (none)\n") : kept->second);
        }
      }
    }
    std::ostringstream summary;
    for (const auto& [kind, count] : lost)
      summary << "  " << kind << " " << count << "\n";
    EXPECT_TRUE(lost.empty()) << "lost by class:\n" << summary.str() << "the first:\n" << first.str();
    // A save that left out what it should have kept says so.
    if (!lost.empty()) {
      EXPECT_NE(status, QVDB::eOk);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, SaveKeepsObjects,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
