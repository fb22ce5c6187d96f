// The core's style and text services for converters.
#include <tarven/ApiCore.h>
#include <tarven/CurveStylesBank.h>
#include <tarven/TeFormater.h>
#include <tvapi/TransferService.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include "DimensionLayout.h"
#include "GlyphOutlines.h"
#include "HostState.h"
#include "TextMetric.h"

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

tvapi::IStylesManagerPtr stylesOf(const tvapi::ITarvenDocumentPtr& document) {
  return tvapi::IStylesManagerPtr(document);
}

// The slant of an italic that the print makes up: x grows by this times y.
constexpr double kItalicSlant = 0.364;

struct OpenGroups {
  std::vector<std::unique_ptr<LtReferenceObject>> references;
  std::vector<tvapi::IDrawingGroupPtr> groups;
};

OpenGroups& openGroups() {
  static OpenGroups* groups = [] {
    auto* made = new OpenGroups;
    tvhost::state::addResetHook([] {
      openGroups().groups.clear();
      openGroups().references.clear();
    });
    return made;
  }();
  return *groups;
}

// How far a line's baseline lies below the one before: the text's own line
// step when it has one, else one and a half of the line's tallest run, as
// the print lays the lines out.
double lineDrop(const TaText& text, double tallest) {
  return text.GetLineStep() > 0 ? text.GetLineStep() : 1.5 * tallest;
}

}  // namespace

WsStyleId api_core::ConvertSpecSymbol(int symbol) { return WsStyleId(symbol, WsStyleId::cs_system); }

void DecomposeAnnSymbol(void*, WsStyleId id, const GkCartPoint& point, const GkVector& direction,
                        PArray<MdViewObj>& out, double size, bool) {
  namespace dim = tvhost::model::dimension;
  const dim::Shape shape = dim::shapeOfStyle(id.Number());
  const double length = size > 0 ? size : dim::terminatorLength(id.Number());
  // The symbol's tip at the point, its body along the direction.
  const dim::Symbol symbol = dim::symbolOf(shape, point, -direction, length);
  for (const dim::Segment& s : symbol.segments)
    out.Add(new TaCurve(new GkLineSegment(s.a, s.b), WsStyleId(1), ot_lineSeg));
  for (const auto& [centre, radius] : symbol.circles)
    out.Add(new TaCurve(new GkArc(centre, radius), WsStyleId(1), ot_circle));
}

// As long as the host draws that terminator: in a dimension's decomposition
// and print as by DecomposeAnnSymbol.
float GetArrowLengthByID(WsStyleId id) { return float(tvhost::model::dimension::terminatorLength(id.Number())); }

LtReferenceObject* LtNewGroup(bool temporary, GrDocumentEditor* editor, unsigned, LtReferenceObject*, bool, bool) {
  if (!editor)
    editor = CECore::GetLtDocEditor();
  tvapi::ITarvenDocument2DPtr document(editor ? editor->GetApiDocument() : tvapi::ITarvenDocumentPtr());
  tvapi::IDrawingGroupsPtr groups = document ? document->GetDrawingGroups() : tvapi::IDrawingGroupsPtr();
  tvapi::IDrawingGroupPtr group = groups ? groups->Add(temporary, std::wstring()) : tvapi::IDrawingGroupPtr();
  if (!group || !group->Open())
    return nullptr;
  OpenGroups& open = openGroups();
  open.groups.push_back(group);
  open.references.push_back(
      std::make_unique<LtReferenceObject>(GetTransferService()->GetReference(tvapi::IAPIObjectPtr(group))));
  return open.references.back().get();
}

void LtEndGroup(GrDocumentEditor*) {
  OpenGroups& open = openGroups();
  if (open.groups.empty())
    return;
  open.groups.back()->Close();
  open.groups.pop_back();
  // The reference object stays until the next reset: callers keep it.
}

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
  // The library id of a document's style is its local id, so the id a curve
  // stores names the same style as the one the import handed out.
  auto definition =
      std::make_unique<GrUserCurveStyleLibDefinition>(GrUserCurveStyle(curve->GetNumber(), curve->GetName()), L"");
  definition->SetStyleId(WsStyleId(WsStyleId(uint16_t(curve->GetNumber())).Number(), WsStyleId::cs_local));
  return container->AddDefinition(std::move(definition));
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
  return tvhost::metric::textWidth(text, font->GetHeight(), font->GetWidthFactor());
}

void ConvertText(const TaText& text, std::vector<GkCurve*>& out) {
  GkMatrix place;
  // A mirrored text is drawn mirror-inverted about its own vertical.
  if (text.IsMirrored())
    place.ScaleX(-1);
  place.Rotate(text.GetAngle());
  place.Move(text.GetOrigin().x, text.GetOrigin().y);
  double baseline = 0;
  bool first = true;
  for (const auto& line : text.GetTeText().lines) {
    double tallest = 0;
    for (const TeText::Run& run : line)
      tallest = std::max(tallest, run.height);
    if (!first)
      baseline -= lineDrop(text, tallest);
    first = false;
    double x = 0;
    for (const TeText::Run& run : line)
      for (wchar_t c : run.chars) {
        // Each character's glyph where the print puts it: at the start of
        // its cell on the host's metric, its capitals as high as the run,
        // narrowed where it is wider than its cell.
        const double width = tvhost::metric::textWidth(std::wstring(1, c), run.height, run.widthFactor);
        const tvhost::glyphs::Glyph& glyph = tvhost::glyphs::outlineOf(run.font, char32_t(c));
        const double natural = glyph.advance * run.height * run.widthFactor;
        const double across = run.height * run.widthFactor * (natural > width && natural > 0 ? width / natural : 1);
        const double slant = run.italic ? kItalicSlant : 0;
        for (const std::vector<GkCartPoint>& contour : glyph.contours) {
          SArray<GkCartPoint> outline;
          for (const GkCartPoint& g : contour) {
            GkCartPoint p(x + (g.x + slant * g.y) * across, baseline + g.y * run.height);
            place.Transform(p);
            outline.Add(p);
          }
          out.push_back(new GkPolyline(outline, true));
        }
        x += width;
      }
  }
}

void TaText::GetLocalGabarit(GkRect& rect) const {
  rect.SetEmpty();
  double baseline = 0;
  bool first = true;
  for (const auto& line : m_text.lines) {
    double tallest = 0, width = 0;
    for (const TeText::Run& run : line) {
      tallest = std::max(tallest, run.height);
      width += tvhost::metric::textWidth(run.chars, run.height, run.widthFactor);
    }
    if (!first)
      baseline -= lineDrop(*this, tallest);
    first = false;
    if (width <= 0)
      continue;
    const GkRect extent(0, baseline, width, baseline + tallest);
    if (rect.IsEmpty())
      rect = extent;
    else
      rect = GkRect(std::min(rect.left, extent.left), std::min(rect.bottom, extent.bottom),
                    std::max(rect.right, extent.right), std::max(rect.top, extent.top));
  }
}

bool TeFormater::Format() {
  m_lines.clear();
  if (!m_text)
    return false;
  for (const auto& line : m_text->lines) {
    double width = 0, height = 0;
    for (const TeText::Run& run : line) {
      width += tvhost::metric::textWidth(run.chars, run.height, run.widthFactor);
      height = std::max(height, run.height);
    }
    TeRect extent;
    extent.right = float(width);
    extent.top = float(height);
    m_lines.emplace_back(extent);
  }
  return true;
}

int api_core::ConvertLbStyle(WsStyleId id) { return int(id.value); }
