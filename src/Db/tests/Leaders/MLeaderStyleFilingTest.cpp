// Multileader styles on file: the DWG record of each version (which fields
// an older reader expects, the format version that makes a proxy), the DXF
// groups both ways with their colour words, the XML dump, the version data
// and round-trip record around loads and saves, the save's put-back of styles
// an old file cannot hold, the default text from a multiline text, and the
// styles of the shared drawings through saves and ezdxf.
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Impl = QVDbMLeaderStyleImpl;

// Releases a result buffer chain when the scope ends, including when a failed ASSERT returns
// early.
struct ChainOwnerForTest {
  resbuf* chain = nullptr;
  ~ChainOwnerForTest() { relRb(chain); }
};

Impl* implOf(const QVDbObject* style) { return Impl::getImpl(style); }

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

QVCmColor rgb(int r, int g, int b) {
  QVCmColor color;
  color.setRGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
  return color;
}

// Prints the handle, which can be compared between databases where the id itself cannot; a null id
// has a word of its own.
std::string handleOf(const QVDbObjectId& id) {
  return id.isNull() ? "null" : std::to_string(static_cast<std::uint64_t>(id.handle()));
}

// Every field of the style as a line, for comparing two styles whole.
std::vector<std::string> fieldsOf(const Impl* s) {
  // The lines come in a fixed order and number, so the same index is the same field in any two
  // lists. `differences` relies on that, and the shared drawings test also looks lines up by their
  // "name=" prefix, so a renamed line has to be changed there too.
  char buffer[512];
  std::vector<std::string> out;
  auto add = [&](const char* name, const std::string& value) { out.push_back(std::string(name) + "=" + value); };
  // Doubles are rounded to 12 significant digits, so a difference beyond that does not count. The
  // buffer is shared, but each call returns its own string.
  auto num = [&](double v) {
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return std::string(buffer);
  };
  // A colour is compared by its packed 32-bit word, which holds the method together with the
  // value.
  auto word = [&](const QVCmColor& c) { return std::to_string(c.color()); };
  add("description", std::string(s->m_description.begin(), s->m_description.end()));
  add("drawMLeaderOrder", std::to_string(s->m_drawMLeaderOrderType));
  add("drawLeaderOrder", std::to_string(s->m_drawLeaderOrderType));
  add("contentType", std::to_string(s->m_contentType));
  add("left", std::to_string(s->m_leftAttachment));
  add("right", std::to_string(s->m_rightAttachment));
  add("angleType", std::to_string(s->m_textAngleType));
  add("alignment", std::to_string(s->m_textAlignmentType));
  add("connection", std::to_string(s->m_blockConnectionType));
  add("first", num(s->m_firstSegmentAngleConstraint));
  add("second", num(s->m_secondSegmentAngleConstraint));
  add("maxPoints", std::to_string(s->m_maxLeaderSegmentsPoints));
  add("lineType", std::to_string(s->m_leaderLineType));
  add("linetype", handleOf(s->m_leaderLineTypeId));
  add("lineColor", word(s->m_leaderLineColor));
  add("weight", std::to_string(static_cast<int>(s->m_leaderLineWeight)));
  add("dogleg", std::to_string(s->m_enableDogleg));
  add("gap", num(s->m_landingGap));
  add("landing", std::to_string(s->m_enableLanding));
  add("doglegLength", num(s->m_doglegLength));
  add("arrow", handleOf(s->m_arrowSymbolId));
  add("arrowSize", num(s->m_arrowSize));
  add("text", std::string(s->m_defaultMText.begin(), s->m_defaultMText.end()));
  add("textStyle", handleOf(s->m_textStyleId));
  add("alignLeft", std::to_string(s->m_textAlignAlwaysLeft));
  add("textColor", word(s->m_textColor));
  add("height", num(s->m_textHeight));
  add("frame", std::to_string(s->m_enableFrameText));
  add("space", num(s->m_alignSpace));
  add("block", handleOf(s->m_blockId));
  add("blockColor", word(s->m_blockColor));
  add("scale3", num(s->m_blockScale.sx) + "," + num(s->m_blockScale.sy) + "," + num(s->m_blockScale.sz));
  add("scaleOn", std::to_string(s->m_blockScaleEnabled));
  add("rotation", num(s->m_blockRotation));
  add("rotationOn", std::to_string(s->m_blockRotationEnabled));
  add("scale", num(s->m_scale));
  add("propChanged", std::to_string(s->m_overwritePropChanged));
  add("annotative", std::to_string(s->m_annotative));
  add("breakSize", num(s->m_breakSize));
  add("direction", std::to_string(s->m_textAttachmentDirection));
  add("top", std::to_string(s->m_topAttachment));
  add("bottom", std::to_string(s->m_bottomAttachment));
  add("extend", std::to_string(s->m_extendLeaderToText));
  return out;
}

// The lines of `a` that `b` does not hold at the same place.
std::string differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // An empty result means the lists are equal. A field that differs gives both lines, as in
  // "first=0.25 / first=0.5; ", and a list that is shorter shows "-" for what it lacks. That makes
  // a failure name the field instead of printing two whole lists.
  std::string out;
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string left = i < a.size() ? a[i] : "-";
    const std::string right = i < b.size() ? b[i] : "-";
    if (left != right)
      out += left + " / " + right + "; ";
  }
  return out;
}

