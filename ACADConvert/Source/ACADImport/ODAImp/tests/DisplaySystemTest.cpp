// The AEC display system a 3D read prepares, against the scripted AEC data
// of a drawing: every call in order, and what the drawing holds afterwards.
#include "ACADRead/Acadstr.h"
#include "ImpHostAppServicesWraper.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <oda-extra/AecScriptedModel.h>

#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>

namespace {

// The thirty representations, each asked for and added.
std::vector<std::string> representationCalls(unsigned firstId) {
  // Same order as the class table in InitDisplaySystem3D. The call logs are compared in order, so
  // a class added or moved there has to be added or moved here.
  const char* names[] = {"AECDbDispRepMvBlockRefModel", "AECDbDispRepEntRef", "AECDbDispRepMaskBlockRef",
                         "AECDbDispRepMassElemModel", "AECDbDispRepPolygonModel", "AECDbDispRepMassGroupModel",
                         "AECDbDispRepSlice", "AECDbDispRepLayoutCurve", "AECDbDispRepLayoutGrid2d",
                         "AECDbDispRepLayoutGrid3d", "AECDbDispRepClipVolModel", "AECDbDispRep2dSection",
                         "AECDbDispRepBdgElevLineModel", "AECDbDispRepBdgSectionLineModel",
                         "AECDbDispRepBdgSectionModel", "AECDbDispRepCeilingGridModel",
                         "AECDbDispRepCurtainWallLayoutModel", "AECDbDispRepCurtainWallUnitModel",
                         "AECDbDispRepDoorModel", "AECDbDispRepOpeningModel", "AECDbDispRepRailingModel",
                         "AECDbDispRepRoofModel", "AECDbDispRepRoofSlabModel", "AECDbDispRepSlabModel",
                         "AECDbDispRepSpaceModel", "AECDbDispRepStairModel", "AECDbDispRepWallModel",
                         "AECDbDispRepWindowModel", "AECDbDispRepWindowAssemblyModel",
                         "AECSDbDispRepMemberModelDesign"};
  std::vector<std::string> calls;
  for (const char* name : names) {
    calls.push_back(std::string("UpdateDisplayRepresentation ") + name);
    // Each representation is expected to get the next id: from a first id of 4 the calls run from
    // AddDispRep 4 to AddDispRep 33.
    calls.push_back("AddDispRep " + std::to_string(firstId++));
  }
  return calls;
}

// The parts are copied into the list before the call, so a caller may pass a vector and assign the
// result back to it.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Holds one drawing seen twice: `db_` is the engine's database and `wrapped_` the wrapper over it
// that the reader is given. `wrapped_` is declared later and so is destroyed first, while the
// database it wraps still exists.
class DisplaySystem : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The scripted data is shared by the process, so it is cleared before and after each test.
    AecScriptedModel::reset();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    // The same object as `reading_` under its concrete type, needed to call InitDisplaySystem3D;
    // it is released once, through `reading_`.
    reader_ = static_cast<ACAD_Reading*>(reading_);
    db_ = imptest::newDrawing();
    wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(db_.get()));
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp fails, and the pointer may then still be
    // null.
    if (reading_)
      reading_->ExtRelease();
    AecScriptedModel::reset();
    ImportTest::TearDown();
  }
  // Looked up on each use, because tests reset the scripted data midway; a reference kept across a
  // reset should not be relied on.
  AecScriptedModel& model() { return AecScriptedModel::of(wrapped_.get()); }
  // Read from the engine's database and not through the wrapper, which shows that a change has
  // reached the drawing itself. Without an active record the result is a default vector.
  QVGeVector3d activeViewDirection() {
    auto* table = dynamic_cast<QVDbViewportTable*>(db_->getViewportTableId().openObject(QVDB::kForRead));
    QVDbObjectId active;
    EXPECT_EQ(table->getAt(L"*Active", active), QVDB::eOk);
    auto* record = dynamic_cast<QVDbViewportTableRecord*>(active.openObject(QVDB::kForRead));
    return record ? record->viewDirection() : QVGeVector3d();
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  std::unique_ptr<QVDbDatabase> db_;
  std::unique_ptr<OdDbDatabase> wrapped_;
};

// With no dictionary set, the one lookup is the whole log: no set is made and the view stays.
TEST_F(DisplaySystem, WithoutAecDataNothingIsDone) {
  const QVGeVector3d before = activeViewDirection();
  reader_->InitDisplaySystem3D(wrapped_.get());
  EXPECT_EQ(model().calls(), std::vector<std::string>{"GetDisplayRepresentationDictionaryId false"});
  EXPECT_EQ(activeViewDirection(), before);
  EXPECT_EQ(model().set(L"Model Display Set"), nullptr);
}

