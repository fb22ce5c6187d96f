// The common part of the view styles, through the section view style: the
// name and description rules, the default name in imperial and metric
// drawings, the DWG form before and from AC1032, the strict DXF groups, the
// XML keys, the round-trip record taken in on load and the DXF files that
// hold no styles.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbModelDocViewStyle.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Rendering/DbSectionViewStyleImpl.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::thrownText;

// Opens the implementation members, such as the current flag and the flags word, to the tests. The
// style stays the owner, and the reference is good only as long as the style lives.
QVDbSectionViewStyleImpl& data(QVDbSectionViewStyle* style) { return *QVDbSectionViewStyleImpl::getImpl(style); }

// The lines after the object base's.
std::vector<std::string> ownLines(const QVDbObject& object, RecordingDwgFiler& out) {
  // The caller's filer keeps the complete recording, object base included, so the same items can
  // be fed to a reader afterwards.
  EXPECT_EQ(object.dwgOutFields(&out), QVDB::eOk);
  std::vector<std::string> lines = out.lines();
  // The base part is recorded a second time with the same filer type and version, because what it
  // writes may depend on both and its length is needed exactly.
  RecordingDwgFiler objectPart(out.filerType());
  objectPart.setVersion(static_cast<int>(out.DwgVersion()));
  // The qualified call switches off virtual dispatch. An ordinary call would run the style's own
  // override and count its fields as part of the base.
  QVDbObjectImpl::getImpl(&object)->QVDbObjectImpl::dwgOutFields(&objectPart);
  // Takes one line to stand for one item, so the number of base items is the number of lines to
  // drop from the front.
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(objectPart.items().size()));
  return lines;
}

// Turns DXF items into text so that a failed comparison prints readable groups.
std::vector<std::string> described(const std::vector<DxfItem>& items) {
  std::vector<std::string> lines;
  for (const DxfItem& item : items)
    lines.push_back(qvtest::describe(item));
  return lines;
}

class ModelDocViewStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(root, nullptr);
    // `true` asks for the dictionary to be created if the drawing has none; the tests that file
    // styles or look up keys rely on it.
    styles = db.getSectionViewStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(styles, nullptr);
  }

  // A new style filed under `key`.
  QVDbSectionViewStyle* owned(const wchar_t* key) {
    auto* style = new QVDbSectionViewStyle;
    // From here the database owns the style, and callers must not delete the pointer they get.
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_FALSE(style->postViewStyleToDb(&db, QVDB::String(key)).isNull());
    return style;
  }

  // The comma expression runs the registration while the members are being initialised. It has to
  // stand above `db`, since members are built in order of declaration and the database needs the
  // classes.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
  QVDbDictionary* styles = nullptr;
};

TEST_F(ModelDocViewStyles, TheClassesAreRegisteredAndTheBaseMakesNoObjects) {
  ASSERT_NE(QVDbModelDocViewStyle::desc(), nullptr);
  EXPECT_EQ(QVDbModelDocViewStyle::desc()->myParent(), QVDbObject::desc());
  EXPECT_EQ(QVDbModelDocViewStyle::desc()->xmlName(), QVDB::String(L"QvDbModelDocViewStyle"));
  // The base has a descriptor like any other class, but asking it for an object throws, so only
  // derived styles can be created.
  EXPECT_EQ(thrownText([] { QVDbModelDocViewStyle::pseudoConstructor(); }),
            "QVDbModelDocViewStyle::pseudoConstructor should be never called!");
  QVRxClass* cls = QVDbSectionViewStyle::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->myParent(), QVDbModelDocViewStyle::desc());
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"ACDBSECTIONVIEWSTYLE"));
  EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
  EXPECT_EQ(cls->xmlName(), QVDB::String(L"QvDbSectionViewStyle"));
  EXPECT_EQ(cls->proxyFlags(), 1025u);
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 25);
  QVDbSectionViewStyle style;
  // A style answers for its own class and for the base with the same pointer, unlike a class
  // without a descriptor, which would give null.
  EXPECT_EQ(style.queryX(cls), &style);
  EXPECT_EQ(style.queryX(QVDbModelDocViewStyle::desc()), &style);
}