// A style with every field off its default.
void fillOddValues(Impl* s) {
  // The ids of the linetype, arrow, text style and block are not touched, so a style that is in no
  // drawing can be filled as well. A new field needs a line here and one in fieldsOf, or the round
  // trips below will not notice when it is lost.
  s->m_description = L"Odd";
  s->m_drawMLeaderOrderType = 0;
  s->m_drawLeaderOrderType = 1;
  s->m_contentType = 1;
  s->m_leftAttachment = 3;
  s->m_rightAttachment = 4;
  // Unique values, by which the tests find items 23 and 28 in a record.
  s->m_textAngleType = 1234;
  s->m_textAlignmentType = 1;
  s->m_blockConnectionType = 1;
  s->m_firstSegmentAngleConstraint = 0.25;
  s->m_secondSegmentAngleConstraint = 0.5;
  s->m_maxLeaderSegmentsPoints = 5;
  s->m_leaderLineType = 2;
  s->m_leaderLineColor = rgb(10, 20, 30);
  s->m_leaderLineWeight = QVDB::kLnWt050;
  s->m_enableDogleg = false;
  s->m_landingGap = 1.25;
  s->m_enableLanding = false;
  s->m_doglegLength = 3.5;
  s->m_arrowSize = 0.75;
  s->m_defaultMText = L"Note";
  s->m_textAlignAlwaysLeft = true;
  s->m_textColor = colorOf(QVCmEntityColor::kByBlock);
  s->m_textHeight = 2.5;
  s->m_enableFrameText = true;
  // Searched for with an exact comparison, which works because 6.625 has an exact binary form.
  s->m_alignSpace = 6.625;
  s->m_blockColor = rgb(1, 2, 3);
  s->m_blockScale = QVGeScale3d(2.0, 3.0, 4.0);
  s->m_blockScaleEnabled = false;
  s->m_blockRotation = 0.125;
  s->m_blockRotationEnabled = false;
  s->m_scale = 7.0;
  s->m_overwritePropChanged = true;
  s->m_annotative = true;
  s->m_breakSize = 0.375;
  s->m_textAttachmentDirection = 1;
  // Top and bottom get different values, so a reader or writer that swaps the two is caught.
  s->m_topAttachment = 3;
  s->m_bottomAttachment = 8;
  s->m_extendLeaderToText = true;
}

// A recording filer that reports a maintenance release too.
class VersionedDwgFiler : public RecordingDwgFiler {
 public:
  // This constructor starts an empty filer for writing; the one below replays recorded items for
  // reading. Both answer with the version pair they were given, on which the layout of the style's
  // record depends.
  VersionedDwgFiler(int version, int maintenance) : m_v(version), m_mr(maintenance) {}
  VersionedDwgFiler(std::vector<DwgItem> items, int version, int maintenance)
      : RecordingDwgFiler(std::move(items)), m_v(version), m_mr(maintenance) {}
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override {
    version = static_cast<QVDB::AcDbDwgVersion>(m_v);
    maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(m_mr);
    return QVDB::eOk;
  }

 private:
  int m_v;
  int m_mr;
};

// Registers the object classes before each test, ahead of the first style a test makes.
class MLeaderStyleFiling : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// Items of the record after the object part, as written at `version`.
std::vector<DwgItem> recordItems(const QVDbMLeaderStyle& style, int version, size_t* objectPart) {
  // Writes the object part alone first, to learn how many items it takes. That count is the index
  // of the style's own first item in the full record.
  VersionedDwgFiler base(version, 0);
  // The qualified name keeps the call from being dispatched to the style's own override, so
  // nothing but the base part is written.
  implOf(&style)->QVDbObjectImpl::dwgOutFields(&base);
  *objectPart = base.items().size();
  VersionedDwgFiler out(version, 0);
  EXPECT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  return out.items();
}

// The version data a newer program leaves on a style saved to an older file.
void markVersion(QVDbMLeaderStyle& style) {
  // The chain is the application name in a 1001 item followed by the 16-bit value 2 in a 1070
  // item. The styles marked this way are in no database, so no application is registered first,
  // unlike in the conversion test below.
  ChainOwnerForTest data;
  data.chain = newRb(1001);
  ResBufHelper::setString(data.chain, QVDB::String(L"ACAD_MLEADERVER"));
  data.chain->next = newRb(1070);
  ResBufHelper::setInt16(data.chain->next, 2);
  ASSERT_EQ(style.setXData(data.chain), QVDB::eOk);
}

