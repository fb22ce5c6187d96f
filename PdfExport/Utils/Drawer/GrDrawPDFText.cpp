// Texts of the PDF drawing tool: every character goes out by itself with its
// own placement matrix; the watermark strings at a page's first drawing call.
#include "Utils/Drawer/GrDrawPDF.h"

#include <gmk/GkPlacement.h>
#include <tarven/SysVars.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The matrix of a point (x, 0) with the default axes, transformed by `m`.
GkMatrix charMatrix(double x, const GkMatrix& m) {
  GkPlacement place(GkCartPoint(x, 0), GkVector(1, 0));
  place.Transform(m);
  GkMatrix result;
  place.GetMatrixFrom(result);
  return result;
}

GkMatrix rotation(double angle) {
  GkMatrix m;
  m.Rotate(angle);
  return m;
}

}  // namespace

// Pushes exactly one entry on every path, even when no font is found, so each call can be paired
// with one RestoreCacheFont. If the cache knows the font, its own name replaces the requested one.
void GrDrawPDF::SelectCacheFont(const tfont::FontParams& params, tfont::FontRenderType, bool) {
  tfont::FontParams copy = params;
  if (tfont::IFontCache* cache = tfont::GetIFontCache())
    if (const tfont::IFont* font = cache->GetFont(params, tfont::FontRenderType::Auto, tfont::GetSelfFontVersion()))
      copy.m_fontName = font->GetFontName();
  m_fontParams.push(copy);
}

void GrDrawPDF::RestoreCacheFont() {
  if (!m_fontParams.empty())
    m_fontParams.pop();
}

// Stroke colour is set for bold text only. m_pdf is used without a test here, so callers check it
// first.
void GrDrawPDF::setTextColors(COLORREF color, bool bold) {
  uint8_t r, g, b;
  GetColors(r, g, b, color);
  m_pdf->SetRGBFill(r, g, b);
  if (bold)
    m_pdf->SetRGBStroke(r, g, b);
}

bool GrDrawPDF::TextOutImpInternal(const GkMatrix& mtr, const TextBlock& block, double externalScale) {
  // Must come before setTextColors: the watermark strings set colours of their own, which would
  // otherwise be left in force for this text.
  InitSystemStrings();
  if (m_fontParams.empty() || !m_pdf)
    return false;
  const tfont::FontParams& top = m_fontParams.top();
  setTextColors(m_textColor, top.m_bold);
  const std::wstring corrected = CorrectFontName(0, top.m_fontName);
  const double height = top.m_height * externalScale;
  double x = 0;
  for (const auto& [offset, ch] : block) {
    // Each offset is the distance from the previous character, so the position accumulates:
    // offsets 0, 10 and 12 place characters at 0, 10 and 22 along the text's own axis. The matrix
    // then carries that point to the page.
    x += offset;
    GkMatrix m = charMatrix(x, mtr);
    const wchar_t text[2] = {ch, 0};
    m_pdf->OutText(corrected.c_str(), top.m_fontName.c_str(), top.m_fontName.c_str(), height, top.m_italic,
                   top.m_bold, top.m_widthFactor, m_str.embedFonts, m, text, 1);
  }
  return false;
}

bool GrDrawPDF::TextOutEx(const TextBlock& block, const GkMatrix& mtr, double externalScale) {
  InitSystemStrings();
  return TextOutImpInternal(mtr, block, externalScale);
}

// The two coordinates are ignored; the position comes from the matrix alone, and a null matrix
// means a default one.
bool GrDrawPDF::TextOutEx(double, double, const wchar_t* str, int count, double externalScale,
                          const GkMatrix* mtr) {
  if (m_fontParams.empty() || !str || count <= 0)
    return false;
  const tfont::FontParams& top = m_fontParams.top();
  tfont::IFontMeasure& measure = tfont::GetIFontCache()->GetMeasure(tfont::GetDefaultFontVersion());
  measure.SetParams(top);
  TextBlock block;
  block.reserve(std::size_t(count));
  // A character's offset is the advance of the one before it, so the first gets 0. Advances of 0.5
  // and 0.7 for the first two characters give the offsets 0, 5 and 7.
  for (int i = 0; i < count; ++i)
    block.emplace_back(i == 0 ? 0.0 : 10.0 * measure.GetAdvance(str[i - 1]), str[i]);
  GkMatrix matrix = mtr ? *mtr : GkMatrix();
  // The font's own angle turns the text about the matrix's origin, so the starting point stays in
  // place. Angles up to 0.01 are treated as none.
  if (std::fabs(top.m_angle) > 0.01) {
    const GkCartPoint origin(matrix.Get(2, 0), matrix.Get(2, 1));
    matrix.Rotate(origin, top.m_angle);
  }
  InitSystemStrings();
  return TextOutImpInternal(matrix, block, externalScale);
}

namespace {

// The text matrix at page pixel (xW, yW) from the annotation matrix and the
// coordinate system's angle.
GkMatrix modelTextMatrix(const GrDrawPDF& tool, double xW, double yW) {
  GkMatrix ann = tool.AnnMatr();
  double a = tool.GetCurrentCSAngle();
  // The mirror bit is read below, so flags marked as unknown are reset first.
  if (ann.Flags() & GkMatrixFlags::kFlagsUnknown)
    ann.ResetFlag();
  double s = 1;
  // Turning by half a circle and negating the first row cancel out there, so only the second axis
  // is reversed. For angle 0 the rows become (1, 0) and (0, -1) instead of (1, 0) and (0, 1).
  if (ann.Flags() & GkMatrixFlags::kMirror) {
    a -= kPi;
    s = -1;
  }
  GkMatrix m;
  m.Set(0, 0, s * std::cos(a));
  m.Set(0, 1, s * std::sin(a));
  m.Set(1, 0, -std::sin(a));
  m.Set(1, 1, std::cos(a));
  m.Set(2, 0, xW);
  m.Set(2, 1, yW);
  // The elements were set one by one, so the matrix must not claim a known kind such as identity.
  m.SetFlag(GkMatrixFlags::kFlagsUnknown);
  return m;
}

}  // namespace

