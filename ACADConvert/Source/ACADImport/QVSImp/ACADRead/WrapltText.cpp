// The drawing-output wrapper's texts and text styles: items and lines of
// Tarven texts, text styles with their height cache, and the mirroring of
// multiline texts.
#include "ACADRead/Wraplt.h"

#include "ACADRead/TextConversions.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ApiCore.h>
#include <tarven/TeFormater.h>

#include <gmk/GkArrays.h>
#include <gmk/GkPoint.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

// Tarven refuses taller characters.
constexpr double kMaxTextHeight = 10000;
// Every new item gets this first property.
constexpr int kNewItemProperty = 2;
// What a style Tarven does not hold, or one without a font, is taken as.
constexpr double kDefaultStyleHeight = 5.0;
constexpr double kPi = 3.14159265358979323846;

// The style number is kept in 16 bits, so a lookup has to narrow its own number the same way
// before comparing, as GetTextStyleHeight does.
struct StyleAndHeight {
  uint16_t style;
  double height;
};

// One cache for all wrappers, built on first use. An entry stays until clearTextStyleHeights
// empties the list.
SArray<StyleAndHeight>& stylesAndHeight() {
  static SArray<StyleAndHeight> cache;
  return cache;
}

// Asks the settings afresh on every call. GetTuning hands over a reference that has to be given
// back, so the answer is copied out before ExtRelease. Missing settings or tuning count as "no".
bool castToT5Text() {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  ACADIFC_Tuning* tuning = settings->GetTuning();
  if (!tuning)
    return false;
  const bool cast = tuning->IsCastToT5Text();
  tuning->ExtRelease();
  return cast;
}

// Null is allowed, so AddTextlines can commit its current item before there has been one.
void commit(const tvapi::ITextItemPtr& item) {
  if (item)
    item->Update();
}

void updateText(const tvapi::ITextPtr& text) {
  if (tvapi::IDrawingTextPtr drawing{text})
    drawing->Update();
}

std::wstring cut(const std::wstring& text) { return text.substr(0, TextStyleProp::kTextStyleNameLength); }

std::wstring format(const wchar_t* pattern, double value) { return classicnumbers::Format(pattern, value); }

std::wstring format(const wchar_t* pattern, int value) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, pattern, value);
  return buffer;
}

// ResetFlag is called on a copy, so the caller's matrix keeps the flags it had.
bool leftHanded(const GkMatrix3D& m) {
  GkMatrix3D copy = m;
  return (copy.ResetFlag() & GkMatrixFlags::kMirror) != 0;
}

}  // namespace

// Without the Tarven text cast a height of 12000 becomes 10000; with it 12000 passes unchanged. A
// NaN compares false and comes back as it is, so it has to be caught before this call.
double SLWrapperLT::textHeight(double height) const {
  return !m_tarvenTextCast && height > kMaxTextHeight ? kMaxTextHeight : height;
}

void SLWrapperLT::clearTextStyleHeights() { stylesAndHeight().Clear(); }

std::size_t SLWrapperLT::TextStyleHeightCount() { return stylesAndHeight().Count(); }

// Returns an item that is filled but not yet updated: the caller commits it. Null means that the
// item was refused, which callers treat as nothing to commit.
tvapi::ITextItemPtr SLWrapperLT::AddTextItemInTxtLine(const TextItemProp& pItem,
                                                      const tvapi::ITextLinePtr& ptrTextLine) const {
  if (!ptrTextLine)
    return nullptr;
  // An empty plain string is worth an item only under the T5 cast. Other item types may have empty
  // characters, since a special symbol is given by its number.
  if (!castToT5Text() && pItem.m_srcStr.empty() && pItem.m_type == tvapi::tvTItString)
    return nullptr;
  // A height that is no number is refused; every other reaches Tarven.
  if (std::isnan(pItem.m_height))
    return nullptr;
  tvapi::ITextItemPtr item = ptrTextLine->AddItem();
  tvapi::ITextFontPtr font{item};
  if (!font)
    return nullptr;
  item->SetProperty(kNewItemProperty);
  item->SetType(pItem.m_type);
  item->SetChars(pItem.m_srcStr);
  if (pItem.m_type == tvapi::tvTItSpecialSymbol)
    item->SetSymbolNumber(pItem.m_number);
  item->SetNewLine(pItem.m_flags.m_newLine);
  font->SetBold(pItem.m_flags.m_bold);
  font->SetUnderline(pItem.m_flags.m_underLine);
  font->SetWidthFactor(pItem.m_ksu);
  font->SetColor(pItem.m_color);
  font->SetHeight(textHeight(pItem.m_height));
  font->SetItalic(pItem.m_flags.m_italic);
  font->SetName(pItem.m_fontName);
  return item;
}