TEST_F(ModelDocViewStyles, TheDescriptionTakesUpTo254Characters) {
  QVDbSectionViewStyle style;
  EXPECT_EQ(style.description(), QVDB::String(L"Imperial24"));
  // 254 characters is the longest text accepted and 255 the first refused; the refused call leaves
  // the earlier description in place.
  const QVDB::String longest(std::wstring(254, L'd').c_str());
  style.setDescription(longest);
  EXPECT_EQ(style.description(), longest);
  EXPECT_EQ(thrownText([&] { style.setDescription(QVDB::String(std::wstring(255, L'x').c_str())); }),
            "Invalid input: setDescription");
  EXPECT_EQ(style.description(), longest);
}

TEST_F(ModelDocViewStyles, TheNameIsTheOwnerDictionarysKey) {
  QVDbSectionViewStyle unowned;
  EXPECT_EQ(thrownText([&] { unowned.getName(); }), "Owner Not Set: getName");
  EXPECT_EQ(thrownText([&] { unowned.setName(QVDB::String(L"A")); }), "Owner Not Set: setName");
  // The length is checked before the owner: this style has no owner either, yet the error names
  // the argument.
  EXPECT_EQ(thrownText([&] { unowned.setName(QVDB::String(std::wstring(255, L'n').c_str())); }), "name: setName");

  QVDbSectionViewStyle* style = owned(L"First");
  owned(L"Second");
  EXPECT_EQ(style->getName(), QVDB::String(L"First"));
  // Renaming moves the entry in the owning dictionary, so the old key must be gone as well as the
  // new one present.
  style->setName(QVDB::String(L"Renamed"));
  EXPECT_EQ(style->getName(), QVDB::String(L"Renamed"));
  EXPECT_TRUE(styles->has(QVDB::String(L"Renamed")));
  EXPECT_FALSE(styles->has(QVDB::String(L"First")));
  // A key the dictionary holds is refused, the style's own too.
  for (const wchar_t* taken : {L"Second", L"Renamed"}) {
    // The check looks only for the key and not for whose it is, so renaming a style to its present
    // name throws too. Callers must compare the names first.
    EXPECT_EQ(thrownText([&] { style->setName(QVDB::String(taken)); }), "name: setName");
    EXPECT_EQ(style->getName(), QVDB::String(L"Renamed"));
  }

  // An owner that is no dictionary.
  auto* stray = new QVDbSectionViewStyle;
  QVDbObjectId id;
  // Filing the style under the layer table gives it a valid owner of the wrong type, which is
  // reported differently from having no owner.
  ASSERT_EQ(db.addAcDbObject(id, stray, db.getLayerTableId(), QVDbHandle()), QVDB::eOk);
  EXPECT_EQ(thrownText([&] { stray->getName(); }), "Invalid Owner Object: getName");
  EXPECT_EQ(thrownText([&] { stray->setName(QVDB::String(L"X")); }), "Invalid Owner Object: setName");
}

