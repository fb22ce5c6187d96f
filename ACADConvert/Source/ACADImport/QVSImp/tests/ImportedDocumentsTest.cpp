// What the import writes of every shared drawing, read back from the
// written document and held against the drawing's model space: each entity
// becomes what it draws, in the order of the drawing, every piece it draws
// lies inside what it became (no loose objects, no empty macros), solids,
// regions and surfaces become macros of their edges, and texts of one look
// share one text style.
#include "ImpApp.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"
#include "support/WrittenDocument.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/InitApp.h>

#include <QvLogCapture.h>
#include <QvTestData.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What an entity of a kind may become on the sheet (the kinds without a
// converter of their own become one macro of what they draw).
const std::map<std::string, std::set<std::string>>& sheetKinds() {
  static const std::map<std::string, std::set<std::string>> kinds = {
      {"AcDbLine", {"Curve", "LineSegment"}},
      {"AcDbArc", {"Curve"}},
      {"AcDbCircle", {"Curve"}},
      {"AcDbEllipse", {"Curve"}},
      {"AcDbSpline", {"Curve"}},
      {"AcDbHelix", {"Curve"}},
      {"AcDbPoint", {"Point"}},
      {"AcDbPolyline", {"Curve", "Macro", "Colouring", "Hatch"}},
      {"AcDb2dPolyline", {"Curve", "Macro", "Colouring", "Hatch"}},
      {"AcDb3dPolyline", {"Curve", "Macro"}},
      {"AcDbText", {"DrawingText", "Colouring", "Macro"}},
      {"AcDbAttributeDefinition", {"DrawingText", "Colouring", "Macro"}},
      {"AcDbMText", {"DrawingText", "Colouring", "Macro"}},
      {"AcDbBlockReference", {"Macro", "Insertion"}},
      {"AcDbMInsertBlock", {"Macro", "Insertion"}},
      {"AcDbHatch", {"Hatch", "Colouring", "Macro"}},
      {"AcDbSolid", {"Colouring", "Macro", "Curve"}},
      {"AcDbTrace", {"Colouring", "Macro", "Curve"}},
      {"AcDbFace", {"Macro", "Curve"}},
      {"AcDbMline", {"Multiline", "Macro"}},
      {"AcDbXline", {"Line", "Curve"}},
      {"AcDbRay", {"Curve", "Macro"}},
      {"AcDbRasterImage", {"Raster"}},
      {"AcDbWipeout", {"Colouring"}},
      {"AcDbTable", {"Table", "Macro"}},
      {"AcDbFcf", {"Tolerance", "Macro"}},
      {"AcDbLeader", {"Leader", "Tolerance", "Macro"}},
      {"AcDbMLeader", {"Leader", "Macro"}},
      {"AcDbRotatedDimension", {"LineDimension", "Macro"}},
      {"AcDbAlignedDimension", {"LineDimension", "Macro"}},
      {"AcDb2LineAngularDimension", {"AngleDimension", "Macro"}},
      {"AcDb3PointAngularDimension", {"AngleDimension", "Macro"}},
      {"AcDbRadialDimension", {"RadialDimension", "Macro"}},
      {"AcDbDiametricDimension", {"DiametralDimension", "Macro"}},
      {"AcDbOrdinateDimension", {"Macro"}},
      {"AcDbViewport", {"Macro", "Curve"}},
      {"AcDbShape", {"Insertion", "Macro"}},
  };
  return kinds;
}

// The kinds whose shape is an ACIS body; each draws the body's edges.
bool drawsEdges(const std::string& kind) {
  static const std::set<std::string> kinds = {
      "AcDb3dSolid",         "AcDbRegion",          "AcDbBody",          "AcDbSurface",
      "AcDbExtrudedSurface", "AcDbLoftedSurface",   "AcDbRevolvedSurface", "AcDbSweptSurface",
      "AcDbPlaneSurface",    "AcDbNurbSurface",
  };
  return kinds.count(kind) != 0;
}

struct ModelEntity {
  std::string kind;
  std::uint64_t handle = 0;
};

// The entities the import said it made nothing of (by handle): they take
// no object of the sheet.
std::set<std::uint64_t> madeNothing() { return imptest::handlesLoggedWith(": not converted ("); }

// Model space as the walk hands it over: visible entities, without the
// annotations of leaders (their leaders convert them).
std::vector<ModelEntity> modelSpace(const std::string& path, QVDB::ErrorStatus& status) {
  std::vector<ModelEntity> found;
  for (const imptest::ShownEntity& entity : imptest::shownModelSpace(path, status))
    found.push_back({std::string(entity.kind.begin(), entity.kind.end()), entity.handle});
  return found;
}

std::vector<qvtest::Drawing> drawingsOf(const std::string& folder) {
  return qvtest::drawingCases([&folder](const qvtest::Drawing& d) {
    return (d.type == "DWG" || d.type == "DXF") && (d.missing || d.folder == folder);
  });
}

class ImportedDocuments : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// The look of a user text style as written: its name (which carries the
// drawing's font), its font and its paragraph, without its number.
std::string styleLook(const imptest::WrittenDocument& document, const imptest::WrittenRecord& style) {
  std::string look;
  for (const auto& [key, value] : style.values)
    if (key != "number")
      look += key + "=" + value + " ";
  for (const imptest::WrittenRecord* font : document.ofType("TextFont"))
    if (font->ref("style") == style.number)
      for (const auto& [key, value] : font->values)
        if (key != "style")
          look += "font." + key + "=" + value + " ";
  return look;
}

