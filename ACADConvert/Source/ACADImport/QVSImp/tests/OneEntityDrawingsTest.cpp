// The shared one-entity sample drawings import into one Tarven object of the
// entity's own kind, the same in every version the sample is saved in.
#include "ImpApp.h"
#include "support/ImportFixture.h"

#include <QvTestData.h>

#include <sstream>

namespace {

struct Sample {
  // The file name of the sample in each version's folder.
  const char* file;
  // What the saved Tarven document calls the object.
  const char* kind;
};

std::ostream& operator<<(std::ostream& os, const Sample& s) { return os << s.file; }

std::vector<qvtest::Drawing> versionsOf(const std::string& file) {
  const std::string tail = "/" + file;
  std::vector<qvtest::Drawing> found = qvtest::drawingCases([&](const qvtest::Drawing& d) {
    return d.type == "DWG" && d.path.size() > tail.size() &&
           d.path.compare(d.path.size() - tail.size(), tail.size(), tail) == 0;
  });
  return found;
}

class OneEntityDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<Sample> {
 protected:
  // The lines of the objects of that kind in the document saved from the drawing.
  std::vector<std::string> objectsOf(const qvtest::Drawing& d, const std::string& kind) {
    const std::string full = d.fullPath();
    const std::wstring target = wpath("out.frw");
    std::remove(path("out.frw").c_str());
    int result = -1;
    {
      ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
      EXPECT_NO_THROW(result = converter->Convert(std::wstring(full.begin(), full.end()), target, 7, true));
    }
    EXPECT_EQ(result, 1);
    std::vector<std::string> objects;
    std::istringstream lines(readBytes(path("out.frw")));
    const std::string marker = " " + kind + " U ";
    for (std::string line; std::getline(lines, line);)
      if (line.find(marker) != std::string::npos)
        objects.push_back(line.substr(line.find(' ') + 1));
    return objects;
  }
};

TEST_P(OneEntityDrawings, OneObjectOfItsKindInEveryVersion) {
  const Sample& sample = GetParam();
  const std::vector<qvtest::Drawing> drawings = versionsOf(sample.file);
  QV_REQUIRE_DRAWING(drawings.front());
  std::vector<std::string> first;
  for (const qvtest::Drawing& d : drawings) {
    SCOPED_TRACE(d.folder + "/" + d.path);
    const std::vector<std::string> objects = objectsOf(d, sample.kind);
    EXPECT_EQ(objects.size(), 1u);
    if (first.empty())
      first = objects;
    else
      EXPECT_EQ(objects, first);
  }
}

const Sample kSamples[] = {
    {"Spline.dwg", "Curve"},
};

INSTANTIATE_TEST_SUITE_P(Samples, OneEntityDrawings, ::testing::ValuesIn(kSamples), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

}  // namespace
