// The detail view style: construction values, the arrows' bit of the
// placement word and the label bit of the flags, posting, the DWG order
// (bytes for placement and edge, the trailer of in-memory filers), the DXF
// order with optional colours from AC1018 on and its strict groups, the
// XML elements with their five indexes, and the operations that are not
// implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>

#include "Dictionaries/DbDetailViewStyleImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::thrownText;

// Hands out the implementation object by reference, so a test can read raw words such as
// m_bitFlags and write members directly, bypassing the public setters.
QVDbDetailViewStyleImpl& data(QVDbDetailViewStyle* style) { return *QVDbDetailViewStyleImpl::getImpl(style); }

// The lines from the first of this class's part on.
std::vector<std::string> ownDwgLines(QVDbDetailViewStyle& style, RecordingDwgFiler& out) {
  // The caller must already have set the filer to version 33, because the common part measured
  // below is written at that version and the two lengths have to agree.
  EXPECT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  // The second filer takes the same type as the first, so anything the common part writes
  // differently per filer type is counted the same way.
  RecordingDwgFiler common(out.filerType());
  common.setVersion(33);
  // The qualified name switches off virtual dispatch: only the common style's part goes out, not
  // the detail style's override.
  QVDbDetailViewStyleImpl::getImpl(&style)->QVDbModelDocViewStyleImpl::dwgOutFields(&common);
  std::vector<std::string> lines = out.lines();
  // Removes as many lines as the common part has items, which relies on the recorder giving one
  // line per item. What stays starts at the detail style's class version.
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(common.items().size()));
  return lines;
}

// Moves the style away from its constructed values, for instance a height of 1.5 against 0.24 and
// a jagged edge against a smooth one, so that a value lost in a round trip shows up as a default.
// The two colours differ in kind, one by index and one by RGB, to exercise both forms. The id only
// has to be a valid one from a database.
void fillOddValues(QVDbDetailViewStyle& style, const QVDbObjectId& someId) {
  QVCmColor red;
  red.setColorIndex(1);
  QVCmColor rgb;
  rgb.setRGB(1, 2, 3);
  style.setIdentifierStyleId(someId);
  style.setIdentifierColor(red);
  style.setIdentifierHeight(1.5);
  style.setIdentifierOffset(2.5);
  // Replaces the whole placement word, the arrows' bit included; with kOnBoundary the arrows stay
  // shown.
  style.setIdentifierPlacement(QVDbDetailViewStyle::kOnBoundary);
  style.setArrowSymbolId(someId);
  style.setArrowSymbolColor(rgb);
  style.setArrowSymbolSize(3.5);
  style.setBoundaryLineWeight(QVDB::kLnWt050);
  style.setBoundaryLineColor(rgb);
  style.setBoundaryLineTypeId(someId);
  style.setConnectionLineWeight(QVDB::kLnWt013);
  style.setConnectionLineColor(red);
  style.setViewLabelTextStyleId(someId);
  style.setViewLabelTextColor(rgb);
  style.setViewLabelTextHeight(4.5);
  style.setViewLabelOffset(5.5);
  style.setViewLabelAttachment(QVDbModelDocViewStyle::kAboveView);
  style.setViewLabelAlignment(QVDbModelDocViewStyle::kTextAlignmentRight);
  // Clears bit 2 of the flags, which takes them from 3 to 1.
  style.setShowViewLabel(false);
  style.setModelEdge(QVDbDetailViewStyle::kJagged);
  style.setBorderLineWeight(QVDB::kLnWt035);
  style.setBorderLineColor(red);
  style.setBorderLineTypeId(someId);
  // These two members are set on the implementation directly; for the pattern there is no other
  // way, since setViewLabelPattern throws.
  data(&style).m_Ac27Unk2 = L"odd";
  data(&style).m_viewLabelPattern = L"pattern";
}