void GrDrawPDF::ModelTextOut(double xMM, double yMM, const wchar_t* text, int count, GkMatrix*) {
  double xW = 0, yW = 0;
  if (GetDrawData().IsTextOutSpecRegime())
    GetDrawData().DPtoPP(xMM, yMM, xW, yW);
  else
    APtoLP(xMM, yMM, xW, yW);
  const GkMatrix matrix = modelTextMatrix(*this, xW, yW);
  TextOutEx(xW, yW, text, count, GetDrawData().GetScale(), &matrix);
}

void GrDrawPDF::ModelTextOut(double xMM, double yMM, const TextBlock& block, GkMatrix*) {
  double xW = 0, yW = 0;
  if (GetDrawData().IsTextOutSpecRegime())
    GetDrawData().DPtoPP(xMM, yMM, xW, yW);
  else
    APtoLP(xMM, yMM, xW, yW);
  const GkMatrix matrix = modelTextMatrix(*this, xW, yW);
  const double scale = GetDrawData().GetScale();
  // The offsets are scaled in a copy, as the caller's block is const. An offset of 2 at 4 pixels
  // per millimetre and scale 0.5 becomes 4 pixels.
  TextBlock scaled = block;
  for (auto& item : scaled)
    item.first *= SyVariables::GetVars().pixelsPerMmX * scale;
  InitSystemStrings();
  TextOutImpInternal(matrix, scaled, scale);
}

void GrDrawPDF::SymbolOut(const LPoint& point, wchar_t ch, double angle) {
  // The position is set after the rotation, so the point itself is not turned. An angle in the
  // selected font is added later by TextOutEx.
  GkMatrix m = rotation(angle);
  m.Set(2, 0, double(point.x));
  m.Set(2, 1, double(point.y));
  const wchar_t text[2] = {ch, 0};
  TextOutEx(double(point.x), double(point.y), text, 1, GetDrawData().GetScale(), &m);
}

void GrDrawPDF::InitSystemStrings() {
  if (m_isSystemStringInited)
    return;
  // Set before anything is drawn, so a drawing call made from inside the loop returns here at once
  // instead of starting the strings again.
  m_isSystemStringInited = true;
  if (m_toPdf && m_pdf) {
    const IfPdfOutLibrary::StringItems items = m_pdf->GetStringsFromIni();
    for (const auto& item : items) {
      if (!item || item->strValue_.empty() || (item->onlyFirstPage_ && !m_isFirstPage))
        continue;
      GrDraw2D* current = GrDraw2D::GetCurrentTool();
      if (!current)
        continue;
      // The font is selected on the current tool, which need not be this object; hence the test
      // that this object's own stack holds a font before its top is read.
      current->SelectCacheFont(*item->font_, tfont::FontRenderType::Auto, false);
      if (!m_fontParams.empty()) {
        const tfont::FontParams& top = m_fontParams.top();
        const tfont::FontParams& font = *item->font_;
        const std::wstring corrected = CorrectFontName(0, top.m_fontName);
        setTextColors(item->color_, font.m_bold);
        GkMatrix m = rotation(item->place_->GetAxisX().DirectionAngle());
        double cx = 0, cy = 0;
        // Page y grows downwards, so 0 is the bottom left corner, 2 the top right and 3 the bottom
        // right; other values keep the top left at 0, 0.
        switch (item->corner_) {
          case 0:
            cy = double(m_curHeight);
            break;
          case 2:
            cx = double(m_curWidth);
            break;
          case 3:
            cx = double(m_curWidth);
            cy = double(m_curHeight);
            break;
          default:
            break;
        }
        const GkCartPoint origin = item->place_->GetOrigin();
        m.Move(cx, cy);
        // The offset runs to the right and upwards from the corner. An origin of (10, 5) with
        // m_mmToLp 4 moves the string by 43 and -23 pixels.
        m.Move((origin.x + 0.75) * m_mmToLp, -(origin.y + 0.75) * m_mmToLp);
        tfont::IFontMeasure& measure = tfont::GetIFontCache()->GetMeasure(tfont::GetDefaultFontVersion());
        tfont::FontParams measured;
        measured.m_fontName = corrected;
        measured.m_height = float(font.m_height);
        measured.m_widthFactor = float(font.m_widthFactor);
        measured.m_italic = font.m_italic;
        measured.m_bold = font.m_bold;
        measure.SetParams(measured);
        double x = 0;
        for (wchar_t ch : item->strValue_) {
          GkMatrix cm = charMatrix(x, m);
          const wchar_t text[2] = {ch, 0};
          m_pdf->OutText(corrected.c_str(), top.m_fontName.c_str(), top.m_fontName.c_str(), float(font.m_height),
                         font.m_italic, font.m_bold, float(font.m_widthFactor), m_str.embedFonts, cm, text, 1);
          // The advance is added after output, so the first character stands at the origin and
          // each later one follows the measured widths before it.
          x += measure.GetAdvance(ch) * m_mmToLp;
        }
      }
      // Undoes the selection on the same tool, so the text that triggered this call finds its own
      // font on top again.
      current->RestoreCacheFont();
    }
  }
  // Cleared even when no string was drawn, so first-page strings cannot appear later.
  m_isFirstPage = false;
}
