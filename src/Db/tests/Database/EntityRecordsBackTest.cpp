// Entities of outside drawings whose state an older form cannot hold: the
// record read back from the save, both written as R2018 DXF, differs exactly
// when the save names the entity; the same entity through a form that holds
// the state comes back the same, unnamed.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

constexpr qvtest::SaveForm kNext{"DXF R2018", true, 33};

struct EntityCase {
  const char* folder;
  const char* path;
  std::uint64_t handle;
  const char* form;
  // The version of the form holds what the entity holds.
  bool kept;
  const char* what;
};

const EntityCase kCases[] = {
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x23F, "DWG AC1014", false, "a dimension's measurement"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x23F, "DXF R14", false, "a dimension's measurement"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x23F, "DWG AC1015", true, "a dimension's measurement"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x158, "DWG AC1014", false, "a multileader's style"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x158, "DWG AC1015", true, "a multileader's style"},
    {"libredwg", "test/test-data/2000/TS1.dwg", 0x21D, "DWG AC1018", false, "a solid's history"},
    {"libredwg", "test/test-data/2000/TS1.dwg", 0x21D, "DWG AC1024", true, "a solid's history"},
    {"libredwg", "test/test-data/example_2004.dwg", 0x41B, "DWG AC1014", false, "a sequence end's plot style"},
    {"libredwg", "test/test-data/example_2004.dwg", 0x41B, "DWG AC1015", true, "a sequence end's plot style"},
    {"libredwg", "test/test-data/example_2000.dwg", 0x8F, "DXF R2004", false, "a polyline's material"},
    {"libredwg", "test/test-data/example_2000.dwg", 0x8F, "DXF R2007", true, "a polyline's material"},
    {"ezdxf", "docs/source/tutorials/src/geo/Graz_10km_3m.dxf", 0xA2, "DXF R14", false, "an image's reactor"},
    {"ezdxf", "docs/source/tutorials/src/geo/Graz_10km_3m.dxf", 0xA2, "DXF R2000", true, "an image's reactor"},
    {"ezdxf", "examples_dxf/hatches_1.dxf", 0x248, "DWG AC1015", false, "a solid fill's gradient settings"},
    {"ezdxf", "examples_dxf/hatches_1.dxf", 0x248, "DWG AC1018", true, "a solid fill's gradient settings"},
    // The lock flag travels in extended data whose application an R14 DXF
    // file names in capitals.
    {"ezdxf", "examples_dxf/text.dxf", 0x757, "DXF R14", true, "an attribute's lock flag"},
    {"ezdxf", "examples_dxf/text.dxf", 0x747, "DXF R14", true, "an attribute definition's lock flag"},
    {"libredwg", "test/test-data/2004/material.dwg", 0x2C7, "DWG AC1014", false, "a viewport's render mode"},
    {"libredwg", "test/test-data/2004/material.dwg", 0x2C7, "DWG AC1015", true, "a viewport's render mode"},
    {"libredwg", "test/test-data/2004/material.dwg", 0x2C7, "DXF R14", false, "a viewport's render mode"},
    {"libredwg", "test/test-data/2000/PolyLine2D.dxf", 0x359, "DWG AC1014", false, "a proxy entity's release"},
    {"libredwg", "test/test-data/2000/PolyLine2D.dxf", 0x359, "DWG AC1015", true, "a proxy entity's release"},
    // An R14 DXF record has no group for the release: its read takes the
    // file's.
    {"libredwg", "test/test-data/r14/Leader.dwg", 0x81A, "DXF R14", false, "a proxy object's release"},
    {"libredwg", "test/test-data/r14/Leader.dwg", 0x81A, "DXF R2000", true, "a proxy object's release"},
    // An R14 DXF begin of the model space block has an empty path.
    {"libredwg", "test/test-data/2000/PolyLine2D.dxf", 0x20, "DXF R14", false, "a model space block's path"},
    {"libredwg", "test/test-data/2000/PolyLine2D.dxf", 0x20, "DXF R2000", true, "a model space block's path"},
    // An R14 record takes its layout from the layout's link to its block.
    {"ezdxf", "integration_tests/data/layout_broken_links.dxf", 0x2F, "DWG AC1014", false, "a block's layout"},
    {"ezdxf", "integration_tests/data/layout_broken_links.dxf", 0x2F, "DWG AC1015", true, "a block's layout"},
    // A layout block's scaling has no place before AC1024; another block's
    // travels in a data dictionary the read takes out again.
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x17, "DWG AC1015", false, "a layout block's scaling"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x17, "DXF R2004", false, "a layout block's scaling"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x17, "DWG AC1024", true, "a layout block's scaling"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x72, "DWG AC1018", true, "a block's scaling"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg", 0x72, "DXF R2007", true, "a block's scaling"},
    // An R14 layer holds no plot style: the read gives the default one.
    {"ezdxf", "examples_dxf/image/viewports.dxf", 0x58D, "DWG AC1014", false, "a layer's plot style"},
    {"ezdxf", "examples_dxf/image/viewports.dxf", 0x58D, "DXF R14", false, "a layer's plot style"},
    {"ezdxf", "examples_dxf/image/viewports.dxf", 0x58D, "DWG AC1015", true, "a layer's plot style"},
    // Saved graphics go into a version older than the proxy's data.
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x28A, "DWG AC1015", true, "a proxy entity's graphics"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x28A, "DWG AC1024", true, "a proxy entity's graphics"},
    // The column section a file gave a text is what an older file's load
    // takes the columns from.
    {"ezdxf", "examples_dxf/image/images.dxf", 0xAE, "DWG AC1024", false, "a text's column section"},
    {"ezdxf", "examples_dxf/image/images.dxf", 0xAE, "DWG AC1032", true, "a text's column section"},
    {"ezdxf", "examples_dxf/columns_R2007.dxf", 0x82, "DWG AC1014", false, "a text's columns of no height"},
    {"ezdxf", "examples_dxf/columns_R2007.dxf", 0x82, "DWG AC1024", true, "a text's columns of no height"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x169, "DWG AC1014", false, "a block begin's lineweight"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x169, "DWG AC1015", true, "a block begin's lineweight"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x16C, "DWG AC1014", false, "a block end's lineweight"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x16C, "DWG AC1015", true, "a block end's lineweight"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x4FC, "DWG AC1014", false, "a block's description"},
    // The record of that block: the begin shows the description.
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x4DD, "DWG AC1014", true, "a block of a description"},
    // A DWG read keeps an annotative text's own defined height, which a
    // record before AC1021 has no place for.
    {"libredwg", "test/test-data/2013/gh44-error.dwg", 0x1C37, "DWG AC1018", false, "a text's defined height"},
    {"libredwg", "test/test-data/2013/gh44-error.dwg", 0x1C37, "DWG AC1024", true, "a text's defined height"},
    // A DXF read before R2018 gives an annotative text the extents of its
    // default scale's data.
    {"libredwg", "test/test-data/2013/gh44-error.dwg", 0xCDE, "DXF R2000", false, "an annotative text's extents"},
    {"libredwg", "test/test-data/2013/gh44-error.dwg", 0xCDE, "DXF R2013", false, "an annotative text's extents"},
    {"libredwg", "test/test-data/2013/gh44-error.dwg", 0xCDE, "DWG AC1015", true, "an annotative text's extents"},
    // What refers to the proxies an R14 file leaves out.
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0x9933, "DWG AC1014", false, "an evaluation graph's node"},
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0x9933, "DWG AC1015", true, "an evaluation graph's node"},
    // A dynamic block that a save makes anonymous: its true name comes back
    // from an R14 DXF file too, whose extended data name it in capitals.
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0x9931, "DXF R14", true, "a dynamic block's name"},
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0x993A, "DXF R14", true, "a dynamic block's begin"},
    {"libredwg", "test/test-data/2000/TS1.dwg", 0x2A6, "DXF R14", false, "an xrecord's proxy"},
    {"libredwg", "test/test-data/2000/TS1.dwg", 0x2A6, "DXF R2000", true, "an xrecord's proxy"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x5DE, "DWG AC1014", false, "a hatch's boundary objects"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x5DE, "DWG AC1015", true, "a hatch's boundary objects"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x415, "DXF R14", false, "a draw-order table's entries"},
    {"libredwg", "test/test-data/2013/gh109_1.dwg", 0x415, "DXF R2000", true, "a draw-order table's entries"},
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0xBB63, "DXF R14", false, "a constraint's measurement"},
    // The read of an older file takes the dimension on the constraint layer
    // as a constraint before the layer's own load names it so: the
    // measurement is not computed anew.
    {"libredwg", "test/test-data/2018/Dynblocks.dwg", 0xBB63, "DXF R2000", true, "a constraint's measurement"},
};