// Compares the stored members rather than the getters, and with EXPECT throughout, so one run
// reports all mismatches together. Callers pass the style read back first and the source second.
void expectSame(QVDbDetailViewStyle& a, QVDbDetailViewStyle& b, bool withColors) {
  const QVDbDetailViewStyleImpl& x = data(&a);
  const QVDbDetailViewStyleImpl& y = data(&b);
  EXPECT_EQ(x.m_bitFlags, y.m_bitFlags);
  EXPECT_EQ(x.m_identifierStyleId, y.m_identifierStyleId);
  EXPECT_EQ(x.m_identifierHeight, y.m_identifierHeight);
  EXPECT_EQ(x.m_arrowSymbolId, y.m_arrowSymbolId);
  EXPECT_EQ(x.m_arrowSymbolSize, y.m_arrowSymbolSize);
  EXPECT_EQ(x.m_Ac27Unk2, y.m_Ac27Unk2);
  EXPECT_EQ(x.m_identifierOffset, y.m_identifierOffset);
  EXPECT_EQ(x.m_bitPlacement, y.m_bitPlacement);
  EXPECT_EQ(x.m_boundaryLineTypeId, y.m_boundaryLineTypeId);
  EXPECT_EQ(x.m_boundaryLineWeight, y.m_boundaryLineWeight);
  EXPECT_EQ(x.m_viewLabelTextStyleId, y.m_viewLabelTextStyleId);
  EXPECT_EQ(x.m_viewLabelTextHeight, y.m_viewLabelTextHeight);
  EXPECT_EQ(x.m_viewLabelAttachment, y.m_viewLabelAttachment);
  EXPECT_EQ(x.m_viewLabelOffset, y.m_viewLabelOffset);
  EXPECT_EQ(x.m_viewLabelAlignment, y.m_viewLabelAlignment);
  EXPECT_EQ(x.m_viewLabelPattern, y.m_viewLabelPattern);
  EXPECT_EQ(x.m_connectionLineTypeId, y.m_connectionLineTypeId);
  EXPECT_EQ(x.m_connectionLineWeight, y.m_connectionLineWeight);
  EXPECT_EQ(x.m_borderLineTypeId, y.m_borderLineTypeId);
  EXPECT_EQ(x.m_borderLineWeight, y.m_borderLineWeight);
  EXPECT_EQ(x.m_modelEdge, y.m_modelEdge);
  // Versions whose round trip is not expected to return the colours stop here; the caller decides
  // that from the file version.
  if (!withColors)
    return;
  EXPECT_EQ(x.m_identifierColor, y.m_identifierColor);
  EXPECT_EQ(x.m_arrowSymbolColor, y.m_arrowSymbolColor);
  EXPECT_EQ(x.m_boundaryLineColor, y.m_boundaryLineColor);
  EXPECT_EQ(x.m_viewLabelTextColor, y.m_viewLabelTextColor);
  EXPECT_EQ(x.m_connectionLineColor, y.m_connectionLineColor);
  EXPECT_EQ(x.m_borderLineColor, y.m_borderLineColor);
}

class DetailViewStyles : public ::testing::Test {
 protected:
  // Has to stay declared before db: members are initialised in declaration order, so the classes
  // are registered before the database is constructed. The comma expression merely turns the call
  // into an initialiser. It runs again for each test, as each gets its own fixture.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
};

TEST_F(DetailViewStyles, TheClassIsRegisteredBelowTheCommonStyle) {
  QVRxClass* cls = QVDbDetailViewStyle::desc();
  // Fatal, because the checks below dereference the pointer.
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->myParent(), QVDbModelDocViewStyle::desc());
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"ACDBDETAILVIEWSTYLE"));
  EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
  EXPECT_EQ(cls->xmlName(), QVDB::String(L"QvDbDetailViewStyle"));
  EXPECT_EQ(cls->proxyFlags(), 1025u);
  QVRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  // create() returns a plain pointer that the caller owns; the object was not added to a database,
  // so it is deleted here.
  delete made;
}