TEST_F(ModelDocViewStyles, TheDefaultNameFollowsTheMeasurementSystem) {
  // A null style is refused before anything is looked up.
  EXPECT_EQ(thrownText([] { QVDbSectionViewStyleImpl().setDefault(nullptr, nullptr); }),
            "Not Applicable: setDefault");
  const struct {
    QVDB::MeasurementValue measurement;
    const wchar_t* name;
  } cases[] = {{QVDB::kEnglish, L"Imperial24"}, {QVDB::kMetric, L"Metric50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measurement);
    // A drawing for each case, so that the measurement setting and the style keys of one case
    // cannot affect the other.
    QVDbDatabase drawing(true, false);
    ASSERT_EQ(drawing.setMeasurement(c.measurement), QVDB::eOk);
    auto* style = new QVDbSectionViewStyle;
    ASSERT_FALSE(style->postViewStyleToDb(&drawing, QVDB::String(L"Mine")).isNull());
    data(style).m_current = true;
    // The database argument is null here, and the name still follows the measurement of the
    // drawing that holds the style. The style moves from the key "Mine" to "Imperial24" or
    // "Metric50".
    data(style).setDefault(style, nullptr);
    EXPECT_EQ(style->getName(), QVDB::String(c.name));
    EXPECT_FALSE(data(style).m_current);
    // The description and display name are left as they were.
    EXPECT_EQ(style->description(), QVDB::String(L"Imperial24"));
    // A second call renames to the key the style already has.
    EXPECT_EQ(thrownText([&] { data(style).setDefault(style, &drawing); }), "name: setName");
    EXPECT_EQ(style->getName(), QVDB::String(c.name));
  }
}

TEST_F(ModelDocViewStyles, WithoutAnOwnerTheDefaultOnlyClearsTheCurrentFlag) {
  QVDbSectionViewStyle style;
  data(&style).m_current = true;
  data(&style).m_displayName = L"Kept";
  // With no owner there is no key to rename, and the call returns without throwing, even though a
  // database is passed in.
  data(&style).setDefault(&style, &db);
  EXPECT_FALSE(data(&style).m_current);
  EXPECT_EQ(data(&style).m_displayName, QVDB::String(L"Kept"));
}

// ------------------------------------------------------------- DWG

TEST_F(ModelDocViewStyles, DisplayNameAndFlagsTravelInDwgFromVersion32) {
  QVDbSectionViewStyle style;
  data(&style).m_description = L"About";
  data(&style).m_displayName = L"Shown";
  data(&style).m_flags = 1;
  data(&style).m_current = true;
  // 31 and 32 lie on either side of the change in the format; 27 and 33 show that it holds further
  // away from it.
  for (int version : {27, 31, 32, 33}) {
    SCOPED_TRACE(version);
    RecordingDwgFiler out;
    out.setVersion(version);
    const std::vector<std::string> lines = ownLines(style, out);
    ASSERT_GE(lines.size(), 5u);
    // Five values belong to the common part from version 32 on, three before that: class version,
    // description and current flag.
    std::vector<std::string> common(lines.begin(), lines.begin() + (version >= 32 ? 5 : 3));
    std::vector<std::string> expected = {"Int16 0", "String About", "Bool 1"};
    if (version >= 32) {
      expected.push_back("String Shown");
      expected.push_back("Int32 1");
    }
    EXPECT_EQ(common, expected);
    // The next line is the class version of the section part, so nothing else of the common part
    // may stand between them.
    EXPECT_EQ(lines[common.size()], "Int16 0") << "the section part follows";

    QVDbSectionViewStyle read;
    // The whole recording goes back in, because dwgInFields reads the object base before the
    // style's own fields.
    RecordingDwgFiler in(out.items());
    in.setVersion(version);
    EXPECT_EQ(read.dwgInFields(&in), QVDB::eOk);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(data(&read).m_description, QVDB::String(L"About"));
    EXPECT_TRUE(data(&read).m_current);
    // Older files keep them in the round-trip record: empty until the load
    // conversion.
    EXPECT_EQ(data(&read).m_displayName, QVDB::String(version >= 32 ? L"Shown" : L""));
    // For version 31 the written 1 is lost on this path and the reader ends with 0; only the
    // conversion on load can bring it back.
    EXPECT_EQ(data(&read).m_flags, version >= 32 ? 1 : 0);
  }
}

TEST_F(ModelDocViewStyles, AnotherDwgClassVersionKeepsWhatCameBeforeAndMakesAProxy) {
  QVDbSectionViewStyle style;
  RecordingDwgFiler out;
  out.setVersion(33);
  // Only the object base is recorded, so the items appended below take the place of the common
  // part.
  QVDbObjectImpl::getImpl(&style)->QVDbObjectImpl::dwgOutFields(&out);
  std::vector<DwgItem> items = out.items();
  // Class version 1 instead of the 0 that the writer files. The recording ends after the current
  // flag, with neither display name nor flags behind it.
  items.push_back(DwgItem::ofInt(DwgItem::Int16, 1));
  items.push_back(DwgItem::ofText(QVDB::String(L"Read")));
  items.push_back(DwgItem::ofInt(DwgItem::Bool, 1));
  RecordingDwgFiler in(items);
  in.setVersion(33);
  QVDbSectionViewStyle read;
  // The result asks for a proxy, but the fields read up to then stay in the object.
  EXPECT_EQ(read.dwgInFields(&in), QVDB::eMakeMeProxy);
  EXPECT_EQ(read.description(), QVDB::String(L"Read"));
  EXPECT_TRUE(data(&read).m_current);
  // A new style starts with the display name "Imperial24", so an empty one shows that the reader
  // cleared it before reading.
  EXPECT_TRUE(data(&read).m_displayName.isEmpty());
}

// ------------------------------------------------------------- DXF

TEST_F(ModelDocViewStyles, DxfCarriesTheDescriptionForAnEmptyDisplayName) {
  QVDbSectionViewStyle style;
  data(&style).m_description = L"About";
  // An empty display name is the case that makes the writer put the description in its place.
  data(&style).m_displayName = QVDB::String();
  for (int version : {27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler out;
    out.setVersion(version);
    ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
    std::vector<std::string> lines = described(qvtest::itemsFrom(out, "100 String AcDbModelDocViewStyle", true));
    ASSERT_GE(lines.size(), 6u);
    // Cuts the list down to the common part: the marker and three groups, with two more from
    // version 32 on. The section part behind it is not compared here.
    lines.resize(version >= 32 ? 6 : 4);
    std::vector<std::string> expected = {"100 String AcDbModelDocViewStyle", "70 UInt16 0", "3 String About",
                                         "290 Bool 0"};
    if (version >= 32) {
      expected.push_back("300 String About");
      expected.push_back("90 UInt32 0");
    }
    EXPECT_EQ(lines, expected);

    RecordingDxfFiler in(out.items());
    in.setVersion(version);
    QVDbSectionViewStyle read;
    ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
    // The substitution is not undone on reading: a display name written as empty comes back as
    // "About", and below version 32 it has no group and stays empty.
    EXPECT_EQ(data(&read).m_displayName, QVDB::String(version >= 32 ? L"About" : L""));
  }
}

TEST_F(ModelDocViewStyles, TheDxfGroupsOfTheCommonPartAreStrict) {
  // A complete common part in the order the reader demands; each case below replaces exactly one
  // of its groups.
  const std::vector<DxfItem> good = {DxfItem::ofText(100, L"AcDbModelDocViewStyle"), DxfItem::ofInt(70, 0, "Int16"),
                                     DxfItem::ofText(3, L"About"),   DxfItem::ofInt(290, 1, "Bool"),
                                     DxfItem::ofText(300, L"Shown"), DxfItem::ofInt(90, 1)};
  const struct {
    const char* what;
    size_t at;
    DxfItem replacement;
    // Tells whether the reader had already cleared the fields when it met the wrong group. At
    // index 0 or 1 it had not, so the default description survives; at 2 it is cleared and not yet
    // read, so it is empty; from 3 on "About" has been stored.
    bool cleared;
  } cases[] = {
      {"another subclass", 0, DxfItem::ofText(100, L"AcDbOther"), false},
      {"class version 1", 1, DxfItem::ofInt(70, 1, "Int16"), false},
      {"a 1 for the description", 2, DxfItem::ofText(1, L"About"), true},
      {"a 291 for the flag", 3, DxfItem::ofInt(291, 1, "Bool"), true},
      {"a 301 for the display name", 4, DxfItem::ofText(301, L"Shown"), true},
      {"a 91 for the flags", 5, DxfItem::ofInt(91, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DxfItem> items = good;
    items[c.at] = c.replacement;
    RecordingDxfFiler in(items);
    in.setVersion(33);
    QVDbSectionViewStyle read;
    // The common part's reader is called by its qualified name, as these items hold no section
    // part for the full reader to go on with.
    EXPECT_EQ(QVDbSectionViewStyleImpl::getImpl(&read)->QVDbModelDocViewStyleImpl::dxfInFields(&in),
              QVDB::eMakeMeProxy);
    // The fields are cleared once the version is read, then kept as read.
    EXPECT_EQ(read.description().isEmpty(), c.cleared && c.at <= 2);
  }
  // The unchanged groups must pass, or the refusals above could have some cause other than the
  // replaced group.
  RecordingDxfFiler in(good);
  in.setVersion(33);
  QVDbSectionViewStyle read;
  EXPECT_EQ(QVDbSectionViewStyleImpl::getImpl(&read)->QVDbModelDocViewStyleImpl::dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(data(&read).m_displayName, QVDB::String(L"Shown"));
  EXPECT_EQ(data(&read).m_flags, 1);
}

// ------------------------------------------------------------- XML

TEST_F(ModelDocViewStyles, TheXmlDumpOpensWithTheFiveCommonKeys) {
  QVDbSectionViewStyle style;
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(&style)->WriteXmlDump(filer);
  std::vector<std::string> lines = filer.lines();
  size_t at = 0;
  // Skips the lines of the object base, whose number the test does not fix, up to the marker of
  // the common part.
  while (at < lines.size() && lines[at].find("QvDbModelDocViewStyle") == std::string::npos)
    ++at;
  ASSERT_LT(at + 5, lines.size());
  // The sixth entry is the marker of the next part. It must follow the display name directly, so
  // the dump has no line for the flags.
  const std::vector<std::string> expected = {"SubclassMarker=QvDbModelDocViewStyle", "Version=0",
                                             "Description=Imperial24", "Current=0", "DisplayName=Imperial24",
                                             "SubclassMarker=QvDbSectionViewStyle"};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(lines[at + i].find(expected[i]), std::string::npos) << lines[at + i];
}

// ------------------------------------------------------------- conversions

class RoundTripRecords : public ModelDocViewStyles {
 protected:
  void withRecord(const qvtest::ChainBuilder& items) {
    // The record goes into the style's extension dictionary, which is created along with it if the
    // style has none.
    QVDbXrecord* record = style->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), QVDB::kDrcIgnore);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->setFromRbChain(*items.chain()), QVDB::eOk);
  }
  // 31 is the last version whose DWG fields lack the display name and flags, so the conversion has
  // to find them elsewhere.
  void load() { data(style).convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31)); }
  // False for a missing dictionary as well as for a missing record, so a test that cares about the
  // difference checks the dictionary itself.
  bool holdsRecord() {
    auto* dictionary = style->extensionDictionary().openObject<QVDbDictionary>();
    return dictionary != nullptr && dictionary->has(QVDB::String(L"ACAD_XREC_ROUNDTRIP"));
  }

  void SetUp() override {
    // The base fixture comes first, because filing the style needs the dictionary it prepares.
    ModelDocViewStyles::SetUp();
    style = owned(L"Key");
    // Puts the style in the state that reading an old file leaves behind. With the default
    // "Imperial24" still there, the tests could not tell what the conversion had filled in.
    data(style).m_displayName = QVDB::String();
  }
  QVDbSectionViewStyle* style = nullptr;
};

