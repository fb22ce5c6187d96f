// Converters driven as the import drives them, one entity at a time: the
// settings' reader and tuning with the converters bound, an active fragment
// to draw into, a drawing of the engine's, and a converter of the base
// class prepared for its shared operations.
#pragma once

#include "ACADRead/Acadstr.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven3d/DXFConverter.h>

#include <memory>
#include <string>

namespace imptest {

class ConverterTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    initApp();
    Memory::ensure();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    settings_->SetReadingTo3D(false);
    reading_ = settings_->GetReading();
    tuning_ = settings_->GetTuning();
    ASSERT_NE(reading_, nullptr);
    ASSERT_NE(tuning_, nullptr);
    reader_ = static_cast<ACAD_Reading*>(reading_);
    // A read of nothing hands the reader its tuning.
    ASSERT_TRUE(reader_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false));
    ACAD_Reading::m_wrapLT.ResetWLT();
    Get3DConverter()->Reset();
    OdDbEntity_Dumper::ClearRecords();
    dumper_.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    dumper_.libtool = reader_->GetLibtool();
    db_ = newDrawing();
  }
  void TearDown() override {
    db_.reset();
    if (settings_)
      settings_->SetReadingTo3D(false);
    ACAD_Reading::m_wrapLT.ResetWLT();
    Get3DConverter()->Reset();
    if (tuning_)
      tuning_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    settings_ = ImpSettingsPtr();
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    Memory::free();
    ImportTest::TearDown();
  }

  // The entity of the id through the facade.
  static OdDbEntity* open(const QVDbObjectId& id) {
    OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    return dynamic_cast<OdDbEntity*>(object.get());
  }
  // Appended to model space; its id.
  QVDbObjectId add(QVDbEntity* entity) {
    QVDbObjectId id;
    modelSpace(*db_)->appendAcDbEntity(id, entity);
    return id;
  }
  // Logged events that start with the text.
  static int countEvents(const std::string& start) {
    int count = 0;
    for (const std::string& event : tvhost::Events())
      count += event.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }
  static tvapi::IDrawingContainerPtr activeView() { return tvapi::IDrawingContainerPtr(LibFunc::GeActiveView()); }

  tvapi::ITarvenDocumentPtr document_;
  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  OdDbEntity_Dumper dumper_;
  std::unique_ptr<QVDbDatabase> db_;
};

}  // namespace imptest