TEST_F(DetailViewStyles, ANewStyleHasTheDefaults) {
  QVDbDetailViewStyle style;
  // 3 is both low flag bits set, and bit 2 of them is the view label.
  EXPECT_EQ(data(&style).m_bitFlags, 3);
  // The placement word also starts at 3: bit 2 shows the arrows, and 1 remains when they are
  // switched off.
  EXPECT_EQ(style.identifierPlacement(), 3);
  EXPECT_TRUE(style.showArrows());
  EXPECT_TRUE(style.showViewLabel());
  for (double value : {style.identifierHeight(), style.arrowSymbolSize(), style.viewLabelTextHeight()})
    EXPECT_EQ(value, 0.24);
  EXPECT_EQ(style.identifierOffset(), 0.36);
  EXPECT_EQ(style.viewLabelOffset(), 0.75);
  EXPECT_EQ(style.viewLabelAttachment(), 1);
  EXPECT_EQ(style.viewLabelAlignment(), 1);
  for (QVDB::LineWeight weight : {style.boundaryLineWeight(), style.connectionLineWeight(), style.borderLineWeight()})
    EXPECT_EQ(weight, 25);
  for (const QVDbObjectId& id : {style.identifierStyleId(), style.arrowSymbolId(), style.boundaryLineTypeId(),
                                 style.viewLabelTextStyleId(), style.connectionLineTypeId(), style.borderLineTypeId()})
    EXPECT_TRUE(id.isNull());
  for (const QVCmColor& color : {style.identifierColor(), style.arrowSymbolColor(), style.boundaryLineColor(),
                                 style.viewLabelTextColor(), style.connectionLineColor(), style.borderLineColor()})
    EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(style.modelEdge(), QVDbDetailViewStyle::kSmooth);
  EXPECT_TRUE(style.viewLabelPattern().isEmpty());
  EXPECT_TRUE(data(&style).m_Ac27Unk2.isEmpty());
}

TEST_F(DetailViewStyles, ArrowsAreABitOfThePlacementAndTheLabelOneOfTheFlags) {
  QVDbDetailViewStyle style;
  // Clears bit 2 only, so the default placement of 3 becomes 1.
  style.setShowArrows(false);
  EXPECT_EQ(style.identifierPlacement(), 1);
  style.setIdentifierPlacement(QVDbDetailViewStyle::kOutsideBoundary);
  EXPECT_FALSE(style.showArrows());
  // No call to setShowArrows(true) is needed: the kOnBoundary value carries the arrows' bit
  // itself, so setting a placement can switch the arrows on again.
  style.setIdentifierPlacement(QVDbDetailViewStyle::kOnBoundary);
  EXPECT_TRUE(style.showArrows());
  // Only bit 2 moves, from 3 to 1 and back to 3; bit 1 keeps its value through both calls.
  style.setShowViewLabel(false);
  EXPECT_EQ(data(&style).m_bitFlags, 1);
  style.setShowViewLabel(true);
  EXPECT_EQ(data(&style).m_bitFlags, 3);
}

TEST_F(DetailViewStyles, ThePatternIsReadOnly) {
  QVDbDetailViewStyle style;
  data(&style).m_viewLabelPattern = L"kept";
  // A null field pointer asks for the stored text alone. Passing a real field takes the throwing
  // path checked at the end of this test.
  EXPECT_EQ(style.getViewLabelPattern(nullptr), style.viewLabelPattern());
  EXPECT_EQ(thrownText([&] { style.setViewLabelPattern(QVDB::String(L"new"), nullptr); }),
            qvtest::notImplementedText("setViewLabelPattern"));
  // The refused call must throw before it stores anything, so the earlier text is still there.
  EXPECT_EQ(style.viewLabelPattern(), QVDB::String(L"kept"));
  QVDbField field;
  const std::string thrown = thrownText([&] { style.getViewLabelPattern(&field); });
  // rfind with position 0 can only match at the very start, so this is a prefix test; the rest of
  // the message is left open and printed on failure.
  EXPECT_EQ(thrown.rfind("A fatal error occured in getViewLabelPattern()", 0), 0u) << thrown;
}

