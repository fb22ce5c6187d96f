// An object's memory image gives the object back as it was: every object of
// every shared drawing read, imaged and read back from its image, has the
// same image again and the same XML form. A save puts the open drawing back
// from these images, so a class whose image loses or changes anything would
// come out of a save otherwise than it went in. One imager takes them all,
// as a save does: what one image leaves in it must not reach the next.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Logger/Log.h>

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbLine.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dwg/RecordImage.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> xmlFormOf(QVDbObject* object) {
  qvtest::RecordingXmlFiler filer;
  object->WriteXmlDump(filer);
  return filer.lines();
}

// The first line of two forms that differs, both sides.
std::string firstDifference(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  for (std::size_t i = 0; i < before.size() || i < after.size(); ++i) {
    const std::string was = i < before.size() ? before[i] : "(none)";
    const std::string now = i < after.size() ? after[i] : "(none)";
    if (was != now)
      return "\n    was: " + was.substr(0, 300) + "\n    now: " + now.substr(0, 300);
  }
  return std::string();
}

class RecordImages : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(RecordImages, EveryObjectComesBackFromItsImage) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  QV_READ_DRAWING_OR_SKIP(db, d);
  const std::vector<QVDbStub*> stubs = stubsInHandleOrder(QVDbDatabaseImpl::getImpl(&db)->handleTree());
  std::vector<QVDbObject*> objects;
  for (QVDbStub* stub : stubs) {
    auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
    objects.push_back(object != nullptr && object->objectId() == QVDbObjectId(stub) ? object : nullptr);
  }
  // One imager for every object, as a save takes them: each image is the
  // object's alone, whatever came before it.
  QVDbRecordImages pass;
  std::vector<bool> imaged;
  {
    QVDbRecordImager imager(db);
    for (QVDbObject* object : objects) {
      imaged.push_back(object != nullptr && imager.write(*object));
      pass.add(imaged.back() ? imager.image() : QVDbRecordImageView());
    }
  }
  std::map<std::string, int> faults;
  std::vector<std::string> shown;
  const auto fault = [&](QVDbStub* stub, const std::string& cls, const std::string& what) {
    ++faults[cls];
    if (shown.size() >= 10)
      return;
    char handle[24];
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(stub->getHandle()));
    shown.push_back(std::string(handle) + " " + cls + ": " + what);
  };
  const auto classOf = [](const QVDbObject* object) {
    return object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : std::string("?");
  };
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    if (objects[i] == nullptr)
      continue;
    QVDbRecordImage alone;
    if (!imaged[i] || !writeRecordImage(db, *objects[i], alone))
      fault(stubs[i], classOf(objects[i]), "not imaged");
    else if (alone.view() != pass.at(i))
      fault(stubs[i], classOf(objects[i]), "image of the pass differs");
  }
  // Writing the XML form may settle what an object left open (a layout's
  // viewports): each object's image to read back is taken after its form.
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    QVDbStub* stub = stubs[i];
    QVDbObject* object = objects[i];
    if (object == nullptr)
      continue;
    const std::vector<std::string> before = xmlFormOf(object);
    QVDbRecordImage image;
    if (!writeRecordImage(db, *object, image)) {
      fault(stub, classOf(object), "not imaged");
      continue;
    }
    QVDbRecordImage again;
    if (!readRecordImage(db, *object, image))
      fault(stub, classOf(object), "not read back");
    else if (!writeRecordImage(db, *object, again) || again != image)
      fault(stub, classOf(object), "image differs");
    else if (const std::vector<std::string> after = xmlFormOf(object); after != before)
      fault(stub, classOf(object), "XML form differs" + firstDifference(before, after));
  }
  std::string summary;
  for (const auto& [cls, count] : faults)
    summary += " " + cls + " x" + std::to_string(count);
  for (const std::string& line : shown)
    summary += "\n  " + line;
  EXPECT_TRUE(faults.empty()) << "objects that do not come back:" << summary;
}

// A file leaves an erased entity out of its block's list; the image keeps
// it, so that unerasing it finds it listed after a save.
TEST(RecordImage, ABlockKeepsItsErasedEntities) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  QVDbObjectId erased;
  QVDbObjectId kept;
  ASSERT_EQ(space->appendAcDbEntity(erased, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))), QVDB::eOk);
  ASSERT_EQ(space->appendAcDbEntity(kept, new QVDbLine(QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0))), QVDB::eOk);
  ASSERT_EQ(erased.openObject<QVDbEntity>(QVDB::kForWrite)->erase(true), QVDB::eOk);
  QVDbRecordImage image;
  ASSERT_TRUE(writeRecordImage(db, *space, image));
  ASSERT_TRUE(readRecordImage(db, *space, image));
  const QVArray<QVDbObjectId>& ids = QVDbBlockTableRecordImpl::getImpl(space)->entityIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], erased);
  EXPECT_EQ(ids[1], kept);
}

INSTANTIATE_TEST_SUITE_P(Shared, RecordImages, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" || d.type == "DXF";
                         })),
                         qvtest::DrawingName());

}  // namespace
