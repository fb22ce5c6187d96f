// Terminator tables, text length, raster scale and the direction angle of
// the converters' core functions.
#include "LibFunc/LibCECoreFunc.h"
#include "support/BridgeFixture.h"

#include <tarven/CurveStylesBank.h>

#include <QvPython.h>

#include <fstream>

namespace {

using bridgetest::BridgeTest;
using namespace tvapi;

struct AngleCase {
  double x1, y1, x2, y2, degrees;
};

TEST(DirectionAngle, DegreesFromZeroBelowAFullTurn) {
  static const AngleCase cases[] = {
      {0, 0, 1, 0, 0},
      {0, 0, 0, 1, 90},
      {0, 0, -1, 0, 180},
      {0, 0, 0, -1, 270},
      {0, 0, 1, 1, 45},
      {0, 0, 1, -1, 315},
      // The tiny component is dropped.
      {0, 0, 1, -1e-7, 0},
      {2, 3, 2, 3, 0},
      // Within the kernel's angular tolerance below a full turn: 0, not 360.
      {0, 0, 1000, -5e-6, 0},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(LibCECoreFunc::Angle(c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-9)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
  const double a = LibCECoreFunc::Angle(0, 0, 1000, -5e-3);
  EXPECT_GT(a, 359.99);
  EXPECT_LT(a, 360);
  EXPECT_DOUBLE_EQ(LibCECoreFunc::DistancePntPnt(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(LibCECoreFunc::DistancePntPnt(1, 1, 1, 1), 0);
}

struct TermCase {
  int number;
  unsigned dimension;
  unsigned leader;
};

TEST(TerminatorTables, ArrowKindsOfStyleNumbers) {
  static const TermCase cases[] = {
      {0, ae_point, ae_point},
      {51, ae_arrowInside, ae_arrowInside},
      {52, ae_arrowOutside, ae_arrowInside},
      {53, ae_notch, ae_notch},
      {54, ae_withoutArrow, ae_upHalfArrow},
      {55, ae_withoutArrow, ae_downHalfArrow},
      {68, ae_withoutArrow, ae_notch},
      {70, ae_withoutArrow, ae_leftNotch},
      {71, ae_closedArrowInside, ae_closedArrowInside},
      {72, ae_closedArrowOutside, ae_closedArrowInside},
      {74, ae_openArrowOutside, ae_openArrowInside},
      {76, ae_rightAngleOutside, ae_rightAngleInside},
      {77, ae_dot, ae_dot},
      {78, ae_smallDot, ae_smallDot},
      {89, ae_withoutArrow, ae_triangle60},
      {90, ae_withoutArrow, ae_triangle90},
      {124, ae_leftNotch, ae_leftNotch},
      {120, ae_withoutArrow, ae_triangle90},
      {121, ae_withoutArrow, ae_withoutArrow},
      {136, ae_withoutArrow, ae_rightAngleInside},
      {137, ae_withoutArrow, ae_withoutArrow},
      {1, ae_withoutArrow, ae_withoutArrow},
      {0x3FFF, ae_withoutArrow, ae_withoutArrow},
  };
  const WsStyleId::Kind kinds[] = {WsStyleId::cs_system, WsStyleId::cs_hidden, WsStyleId::cs_local,
                                   WsStyleId::cs_userhidden};
  for (const TermCase& c : cases) {
    for (WsStyleId::Kind kind : kinds) {
      const WsStyleId id(c.number, kind);
      EXPECT_EQ(LibCECoreFunc::ConvertFromMdeSysDimTermId(id), c.dimension) << c.number << " kind " << kind;
      EXPECT_EQ(LibCECoreFunc::ConvertLeaderTerminatorToLt(id), c.leader) << c.number << " kind " << kind;
    }
  }
}

class CoreServicesTest : public BridgeTest {};

TEST_F(CoreServicesTest, SystemStyleStaysAndUserStyleBecomesALibraryStyle) {
  // No document is asked for a system style.
  EXPECT_EQ(LibCECoreFunc::AddLibStyle(WsStyleId(5)), 5);
  EXPECT_EQ(LibCECoreFunc::AddLibStyle(WsStyleId(0x3FFF)), 0x3FFF);

  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  ICurveStylePtr user(IStylesManagerPtr(drawing)->GetCurveStyles()->Add());
  ASSERT_TRUE(user);
  user->SetName(L"Mine");
  ASSERT_TRUE(user->Update());
  const WsStyleId userId(uint16_t(user->GetNumber()));
  ASSERT_FALSE(userId.IsSystem());
  const int number = LibCECoreFunc::AddLibStyle(userId);
  WsStyleDefinitionContainer* definitions = GetGrCurveStylesBank().GetCurrentContainer();
  ASSERT_NE(definitions, nullptr);
  ASSERT_EQ(definitions->GetCount(), 1u);
  EXPECT_EQ(definitions->GetDefinition(0)->GetStyleId().Number(), number);
  // Asked again, the same library style.
  EXPECT_EQ(LibCECoreFunc::AddLibStyle(userId), number);
  EXPECT_EQ(definitions->GetCount(), 1u);
}

TEST_F(CoreServicesTest, TextLengthInTheDocumentsTextStyle) {
  EXPECT_EQ(LibCECoreFunc::GetTextLength(L"abc", 1), 0.0);
  newDocument(tvDocumentDrawing);
  // "Normal" is 3.5 high: a, b at 0.6 of it, the blank and i at 0.3.
  EXPECT_NEAR(LibCECoreFunc::GetTextLength(L"ab i", 1), (0.6 + 0.6 + 0.3 + 0.3) * 3.5, 1e-12);
  // Up to the first zero character.
  EXPECT_NEAR(LibCECoreFunc::GetTextLength(std::wstring(L"ab\0cdef", 7), 1), 1.2 * 3.5, 1e-12);
  EXPECT_EQ(LibCECoreFunc::GetTextLength(L"ab", 999), 0.0);
}

TEST_F(CoreServicesTest, FirstLineOfADrawingTextAsTarvenFormatsIt) {
  EXPECT_EQ(LibCECoreFunc::GetTextLengthFromReference(nullptr), 0.0);
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  IDrawingContainerPtr view{ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
  IDrawingTextPtr plain = view->GetDrawingTexts()->Add();
  plain->SetText(L"ab\nlonger line");
  plain->SetHeight(5);
  plain->Update();
  EXPECT_NEAR(LibCECoreFunc::GetTextLengthFromReference(plain), 1.2 * 5, 1e-5);

  // A text of lines and items: the first line's items at their heights.
  IDrawingTextPtr lined = view->GetDrawingTexts()->Add();
  ITextPtr text{lined};
  ITextLinePtr line = text->AddLine(tvTLNormalText);
  ITextItemPtr a = line->AddItem();
  a->SetChars(L"aa");
  ITextFontPtr(a)->SetHeight(2);
  ITextItemPtr b = line->AddItem();
  b->SetChars(L"i");
  ITextFontPtr(b)->SetHeight(10);
  ITextFontPtr(b)->SetWidthFactor(0.5);
  text->AddLine(tvTLNormalText)->AddItem()->SetChars(L"second line is longer");
  lined->Update();
  EXPECT_NEAR(LibCECoreFunc::GetTextLengthFromReference(lined), 1.2 * 2 + 0.3 * 10 * 0.5, 1e-5);

  // A text that has left its document has no descriptor: reported.
  IDrawingTextPtr gone = view->GetDrawingTexts()->Add();
  gone->SetText(L"x");
  gone->Update();
  ASSERT_TRUE(ITarvenDocument2DPtr(drawing)->DeleteObjects({ITarvenAPIObjectPtr(gone)}));
  tvhost::TakeEvents();
  EXPECT_EQ(LibCECoreFunc::GetTextLengthFromReference(gone), 0.0);
  EXPECT_EQ(tvhost::TakeEvents(), std::vector<std::string>{"host-error code=112"});
}

class RasterScaleTest : public BridgeTest {
 protected:
  // A PNG of that size; the resolution is written when dpi is above 0 (on
  // the vertical axis dpiY when that is not negative).
  std::string png(const std::string& name, int width, int height, int dpi, int dpiY = -1) {
    const std::string file = path(name);
    const char* script =
        "import sys\n"
        "from PIL import Image\n"
        "w, h, dpi, dpiY = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])\n"
        "img = Image.new('RGB', (w, h), (10, 20, 30))\n"
        "img.save(sys.argv[1], dpi=(dpi, dpi if dpiY < 0 else dpiY)) if dpi > 0 else img.save(sys.argv[1])\n"
        "print('ok')\n";
    const auto out = qvtest::pythonOutput(
        script, std::vector<std::string>{file, std::to_string(width), std::to_string(height), std::to_string(dpi),
                                         std::to_string(dpiY)});
    EXPECT_EQ(out, std::vector<std::string>{"ok"});
    return file;
  }
  static std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
  static bool loadLogged() {
    for (const std::string& e : tvhost::Events())
      if (e.rfind("raster-load", 0) == 0)
        return true;
    return false;
  }
};

TEST_F(RasterScaleTest, FitsTheImageIntoTheSize) {
  const std::wstring at100 = wide(png("a.png", 1000, 500, 100));
  const std::wstring noDpi = wide(png("b.png", 96, 192, 0));
  // Without a document nothing is read.
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(at100.c_str(), 127, 127), 0.0);
  newDocument(tvDocumentDrawing);
  // 254 x 127 mm into 127 x 127: min(0.5, 1). The file holds pixels per
  // metre, so 100 dpi comes back as 99.9998.
  EXPECT_NEAR(LibCECoreFunc::CalcRasterScale(at100.c_str(), 127, 127), 0.5, 1e-5);
  // No resolution: the desktop's, 96 when none is set: 25.4 x 50.8 mm.
  EXPECT_NEAR(LibCECoreFunc::CalcRasterScale(noDpi.c_str(), 25.4, 101.6), 1.0, 1e-12);
  tvhost::SetDesktopPixelsPerInch(192);
  EXPECT_NEAR(LibCECoreFunc::CalcRasterScale(noDpi.c_str(), 25.4, 101.6), 2.0, 1e-12);
  // A resolution on one axis only measures no height: no scale rather than
  // an endless one.
  const std::wstring oneAxis = wide(png("c.png", 100, 100, 100, 0));
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(oneAxis.c_str(), 10, 10), 0.0);
}

TEST_F(RasterScaleTest, UnreadableFilesAndNamesGiveNoScale) {
  newDocument(tvDocumentDrawing);
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(nullptr, 10, 10), 0.0);
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(wpath("missing.png").c_str(), 10, 10), 0.0);
  std::ofstream(path("text.png")) << "not an image at all";
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(wpath("text.png").c_str(), 10, 10), 0.0);
  // A PNG cut short in its pixel data.
  const std::string whole = png("whole.png", 300, 300, 72);
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(path("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(wpath("cut.png").c_str(), 10, 10), 0.0);

  // A name that fills the path buffer is refused before any reading, one
  // character less is read.
  tvhost::TakeEvents();
  const std::wstring tooLong(260, L'x');
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(tooLong.c_str(), 10, 10), 0.0);
  EXPECT_FALSE(loadLogged());
  const std::wstring longest(259, L'x');
  EXPECT_EQ(LibCECoreFunc::CalcRasterScale(longest.c_str(), 10, 10), 0.0);
  EXPECT_TRUE(loadLogged());
}

}  // namespace