TEST_F(DetailViewStyles, PostingFilesIntoTheDetailDictionaryOnce) {
  QVDbDetailViewStyle unfiled;
  // An empty name is refused with an exception. The style lives on the stack, so it must not end
  // up filed in the database.
  EXPECT_EQ(thrownText([&] { unfiled.postViewStyleToDb(&db, QVDB::String()); }),
            "Invalid Input: postViewStyleToDb");
  // Allocated with new and not deleted here, because the database holds the object once it is
  // posted.
  auto* style = new QVDbDetailViewStyle;
  const QVDbObjectId id = style->postViewStyleToDb(&db, QVDB::String(L"Detail"));
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(style->ownerId(), db.getDetailViewStyleDictionaryId(false));
  EXPECT_EQ(style->getName(), QVDB::String(L"Detail"));
  // Posting a filed style again returns the id it already has and ignores the new name.
  EXPECT_EQ(style->postViewStyleToDb(&db, QVDB::String(L"Other")), id);
  EXPECT_EQ(style->getName(), QVDB::String(L"Detail"));
  // The common default names the style in its own dictionary.
  data(style).setDefault(style, &db);
  EXPECT_EQ(style->getName(), QVDB::String(L"Imperial24"));
}

// ------------------------------------------------------------- DWG

TEST_F(DetailViewStyles, TheDwgOrderPutsTextAndOffsetBeforeTheArrow) {
  QVDbDetailViewStyle style;
  data(&style).m_Ac27Unk2 = L"odd";
  // 255 does not fit a signed byte, which makes the narrowing visible: it is written as Int8 -1
  // and comes back as -1, not 255.
  data(&style).m_bitPlacement = 0xFF;
  RecordingDwgFiler out;
  out.setVersion(33);
  const std::vector<std::string> lines = ownDwgLines(style, out);
  ASSERT_GE(lines.size(), 9u);
  // The colour's true-colour form takes three items.
  ASSERT_GE(lines.size(), 11u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
  // In order: class version 0, flags 3, the identifier's style id, its colour as three items,
  // height 0.24, the text, offset 0.36, placement, and the arrow symbol id. The doubles are
  // recorded with 17 digits, hence 0.23999999999999999 for 0.24.
  const std::vector<std::string> expected = {
      "Int16 0",           "Int32 3",   "HardPointerId null", "Int16 0",     "Int32 -1073741824", "UInt8 0",
      "Double 0.23999999999999999", "String odd", "Double 0.35999999999999999", "Int8 -1", "HardPointerId null"};
  EXPECT_EQ(head, expected);
  // The model edge closes the record as a byte, 0 for the smooth default; this filer gets no
  // trailer after it.
  EXPECT_EQ(lines.back(), "Int8 0");

  RecordingDwgFiler in(out.items());
  in.setVersion(33);
  QVDbDetailViewStyle read;
  ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
  // The byte comes back sign-extended.
  EXPECT_EQ(data(&read).m_bitPlacement, -1);
}

TEST_F(DetailViewStyles, DwgGivesEveryValueBack) {
  QVDbDetailViewStyle style;
  fillOddValues(style, db.getLayerTableId());
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kDeepCloneFiler})
    for (int version : {21, 25, 33}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(version));
      RecordingDwgFiler out(type);
      out.setVersion(version);
      ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
      // A file filer ends on the model edge, 3 for kJagged. The deep-clone filer adds a trailer of
      // Int16 0 behind it.
      EXPECT_EQ(out.lines().back(), type == QVDB::kFileFiler ? "Int8 3" : "Int16 0");
      RecordingDwgFiler in(out.items(), type);
      in.setVersion(version);
      QVDbDetailViewStyle read;
      ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
      // The reader must consume exactly what the writer produced, the trailer included; a leftover
      // item would mean the two orders have drifted apart.
      EXPECT_EQ(in.remaining(), 0u);
      // Of the versions tried, 25 and 33 compare the colours too, while 21 compares the other
      // values only.
      expectSame(read, style, version > 23);
    }
}