TEST_F(RoundTripRecords, WithoutAnExtensionDictionaryTheKeyIsTheDisplayName) {
  load();
  EXPECT_EQ(data(style).m_displayName, QVDB::String(L"Key"));
}

TEST_F(RoundTripRecords, ADictionaryWithoutTheRecordLeavesTheDisplayNameEmpty) {
  // Any other record is enough to give the style an extension dictionary, and its presence alone
  // turns off the fallback to the key.
  ASSERT_NE(style->createXrecord(QVDB::String(L"OTHER"), QVDB::kDrcIgnore), nullptr);
  load();
  EXPECT_TRUE(data(style).m_displayName.isEmpty());
}

TEST_F(RoundTripRecords, TheRecordGivesDisplayNameAndFlagsAndGoes) {
  qvtest::ChainBuilder items;
  // The chain is a row of pairs, a name under 102 and then its value. The unknown "OTHER" is
  // skipped together with its 2.5, so "FLAGS" behind it is still recognised.
  items.text(102, L"DISPLAYNAME").text(1, L"Shown").text(102, L"OTHER").real(40, 2.5).text(102, L"FLAGS").int32(90, 1);
  withRecord(items);
  load();
  EXPECT_EQ(data(style).m_displayName, QVDB::String(L"Shown"));
  EXPECT_EQ(data(style).m_flags, 1);
  EXPECT_FALSE(holdsRecord());
  // Only the record is erased; the dictionary stays, although it may now be empty.
  EXPECT_FALSE(style->extensionDictionary().isNull());
  // A second conversion finds nothing to take.
  data(style).m_flags = 0;
  load();
  // If the record were still found, the flags would turn back to 1.
  EXPECT_EQ(data(style).m_flags, 0);
}

