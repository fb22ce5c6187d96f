// Page output: document hosts over the host's documents, the print view that
// replays a document's views onto a drawing tool, page lists, sheet sizes,
// unique names in a folder and the walk over open documents.
#include "Document.h"
#include "HostState.h"

#include <tarven/Files.h>
#include <tarven/PdfDialogs.h>
#include <tarven/PrintView.h>
#include <tarven/SpcDocPreviewInfo.h>
#include <tarven/SystemPaths.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkTrimmedCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <map>
#include <set>

namespace {

using tvhost::model::DocumentObject;
using tvhost::model::Record;

const std::vector<Record*>& recordsOfType(const DocumentObject& doc, const char* name) {
  static const std::vector<Record*> kNone;
  const auto* type = tvhost::model::RecordType::byName(name);
  return type ? doc.ofType(*type) : kNone;
}

// The views of a document in the order they were made: its pages.
std::vector<Record*> pagesOf(const DocumentObject& doc) { return recordsOfType(doc, "View"); }

bool layerVisible(const Record& object) {
  const Record* layer = object.ref("layer");
  return !layer || layer->boolean("visible", true);
}

COLORREF layerColor(const Record& object) {
  const Record* layer = object.ref("layer");
  return layer ? COLORREF(layer->integer("color")) : 0;
}

// The kernel curve of a drawn record, null for kinds that are no curve.
std::unique_ptr<GkCurve> curveOfRecord(const Record& r) {
  const std::string_view type = r.type().name();
  if (type == "Point")
    return std::make_unique<GkPointCurve>(GkCartPoint(r.real("x"), r.real("y")));
  if (type == "LineSegment")
    return std::make_unique<GkLineSegment>(GkCartPoint(r.real("x1"), r.real("y1")),
                                           GkCartPoint(r.real("x2"), r.real("y2")));
  if (type == "Circle")
    return std::make_unique<GkArc>(GkCartPoint(r.real("xc"), r.real("yc")), r.real("radius"));
  if (type == "Arc") {
    const GkCartPoint centre(r.real("xc"), r.real("yc"));
    const double a1 = r.real("angle1") * Math::DEGRAD, a2 = r.real("angle2") * Math::DEGRAD;
    auto arc = std::make_unique<GkArc>();
    if (!arc->Init(centre, r.real("radius"), centre + GkVector(std::cos(a1), std::sin(a1)) * r.real("radius"),
                   centre + GkVector(std::cos(a2), std::sin(a2)) * r.real("radius"), r.boolean("direction")))
      return nullptr;
    return arc;
  }
  if (type == "Curve")
    return tvhost::model::curveOf(r.text("curve"));
  return nullptr;
}

// The curve as points at the drawing accuracy.
std::vector<GkCartPoint> pointsOf(const GkCurve& curve) {
  std::vector<GkCartPoint> points;
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  const double sag = std::max(SyVariables::GetVars().GetAccuracy(), 1e-4);
  double t = t0;
  points.push_back(curve.PointOn(t));
  for (int guard = 0; t < t1 && guard < 100000; ++guard) {
    double next = curve.Step(t, sag);
    if (!(next > t) || !std::isfinite(next))
      next = t1;
    t = std::min(next, t1);
    points.push_back(curve.PointOn(t));
  }
  return points;
}

// One row of a drawing text as the print view lays it out.
struct TextRow {
  std::wstring text;
  double height = 0;
};

// The rows of every drawing text of a document: its own "text", or, for a
// text made of lines (as an import makes them), one row per line of its
// items' characters at the largest item height.
using TextRows = std::map<const Record*, std::vector<TextRow>>;

TextRows textRowsOf(const DocumentObject& doc) {
  TextRows rows;
  std::map<const Record*, std::pair<const Record*, std::size_t>> rowOfLine;
  for (Record* line : recordsOfType(doc, "TextLine")) {
    const Record* text = line->ref("text");
    if (!text || !text->text("text").empty())
      continue;
    auto& list = rows[text];
    rowOfLine[line] = {text, list.size()};
    list.push_back(TextRow{});
  }
  for (Record* item : recordsOfType(doc, "TextItem")) {
    auto found = rowOfLine.find(item->ref("line"));
    if (found == rowOfLine.end())
      continue;
    TextRow& row = rows[found->second.first][found->second.second];
    row.text += item->text("chars");
    row.height = std::max(row.height, item->real("height"));
  }
  return rows;
}

std::vector<TextRow> rowsOfText(const Record& r, const TextRows& rows) {
  const std::wstring own = r.text("text");
  if (!own.empty())
    return {TextRow{own, r.real("height", 3.5)}};
  auto found = rows.find(&r);
  return found == rows.end() ? std::vector<TextRow>{} : found->second;
}

// Rows go downwards from the text's point, one and a half heights apart.
GkCartPoint rowOrigin(const Record& r, const std::vector<TextRow>& rows, std::size_t index) {
  double down = 0;
  for (std::size_t i = 1; i <= index && i < rows.size(); ++i)
    down += 1.5 * rows[i].height;
  const double a = r.real("angle") * Math::DEGRAD;
  return GkCartPoint(r.real("x") + down * std::sin(a), r.real("y") - down * std::cos(a));
}

GkRect textExtent(const Record& r, const TextRows& all) {
  const std::vector<TextRow> rows = rowsOfText(r, all);
  const double a = r.real("angle") * Math::DEGRAD;
  const GkVector ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
  GkRect rect;
  if (rows.empty())
    rect.Include(GkCartPoint(r.real("x"), r.real("y")));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double h = rows[i].height;
    const double w = 0.6 * h * double(rows[i].text.size());
    const GkCartPoint o = rowOrigin(r, rows, i);
    rect.Include(o);
    rect.Include(o + ax * w);
    rect.Include(o + ay * h);
    rect.Include(o + ax * w + ay * h);
  }
  return rect;
}

