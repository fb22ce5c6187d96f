// Render presets and RapidRT presets: their defaults and registration, the
// predefined flag placed by the target of the filer, reading by value, the
// strict order of the DXF groups, the RapidRT setter ranges and filter
// sizes, comparison, the XML properties and saves to old versions.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRapidRTRenderSettings.h>
#include <QV/Db/DbRenderSettings.h>
#include <QV/Logger/Log.h>

#include "QvRecordingXmlFiler.h"
#include "Rendering/DbRapidRTRenderSettingsImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Recording filers of a chosen version and maintenance release.
template <class Filer>
class Targeted : public Filer {
 public:
  // Passes the extra arguments on unchanged, so one template serves both directions: with none it
  // gives an empty filer to write into, and with recorded items, as in
  // Targeted<RecordingDwgFiler>(31, 57, out.items()), one to read from.
  template <class... Args>
  Targeted(int version, int maintenance, Args&&... args)
      : Filer(std::forward<Args>(args)...), m_version(version), m_maintenance(maintenance) {}
  // This override is what makes a case's target visible to the code that files the preset. The two
  // numbers are kept as plain ints and cast on each query, so the case tables can state a pair
  // such as 31 and 57 directly.
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override {
    version = static_cast<QVDB::AcDbDwgVersion>(m_version);
    maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(m_maintenance);
    return QVDB::eOk;
  }

 private:
  int m_version;
  int m_maintenance;
};

// Gives direct access to the implementation's fields, some of which, like m_classVersion, the
// tests read without going through a public getter. What is returned is the live data and not a
// copy: writing through it changes the preset itself, which the comparison test relies on.
QVDbRenderSettingsImpl& base(QVDbRenderSettings& s) { return *QVDbRenderSettingsImpl::getImpl(&s); }
QVDbRapidRTRenderSettingsImpl& rapid(QVDbRapidRTRenderSettings& s) {
  return *QVDbRapidRTRenderSettingsImpl::getImpl(&s);
}

// The lines after the object base's, which write nothing for an object
// outside a database but its owner and reactors.
std::vector<std::string> ownLines(const QVDbObject& object, RecordingDwgFiler& out) {
  // The caller's filer keeps the complete recording, object base included; only the returned copy
  // of the lines is shortened. That is why a test can compare the lines and then hand out.items()
  // to a reader, which expects the object part first.
  EXPECT_EQ(object.dwgOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines = out.lines();
  RecordingDwgFiler objectPart;
  // The qualified call switches off virtual dispatch, so this second filer records the object
  // base's part alone, and the number of its items tells how many leading lines to cut.
  QVDbObjectImpl::getImpl(&object)->QVDbObjectImpl::dwgOutFields(&objectPart);
  // Cutting by count holds as long as the object base writes first, one line stands for one item,
  // and the base writes the same number of items to objectPart, which has no chosen target, as to
  // out.
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(objectPart.items().size()));
  return lines;
}