// A default set named "model" in any letter case: only the view turns.
TEST_F(DisplaySystem, ModelRepresentationsInUseTurnOnlyTheView) {
  for (const wchar_t* name : {L"model", L"MoDeL"}) {
    // Empties the call log, so each name is checked against the full list of calls.
    AecScriptedModel::reset();
    model().setDictionary(true);
    model().setConfiguration(name);
    reader_->InitDisplaySystem3D(wrapped_.get());
    // Id 1 is the configuration and 2 its default set. The set closes first because
    // modelRepresentationsInUse lets go of its local objects in reverse order. No open for writing
    // appears, so the AEC data is only read.
    const std::vector<std::string> expected = {
        "GetDisplayRepresentationDictionaryId false", "GetStandardAECObject", "open 1 for read",
        "GetDefaultDisplaySet", "open 2 for read", "close 2", "close 1"};
    EXPECT_EQ(model().calls(), expected);
    EXPECT_EQ(model().set(L"Model Display Set"), nullptr);
    EXPECT_TRUE(activeViewDirection().isEqualTo(QVGeVector3d(1.1, 1.1, 1.0).normal()));
  }
}

TEST_F(DisplaySystem, OtherwiseTheModelSetShowsTheThirtyRepresentations) {
  struct Case {
    const char* what;
    bool configuration;
    const wchar_t* defaultSet;
    bool setExists;
  };
  // An empty default set name stands for a configuration that has none. In all four cases the
  // model set has to be filled, and only the first has no configuration to assign it to.
  const Case cases[] = {{"no configuration", false, L"", false},
                        {"another default set", true, L"Work", false},
                        {"a configuration without a default set", true, L"", false},
                        {"the model set already there", true, L"Work", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AecScriptedModel::reset();
    // Taken anew in each round, to show at its end that this way through the code leaves the view
    // alone.
    const QVGeVector3d before = activeViewDirection();
    model().setDictionary(true);
    if (c.configuration)
      model().setConfiguration(c.defaultSet);
    if (c.setExists)
      model().addSet(L"Model Display Set");
    reader_->InitDisplaySystem3D(wrapped_.get());

    const unsigned config = c.configuration ? 1 : 0;
    const bool defaultSet = c.configuration && c.defaultSet[0] != 0;
    // Asked for after the run, since the id depends on what the case put into the drawing before;
    // value() throws if no set was made.
    const unsigned modelSet = model().setId(L"Model Display Set").value();
    std::vector<std::string> expected = {"GetDisplayRepresentationDictionaryId false", "GetStandardAECObject"};
    if (config) {
      expected.push_back("open 1 for read");
      expected.push_back("GetDefaultDisplaySet");
      // The default set is asked for in every case with a configuration, but opened only where
      // there is one. Its name is not "model", so the run goes on.
      if (defaultSet)
        expected = joined({expected, {"open 2 for read", "close 2"}});
      expected.push_back("close 1");
    }
    expected.push_back("GetAECObject Model Display Set");
    // A set already there is found by the lookup and not created again.
    if (!c.setExists)
      expected.push_back("CreateAECObject Model Display Set");
    expected.push_back("open " + std::to_string(modelSet) + " for write");
    // The set stays open for writing across all the representation calls and closes once, before
    // the configuration is asked for again.
    expected = joined({expected, representationCalls(modelSet + 1)});
    expected.push_back("close " + std::to_string(modelSet));
    // Asked a second time even without a configuration; the run then ends here.
    expected.push_back("GetStandardAECObject");
    if (config) {
      const std::string set = std::to_string(modelSet);
      // The 0 is how kNonOrthoView shows in the log; the assigned and the fixed set carry the same
      // id.
      expected = joined({expected,
                         {"open 1 for write", "SetAsDefault", "SetIsViewportDependent false",
                          "AssignDisplaySet 0 " + set, "SetFixedDisplaySet " + set, "close 1"}});
    }
    EXPECT_EQ(model().calls(), expected);
    ASSERT_NE(model().set(L"Model Display Set"), nullptr);
    EXPECT_EQ(model().set(L"Model Display Set")->representations.size(), 30u);
    // The same outcome read from the configuration's state and not from the log: default, not
    // viewport dependent, and both entries on the model set.
    if (config) {
      EXPECT_TRUE(model().configuration()->isDefault);
      EXPECT_FALSE(model().configuration()->viewportDependent);
      EXPECT_EQ(model().configuration()->fixedSet, modelSet);
      EXPECT_EQ(model().configuration()->assigned.at(kNonOrthoView), modelSet);
    }
    EXPECT_EQ(activeViewDirection(), before);
  }
}

}  // namespace
