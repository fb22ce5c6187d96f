/*
 * Converts between ACI numbers and RGB words in both directions. The tables live in one shared
 * instance that GeneratePaletteAutoCAD fills on first need. Towards RGB, GetWinColor picks the
 * by-block, by-layer, 3D or paper colour; towards ACI, GetColorForDxf tries the eight base
 * colours, then the grey bands or the nearest-colour search in FindColor. That search stores its
 * answers in a cache, so even a lookup changes shared state.
 */
#include "ACADRead/COL_ACAD.h"

#include "ACADRead/acadObj1.h"
#include "ImpParam.h"

#include <QV/Db/CmColor.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Wrapper/OdCmPalette.h>
#include <QV/Wrapper/OdDbLayerTableRecord.h>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// Red sits in the low byte, so (255, 255, 0) becomes 0x00FFFF; the masks keep an oversized
// component out of its neighbours.
constexpr unsigned rgbWord(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

// An ACI's light-background colour; its index 7 is black.
constexpr unsigned kLightBackground = 0xFFFFFF;
// The value the drawing reader hands over for "no colour of its own".
constexpr unsigned kPaperGrayMarker = 0xFE000000;
constexpr unsigned kPaperGray = 0xCCCCCC;

// Indexed by (ACI + 6) modulo 256: ACI 250 to 255, the unused slot of ACI 0,
// then ACI 1 to 9; ACI 7 is black on paper.
constexpr std::array<unsigned, 16> arrColorPaper = {
    rgbWord(51, 51, 51),    rgbWord(91, 91, 91),   rgbWord(132, 132, 132), rgbWord(173, 173, 173),
    rgbWord(214, 214, 214), rgbWord(255, 255, 255), rgbWord(255, 255, 255), rgbWord(255, 0, 0),
    rgbWord(255, 255, 0),   rgbWord(0, 255, 0),     rgbWord(0, 255, 255),   rgbWord(0, 0, 255),
    rgbWord(255, 0, 255),   rgbWord(0, 0, 0),       rgbWord(128, 128, 128), rgbWord(192, 192, 192)};

// One entry per band of 32 grey levels: level 100 falls in band 3 and gives ACI 250.
constexpr std::array<int, 8> arrGrayToACI = {0, 8, 9, 250, 251, 252, 253, 254};

struct BaseColor {
  unsigned rgb;
  int aci;
};
constexpr std::array<BaseColor, 8> kBaseColors = {{{rgbWord(0, 0, 0), 7},
                                                   {rgbWord(255, 0, 0), 1},
                                                   {rgbWord(255, 255, 0), 2},
                                                   {rgbWord(0, 255, 0), 3},
                                                   {rgbWord(0, 255, 255), 4},
                                                   {rgbWord(0, 0, 255), 5},
                                                   {rgbWord(255, 0, 255), 6},
                                                   {rgbWord(255, 255, 255), 255}}};

// arrColorWindows is ordered by ACI and may repeat a colour; the other tables are ordered by
// colour and hold each one once. Each cache goes with the palette of the same suffix, because a
// remembered ACI is the nearest in that palette only.
struct Tables {
  ColorSomeArray arrColorWindows{10, 10};
  ColorSomeArray arrColorAutoCAD{10, 10};
  ColorSomeArray arrColorAutoCAD8{10, 10};
  ColorSomeArray arrCashColor{10, 10};
  ColorSomeArray arrCashColor8{10, 10};
  bool fillArrColor = false;
};

Tables& tables() {
  static Tables t;
  return t;
}

// A component's value at its place in the cycle of 24 hues.
unsigned char cycleValue(int p, int min, int max, int del0, int del1, int del2) {
  // Places 0 and 16 to 23 keep the minimum; the value climbs over places 1 to 3 to a plateau at 4
  // to 12, then descends. With 0, 255 and steps of 64 the climb is 64, 128, 192, 255.
  int v = min;
  if (p == 1 || p == 15)
    v = min + del0;
  else if (p == 2 || p == 14)
    v = min + del0 + del1;
  else if (p == 3 || p == 13)
    v = min + del0 + del1 + del2;
  else if (p >= 4 && p <= 12)
    v = max;
  return static_cast<unsigned char>(v);
}

// Fills one shade, numStr being the last digit of its ACIs. The components run through the same
// cycle 8 places apart: at i = 0 red stands at place 8 (maximum), green at 0 and blue at 16
// (minimum), so ACI 10 is pure red.
void GenerateLinePaletteAutoCAD(int numStr, int min, int max, int del0, int del1, int del2) {
  Tables& t = tables();
  for (int i = 0; i < 24; ++i) {
    const int aci = 10 + 10 * i + numStr;
    unsigned char r = cycleValue((i + 8) % 24, min, max, del0, del1, del2);
    unsigned char g = cycleValue(i, min, max, del0, del1, del2);
    unsigned char b = cycleValue((i + 16) % 24, min, max, del0, del1, del2);
    t.arrColorWindows.Add(ColorSomeFormat(ColorSomeFormat::t_WinColor, int32_t(rgbWord(r, g, b)), aci));
    // The matching table needs every colour once: nudge the largest
    // component until the colour is new. Bounded: a component wraps after
    // 256 steps, and the table never holds that many.
    for (int tries = 0; tries < 256; ++tries) {
      // Add refuses a colour already present. In the row for digit 8, ACI 18 and 28 both come out
      // as (40, 0, 0), so ACI 28 is stored here as (41, 0, 0), while the Windows table keeps the
      // plain value.
      if (t.arrColorAutoCAD.Add(ColorSomeFormat(ColorSomeFormat::t_someColor, int32_t(rgbWord(r, g, b)), aci)))
        break;
      if (r >= g && r >= b)
        ++r;
      else if (g >= b)
        ++g;
      else
        ++b;
    }
  }
}

void GeneratePaletteAutoCAD() {
  Tables& t = tables();
  // A second pass would find the colours taken and add nudged copies of them.
  if (t.fillArrColor)
    return;
  struct Row {
    int numStr, min, max, del0, del1, del2;
  };
  static constexpr Row rows[] = {{0, 0, 255, 64, 64, 64}, {2, 0, 168, 40, 40, 48},   {4, 0, 128, 32, 32, 32},
                                 {6, 0, 80, 16, 24, 16},  {8, 0, 40, 0, 16, 16},     {1, 128, 255, 32, 32, 32},
                                 {3, 80, 168, 24, 24, 16}, {5, 64, 128, 16, 16, 16}, {7, 40, 80, 8, 8, 8},
                                 {9, 40, 80, 8, 8, 0}};
  // Ten rows of 24 hues give ACI 10 to 249 without a gap, which the indexing in GetWinColor relies
  // on. On a clash the earlier row keeps its exact colour.
  for (const Row& row : rows)
    GenerateLinePaletteAutoCAD(row.numStr, row.min, row.max, row.del0, row.del1, row.del2);
  for (const BaseColor& base : kBaseColors)
    t.arrColorAutoCAD8.Add(ColorSomeFormat(ColorSomeFormat::t_someColor, int32_t(base.rgb), base.aci));
  t.fillArrColor = true;
}

}  // namespace