class RenderSettings : public ::testing::Test {
 protected:
  // Runs before each test, because the class descriptors that the tests ask for through desc()
  // have to be in place by then.
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(RenderSettings, TheClassesAreRegisteredAsCustomClasses) {
  // One row for each class with everything its registration must supply. The parent column ties
  // the rows together: the RapidRT class hangs below the common preset class, which itself hangs
  // below the database object.
  const struct {
    QVRxClass* cls;
    const wchar_t* name;
    const wchar_t* dxfName;
    const wchar_t* xmlName;
    QVRxClass* parent;
    const wchar_t* app;
    int version;
    int maintenance;
  } cases[] = {
      {QVDbRenderSettings::desc(), L"AcDbRenderSettings", L"RENDERSETTINGS", L"QvDbRenderSettings",
       QVDbObject::desc(), L"SCENEOE", 27, 1},
      {QVDbRapidRTRenderSettings::desc(), L"AcDbRapidRTRenderSettings", L"RAPIDRTRENDERSETTINGS",
       L"QvDbRapidRTRenderSettings", QVDbRenderSettings::desc(), L"ObjectDBX Classes", 31, 105},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.cls, nullptr);
    SCOPED_TRACE(Log::wconv(c.name));
    EXPECT_EQ(c.cls->name(), QVDB::String(c.name));
    EXPECT_EQ(c.cls->dxfName(), QVDB::String(c.dxfName));
    EXPECT_EQ(c.cls->xmlName(), QVDB::String(c.xmlName));
    EXPECT_EQ(c.cls->myParent(), c.parent);
    EXPECT_EQ(c.cls->appName(), QVDB::String(c.app));
    EXPECT_EQ(c.cls->proxyFlags(), 1024u);
    // getClassVersion returns the version and hands the maintenance release back through the
    // pointer. Starting from release 0 makes the result telling: 1 and 105 can only have come from
    // the call.
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(c.cls->getClassVersion(&maintenance), c.version);
    EXPECT_EQ(maintenance, c.maintenance);
    EXPECT_EQ(getDwgType(c.cls), 0u);
    // The object comes back as a raw pointer that the test owns. The check on its class is an
    // EXPECT and not an ASSERT, so after a mismatch the test still reaches the delete.
    QVRxObject* made = c.cls->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), c.cls);
    delete made;
  }
  QVDbRapidRTRenderSettings rapidSettings;
  // The query must return the very same object, so addresses are compared and not just tested for
  // null.
  EXPECT_EQ(rapidSettings.queryX(QVDbRapidRTRenderSettings::desc()), &rapidSettings);
  // The base class answers for its own class too.
  EXPECT_EQ(rapidSettings.queryX(QVDbRenderSettings::desc()), &rapidSettings);
  // A preset acts as its own drawable, and it reports no attribute flags even when it is handed a
  // null traits pointer.
  EXPECT_EQ(rapidSettings.drawable(), &rapidSettings);
  EXPECT_EQ(rapidSettings.subSetAttributes(nullptr), 0u);
}

TEST_F(RenderSettings, ANewPresetHasTheDefaultsAndRefusesThePredefinedFlag) {
  QVDbRenderSettings settings;
  EXPECT_EQ(base(settings).m_classVersion, 2);
  EXPECT_EQ(settings.displayIndex(), 0);
  EXPECT_TRUE(settings.materialsEnabled() && settings.textureSampling() && settings.backFacesEnabled() &&
              settings.shadowsEnabled());
  EXPECT_TRUE(settings.name().isEmpty() && settings.description().isEmpty() &&
              settings.previewImageFileName().isEmpty());
  EXPECT_FALSE(settings.diagnosticBackgroundEnabled());
  // The common preset refuses to be marked as predefined and its flag stays false, while the
  // RapidRT preset further down accepts the same call. Code holding a QVDbRenderSettings reference
  // therefore has to look at the status.
  EXPECT_EQ(settings.setIsPredefined(true), QVDB::eInvalidInput);
  EXPECT_FALSE(settings.isPredefined());

  RecordingDwgFiler out;
  // The order is class version, name, the four switches, preview file name, description and
  // display index. The list ends with the index: no Bool follows, since a plain preset writes no
  // predefined flag.
  const std::vector<std::string> expected = {"Int32 2", "String ", "Bool 1", "Bool 1", "Bool 1",
                                             "Bool 1",  "String ", "String ", "Int32 0"};
  EXPECT_EQ(ownLines(settings, out), expected);

  QVDbRapidRTRenderSettings rapidSettings;
  const QVDbRapidRTRenderSettingsImpl& r = rapid(rapidSettings);
  // The RapidRT part counts its own class version, 3, apart from the 2 of the common part. Both
  // numbers go to the file, each at the head of its part.
  EXPECT_EQ(r.m_rtClassVersion, 3);
  EXPECT_EQ(rapidSettings.renderTarget(), QVDbRapidRTRenderSettings::kLevel);
  EXPECT_EQ(rapidSettings.renderLevel(), 1);
  EXPECT_EQ(rapidSettings.renderTime(), 1);
  EXPECT_EQ(rapidSettings.lightingModel(), 1);
  EXPECT_EQ(rapidSettings.filterType(), 0);
  // Both start at zero, a value the defaults do not have, so the 1.0 checked below must have been
  // written by filterDimensions.
  float width = 0.0f;
  float height = 0.0f;
  rapidSettings.filterDimensions(width, height);
  EXPECT_EQ(width, 1.0f);
  EXPECT_EQ(height, 1.0f);
  EXPECT_EQ(rapidSettings.setIsPredefined(true), QVDB::eOk);
  EXPECT_TRUE(rapidSettings.isPredefined());
}

