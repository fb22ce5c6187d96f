// Every record of a saved drawing, read back, compared with the drawing it
// was saved from: each record that comes back otherwise, or not at all, is
// one the save names, and none that it names comes back the same.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/ByClass.h"
#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/HeldObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr qvtest::SaveForm kNext{"DXF R2018", true, 33};

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << value;
  return text.str();
}

class ReadBackRecords : public qvtest::DrawingSaves {
 protected:
  ReadBackRecords() : DrawingSaves("qv_read_back_records_") {}
};

TEST_P(ReadBackRecords, EveryRecordThatComesBackOtherwiseIsNamed) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  QV_READ_DRAWING_OR_SKIP(source, d);
  const std::uint64_t firstMade =
      static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&source)->handleTree()->nextHandle());
  ASSERT_EQ(qvtest::saveIn(source, kNext, dir / "first.dxf"), QVDB::eOk);
  const auto expected = qvtest::dxfRecordsOf(qvtest::readFile((dir / "first.dxf").string()));
  const std::map<std::uint64_t, qvtest::Held> held = qvtest::allObjects(source);
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    const std::filesystem::path file = dir / (form.dxf ? "saved.dxf" : "saved.dwg");
    const QVDB::ErrorStatus saved = qvtest::saveIn(source, form, file);
    if (form.version == 21 && saved == QVDB::eNotImplementedYet)
      continue;
    ASSERT_EQ(saved, QVDB::eOk);
    const QVDbSaveLosses named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    QVDbDatabase copy(false, true);
    ASSERT_TRUE(qvtest::readable(copy.ReadFile(file.wstring().c_str())));
    ASSERT_EQ(qvtest::saveIn(copy, kNext, dir / "back.dxf"), QVDB::eOk);
    const auto actual = qvtest::dxfRecordsOf(qvtest::readFile((dir / "back.dxf").string()));
    qvtest::DxfRecordComparison comparison(expected, actual, firstMade, form.dxf);
    const std::string ownLine = "\n      ";
    qvtest::ByClass unnamed(ownLine), namedSame(ownLine), lost(ownLine), added(ownLine);
    for (const auto& [handle, want] : expected) {
      if (handle >= firstMade)
        continue;
      std::string difference;
      const qvtest::Back back = comparison.back(handle, &difference);
      if (back == qvtest::Back::kNotBack) {
        // A record that the version's read takes into another state (the
        // drawing properties, the header) comes back as that, by its rule.
        const auto found = held.find(handle);
        const bool byRule = found != held.end() && qvtest::leftOutBy(found->second, form.dxf, form.version) != nullptr;
        if (!named.names(handle) && !byRule)
          lost.add(want.type, hex(handle));
        continue;
      }
      if (back == qvtest::Back::kOtherwise && !named.names(handle))
        unnamed.add(want.type, hex(handle) + " " + difference);
      if (back == qvtest::Back::kSame && named.names(handle))
        namedSame.add(want.type, hex(handle));
    }
    for (std::uint64_t handle : comparison.added())
      added.add(actual.at(handle).type, hex(handle));
    EXPECT_TRUE(unnamed.empty()) << "read back otherwise, unnamed:\n" << unnamed.text();
    EXPECT_TRUE(lost.empty()) << "not read back, unnamed:\n" << lost.text();
    EXPECT_TRUE(namedSame.empty()) << "named, read back the same:\n" << namedSame.text();
    EXPECT_TRUE(added.empty()) << "read back, not in the drawing:\n" << added.text();
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ReadBackRecords,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