// Writes an odd-valued style as each version, looks into the raw items for the fields that come
// and go, then reads the items back. The angle type and align-left flag are in the record from
// version 28 on, in version 27 from maintenance release 22 on, and in older files when the style
// carries the version data.
TEST_F(MLeaderStyleFiling, DwgRecordOfEachVersionReadsBackWhatThatVersionHolds) {
  const struct {
    const char* name;
    int version;
    int maintenance;
    bool versionData;
    bool holdsAngleAndAlign;
  } cases[] = {
      {"AC1021 release 21", 27, 21, false, false}, {"AC1021 release 21 marked", 27, 21, true, true},
      {"AC1021 release 22", 27, 22, false, true},  {"AC1018", 25, 0, false, false},
      {"AC1018 marked", 25, 0, true, true},        {"28", 28, 0, false, true},
      {"AC1024", 29, 0, false, true},              {"30", 30, 0, false, true},
      {"AC1027", 31, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbMLeaderStyle source;
    fillOddValues(implOf(&source));
    if (c.versionData)
      markVersion(source);
    VersionedDwgFiler out(c.version, c.maintenance);
    ASSERT_EQ(source.dwgOutFields(&out), QVDB::eOk);
    std::vector<DwgItem> items = out.items();
    // An index of 0 means that the item was not found.
    size_t angle = 0;
    size_t space = 0;
    bool formatVersion = false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == DwgItem::Int16 && items[i].integer == 1234)
        angle = i;
      if (items[i].kind == DwgItem::Double && items[i].value[0] == 6.625)
        space = i;
      // Looks for a 2 directly followed by a 1, the value fillOddValues gives the content type. A
      // 2 alone would not be enough, since the leader line type is set to 2 as well.
      if (items[i].kind == DwgItem::Int16 && items[i].integer == 2 && i + 1 < items.size() &&
          items[i + 1].kind == DwgItem::Int16 && items[i + 1].integer == 1)
        formatVersion = true;
    }
    EXPECT_EQ(formatVersion, c.version >= 28);
    // The value 1234 turns up in the record exactly when this version is meant to hold the angle
    // type.
    EXPECT_EQ(angle != 0, c.holdsAngleAndAlign);
    // A fatal check, because the next one looks at the two items before this index.
    ASSERT_GT(space, 0u);
    // The align-left flag sits right before the align space.
    EXPECT_EQ(items[space - 1].kind == DwgItem::Bool && items[space - 2].kind == DwgItem::Bool,
              c.holdsAngleAndAlign);

    QVDbMLeaderStyle target;
    // The reader gets the same mark as the writer had. Both have to agree on whether the two
    // optional fields are present, or the reader would take each later item for the wrong field.
    if (c.versionData)
      markVersion(target);
    Impl* read = implOf(&target);
    // Starting values that differ from the source's 1234 and true, so it can be told whether the
    // reader assigned these fields or left them alone.
    read->m_textAngleType = 9;
    read->m_textAlignAlwaysLeft = false;
    VersionedDwgFiler in(items, c.version, c.maintenance);
    ASSERT_EQ(target.dwgInFields(&in), QVDB::eOk);
    // Nothing may be left over: a field written but not read would leave items behind.
    EXPECT_EQ(in.remaining(), 0u);
    const std::vector<std::string> expected = fieldsOf(implOf(&source));
    if (!c.holdsAngleAndAlign) {
      // Those two keep their values.
      EXPECT_EQ(read->m_textAngleType, 9);
      EXPECT_FALSE(read->m_textAlignAlwaysLeft);
      // Once a missing field is known to have kept its value, it is set to the source's value. The
      // single comparison at the end can then cover all the other fields without exceptions.
      read->m_textAngleType = implOf(&source)->m_textAngleType;
      read->m_textAlignAlwaysLeft = true;
    }
    if (c.version < 28) {
      // The attachment fields stay at their defaults.
      EXPECT_EQ(read->m_topAttachment, 9);
      EXPECT_EQ(read->m_bottomAttachment, 9);
      EXPECT_EQ(read->m_textAttachmentDirection, 0);
      // Filled in with the values of fillOddValues, for the same reason as above.
      read->m_topAttachment = 3;
      read->m_bottomAttachment = 8;
      read->m_textAttachmentDirection = 1;
    }
    // The extend flag came later than the attachments: version 28 and 29 records hold the
    // attachments but not this flag.
    if (c.version < 30) {
      EXPECT_FALSE(read->m_extendLeaderToText);
      read->m_extendLeaderToText = true;
    }
    EXPECT_EQ(differences(fieldsOf(read), expected), "");
    // A read that succeeds has to flag the style as changed.
    EXPECT_TRUE(read->isModifiedForRecompute());
  }
}

// At version 31 the format version is the first item of the style's own part. With a 3 in place of
// the 2 the reader has to give up at once, so the target keeps all its fields and is not flagged
// as changed.
TEST_F(MLeaderStyleFiling, AFormatVersionOtherThanTwoMakesAProxyBeforeAnyField) {
  QVDbMLeaderStyle source;
  fillOddValues(implOf(&source));
  size_t objectPart = 0;
  std::vector<DwgItem> items = recordItems(source, 31, &objectPart);
  // Makes sure that the item about to be altered really is the format version.
  ASSERT_EQ(items[objectPart].integer, 2);
  items[objectPart].integer = 3;
  QVDbMLeaderStyle target;
  const std::vector<std::string> before = fieldsOf(implOf(&target));
  VersionedDwgFiler in(items, 31, 0);
  EXPECT_EQ(target.dwgInFields(&in), QVDB::eMakeMeProxy);
  EXPECT_EQ(fieldsOf(implOf(&target)), before);
  EXPECT_FALSE(implOf(&target)->isModifiedForRecompute());
}

// The groups that follow the style's subclass marker, without the marker itself; a test that reads
// them back has to put it in front again.
std::vector<DxfItem> ownGroups(const RecordingDxfFiler& out) {
  return qvtest::itemsFrom(out, "100 String AcDbMLeaderStyle", false);
}

// The end of the record shows which optional groups a version has. Version 27 stops at 143,
// version 29 adds 271 to 273, and version 33 adds 298 after them. The format version, group 179,
// opens the record when it is present.
TEST_F(MLeaderStyleFiling, DxfGroupsOfEachVersionReadBackEqual) {
  const struct {
    int version;
    bool formatVersion;
    bool attachments;
    bool extend;
  } cases[] = {{27, false, false, false}, {29, true, true, false}, {33, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbMLeaderStyle source;
    fillOddValues(implOf(&source));
    RecordingDxfFiler out;
    out.setVersion(c.version);
    ASSERT_EQ(source.dxfOutFields(&out), QVDB::eOk);
    const std::vector<DxfItem> groups = ownGroups(out);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().code == 179, c.formatVersion);
    std::vector<int> tail;
    // Takes the codes of the last four groups. The size is tested first because the subtraction is
    // unsigned and would wrap round for a shorter list.
    for (size_t i = groups.size() >= 4 ? groups.size() - 4 : 0; i < groups.size(); ++i)
      tail.push_back(groups[i].code);
    if (c.extend) {
      EXPECT_EQ(tail, (std::vector<int>{271, 272, 273, 298}));
    } else if (c.attachments) {
      EXPECT_EQ(tail, (std::vector<int>{143, 271, 272, 273}));
    } else {
      EXPECT_EQ(tail.back(), 143);
    }
    // 272 is the bottom attachment, 273 the top one.
    for (const DxfItem& g : groups) {
      // Nothing is checked when the groups are absent, so the version 27 case passes through this
      // loop.
      if (g.code == 272) {
        EXPECT_EQ(g.integer, 8);
      } else if (g.code == 273) {
        EXPECT_EQ(g.integer, 3);
      }
    }
    // The reader starts at the marker, so it is put back before the recorded groups.
    std::vector<DxfItem> in = {DxfItem::ofText(100, L"AcDbMLeaderStyle")};
    in.insert(in.end(), groups.begin(), groups.end());
    QVDbMLeaderStyle target;
    RecordingDxfFiler reader(in);
    reader.setVersion(c.version);
    ASSERT_EQ(implOf(&target)->Impl::dxfInFields(&reader), QVDB::eOk);
    std::vector<std::string> expected = fieldsOf(implOf(&source));
    Impl* read = implOf(&target);
    // Groups the version does not write cannot come back, so the expected values are filled in
    // before the whole comparison.
    if (!c.attachments) {
      read->m_textAttachmentDirection = 1;
      read->m_topAttachment = 3;
      read->m_bottomAttachment = 8;
    }
    if (!c.extend)
      read->m_extendLeaderToText = true;
    EXPECT_EQ(fieldsOf(read), expected);
    EXPECT_TRUE(read->isModifiedForRecompute());
  }
}