// The flag travels behind the common part only for AC1027 with release 57;
// other targets put it behind the RapidRT part; the plain preset never
// writes one.
TEST_F(RenderSettings, ThePredefinedFlagGoesWhereTheTargetWantsIt) {
  // The two version numbers move with the flag. For 31/57 the common part says 3 and is followed
  // by the flag, and the RapidRT part says 2 and ends with the filter height. For 31/105 and 33/55
  // the common part says 2, the RapidRT part says 3, and the flag comes last. A part headed by 3
  // is thus the one with the flag behind it.
  const struct {
    const char* name;
    bool rapidRT;
    int version;
    int maintenance;
    std::vector<std::string> tail;
  } cases[] = {
      {"plain preset, 31/57", false, 31, 57, {"Int32 2", "String P", "String ", "String ", "Int32 4"}},
      {"RapidRT, 31/57", true, 31, 57,
       {"Int32 3", "String P", "String ", "String ", "Int32 4", "Bool 1", "Int32 2", "Int32 0", "Int32 1",
        "Int32 1", "Int32 1", "Int32 0", "Double 1", "Double 1"}},
      {"RapidRT, 31/105", true, 31, 105,
       {"Int32 2", "String P", "String ", "String ", "Int32 4", "Int32 3", "Int32 0", "Int32 1", "Int32 1",
        "Int32 1", "Int32 0", "Double 1", "Double 1", "Bool 1"}},
      {"RapidRT, 33/55", true, 33, 55,
       {"Int32 2", "String P", "String ", "String ", "Int32 4", "Int32 3", "Int32 0", "Int32 1", "Int32 1",
        "Int32 1", "Int32 0", "Double 1", "Double 1", "Bool 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbRapidRTRenderSettings rapidSettings;
    QVDbRenderSettings plain;
    // The rest of the loop sees the tested object through the common class, so one sequence of
    // calls serves both kinds. Both objects exist in every pass, whichever of them is written.
    QVDbRenderSettings& settings = c.rapidRT ? static_cast<QVDbRenderSettings&>(rapidSettings) : plain;
    settings.setName(L"P");
    settings.setDisplayIndex(4);
    // Set on the RapidRT object directly, because a plain preset refuses the flag. In the plain
    // case this marks an object that is never written, so it has no effect on the result.
    rapidSettings.setIsPredefined(true);
    Targeted<RecordingDwgFiler> out(c.version, c.maintenance);
    std::vector<std::string> lines = ownLines(settings, out);
    // The four switches between name and texts are not the point here.
    lines.erase(lines.begin() + 2, lines.begin() + 6);
    EXPECT_EQ(lines, c.tail);

    // Read back by value: class versions 2 and 3, the flag kept.
    QVDbRapidRTRenderSettings readRapid;
    QVDbRenderSettings readPlain;
    QVDbRenderSettings& read = c.rapidRT ? static_cast<QVDbRenderSettings&>(readRapid) : readPlain;
    // The reader gets the same target as the writer and the complete recording, object part
    // included. With nothing remaining afterwards, the flag was picked up from the place where
    // that target had put it.
    Targeted<RecordingDwgFiler> in(c.version, c.maintenance, out.items());
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    // The numbers in memory do not depend on the target: the 31/57 file held 3 for the common part
    // and 2 for the RapidRT part, yet the object read from it has 2 and 3 like every other.
    EXPECT_EQ(base(read).m_classVersion, 2);
    // The plain preset was never marked, so the flag is expected exactly in the RapidRT cases.
    EXPECT_EQ(read.isPredefined(), c.rapidRT);
    EXPECT_EQ(read.displayIndex(), 4);
    if (c.rapidRT) {
      EXPECT_EQ(rapid(readRapid).m_rtClassVersion, 3);
    }

    // The same through DXF.
    Targeted<RecordingDxfFiler> dxf(c.version, c.maintenance);
    ASSERT_EQ(settings.dxfOutFields(&dxf), QVDB::eOk);
    QVDbRapidRTRenderSettings dxfRapid;
    QVDbRenderSettings dxfPlain;
    QVDbRenderSettings& fromDxf = c.rapidRT ? static_cast<QVDbRenderSettings&>(dxfRapid) : dxfPlain;
    // The reader is given the recorded groups picked by the AcDbRenderSettings marker, under the
    // same version and release as the writer had.
    Targeted<RecordingDxfFiler> dxfIn(c.version, c.maintenance,
                                      qvtest::itemsFrom(dxf, "100 String AcDbRenderSettings", true));
    ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), QVDB::eOk);
    EXPECT_EQ(dxfIn.remaining(), 0u);
    EXPECT_EQ(base(fromDxf).m_classVersion, 2);
    EXPECT_EQ(fromDxf.isPredefined(), c.rapidRT);
  }
}

