// Mental-ray presets: not registered at start-up, their 44 values filed in
// order in DWG, DXF and XML (single-precision values widened), the sampling
// range, the operations that are not implemented, and the 16-bit values
// kept in an xrecord of the extension dictionary.
#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMentalRayRenderSettings.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "QvRecordingXmlFiler.h"
#include "Rendering/DbMentalRayRenderSettingsImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Reaches the implementation object behind the public preset, so a test can set or read a member
// directly, past any range check of the public setters. The result refers into `s` and must not
// outlive it.
QVDbMentalRayRenderSettingsImpl& data(QVDbMentalRayRenderSettings& s) {
  return *QVDbMentalRayRenderSettingsImpl::getImpl(&s);
}

// The 44 values of a new preset, as the DWG filer records them.
const std::vector<std::string> kDefaultValues = {
    "Int32 2", "Int32 -1", "Int32 0", "Int16 0", "Double 1", "Double 1", "Double 0.10000000149011612",
    "Double 0.10000000149011612", "Double 0.10000000149011612", "Double 0.10000000149011612", "Int16 0", "Bool 1",
    "Bool 1", "Int32 2", "Int32 2", "Int32 4", "Bool 0", "Int32 500", "Bool 0", "Double 1", "Int32 10000",
    "Int32 5", "Int32 5", "Int32 5", "Bool 0", "Int32 1000", "Bool 0", "Bool 0", "Bool 0", "Double 1", "Double 1",
    "Double 1500", "Int16 0", "Int16 0", "Double 10", "Int16 0", "Int16 0", "Bool 0", "String ", "Int32 32",
    "Int16 0", "Int32 1048", "Bool 0", "Double 1"};

// The preset is a plain member that no database holds, so these tests cover only the object
// itself; the xrecord tests need the second fixture, which has a database.
class MentalRay : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbMentalRayRenderSettings settings;
};

TEST_F(MentalRay, TheClassIsNotRegisteredAtStartUp) {
  EXPECT_EQ(QVDbMentalRayRenderSettings::desc(), nullptr);
  EXPECT_EQ(settings.isA(), nullptr);
  // Even the question for the base class gets null, because without a descriptor of its own the
  // object has no class chain to walk.
  EXPECT_EQ(settings.queryX(QVDbRenderSettings::desc()), nullptr);
  // Its objects still file: behind the common part, without a flag.
  EXPECT_EQ(settings.setIsPredefined(true), QVDB::eInvalidInput);
}

TEST_F(MentalRay, DwgFilesTheValuesInOrderBehindTheCommonPart) {
  RecordingDwgFiler out;
  ASSERT_EQ(settings.dwgOutFields(&out), QVDB::eOk);
  const std::vector<std::string> lines = out.lines();
  // The size check also protects the iterator arithmetic and the index below, which reach 45 lines
  // back from the end.
  ASSERT_GE(lines.size(), kDefaultValues.size() + 9);
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(kDefaultValues.size()), lines.end()),
            kDefaultValues);
  // The common part ends with the display index, no flag behind it.
  EXPECT_EQ(lines[lines.size() - kDefaultValues.size() - 1], "Int32 0");

  // 0.25 and 0.5 are exact in binary, so they survive the way from float to double and back and
  // can be compared with ==. A value such as 0.1 would show up widened, as 0.10000000149011612
  // does in the defaults.
  QVDbMentalRayRenderSettingsImpl& d = data(settings);
  d.m_memoryLimit = 2048;
  d.m_diagnosticSamplesMode = true;
  d.m_contrastGreen = 0.25f;
  d.m_tileOrder.value = -2;
  d.m_exportMIFileName = L"scene.mi";
  d.m_trailingFactor = 0.5f;
  RecordingDwgFiler changed;
  ASSERT_EQ(settings.dwgOutFields(&changed), QVDB::eOk);
  const std::vector<std::string> values = changed.lines();
  // The samples mode is the 43rd value, behind the memory limit.
  EXPECT_EQ(values[values.size() - 3], "Int32 2048");
  // Counted from the end, size - 2 is value 43 of 44 and size - 3 is value 42. Swapping the two in
  // the writer would break files even if the reader were swapped along with it, so the position is
  // checked apart from the round trip.
  EXPECT_EQ(values[values.size() - 2], "Bool 1");

  QVDbMentalRayRenderSettings copy;
  // Reads back exactly the items just recorded, the common part included.
  RecordingDwgFiler in(changed.items());
  ASSERT_EQ(copy.dwgInFields(&in), QVDB::eOk);
  // Nothing left over means that the reader took as many items as the writer filed; a value
  // missing from the reader alone would show here.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(data(copy).m_memoryLimit, 2048);
  EXPECT_TRUE(data(copy).m_diagnosticSamplesMode);
  EXPECT_EQ(data(copy).m_contrastGreen, 0.25f);
  EXPECT_EQ(data(copy).m_tileOrder.value, -2);
  EXPECT_EQ(data(copy).m_exportMIFileName, QVDB::String(L"scene.mi"));
  EXPECT_EQ(data(copy).m_trailingFactor, 0.5f);
}

