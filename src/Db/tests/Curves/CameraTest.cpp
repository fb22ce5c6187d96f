// Cameras: registered by name with their DXF and application names, made as
// entities of default common data, and filed as just that data through DWG
// and DXF, so that drawings keep them.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCamera.h>
#include <QV/Db/DbEntity.h>

#include <memory>

#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // Uses EXPECT instead of ASSERT because GoogleTest's fatal checks work only in functions
  // returning void. The drawing's database takes the new camera into model space, and the tests go
  // on using the raw pointer without deleting it.
  QVDbCamera* add() {
    auto* camera = new QVDbCamera;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, camera, drawing.modelSpace), QVDB::eOk);
    return camera;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(CameraTest, TheClassIsRegisteredByNameUnderTheEntity) {
  QVRxClass* cls = QVDbCamera::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbCamera");
  EXPECT_EQ(cls->myParent(), QVDbEntity::desc());
  EXPECT_EQ(cls->dxfName(), L"CAMERA");
  EXPECT_EQ(cls->appName(), L"ACCAMERA");
  EXPECT_EQ(cls->proxyFlags(), 195u);
  // The caller owns what pseudoConstructor returns, hence the unique_ptr.
  std::unique_ptr<QVRxObject> made(QVDbCamera::pseudoConstructor());
  auto* camera = dynamic_cast<QVDbCamera*>(made.get());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->isA(), cls);
  EXPECT_EQ(camera->queryX(cls), camera);
  // A new plain entity supplies the expected colour, so the check follows the entity's default
  // instead of fixing a number here.
  EXPECT_EQ(camera->colorIndex(), QVDbEntity().colorIndex());
}

TEST_F(CameraTest, EveryDwgVersionFilesTheCommonDataAlone) {
  QVDbCamera* camera = add();
  camera->setColorIndex(5);
  for (int version : {25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *camera, version);
    auto fields = qvtest::kindFields(drawing, record);
    // The reader starts where the fields of the kind itself would begin. Meeting the sentinel at
    // once proves that the camera wrote nothing of its own after the common data.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
    // The test never sets a colour on this camera, so the 5 checked below has to arrive through
    // the record.
    QVDbCamera* back = add();
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->colorIndex(), 5);
  }
}

TEST_F(CameraTest, DxfOutputIsTheCommonDataAndInputTakesItBack) {
  QVDbCamera* camera = add();
  camera->setColorIndex(3);
  qvtest::RecordingDxfFiler out;
  out.setController(&drawing.controller(33));
  ASSERT_EQ(camera->dxfOutFields(&out), QVDB::eOk);
  // linesFrom gives the recorded lines from the named one on, so an empty result means the line
  // was never written.
  EXPECT_FALSE(qvtest::linesFrom(out.lines(), "100 String AcDbEntity").empty());
  EXPECT_FALSE(qvtest::linesFrom(out.lines(), "62 Int16 3").empty());

  // The second filer replays the items recorded by the first, which makes this a round trip
  // without any file text in between.
  qvtest::RecordingDxfFiler in(out.items());
  in.setController(&drawing.controller(33));
  QVDbCamera* back = add();
  ASSERT_EQ(back->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(back->colorIndex(), 3);
}

}  // namespace
