// Reads into a Tarven 3D model: the settings' 3D mode on and their reader
// held for the test, both put back afterwards.
#pragma once

#include "ACADRead/Acadstr.h"
#include "ImpParam.h"
#include "support/ImportFixture.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace imptest {

class ModelTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    settings_->SetReadingTo3D(true);
    reading_ = settings_->GetReading();
    ASSERT_NE(reading_, nullptr);
  }
  void TearDown() override {
    if (reading_)
      reading_->ExtRelease();
    if (settings_) {
      settings_->SetReadingTo3D(false);
      settings_->SetOutFileName(L"");
    }
    settings_.reset();
    ImportTest::TearDown();
  }

  // The lines of the model the import writes of the drawing; without their
  // indents where only the records' content matters.
  std::vector<std::string> modelOf(const std::string& drawing, bool indented = true) {
    const std::wstring target = wpath("model.a3d");
    std::remove(path("model.a3d").c_str());
    settings_->SetOutFileName(target);
    EXPECT_TRUE(reading_->ReadAcadFileTo3D(std::wstring(drawing.begin(), drawing.end()), target, false));
    std::vector<std::string> lines;
    std::istringstream in(readBytes(path("model.a3d")));
    for (std::string line; std::getline(in, line);)
      lines.push_back(indented ? line : line.substr(std::min(line.find_first_not_of(' '), line.size())));
    return lines;
  }

  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
};

}  // namespace imptest
