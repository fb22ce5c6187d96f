// The core's style and text services for converters.
#include <tarven/ApiCore.h>
#include <tarven/CurveStylesBank.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

namespace {

tvapi::IStylesManagerPtr stylesOf(const tvapi::ITarvenDocumentPtr& document) {
  return tvapi::IStylesManagerPtr(document);
}

double share(wchar_t c) {
  return c == L' ' || c == L'i' || c == L'l' || c == L'I' || c == L'.' || c == L',' ? 0.3 : 0.6;
}

}  // namespace

WsStyleId api_core::ConvertCurveStyle(uint16_t style, bool toLibrary) {
  const WsStyleId id(style);
  if (id.IsSystem() || !toLibrary)
    return id;
  GrDocumentEditor* editor = CECore::GetLtDocEditor();
  WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer();
  if (!editor || !container)
    return WsStyleId();
  tvapi::IStylesManagerPtr styles = stylesOf(editor->GetApiDocument());
  tvapi::IStylesPtr curves = styles ? styles->GetCurveStyles() : tvapi::IStylesPtr();
  tvapi::ICurveStylePtr curve(curves ? curves->GetStyle(style) : tvapi::ITarvenAPIObjectPtr());
  if (!curve)
    return WsStyleId();
  return container->AddDefinition(
      std::make_unique<GrUserCurveStyleLibDefinition>(GrUserCurveStyle(curve->GetNumber(), curve->GetName()), L""));
}

double api_core::text::LtGetTextLength(const std::wstring& text, int style, GrDocumentEditor* editor) {
  if (!editor)
    editor = CECore::GetLtDocEditor();
  if (!editor)
    return 0.0;
  tvapi::IStylesManagerPtr styles = stylesOf(editor->GetApiDocument());
  tvapi::IStylesPtr texts = styles ? styles->GetTextStyles() : tvapi::IStylesPtr();
  tvapi::ITextStylePtr textStyle(texts ? texts->GetStyle(style) : tvapi::ITarvenAPIObjectPtr());
  tvapi::ITextFontPtr font = textStyle ? textStyle->GetFont() : tvapi::ITextFontPtr();
  if (!font)
    return 0.0;
  double length = 0.0;
  for (wchar_t c : text)
    length += share(c);
  return length * font->GetHeight() * font->GetWidthFactor();
}
