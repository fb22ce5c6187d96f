// The shared one-entity sample drawings import into one Tarven object of the
// entity's own kind, the same in every version the sample is saved in.
#include "ImpApp.h"
#include "support/ImportFixture.h"

#include <QvTestData.h>

#include <gmk/GkCurve.h>
#include <gmk/Tape.h>

#include <cmath>
#include <memory>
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

// The kernel curve a saved curve object holds; null for none.
std::unique_ptr<GkCurve> savedCurve(const std::string& line) {
  const std::string key = " curve=\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos)
    return nullptr;
  const std::size_t begin = at + key.size(), end = line.find('"', begin);
  std::vector<unsigned char> bytes;
  for (std::size_t i = begin; i + 1 < end; i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(line.substr(i, 2), nullptr, 16)));
  reader in(bytes);
  std::unique_ptr<TapeBase> object(in.readOwnedObject());
  if (!in.good() || !dynamic_cast<GkCurve*>(object.get()))
    return nullptr;
  return std::unique_ptr<GkCurve>(dynamic_cast<GkCurve*>(object.release()));
}

// Equal objects, their curves alike within rounding: versions store the
// same geometry to the last bit or nearly so.
void expectSameObject(const std::string& line, const std::string& first) {
  const std::size_t cut = line.find(" curve=\"");
  EXPECT_EQ(line.substr(0, cut), first.substr(0, first.find(" curve=\"")));
  if (cut == std::string::npos)
    return;
  std::unique_ptr<GkCurve> a = savedCurve(line), b = savedCurve(first);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->Type(), b->Type());
  EXPECT_NEAR(a->GetTMin(), b->GetTMin(), 1e-9);
  EXPECT_NEAR(a->GetTMax(), b->GetTMax(), 1e-9);
  for (int i = 0; i <= 10; ++i) {
    const double t = a->GetTMin() + (a->GetTMax() - a->GetTMin()) * i / 10;
    const GkCartPoint p = a->PointOn(t), q = b->PointOn(t);
    EXPECT_LT(std::hypot(p.x - q.x, p.y - q.y), 1e-9) << t;
  }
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
    ASSERT_EQ(objects.size(), 1u);
    if (first.empty())
      first = objects;
    else
      expectSameObject(objects[0], first[0]);
  }
}

const Sample kSamples[] = {
    {"Spline.dwg", "Curve"}, {"Line.dwg", "Curve"},     {"Arc.dwg", "Curve"},
    {"circle.dwg", "Curve"}, {"Ellipse.dwg", "Curve"}, {"Point.dwg", "Point"},
};

INSTANTIATE_TEST_SUITE_P(Samples, OneEntityDrawings, ::testing::ValuesIn(kSamples), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

}  // namespace