class DocHost final : public SpcDocPreviewInfo {
 public:
  explicit DocHost(const tvapi::ITarvenDocumentPtr& document) : m_api(document) {}

  DocumentObject* doc() const { return dynamic_cast<DocumentObject*>(m_api.get()); }

  int GetDocType() const override {
    switch (m_api->GetDocumentType()) {
      case tvapi::tvDocumentDrawing:
        return 1;
      case tvapi::tvDocumentFragment:
        return 2;
      case tvapi::tvDocumentPartsList:
        return 3;
      default:
        return 0;
    }
  }
  std::wstring GetFileName() const override { return m_api->GetFileName(); }
  int GetPageCount() const override {
    auto* d = doc();
    return d ? std::max<int>(1, int(pagesOf(*d).size())) : 1;
  }
  int GetFirstPageNumber() const override { return 0; }
  int GetCurrentPage() const override { return std::clamp(m_current, 0, GetPageCount() - 1); }
  void SetCurrentPage(int page) { m_current = page; }

  GkRect GetDocumentGabarit(const GrFilter& filter, int page, const ViewProjection*) const override {
    return extent(page, filter, false);
  }
  GkRect CalcDocumentVisibleGab(int page, const GrFilter& filter, bool withPens) const override {
    GkRect rect = extent(page, filter, true);
    if (withPens && !rect.IsEmpty()) {
      const double half = GetMaxWidthOfSystemOrDocumentPenEx(true, false, this) * 0.001 / 2;
      rect = GkRect(rect.left - half, rect.bottom - half, rect.right + half, rect.top + half);
    }
    return rect;
  }
  void SetDirtyGabarit(bool) override {}
  bool IsGraphic() const override { return GetDocType() == 1 || GetDocType() == 2; }
  TarvenDocument& GetTarvenDocument() override { return m_document; }
  const TarvenDocument& tarvenDocument() const { return m_document; }
  tvapi::ITarvenDocumentPtr GetApiDocument() const override { return m_api; }

  void DrawPage(IDrawTool& tool, int page, const GkMatrix& toPixels, double scale, OutColorType colorType,
                const GrFilter& filter) const override {
    const TextRows rows = doc() ? textRowsOf(*doc()) : TextRows{};
    for (Record* r : objectsOf(page, filter, true)) {
      const COLORREF color = colorType == oct_BlackWhite ? 0 : layerColor(*r);
      if (r->type().name() == std::string_view("DrawingText")) {
        drawText(tool, *r, rows, scale, color);
        continue;
      }
      auto curve = curveOfRecord(*r);
      if (!curve)
        continue;
      curve->Transform(toPixels);
      std::vector<GkCartPoint> points = pointsOf(*curve);
      if (points.size() == 1)
        points.push_back(points.front());
      tdrawtool::Pen pen;
      pen.color = color;
      pen.width = 1;
      tool.DrawPolyline(points, pen);
    }
  }

