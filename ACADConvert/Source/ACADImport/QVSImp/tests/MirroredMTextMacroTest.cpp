// A mirrored multiline text that needs a macro (a stack after a column
// alignment): imported as colourings, each of its pieces stays in the macro,
// and together they lie where the mirrored text shows, kept at its
// attachment point; the written document is read back.
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "QVSImpMain.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "support/WrittenDocument.h"

#include <QV/Db/DbMText.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The host's metric: "12" is two characters of 0.6 of the height, the stack
// one character of the same height after it.
constexpr double kHeight = 2.5;
constexpr double kLaidWidth = 3 * 0.6 * kHeight;
// Glyphs may stand a little off their cells (side bearings, overshoots).
constexpr double kSlack = 0.3;

struct Box {
  double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
  void include(const Box& b) {
    left = std::min(left, b.left);
    bottom = std::min(bottom, b.bottom);
    right = std::max(right, b.right);
    top = std::max(top, b.top);
  }
};

Box extentOf(const imptest::WrittenRecord& colouring) {
  Box box;
  const auto found = colouring.values.find("extent");
  if (found == colouring.values.end())
    return box;
  std::string text = found->second;
  std::replace(text.begin(), text.end(), '[', ' ');
  std::replace(text.begin(), text.end(), ']', ' ');
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream in(text);
  in >> box.left >> box.bottom >> box.right >> box.top;
  return box;
}

class MirroredMTextMacros : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    OdDbEntity_Dumper::ClearRecords();
  }
};

TEST_F(MirroredMTextMacros, EachPieceStaysInTheMacroWhereTheMirroredTextShows) {
  // One text a row per attachment point, mirrored in x (the lines run
  // leftwards) in the first column, in y (upside down) in the second.
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  QVDbBlockTableRecord* model = imptest::modelSpace(*db);
  struct Placed {
    int attachment;
    bool inX;
    QVGePoint3d at;
    double height;  // the engine's actual height of the text
  };
  std::vector<Placed> placed;
  for (int attachment = 1; attachment <= 9; ++attachment)
    for (bool inX : {true, false}) {
      const QVGePoint3d at(inX ? 100 : 200, 30.0 * attachment, 0);
      auto* text = new QVDbMText;
      QVDbObjectId id;
      model->appendAcDbEntity(id, text);
      text->setTextStyle(db->getTextStyleStandardId());
      text->setTextHeight(kHeight);
      text->setNormal(QVGeVector3d(0, 0, -1));
      text->setDirection(QVGeVector3d(inX ? -1 : 1, 0, 0));
      text->setLocation(at);
      text->setAttachment(QVDbMText::AttachmentPoint(attachment));
      text->setContents(L"{\\A1;12\\S1/2;}");
      placed.push_back({attachment, inX, at, text->actualHeight()});
    }
  const imptest::fs::path source = path("mirrored.dxf");
  ASSERT_EQ(db->dxfOut(source.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
  ASSERT_EQ(converter->Convert(source.wstring(), wpath("out.frw"), 3, false), 1);

  imptest::WrittenDocument document;
  ASSERT_TRUE(document.read(path("out.frw").string()));
  // Nothing but the macros lies loose on the sheet, and each holds the
  // colourings of "12" and of the stack's two parts.
  const std::vector<const imptest::WrittenRecord*> sheet = document.sheetObjects();
  ASSERT_EQ(sheet.size(), placed.size());
  const auto held = document.macroObjects();
  EXPECT_TRUE(document.ofType("DrawingText").empty());
  std::vector<std::vector<Box>> pieces;
  for (const imptest::WrittenRecord* macro : sheet) {
    ASSERT_EQ(macro->type, "Macro");
    ASSERT_TRUE(held.count(macro->number));
    std::vector<Box> boxes;
    for (std::size_t object : held.at(macro->number)) {
      const imptest::WrittenRecord* colouring = document.find(object);
      ASSERT_NE(colouring, nullptr);
      EXPECT_EQ(colouring->type, "Colouring");
      boxes.push_back(extentOf(*colouring));
    }
    ASSERT_EQ(boxes.size(), 3u);
    pieces.push_back(boxes);
  }
  // The macros in the order of the texts: each text's pieces around its
  // location as its attachment point and mirroring say.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    SCOPED_TRACE("attachment " + std::to_string(p.attachment) + (p.inX ? ", mirrored in x" : ", mirrored in y"));
    Box all;
    for (const Box& b : pieces[i])
      all.include(b);
    // Across the lines: the top of the text's box at, half its actual
    // height or all of it above the location by its row; mirrored in y the
    // box hangs the other way.
    const int row = (p.attachment - 1) / 3;
    const double above = p.height * (row == 0 ? 0 : row == 1 ? 0.5 : 1);
    if (p.inX)
      EXPECT_NEAR(all.top, p.at.y + above, kSlack);
    else
      EXPECT_NEAR(all.bottom, p.at.y - above, kSlack);
    // Along the lines: mirrored in x they run leftwards from the point of
    // their column.
    const int column = (p.attachment - 1) % 3;
    const double start = p.inX ? -kLaidWidth * (column == 0 ? 1 : column == 1 ? 0.5 : 0)
                               : -kLaidWidth * (column == 0 ? 0 : column == 1 ? 0.5 : 1);
    EXPECT_NEAR(all.left - p.at.x, start, kSlack);
    EXPECT_NEAR(all.right - all.left, kLaidWidth, 2 * kSlack);
    // The stack after "12" in the direction the lines run.
    const Box& twelve = pieces[i][0];
    for (std::size_t k = 1; k < 3; ++k) {
      if (p.inX)
        EXPECT_LE(pieces[i][k].right, twelve.left + kSlack) << k;
      else
        EXPECT_GE(pieces[i][k].left, twelve.right - kSlack) << k;
    }
  }
}

}  // namespace