const unsigned* AcadDarkPalette() {
  static const std::array<unsigned, 256> palette = [] {
    std::array<unsigned, 256> p{};
    for (std::size_t i = 1; i < p.size(); ++i)
      p[i] = rgbWord(QVCmEntityColor::mLUT[i][0], QVCmEntityColor::mLUT[i][1], QVCmEntityColor::mLUT[i][2]);
    p[0] = 0;
    return p;
  }();
  return palette.data();
}

unsigned GetWinColor(unsigned color, int layerColor, int blockColor) {
  if (color == 0)
    return unsigned(blockColor);
  if (color > 255)
    return unsigned(layerColor);
  // By-block and by-layer are answered above without the settings; a plain ACI without settings
  // gives 0, black.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return 0;
  if (settings->GetReadingTo3D())
    return AcadDarkPalette()[color];
  // Adding 6 wraps the two ends of the range into one table: 250 lands at 0, 255 at 5, 1 at 7 and
  // 9 at 15.
  if (color <= 9 || color >= 250)
    return arrColorPaper[(color + 6) % 256];
  GeneratePaletteAutoCAD();
  const ColorSomeArray& windows = tables().arrColorWindows;
  const std::size_t at = color - 10;
  return at < windows.Count() ? unsigned(windows[at].color) : 0;
}