TEST_F(RenderSettings, APlainPresetReadWithTheFlagDropsItWhenWrittenAgain) {
  QVDbRenderSettings settings;
  RecordingDwgFiler objectPart;
  // dwgInFields reads the object base's items before its own, so a valid recording of that base is
  // made first and the hand-made preset items are put behind it.
  QVDbObjectImpl::getImpl(&settings)->QVDbObjectImpl::dwgOutFields(&objectPart);
  std::vector<DwgItem> items = objectPart.items();
  // A common part of version 3, which announces a flag: the name, four switches of which only the
  // second, texture sampling, is off, the two texts, index 6 and then the flag as the last item.
  items.insert(items.end(), {DwgItem::ofInt(DwgItem::Int32, 3), DwgItem::ofText(L"N"), DwgItem::ofInt(DwgItem::Bool, 1),
                             DwgItem::ofInt(DwgItem::Bool, 0), DwgItem::ofInt(DwgItem::Bool, 1),
                             DwgItem::ofInt(DwgItem::Bool, 1), DwgItem::ofText(L"preview.png"),
                             DwgItem::ofText(L"D"), DwgItem::ofInt(DwgItem::Int32, 6),
                             DwgItem::ofInt(DwgItem::Bool, 1)});
  RecordingDwgFiler in(items);
  ASSERT_EQ(QVDbRenderSettingsImpl::getImpl(&settings)->QVDbRenderSettingsImpl::dwgInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  // The version in memory becomes 2 although 3 was read, while the flag itself is kept in
  // m_isPredefined. This is the one way shown here for a plain preset to hold a set flag, since
  // its setter refuses it.
  EXPECT_EQ(base(settings).m_classVersion, 2);
  EXPECT_TRUE(base(settings).m_isPredefined);
  EXPECT_FALSE(settings.textureSampling());
  EXPECT_EQ(settings.previewImageFileName(), QVDB::String(L"preview.png"));
  RecordingDwgFiler out;
  // Writing starts again from version 2 and stops at the display index, so the flag is lost on
  // this second save even though it is still set in memory.
  const std::vector<std::string> lines = ownLines(settings, out);
  EXPECT_EQ(lines.front(), "Int32 2");
  EXPECT_EQ(lines.back(), "Int32 6");
}

// DXF has no boolean of its own here: the switch is carried as 0 or 1, and the "Bool" label states
// the type under which the filer holds it.
DxfItem boolItem(int code, bool value) { return DxfItem::ofInt(code, value ? 1 : 0, "Bool"); }

// Ten groups with few distinct codes: the name and both texts share code 1, the version and the
// display index share 90, and the switches share 290. Only their position tells them apart, which
// is why a reader has to insist on the order. The version is a parameter so that a case can
// announce a flag with 3 and then leave it out.
std::vector<DxfItem> basePart(int classVersion) {
  return {DxfItem::ofText(100, L"AcDbRenderSettings"), DxfItem::ofInt(90, classVersion), DxfItem::ofText(1, L"N"),
          boolItem(290, true), boolItem(290, false), boolItem(290, true), boolItem(290, true),
          DxfItem::ofText(1, L""), DxfItem::ofText(1, L"D"), DxfItem::ofInt(90, 6)};
}

TEST_F(RenderSettings, DxfGroupsAreTakenStrictlyInOrder) {
  // A group 0 opens the next object in a DXF file. It is appended to each case so that a reader
  // that runs past its own end would be caught swallowing it.
  const DxfItem next = DxfItem::ofText(0, L"DICTIONARY");
  // Without the marker the preset finds nothing of its own, and that is no error. Once the marker
  // has been read, each group has to follow in its place, and a wrong or absent one ends the read
  // with eBadDxfSequence.
  const struct {
    const char* name;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"no marker", {DxfItem::ofInt(90, 7)}, QVDB::eOk},
      {"version 3 without the flag", basePart(3), QVDB::eBadDxfSequence},
      {"a name where a switch belongs",
       {DxfItem::ofText(100, L"AcDbRenderSettings"), DxfItem::ofInt(90, 2), DxfItem::ofText(1, L"N"),
        DxfItem::ofText(1, L"x")},
       QVDB::eBadDxfSequence},
      {"ending after the name",
       {DxfItem::ofText(100, L"AcDbRenderSettings"), DxfItem::ofInt(90, 5), DxfItem::ofText(1, L"N")},
       QVDB::eBadDxfSequence},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbRenderSettings settings;
    std::vector<DxfItem> groups = c.groups;
    groups.push_back(next);
    RecordingDxfFiler in(groups);
    EXPECT_EQ(QVDbRenderSettingsImpl::getImpl(&settings)->dxfInFields(&in), c.status);
    // The next object's groups stay unread.
    EXPECT_GE(in.remaining(), 1u);
    // A refused read is not rolled back. In each failing case the name came before the bad group
    // and stays in the object as N; in the case without a marker the name was never reached and
    // stays empty.
    EXPECT_EQ(settings.name(), QVDB::String(c.status == QVDB::eOk ? L"" : L"N"));
  }
  QVDbRenderSettings versionThree;
  // The same data, but now the input simply ends where the flag should be, with no following
  // object. The result is the same refusal, and the version in memory is 2 even after the failed
  // read.
  RecordingDxfFiler in(basePart(3));
  EXPECT_EQ(QVDbRenderSettingsImpl::getImpl(&versionThree)->dxfInFields(&in), QVDB::eBadDxfSequence);
  EXPECT_EQ(base(versionThree).m_classVersion, 2);
}