  SpcViewObject* GetSpcViewObject() override {
    if (m_api->GetDocumentType() != tvapi::tvDocumentPartsList || !m_api->GetFrame())
      return nullptr;
    return &m_spcView;
  }

  void setPaperPenMode(double, bool, bool) override { m_paper = true; }
  void setScreenPenMode() override { m_paper = false; }
  bool IsPaperPenMode() const override { return m_paper; }

 private:
  // The drawn records of a page that the filter lets through: a filter in
  // force (disableCount 0) with flags set keeps only objects whose curve
  // style it lists.
  std::vector<Record*> objectsOf(int page, const GrFilter& filter, bool visibleOnly) const {
    std::vector<Record*> found;
    auto* d = doc();
    if (!d)
      return found;
    const auto pages = pagesOf(*d);
    if (page < 0 || std::size_t(page) >= pages.size())
      return found;
    const Record* view = pages[std::size_t(page)];
    for (const auto& held : d->records()) {
      Record* r = held.get();
      if (!r || r->type().find("layer") < 0 || r->type().name() == std::string_view("Layer"))
        continue;
      const Record* layer = r->ref("layer");
      if (!layer || layer->ref("view") != view)
        continue;
      if (visibleOnly && !layerVisible(*r))
        continue;
      if (filter.disableCount == 0 && filter.flags != 0) {
        const int style = r->type().find("style") >= 0 ? int(r->integer("style", 1)) : 1;
        if (std::find(filter.styles.begin(), filter.styles.end(), style) == filter.styles.end())
          continue;
      }
      found.push_back(r);
    }
    return found;
  }

  GkRect extent(int page, const GrFilter& filter, bool visibleOnly) const {
    GkRect rect;
    const TextRows rows = doc() ? textRowsOf(*doc()) : TextRows{};
    for (Record* r : objectsOf(page, filter, visibleOnly)) {
      if (r->type().name() == std::string_view("DrawingText")) {
        rect.Include(textExtent(*r, rows));
        continue;
      }
      if (auto curve = curveOfRecord(*r)) {
        GkRect part;
        curve->GetGabarit(part);
        if (part.IsEmpty())
          for (const auto& p : pointsOf(*curve))
            part.Include(p);
        rect.Include(part);
      }
    }
    return rect;
  }

  void drawText(IDrawTool& tool, const Record& r, const TextRows& all, double scale, COLORREF color) const {
    const std::vector<TextRow> rows = rowsOfText(r, all);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].text.empty())
        continue;
      tfont::FontParams font;
      font.m_fontName = L"Tarven Sans";
      font.m_height = rows[i].height;
      // Page pixels run downwards: a turn to the left on the sheet is a
      // negative angle there.
      font.m_angle = -r.real("angle") * Math::DEGRAD;
      // The measuring object's advances, times 10, are the tool's pixels.
      font.m_scale = scale * SyVariables::GetVars().pixelsPerMmX / 10.0;
      tool.SelectCacheFont(font, tfont::FontRenderType::Auto, false);
      tool.SetTextColor(color);
      const GkCartPoint at = rowOrigin(r, rows, i);
      tool.ModelTextOut(at.x, at.y, rows[i].text.c_str(), int(rows[i].text.size()), nullptr);
      tool.RestoreCacheFont();
    }
  }

  tvapi::ITarvenDocumentPtr m_api;
  TarvenDocument m_document;
  int m_current = 0;
  bool m_paper = false;
  SpcViewObject m_spcView;
};

std::map<const tvapi::IAPIObject*, std::unique_ptr<DocHost>>& hosts() {
  static std::map<const tvapi::IAPIObject*, std::unique_ptr<DocHost>> all;
  return all;
}

ObjsOpt& objsOpt() {
  static ObjsOpt options;
  return options;
}

SyFileObserver& fileObserver() {
  static SyFileObserver observer;
  return observer;
}

void resetPrintOut() {
  hosts().clear();
  objsOpt() = ObjsOpt();
  fileObserver() = SyFileObserver();
}

struct ResetRegistration {
  ResetRegistration() { tvhost::state::addResetHook(&resetPrintOut); }
} registration;

}  // namespace