// Opens a new line for each call, even when the item is then refused. The item is committed before
// the text is updated.
void SLWrapperLT::AddTextItem(const TextItemProp& prop, const tvapi::ITextPtr& ptrText) const {
  if (!ptrText)
    return;
  tvapi::ITextLinePtr line = ptrText->AddLine(tvapi::tvTLNormalText);
  commit(AddTextItemInTxtLine(prop, line));
  updateText(ptrText);
}

void SLWrapperLT::AddTextlines(const TextlineProp& propLine, const tvapi::ITextPtr& ptrText,
                               std::vector<bool>* beginsParagraph) const {
  if (!ptrText)
    return;
  tvapi::ITextLinePtr line;
  tvapi::ITextItemPtr current;
  // A text that already has lines is continued: its last line takes the items that begin no line
  // of their own, and its last item is committed along with the new ones.
  if (const std::size_t lines = ptrText->GetLinesCount(); lines != 0) {
    line = ptrText->GetLine(lines - 1);
    if (line && line->GetItemCount() != 0)
      current = line->GetItem(line->GetItemCount() - 1);
  }
  for (std::size_t i = 0; i < propLine.m_txtItems.size(); ++i) {
    const TextItemProp& prop = propLine.m_txtItems[i];
    // An empty string is skipped unless it begins a line after the first position, which keeps
    // blank lines. The items "a", "" and "b", each with m_newLine, give three lines, while an
    // empty item at index 0 adds none.
    if (prop.m_srcStr.empty() && prop.m_type == tvapi::tvTItString && !(prop.m_flags.m_newLine && i != 0))
      continue;
    if (prop.m_flags.m_newLine) {
      // The last item of the finished line is committed before the next line is opened.
      commit(current);
      line = ptrText->AddLine(tvapi::tvTLNormalText);
      // One flag is added for each line made here, in line order. Lines the text held before the
      // call get no flag, so a caller pairing flags with lines must count from the first new line.
      if (beginsParagraph)
        beginsParagraph->push_back(prop.m_flags.m_beginsParagraph);
    } else if (!line) {
      // An item without m_newLine has no place while there is no line, so the first item for an
      // empty text must carry that flag.
      continue;
    }
    // The item it replaces as current stays uncommitted.
    if (tvapi::ITextItemPtr item = AddTextItemInTxtLine(prop, line))
      current = item;
  }
  commit(current);
  updateText(ptrText);
}

// Writes only to lines whose alignment differs, and does not update the text itself.
void SLWrapperLT::SetMTextAlign(const tvapi::ITextPtr& ptrText, tvapi::tvAlignEnum align) {
  if (!ptrText)
    return;
  for (std::size_t i = 0; i < ptrText->GetLinesCount(); ++i)
    if (tvapi::ITextLinePtr line = ptrText->GetLine(i); line && line->GetAlign() != align)
      line->SetAlign(align);
}

void SLWrapperLT::SetTextAlignPos(const tvapi::ITextPtr& ptrText, tvapi::tvAllocationEnum align) {
  if (tvapi::IDrawingTextPtr drawing{ptrText})
    drawing->SetAllocation(align);
}

void SLWrapperLT::scaleTextStyle(TextStyleProp& prop) const {
  if (m_tarvenTextCast)
    return;
  for (double* v : {&prop.m_height, &prop.m_step, &prop.m_posKS, &prop.m_stepParPre, &prop.m_stepParPst,
                    &prop.m_leftEdge, &prop.m_rightEdge})
    *v *= m_scaleY;
}

