// A drawing read into a Tarven 3D model: the back end told about the import,
// model space walked into it, and the model document completed, written and
// shown; reads that cannot make a model make nothing.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ImpConverterProperty.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ModelFixture.h"

#include <tvhost/Host.h>

#include <gmk/Math.h>

namespace {

class ReadTo3D : public imptest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    drawing_ = imptest::saveLines(path("lines.dxf"), 3);
  }
  // The model events, in order.
  static std::vector<std::string> modelEvents() {
    std::vector<std::string> events;
    for (const std::string& event : tvhost::Events())
      if (event.rfind("a3d-", 0) == 0)
        events.push_back(event.substr(0, event.find(' ')));
    return events;
  }

  imptest::fs::path drawing_;
};

TEST_F(ReadTo3D, AModelIsCompletedWrittenAndShown) {
  settings_->SetStitch3D(false);
  settings_->SetScale3D(2.5);
  settings_->SetOutFileName(wpath("model.a3d"));
  tvhost::TakeEvents();
  ASSERT_TRUE(reading_->ReadAcadFileTo3D(drawing_.wstring(), wpath("model.a3d"), false));
  const std::vector<std::string> order = {"a3d-new", "a3d-complete", "a3d-save", "a3d-show"};
  EXPECT_EQ(modelEvents(), order);
  const std::string model = readBytes(path("model.a3d"));
  EXPECT_NE(model.find("property document=\"lines.dxf\" file=\"" + drawing_.string() +
                       "\" origin=(0,0,0) assembling=1"),
            std::string::npos)
      << model;
  EXPECT_NE(model.find("stitch off\nfactor 2.5\n"), std::string::npos) << model;
  // Model space is one composite named after the output file.
  EXPECT_NE(model.find("name=\"model\""), std::string::npos) << model;
}

TEST_F(ReadTo3D, ReadsThatCannotMakeAModelMakeNothing) {
  const struct {
    const char* what;
    bool to3D;
    std::wstring input;
    std::wstring target;
  } cases[] = {
      {"a 2D import", false, drawing_.wstring(), wpath("model.a3d")},
      {"no input", true, L"", wpath("model.a3d")},
      {"a target without a folder", true, drawing_.wstring(), L"model.a3d"},
      {"a drawing that does not read", true, wpath("missing.dxf"), wpath("model.a3d")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings_->SetReadingTo3D(c.to3D);
    tvhost::TakeEvents();
    EXPECT_FALSE(reading_->ReadAcadFileTo3D(c.input, c.target, false));
    EXPECT_TRUE(modelEvents().empty());
    EXPECT_FALSE(imptest::fs::exists(path("model.a3d")));
  }
}

// The back end's view of the import: one file read whole into one
// assembly at the identity placement, steps by the kernel's sag.
TEST(ImpConverterPropertyTest, AnswersWhatTheBackEndAsks) {
  ImpConverterProperty property("a.dxf", "/x/a.dxf");
  EXPECT_EQ(property.GetDocumentName(), "a.dxf");
  EXPECT_EQ(property.FullFilePath(), "/x/a.dxf");
  EXPECT_TRUE(property.IsAssembling());
  EXPECT_FALSE(property.IsFileAscii());
  EXPECT_FALSE(property.IsOutOnlySurfaces());
  EXPECT_TRUE(property.GetIoPermission(3));
  std::string value = "kept";
  EXPECT_FALSE(property.GetPropertyString("any", value));
  EXPECT_EQ(value, "kept");
  double precision = 0.5;
  EXPECT_FALSE(property.EnableAutoStitch(precision));
  EXPECT_EQ(precision, 0.5);
  const GkPlacement3D origin = property.GetOriginLocation();
  EXPECT_EQ(origin.GetOrigin().x, 0);
  EXPECT_EQ(origin.GetAxisX().x, 1);
  EXPECT_EQ(origin.GetAxisY().y, 1);
  EXPECT_EQ(origin.GetAxisZ().z, 1);
  EXPECT_TRUE(property.CanShowMessages());
  EXPECT_EQ(property.StepData().stepType, 1);
  EXPECT_EQ(property.StepData().sag, double(Math::visualSag));
  EXPECT_EQ(property.StepData().angle, double(Math::deviateSag));
  EXPECT_EQ(property.StepData().length, 1e10);
}

}  // namespace