TEST_F(MentalRay, DxfFilesTheValuesUnderTheirCodesAndRefusesAGroupOutOfOrder) {
  // Both differ from the defaults of -1 and 0, so the copy can only have them from the filed
  // groups.
  data(settings).m_samplingMin = -2;
  data(settings).m_samplingMax = 3;
  RecordingDxfFiler out;
  ASSERT_EQ(settings.dxfOutFields(&out), QVDB::eOk);
  const std::vector<DxfItem> own = qvtest::itemsFrom(out, "100 String AcDbMentalRayRenderSettings", true);
  // The subclass marker and the 44 values make 45, so own[0] is the marker and own[n] is the nth
  // value.
  ASSERT_EQ(own.size(), 45u);
  EXPECT_EQ(qvtest::describe(own[1]), "90 Int32 2");
  EXPECT_EQ(qvtest::describe(own[7]), "40 Double 0.10000000149011612");
  EXPECT_EQ(qvtest::describe(own[39]), "1 String ");
  EXPECT_EQ(qvtest::describe(own[44]), "40 Double 1");

  QVDbMentalRayRenderSettings copy;
  // Reading starts at the marker of the common part, since dxfInFields of the preset takes that
  // part before its own.
  RecordingDxfFiler in(qvtest::itemsFrom(out, "100 String AcDbRenderSettings", true));
  ASSERT_EQ(copy.dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 0u);
  int min = 0;
  int max = 0;
  copy.sampling(min, max);
  EXPECT_EQ(min, -2);
  EXPECT_EQ(max, 3);

  // The fifth value under 70 instead of 40: the four before it are read.
  std::vector<DxfItem> wrong = qvtest::itemsFrom(out, "100 String AcDbRenderSettings", true);
  // size - 45 is the index of the mental-ray marker, so adding 5 gives the fifth value, the filter
  // width.
  const size_t fifth = wrong.size() - 45 + 5;
  wrong[fifth] = DxfItem::ofInt(70, 1, "Int16");
  // A group 0 opens the next object, which gives the refused reader something beyond the preset
  // that it must leave alone.
  wrong.push_back(DxfItem::ofText(0, L"DICTIONARY"));
  QVDbMentalRayRenderSettings refused;
  // Values that the file does not hold: the version turning from 0 to 2 shows that it was read,
  // and the width staying 7 shows that the refused group stored nothing.
  data(refused).m_mrClassVersion = 0;
  data(refused).m_filterWidth = 7.0;
  RecordingDxfFiler wrongIn(wrong);
  // A failed read is not rolled back. The class version and the sampling range keep what came from
  // the groups before the wrong one, so a caller must not take the object for unchanged.
  EXPECT_EQ(refused.dxfInFields(&wrongIn), QVDB::eBadDxfSequence);
  EXPECT_EQ(data(refused).m_mrClassVersion, 2);
  EXPECT_EQ(data(refused).m_samplingMin, -2);
  EXPECT_EQ(data(refused).m_samplingMax, 3);
  EXPECT_EQ(data(refused).m_filterWidth, 7.0);
  EXPECT_GE(wrongIn.remaining(), 1u);

  // No mental-ray marker: the common part alone.
  QVDbMentalRayRenderSettings unmarked;
  RecordingDxfFiler baseOnly(qvtest::itemsFrom(out, "100 String AcDbRenderSettings", true));
  // Cutting 45 items off the end drops the mental-ray marker and its 44 values, and leaves the
  // common part whole.
  std::vector<DxfItem> common(baseOnly.items().begin(), baseOnly.items().end() - 45);
  RecordingDxfFiler commonIn(common);
  ASSERT_EQ(unmarked.dxfInFields(&commonIn), QVDB::eOk);
  // The default -1 remains, although the preset that wrote the groups had -2; a missing marker is
  // accepted and is no error.
  EXPECT_EQ(data(unmarked).m_samplingMin, -1);
}