TEST_F(DetailViewStyles, ADwgClassVersionOtherThanZeroOrATrailerRefuses) {
  QVDbDetailViewStyle style;
  // A bag filer is used because it gets the trailer that the second half of this test alters.
  RecordingDwgFiler out(QVDB::kBagFiler);
  out.setVersion(33);
  ASSERT_EQ(style.dwgOutFields(&out), QVDB::eOk);
  const std::vector<DwgItem> good = out.items();
  RecordingDwgFiler common(QVDB::kBagFiler);
  common.setVersion(33);
  QVDbDetailViewStyleImpl::getImpl(&style)->QVDbModelDocViewStyleImpl::dwgOutFields(&common);
  std::vector<DwgItem> versioned = good;
  // The number of common items is also the index of the first detail item, which is the class
  // version; it changes from 0 to 1.
  versioned[common.items().size()] = DwgItem::ofInt(DwgItem::Int16, 1);
  RecordingDwgFiler in(versioned, QVDB::kBagFiler);
  in.setVersion(33);
  QVDbDetailViewStyle read;
  EXPECT_EQ(read.dwgInFields(&in), QVDB::eMakeMeProxy);

  std::vector<DwgItem> trailed = good;
  // The last item is the trailer, altered from 0 to 2. Unlike a wrong class version, which returns
  // eMakeMeProxy, this makes the read throw.
  trailed.back() = DwgItem::ofInt(DwgItem::Int16, 2);
  RecordingDwgFiler trailer(trailed, QVDB::kBagFiler);
  trailer.setVersion(33);
  EXPECT_EQ(thrownText([&] { read.dwgInFields(&trailer); }), qvtest::notImplementedText("dwgInFields"));
}

// ------------------------------------------------------------- DXF

