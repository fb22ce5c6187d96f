// Section settings: the built-in defaults and the lookup that falls back on
// them or copies them into stored records, the DWG form with its counts
// checked against the data, the DXF records with their markers, the
// pattern-name and line-weight rules, and the XML elements.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSectionSettings.h>

#include "QvRecordingXmlFiler.h"
#include "Rendering/DbSectionSettingsImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using S = QVDbSectionSettings;
using Impl = QVDbSectionSettingsImpl;

// The reference points into the implementation held by the settings object, so writing through it
// changes what that object's filers write next. It must not be used after the settings object is
// gone.
Impl& data(S& settings) { return *Impl::getImpl(&settings); }

// Keeps the groups from the class's own marker onward, so the comparison does not depend on what
// the base class writes before it. The marker itself is the first line returned.
std::vector<std::string> ownDxf(S& settings, int version) {
  RecordingDxfFiler out;
  out.setVersion(version);
  EXPECT_EQ(settings.dxfOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines;
  for (const DxfItem& item : qvtest::itemsFrom(out, "100 String AcDbSectionSettings", true))
    lines.push_back(qvtest::describe(item));
  return lines;
}

class SectionSettings : public ::testing::Test {
 protected:
  // gtest calls this before each test of the fixture, so the registration has to bear being
  // repeated within one process.
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_F(SectionSettings, TheClassIsRegisteredAndANewObjectWritesNoRecord) {
  ASSERT_NE(S::desc(), nullptr);
  EXPECT_EQ(S::desc()->dxfName(), QVDB::String(L"SECTION_SETTINGS"));
  EXPECT_EQ(S::desc()->xmlName(), QVDB::String(L"QvDbSectionSettings"));
  EXPECT_EQ(S::desc()->proxyFlags(), 1024u);
  S settings;
  EXPECT_EQ(data(settings).currentSectionType, S::kLiveSection);
  // Group 90 carries the current section type and group 91 the number of type records. No lookup
  // has stored anything yet, so the count is 0 and no default record reaches the file.
  EXPECT_EQ(ownDxf(settings, 33),
            (std::vector<std::string>{"100 String AcDbSectionSettings", "90 Int32 1", "91 Int32 0"}));
}

TEST_F(SectionSettings, TheLookupFallsBackOnTheDefaultsOrCopiesThem) {
  S settings;
  Impl& d = data(settings);
  // The last argument says whether the lookup may store what it finds. With false and an empty
  // object it answers from the defaults, and the map of stored records stays empty, as the end of
  // this block checks.
  Impl::TypeSettings* live = d.settings(S::kLiveSection, S::kIntersectionFill, false);
  ASSERT_NE(live, nullptr);
  const auto& fill = live->geometrySettings.at(S::kIntersectionFill);
  EXPECT_TRUE(fill.visibility);
  EXPECT_EQ(fill.color.colorIndex(), 8);
  EXPECT_EQ(fill.patternName, QVDB::String(L"SOLID"));
  EXPECT_EQ(fill.lineWeight, -3);
  EXPECT_TRUE(fill.layerName.isEmpty());
  EXPECT_FALSE(fill.divisionLines);
  EXPECT_TRUE(d.typeSettings.empty());

  // With true the lookup creates the record for the section type and copies in the default of the
  // one geometry asked for, hence one geometry entry. The pointer returned is the map's own
  // element, so edits through it are edits of the object.
  Impl::TypeSettings* stored = d.settings(S::k3dSection, S::kIntersectionFill, true);
  ASSERT_EQ(d.typeSettings.size(), 1u);
  EXPECT_EQ(stored, &d.typeSettings.at(S::k3dSection));
  EXPECT_EQ(stored->sectionType, S::k3dSection);
  ASSERT_EQ(stored->geometrySettings.size(), 1u);
  EXPECT_EQ(stored->geometrySettings.at(S::kIntersectionFill).patternType, 1);
  // Found as a single key: the stored record as it stands.
  stored->geometrySettings.at(S::kIntersectionFill).hatchScale = 7.0;
  EXPECT_EQ(d.settings(S::k3dSection, S::kIntersectionFill, true), stored);
  EXPECT_EQ(stored->geometrySettings.at(S::kIntersectionFill).hatchScale, 7.0);
  // A set of bits is never one key: each bit's defaults are copied over.
  d.settings(S::k3dSection, static_cast<S::Geometry>(6), true);
  // The 6 is 2 + 4, the bits of the fill and of the background. The background entry is new, which
  // makes two, while the existing fill entry is overwritten: its scale of 7.0 goes back to the
  // default 1.0. A caller that wants to keep edited values must ask for one geometry at a time.
  EXPECT_EQ(stored->geometrySettings.size(), 2u);
  EXPECT_EQ(stored->geometrySettings.at(S::kIntersectionFill).hatchScale, 1.0);
  EXPECT_FALSE(stored->geometrySettings.at(S::kBackgroundGeometry).divisionLines);

  // The 2D section has no boundary default: the plain field defaults.
  Impl::TypeSettings* flat = d.settings(S::k2dSection, S::kIntersectionBoundary, true);
  // These values differ from those of a copied default: the live section's fill above is visible,
  // has no division lines and names no layer, while a plain record is hidden, has them and sits on
  // layer "0".
  const auto& boundary = flat->geometrySettings.at(S::kIntersectionBoundary);
  EXPECT_FALSE(boundary.visibility);
  EXPECT_TRUE(boundary.divisionLines);
  EXPECT_EQ(boundary.layerName, QVDB::String(L"0"));
}

TEST_F(SectionSettings, DwgGivesEveryRecordBack) {
  S settings;
  Impl& d = data(settings);
  d.currentSectionType = S::k2dSection;
  // The value 31 is 1 + 2 + 4 + 8 + 16, so five geometry records are stored, the number expected
  // after reading.
  Impl::TypeSettings* stored = d.settings(S::kLiveSection, static_cast<S::Geometry>(31), true);
  stored->destinationFile = L"out.dwg";
  // This value needs 17 bits. Its low sixteen are 0x8000, which comes back as -32768, so the top
  // bit is lost and the sign changes.
  stored->geometrySettings.at(S::kForegroundGeometry).faceTransparency = 0x18000;
  for (int version : {21, 33}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler out;
    out.setVersion(version);
    ASSERT_EQ(settings.dwgOutFields(&out), QVDB::eOk);
    RecordingDwgFiler in(out.items());
    in.setVersion(version);
    S read;
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
    // Nothing may be left over: a reader that skipped a field would still return eOk but leave
    // items behind.
    EXPECT_EQ(in.remaining(), 0u);
    const Impl& r = data(read);
    EXPECT_EQ(r.currentSectionType, S::k2dSection);
    ASSERT_EQ(r.typeSettings.size(), 1u);
    const Impl::TypeSettings& t = r.typeSettings.at(S::kLiveSection);
    EXPECT_EQ(t.destinationFile, QVDB::String(L"out.dwg"));
    ASSERT_EQ(t.geometrySettings.size(), 5u);
    const auto& fg = t.geometrySettings.at(S::kForegroundGeometry);
    // Sixteen bits travel, read back sign-extended.
    EXPECT_EQ(fg.faceTransparency, static_cast<short>(0x8000));
    // The transparency of 50, the linetype and the line weight were not set by this test. They
    // come from the defaults that the lookup copied in, and have to survive the trip like edited
    // values.
    EXPECT_EQ(fg.edgeTransparency, 50);
    EXPECT_EQ(fg.linetypeName, QVDB::String(L"DASHED"));
    EXPECT_EQ(fg.lineWeight, -3);
    // The packed flags are compared as a whole: 1 + 4 = 5, so bit 2 has to be clear as well.
    EXPECT_EQ(t.geometrySettings.at(S::kIntersectionFill).flags(), 1 | 4);
  }
}

TEST_F(SectionSettings, DwgCountsBeyondTheDataLeftMakeAProxy) {
  S settings;
  data(settings).settings(S::kLiveSection, S::kIntersectionFill, true);
  RecordingDwgFiler out;
  out.setVersion(33);
  ASSERT_EQ(settings.dwgOutFields(&out), QVDB::eOk);
  const std::vector<DwgItem> good = out.items();
  // The type count, the source count and the geometry count, in that order.
  std::vector<size_t> counts;
  RecordingDwgFiler objectPart;
  objectPart.setVersion(33);
  // The qualified call bypasses the override and writes the base object's part alone. Its item
  // count tells where this class's own items begin, whatever the base writes.
  Impl().QVDbObjectImpl::dwgOutFields(&objectPart);
  const size_t base = objectPart.items().size();
  // These offsets hold for exactly one type record without source objects. A source object would
  // add items after its count and push the geometry count further back.
  counts.push_back(base + 1);
  counts.push_back(base + 4);
  counts.push_back(base + 7);
  // The asserts pin the three positions before anything is overwritten. If the layout changes, the
  // test stops here instead of corrupting some other item.
  ASSERT_EQ(qvtest::describe(good[counts[0]]), "Int32 1");
  ASSERT_EQ(qvtest::describe(good[counts[1]]), "Int32 0");
  ASSERT_EQ(qvtest::describe(good[counts[2]]), "Int32 1");
  for (size_t at : counts) {
    SCOPED_TRACE(at);
    std::vector<DwgItem> items = good;
    // One count at a time becomes 2147483647, the largest a signed 32-bit value can hold, while
    // the data stays as short as before. The other two counts remain correct, so each check in the
    // reader is exercised by itself.
    items[at] = DwgItem::ofInt(DwgItem::Int32, 0x7FFFFFFF);
    RecordingDwgFiler in(items);
    in.setVersion(33);
    S read;
    EXPECT_EQ(read.dwgInFields(&in), QVDB::eMakeMeProxy);
  }
}

TEST_F(SectionSettings, DxfGivesTheRecordsBackAndGatesTheLineWeight) {
  S settings;
  data(settings).settings(S::k3dSection, S::kForegroundGeometry, true)->geometrySettings.at(S::kForegroundGeometry).lineWeight = 30;
  for (int version : {21, 22, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler out;
    out.setVersion(version);
    ASSERT_EQ(settings.dxfOutFields(&out), QVDB::eOk);
    bool weight = false;
    for (const DxfItem& item : out.items())
      weight = weight || item.code == 370;
    // Group 370 carries the line weight. Versions 21 and 22 stand on either side of the limit.
    EXPECT_EQ(weight, version >= 22);
    RecordingDxfFiler in(out.items());
    in.setVersion(version);
    S read;
    ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
    const auto& fg = data(read).typeSettings.at(S::k3dSection).geometrySettings.at(S::kForegroundGeometry);
    // At version 21 the group is absent, so the stored 30 is lost and the record reads as -1.
    EXPECT_EQ(fg.lineWeight, version >= 22 ? 30 : -1);
    EXPECT_EQ(fg.linetypeName, QVDB::String(L"DASHED"));
    EXPECT_EQ(fg.color.colorIndex(), 1);
  }
}

TEST_F(SectionSettings, DxfRecordsNeedTheirMarkers) {
  const std::vector<DxfItem> head = {DxfItem::ofText(100, L"AcDbSectionSettings"), DxfItem::ofInt(90, 4)};
  // Puts the class marker and the current type before the body, so the cases below differ in their
  // records alone. The status is returned unchecked because most of them expect a failure.
  auto read = [&](std::vector<DxfItem> body, S& into) {
    std::vector<DxfItem> items = head;
    items.insert(items.end(), body.begin(), body.end());
    RecordingDxfFiler in(items);
    in.setVersion(33);
    return into.dxfInFields(&in);
  };
  {
    S s;
    RecordingDxfFiler in(std::vector<DxfItem>{DxfItem::ofInt(90, 4)});
    // Without the class marker the answer is eInvalidInput, unlike the eBadDxfSequence given for a
    // missing marker inside the records.
    EXPECT_EQ(s.dxfInFields(&in), QVDB::eInvalidInput);
  }
  {
    S s;
    // One type record is announced, but the next group is its type and not the opening text in
    // group 1.
    EXPECT_EQ(read({DxfItem::ofInt(91, 1), DxfItem::ofInt(90, 2)}, s), QVDB::eBadDxfSequence);
  }
  {
    S s;
    // The type record opens properly and announces one geometry record with group 93. The group 91
    // that follows should have been preceded by the geometry marker in group 2.
    EXPECT_EQ(read({DxfItem::ofInt(91, 1), DxfItem::ofText(1, L"SectionTypeSettings"), DxfItem::ofInt(90, 2),
                    DxfItem::ofInt(93, 1), DxfItem::ofInt(91, 2)},
                   s),
              QVDB::eBadDxfSequence);
  }
  {
    // Two records of one type: the second stays. The pattern becomes
    // "SOLID" only when the type 1 came before the empty name.
    S s;
    // Codes change meaning with their place: 91 is the record count, then the generation options,
    // then the geometry key, and group 2 is both a marker and the pattern name.
    EXPECT_EQ(read({DxfItem::ofInt(91, 2), DxfItem::ofText(1, L"SectionTypeSettings"), DxfItem::ofInt(90, 2),
                    DxfItem::ofInt(91, 5), DxfItem::ofText(3, L"SectionTypeSettingsEnd"),
                    DxfItem::ofText(1, L"SectionTypeSettings"), DxfItem::ofInt(90, 2), DxfItem::ofInt(91, 9),
                    DxfItem::ofInt(93, 2), DxfItem::ofText(2, L"SectionGeometrySettings"), DxfItem::ofInt(91, 2),
                    DxfItem::ofInt(72, 1, "Int16"), DxfItem::ofText(2, L""), DxfItem::ofText(3, L"End"),
                    DxfItem::ofText(2, L"SectionGeometrySettings"), DxfItem::ofInt(91, 4), DxfItem::ofText(2, L""),
                    DxfItem::ofInt(72, 1, "Int16"), DxfItem::ofText(3, L"End"),
                    DxfItem::ofText(3, L"SectionTypeSettingsEnd")},
                   s),
              QVDB::eOk);
    ASSERT_EQ(data(s).typeSettings.size(), 1u);
    const Impl::TypeSettings& t = data(s).typeSettings.at(2);
    // The first record of type 2 gave 5 and the second gave 9. One entry remains and holds 9, so
    // the later record replaced the earlier one.
    EXPECT_EQ(t.generationOptions, 9);
    EXPECT_EQ(data(s).currentSectionType, 4);
    EXPECT_EQ(t.geometrySettings.at(2).patternName, QVDB::String(L"SOLID"));
    EXPECT_TRUE(t.geometrySettings.at(4).patternName.isEmpty());
  }
}

TEST_F(SectionSettings, TheXmlNestsGeometryInTypeRecords) {
  S settings;
  data(settings).settings(S::k2dSection, static_cast<S::Geometry>(6), true);
  qvtest::RecordingXmlFiler filer;
  data(settings).WriteXmlDump(filer);
  std::string all;
  for (const std::string& line : filer.lines())
    all += line + "\n";
  // Keys that end in "=" with no value check that the element is present, not what it holds. The
  // closing GeometryType=4 shows that the second geometry record follows the whole of the first.
  const char* keys[] = {"SubclassMarker=QvDbSectionSettings", "CurrentSectionType=1", "TypeSettingsSize=1",
                        "TypeSettings", "SectionType=2", "GenerationOptions=17", "SourceObjectsSize=0",
                        "DestinationFile", "GeometrySettingsSize=2", "GeometrySettings", "GeometryType=2",
                        "Visibility=1", "HiddenLine=0", "HatchVisibility=1", "DivisionLines=0", "Color",
                        "LayerName=0", "LinetypeName=Continuous", "LinetypeScale=", "PlotStyleName=ByColor",
                        "LineWeight=-1", "FaceTransparency=0", "EdgeTransparency=0", "PatternType=1",
                        "PatternName=SOLID", "HatchAngle=", "HatchSpacing=", "HatchScale=", "GeometryType=4"};
  size_t at = 0;
  for (const char* key : keys) {
    // Each search starts from the previous match, so the keys have to appear in this order. Other
    // output between them is ignored.
    const size_t found = all.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << "\n" << all;
    at = found;
  }
}

}  // namespace
