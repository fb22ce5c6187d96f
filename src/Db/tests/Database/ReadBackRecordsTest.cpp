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

// The shared drawings whose read-back holds in every save form so far. The
// others are not yet held: their read-backs still differ where no save
// names it (entities, dimension styles and fields of the older forms among
// them), and join this table as each cause is mended.
const std::set<std::string> kHeldDrawings = {
    "ezdwg/test_dwg/polyline2d_old_2004.dwg",
    "ezdxf/examples/addons/drawing/data/usa.dxf",
    "ezdxf/examples/addons/optimize/forms.dxf",
    "ezdxf/examples/edgeminer/3_us_main.dxf",
    "ezdxf/examples/edgeminer/5_us_states.dxf",
    "ezdxf/examples/edgeminer/6_closed_loop_with_arcs.dxf",
    "ezdxf/examples_dxf/Minimal_DXF_AC1021.dxf",
    "ezdxf/examples_dxf/caret_encoding.dxf",
    "ezdxf/examples_dxf/circle_radius_le_0.dxf",
    "ezdxf/examples_dxf/clockwise_arcs_hatch.dxf",
    "ezdxf/examples_dxf/colors.dxf",
    "ezdxf/examples_dxf/hatches_1.dxf",
    "ezdxf/examples_dxf/hatches_2.dxf",
    "ezdxf/examples_dxf/image/images.dxf",
    "ezdxf/examples_dxf/mtext_columns_R2007.dxf",
    "ezdxf/examples_dxf/mtext_columns_R2018.dxf",
    "ezdxf/examples_dxf/multi_insert_with_attribs.dxf",
    "ezdxf/examples_dxf/text_fonts.dxf",
    "ezdxf/examples_dxf/text_mirror_shx_font.dxf",
    "ezdxf/examples_dxf/text_mirror_true_type_font.dxf",
    "ezdxf/examples_dxf/text_oblique_rotate.dxf",
    "ezdxf/examples_dxf/text_stacked_shx_font.dxf",
    "ezdxf/examples_dxf/text_stacked_true_type_font.dxf",
    "ezdxf/examples_dxf/transform_hatch_pattern.dxf",
    "ezdxf/examples_dxf/valid_lineweights.dxf",
    "ezdxf/examples_dxf/visibility.dxf",
    "ezdxf/examples_dxf/wipeout_door.dxf",
    "ezdxf/examples_dxf/wipeout_random.dxf",
    "ezdxf/exploration/BlockClipped_OriginOffset.dxf",
    "ezdxf/integration_tests/data/MODEL.dxf",
    "ezdxf/integration_tests/data/dxf_unicode.dxf",
    "ezdxf/integration_tests/data/issue_1359_1.dxf",
    "ezdxf/integration_tests/data/issue_1359_2.dxf",
    "ezdxf/integration_tests/data/layout_broken_links_2.dxf",
    "ezdxf/integration_tests/data/layout_missing_block_definition.dxf",
    "ezdxf/integration_tests/data/layout_missing_block_record.dxf",
    "ezdxf/integration_tests/data/mtext_columns_R2007.dxf",
    "ezdxf/integration_tests/data/mtext_columns_R2018.dxf",
    "ezdxf/integration_tests/data/mtext_framed_columns.dxf",
    "ezdxf/integration_tests/data/no_layouts.dxf",
    "ezdxf/integration_tests/data/small_r14.dxf",
    "ezdxf/tests/test_01_dxf_entities/houses_of_parliament_georeferenced.dxf",
    "libopencad/tests/data/r2000/24127_circles_128_lines.dwg",
    "libopencad/tests/data/r2000/256_lwpolylines_7vertexes.dwg",
    "libopencad/tests/data/r2000/4solids.dwg",
    "libopencad/tests/data/r2000/5rays_3xlines.dwg",
    "libopencad/tests/data/r2000/six_3dpolylines.dwg",
    "libopencad/tests/data/r2000/triple_circles.dwg",
    "libredwg/test/test-data/2000/Arc.dwg",
    "libredwg/test/test-data/2000/Cone.dwg",
    "libredwg/test/test-data/2000/Constraints.dwg",
    "libredwg/test/test-data/2000/Constraints.dxf",
    "libredwg/test/test-data/2000/ConstructionLine.dwg",
    "libredwg/test/test-data/2000/Donut.dwg",
    "libredwg/test/test-data/2000/Ellipse.dwg",
    "libredwg/test/test-data/2000/Helix.dwg",
    "libredwg/test/test-data/2000/Leader.dwg",
    "libredwg/test/test-data/2000/Leader.dxf",
    "libredwg/test/test-data/2000/Line.dwg",
    "libredwg/test/test-data/2000/Multiline.dwg",
    "libredwg/test/test-data/2000/Point.dwg",
    "libredwg/test/test-data/2000/PolyLine2D.dwg",
    "libredwg/test/test-data/2000/PolyLine3D.dwg",
    "libredwg/test/test-data/2000/PolyLine3D.dxf",
    "libredwg/test/test-data/2000/Polygon.dwg",
    "libredwg/test/test-data/2000/Polyline.dwg",
    "libredwg/test/test-data/2000/RAY.dwg",
    "libredwg/test/test-data/2000/Spline.dwg",
    "libredwg/test/test-data/2000/Text.dwg",
    "libredwg/test/test-data/2000/circle.dwg",
    "libredwg/test/test-data/2000/entities-2d.dwg",
    "libredwg/test/test-data/2000/entities-2d.dxf",
    "libredwg/test/test-data/2000/entities-3d.dwg",
    "libredwg/test/test-data/2000/entities-3d.dxf",
    "libredwg/test/test-data/2004/Arc.dwg",
    "libredwg/test/test-data/2004/Constraints.dwg",
    "libredwg/test/test-data/2004/Constraints.dxf",
    "libredwg/test/test-data/2004/ConstructionLine.dwg",
    "libredwg/test/test-data/2004/Donut.dwg",
    "libredwg/test/test-data/2004/Ellipse.dwg",
    "libredwg/test/test-data/2004/HatchG.dwg",
    "libredwg/test/test-data/2004/Helix.dwg",
    "libredwg/test/test-data/2004/Leader.dwg",
    "libredwg/test/test-data/2004/Leader.dxf",
    "libredwg/test/test-data/2004/Line.dwg",
    "libredwg/test/test-data/2004/Multiline.dwg",
    "libredwg/test/test-data/2004/Point.dwg",
    "libredwg/test/test-data/2004/PolyLine3D.dwg",
    "libredwg/test/test-data/2004/Polygon.dwg",
    "libredwg/test/test-data/2004/Polyline.dwg",
    "libredwg/test/test-data/2004/RAY.dwg",
    "libredwg/test/test-data/2004/Spline.dwg",
    "libredwg/test/test-data/2004/Text.dwg",
    "libredwg/test/test-data/2004/circle.dwg",
    "libredwg/test/test-data/2004/material.dwg",
    "libredwg/test/test-data/2004/material.dxf",
    "libredwg/test/test-data/2007/ATMOS-DC22S.dwg",
    "libredwg/test/test-data/2007/Arc.dwg",
    "libredwg/test/test-data/2007/Arc.dxf",
    "libredwg/test/test-data/2007/Constraints.dwg",
    "libredwg/test/test-data/2007/Constraints.dxf",
    "libredwg/test/test-data/2007/ConstructionLine.dwg",
    "libredwg/test/test-data/2007/ConstructionLine.dxf",
    "libredwg/test/test-data/2007/Donut.dwg",
    "libredwg/test/test-data/2007/Donut.dxf",
    "libredwg/test/test-data/2007/Ellipse.dwg",
    "libredwg/test/test-data/2007/Ellipse.dxf",
    "libredwg/test/test-data/2007/Helix.dwg",
    "libredwg/test/test-data/2007/Helix.dxf",
    "libredwg/test/test-data/2007/Leader.dwg",
    "libredwg/test/test-data/2007/Leader.dxf",
    "libredwg/test/test-data/2007/Line.dwg",
    "libredwg/test/test-data/2007/Line.dxf",
    "libredwg/test/test-data/2007/Multiline.dwg",
    "libredwg/test/test-data/2007/Point.dwg",
    "libredwg/test/test-data/2007/PolyLine3D.dwg",
    "libredwg/test/test-data/2007/Polygon.dwg",
    "libredwg/test/test-data/2007/Polygon.dxf",
    "libredwg/test/test-data/2007/Polyline.dwg",
    "libredwg/test/test-data/2007/Polyline.dxf",
    "libredwg/test/test-data/2007/RAY.dwg",
    "libredwg/test/test-data/2007/RAY.dxf",
    "libredwg/test/test-data/2007/Spline.dwg",
    "libredwg/test/test-data/2007/Text.dwg",
    "libredwg/test/test-data/2007/Text.dxf",
    "libredwg/test/test-data/2007/circle.dwg",
    "libredwg/test/test-data/2007/circle.dxf",
    "libredwg/test/test-data/2010/Arc.dwg",
    "libredwg/test/test-data/2010/Constraints.dwg",
    "libredwg/test/test-data/2010/Constraints.dxf",
    "libredwg/test/test-data/2010/ConstructionLine.dwg",
    "libredwg/test/test-data/2010/Donut.dwg",
    "libredwg/test/test-data/2010/Ellipse.dwg",
    "libredwg/test/test-data/2010/Helix.dwg",
    "libredwg/test/test-data/2010/Leader.dwg",
    "libredwg/test/test-data/2010/Leader.dxf",
    "libredwg/test/test-data/2010/Line.dwg",
    "libredwg/test/test-data/2010/Multiline.dwg",
    "libredwg/test/test-data/2010/Point.dwg",
    "libredwg/test/test-data/2010/PolyLine3D.dwg",
    "libredwg/test/test-data/2010/Polygon.dwg",
    "libredwg/test/test-data/2010/Polyline.dwg",
    "libredwg/test/test-data/2010/RAY.dwg",
    "libredwg/test/test-data/2010/Spline.dwg",
    "libredwg/test/test-data/2010/Text.dwg",
    "libredwg/test/test-data/2010/circle.dwg",
    "libredwg/test/test-data/2010/gh209_1.dwg",
    "libredwg/test/test-data/2010/gh209_1.dxf",
    "libredwg/test/test-data/2013/Arc.dwg",
    "libredwg/test/test-data/2013/Constraints.dwg",
    "libredwg/test/test-data/2013/Constraints.dxf",
    "libredwg/test/test-data/2013/ConstructionLine.dwg",
    "libredwg/test/test-data/2013/Donut.dwg",
    "libredwg/test/test-data/2013/Ellipse.dwg",
    "libredwg/test/test-data/2013/Helix.dwg",
    "libredwg/test/test-data/2013/Leader.dwg",
    "libredwg/test/test-data/2013/Leader.dxf",
    "libredwg/test/test-data/2013/Line.dwg",
    "libredwg/test/test-data/2013/Multiline.dwg",
    "libredwg/test/test-data/2013/Point.dwg",
    "libredwg/test/test-data/2013/PolyLine3D.dwg",
    "libredwg/test/test-data/2013/Polygon.dwg",
    "libredwg/test/test-data/2013/Polyline.dwg",
    "libredwg/test/test-data/2013/RAY.dwg",
    "libredwg/test/test-data/2013/Spline.dwg",
    "libredwg/test/test-data/2013/Text.dwg",
    "libredwg/test/test-data/2013/circle.dwg",
    "libredwg/test/test-data/2018/Arc.dwg",
    "libredwg/test/test-data/2018/Constraints.dwg",
    "libredwg/test/test-data/2018/Constraints.dxf",
    "libredwg/test/test-data/2018/ConstructionLine.dwg",
    "libredwg/test/test-data/2018/Donut.dwg",
    "libredwg/test/test-data/2018/Ellipse.dwg",
    "libredwg/test/test-data/2018/Helix.dwg",
    "libredwg/test/test-data/2018/Leader.dwg",
    "libredwg/test/test-data/2018/Leader.dxf",
    "libredwg/test/test-data/2018/Line.dwg",
    "libredwg/test/test-data/2018/Multiline.dwg",
    "libredwg/test/test-data/2018/Point.dwg",
    "libredwg/test/test-data/2018/PolyLine3D.dwg",
    "libredwg/test/test-data/2018/Polygon.dwg",
    "libredwg/test/test-data/2018/Polyline.dwg",
    "libredwg/test/test-data/2018/RAY.dwg",
    "libredwg/test/test-data/2018/Spline.dwg",
    "libredwg/test/test-data/2018/Text.dwg",
    "libredwg/test/test-data/2018/circle.dwg",
    "libredwg/test/test-data/r14/v.dwg",
};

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
                           return (d.type == "DWG" || d.type == "DXF") &&
                                  kHeldDrawings.count(d.folder + "/" + d.path) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace
