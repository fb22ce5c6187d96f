// The text output store's single-line texts: special symbols and escaping,
// the split by font and into pieces, and the filling of a Tarven text.
#include "ACADRead/Rdxfutil.h"

#include "ACADRead/CnvTextStyle.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/RdxfTextSymbols.h"
#include "ACADRead/SubStringNode.h"
#include "ACADRead/TextConversions.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Core2D.h>
#include <tarven/TeFormater.h>

#include <gmk/Math.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kItemPiece = 128;

// Of the symbol's codes, the second, fourth, ... become its closing form.
void closePairs(std::wstring& text, const std::wstring& code) {
  // The flag starts afresh for each call, so pairs are counted within one string, and a last code
  // without a partner stays in its opening form.
  bool second = false;
  // Searching on from pos + 1 skips nothing: the two-character closing form is shorter than the
  // code it replaces, so a code right behind it is still found. With "@96~ab@96~" the code at 0
  // stays and the one at 6 becomes "@$", giving "@96~ab@$".
  for (std::size_t pos = text.find(code); pos != std::wstring::npos; pos = text.find(code, pos + 1)) {
    if (second)
      text.replace(pos, code.size(), L"@$");
    second = !second;
  }
}

// Reaches the view object behind the API text. The result is null for a null text, a missing
// descriptor, a descriptor that is not dtObject2D or a view object of another class, so callers
// must test it.
TaText* taTextOf(const tvapi::ITextPtr& text) {
  const tvapi::IAPIObjectPtr object{tvapi::IDrawingObjectPtr{text}};
  if (!object)
    return nullptr;
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  if (!descriptor)
    descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  if (!descriptor || descriptor->GetDescrType() != dtObject2D)
    return nullptr;
  return dynamic_cast<TaText*>(descriptor->GetMdViewObj());
}

}  // namespace

void RU_StorePrimitive::ReplaceSpecSymbols(std::wstring& text) {
  // The tree's result has to be in place first, because the codes paired below are looked for in
  // it. The OEM conversion comes last, over the finished string.
  SubStringNode tree(text);
  text = tree.GetResultString();
  closePairs(text, L"@96~");
  closePairs(text, L"@95~");
  if (isConvertToWindows)
    ConvertOemToAnsi(text);
}

void RU_StorePrimitive::ReplaceSpecSymbols(OdString& text) {
  std::wstring wide(text.c_str());
  ReplaceSpecSymbols(wide);
  text = OdString(wide.c_str());
}

// Appends to out without clearing it. Escape sequences and symbols are replaced over the whole
// text before Slice cuts it, so a cut cannot fall inside a raw sequence and the pairing of codes
// sees both halves.
void RU_StorePrimitive::appendPieces(const std::wstring& text, const TextItemProp& params,
                                     std::vector<TextItemProp>& out) {
  std::wstring prepared = text;
  CharConverter::ReplaceSequence(prepared, L"\\U+", CharConverter::tsCIF);
  CharConverter::ReplaceSequence(prepared, L"\\u+", CharConverter::tsCIF);
  CharConverter::ReplaceSequence(prepared, L"\\M+0", CharConverter::tsUndef);
  CharConverter::ReplaceSequence(prepared, L"\\m+0", CharConverter::tsUndef);
  ReplaceSpecSymbols(prepared);
  std::vector<std::wstring> pieces;
  Slice(prepared, pieces);
  for (const std::wstring& piece : pieces) {
    // Pieces differ only in m_srcStr; font, height and the other parameters are copied from
    // params.
    TextItemProp item = params;
    item.m_srcStr = piece.substr(0, kItemPiece);
    out.push_back(std::move(item));
  }
}