TEST_F(MentalRay, XmlWritesTheValuesAsChildElements) {
  qvtest::RecordingXmlFiler filer;
  data(settings).WriteXmlDump(filer);
  std::vector<std::string> own;
  bool started = false;
  for (const std::string& line : filer.lines()) {
    // The flag stays set once the marker is seen, so the marker line and every line behind it are
    // collected.
    started = started || line.find("SubclassMarker=QvDbMentalRayRenderSettings") != std::string::npos;
    if (started)
      own.push_back(line);
  }
  // Again the marker and 44 values, so the indexes match those of the DXF test and the positions
  // in the DWG list.
  ASSERT_EQ(own.size(), 45u);
  EXPECT_EQ(own[1], "WriteInt32 mr_classversion=2 code=-1");
  EXPECT_EQ(own[4], "WriteInt16 samplingfilter=0 code=-1");
  EXPECT_EQ(own[7], "WriteDouble samplingcontrastcolorr=0.10000000149011612 code=-1");
  EXPECT_EQ(own[39], "WriteString exportmifilename= code=-1");
  EXPECT_EQ(own[43], "WriteBool diagnosticsamplesmode=0 code=-1");
  EXPECT_EQ(own[44], "WriteDouble trailingfactor=1 code=-1");
}

TEST_F(MentalRay, SamplingTakesOnlyAnOrderedRange) {
  const struct {
    int min, max;
    QVDB::ErrorStatus status;
  } cases[] = {{-3, 5, QVDB::eOk},         {2, 2, QVDB::eOk},          {3, 2, QVDB::eOutOfRange},
               {-4, 0, QVDB::eOutOfRange}, {0, 6, QVDB::eOutOfRange}};
  // -3 and 5 are the outermost limits accepted and equal ends are allowed; -4 and 6 lie just
  // outside, and 3 to 2 is reversed. A fresh preset for each case keeps an accepted range from
  // leaking into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max));
    QVDbMentalRayRenderSettings s;
    EXPECT_EQ(s.setSampling(c.min, c.max), c.status);
    int min = 0;
    int max = 0;
    s.sampling(min, max);
    // A refused call stores neither end: for 0 to 6 the valid 0 is dropped too, and the range
    // stays at the default of -1 to 0.
    EXPECT_EQ(min, c.status == QVDB::eOk ? c.min : -1);
    EXPECT_EQ(max, c.status == QVDB::eOk ? c.max : 0);
  }
}

TEST_F(MentalRay, TheModesAndTheComparisonAreNotImplemented) {
  QVDbMentalRayRenderSettings other;
  QVDbMentalRayRenderSettingsImpl& d = data(settings);
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"operator==", [&] { (void)(settings == other); }},
      {"setFinalGatheringMode", [&] { d.setFinalGatheringMode(&settings, kFinalGatherOn); }},
      {"finalGatheringMode", [&] { d.finalGatheringMode(&settings); }},
      {"setExportMIMode", [&] { d.setExportMIMode(&settings, kExportMIOnly); }},
      {"exportMIMode", [&] { d.exportMIMode(&settings); }},
      {"setShadowSamplingMultiplier",
       [&] { d.setShadowSamplingMultiplier(&settings, QVDbMentalRayRenderSettings::ShadowSamplingMultiplier(2)); }},
      {"shadowSamplingMultiplier", [&] { d.shadowSamplingMultiplier(&settings); }},
  };
  // The expected text is built from the method's name, so a method that throws under another
  // method's name fails as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name));
  }
  // As render settings they compare.
  EXPECT_TRUE(static_cast<const QVDbRenderSettings&>(settings) == static_cast<const QVDbRenderSettings&>(other));
}

// ------------------------------------------------------------- the xrecord

