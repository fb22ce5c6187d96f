// The drawing reader's text styles: the target document's system styles
// read at the start of a 2D walk, their heights from the drawing when the
// import makes a new document, and a user style per distinct drawing text
// style.
#include "ACADRead/Acadstr.h"
#include "ACADRead/Rdxfutil.h"

#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/OdDbDimStyleTableRecord.h>

#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <exception>

namespace {

constexpr double kMinHeight = 0.5;
constexpr double kMaxHeight = 10000;
constexpr double kMinWidthFactor = double(0.1f);
constexpr double kMaxWidthFactor = 10;
constexpr double kMinStep = 0.5;
constexpr double kMaxStep = 100;
constexpr double kDefaultDimTextHeight = 5.0;

TextStyleProp emptyDescription() {
  TextStyleProp d;
  d.m_ksu = 0;
  d.m_color = 0xFFFFFFFF;
  return d;
}

void clamp(TextStyleProp& d) {
  d.m_height = std::clamp(d.m_height, kMinHeight, kMaxHeight);
  d.m_ksu = std::clamp(d.m_ksu, kMinWidthFactor, kMaxWidthFactor);
  d.m_step = std::clamp(d.m_step, kMinStep, kMaxStep);
}

// dimtxt × dimscale of the standard dimension style; a scale of about 0
// counts as 1.
double dimensionTextHeight(const OdDbObjectId& id) {
  OdDbObjectPtr object;
  try {
    object = id.openObject(OdDb::kForRead);
  } catch (const std::exception&) {
    return kDefaultDimTextHeight;
  }
  auto* style = dynamic_cast<OdDbDimStyleTableRecord*>(object.get());
  if (!style)
    return kDefaultDimTextHeight;
  double scale = style->dimscale();
  if (std::fabs(scale) < double(Math::region))
    scale = 1;
  return style->dimtxt() * scale;
}

}  // namespace

bool ACAD_Reading::addTextStyle(const TextStyle& style) {
  auto at = std::lower_bound(m_arrayTextStyle.begin(), m_arrayTextStyle.end(), style);
  if (at != m_arrayTextStyle.end() && *at == style)
    return false;
  m_arrayTextStyle.insert(at, style);
  return true;
}

void ACAD_Reading::InitTextStyle(OdDbDatabase& database) {
  wchar_t decimals[32];
  std::swprintf(decimals, std::size(decimals), L"%df", int(LibCECoreFunc::GetDocDimdecimalsCount()));
  m_formatValDimension = std::wstring(L"%-15.") + decimals;
  const bool cast = m_tuning && m_tuning->IsCastToT5Text();
  const bool newFile = m_tuning && m_tuning->IsNewFile();
  for (int i = 1; i <= 12; ++i) {
    if (i == 2)
      continue;
    TextStyleProp d = emptyDescription();
    if (!m_wrapLT.GetTextStyleParam(i, d))
      continue;
    switch (i) {
      case 1: {
        m_textFontName = d.m_fontName;
        if (cast)
          break;
        const double size = database.getTEXTSIZE();
        if (newFile)
          d.m_height = size;
        SetupTextStyle(size, d, 1);
        break;
      }
      case 3: {
        m_dimTextFontName = d.m_fontName;
        const OdDbObjectId standard = database.getDimStyleStandardId();
        if (cast || !standard.isValid())
          break;
        const double h = dimensionTextHeight(standard);
        if (newFile)
          d.m_height = h;
        SetupTextStyle(h, d, 3);
        break;
      }
      case 8:
        m_toleranceTextFontName = d.m_fontName;
        if (newFile && !cast)
          clamp(d);
        m_wrapLT.SetTextStyleParam(8, d);
        break;
      case 9:
      case 10:
        if (cast)
          break;
        d.m_height = database.getTEXTSIZE();
        if (newFile) {
          clamp(d);
          m_wrapLT.SetTextStyleParam(i, d);
        }
        break;
      default:
        m_annotationTextFontName = d.m_fontName;
        if (newFile && !cast)
          clamp(d);
        m_wrapLT.SetTextStyleParam(i, d);
        break;
    }
  }
}

void ACAD_Reading::SetupTextStyle(double textHeight, TextStyleProp& description, int number) {
  const bool newFile = m_tuning && m_tuning->IsNewFile();
  TextStyle style(description);
  style.height = newFile ? textHeight : description.m_height;
  style.number = number;
  addTextStyle(style);
  if (newFile) {
    description.m_height = textHeight;
    clamp(description);
    m_wrapLT.SetTextStyleParam(number, description);
    return;
  }
  // The document's own styles stay as they are.
  if (textHeight == description.m_height)
    return;
  description.m_height = textHeight;
  clamp(description);
  TextStyle user(description);
  user.height = textHeight;
  const int made = m_wrapLT.AddTextStyle(description, true);
  if (made <= 0)
    return;
  user.number = made;
  addTextStyle(user);
}

int ACAD_Reading::CreateUserTextStyle(TextStyleProp& description) {
  // Kept as asked: the wrapper scales the description it adds.
  TextStyle style(description);
  const int number = m_wrapLT.AddTextStyle(description, true);
  // The host's failure is -1; it must not be kept as a style number.
  if (number > 0) {
    style.number = number;
    addTextStyle(style);
  }
  return number;
}

int ACAD_Reading::GetNumTextStyle(const TextStyle& textStyle) {
  if (m_tuning && m_tuning->IsCastToT5Text())
    return -1;
  auto found = std::lower_bound(m_arrayTextStyle.begin(), m_arrayTextStyle.end(), textStyle);
  if (found != m_arrayTextStyle.end() && *found == textStyle) {
    found->use = true;
    return found->number;
  }
  TextStyleProp d = emptyDescription();
  if (!m_wrapLT.GetTextStyleParam(textStyle.number, d))
    return -1;
  // A font Tarven cannot use (an SHX font) gives way to its substitute, no
  // font to the base style's: the user style is looked up and kept under
  // the font it is made with, so texts of one look share one.
  TextStyle wanted = textStyle;
  if (!wanted.name.empty()) {
    std::wstring font;
    RU_StorePrimitive::FindSubstitute(textStyle.name, font);
    wanted.name = font.substr(0, TextStyleProp::kTextStyleNameLength);
  } else {
    wanted.name = d.m_fontName;
  }
  wanted.number = textStyle.number;
  if (const auto made = m_madeTextStyles.find(wanted); made != m_madeTextStyles.end())
    return made->second;
  d.m_height = textStyle.height;
  d.m_color = textStyle.color;
  d.m_italic = textStyle.italic;
  d.m_bold = textStyle.bold;
  d.m_ksu = textStyle.ksu;
  d.m_fontName = wanted.name;
  TextStyle filed(d);
  const int number = m_wrapLT.AddTextStyle(d, true);
  // The host's failure is -1; it must not be kept as a style number.
  if (number > 0) {
    m_madeTextStyles.emplace(wanted, number);
    filed.number = number;
    addTextStyle(filed);
  }
  return number;
}
