// The user data of one Tarven object at a time, and what a block reference
// carried in the drawing kept as its macro object's user data.
#include "ACADRead/ACADDynamicBlockParser.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "LibFunc/LibFunk.h"
#include "TAPI/TAPI_UserDataStorage.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tvhost/UserData.h>

#include <QvTestData.h>

#include <cmath>

namespace {

using tvhost::UserDataValue;

// Storages and properties are named by texts from the module's resources, so the tests compare
// them by resource id instead of repeating the words.
std::wstring res(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// Gives each test a fragment document with one macro object in it, to which user data can be
// attached.
class UserDataTest : public imptest::ImportTest {
 protected:
  // The order matters: the document is added first, then the dispatcher is started, and the macro
  // is asked for last.
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    macro_ = tvapi::IAPIObjectPtr(LibFunc::Macro(false));
    ASSERT_TRUE(macro_);
  }
  // The remembered storages are held between calls outside the fixture, so they are let go first,
  // before the macro and the document they belong to.
  void TearDown() override {
    tAPI::ResetRememberedUserData();
    macro_.reset();
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
  // The object's count of references, read without changing it.
  static uint32_t references(const tvapi::IAPIObjectPtr& object) {
    // Release returns the count that is left, so adding a reference and dropping it again reports
    // the present count. With three references it goes to four and returns 3.
    object->AddRef();
    return object->Release();
  }

  tvapi::ITarvenDocumentPtr document_;
  tvapi::IAPIObjectPtr macro_;
};

// A value goes to whatever object was remembered last, and is refused when there is none. Of the
// three values just "while" falls between remembering and resetting, so it alone reaches the
// macro.
TEST_F(UserDataTest, NothingIsStoredWithoutRememberedStorages) {
  EXPECT_FALSE(tAPI::AddPropToStorage(tvapi::StorageValue(1.0), L"G", L"before"));
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  EXPECT_TRUE(tAPI::AddPropToStorage(tvapi::StorageValue(2.0), L"G", L"while"));
  tAPI::ResetRememberedUserData();
  EXPECT_FALSE(tAPI::AddPropToStorage(tvapi::StorageValue(3.0), L"G", L"after"));
  const std::vector<UserDataValue> values = tvhost::UserDataOf(macro_);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, L"while");
  EXPECT_EQ(values[0].reals, std::vector<double>{2.0});
}

TEST_F(UserDataTest, TheSameObjectKeepsOneReference) {
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  tvapi::IUserDataStoragesMngPtr manager(document_);
  ASSERT_TRUE(manager);
  tvapi::IAPIObjectPtr storages(manager->GetUserDataStorages(tvapi::ITarvenAPIObjectPtr(macro_)));
  ASSERT_TRUE(storages);
  // This count includes the reference held by the local pointer and the one that is remembered.
  // Remembering the same object again must not add one, and resetting must drop exactly one.
  const uint32_t once = references(storages);
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  EXPECT_EQ(references(storages), once);
  tAPI::ResetRememberedUserData();
  EXPECT_EQ(references(storages), once - 1);
}

// There is one place for remembered storages, so the second call lets go of the first object, and
// the value goes to the other macro alone.
TEST_F(UserDataTest, ASecondObjectReplacesTheFirst) {
  tvapi::IAPIObjectPtr other(LibFunc::Macro(false));
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  ASSERT_TRUE(tAPI::AddAndRememberUserData(other));
  EXPECT_TRUE(tAPI::AddPropToStorage(tvapi::StorageValue(L"x"), L"G", L"name"));
  EXPECT_TRUE(tvhost::UserDataOf(macro_).empty());
  EXPECT_EQ(tvhost::UserDataOf(other).size(), 1u);
}

TEST_F(UserDataTest, NoStoragesLeaveNothingRemembered) {
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  tvhost::SetUserDataStoragesOffered(false);
  // The failing call also forgets what was remembered before it. That is why the next value is
  // refused instead of landing in the storages of the earlier call.
  EXPECT_FALSE(tAPI::AddAndRememberUserData(macro_));
  EXPECT_FALSE(tAPI::AddPropToStorage(tvapi::StorageValue(1.0), L"G", L"name"));
  EXPECT_FALSE(tAPI::AddAndRememberUserData(tvapi::IAPIObjectPtr()));
}

// Remembered storages are not enough: an empty storage name is refused, and no value without a
// storage is left behind on the object.
TEST_F(UserDataTest, AStorageThatIsNotThereTakesNothing) {
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  EXPECT_FALSE(tAPI::AddPropToStorage(tvapi::StorageValue(1.0), L"", L"name"));
  EXPECT_TRUE(tvhost::UserDataOf(macro_).empty());
}

// Covers a text, a short integer, a flag and a list of reals, spread over two storages, and
// follows them through saving, opening and saving again.
TEST_F(UserDataTest, StoredValuesGoWithTheSavedDocument) {
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  tAPI::AddPropToStorage(tvapi::StorageValue(L"Wall"), L"G", L"text");
  tAPI::AddPropToStorage(tvapi::StorageValue(int16_t(-7)), L"G", L"short");
  tAPI::AddPropToStorage(tvapi::StorageValue(true), L"H", L"flag");
  tAPI::AddPropToStorage(tvapi::StorageValue(std::vector<double>{1, 2, 3}), L"H", L"point");
  tAPI::ResetRememberedUserData();
  const std::wstring file = wpath("kept.frw");
  ASSERT_TRUE(document_->SaveAs(file));
  // The saved document can be searched as text, so the stored values are looked up in it directly.
  const std::string dump = readBytes(path("kept.frw"));
  EXPECT_NE(dump.find("UserDataValue U storage="), std::string::npos) << dump;
  EXPECT_NE(dump.find("name=\"point\" kind=4 reals=[1,2,3]"), std::string::npos) << dump;
  // The document is closed without saving, so what is opened next comes from the file and not from
  // the one in memory.
  document_->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr read = GetTarvenApplication()->GetDocuments()->Open(file, true, false);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->SaveAs(wpath("again.frw")));
  // Saving the reopened document must give the same bytes, which shows that nothing of the user
  // data was lost or reordered on the way.
  EXPECT_EQ(readBytes(path("again.frw")), dump);
}

