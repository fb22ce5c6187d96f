// The shared one-entity sample drawings import into one Tarven object of the
// entity's own kind, the same in every version the sample is saved in.
#include "ImpApp.h"
#include "support/ImportFixture.h"
#include "support/ModelFixture.h"
#include "support/ModelSpace.h"
#include "support/SavedCurve.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/InitApp.h>

#include <QvTestData.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

struct Sample {
  // The file name of the sample in each version's folder.
  const char* file;
  // What the saved Tarven document calls the object.
  const char* kind;
  // How the 3D back end records it; null when a model takes none.
  const char* model;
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

// Equal objects, their curves alike within rounding: versions store the
// same geometry to the last bit or nearly so.
void expectSameObject(const std::string& line, const std::string& first) {
  const std::size_t cut = line.find(" curve=\"");
  EXPECT_EQ(line.substr(0, cut), first.substr(0, first.find(" curve=\"")));
  if (cut == std::string::npos)
    return;
  std::unique_ptr<GkCurve> a = imptest::savedCurve(line), b = imptest::savedCurve(first);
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

class SavedObjects : public imptest::ImportTest {
 protected:
  // The lines of the objects of that kind in the document saved from the drawing.
  std::vector<std::string> objectsOf(const qvtest::Drawing& d, const std::string& kind) {
    return objectsOf(d.fullPath(), d.type == "DXF" ? 3 : 7, kind);
  }
  std::vector<std::string> objectsOf(const std::string& full, int command, const std::string& kind) {
    const std::wstring target = wpath("out.frw");
    std::remove(path("out.frw").c_str());
    int result = -1;
    {
      ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
      EXPECT_NO_THROW(result = converter->Convert(std::wstring(full.begin(), full.end()), target, command, true));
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

class OneEntityDrawings : public SavedObjects, public ::testing::WithParamInterface<Sample> {};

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

// Read into a 3D model instead, each sample is one object of the back end
// in the model's composite (a spline makes none in a model).
class OneEntityModels : public imptest::ModelTest, public ::testing::WithParamInterface<Sample> {
 protected:
  // The records of the model's composite itself, not of composites inside.
  std::vector<std::string> modelObjects(const std::string& drawing) {
    const std::wstring target = wpath("model.a3d");
    std::remove(path("model.a3d").c_str());
    settings_->SetOutFileName(target);
    EXPECT_TRUE(reading_->ReadAcadFileTo3D(std::wstring(drawing.begin(), drawing.end()), target, false));
    std::vector<std::string> objects;
    std::istringstream lines(readBytes(path("model.a3d")));
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
        objects.push_back(line.substr(2));
    return objects;
  }
};

TEST_P(OneEntityModels, OneBackEndObjectInEveryVersion) {
  const Sample& sample = GetParam();
  const std::vector<qvtest::Drawing> drawings = versionsOf(sample.file);
  QV_REQUIRE_DRAWING(drawings.front());
  for (const qvtest::Drawing& d : drawings) {
    SCOPED_TRACE(d.folder + "/" + d.path);
    const std::vector<std::string> objects = modelObjects(d.fullPath());
    if (!sample.model) {
      EXPECT_TRUE(objects.empty()) << objects.front();
      continue;
    }
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].rfind(sample.model, 0), 0u) << objects[0];
  }
}

const Sample kSamples[] = {
    {"Spline.dwg", "Curve", nullptr},      {"Line.dwg", "Curve", "curve3d "},    {"Arc.dwg", "Curve", "curve3d "},
    {"circle.dwg", "Curve", "curve3d "}, {"Ellipse.dwg", "Curve", "curve3d "}, {"Point.dwg", "Point", "point "},
};

std::string sampleName(const ::testing::TestParamInfo<Sample>& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Samples, OneEntityDrawings, ::testing::ValuesIn(kSamples), sampleName);
INSTANTIATE_TEST_SUITE_P(Samples, OneEntityModels, ::testing::ValuesIn(kSamples), sampleName);

// The lines, arcs and circles of model space that have a length: a line
// shorter than the sheet's least length is none.
int curvesWithLength(const std::string& path) {
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return -1;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return -1;
  int count = 0;
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    QVRxObject* object = id.openObject(QVDB::kForRead);
    if (auto* line = dynamic_cast<QVDbLine*>(object))
      count += line->startPoint().distanceTo(line->endPoint()) >= 1e-4 ? 1 : 0;
    else if (auto* arc = dynamic_cast<QVDbArc*>(object))
      count += arc->radius() > 0 ? 1 : 0;
    else if (auto* circle = dynamic_cast<QVDbCircle*>(object))
      count += circle->radius() > 0 ? 1 : 0;
  }
  return count;
}

class CurveDrawings : public SavedObjects, public ::testing::WithParamInterface<std::string> {};

// Every line, arc and circle with a length is one curve; circles of no
// radius make nothing and break nothing.
TEST_P(CurveDrawings, EachCurveWithALengthIsOneCurve) {
  const std::string full = qvtest::drawingsDir() + "/" + GetParam();
  if (!imptest::fs::exists(full)) {
    if (qvtest::underCi())
      FAIL() << full << " missing";
    GTEST_SKIP() << full << " missing";
  }
  const int expected = curvesWithLength(full);
  ASSERT_GE(expected, 0);
  const bool dxf = full.compare(full.size() - 4, 4, ".dxf") == 0;
  EXPECT_EQ(int(objectsOf(full, dxf ? 3 : 7, "Curve").size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Shared, CurveDrawings,
                         ::testing::Values("ezdxf/examples/edgeminer/1_polylines.dxf",
                                           "ezdxf/examples/edgeminer/2_polylines.dxf",
                                           "ezdxf/examples/edgeminer/4_world.dxf",
                                           "ezdxf/examples/edgeminer/6_closed_loop_with_arcs.dxf",
                                           "ezdxf/examples_dxf/circle_radius_le_0.dxf",
                                           "libopencad/tests/data/r2000/24127_circles_128_lines.dwg"),
                         [](const auto& info) {
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

}  // namespace