class MentalRayRecord : public ::testing::Test {
 protected:
  // Once added, the preset belongs to the database, which is why the fixture has no delete for it.
  void SetUp() override {
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, settings), QVDB::eOk);
  }
  QVDbMentalRayRenderSettingsImpl& helper() { return data(*settings); }
  // Looks the record up without creating anything, so a test can use it to prove that no record
  // was made. A missing dictionary, a missing entry and an entry of another type all give null.
  QVDbXrecord* record() {
    auto* dictionary = settings->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr ||
        dictionary->getAt(L"ADSK_XREC_MENTALRAYSETTINGSINFO", entry, QVDB::kForWrite) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbXrecord*>(entry);
  }
  std::vector<std::string> chain() {
    QVDbXrecord* xrecord = record();
    if (xrecord == nullptr)
      return {"<none>"};
    resbuf* items = nullptr;
    xrecord->rbChain(&items);
    std::vector<std::string> lines = qvtest::describeChain(items);
    // The chain handed out by rbChain is the caller's to free; the lines are copies and stay
    // valid.
    relRb(items);
    return lines;
  }

  // The engine never registers the class; a database takes only objects of
  // a registered class, so it is registered for the fixture's life and
  // removed again once the database is gone.
  struct Registration {
    Registration() {
      qvtest::registerObjectClasses();
      QVDbMentalRayRenderSettings::rxInit();
    }
    // Without this the descriptor would outlive the fixture, and the test that expects desc() to
    // be null would fail when run later in the same process.
    ~Registration() { QVDbMentalRayRenderSettings::rxUninit(); }
  } m_registration;
  // The order of the members matters: they are built from the top down and destroyed in reverse,
  // so the class is registered before the database and the preset exist and removed only after the
  // database is destroyed.
  QVDbDatabase db{true, false};
  QVDbMentalRayRenderSettings* settings = new QVDbMentalRayRenderSettings;
};

TEST_F(MentalRayRecord, AnythingMissingGivesTheDefault) {
  // The last argument comes back when the value cannot be found, here because the preset has no
  // extension dictionary yet.
  EXPECT_EQ(helper().getValue(settings, 70, 9), 9);
  EXPECT_EQ(helper().xrecName(), QVDB::String(L"ADSK_XREC_MENTALRAYSETTINGSINFO"));
  ASSERT_NE(helper().createXrec(settings), nullptr);
  // The new record is empty, not missing, and a code it lacks still yields the caller's default, 8
  // below.
  EXPECT_EQ(chain(), std::vector<std::string>{});
  EXPECT_EQ(helper().getValue(settings, 71, 8), 8);
}

TEST_F(MentalRayRecord, SetValueMakesTheRecordOfTheThreeCodes) {
  // One call writes all three codes: 71 gets the 7, while 70 and 72 are filled with their defaults
  // 2 and 0.
  helper().setValue(settings, 71, 7);
  EXPECT_EQ(chain(), (std::vector<std::string>{"70 2", "71 7", "72 0"}));
  EXPECT_EQ(helper().getValue(settings, 71, 0), 7);
  helper().setValue(settings, 70, 1);
  // The 7 under 71 survives the second call, so the record is rebuilt from its present values and
  // not from the defaults.
  EXPECT_EQ(chain(), (std::vector<std::string>{"70 1", "71 7", "72 0"}));
}

TEST_F(MentalRayRecord, SetValueCarriesTheValuesOfAPartialRecordOver) {
  qvtest::ChainBuilder only72;
  only72.int16(72, 5);
  QVDbXrecord* xrecord = helper().createXrec(settings);
  ASSERT_NE(xrecord, nullptr);
  ASSERT_EQ(xrecord->setFromRbChain(*only72.chain()), QVDB::eOk);
  helper().setValue(settings, 70, 1);
  // Each code has its own source here: 70 is the new value, 71 falls back to its default 4, and 72
  // keeps the 5 of the partial record.
  EXPECT_EQ(chain(), (std::vector<std::string>{"70 1", "71 4", "72 5"}));
}

TEST_F(MentalRayRecord, SetValueIfNotEqWritesOnlyAChange) {
  // The last two arguments are compared with each other. Being equal, they stop the call before
  // even the extension dictionary is made.
  helper().setValueIfNotEq(settings, 70, 2, 2);
  EXPECT_EQ(chain(), std::vector<std::string>{"<none>"});
  EXPECT_TRUE(settings->extensionDictionary().isNull());
  // 3 against 2 counts as a change, and the record is then completed with the defaults just as
  // setValue does it.
  helper().setValueIfNotEq(settings, 70, 3, 2);
  EXPECT_EQ(chain(), (std::vector<std::string>{"70 3", "71 4", "72 0"}));
}

TEST_F(MentalRayRecord, ACodeOutsideTheDefaultsIsAnInternalErrorThatChangesNothing) {
  // rfind with position 0 tests for a prefix; the place named behind "at" is left out of the
  // comparison.
  EXPECT_EQ(qvtest::thrownText([&] { helper().setValue(settings, 75, 1); }).rfind("A fatal error occured in setValue() at ", 0),
            0u);
  // The code is refused before a dictionary or record is made, so a failed call leaves no empty
  // containers on the preset.
  EXPECT_TRUE(settings->extensionDictionary().isNull());
}

}  // namespace