// --------------------------------------------------- block references

class BlockDataTest : public UserDataTest {
 protected:
  // A block "Door" with a reference to it in model space; the reference
  // as the facade gives it.
  OdDbBlockReferencePtr makeReference(const QVGePoint3d& at, const QVGeScale3d& scale, double rotation,
                                      int attributes, bool withBlock = true) {
    // The fixture keeps the database, since the reference returned below lives in it. A second
    // call replaces the database, so a reference from an earlier call must not be used after it.
    db_ = imptest::newDrawing();
    const QVDbObjectId block = imptest::addBlock(*db_, L"Door");
    auto* reference = new QVDbBlockReference;
    if (withBlock)
      reference->setBlockTableRecord(block);
    reference->setPosition(at);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    QVDbObjectId id;
    // The reference is put into model space before its attributes are appended to it, and the id
    // filled in here is the one the facade opens below.
    imptest::modelSpace(*db_)->appendAcDbEntity(id, reference);
    for (int i = 0; i < attributes; ++i) {
      auto* attribute = new QVDbAttribute;
      attribute->setTag((L"TAG" + std::to_wstring(i)).c_str());
      attribute->setTextString((L"value " + std::to_wstring(i)).c_str());
      reference->appendAttribute(attribute);
    }
    // The engine's id is turned into the facade's, because the block parser takes the facade's
    // reference and not the engine's.
    OdDbObjectPtr wrapped = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    return OdDbBlockReference::cast(wrapped.get());
  }
  // Picks the values of one storage, named by its resource id, and keeps their order, so tests can
  // check them by index.
  static std::vector<UserDataValue> ofStorage(const std::vector<UserDataValue>& all, unsigned group) {
    std::vector<UserDataValue> found;
    for (const UserDataValue& value : all)
      if (value.storage == res(group))
        found.push_back(value);
    return found;
  }

  std::unique_ptr<QVDbDatabase> db_;
};