TEST_P(ImportedDocuments, EveryEntityBecomesWhatItDraws) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDB::ErrorStatus status = QVDB::eOk;
  const std::vector<ModelEntity> entities = modelSpace(d.fullPath(), status);
  const std::string full = d.fullPath();
  const std::wstring source(full.begin(), full.end());
  qvtest::clearLoggedLines();
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(converter->Convert(source, wpath("out.frw"), d.type == "DXF" ? 3 : 7, false));
  }
  const std::set<std::uint64_t> nothing = madeNothing();
  const bool old = d.type == "DWG" && d.version < "AC1014";
  imptest::WrittenDocument document;
  const bool written = document.read(path("out.frw").string());
  if (status != QVDB::eOk || old) {
    EXPECT_FALSE(written);
    return;
  }
  ASSERT_TRUE(written);

  // Every macro holds what its entity drew.
  const auto held = document.macroObjects();
  for (const imptest::WrittenRecord* macro : document.ofType("Macro"))
    EXPECT_TRUE(held.count(macro->number) && !held.at(macro->number).empty())
        << "empty macro #" << macro->number;

  // The sheet shows, in the drawing's order, at most one object an entity,
  // of a kind the entity may become.
  const std::vector<const imptest::WrittenRecord*> sheet = document.sheetObjects();
  std::size_t next = 0;
  std::map<std::string, int> unconverted;
  for (const ModelEntity& entity : entities) {
    if (nothing.count(entity.handle)) {
      EXPECT_FALSE(drawsEdges(entity.kind)) << entity.kind << " " << std::hex << entity.handle << " made nothing";
      ++unconverted[entity.kind];
      continue;
    }
    if (drawsEdges(entity.kind)) {
      // Solids, regions and surfaces draw their edges: one macro of curves.
      const imptest::WrittenRecord* made = next < sheet.size() ? sheet[next] : nullptr;
      EXPECT_TRUE(made && made->type == "Macro") << entity.kind << " " << next << ": no macro of its edges";
      if (made && made->type == "Macro")
        for (std::size_t member : held.count(made->number) ? held.at(made->number) : std::vector<std::size_t>()) {
          const imptest::WrittenRecord* piece = document.find(member);
          EXPECT_TRUE(piece && piece->type == "Curve") << entity.kind << " macro #" << made->number << " holds #"
                                                       << member << " " << (piece ? piece->type : "?");
        }
    }
    if (next == sheet.size())
      break;
    const auto rule = sheetKinds().find(entity.kind);
    const std::set<std::string> macroOnly = {"Macro"};
    const std::set<std::string>& allowed = rule == sheetKinds().end() ? macroOnly : rule->second;
    if (allowed.count(sheet[next]->type))
      ++next;
    else
      ++unconverted[entity.kind];
  }
  std::ostringstream loose;
  for (std::size_t i = next; i < sheet.size(); ++i)
    loose << " #" << sheet[i]->number << " " << sheet[i]->type;
  std::ostringstream none;
  for (const auto& [kind, count] : unconverted)
    none << " " << kind << " x" << count;
  EXPECT_EQ(next, sheet.size()) << sheet.size() - next << " objects of no entity of the drawing:" << loose.str()
                                << "; entities that made nothing:" << none.str();

  // Texts of one look share one style.
  std::map<std::string, std::size_t> looks;
  for (const imptest::WrittenRecord* style : document.ofType("TextStyle")) {
    if (std::stoi(style->values.at("number")) < 0x4000)
      continue;
    const auto [at, fresh] = looks.emplace(styleLook(document, *style), style->number);
    EXPECT_TRUE(fresh) << "text styles #" << at->second << " and #" << style->number << " look alike";
  }
}

#define QV_DRAWING_GROUP(name, folder)                                                                  \
  INSTANTIATE_TEST_SUITE_P(name, ImportedDocuments, ::testing::ValuesIn(drawingsOf(folder)), \
                           [](const auto& info) { return info.param.testName(); })

QV_DRAWING_GROUP(Ezdxf, "ezdxf");
QV_DRAWING_GROUP(Libredwg, "libredwg");
QV_DRAWING_GROUP(Libopencad, "libopencad");
QV_DRAWING_GROUP(Ezdwg, "ezdwg");

// A wipeout hides what lies under its frame: a colouring in Tarven's
// background colour, one a wipeout.
class Wipeouts : public imptest::ImportTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Wipeouts, EachBecomesAColouringOfTheBackgroundColour) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.missing || d.path.find(GetParam()) != std::string::npos; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  QVDB::ErrorStatus status = QVDB::eOk;
  std::size_t wipeouts = 0;
  for (const ModelEntity& entity : modelSpace(found[0].fullPath(), status))
    wipeouts += entity.kind == "AcDbWipeout" ? 1 : 0;
  ASSERT_GT(wipeouts, 0u);
  qvtest::clearLoggedLines();
  const std::string full = found[0].fullPath();
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_EQ(converter->Convert(std::wstring(full.begin(), full.end()), wpath("out.frw"), 3, false), 1);
  }
  imptest::WrittenDocument document;
  ASSERT_TRUE(document.read(path("out.frw").string()));
  std::size_t backgroundColoured = 0;
  // Those of model space lie on the sheet, those of blocks in their macros.
  for (const imptest::WrittenRecord* colouring : document.sheetObjects())
    if (colouring->type == "Colouring" && colouring->values.at("color") == "4261412864" &&
        colouring->values.count("boundaryCurves"))
      ++backgroundColoured;
  EXPECT_EQ(backgroundColoured, wipeouts) << ::testing::PrintToString(qvtest::loggedLines("import"));
}

INSTANTIATE_TEST_SUITE_P(Shared, Wipeouts, ::testing::Values("wipeout_door.dxf", "wipeout_random.dxf"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

}  // namespace