TEST_F(DetailViewStyles, DxfGivesEveryValueBackWithColoursFromVersion24) {
  QVDbDetailViewStyle style;
  fillOddValues(style, db.getLayerTableId());
  // A negative value checks that the placement, written under group 280, is read back with its
  // sign.
  data(&style).m_bitPlacement = -2;
  for (int version : {23, 24, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler out;
    out.setVersion(version);
    ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
    const std::vector<DxfItem> own = qvtest::itemsFrom(out, "100 String AcDbDetailViewStyle", true);
    int colours = 0;
    for (const DxfItem& item : own)
      colours += item.code == 62 ? 1 : 0;
    EXPECT_EQ(colours, version >= 24 ? 6 : 0);
    // Arrow symbol and size come before the text, the offset and the
    // placement.
    std::vector<int> codes;
    // Groups 62, 420 and 430 belong to colours and are left out, so one expected order serves the
    // versions with and without them.
    for (const DxfItem& item : own)
      if (item.code != 62 && item.code != 420 && item.code != 430)
        codes.push_back(item.code);
    const std::vector<int> expected = {100, 70, 71, 90, 71, 340, 40, 340, 40, 300, 40, 280, 71, 340, 90, 71, 340,
                                       40,  90, 40, 90, 300, 71, 340, 90, 340, 90, 280};
    EXPECT_EQ(codes, expected);
    RecordingDxfFiler in(out.items());
    in.setVersion(version);
    QVDbDetailViewStyle read;
    ASSERT_EQ(read.dxfInFields(&in), QVDB::eOk);
    expectSame(read, style, version >= 24);
    if (version < 24) {
      // With no colour groups in the input, the freshly made style keeps its ByLayer defaults.
      EXPECT_TRUE(read.identifierColor().isByLayer() && read.borderLineColor().isByLayer());
    }
  }
}

TEST_F(DetailViewStyles, TheDxfGroupsAreStrict) {
  QVDbDetailViewStyle style;
  RecordingDxfFiler out;
  out.setVersion(33);
  ASSERT_EQ(style.dxfOutFields(&out), QVDB::eOk);
  const std::vector<DxfItem> good = out.items();
  // The detail part runs from its subclass marker to the end, so subtracting its length gives the
  // marker's index. From there +1 is the class version, +2 the first 71, +3 the flags and +4 the
  // next 71; the colours come later and do not shift these.
  const size_t start = good.size() - qvtest::itemsFrom(out, "100 String AcDbDetailViewStyle", true).size();
  const struct {
    const char* what;
    size_t at;
    DxfItem replacement;
  } cases[] = {
      {"class version 1", start + 1, DxfItem::ofInt(70, 1, "Int16")},
      {"first marker 1", start + 2, DxfItem::ofInt(71, 1, "Int16")},
      {"marker after the flags 2", start + 4, DxfItem::ofInt(71, 2, "Int16")},
      {"a 281 for the model edge", good.size() - 1, DxfItem::ofInt(281, 0, "Int8")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so exactly one group is wrong at a time.
    std::vector<DxfItem> items = good;
    items[c.at] = c.replacement;
    RecordingDxfFiler in(items);
    in.setVersion(33);
    QVDbDetailViewStyle read;
    EXPECT_EQ(read.dxfInFields(&in), QVDB::eMakeMeProxy);
  }
}

// ------------------------------------------------------------- XML

TEST_F(DetailViewStyles, TheXmlElementsCarryFiveIndexesAndTwoPlainColours) {
  QVDbDetailViewStyle style;
  style.setShowViewLabel(false);
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(&style)->WriteXmlDump(filer);
  std::vector<std::string> indexes;
  std::string all;
  for (const std::string& line : filer.lines()) {
    all += line + "\n";
    const size_t at = line.find("Index=");
    // Takes the six characters of "Index=" and one digit, which is enough for indexes 0 to 4.
    if (at != std::string::npos)
      indexes.push_back(line.substr(at, 7));
  }
  EXPECT_EQ(indexes, (std::vector<std::string>{"Index=0", "Index=1", "Index=2", "Index=3", "Index=4"}));
  // Hiding the label cleared bit 2, so the dump shows 1 instead of the default 3.
  EXPECT_NE(all.find("BitFlags=1"), std::string::npos);
  // The keys are listed in the order they must appear. Two colours are expected with the
  // "WriteColor" prefix, the other four by name only.
  const char* keys[] = {"SubclassMarker=QvDbModelDocViewStyle", "SubclassMarker=QvDbDetailViewStyle", "Version=0",
                        "Index=0", "BitFlags=", "Index=1", "WriteColor IdentifierColor=", "IdentifierHeight=",
                        "ArrowSymbolColor", "ArrowSymbolSize=", "Ac27Unk2=", "IdentifierOffset=",
                        "BitPlacement=3", "Index=2", "BoundaryLineWeight=", "WriteColor BoundaryLineColor=",
                        "Index=3", "ViewLabelTextColor", "ViewLabelTextHeight=", "ViewLabelAttachment=",
                        "ViewLabelOffset=", "ViewLabelAlignment=", "ViewLabelPattern=", "Index=4",
                        "ConnectionLineWeight=", "ConnectionLineColor", "BorderLineWeight=", "BorderLineColor",
                        "ModelEdge=0"};
  size_t at = 0;
  for (const char* key : keys) {
    // Each search starts where the previous key was found, so a key that exists but comes too
    // early counts as missing. That is also why a miss is fatal: there would be no position to go
    // on from.
    const size_t found = all.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " after " << at << "\n" << all;
    at = found;
  }
}

}  // namespace
