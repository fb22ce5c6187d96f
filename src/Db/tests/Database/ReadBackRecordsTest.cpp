// Every record of a saved drawing, read back, compared with the drawing it
// was saved from: each record that comes back otherwise, or not at all, is
// one the save names, and none that it names comes back the same. Over the
// shared drawings and over drawings made to hold what they lack (optional
// groups away from their defaults, support/MadeDrawings.h).
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvPython.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/ByClass.h"
#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/HeldObjects.h"
#include "support/MadeDrawings.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr qvtest::SaveForm kNext{"DXF R2018", true, 33};

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << value;
  return text.str();
}

// A shared drawing, or a drawing the test makes.
struct Source {
  qvtest::Drawing shared;
  const qvtest::MadeDrawing* made = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Source& source) {
  return source.made != nullptr ? out << *source.made : out << source.shared;
}

class ReadBackRecords : public ::testing::TestWithParam<Source> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }

  qvtest::TempDir folder;
  const std::filesystem::path dir = folder.path();
};

TEST_P(ReadBackRecords, EveryRecordThatComesBackOtherwiseIsNamed) {
  QVDbDatabase source(false, true);
  if (const qvtest::MadeDrawing* made = GetParam().made) {
    if (made->byEzdxf)
      QV_REQUIRE_EZDXF();
    const std::string path = qvtest::makeDrawing(*made, folder.path());
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(qvtest::readable(source.ReadFile(std::filesystem::path(path).wstring().c_str())));
  } else {
    const qvtest::Drawing& d = GetParam().shared;
    QV_REQUIRE_DRAWING(d);
    QV_READ_DRAWING_OR_SKIP(source, d);
  }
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

std::vector<Source> sharedDrawings() {
  std::vector<Source> sources;
  for (const qvtest::Drawing& d :
       qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; }))
    sources.push_back({d, nullptr});
  return sources;
}

std::vector<Source> madeDrawings() {
  std::vector<Source> sources;
  for (const qvtest::MadeDrawing& made : qvtest::madeDrawings())
    sources.push_back({qvtest::Drawing(), &made});
  return sources;
}

INSTANTIATE_TEST_SUITE_P(Shared, ReadBackRecords, ::testing::ValuesIn(sharedDrawings()),
                         [](const ::testing::TestParamInfo<Source>& info) {
                           return qvtest::DrawingName()({info.param.shared, info.index});
                         });
INSTANTIATE_TEST_SUITE_P(Made, ReadBackRecords, ::testing::ValuesIn(madeDrawings()),
                         [](const ::testing::TestParamInfo<Source>& info) { return info.param.made->name; });

}  // namespace