// Returns the new style's number, or -1 when no style could be made. The caller's prop comes back
// changed: scaled, renamed after its look, and with its font name possibly replaced.
int32_t SLWrapperLT::AddTextStyle(TextStyleProp& prop, bool) const {
  tvapi::ITextStylePtr style = LibFunc::AddUserTextStyle();
  if (!style)
    return -1;
  scaleTextStyle(prop);
  // The name takes the font name before FixUnsupportedFontName may replace it, so the style is
  // named after the requested font while its font gets the replacement.
  prop.m_name = prop.m_fontName;
  nsTFN::FixUnsupportedFontName(prop.m_fontName);
  const double height = textHeight(prop.m_height);
  // The name spells out the look, using the limited height and the colour with red in the low
  // byte. Arial of height 2.5 in colour 0x0000FF, with no flags set, becomes "Arial h2.50 r255g0b0
  // i0b0u0".
  prop.m_name += format(L" h%.2f", height);
  prop.m_name += format(L" r%d", int(prop.m_color & 0xFF));
  prop.m_name += format(L"g%d", int((prop.m_color >> 8) & 0xFF));
  prop.m_name += format(L"b%d", int((prop.m_color >> 16) & 0xFF));
  prop.m_name += format(L" i%d", int(prop.m_italic));
  prop.m_name += format(L"b%d", int(prop.m_bold));
  prop.m_name += format(L"u%d", int(prop.m_underline));
  prop.m_name = cut(prop.m_name);
  style->SetName(prop.m_name);
  style->SetLineStep(prop.m_step);
  style->SetAlign(prop.m_align);
  style->SetPosition(prop.m_posKS);
  style->SetSpaceBefore(prop.m_stepParPre);
  style->SetSpaceAfter(prop.m_stepParPst);
  style->SetLeftIndent(prop.m_leftEdge);
  style->SetRightIndent(prop.m_rightEdge);
  if (tvapi::ITextFontPtr font = style->GetFont()) {
    font->SetColor(prop.m_color);
    font->SetHeight(height);
    font->SetWidthFactor(prop.m_ksu);
    font->SetBold(prop.m_bold);
    font->SetItalic(prop.m_italic);
    font->SetUnderline(prop.m_underline);
    font->SetName(prop.m_fontName);
  }
  style->Update();
  return style->GetNumber();
}

// Changes an existing style but leaves its name and colour as they are. The prop is scaled before
// the style is looked up, so it comes back scaled even when the answer is false.
bool SLWrapperLT::SetTextStyleParam(int32_t styleNumber, TextStyleProp& prop) const {
  scaleTextStyle(prop);
  tvapi::ITextStylePtr style = LibFunc::GetTextStyle(styleNumber);
  if (!style)
    return false;
  style->SetLineStep(prop.m_step);
  style->SetAlign(prop.m_align);
  style->SetPosition(prop.m_posKS);
  style->SetSpaceBefore(prop.m_stepParPre);
  style->SetSpaceAfter(prop.m_stepParPst);
  style->SetLeftIndent(prop.m_leftEdge);
  style->SetRightIndent(prop.m_rightEdge);
  if (tvapi::ITextFontPtr font = style->GetFont()) {
    font->SetHeight(textHeight(prop.m_height));
    font->SetWidthFactor(prop.m_ksu);
    font->SetBold(prop.m_bold);
    font->SetItalic(prop.m_italic);
    font->SetUnderline(prop.m_underline);
    font->SetName(prop.m_fontName);
  }
  style->Update();
  return true;
}

// Reads the values as Tarven holds them, without undoing m_scaleY; handing the result to
// SetTextStyleParam would scale it once more. For a style without a font, the font fields of prop
// keep what the caller put there.
bool SLWrapperLT::GetTextStyleParam(int32_t styleId, TextStyleProp& prop) const {
  tvapi::ITextStylePtr style = LibFunc::GetTextStyle(styleId);
  if (!style)
    return false;
  prop.m_name = cut(style->GetName());
  prop.m_step = style->GetLineStep();
  prop.m_align = tvapi::tvAlignEnum(style->GetAlign());
  prop.m_posKS = style->GetPosition();
  prop.m_stepParPre = style->GetSpaceBefore();
  prop.m_stepParPst = style->GetSpaceAfter();
  prop.m_leftEdge = style->GetLeftIndent();
  prop.m_rightEdge = style->GetRightIndent();
  if (tvapi::ITextFontPtr font = style->GetFont()) {
    prop.m_color = font->GetColor();
    prop.m_height = font->GetHeight();
    prop.m_ksu = font->GetWidthFactor();
    prop.m_bold = font->GetBold();
    prop.m_italic = font->GetItalic();
    prop.m_underline = font->GetUnderline();
    prop.m_fontName = cut(font->GetName());
  }
  return true;
}