IfDocPreviewInfo* GetDocHost(const tvapi::ITarvenDocumentPtr& document) {
  if (!document)
    return nullptr;
  const tvapi::IAPIObject* key = document->QueryInterface(tvapi::IAPIObject::InterfaceId());
  auto& all = hosts();
  // Hosts of documents closed since go now.
  for (auto it = all.begin(); it != all.end();)
    it = it->second->GetApiDocument()->IsValid() || it->first == key ? std::next(it) : all.erase(it);
  auto found = all.find(key);
  if (found == all.end())
    found = all.emplace(key, std::make_unique<DocHost>(document)).first;
  return found->second.get();
}

IfDocPreviewInfo* FindDocHost(const TarvenDocument* document) {
  for (auto& [key, host] : hosts())
    if (&host->tarvenDocument() == document)
      return host.get();
  return nullptr;
}

IfDocPreviewInfo* GetActiveDocHost() { return GetDocHost(GetTarvenApplication()->GetActiveDocument()); }

TarvenDocument* GetActiveTarvenDocument() {
  IfDocPreviewInfo* host = GetActiveDocHost();
  return host ? &host->GetTarvenDocument() : nullptr;
}

double GetMaxWidthOfSystemOrDocumentPenEx(bool, bool onlyThinLine, const IfDocPreviewInfo*) {
  // The system's heavy pen is 0.5 mm; thin lines only leave the thin 0.18 mm.
  return onlyThinLine ? 180.0 : 500.0;
}

namespace tvhost {
void SetCurrentPage(const tvapi::ITarvenDocumentPtr& document, int page) {
  if (auto* host = dynamic_cast<DocHost*>(GetDocHost(document)))
    host->SetCurrentPage(page);
}
}  // namespace tvhost

DocInfo::DocInfo(IfDocPreviewInfo* doc, const ViewProjection*, int page, const GkRect& gab, double scale,
                 const std::wstring&, const GkRect*, int)
    : m_doc(doc), m_page(page), m_gab(gab), m_scale(scale) {}

void DocInfo::CenterOnPaper(double paperWidth, double paperHeight) {
  if (m_gab.IsEmpty()) {
    m_offsetX = m_offsetY = 0;
    return;
  }
  m_offsetX = (paperWidth - m_gab.Width() * m_scale) / 2;
  m_offsetY = (paperHeight - m_gab.Height() * m_scale) / 2;
}

PrView::PrView(std::list<std::unique_ptr<DocInfo>> docs, OutColorType colorType, bool onlyThinLine,
               double paperWidth, double paperHeight, bool, IDrawTool* tool)
    : m_docs(std::move(docs)),
      m_colorType(colorType),
      m_onlyThinLine(onlyThinLine),
      m_paperWidth(paperWidth),
      m_paperHeight(paperHeight),
      m_tool(tool) {}

DocInfo* PrView::GetDocInfo(std::size_t index) const {
  if (index >= m_docs.size())
    return nullptr;
  auto it = m_docs.begin();
  std::advance(it, index);
  return it->get();
}

void PrView::GetPaperPageSize(double& width, double& height) const {
  width = m_paperWidth;
  height = m_paperHeight;
}

void PrView::SetFilter(const GrFilter& filter, bool) { m_filter = filter; }

void PrView::UpdateGab() {
  for (auto& info : m_docs)
    if (info->GetDoc())
      info->SetGab(info->GetDoc()->CalcDocumentVisibleGab(info->GetPage(), m_filter, true));
}

void PrView::Out(int, const LRect*, double originX, double originY, int, bool) {
  const double ppm = SyVariables::GetVars().pixelsPerMmX;
  draw(ppm, originX, originY * ppm);
}

void PrView::PaintToGrDraw() {
  if (m_paperWidth <= 0)
    return;
  draw(double(m_area.right - m_area.left) / m_paperWidth, double(m_area.left), double(m_area.bottom));
}

void PrView::draw(double ppm, double left, double bottom) {
  if (!m_tool)
    return;
  for (auto& info : m_docs) {
    if (!info->GetDoc() || info->GetGab().IsEmpty())
      continue;
    // Sheet millimetres to paper millimetres to page pixels, y downwards
    // from the paper's top edge.
    const double s = info->GetScale() * ppm;
    GkMatrix place;
    place.Set(0, 0, s);
    place.Set(1, 1, -s);
    place.Set(2, 0, left + (info->OffsetX() - info->GetGab().left * info->GetScale()) * ppm);
    place.Set(2, 1, bottom - (info->OffsetY() - info->GetGab().bottom * info->GetScale()) * ppm);
    if (auto* tool2D = dynamic_cast<GrDraw2D*>(m_tool))
      tool2D->GetDrawData().SetPaperPlace(place, info->GetScale());
    info->GetDoc()->DrawPage(*m_tool, info->GetPage(), place, info->GetScale(), m_colorType, m_filter);
  }
}