int FindColor(long r, long g, long b, const ColorSomeArray& palette, ColorSomeArray& cash) {
  const unsigned char R = static_cast<unsigned char>(r), G = static_cast<unsigned char>(g),
                      B = static_cast<unsigned char>(b);
  const ColorSomeFormat key(ColorSomeFormat::t_someColor, int32_t(rgbWord(R, G, B)), 0);
  const std::ptrdiff_t inTable = palette.Find(key);
  // An exact hit needs no cache entry; the cache holds only colours that had to be searched for.
  if (inTable >= 0)
    return palette[std::size_t(inTable)].index;
  const std::ptrdiff_t inCache = cash.Find(key);
  if (inCache >= 0)
    return cash[std::size_t(inCache)].index;
  long best = -1;
  int aci = 0;
  for (const ColorSomeFormat& entry : palette) {
    const long dr = long(R) - long(entry.color & 0xFF);
    const long dg = long(G) - long((entry.color >> 8) & 0xFF);
    const long db = long(B) - long((entry.color >> 16) & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    // The strict comparison lets the first of equally near entries win, which is the one with the
    // lowest colour value.
    if (best < 0 || distance < best) {
      best = distance;
      aci = entry.index;
    }
  }
  cash.Add(ColorSomeFormat(ColorSomeFormat::t_someColor, key.color, aci));
  return aci;
}

unsigned GetColorForDxf(unsigned rgb, bool f8) {
  // Must come before the mask, which would turn the marker into 0, black.
  if (rgb == kPaperGrayMarker)
    rgb = kPaperGray;
  rgb &= 0xFFFFFF;
  GeneratePaletteAutoCAD();
  Tables& t = tables();
  // The base colours go first: pure red gives 1 here, though the large table holds the same colour
  // as ACI 10, and black gives 7 instead of the first grey band's 0.
  const std::ptrdiff_t base = t.arrColorAutoCAD8.Find(ColorSomeFormat(ColorSomeFormat::t_someColor, int32_t(rgb), 0));
  if (base >= 0)
    return unsigned(t.arrColorAutoCAD8[std::size_t(base)].index);
  const unsigned r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  if (f8)
    return unsigned(FindColor(long(r), long(g), long(b), t.arrColorAutoCAD8, t.arrCashColor8));
  if (r != g || g != b)
    return unsigned(FindColor(long(r), long(g), long(b), t.arrColorAutoCAD, t.arrCashColor));
  return unsigned(arrGrayToACI[r / 32]);
}

// rgbColor is written only when the result is true; a bad id, a failed open, another object type
// or another colour method leaves it alone.
bool GetLayerColor(const OdDbObjectId& layerId, unsigned& rgbColor) {
  if (!layerId.isValid())
    return false;
  OdDbObjectPtr object;
  try {
    object = layerId.openObject(OdDb::kForRead);
  } catch (const std::exception&) {
    return false;
  }
  auto* layer = dynamic_cast<OdDbLayerTableRecord*>(object.get());
  if (!layer)
    return false;
  const QVCmColor color = layer->color();
  switch (color.colorMethod()) {
    case QVCmEntityColor::kByColor:
      rgbColor = rgbWord(color.red(), color.green(), color.blue());
      return true;
    case QVCmEntityColor::kByACI: {
      // The palette knows only 1 to 255; its lookup throws for the rest.
      const int index = int(color.colorIndex());
      if (index < 1 || index > 255)
        return false;
      rgbColor = odcmLookupRGB(index, odcmAcadPalette(kLightBackground)) & 0xFFFFFF;
      return true;
    }
    default:
      return false;
  }
}

int LookUpACI(unsigned rgbColor) { return odcmLookupACI(rgbColor, odcmAcadPalette(kLightBackground)); }

unsigned LookUpRGB(unsigned short aciColor) {
  // The dark palette has white at 7, so this test has to precede the lookup.
  if (aciColor == 7)
    return 0;
  return AcadDarkPalette()[std::min<unsigned short>(aciColor, 255)];
}

void GetColors(const OdDbEntity& ent, unsigned& rgb, unsigned& rgbByLayer, unsigned& rgbByBlock) {
  GetColors<QVCmColor>(ent.color(), ent.layerId(), rgb, rgbByLayer, rgbByBlock);
}

const ColorSomeArray& ColorTableWindows() {
  GeneratePaletteAutoCAD();
  return tables().arrColorWindows;
}
const ColorSomeArray& ColorTableAutoCAD() {
  GeneratePaletteAutoCAD();
  return tables().arrColorAutoCAD;
}
const ColorSomeArray& ColorTableAutoCAD8() {
  GeneratePaletteAutoCAD();
  return tables().arrColorAutoCAD8;
}
// Unlike the tables above, the caches are not built here: they stay empty until FindColor has
// searched for a colour.
const ColorSomeArray& ColorCache() { return tables().arrCashColor; }
const ColorSomeArray& ColorCache8() { return tables().arrCashColor8; }