double SLWrapperLT::GetTextStyleHeight(int32_t style) const {
  for (const StyleAndHeight& entry : stylesAndHeight())
    if (entry.style == uint16_t(style))
      return entry.height;
  tvapi::ITextStylePtr textStyle = LibFunc::GetTextStyle(style);
  if (!textStyle)
    return kDefaultStyleHeight;
  tvapi::ITextFontPtr font = textStyle->GetFont();
  if (!font)
    return kDefaultStyleHeight;
  const double height = font->GetHeight();
  // Only a height really read from a font is cached. The default answers above are not, so a style
  // that appears later is still found.
  stylesAndHeight().Add(StyleAndHeight{uint16_t(style), height});
  return height;
}

void SLWrapperLT::IsMirrored(const OdDbMTextPtr& pMText, bool transform, bool& mirroredByX,
                             bool& mirroredByY) const {
  if (!pMText)
    return;
  GkVector3D normal = ConvertVector3D(pMText->normal(), transform);
  const QVGeVector3d direction = pMText->direction();
  mirroredByX = normal.z < 0 && direction.x <= 0;
  mirroredByY = normal.z < 0 && direction.x > 0;
}

// Adds the direction of the matrix's first row to the text's own rotation, in radians. Without
// mirroring, a text at 10 degrees under a matrix turned by 30 gives 40. With a matrix that only
// mirrors by X, 20 degrees gives -20; one that only mirrors by Y gives -(180 + 20), which is the
// same direction as 160.
double SLWrapperLT::GetTextAngl(const OdDbMTextPtr& pMText, bool mirroredByItself, bool mirroredByOwnerX,
                                bool mirroredByOwnerY, bool transform) const {
  if (!pMText)
    return 0;
  double a = pMText->rotation();
  if (mirroredByItself)
    a = -a;
  if (!transform)
    return a;
  // Takes the X reflection out of the first row, so that its direction angle holds just the
  // rotation.
  const double sx = mirroredByOwnerX ? -1 : 1;
  GkVector firstRow(sx * m_sumMtr3D.Get(0, 0), sx * m_sumMtr3D.Get(0, 1));
  const bool mirrored = mirroredByOwnerX || mirroredByOwnerY;
  double f = firstRow.DirectionAngle();
  if (mirrored)
    f = -f;
  double r = a + f;
  if (mirroredByOwnerY)
    r = kPi + a + f;
  return mirrored ? -r : r;
}

bool SLWrapperLT::GetTextMirroredStateAndAngle(const OdDbMTextPtr& pMText, bool transform, double& angle) const {
  bool mirroredByX = false, mirroredByY = false;
  IsMirrored(pMText, transform, mirroredByX, mirroredByY);
  const bool left = leftHanded(m_sumMtr3D);
  const bool ownerX = left && m_sumMtr3D.Get(0, 0) < 0 && m_sumMtr3D.Get(1, 1) > 0;
  const bool ownerY = left && m_sumMtr3D.Get(0, 0) > 0 && m_sumMtr3D.Get(1, 1) < 0;
  angle = GetTextAngl(pMText, mirroredByX || mirroredByY, ownerX, ownerY, transform);
  // Two mirrorings cancel, whatever their axes: a text mirrored by X under an owner mirrored by X
  // or by Y answers false, while either mirroring alone answers true.
  return (mirroredByX != ownerX) != (mirroredByY != ownerY);
}

bool SLWrapperLT::IsNeedTextTransform() const { return !m_sumMtr3D.IsIsotropic() || leftHanded(m_sumMtr3D); }