// Puts a RapidRT part behind a common part of version 2: target 1, level 5, time 10, lighting
// model 2, then the given filter type and width and a height of 3. It never adds the predefined
// flag, so a caller that wants a complete version 3 has to append it.
std::vector<DxfItem> rapidPart(int version, int filterType, double width) {
  std::vector<DxfItem> groups = basePart(2);
  const std::vector<DxfItem> own = {DxfItem::ofText(100, L"AcDbRapidRTRenderSettings"),
                                    DxfItem::ofInt(90, version),
                                    DxfItem::ofInt(70, 1, "Int16"),
                                    DxfItem::ofInt(90, 5),
                                    DxfItem::ofInt(90, 10),
                                    DxfItem::ofInt(70, 2, "Int16"),
                                    DxfItem::ofInt(70, filterType, "Int16"),
                                    DxfItem::ofDouble(40, width),
                                    DxfItem::ofDouble(40, 3.0)};
  groups.insert(groups.end(), own.begin(), own.end());
  return groups;
}

TEST_F(RenderSettings, RapidRTDxfValuesAreStoredAsRead) {
  QVDbRapidRTRenderSettings settings;
  // Filter type 7 and width 12 are both values that the setters refuse, as they take types 0 to 4
  // and widths up to 8. Reading applies no such limits, so the getters can return values outside
  // the setter ranges.
  std::vector<DxfItem> groups = rapidPart(3, 7, 12.0);
  groups.push_back(boolItem(290, true));
  RecordingDxfFiler in(groups);
  ASSERT_EQ(rapid(settings).dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(settings.filterType(), 7);
  EXPECT_EQ(settings.filterWidth(), 12.0f);
  EXPECT_EQ(settings.filterHeight(), 3.0f);
  EXPECT_EQ(settings.renderTarget(), QVDbRapidRTRenderSettings::kTime);
  EXPECT_EQ(settings.renderLevel(), 5);
  EXPECT_EQ(settings.renderTime(), 10);
  EXPECT_TRUE(settings.isPredefined());

  // Version 2 carries no flag and reads as 3; any other needs it.
  QVDbRapidRTRenderSettings two;
  RecordingDxfFiler twoIn(rapidPart(2, 1, 2.0));
  ASSERT_EQ(rapid(two).dxfInFields(&twoIn), QVDB::eOk);
  EXPECT_EQ(rapid(two).m_rtClassVersion, 3);
  QVDbRapidRTRenderSettings five;
  RecordingDxfFiler fiveIn(rapidPart(5, 1, 2.0));
  EXPECT_EQ(rapid(five).dxfInFields(&fiveIn), QVDB::eBadDxfSequence);
  // Unlike 2, which is raised to 3, an unknown version stays in the object as it was read.
  EXPECT_EQ(rapid(five).m_rtClassVersion, 5);

  // Without the RapidRT marker the common part alone is read.
  QVDbRapidRTRenderSettings unmarked;
  RecordingDxfFiler baseIn(basePart(2));
  ASSERT_EQ(rapid(unmarked).dxfInFields(&baseIn), QVDB::eOk);
  EXPECT_EQ(unmarked.name(), QVDB::String(L"N"));
  EXPECT_EQ(unmarked.renderLevel(), 1);

  // Groups out of order.
  std::vector<DxfItem> swapped = rapidPart(3, 1, 2.0);
  std::swap(swapped[swapped.size() - 3], swapped[swapped.size() - 4]);
  QVDbRapidRTRenderSettings refused;
  RecordingDxfFiler swappedIn(swapped);
  EXPECT_EQ(rapid(refused).dxfInFields(&swappedIn), QVDB::eBadDxfSequence);
  EXPECT_EQ(refused.renderTime(), 10);
}

TEST_F(RenderSettings, RapidRTSettersRefuseValuesOutOfRange) {
  QVDbRapidRTRenderSettings s;
  // The casts produce enumerator values that do not exist, such as 3 or -1, so the range check
  // inside the setter is what decides.
  const auto target = [](int v) { return static_cast<QVDbRapidRTRenderSettings::RenderTarget>(v); };
  const auto lighting = [](int v) { return static_cast<QVGiLightingMode>(v); };
  // Most limits are tried from both sides: 50 is taken and 51 refused for the level, 1440 and 1441
  // for the time, 8 and 8.5 for the width. Zero is refused for level and time but is a valid
  // filter height.
  const struct {
    const char* name;
    std::function<QVDB::ErrorStatus()> set;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"target 2", [&] { return s.setRenderTarget(target(2)); }, QVDB::eOk},
      {"target 3", [&] { return s.setRenderTarget(target(3)); }, QVDB::eInvalidInput},
      {"target -1", [&] { return s.setRenderTarget(target(-1)); }, QVDB::eInvalidInput},
      {"level 50", [&] { return s.setRenderLevel(50); }, QVDB::eOk},
      {"level 0", [&] { return s.setRenderLevel(0); }, QVDB::eInvalidInput},
      {"level 51", [&] { return s.setRenderLevel(51); }, QVDB::eInvalidInput},
      {"time 1440", [&] { return s.setRenderTime(1440); }, QVDB::eOk},
      {"time 1441", [&] { return s.setRenderTime(1441); }, QVDB::eInvalidInput},
      {"time 0", [&] { return s.setRenderTime(0); }, QVDB::eInvalidInput},
      {"lighting 2", [&] { return s.setLightingModel(lighting(2)); }, QVDB::eOk},
      {"lighting 3", [&] { return s.setLightingModel(lighting(3)); }, QVDB::eInvalidInput},
      {"lighting -1", [&] { return s.setLightingModel(lighting(-1)); }, QVDB::eInvalidInput},
      {"width 8", [&] { return s.setFilterWidth(8.0f); }, QVDB::eOk},
      {"width 8.5", [&] { return s.setFilterWidth(8.5f); }, QVDB::eInvalidInput},
      {"width -0.5", [&] { return s.setFilterWidth(-0.5f); }, QVDB::eInvalidInput},
      {"height 0", [&] { return s.setFilterHeight(0.0f); }, QVDB::eOk},
      {"height 9", [&] { return s.setFilterHeight(9.0f); }, QVDB::eInvalidInput},
  };
  // The cases share one object and build on each other, since an accepted value stays for the rows
  // after it. Changing the order of the rows can change the final values checked below the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The values are gathered as floats so that a single comparison covers them all; the integers
    // used here, up to 1440, are exact in a float. A refused call must leave all six alone, not
    // just the one it was meant to set.
    const std::vector<float> before = {static_cast<float>(s.renderTarget()), static_cast<float>(s.renderLevel()),
                                       static_cast<float>(s.renderTime()), static_cast<float>(s.lightingModel()),
                                       s.filterWidth(), s.filterHeight()};
    EXPECT_EQ(c.set(), c.status);
    if (c.status != QVDB::eOk) {
      const std::vector<float> after = {static_cast<float>(s.renderTarget()), static_cast<float>(s.renderLevel()),
                                        static_cast<float>(s.renderTime()), static_cast<float>(s.lightingModel()),
                                        s.filterWidth(), s.filterHeight()};
      EXPECT_EQ(after, before);
    }
  }
  // Target 2, level 50 and time 1440 were the last accepted values, and they have outlived the
  // refusals that came after them.
  EXPECT_EQ(s.renderTarget(), QVDbRapidRTRenderSettings::kInfinite);
  EXPECT_EQ(s.renderLevel(), 50);
  EXPECT_EQ(s.renderTime(), 1440);
}

