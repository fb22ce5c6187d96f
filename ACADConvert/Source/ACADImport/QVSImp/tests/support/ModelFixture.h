// Reads into a Tarven 3D model: the settings' 3D mode on and their reader
// held for the test, both put back afterwards.
#pragma once

#include "ACADRead/Acadstr.h"
#include "ImpParam.h"
#include "support/ImportFixture.h"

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

  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
};

}  // namespace imptest