TEST_F(RoundTripRecords, ANameWithoutValueIsOutOfRange) {
  qvtest::ChainBuilder items;
  // The complete pair stands first, so the failure comes only after the flags have been taken
  // over.
  items.text(102, L"FLAGS").int32(90, 1).text(102, L"DISPLAYNAME");
  withRecord(items);
  EXPECT_EQ(thrownText([&] { load(); }), "Out of range");
  EXPECT_EQ(data(style).m_flags, 1);
  // The throw comes before the record is erased. The style is left half converted, with its flags
  // set, and the record keeps its data.
  EXPECT_TRUE(holdsRecord());
}

TEST_F(RoundTripRecords, AValueWhereANameBelongsIsFatal) {
  qvtest::ChainBuilder items;
  // The chain opens with a value under 1 where a name under 102 is due.
  items.text(1, L"Shown");
  withRecord(items);
  // Lines logged by earlier tests would otherwise be counted in the check for exactly one line.
  qvtest::clearLoggedLines();
  const std::string thrown = thrownText([&] { load(); });
  // Only the beginning is compared, up to the colon, so the test does not depend on the exact
  // place in the source.
  EXPECT_EQ(thrown.rfind("A fatal error occured in convertOnLoad() at src/Db/ModelDocViewStyleImpl:", 0), 0u)
      << thrown;
  EXPECT_EQ(qvtest::loggedLines("base").size(), 1u);
}