TEST_F(RenderSettings, AFilterTypeBringsItsDefaultSize) {
  QVDbRapidRTRenderSettings s;
  // Indexed by filter type. The last two types share the size 4.
  const float sizes[] = {1.0f, 2.0f, 3.0f, 4.0f, 4.0f};
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE(type);
    // Moves the size to 0.5, which is no type's default, before each change of type. Without this,
    // type 4 would pass on the 4.0 left behind by type 3 even if it set nothing.
    ASSERT_EQ(s.setFilterDimensions(0.5f, 0.5f), QVDB::eOk);
    ASSERT_EQ(s.setFilterType(static_cast<QVGiFilterType>(type)), QVDB::eOk);
    EXPECT_EQ(s.filterWidth(), sizes[type]);
    EXPECT_EQ(s.filterHeight(), sizes[type]);
    EXPECT_EQ(QVDbRapidRTRenderSettingsImpl::gFilterDefs[type], sizes[type]);
  }
  ASSERT_EQ(s.setFilterType(kFilterGauss), QVDB::eOk);
  // 5 is the first value past the five known types. The refusal comes before anything is changed:
  // the type stays Gauss and the size stays at 3.
  EXPECT_EQ(s.setFilterType(static_cast<QVGiFilterType>(5)), QVDB::eInvalidInput);
  EXPECT_EQ(s.filterType(), kFilterGauss);
  EXPECT_EQ(s.filterWidth(), 3.0f);
  // A refused height leaves the new width.
  EXPECT_EQ(s.setFilterDimensions(2.0f, 9.0f), QVDB::eInvalidInput);
  EXPECT_EQ(s.filterWidth(), 2.0f);
  EXPECT_EQ(s.filterHeight(), 3.0f);
  // Width is handled before height, so a refused width ends the call and the valid height of 1 is
  // not stored. The call before it shows the other half: width 2 was already stored when height 9
  // was refused.
  EXPECT_EQ(s.setFilterDimensions(9.0f, 1.0f), QVDB::eInvalidInput);
  EXPECT_EQ(s.filterWidth(), 2.0f);
  EXPECT_EQ(s.filterHeight(), 3.0f);
}