TEST_F(BlockDataTest, IdentityAndPlacementAreKeptAndTheStoragesForgotten) {
  // The position, scale and rotation all have different numbers, so values swapped between
  // properties or axes would show.
  OdDbBlockReferencePtr reference = makeReference(QVGePoint3d(1, 2, 3), QVGeScale3d(2, 3, 4), 0.5, 0);
  ASSERT_TRUE(reference);
  // The facade's dynamic-block queries fail here: the import goes on.
  ASSERT_NO_THROW(ACADDynamicBlockParser::ProcessBlock(*reference, macro_));
  const std::vector<UserDataValue> all = tvhost::UserDataOf(macro_);
  const std::vector<UserDataValue> identity = ofStorage(all, 1001);
  // The layer comes first and the block's name second. The layer is "0" because the reference was
  // given no other.
  ASSERT_EQ(identity.size(), 2u);
  EXPECT_EQ(identity[0].name, res(1006));
  EXPECT_EQ(identity[0].text, L"0");
  EXPECT_EQ(identity[1].name, res(1005));
  EXPECT_EQ(identity[1].text, L"Door");
  const std::vector<UserDataValue> placement = ofStorage(all, 1002);
  ASSERT_EQ(placement.size(), 3u);
  EXPECT_EQ(placement[0].name, res(1007));
  EXPECT_EQ(placement[0].reals, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(placement[1].name, res(1008));
  EXPECT_EQ(placement[1].reals, (std::vector<double>{2, 3, 4}));
  EXPECT_EQ(placement[2].name, res(1009));
  // The rotation is kept as a single real, unlike the position and scale, which are lists of
  // three.
  EXPECT_EQ(placement[2].kind, tvapi::StorageValue::kReal);
  EXPECT_EQ(placement[2].reals, std::vector<double>{0.5});
  // A reference without custom properties or attributes leaves these two storages without values.
  EXPECT_TRUE(ofStorage(all, 1003).empty());
  EXPECT_TRUE(ofStorage(all, 1004).empty());
  // The parser resets the remembered storages when it is done, so a value added later cannot end
  // up on this macro.
  EXPECT_FALSE(tAPI::AddPropToStorage(tvapi::StorageValue(1.0), L"G", L"late"));
}

// The tag of an attribute becomes the property name and its text the value, in the order the
// attributes were appended.
TEST_F(BlockDataTest, AttributesAreKeptByTag) {
  OdDbBlockReferencePtr reference = makeReference(QVGePoint3d(0, 0, 0), QVGeScale3d(1, 1, 1), 0, 2);
  ASSERT_TRUE(reference);
  ACADDynamicBlockParser::ProcessBlock(*reference, macro_);
  const std::vector<UserDataValue> attributes = ofStorage(tvhost::UserDataOf(macro_), 1004);
  ASSERT_EQ(attributes.size(), 2u);
  EXPECT_EQ(attributes[0].name, L"TAG0");
  EXPECT_EQ(attributes[0].text, L"value 0");
  EXPECT_EQ(attributes[1].name, L"TAG1");
  EXPECT_EQ(attributes[1].text, L"value 1");
}

// With an empty macro the parser returns without remembering or resetting anything, so the
// storages remembered before the call still take values.
TEST_F(BlockDataTest, AnEmptyMacroLeavesTheRememberedStoragesAlone) {
  OdDbBlockReferencePtr reference = makeReference(QVGePoint3d(0, 0, 0), QVGeScale3d(1, 1, 1), 0, 0);
  ASSERT_TRUE(tAPI::AddAndRememberUserData(macro_));
  ACADDynamicBlockParser::ProcessBlock(*reference, tvapi::IAPIObjectPtr());
  EXPECT_TRUE(tAPI::AddPropToStorage(tvapi::StorageValue(1.0), L"G", L"still"));
}

TEST_F(BlockDataTest, WithoutStoragesNothingIsStored) {
  OdDbBlockReferencePtr reference = makeReference(QVGePoint3d(0, 0, 0), QVGeScale3d(1, 1, 1), 0, 1);
  tvhost::SetUserDataStoragesOffered(false);
  ACADDynamicBlockParser::ProcessBlock(*reference, macro_);
  // The storages are offered again before the check, so an empty result means that nothing was
  // stored and not just that nothing could be read.
  tvhost::SetUserDataStoragesOffered(true);
  EXPECT_TRUE(tvhost::UserDataOf(macro_).empty());
}

// Without a block the whole identity storage stays empty, the layer included, while the position,
// scale and rotation do not depend on the block and are still kept.
TEST_F(BlockDataTest, AReferenceToNoBlockStillKeepsItsPlacement) {
  OdDbBlockReferencePtr reference = makeReference(QVGePoint3d(5, 6, 7), QVGeScale3d(1, 1, 1), 0, 0, false);
  ASSERT_TRUE(reference);
  ACADDynamicBlockParser::ProcessBlock(*reference, macro_);
  const std::vector<UserDataValue> all = tvhost::UserDataOf(macro_);
  EXPECT_TRUE(ofStorage(all, 1001).empty());
  ASSERT_EQ(ofStorage(all, 1002).size(), 3u);
  EXPECT_EQ(ofStorage(all, 1002)[0].reals, (std::vector<double>{5, 6, 7}));
}

// --------------------------------------------------- real drawings

struct InsertData {
  // Holds one insert either as the drawing gives it or as the converted object keeps it, so the
  // two can be compared field by field.
  std::wstring layer, name;
  std::vector<double> place, scale;
  double angle = 0;
};

// Reads the expected inserts with the engine alone, so they do not depend on the converter under
// test. A drawing that cannot be read gives an empty list, which the caller treats as a failure.
std::vector<InsertData> modelSpaceInserts(const std::string& path) {
  // The engine is used here before any conversion has run, so it is started first.
  initApp();
  std::vector<InsertData> found;
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return found;
  auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    auto* reference = dynamic_cast<QVDbBlockReference*>(id.openObject(QVDB::kForRead));
    // Entities other than block references and references that are not visible are left out, as no
    // converted object is expected for them.
    if (!reference || reference->visibility() != QVDB::kVisible)
      continue;
    InsertData data;
    QVDB::String layer;
    reference->layer(layer);
    data.layer = layer.c_str();
    // An anonymous block's name with its index ("*U12"), as its table files it.
    QVDB::String name;
    auto* block = reference->blockTableRecord().openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    // References to external drawings that are not there make nothing.
    if (block && block->isFromExternalReference())
      continue;
    // A reference without a block stays in the list with an empty name.
    if (block)
      block->getName(name);
    data.name = name.c_str();
    const QVGePoint3d at = reference->position();
    const QVGeScale3d scale = reference->scaleFactors();
    data.place = {at.x, at.y, at.z};
    data.scale = {scale.sx, scale.sy, scale.sz};
    data.angle = reference->rotation();
    found.push_back(data);
  }
  return found;
}

class DynamicBlockDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(DynamicBlockDrawings, EveryInsertKeepsItsIdentityAndPlacement) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::vector<InsertData> expected = modelSpaceInserts(d.fullPath());
  ASSERT_FALSE(expected.empty());
  // The temporary store is gone at the end of this line, but the switch is kept for the whole
  // class, so the converter sees it. It must be set before the conversion.
  AcadTuning().SeReadingDynBlParam(true);
  const std::string full = d.fullPath();
  // Starts at a value other than the expected 1, so success can only come from the conversion
  // itself.
  int result = -1;
  {
    // The inner block releases the converter before its output is opened again.
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(full.begin(), full.end()), wpath("out.frw"), 7, true));
  }
  ASSERT_EQ(result, 1);
  tvapi::ITarvenDocumentPtr read = GetTarvenApplication()->GetDocuments()->Open(wpath("out.frw"), true, false);
  ASSERT_TRUE(read);
  // The dispatcher is needed just to reach the drawing objects of the reopened document, and is
  // reset as soon as they are at hand.
  LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  tvapi::IDrawingContainerPtr objects = LibFunc::GetDrawningObjs();
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
  ASSERT_TRUE(objects);
  std::vector<InsertData> kept;
  for (const tvapi::IDrawingObjectPtr& object : objects->GetObjects({tvapi::tvAllObj})) {
    const std::vector<UserDataValue> values = tvhost::UserDataOf(tvapi::IAPIObjectPtr(object));
    // Objects without user data did not come from a block reference and are passed over.
    if (values.empty())
      continue;
    InsertData data;
    // Values are recognised by property name alone. The size check on the angle comes before its
    // first element is read, and a property that is missing leaves the field at its default.
    for (const UserDataValue& value : values) {
      if (value.name == res(1006))
        data.layer = value.text;
      else if (value.name == res(1005))
        data.name = value.text;
      else if (value.name == res(1007))
        data.place = value.reals;
      else if (value.name == res(1008))
        data.scale = value.reals;
      else if (value.name == res(1009) && value.reals.size() == 1)
        data.angle = value.reals[0];
      EXPECT_NE(value.storage, res(1003)) << "the in-house facade gives no custom properties";
    }
    kept.push_back(data);
  }
  // References nested in blocks keep theirs too, each made before the
  // reference it lies in: model space's come in their order among them.
  std::size_t next = 0;
  // The index into the kept objects never goes back. With kept n, a, b, where n was nested in a,
  // and expected a, b, the loop skips n, matches a and then finds b. Name and position pick the
  // object, and layer, scale and angle are then compared exactly, without a tolerance.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    while (next < kept.size() && !(kept[next].name == expected[i].name && kept[next].place == expected[i].place))
      ++next;
    ASSERT_LT(next, kept.size()) << "no object keeps the insert of " << std::string(expected[i].name.begin(), expected[i].name.end());
    EXPECT_EQ(kept[next].layer, expected[i].layer);
    EXPECT_EQ(kept[next].scale, expected[i].scale);
    EXPECT_EQ(kept[next].angle, expected[i].angle);
    // Each kept object is used up by its match, so two equal inserts in the drawing need two
    // objects in the result.
    ++next;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DynamicBlockDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // Takes just the drawings whose path contains one of these two names
                           // out of all the shared ones.
                           return d.path.find("Dynblocks.dwg") != std::string::npos ||
                                  d.path.find("gh44-error.dwg") != std::string::npos;
                         })),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