// Proc divides the text into items with parameters of their own, starting from props. Order
// matters: items, and the pieces of each, go to out in reading order.
void RU_StorePrimitive::splitAndAppend(const TextItemProp& props, const std::wstring& text, bool extendedSearch,
                                       std::vector<TextItemProp>& out) {
  std::vector<nsTFN::TextItem> items;
  nsTFN::TFNManager::GetTFNManager()->Proc(props, text, items, extendedSearch);
  for (const nsTFN::TextItem& item : items) {
    TextItemProp params;
    item.CopyParamTo(params);
    if (item.m_type == tvapi::tvTItSpecialSymbol) {
      // A symbol has no text to escape or cut.
      out.push_back(params);
      continue;
    }
    appendPieces(item.text, params, out);
  }
}

// Fills ptrText with one line of text and returns whether the items were added. Degenerated text
// returns before anything is touched, while fontFileName is set in all other cases, even when the
// result is false. A null ptrText, or a null libtool, gives false.
bool RU_StorePrimitive::StoreSimpleText(const tvapi::ITextPtr& ptrText, int32_t systemTxtStyleNumb, uint32_t color,
                                        const GkCartPoint3D& pos, double angle, const OdGiTextStyle& style,
                                        const OdString& text, OdString& fontFileName, tvapi::tvAlignEnum align) {
  if (IsDegeneratedText(text.c_str()))
    return false;
  std::wstring font;
  bool trueType = false;
  GetFont(style.ttfdescriptor(), font, trueType);
  fontFileName = OdString(font.c_str());
  const bool italic = style.obliquingAngle() > Math::lengthEpsilon;
  // Without ifc the style number is -1, and that value goes to both the template and the line.
  const int styleNumber =
      ifc ? ifc->GetNumTextStyle(TextStyle(font, color, style.textSize(), systemTxtStyleNumb, italic)) : -1;
  // Mirroring along both axes equals a half turn, so it is done by rotation: an angle of 0 becomes
  // pi, written as 180 degrees. The mirroring further down is then left out, since it needs
  // exactly one of the two flags.
  if (style.isBackward() && style.isUpsideDown())
    angle += kPi;
  if (tvapi::IDrawingTextPtr drawing{ptrText}) {
    drawing->SetX(pos.x);
    drawing->SetY(pos.y);
    drawing->SetAngle(angle * Math::RADDEG);
  }
  TextItemProp itemTemplate;
  itemTemplate.m_ksu = 0;
  itemTemplate.m_style = styleNumber;
  InitTTextStyle(1, itemTemplate, style.textSize(), style, color);
  // The height must be scaled before the split, because the pieces get their parameters by way of
  // this template.
  if (libtool)
    itemTemplate.m_height *= libtool->CurrentViewScale();

  std::vector<TextItemProp> pieces;
  splitAndAppend(itemTemplate, std::wstring(text.c_str()), false, pieces);

  bool stored = false;
  tvapi::ITextLinePtr line;
  if (ptrText) {
    // An existing first line is reused, and one is added only when there is none.
    line = ptrText->GetLinesCount() != 0 ? ptrText->GetLine(0) : nullptr;
    if (!line)
      line = ptrText->AddLine(tvapi::tvTLNormalText);
  }
  if (line && libtool) {
    line->SetTextStyle(styleNumber);
    for (const TextItemProp& piece : pieces)
      libtool->AddTextItemInTxtLine(piece, line);
    // Only the last item is updated, once all pieces are in the line.
    if (const std::size_t count = line->GetItemCount(); count != 0)
      if (tvapi::ITextItemPtr last = line->GetItem(count - 1))
        last->Update();
    stored = true;
  }
  if (ptrText)
    SLWrapperLT::SetMTextAlign(ptrText, align);
  if (stored) {
    // Only the three placements Tarven has; the default leaves the text as it is.
    if (align >= tvapi::tvAlignLeft && align <= tvapi::tvAlignRight)
      SLWrapperLT::SetTextAlignPos(ptrText, tvapi::tvAllocationEnum(align));
    if (style.isBackward() != style.isUpsideDown() && !m_mirrtextAsFilling)
      if (TaText* view = taTextOf(ptrText))
        view->SetMirrored(true);
  }
  // Comes last, so that the update takes in the position, items, alignment and mirroring set
  // above.
  if (tvapi::IDrawingObjectPtr object{ptrText})
    object->Update();
  return stored;
}