TEST_F(RenderSettings, ComparisonLeavesOutTheVersionAndThePredefinedFlag) {
  QVDbRapidRTRenderSettings a;
  QVDbRapidRTRenderSettings b;
  a.setName(L"Medium");
  b.setName(L"Medium");
  a.setIsPredefined(true);
  // Both versions are set straight in the implementation, to numbers a new preset does not have,
  // so a and b now differ in three fields that the comparison must ignore.
  rapid(a).m_classVersion = 5;
  rapid(a).m_rtClassVersion = 9;
  EXPECT_TRUE(a == b);
  // The casts select the comparison of the common class; without them the RapidRT comparison would
  // be called again.
  EXPECT_TRUE(static_cast<const QVDbRenderSettings&>(a) == static_cast<const QVDbRenderSettings&>(b));
  b.setFilterWidth(2.0f);
  EXPECT_FALSE(a == b);
  // The common comparison ignores the RapidRT values.
  EXPECT_TRUE(static_cast<const QVDbRenderSettings&>(a) == static_cast<const QVDbRenderSettings&>(b));
  QVDbRenderSettings c;
  QVDbRenderSettings d;
  c.setDiagnosticBackgroundEnabled(true);
  EXPECT_FALSE(c == d);
  // Brings the switch back in line first, so that the preview file name is the only difference
  // left to explain the second inequality.
  d.setDiagnosticBackgroundEnabled(true);
  d.setPreviewImageFileName(L"x.png");
  EXPECT_FALSE(c == d);
}

