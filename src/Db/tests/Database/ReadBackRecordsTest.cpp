// Every record of a saved drawing, read back, compared with the drawing it
// was saved from: each record that comes back otherwise, or not at all, is
// one the save names, and none that it names comes back the same. Over the
// shared drawings and over drawings made to hold what they lack (optional
// groups away from their defaults, support/MadeDrawings.h).
#include <QV/Db/DbDatabase.h>

#include "QvPython.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/MadeDrawings.h"
#include "support/RecordsReadBack.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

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
  qvtest::RecordsReadBack records(source, dir);
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    records.expectBackOrNamed(form);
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
