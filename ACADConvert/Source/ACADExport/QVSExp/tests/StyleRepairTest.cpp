// Curves drawn in a style by its local id are written under the id the
// document knows the style by, and keep that id in the host document.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpSampleItemFactory.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <tarven/CurveStylesBank.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// A local id is this bit joined to the low 14 bits of a style's number: a low part of 5 gives
// 0x8005.
constexpr int kLocal = 0x8000;
constexpr int kLowBits = 0x3FFF;

// Sets up a host document with one user style and a drawing to export into, then follows a style
// id from the bank, through the item factories, to the written line type. segment() draws a line
// in a given style id, and sampleItem() and primaryItem() wrap it as the two factories would. The
// tests build ids from the user style's number, which SetUp() reads into user.
class StyleRepair : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    tvapi::ICurveStylePtr dashed{tvapi::IStylesManagerPtr(tdoc)->GetCurveStyles()->Add()};
    dashed->SetName(L"Dashed user");
    dashed->Update();
    // The host picks the number, so it is read back and the tests derive their ids from it instead
    // of assuming a value.
    user = dashed->GetNumber();
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  void TearDown() override {
    // Released from the inside out: the model space record belongs to the drawing's database and
    // the exporter was built on it, so the drawing goes after both. All of it happens before the
    // base fixture tears down.
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  tvapi::ILineSegmentPtr segment(int style) {
    tvapi::ILineSegmentPtr made = line(view, 0, 0, 10, 0);
    made->SetStyle(style);
    made->Update();
    return made;
  }
  std::unique_ptr<ExpEntityItemBase> sampleItem(const tvapi::ILineSegmentPtr& object) {
    return std::unique_ptr<ExpEntityItemBase>(ExpSampleItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(object), document.get(), document.get(), document.get(), document.get(), false,
        ExpLACParam::olc_End, ExpColor(false), 1.0, OdDbMText::kTopLeft));
  }
  std::unique_ptr<ExpEntityItemBase> primaryItem(const tvapi::ILineSegmentPtr& object) {
    return std::unique_ptr<ExpEntityItemBase>(ExpPrimaryItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(object), document.get(), document.get(), document.get(), document.get(),
        ExpLACParam::olc_End));
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  int user = 0;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

TEST_F(StyleRepair, TheBankGivesALocalIdTheDocumentsOwnStyleOfItsLowPart) {
  // An id the bank cannot resolve comes back unchanged, local bit included, so a caller sees the
  // same id and not an error value.
  const WsStylesBank& bank = GetGrCurveStylesBank();
  const struct {
    int id;
    int expected;
  } cases[] = {
      {kLocal | (user & kLowBits), user},
      // No style of the document has that low part.
      {kLocal | ((user + 7) & kLowBits), kLocal | ((user + 7) & kLowBits)},
      // System, user and user-hidden ids are their own.
      {4, 4},
      {user, user},
      {0xC000 | (user & kLowBits), 0xC000 | (user & kLowBits)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bank.GetTrueId(WsStyleId(uint16_t(c.id))).value, c.expected) << std::hex << c.id;
}

TEST_F(StyleRepair, BothFactoriesLeaveTheTrueIdInTheHostDocument) {
  const int local = kLocal | (user & kLowBits);
  // The fixture adds a single style, and seven past its number is taken as a low part no style
  // has. The mask keeps the sum within 14 bits, clear of the local bit.
  const int unknown = kLocal | ((user + 7) & kLowBits);
  const struct {
    const char* factory;
    int style;
    int after;
  } cases[] = {{"sample", local, user},   {"primary", local, user},     {"sample", unknown, unknown},
               {"primary", unknown, unknown}, {"sample", 3, 3},         {"primary", user, user}};
  for (const auto& c : cases) {
    // Each case draws its own segment, so a style id repaired by one factory cannot make the next
    // case pass.
    tvapi::ILineSegmentPtr object = segment(c.style);
    const bool sample = std::string(c.factory) == "sample";
    std::unique_ptr<ExpEntityItemBase> item = sample ? sampleItem(object) : primaryItem(object);
    ASSERT_TRUE(item) << c.factory;
    // No item is written here: creating it is enough to change the style on the host object. Ids
    // that are unknown, or already true ones, must stay as they were.
    EXPECT_EQ(object->GetStyle(), c.after) << c.factory << " " << std::hex << c.style;
  }
}

TEST_F(StyleRepair, OneStyleByBothIdsGivesOneLineType) {
  // Both segments go into the same model space, one under the local id and one under the true id,
  // so two separate line types would show up below.
  for (int style : {kLocal | (user & kLowBits), user}) {
    std::unique_ptr<ExpEntityItemBase> item = primaryItem(segment(style));
    OdDbDatabasePtr db = drawing->db;
    ASSERT_TRUE(item->WriteItem(db, space));
  }
  std::vector<OdDbObjectId> linetypes;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    linetypes.push_back(it->entity()->linetypeId());
  ASSERT_EQ(linetypes.size(), 2u);
  EXPECT_EQ(linetypes[0], linetypes[1]);
  // The name carries the true number in decimal, so sharing a line type named after the local id
  // would fail here even though the two ids above match.
  EXPECT_EQ(std::wstring(drawing->linetype(linetypes[0])->getName().c_str()), L"T5LT" + std::to_wstring(user));
}

}  // namespace