void ObjsOpt::SetPaperPenMode(float scale, bool blackWhite, bool onlyThin) {
  m_paper = true;
  m_scale = scale;
  m_blackWhite = blackWhite;
  m_onlyThin = onlyThin;
}

void ObjsOpt::SetScreenPenMode() { m_paper = false; }

ObjsOpt& GetObjsOpt() { return objsOpt(); }

bool FillPageArray(BMPInitStruct& record, int pageCount, int currentPage, int firstPage, bool all,
                   bool current, const std::wstring& range, int oddEven) {
  record.numPageArr.clear();
  std::set<int> pages;
  if (all) {
    for (int p = 0; p < pageCount; ++p)
      pages.insert(p);
  } else if (current) {
    if (currentPage >= 0 && currentPage < pageCount)
      pages.insert(currentPage);
  } else {
    // Numbers and ranges, 1-based from the first page number.
    std::size_t i = 0;
    auto skip = [&] {
      while (i < range.size() && std::iswspace(range[i]))
        ++i;
    };
    auto number = [&](int& value) {
      skip();
      if (i >= range.size() || !std::iswdigit(range[i]))
        return false;
      long v = 0;
      while (i < range.size() && std::iswdigit(range[i]) && v < 1000000)
        v = v * 10 + (range[i++] - L'0');
      value = int(v);
      return true;
    };
    skip();
    if (i >= range.size())
      return false;
    while (i < range.size()) {
      int from = 0, to = 0;
      if (!number(from))
        return false;
      to = from;
      skip();
      if (i < range.size() && range[i] == L'-') {
        ++i;
        if (!number(to))
          return false;
        skip();
      }
      if (from > to)
        return false;
      for (int p = from; p <= to; ++p) {
        const int index = p - 1 - firstPage;
        if (index >= 0 && index < pageCount)
          pages.insert(index);
      }
      if (i < range.size()) {
        if (range[i] != L',')
          return false;
        ++i;
        skip();
        if (i >= range.size())
          return false;
      }
    }
  }
  for (int p : pages)
    if (oddEven == 0 || (oddEven == 1 && p % 2 == 0) || (oddEven == 2 && p % 2 == 1))
      record.numPageArr.push_back(p);
  return true;
}

bool MakePageArray(BMPInitStruct& record, IfDocPreviewInfo* doc, const std::wstring& range, bool all,
                   bool current) {
  if (!doc) {
    record.numPageArr.clear();
    return false;
  }
  return FillPageArray(record, doc->GetPageCount(), record.curentPage, doc->GetFirstPageNumber(), all,
                       current, range, int(record.m_rangeIndex));
}

bool StandardFormatSize(int isoId, int multiplicity, bool horizontal, float& width, float& height) {
  static const float kSizes[][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}, {148, 210}};
  if (isoId < 0 || isoId > 5)
    return false;
  width = kSizes[isoId][0] * float(std::max(1, multiplicity));
  height = kSizes[isoId][1];
  if (horizontal)
    std::swap(width, height);
  return true;
}

bool IsFileExist(const std::wstring& path) { return IOSFileExists(path) == 0; }

std::wstring FileNameCompareInfo::MakeName(const std::wstring& path, int) {
  if (path.empty())
    return {};
  std::error_code error;
  auto absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().wstring();
}

ItDocIterator::ItDocIterator() : m_count(GetTarvenApplication()->GetDocuments()->GetCount()) {}

tvapi::ITarvenDocumentPtr ItDocIterator::Get() const {
  return IsValid() ? GetTarvenApplication()->GetDocuments()->GetItem(m_index) : nullptr;
}

void SyFileObserver::Enable(bool on) {
  m_on = on;
  tvhost::LogEvent(std::string("file-observer on=") + (on ? "1" : "0"));
}

SyFileObserver& GetSyFileObserver() { return fileObserver(); }

// The host has no filter dialog to show: nobody confirms it.
bool RunFilterDialog(GrFilter&, tvapi::WindowHandle, bool) {
  tvhost::LogEvent("filter-dialog");
  return false;
}