TEST_F(MLeaderStyleFiling, DxfReadingStopsAtAnotherFormatVersionOrWithoutTheMarker) {
  {
    // DXF groups take effect as they arrive. The text height in front of group 179 is taken over
    // as 3.0, while the landing gap behind it stays at its default of 0.4, because the reader
    // stops at the unknown format version.
    QVDbMLeaderStyle target;
    RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbMLeaderStyle"), DxfItem::ofDouble(45, 3.0),
                              DxfItem::ofInt(179, 3, "Int16"), DxfItem::ofDouble(42, 9.0)});
    EXPECT_EQ(implOf(&target)->Impl::dxfInFields(&reader), QVDB::eMakeMeProxy);
    EXPECT_EQ(implOf(&target)->m_textHeight, 3.0);
    EXPECT_EQ(implOf(&target)->m_landingGap, 0.4);
  }
  {
    // Behind another class's marker nothing is read: the text height stays at its default of 0.2
    // and the style is not flagged, yet the result is eOk.
    QVDbMLeaderStyle target;
    RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofDouble(45, 3.0)});
    EXPECT_EQ(implOf(&target)->Impl::dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(implOf(&target)->m_textHeight, 0.2);
    EXPECT_FALSE(implOf(&target)->isModifiedForRecompute());
  }
}

// The top byte of the word is the colour method. C1, C2, C3 and C8 come through unchanged, C5
// turns into an index colour, and the rest, including a word whose top byte is no method at all,
// turn into C0.
TEST_F(MLeaderStyleFiling, ColourWordsKeepTheirMethodsAndOthersBecomeByLayer) {
  const struct {
    std::uint32_t word;
    std::uint32_t expected;
  } cases[] = {
      {0xC1000000u, 0xC1000000u}, {0xC2102030u, 0xC2102030u}, {0xC3000005u, 0xC3000005u},
      // The colour keeps foreground as index 7.
      {0xC5000000u, 0xC3000007u}, {0xC8000000u, 0xC8000000u}, {0xC4000000u, 0xC0000000u},
      {0xC6000001u, 0xC0000000u}, {0xC7000000u, 0xC0000000u}, {0x12345678u, 0xC0000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // Written as signed decimals, as other programs do.
    const long signedWord = static_cast<std::int32_t>(c.word);
    QVDbMLeaderStyle target;
    // Groups 91, 93 and 94 carry the leader line, text and block colours. All three get the same
    // word, so each of the three reading paths is tested with each case.
    RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbMLeaderStyle"), DxfItem::ofInt(91, signedWord),
                              DxfItem::ofInt(93, signedWord), DxfItem::ofInt(94, signedWord)});
    ASSERT_EQ(implOf(&target)->Impl::dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(implOf(&target)->m_leaderLineColor.color(), c.expected);
    EXPECT_EQ(implOf(&target)->m_textColor.color(), c.expected);
    EXPECT_EQ(implOf(&target)->m_blockColor.color(), c.expected);
  }
}

// Compares the names and their order, not the values. A new item in the dump has to be added to
// the list below at its place.
TEST_F(MLeaderStyleFiling, XmlDumpHoldsEveryItemWhateverTheVersion) {
  QVDbMLeaderStyle style;
  fillOddValues(implOf(&style));
  qvtest::RecordingXmlFiler xml;
  implOf(&style)->WriteXmlDump(xml);
  // Top-level writes and child elements (colours write one each).
  std::vector<std::string> names;
  // Turns true at the style's own subclass marker, so what the base class dumps before it is left
  // out. The marker itself is still collected, since the flag is set before the name is stored.
  bool after = false;
  for (const std::string& line : xml.lines()) {
    std::string name;
    if (line.rfind("child ", 0) == 0) {
      name = line.substr(6);
    } else if (line.rfind("Write", 0) == 0) {
      // The name runs from behind the first space to the next "=" or space. A line such as
      // "WriteDouble Scale=7" gives "Scale".
      const size_t start = line.find(' ') + 1;
      name = line.substr(start, line.find_first_of("= ", start) - start);
    } else {
      continue;
    }
    if (name == "SubclassMarker" && line.find("QvDbMLeaderStyle") != std::string::npos)
      after = true;
    if (after)
      names.push_back(name);
  }
  // The names have to match the dump letter for letter, "Anotative" included. Here the bottom
  // attachment comes before the top one.
  const std::vector<std::string> expected = {
      "SubclassMarker", "Version", "ContentType", "DrawMLeaderOrder", "DrawLeaderOrder", "LeaderMaxPoints",
      "SegmentFirstAngle", "SegmentSecondAngle", "LeaderLineType", "LeaderLineColor", "LeaderLineTypeId",
      "LeaderLineWeight", "LandingEnabled", "LandingGap", "DoglegEnabled", "LandingDistance", "StyleDescription",
      "ArrowHeadId", "ArrowHeadSize", "TextDefault", "TextStyleId", "LeftAttachment", "RightAttachment",
      "TextAngleType", "TextAlignmentType", "TextColor", "TextHeight", "TextFrameEnabled", "TextAlignLeftAlways",
      "AlignSpace", "BlockId", "BlockColor", "BlockScale", "BlockScaleEnabled", "BlockRotation",
      "BlockRotationEnabled", "BlockConnectionType", "Scale", "Anotative", "PropChanged", "BreakSize",
      "AttachmentDirection", "BottomAttachment", "TopAttachment", "ExtendLeaderToText"};
  EXPECT_EQ(names, expected);
}