// Replaces a text by its filled outlines, for transforms that a text object cannot show. The
// outlines are mirrored first and placed second. Returns null when the object is no TaText; the
// source text itself is not removed here.
tvapi::IAPIObjectPtr SLWrapperLT::ConvertTransformText(const tvapi::IDrawingTextPtr& text, const GkCartPoint& position,
                                                       bool isBackward, bool isUpsideDown, int32_t color,
                                                       const GkMatrix3D* placing) {
  const tvapi::IAPIObjectPtr object{text};
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  if (!descriptor)
    descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  const auto* taText = descriptor ? dynamic_cast<const TaText*>(descriptor->GetMdViewObj()) : nullptr;
  if (!taText)
    return nullptr;
  std::vector<GkCurve*> outlines;
  ConvertText(*taText, outlines);
  const WsStyleId style = api_core::ConvertCurveStyle(1, true);
  const int layer = taText->GetLayer();
  const double theta = taText->GetAngle();
  std::vector<TaCurve*> boundaries;
  for (GkCurve* outline : outlines) {
    // Empty and degenerate outlines are freed by the unique_ptr on continue; the others pass to
    // boundaries as raw pointers, which this method has to delete unless the filling takes them.
    std::unique_ptr<TaCurve> curve(CreateCurveAndDeleteMathCurve(outline, style, layer, true, 0, false, nullptr));
    if (!curve || curve->IsEmpty() || IsDegenerate(curve->GetCurve()))
      continue;
    curve->SetLayer(layer);
    curve->SetState(0);
    boundaries.push_back(curve.release());
  }
  MdViewEditor* view = CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true);
  // Both flags together cancel the reflection, so the outlines are mirrored only when exactly one
  // is set. For theta 0 upside-down text is mirrored across the horizontal line through position,
  // and backward text across the vertical one.
  if (view && isBackward != isUpsideDown) {
    const GkVector along = isUpsideDown ? GkVector(std::cos(theta), std::sin(theta))
                                        : GkVector(-std::sin(theta), std::cos(theta));
    GkMatrix geom, param;
    view->CalcSymmetryMatrix(viewToSheet(position, *view), viewToSheet(position + along, *view), geom, param);
    if (!geom.IsIdentity())
      for (TaCurve* boundary : boundaries)
        boundary->GetCurve()->Transform(geom);
  }
  if (view && placing) {
    // The outlines lie on the sheet, the transform acts in the view: the
    // sheet's images of three points of the view and of where it takes
    // them give the transform on the sheet.
    GkMatrix inView;
    ConvertMtr3Dto2D(*placing, inView);
    const GkCartPoint from[3] = {{0, 0}, {1, 0}, {0, 1}};
    GkCartPoint sheet[3], placed[3];
    for (int i = 0; i < 3; ++i) {
      sheet[i] = viewToSheet(from[i], *view);
      GkCartPoint moved = from[i];
      inView.Transform(moved);
      placed[i] = viewToSheet(moved, *view);
    }
    GkMatrix basis, image, inverse;
    // Points are row vectors here: rows 0 and 1 hold the images of the unit steps in x and y, row
    // 2 the image of the origin.
    for (int row = 0; row < 2; ++row) {
      basis.Set(row, 0, sheet[row + 1].x - sheet[0].x);
      basis.Set(row, 1, sheet[row + 1].y - sheet[0].y);
      image.Set(row, 0, placed[row + 1].x - placed[0].x);
      image.Set(row, 1, placed[row + 1].y - placed[0].y);
    }
    basis.Set(2, 0, sheet[0].x);
    basis.Set(2, 1, sheet[0].y);
    image.Set(2, 0, placed[0].x);
    image.Set(2, 1, placed[0].y);
    // The elements were written one by one, so the flags are marked unknown and do not go on
    // describing the matrix as it was constructed.
    basis.SetFlag(GkMatrixFlags::kFlagsUnknown);
    image.SetFlag(GkMatrixFlags::kFlagsUnknown);
    // The product takes a sheet point back to the view and then to its placed image. If the sheet
    // doubles view lengths and the placing shifts by 5 in x, the result is a shift by 10 on the
    // sheet. When basis has no inverse the outlines stay where they are.
    if (basis.Div(inverse, 1e-12)) {
      const GkMatrix onSheet = inverse * image;
      for (TaCurve* boundary : boundaries)
        boundary->GetCurve()->Transform(onSheet);
    }
  }
  tvapi::IAPIObjectPtr colouring = tvColoringExWLT(color, boundaries);
  // What tvColoringExWLT leaves in the list still belongs to this method.
  for (TaCurve* left : boundaries)
    delete left;
  return colouring;
}