// The save conversion of a DXF file from R12 to AC1014 erases the style; a
// DWG save of any version and a later DXF save keep it.
TEST_F(ModelDocViewStyles, TheConversionOfADxfSaveUpToAC1014ErasesTheStyle) {
  // For DXF the limit lies between 21, which still erases, and 23, which does not. DWG with 21
  // shows that the file type decides along with the version.
  const struct {
    QVDB::SaveFileType type;
    int version;
    bool erased;
  } cases[] = {
      {QVDB::kDxf, 16, true},  {QVDB::kDxf, 21, true},  {QVDB::kDxf, 23, false},
      {QVDB::kDwg, 21, false}, {QVDB::kDwg, 33, false}, {QVDB::kDxf, 33, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.type == QVDB::kDxf ? "DXF " : "DWG ") << c.version);
    // The cases share one drawing, so each style needs its own key: version 21 gives "Style21x"
    // for DXF and "Style21w" for DWG.
    QVDbSectionViewStyle* style = owned((L"Style" + std::to_wstring(c.version) + (c.type == QVDB::kDxf ? L"x" : L"w")).c_str());
    // The conversion is called directly, without a save around it, so its effect on the style can
    // be seen before anything could bring the style back.
    QVDbSectionViewStyleImpl::getImpl(style)->convertOnSave(style, c.type, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(style->objectId().isErased(), c.erased);
  }
}

TEST_F(ModelDocViewStyles, AnAC1014DxfFileHoldsNoStyleAndTheDrawingKeepsIt) {
  QVDbSectionViewStyle* style = owned(L"Kept");
  // The id is taken before the saves; its handle is what finds the style again in the file read
  // back.
  const QVDbObjectId id = style->objectId();
  for (int version : {21, 23}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(db.dxfOut(file.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version), false), QVDB::eOk);
    // The save as 21 drops the style from the file only: afterwards the drawing has it under its
    // old name, ready for the save as 23 in the next round.
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(style->getName(), QVDB::String(L"Kept"));
    // Built without default contents, as ReadFile is to fill it.
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    // The lookup goes by handle, which the file preserves. The cast gives null both for no object
    // and for one of another class, such as a proxy.
    EXPECT_EQ(dynamic_cast<QVDbSectionViewStyle*>(qvtest::objectOfHandle(copy, id.handle())) != nullptr,
              version == 23);
    // The file's dictionary lists no style it does not hold.
    auto* read = copy.getSectionViewStyleDictionaryId(false).openObject<QVDbDictionary>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->has(QVDB::String(L"Kept")), version == 23);
  }
}

}  // namespace
