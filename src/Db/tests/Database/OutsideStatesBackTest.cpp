// States outside writers put in their files, each in a small drawing that
// ezdxf writes (tests/common/state_drawings.py), what ezdxf cannot write
// added through the engine (support/StateDrawings.h): the first read holds
// the state as the file gave it, and every save keeps the record where its
// form holds the state and names it where it cannot, with the rule of the
// per-record read-back over every record of the drawing.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Logger/FileName.h>

#include "QvPython.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordsReadBack.h"
#include "support/StateDrawings.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct StateCase {
  // The drawing of state_drawings.py; it names the records of the state.
  const char* drawing;
  const char* what;
  // Groups each record holds after the first read, as "code value".
  std::vector<const char*> held;
  // The forms whose record cannot hold the state: the record comes back
  // otherwise, and the save names it. From every other form it comes back
  // the same.
  std::vector<const char*> lostIn;
  // What ezdxf cannot write, made in the drawing read: the handles of the
  // records that hold it.
  std::vector<std::uint64_t> (*made)(QVDbDatabase&) = nullptr;
};

std::vector<std::uint64_t> doorGraph(QVDbDatabase& db) { return qvtest::dynamicBlockGraph(db, L"DOOR"); }

const StateCase kCases[] = {
    {"block_marker_colours",
     "a block begin's and end's true colour and transparency",
     {"62 193", "420 10175212", "440 33554661"},
     {"DWG AC1014", "DWG AC1015", "DXF R14", "DXF R2000"}},
    // The older DXF files hold no material at all.
    {"material_by_block", "an entity's ByBlock and global material", {}, {"DXF R14", "DXF R2000", "DXF R2004"}},
    {"multileader_true_colours",
     "a multileader's, its text's and its style's true colours",
     {"91 -1027028792"},
     {"DWG AC1014", "DWG AC1015", "DXF R14"}},
    // Records before AC1024 hold no leader line's own properties.
    {"multileader_line_colour",
     "a leader line's own colour",
     {"92 -1027028792"},
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DXF R14", "DXF R2000", "DXF R2004", "DXF R2007"}},
    {"mpolygon_fill",
     "an MPOLYGON's fill colour, boundary flags and two-colour gradient",
     {"63 7", "92 3", "452 0"},
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DWG AC1024", "DWG AC1027", "DWG AC1032", "DXF R14", "DXF R2000"}},
    {"light_true_colour",
     "a light's true colour",
     {"63 7", "421 10175212"},
     {"DWG AC1014", "DWG AC1015", "DXF R14", "DXF R2000"}},
    {"viewport_status", "a viewport's status flag 16384", {"90 16384"}, {"DWG AC1014", "DXF R14"}},
    // An R14 DXF file holds the record's name in capitals.
    {"active_vport_flags",
     "the active viewport record's flags",
     {"70 3"},
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DWG AC1024", "DWG AC1027", "DWG AC1032", "DXF R14"}},
    // Files up to AC1018 hold no hidden layers: the save shows them.
    {"hidden_layer",
     "a layer hidden by its leading \"*\"",
     {"2 *temporary_system_cameras_layer"},
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DXF R14", "DXF R2000", "DXF R2004"}},
    {"ole_frame", "an OLE frame's output quality", {"73 2"}, {"DWG AC1014", "DXF R14"}},
    {"table_style_flags", "a table style's bit flags", {"71 3"}, {"DWG AC1024", "DWG AC1027", "DWG AC1032"}},
    // The older records keep them in the round-trip record their read
    // takes them from.
    {"view_visual_styles", "a view's visual style and render mode", {"348 2F"}, {}},
    // DWG records before AC1027 hold fit data without the spline's flags.
    {"closed_fit_splines",
     "a closed periodic fit spline",
     {"70 1067"},
     {"DWG AC1014", "DWG AC1015", "DWG AC1018", "DWG AC1024"}},
    {"layer_plot_style_without_default",
     "a layer's plot style of a dictionary without a default",
     {"390 13"},
     {"DWG AC1014", "DXF R14"}},
    // The older files hold no nodes of the graph: the reference comes back
    // as none.
    {"dynamic_block", "an evaluation graph's node", {"95 1"}, {"DWG AC1014", "DXF R14"}, doorGraph},
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.drawing; }

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

bool holds(const qvtest::DxfRecord& record, const std::string& group) {
  const size_t blank = group.find(' ');
  const int code = std::atoi(group.substr(0, blank).c_str());
  const std::string value = group.substr(blank + 1);
  return std::any_of(record.groups.begin(), record.groups.end(),
                     [&](const qvtest::DxfGroup& g) { return g.code == code && trimmed(g.value) == value; });
}

class OutsideStatesBack : public ::testing::TestWithParam<StateCase> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_outside_states_back_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(OutsideStatesBack, KeptWhereTheFormHoldsThemNamedWhereNot) {
  QV_REQUIRE_EZDXF();
  const StateCase& c = GetParam();
  SCOPED_TRACE(std::string(c.drawing) + ": " + c.what);
  const std::filesystem::path drawing = dir / (std::string(c.drawing) + ".dxf");
  const std::vector<std::string> printed =
      qvtest::pythonOutput("import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')",
                           {QV_STATE_DRAWINGS, c.drawing, drawing.string()});
  std::vector<std::uint64_t> handles;
  for (const std::string& line : printed)
    handles.push_back(std::strtoull(line.c_str(), nullptr, 16));
  QVDbDatabase source(false, true);
  ASSERT_TRUE(qvtest::readable(source.ReadFile(QVFileName::fromPath(drawing).c_str())));
  if (c.made != nullptr)
    for (std::uint64_t handle : c.made(source))
      handles.push_back(handle);
  ASSERT_FALSE(handles.empty());
  qvtest::RecordsReadBack records(source, dir);
  for (std::uint64_t handle : handles) {
    const auto found = records.first().find(handle);
    ASSERT_NE(found, records.first().end()) << std::hex << handle;
    for (const char* group : c.held)
      EXPECT_TRUE(holds(found->second, group)) << "first read of " << std::hex << handle << " lacks " << group;
  }
  for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
    SCOPED_TRACE(form.name);
    const bool lost = std::any_of(c.lostIn.begin(), c.lostIn.end(),
                                  [&](const char* name) { return std::string(name) == form.name; });
    records.expectBackOrNamed(form, [&](qvtest::DxfRecordComparison& comparison, const QVDbSaveLosses&) {
      for (std::uint64_t handle : handles) {
        std::string difference;
        const qvtest::Back back = comparison.back(handle, &difference);
        EXPECT_EQ(back != qvtest::Back::kSame, lost) << std::hex << handle << " " << difference;
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OutsideStatesBack, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.drawing); });

}  // namespace