TEST_F(RenderSettings, XmlWritesEveryValueAsAnElement) {
  QVDbRapidRTRenderSettings s;
  s.setName(L"Draft");
  s.setDiagnosticBackgroundEnabled(true);
  // Choosing the triangle filter also sets both sizes to 2, which is why the expected lines end
  // with 2 although no size is set here.
  s.setFilterType(kFilterTriangle);
  qvtest::RecordingXmlFiler filer;
  rapid(s).WriteXmlDump(filer);
  std::vector<std::string> own;
  bool started = false;
  for (const std::string& line : filer.lines()) {
    started = started || line.find("SubclassMarker=QvDbRenderSettings") != std::string::npos;
    if (started)
      own.push_back(line);
  }
  // The flag always stands at the end of the common part here, and the versions are the ones in
  // memory, 2 and 3; the shifting by target that DWG and DXF show does not occur. Apart from the
  // two subclass markers, each value is written with code -1.
  const std::vector<std::string> expected = {
      "WriteSubclassMarker SubclassMarker=QvDbRenderSettings code=100",
      "WriteInt32 ClassVersion=2 code=-1",
      "WriteString Name=Draft code=-1",
      "WriteBool MaterialsEnabled=1 code=-1",
      "WriteBool TextureSampling=1 code=-1",
      "WriteBool BackFacesEnabled=1 code=-1",
      "WriteBool ShadowsEnabled=1 code=-1",
      "WriteString PreviewImageFileName= code=-1",
      "WriteString Description= code=-1",
      "WriteInt32 DisplayIndex=0 code=-1",
      "WriteBool Predefined=0 code=-1",
      "WriteSubclassMarker SubclassMarker=QvDbRapidRTRenderSettings code=100",
      "WriteInt32 RTClassVersion=3 code=-1",
      "WriteInt16 RenderTarget=0 code=-1",
      "WriteInt32 RenderLevel=1 code=-1",
      "WriteInt32 RenderTime=1 code=-1",
      "WriteInt16 LightingModel=1 code=-1",
      "WriteInt16 FilterType=1 code=-1",
      "WriteDouble FilterWidth=2 code=-1",
      "WriteDouble FilterHeight=2 code=-1",
  };
  EXPECT_EQ(own, expected);
}

TEST_F(RenderSettings, ASaveToAnyVersionKeepsThePresetInTheDrawing) {
  QVDbDatabase db(false, false);
  for (int v : {16, 21, 33}) {
    SCOPED_TRACE(v);
    // The preset is created with new and not deleted here, because the database takes ownership
    // when it is added.
    auto* settings = new QVDbRapidRTRenderSettings;
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, settings), QVDB::eOk);
    // Calls the conversion step directly, without writing a file. If it dropped the preset for an
    // old target, the id would be marked as erased.
    QVDbObjectImpl::getImpl(settings)->convertOnSave(settings, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(v));
    EXPECT_FALSE(id.isErased());
  }
}

}  // namespace