// ============================================================ conversions

std::vector<std::string> versionData(const QVDbObject& object) {
  // Gives each item behind the application name as "code value", so the usual mark reads "1070 2".
  // A style without this data gives an empty list.
  ChainOwnerForTest data;
  data.chain = object.xData(L"ACAD_MLEADERVER");
  std::vector<std::string> items;
  for (resbuf* rb = data.chain != nullptr ? data.chain->next : nullptr; rb != nullptr; rb = rb->next)
    items.push_back(std::to_string(rb->restype) + " " + std::to_string(ResBufHelper::getInt16(rb)));
  return items;
}

// Gives each test a new drawing of its own. `m_db` owns it and `db` is a plain pointer to the same
// object.
class MLeaderStyleConversions : public MLeaderStyleFiling {
 protected:
  void SetUp() override {
    MLeaderStyleFiling::SetUp();
    m_db = std::make_unique<QVDbDatabase>(true, false);
    db = m_db.get();
  }

  std::unique_ptr<QVDbDatabase> m_db;
  QVDbDatabase* db = nullptr;

  // The style is posted to the database, which keeps it from then on; tests use the pointer but do
  // not delete it. Names have to differ within a test, so the callers build them from the case.
  QVDbMLeaderStyle* newStyle(const wchar_t* name) {
    auto* style = new QVDbMLeaderStyle;
    style->postMLeaderStyleToDb(db, QVDB::String(name));
    return style;
  }
};