void PrintTo(const EntityCase& c, std::ostream* out) { *out << c.path << " " << std::hex << c.handle << " " << c.form; }

const qvtest::SaveForm* formNamed(const char* name) {
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm)
    if (std::strcmp(form.name, name) == 0)
      return &form;
  return nullptr;
}

class EntityRecordsBack : public ::testing::TestWithParam<EntityCase> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_entity_records_back_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(EntityRecordsBack, ComesBackOrIsNamed) {
  const EntityCase& c = GetParam();
  SCOPED_TRACE(std::string(c.path) + " " + c.form + ": " + c.what);
  const auto drawings = qvtest::drawingCases([&](const qvtest::Drawing& d) { return d.folder == c.folder && d.path == c.path; });
  ASSERT_FALSE(drawings.empty());
  QV_REQUIRE_DRAWING(drawings.front());
  const qvtest::SaveForm* form = formNamed(c.form);
  ASSERT_NE(form, nullptr);
  QVDbDatabase source(false, true);
  ASSERT_TRUE(qvtest::readable(qvtest::readDrawing(source, drawings.front())));
  const auto firstMade = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&source)->handleTree()->nextHandle());
  ASSERT_EQ(qvtest::saveIn(source, kNext, dir / "first.dxf"), QVDB::eOk);
  const auto expected = qvtest::dxfRecordsOf(qvtest::readFile((dir / "first.dxf").string()));
  ASSERT_EQ(expected.count(c.handle), 1u);
  const std::filesystem::path file = dir / (form->dxf ? "saved.dxf" : "saved.dwg");
  ASSERT_EQ(qvtest::saveIn(source, *form, file), QVDB::eOk);
  const bool named = QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(c.handle);
  QVDbDatabase copy(false, true);
  ASSERT_TRUE(qvtest::readable(copy.ReadFile(file.wstring().c_str())));
  ASSERT_EQ(qvtest::saveIn(copy, kNext, dir / "back.dxf"), QVDB::eOk);
  const auto actual = qvtest::dxfRecordsOf(qvtest::readFile((dir / "back.dxf").string()));
  qvtest::DxfRecordComparison comparison(expected, actual, firstMade, form->dxf);
  std::string difference;
  const qvtest::Back back = comparison.back(c.handle, &difference);
  EXPECT_EQ(back == qvtest::Back::kSame, c.kept) << difference;
  EXPECT_EQ(named, back != qvtest::Back::kSame) << difference;
}

std::string caseName(const ::testing::TestParamInfo<EntityCase>& info) {
  std::string name = std::to_string(info.index) + "_" + info.param.form;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shared, EntityRecordsBack, ::testing::ValuesIn(kCases), caseName);

}  // namespace