// Calls the conversions directly, without writing a file. Targets up to 21 cannot hold the style,
// so it is erased. Targets 17 to 27 get the version data, 16 gets none although it erases as well,
// and 29 needs neither.
TEST_F(MLeaderStyleConversions, SaveConversionByTargetVersion) {
  const struct {
    int version;
    bool erased;
    bool marked;
  } cases[] = {{16, true, false}, {17, true, true}, {21, true, true},
               {23, false, true},  {27, false, true}, {29, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbMLeaderStyle* style = newStyle((L"S" + std::to_wstring(c.version)).c_str());
    implOf(style)->convertOnSave(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(style->isErased(), c.erased);
    EXPECT_EQ(versionData(*style), c.marked ? std::vector<std::string>{"1070 2"} : std::vector<std::string>{});
    // What the save's put-back does.
    if (style->isErased())
      implOf(style)->setErased(false);
    // The load conversion takes the mark off again.
    implOf(style)->convertOnLoad(style, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    // Also holds for the targets that added no mark: the load conversion then has nothing to take
    // off.
    EXPECT_TRUE(versionData(*style).empty());
  }
}

// A value of 1 is raised to 2, a 2 stays, and a 5 stays too, so a higher version that is already
// there is not lowered.
TEST_F(MLeaderStyleConversions, VersionDataOfOneIsRaisedAndOtherContentStays) {
  const struct {
    short value;
    const char* expected;
  } cases[] = {{1, "1070 2"}, {2, "1070 2"}, {5, "1070 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    QVDbMLeaderStyle* style = newStyle((L"V" + std::to_wstring(c.value)).c_str());
    // Extended data on an object in a database needs its application name registered before it is
    // set.
    db->registerApp(L"ACAD_MLEADERVER");
    ChainOwnerForTest data;
    data.chain = newRb(1001);
    ResBufHelper::setString(data.chain, QVDB::String(L"ACAD_MLEADERVER"));
    data.chain->next = newRb(1070);
    ResBufHelper::setInt16(data.chain->next, c.value);
    ASSERT_EQ(style->setXData(data.chain), QVDB::eOk);
    // Called directly on the style, so neither a save nor a load takes part.
    Impl::fixVersionXData(style);
    EXPECT_EQ(versionData(*style), std::vector<std::string>{c.expected});
  }
}

// An xrecord "ACAD_XREC_ROUNDTRIP" of the items in the style's extension
// dictionary.
QVDbObjectId addRoundTrip(QVDbMLeaderStyle* style, resbuf* items) {
  // Takes over `items` and releases the chain, so the caller must not use it afterwards. The chain
  // is dereferenced and therefore must not be empty.
  EXPECT_EQ(style->createExtensionDictionary(), QVDB::eOk);
  auto* extension = style->extensionDictionary().safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
  auto* xrecord = new QVDbXrecord;
  QVDbObjectId id;
  // The record is put into the dictionary before it gets its content, so it has an id and belongs
  // to the drawing by then.
  EXPECT_EQ(extension->setAt(L"ACAD_XREC_ROUNDTRIP", xrecord, id), QVDB::eOk);
  EXPECT_EQ(xrecord->setFromRbChain(*items), QVDB::eOk);
  relRb(items);
  return id;
}

resbuf* chainOf(const std::vector<std::pair<int, std::wstring>>& items) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // The group code decides the type: 102 is a string, 298 a flag that is true for "1", and any
  // other code a 16-bit integer, whose text has to be a number. An empty list gives a null chain.
  for (const auto& item : items) {
    resbuf* rb = newRb(item.first);
    if (item.first == 102)
      ResBufHelper::setString(rb, QVDB::String(item.second.c_str()));
    else if (item.first == 298)
      ResBufHelper::setBool(rb, item.second == L"1");
    else
      ResBufHelper::setInt16(rb, static_cast<short>(std::stoi(item.second)));
    (head == nullptr ? head : tail->next) = rb;
    // The first item became the head and later ones are linked behind the tail, so the chain keeps
    // the order of the list. That order counts, because a 102 item opens the section for the
    // groups after it.
    tail = rb;
  }
  return head;
}

// In this record 272 is the direction, 273 the bottom and 274 the top attachment, one higher than
// the codes 271 to 273 that the style's own DXF groups use. The values 1, 3 and 8 differ, so a
// mix-up of the two numberings would fail.
TEST_F(MLeaderStyleConversions, RoundTripRecordRestoresTheNewerFieldsAndGoes) {
  QVDbMLeaderStyle* style = newStyle(L"R");
  addRoundTrip(style, chainOf({{102, L"ACAD_ROUNDTRIP_2010_MLEADER_STYLE"},
                                                              {272, L"1"},
                                                              {273, L"3"},
                                                              {274, L"8"},
                                                              {102, L"ACAD_ROUNDTRIP_2012_MLEADER_STYLE"},
                                                              {298, L"1"}}));
  implOf(style)->convertOnLoad(style, QVDB::kDwg, QVDB::kDHL_1021);
  EXPECT_EQ(implOf(style)->m_textAttachmentDirection, 1);
  EXPECT_EQ(implOf(style)->m_bottomAttachment, 3);
  EXPECT_EQ(implOf(style)->m_topAttachment, 8);
  EXPECT_TRUE(implOf(style)->m_extendLeaderToText);
  // The dictionary goes only once none of its entries is left.
  EXPECT_TRUE(style->extensionDictionary().isNull());
}

// Three kinds of content the conversion does not expect: a section name it does not know, a group
// before any section, and a group that belongs to a different section. In each case the load must
// not throw, and the record and its dictionary stay.
TEST_F(MLeaderStyleConversions, UnexpectedRoundTripContentKeepsTheRecordAndTheLoadGoesOn) {
  const struct {
    const char* name;
    std::vector<std::pair<int, std::wstring>> items;
  } cases[] = {
      {"unknown section", {{102, L"ACAD_ROUNDTRIP_2030_MLEADER_STYLE"}, {272, L"1"}}},
      {"group before a section", {{272, L"1"}, {102, L"ACAD_ROUNDTRIP_2010_MLEADER_STYLE"}}},
      {"group of another section", {{102, L"ACAD_ROUNDTRIP_2012_MLEADER_STYLE"}, {272, L"1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbMLeaderStyle* style = newStyle(QVDB::String(c.name).c_str());
    const QVDbObjectId xrecordId = addRoundTrip(style, chainOf(c.items));
    EXPECT_NO_THROW(implOf(style)->convertOnLoad(style, QVDB::kDwg, QVDB::kDHL_1021));
    // Opened with erased objects allowed, so a record that was erased by mistake fails the
    // isErased check below instead of just coming back as null.
    auto* xrecord = dynamic_cast<QVDbObject*>(xrecordId.openObject(QVDB::kForRead, true));
    ASSERT_NE(xrecord, nullptr);
    EXPECT_FALSE(xrecord->isErased());
    EXPECT_FALSE(style->extensionDictionary().isNull());
  }
}

// A save of a file that cannot hold the styles erases them for the write;
// the drawing gets them back whether the write succeeds or fails.
TEST_F(MLeaderStyleConversions, AnR14SaveLeavesTheStylesInTheDrawing) {
  // Saves the same drawing twice, first to a directory that exists and then to one that does not.
  // The second round starts with what the first one put back.
  QVDbDatabase drawing(true, false);
  const QVDbObjectId current = drawing.getCMLEADERSTYLE();
  ASSERT_FALSE(current.isNull());
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_mleaderstyle_r14";
  std::filesystem::create_directories(dir);
  const struct {
    const char* name;
    // The "missing" directory is never created, which is what makes the second write fail.
    std::filesystem::path path;
  } cases[] = {{"written", dir / "r14.dxf"}, {"failing", dir / "missing" / "r14.dxf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The status is not looked at, because one of the two saves is meant to fail; what counts is
    // the state of the drawing afterwards.
    drawing.dxfOut(c.path.wstring().c_str(), 16, QVDB::kDHL_1014);
    auto* style = dynamic_cast<QVDbObject*>(current.openObject(QVDB::kForRead, true));
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->isErased());
    // The current style is compared by id, so a new style put in place of the old one would not
    // pass.
    EXPECT_EQ(drawing.getCMLEADERSTYLE(), current);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(MLeaderStyleConversions, DefaultTextComesFromAMultilineText) {
  QVDbMLeaderStyle style;
  // A null text is refused before anything is changed, so the style is not flagged either.
  EXPECT_EQ(implOf(&style)->setDefaultMText(nullptr), QVDB::eInvalidInput);
  EXPECT_FALSE(implOf(&style)->isModifiedForRecompute());
  QVDbMText text;
  text.setDatabaseDefaults(db);
  text.setTextHeight(2.5);
  text.setContents(L"Leader note");
  text.setColor(rgb(200, 100, 50));
  // Height, contents, text style and colour are all taken from the text in this one call.
  ASSERT_EQ(implOf(&style)->setDefaultMText(&text), QVDB::eOk);
  EXPECT_TRUE(implOf(&style)->isModifiedForRecompute());
  EXPECT_EQ(implOf(&style)->m_textHeight, 2.5);
  EXPECT_EQ(implOf(&style)->m_defaultMText, QVDB::String(L"Leader note"));
  EXPECT_EQ(implOf(&style)->m_textStyleId, text.textStyle());
  EXPECT_EQ(implOf(&style)->m_textColor.color(), rgb(200, 100, 50).color());
  // A text without fields leaves the style's fields alone.
  EXPECT_FALSE(style.hasFields());

  // The text's "TEXT" field: the style gets one of the same code, in place
  // of its own.
  auto* own = new QVDbField;
  // The style first gets a field of its own, so that the later call has something to replace.
  ASSERT_EQ(own->setFieldCode(L"Old", QVDbField::kTextField), QVDB::eOk);
  QVDbObjectId ownId;
  ASSERT_EQ(style.setField(L"TEXT", own, ownId), QVDB::eOk);
  auto* field = new QVDbField;
  ASSERT_EQ(field->setFieldCode(L"Note %<\\AcVar Filename>%", QVDbField::kTextField), QVDB::eOk);
  QVDbObjectId fieldId;
  QVDbMText withField;
  withField.setContents(L"Note");
  // A text field of a text outside a drawing has no id; it is kept all the
  // same.
  withField.setField(L"TEXT", field, fieldId);
  // The text has to return the very field it was given; the checks below depend on this pointer.
  ASSERT_EQ(withField.getField(QVDB::String(L"TEXT"), QVDB::kForRead), field);
  ASSERT_EQ(implOf(&style)->setDefaultMText(&withField), QVDB::eOk);
  QVDbField* taken = style.getField(QVDB::String(L"TEXT"), QVDB::kForRead);
  ASSERT_NE(taken, nullptr);
  // The style gets a separate field object with the same code. The text still has its own
  // afterwards, so the two owners never share one field.
  EXPECT_NE(taken, field);
  EXPECT_EQ(taken->getFieldCode(QVDbField::kFieldCodeRaw), field->getFieldCode(QVDbField::kFieldCodeRaw));
  EXPECT_EQ(withField.getField(QVDB::String(L"TEXT"), QVDB::kForRead), field);
}

// Saves a drawing nothing has been added to, once as DWG and once as DXF, and looks up its style
// and its current-style variable in the copy.
TEST_F(MLeaderStyleConversions, ANewDrawingSavesItsStandardStyle) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_mleaderstyle_standard";
  std::filesystem::create_directories(dir);
  for (const char* name : {"new.dwg", "new.dxf"}) {
    SCOPED_TRACE(name);
    QVDbDatabase drawing(true, false);
    const std::filesystem::path path = dir / name;
    // The extension of the name decides which of the two save calls is used.
    const QVDB::ErrorStatus saved = path.extension() == ".dxf"
                                        ? drawing.dxfOut(path.wstring().c_str(), 16, QVDB::kDHL_1032)
                                        : drawing.saveAs(path.wstring().c_str(), false, QVDB::kDHL_1032, nullptr);
    ASSERT_EQ(saved, QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(path.wstring().c_str()), QVDB::eOk);
    auto* dictionary = copy.MLeaderStyleDictionaryId(false).safeOpenObject<QVDbDictionary>(QVDB::kForRead);
    ASSERT_NE(dictionary, nullptr);
    QVDbObjectId standard;
    // The entry is looked up by name, and the style's description has to carry the same name.
    ASSERT_EQ(dictionary->getAt(L"Standard", standard), QVDB::eOk);
    auto* style = standard.safeOpenObject<QVDbMLeaderStyle>(QVDB::kForRead);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(implOf(style)->m_description, QVDB::String(L"Standard"));
    // The file names the current style.
    auto* root = copy.getNamedObjectsDictionaryId().safeOpenObject<QVDbDictionary>(QVDB::kForRead);
    // The current style is filed by name, not by id: the named objects dictionary leads to the
    // variable dictionary, and its CMLEADERSTYLE entry holds the text "Standard".
    QVDbObjectId variablesId;
    ASSERT_EQ(root->getAt(L"AcDbVariableDictionary", variablesId), QVDB::eOk);
    auto* variables = variablesId.safeOpenObject<QVDbDictionary>(QVDB::kForRead);
    QVDbObjectId variableId;
    ASSERT_EQ(variables->getAt(L"CMLEADERSTYLE", variableId), QVDB::eOk);
    auto* variable = variableId.safeOpenObject<QVDbDictionaryVar>(QVDB::kForRead);
    EXPECT_EQ(variable->value(), QVDB::String(L"Standard"));
    // The drawing saved keeps its current style.
    EXPECT_FALSE(drawing.getCMLEADERSTYLE().isNull());
  }
  std::filesystem::remove_all(dir);
}

// The dump of a drawing read back by the XML loader: every field of its
// style comes back.
TEST_F(MLeaderStyleConversions, XmlDumpReadsBackEveryField) {
  // The style is changed inside a whole drawing because its ids are compared as well. They are
  // printed as handles, so the loader has to give the text style and linetype the same handles
  // they had in the source.
  QVDbDatabase drawing(true, false);
  auto* style = drawing.getCMLEADERSTYLE().safeOpenObject<QVDbMLeaderStyle>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  Impl* data = implOf(style);
  const QVDbObjectId textStyle = data->m_textStyleId;
  const QVDbObjectId linetype = data->m_leaderLineTypeId;
  fillOddValues(data);
  data->m_textStyleId = textStyle;
  data->m_leaderLineTypeId = linetype;
  const std::vector<std::string> expected = fieldsOf(data);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_mleaderstyle_xml";
  // Clears what an interrupted earlier run may have left, so that no old dump file is read.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const qvtest::DumpFiles files = qvtest::writeDump(drawing, dir.string());
  QVDbDatabase copy(false, true);
  // A dump is read through its root file, with the same ReadFile call as a drawing.
  const std::string root = files.root();
  ASSERT_EQ(copy.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  auto* dictionary = copy.MLeaderStyleDictionaryId(false).safeOpenObject<QVDbDictionary>(QVDB::kForRead);
  ASSERT_NE(dictionary, nullptr);
  QVDbObjectId standard;
  ASSERT_EQ(dictionary->getAt(L"Standard", standard), QVDB::eOk);
  auto* read = standard.safeOpenObject<QVDbMLeaderStyle>(QVDB::kForRead);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(differences(fieldsOf(implOf(read)), expected), "");
  std::filesystem::remove_all(dir);
}

// ============================================================ shared drawings

bool holdsStyles(const qvtest::Drawing& d) {
  // Picks drawings by type, version and path without opening them. The version strings sort in
  // release order, so a plain comparison is enough.
  if ((d.type != "DWG" && d.type != "DXF") || d.version < "AC1015")
    return false;
  return d.path.find("Leader") != std::string::npos || d.path.find("example_") != std::string::npos ||
         d.path.find("dim_linear_tutorial") != std::string::npos;
}

std::vector<qvtest::Drawing> styleDrawings() { return qvtest::drawingCases(holdsStyles); }

QVDB::ErrorStatus readInto(QVDbDatabase& db, const std::string& path) {
  return db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
}

class MLeaderStyleDrawings : public qvtest::DrawingSaves {
 protected:
  MLeaderStyleDrawings() : DrawingSaves("qv_mleaderstyle_drawings_") {}
};

// Takes the fields of each style right after the load and then saves the drawing in three forms.
// Each copy has to match by handle and field, and the source has to be unchanged after each save,
// including the one that converts its styles for an older version.
TEST_P(MLeaderStyleDrawings, EveryStyleIsAnObjectAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, d.fullPath());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, QVDbMLeaderStyle*> found = qvtest::objectsOf<QVDbMLeaderStyle>(source, false);
  const std::string dxf = d.type == "DXF" ? d.fullPath() : qvtest::twinOf(d.fullPath(), ".dxf");
  // With a DXF form at hand the number of styles is checked against it; without one, all that can
  // be asked is that there are some.
  if (std::ifstream(dxf).good())
    EXPECT_EQ(static_cast<int>(found.size()), qvtest::dxfEntityCount(dxf, "MLEADERSTYLE"));
  else
    EXPECT_FALSE(found.empty());
  std::map<std::uint64_t, std::vector<std::string>> before;
  for (const auto& entry : found) {
    before[entry.first] = fieldsOf(implOf(entry.second));
    // The version data was taken off on load.
    EXPECT_TRUE(versionData(*entry.second).empty()) << std::hex << entry.first;
  }
  struct Save {
    const char* name;
    int version;
  };
  const Save saves[] = {{"saved33.dwg", 33}, {"saved25.dwg", 25}, {"saved33.dxf", 33}};
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // The name is made a std::string so that the text is compared and not the pointers.
    if (save.name == std::string("saved33.dxf") && d.type == "DWG" && d.version < "AC1018")
      continue;
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, save.name, save.version, copy));
    const std::map<std::uint64_t, QVDbMLeaderStyle*> after = qvtest::objectsOf<QVDbMLeaderStyle>(copy, false);
    EXPECT_EQ(after.size(), found.size());
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      // Fatal, because the found entry is dereferenced below.
      ASSERT_TRUE(match != after.end()) << std::hex << entry.first;
      // A copy, since the block below may change it for an older target while the snapshot has to
      // stay as it was for the next save.
      std::vector<std::string> expected = entry.second;
      // An AC1018 file holds no attachment fields and no extend flag: they
      // read back at their defaults.
      if (save.version < 28) {
        // A newly made implementation object supplies the defaults, and its lines sit at the same
        // indexes as the expected ones. The angle type and align-left flag are not in the list of
        // names: a save to version 25 marks the style, and a marked record holds both.
        Impl defaults;
        const std::vector<std::string> plain = fieldsOf(&defaults);
        for (size_t i = 0; i < expected.size(); ++i)
          for (const char* name : {"direction=", "top=", "bottom=", "extend="})
            if (expected[i].rfind(name, 0) == 0)
              expected[i] = plain[i];
      }
      EXPECT_EQ(differences(fieldsOf(implOf(match->second)), expected), "") << std::hex << entry.first;
    }
    // The open drawing is as it was before the save.
    for (const auto& entry : found)
      EXPECT_EQ(fieldsOf(implOf(entry.second)), before[entry.first]);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, MLeaderStyleDrawings, ::testing::ValuesIn(styleDrawings()), qvtest::DrawingName());

// ezdxf prints each style's handle with a few of its values.
constexpr char kEzdxfStyles[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for s in doc.objects.query("MLEADERSTYLE"):
    d = s.dxf
    print("%s|%d|%.6f|%.6f|%.6f|%d|%d|%d" % (d.handle, d.content_type, d.char_height, d.landing_gap_size,
          d.arrow_head_size, d.leader_line_color, d.text_color, d.text_left_attachment_type))
)";

class MLeaderStyleDxfOutside : public qvtest::DrawingSaves {
 protected:
  MLeaderStyleDxfOutside() : DrawingSaves("qv_mleaderstyle_ezdxf_") {}
};

// Prints a few values of each style just as the script does, writes the drawing as DXF, and
// compares the two sets of lines, so the order of the styles has no effect.
TEST_P(MLeaderStyleDxfOutside, EzdxfReadsTheStylesTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = readInto(source, d.fullPath());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::set<std::string> expected;
  for (const auto& entry : qvtest::objectsOf<QVDbMLeaderStyle>(source, false)) {
    const Impl* s = implOf(entry.second);
    char line[256];
    // The colour words are cast to int so that they print as signed decimals, the way the script
    // prints the values it read. The word 0xC1000000 appears as -1056964608 on both sides.
    std::snprintf(line, sizeof line, "%llX|%d|%.6f|%.6f|%.6f|%d|%d|%d",
                  static_cast<unsigned long long>(entry.first), s->m_contentType, s->m_textHeight, s->m_landingGap,
                  s->m_arrowSize, static_cast<int>(s->m_leaderLineColor.color()),
                  static_cast<int>(s->m_textColor.color()), s->m_leftAttachment);
    expected.insert(line);
  }
  // Keeps the test from passing by comparing two empty sets.
  ASSERT_FALSE(expected.empty());
  const std::string out = (dir / "styles.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  EXPECT_EQ(qvtest::pythonLines(kEzdxfStyles, qvtest::quote(out)), expected);
}

std::vector<qvtest::Drawing> outsideCases() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // Narrows the drawings of the save test to DXF files from AC1018 on; holdsStyles alone would
    // also let AC1015 through.
    return holdsStyles(d) && d.type == "DXF" && d.version >= "AC1018";
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, MLeaderStyleDxfOutside, ::testing::ValuesIn(outsideCases()),
                         qvtest::DrawingName());

}  // namespace
