// Page output: document hosts over the host's documents, the print view that
// replays a document's views onto a drawing tool, page lists, sheet sizes,
// unique names in a folder and the walk over open documents.
#include "Document.h"
#include "HostState.h"
#include "PagePicture.h"
#include "Text.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>
#include <tarven/PdfDialogs.h>
#include <tarven/PrintView.h>
#include <tarven/SpcDocPreviewInfo.h>
#include <tarven/SystemPaths.h>
#include <tvhost/Host.h>

#include <tarven/MdRaster.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkRegion.h>
#include <gmk/GkLine.h>
#include <gmk/GkTrimmedCurve.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <map>
#include <set>

namespace {

using tvhost::model::DocumentObject;
using tvhost::model::Record;

// Draws the pages of host documents onto a drawing tool and supplies what a print run needs around
// that: page lists, sheet sizes and file names. GetDocHost keeps one DocHost per document; PrView
// holds a list of DocInfo, each with a page, an extent, a scale and an offset, and turns them into
// a matrix for DocHost::DrawPage. Extents and drawing pick their objects through the same
// objectsOf, so the filter and the layer print switch act on both alike. The hosts and that switch
// are shared by the whole process and go back to their initial state through a reset hook.
const std::vector<Record*>& recordsOfType(const DocumentObject& doc, const char* name) {
  // The result is a reference, so an unknown type needs an empty list that outlives the call.
  static const std::vector<Record*> kNone;
  const auto* type = tvhost::model::RecordType::byName(name);
  return type ? doc.ofType(*type) : kNone;
}

// The views of a document in the order they were made: its pages.
std::vector<Record*> pagesOf(const DocumentObject& doc) { return recordsOfType(doc, "View"); }

// An object without a layer counts as visible, and so does one whose layer has no setting of its
// own.
bool layerVisible(const Record& object) {
  const Record* layer = object.ref("layer");
  return !layer || layer->boolean("visible", true);
}

COLORREF layerColor(const Record& object) {
  const Record* layer = object.ref("layer");
  return layer ? COLORREF(layer->integer("color")) : 0;
}

// A fill in Tarven's background colour shows the paper's white, and hides
// what lies below it, in black and white too.
COLORREF painted(COLORREF fill, OutColorType colorType) {
  constexpr COLORREF kBackground = 0xFE000000, kPaper = 0xFFFFFF;
  // Tested before the black-and-white case; otherwise a background fill would print black instead
  // of hiding what lies below it.
  if (fill == kBackground)
    return kPaper;
  return colorType == oct_BlackWhite ? 0 : fill;
}

// The polygons as one region: the largest the outer boundary, the others
// holes in it.
std::unique_ptr<GkRegion> regionOf(const std::vector<std::vector<GkCartPoint>>& polygons) {
  std::vector<std::unique_ptr<GkContour>> contours;
  std::size_t outer = 0;
  // Below any real area, so that even a first contour of area zero is taken as the outer one.
  double largest = -1;
  for (const auto& polygon : polygons) {
    auto contour = std::make_unique<GkContour>();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const GkCartPoint& a = polygon[i];
      // The index wraps round to close the polygon. A polygon that already repeats its first point
      // at the end gets a closing side of no length, which the distance test drops.
      const GkCartPoint& b = polygon[(i + 1) % polygon.size()];
      if (a.DistanceTo(b) > 0)
        contour->AddSegment(new GkLineSegment(a, b));
    }
    // Empty polygons and those shrunk to a point have no sides left and are passed over; if
    // nothing else remains, the result is null and callers draw no fill.
    if (contour->GetSegmentsCount() < 2)
      continue;
    contour->SetClosed(true);
    SArray<GkCartPoint> points;
    for (const GkCartPoint& p : polygon)
      points.Add(p);
    const double area = std::fabs(GkPolygon(points).SignedArea());
    if (area > largest) {
      largest = area;
      // The size before the push is the index this contour is about to get.
      outer = contours.size();
    }
    contours.push_back(std::move(contour));
  }
  if (contours.empty())
    return nullptr;
  // Releasing the outer contour leaves a null in its slot, which the loop below steps over. A hole
  // the region refuses stays in the vector and is freed with it.
  auto region = std::make_unique<GkRegion>(contours[outer].release());
  // A hole the region takes is its own.
  for (std::unique_ptr<GkContour>& hole : contours)
    if (hole && region->AddHole(hole.get()))
      hole.release();
  return region;
}

// Read by objectsOf on each call, so a change takes effect at the next extent or drawing without
// touching the hosts.
bool useLayerPrint = true;

// A document's face towards the print view. The page count is cached, but objects are collected
// afresh for each extent and each drawing, so edits to a page show without any refresh.
class DocHost final : public SpcDocPreviewInfo {
 public:
  explicit DocHost(const tvapi::ITarvenDocumentPtr& document) : m_api(document) { RecalcPages(); }

  // Null when the interface is not one of the host's own documents; the methods that read records
  // then act as on an empty page.
  DocumentObject* doc() const { return dynamic_cast<DocumentObject*>(m_api.get()); }

  // IsGraphic relies on 1 and 2 standing for drawings and fragments.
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
  int GetPageCount() const override { return m_pages; }
  void RecalcPages() override {
    // Never less than one page, even for a document without views. Such a page has nothing to
    // draw: objectsOf finds no view for it. Views added later count only after the next
    // RecalcPages.
    auto* d = doc();
    m_pages = d ? std::max<int>(1, int(pagesOf(*d).size())) : 1;
  }
  void SetExportGabarit(const GkRect& rect) override { m_exportGabarit = rect; }
  GkRect GetExportGabarit() const override { return m_exportGabarit; }
  int GetFirstPageNumber() const override { return 0; }
  // The page is clamped when read, not when set: with three pages, a stored 7 reads as 2.
  int GetCurrentPage() const override { return std::clamp(m_current, 0, GetPageCount() - 1); }
  void SetCurrentPage(int page) { m_current = page; }

  // Counts objects on hidden layers too, unlike CalcDocumentVisibleGab.
  GkRect GetDocumentGabarit(const GrFilter& filter, int page, const ViewProjection*) const override {
    return extent(page, filter, false);
  }
  GkRect CalcDocumentVisibleGab(int page, const GrFilter& filter, bool withPens) const override {
    GkRect rect = extent(page, filter, true);
    // An empty extent is not widened, so it stays empty and PrView::draw can skip the page.
    if (withPens && !rect.IsEmpty()) {
      // Pen widths are in thousandths of a millimetre: 500 gives 0.25 mm, half the pen, on every
      // side.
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

  // Objects are drawn in record order, and within one object fills come first, then images, lines
  // and texts, so its outlines and letters lie on top of its own fills. `toPixels` takes sheet
  // millimetres to page pixels, while `scale` alone sizes the curve steps and the fonts.
  void DrawPage(IDrawTool& tool, int page, const GkMatrix& toPixels, double scale, OutColorType colorType,
                const GrFilter& filter) const override {
    auto* d = doc();
    if (!d)
      return;
    // Built once for the whole page and shared by its objects, instead of searching the document
    // again for each.
    const tvhost::model::PageIndex index(*d);
    // A quarter of a page pixel.
    const double ppm = SyVariables::GetVars().pixelsPerMmX;
    // At scale 1 and 10 pixels a millimetre curves are stepped to 0.025 mm. The inner limit avoids
    // a division by zero, the outer one keeps a very large scale from asking for endlessly fine
    // steps.
    const double sag = std::max(0.25 / std::max(scale * ppm, 1e-12), 1e-6);
    // Takes the point by value, so the picture's own points stay in sheet millimetres.
    const auto toPage = [&](GkCartPoint p) {
      p.Transform(toPixels);
      return p;
    };
    for (Record* r : objectsOf(page, filter, true)) {
      tvhost::model::Picture picture;
      tvhost::model::addPicture(*r, index, sag, picture);
      // Lines and texts share the layer's colour; fills bring their own, and images take no
      // account of the colour type.
      const COLORREF color = colorType == oct_BlackWhite ? 0 : layerColor(*r);
      for (const auto& fill : picture.fills)
        if (std::unique_ptr<GkRegion> region = regionOf(fill.polygons)) {
          region->Transform(toPixels);
          tool.ShowColorFill(*region, painted(fill.color, colorType), 0xFF000000u);
        }
      for (const auto& image : picture.images)
        drawImage(tool, image, toPage);
      tdrawtool::Pen pen;
      pen.color = color;
      // One width for all lines, whatever the object's curve style.
      pen.width = 1;
      for (const auto& line : picture.lines) {
        std::vector<GkCartPoint> points;
        points.reserve(line.size());
        for (const GkCartPoint& p : line)
          points.push_back(toPage(p));
        tool.DrawPolyline(points, pen);
      }
      // Unlike the lines, texts are passed in sheet coordinates, without toPage. For a GrDraw2D,
      // PrView::draw hands over the page's matrix beforehand.
      for (const auto& text : picture.texts)
        drawText(tool, text, scale, color);
    }
  }

  // Null for anything but a parts list that has a frame.
  SpcViewObject* GetSpcViewObject() override {
    if (m_api->GetDocumentType() != tvapi::tvDocumentPartsList || !m_api->GetFrame())
      return nullptr;
    return &m_spcView;
  }

  // Only the mode is kept here; the three arguments have no effect.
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
    // Pages are indexes from 0 into the views. One out of range gives an empty list, not an error.
    if (page < 0 || std::size_t(page) >= pages.size())
      return found;
    const Record* view = pages[std::size_t(page)];
    for (const auto& held : d->records()) {
      Record* r = held.get();
      // Being drawn is told by the type having a "layer" property; a layer itself is never an
      // object of the page.
      if (!r || r->type().find("layer") < 0 || r->type().name() == std::string_view("Layer"))
        continue;
      const Record* layer = r->ref("layer");
      // The page is found through the layer, so an object without one belongs to no page and is
      // left out.
      if (!layer || layer->ref("view") != view)
        continue;
      if (visibleOnly && !layerVisible(*r))
        continue;
      // Applies whether or not hidden layers are wanted, so objects on layers that do not print do
      // not widen the extents either.
      if (useLayerPrint && !layer->boolean("printable", true))
        continue;
      if (filter.disableCount == 0 && filter.flags != 0) {
        // Objects whose type has no style, or whose style was not given, are filtered as style 1.
        // A filter listing only style 2 therefore drops them.
        const int style = r->type().find("style") >= 0 ? int(r->integer("style", 1)) : 1;
        if (std::find(filter.styles.begin(), filter.styles.end(), style) == filter.styles.end())
          continue;
      }
      found.push_back(r);
    }
    return found;
  }

  // What the page draws, at the drawing accuracy.
  GkRect extent(int page, const GrFilter& filter, bool visibleOnly) const {
    // Stays empty when there is no such page or nothing passes the filter; callers test for that.
    GkRect rect;
    auto* d = doc();
    if (!d)
      return rect;
    const tvhost::model::PageIndex index(*d);
    // Measured on the sheet and independent of the output scale, unlike the step DrawPage uses, so
    // the extent is the same at every scale.
    const double sag = std::max(SyVariables::GetVars().GetAccuracy(), 1e-4);
    for (Record* r : objectsOf(page, filter, visibleOnly)) {
      tvhost::model::Picture picture;
      tvhost::model::addPicture(*r, index, sag, picture);
      rect.Include(picture.Extent());
    }
    return rect;
  }

  // Each character at its place on the base line, in the text's font,
  // narrowed where the face prints it wider than the place the host's
  // metric gives it: letters never run into each other.
  static void drawText(IDrawTool& tool, const tvhost::model::PictureText& text, double scale, COLORREF color) {
    const GkVector axis(std::cos(text.angle), std::sin(text.angle));
    // Stops at the shorter of the two lists, as a character without an offset has no place.
    for (std::size_t i = 0; i < text.chars.size() && i < text.offsets.size(); ++i) {
      const wchar_t c = text.chars[i];
      // Skipping a space shifts nothing: each later character has its own offset from the origin.
      if (c == L' ')
        continue;
      // The last character has no successor, so its place ends at the text's full width.
      const double next = i + 1 < text.offsets.size() ? text.offsets[i + 1] : text.width;
      const double place = (next - text.offsets[i]) / text.height;
      // Place and printed width are both in text heights. At height 5 with offsets 0 and 3 the
      // place is 0.6; an "a" prints 0.82 wide and is narrowed to a factor of about 0.73, while an
      // "l" at 0.35 keeps the text's own.
      const double printed = printedWidth(c) * text.widthFactor;
      const GkCartPoint at = text.origin + axis * text.offsets[i];
      drawCharacter(tool, text, c, at, printed > place ? text.widthFactor * place / printed : text.widthFactor,
                    scale, color);
    }
  }

  // How wide a sans face prints a character, in heights of its capitals:
  // what the output's fonts take at most for each kind of character.
  static double printedWidth(wchar_t c) {
    // The tests run from the special cases to the general ones, and the first match decides: "W"
    // must be caught at 1.35 before the capitals' 1.05, and "l" before the 0.82 left for other
    // letters.
    if (std::wcschr(L"ijlI!'|.,:;`", c))
      return 0.35;
    if (std::wcschr(L"ftr()[]/\\-\"*{} ", c))
      return 0.5;
    if (std::wcschr(L"mwMW%@&", c))
      return 1.35;
    if (c >= 0x2E80)
      return 1.4;
    if (std::iswupper(wint_t(c)))
      return 1.05;
    return 0.82;
  }

  // Selects the font for a single character, because the width factor can differ from one to the
  // next, and restores the previous one before returning.
  static void drawCharacter(IDrawTool& tool, const tvhost::model::PictureText& text, wchar_t c, const GkCartPoint& at,
                            double widthFactor, double scale, COLORREF color) {
    tfont::FontParams font;
    font.m_fontName = text.font;
    font.m_height = text.height;
    font.m_widthFactor = widthFactor;
    font.m_italic = text.italic;
    font.m_bold = text.bold;
    // Page pixels run downwards: a turn to the left on the sheet is a
    // negative angle there.
    font.m_angle = -text.angle;
    // The measuring object's advances, times 10, are the tool's pixels.
    font.m_scale = scale * SyVariables::GetVars().pixelsPerMmX / 10.0;
    tool.SelectCacheFont(font, tfont::FontRenderType::Auto, false);
    tool.SetTextColor(color);
    // The character has no terminator behind it, so the count of 1 is what ends the text.
    tool.ModelTextOut(at.x, at.y, &c, 1, nullptr);
    tool.RestoreCacheFont();
  }

  // An image upright on the sheet as its pixels; one turned, by its frame
  // alone (the tool turns no bitmaps).
  template <class ToPage>
  static void drawImage(IDrawTool& tool, const tvhost::model::PictureImage& image, const ToPage& toPage) {
    const CSRaster* raster = image.raster ? image.raster->GetRaster() : nullptr;
    // Only sides along the sheet's axes pass, rows horizontal and columns vertical; a picture
    // turned by a right angle fails the test as well.
    if (!raster || std::fabs(image.u.y) > 1e-9 || std::fabs(image.v.x) > 1e-9)
      return;
    int width = 0, height = 0;
    raster->GetSourceSize(width, height);
    std::unique_ptr<BitmapDrawer> drawer = tool.CreateBitmapDrawer();
    if (!drawer || width <= 0 || height <= 0)
      return;
    drawer->UpdateBitmap(RasterOutput(width, height, 32, true, raster->GetPixels()), 0xFF000000u, 0);
    // Two opposite corners. Which is left or upper depends on the signs of u and v and on the
    // page's downward y, hence the min, max and absolute values below.
    const GkCartPoint a = toPage(image.origin), b = toPage(image.origin + image.u + image.v);
    // Left null when the picture has no clip of its own, which means all of it is shown.
    std::unique_ptr<GkRegion> clip;
    if (!image.clip.empty()) {
      std::vector<GkCartPoint> shown;
      for (const GkCartPoint& p : image.clip)
        shown.push_back(toPage(p));
      clip = regionOf({shown});
    }
    // The tool takes the lower left corner (the larger pixel row) and the size.
    drawer->RenderBitmap(tool, float(std::min(a.x, b.x)), float(std::max(a.y, b.y)), float(std::fabs(b.x - a.x)),
                         float(std::fabs(b.y - a.y)), 0.0f, 0xFF000000u, clip.get(), false);
  }

  tvapi::ITarvenDocumentPtr m_api;
  TarvenDocument m_document;
  // As set by the caller and possibly out of range; GetCurrentPage clamps it.
  int m_current = 0;
  int m_pages = 1;
  GkRect m_exportGabarit;
  bool m_paper = false;
  SpcViewObject m_spcView;
};

// Keyed by the document's IAPIObject pointer, so one document reached through different interfaces
// finds the same host. The hosts are held by pointer, so adding another document does not move
// those already handed out.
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

// Destroys the hosts, so an IfDocPreviewInfo obtained earlier must not be used after a reset.
void resetPrintOut() {
  hosts().clear();
  useLayerPrint = true;
  objsOpt() = ObjsOpt();
  fileObserver() = SyFileObserver();
}

// The one instance registers the reset while the program's static objects are set up, before
// anything here has to be called.
struct ResetRegistration {
  ResetRegistration() { tvhost::state::addResetHook(&resetPrintOut); }
} registration;

}  // namespace

// Makes the host at the first request and returns the same one afterwards. The map owns it: the
// pointer lasts until a reset, or until a call for another document finds this one closed.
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

// Goes by address: it finds a host only from the very TarvenDocument that host holds, and makes
// none.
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

// The result is in thousandths of a millimetre. Only the thin-line flag matters; the document is
// not asked.
double GetMaxWidthOfSystemOrDocumentPenEx(bool, bool onlyThinLine, const IfDocPreviewInfo*) {
  // The system's heavy pen is 0.5 mm; thin lines only leave the thin 0.18 mm.
  return onlyThinLine ? 180.0 : 500.0;
}

namespace tvhost {
void SetCurrentPage(const tvapi::ITarvenDocumentPtr& document, int page) {
  // Makes the host if there is none yet, so a page can be set before the document is first
  // printed.
  if (auto* host = dynamic_cast<DocHost*>(GetDocHost(document)))
    host->SetCurrentPage(page);
}
}  // namespace tvhost

DocInfo::DocInfo(IfDocPreviewInfo* doc, const ViewProjection*, int page, const GkRect& gab, double scale,
                 const std::wstring&, const GkRect*, int)
    : m_doc(doc), m_page(page), m_gab(gab), m_scale(scale) {}

// The offsets are paper millimetres from the left and lower edges. An extent 100 wide at scale 1
// on paper 210 wide gets 55; one larger than the paper gets a negative offset and sticks out
// equally on both sides.
void DocInfo::CenterOnPaper(double paperWidth, double paperHeight) {
  if (m_gab.IsEmpty()) {
    m_offsetX = m_offsetY = 0;
    return;
  }
  m_offsetX = (paperWidth - m_gab.Width() * m_scale) / 2;
  m_offsetY = (paperHeight - m_gab.Height() * m_scale) / 2;
}

// Takes over the list of pages but only borrows the tool, which must live as long as the view
// draws.
PrView::PrView(std::list<std::unique_ptr<DocInfo>> docs, OutColorType colorType, bool,
               double paperWidth, double paperHeight, bool, IDrawTool* tool)
    : m_docs(std::move(docs)),
      m_colorType(colorType),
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

// Drawing follows the new filter at once, but the extents in the list change only with UpdateGab.
void PrView::SetFilter(const GrFilter& filter, bool) { m_filter = filter; }

// Takes the extents anew with the filter in force, half a pen's width included. A page on which
// nothing passes the filter becomes empty and is then left out by draw.
void PrView::UpdateGab() {
  for (auto& info : m_docs)
    if (info->GetDoc())
      info->SetGab(info->GetDoc()->CalcDocumentVisibleGab(info->GetPage(), m_filter, true));
}

void PrView::Out(int, const LRect*, double originX, double originY, int, bool) {
  const double ppm = SyVariables::GetVars().pixelsPerMmX;
  draw(ppm, originX, originY * ppm);
}

// The resolution comes from the area's width alone and serves both directions: an area 2100 pixels
// wide for paper 210 wide gives 10 pixels a millimetre. The paper's lower edge lies on the area's
// bottom.
void PrView::PaintToGrDraw() {
  if (m_paperWidth <= 0)
    return;
  draw(double(m_area.right - m_area.left) / m_paperWidth, double(m_area.left), double(m_area.bottom));
}

// `left` and `bottom` are the page pixels of the paper's lower left corner. Pages without a
// document or with an empty extent are passed over, and the rest go out in list order.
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
    // Moves the extent's left edge to the offset: with left 10, offset 55, scale 1, 10 pixels a
    // millimetre and the paper at pixel 0 the shift is 450, so sheet x 10 lands on pixel 550,
    // which is 55 mm.
    place.Set(2, 0, left + (info->OffsetX() - info->GetGab().left * info->GetScale()) * ppm);
    place.Set(2, 1, bottom - (info->OffsetY() - info->GetGab().bottom * info->GetScale()) * ppm);
    // Has to come before DrawPage, which sends texts in sheet coordinates.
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

// Leaves the scale and the other paper settings as they were.
void ObjsOpt::SetScreenPenMode() { m_paper = false; }

ObjsOpt& GetObjsOpt() { return objsOpt(); }

// Fills the list with page indexes from 0, in rising order. `all` goes before `current`, and the
// range text is read only when neither is set. False means the range could not be read, and the
// list is then empty; true can also come with an empty list, when the pages named do not exist.
bool FillPageArray(BMPInitStruct& record, int pageCount, int currentPage, int firstPage, bool all,
                   bool current, const std::wstring& range, int oddEven) {
  record.numPageArr.clear();
  // A set sorts the pages and drops repeats: "3,1-2,2" gives 0, 1, 2.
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
      // The limit stops reading after a seventh significant digit, so the value cannot overflow. A
      // digit left over is neither a hyphen nor a comma and makes the range fail.
      while (i < range.size() && std::iswdigit(range[i]) && v < 1000000)
        v = v * 10 + (range[i++] - L'0');
      value = int(v);
      return true;
    };
    skip();
    // A range that is empty or only blanks is an error, not a request for no pages.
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
        // With a first page number of 0, "1" is index 0. Pages outside the document are passed
        // over without failing the range.
        const int index = p - 1 - firstPage;
        if (index >= 0 && index < pageCount)
          pages.insert(index);
      }
      if (i < range.size()) {
        if (range[i] != L',')
          return false;
        ++i;
        skip();
        // A comma must be followed by another number, so "1,2," is refused.
        if (i >= range.size())
          return false;
      }
    }
  }
  // The parity is that of the index, not the printed number: 1 keeps indexes 0, 2, 4, the first,
  // third and fifth pages, and 2 keeps those between.
  for (int p : pages)
    if (oddEven == 0 || (oddEven == 1 && p % 2 == 0) || (oddEven == 2 && p % 2 == 1))
      record.numPageArr.push_back(p);
  return true;
}

bool MakePageArray(BMPInitStruct& record, IfDocPreviewInfo* doc, const std::wstring& range, bool all,
                   bool current) {
  // Clears the list even without a document, so no pages of an earlier request remain.
  if (!doc) {
    record.numPageArr.clear();
    return false;
  }
  return FillPageArray(record, doc->GetPageCount(), record.curentPage, doc->GetFirstPageNumber(), all,
                       current, range, int(record.m_rangeIndex));
}

// `isoId` is the number of the ISO A size, 0 to 5, in upright millimetres. The multiplicity
// lengthens the short side before any swap, and values below 1 count as 1. Format 4 laid
// horizontally gives 297 by 210. For an unknown size the outputs are left untouched.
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

// Zero from IOSFileExists is the answer for a file that is there.
bool IsFileExist(const std::wstring& path) { return IOSFileExists(path) == 0; }

// Works on the path's text alone: "a/../b" and "b" give the same name, but links are not followed
// and the file need not exist. If no absolute path can be had, the given one is normalised as it
// stands.
std::wstring FileNameCompareInfo::MakeName(const std::wstring& path, int) {
  if (path.empty())
    return {};
  std::error_code error;
  const std::filesystem::path bytes(tvhost::text::pathBytes(path));
  const std::filesystem::path absolute = std::filesystem::absolute(bytes, error);
  return QVFileName::fromPath((error ? bytes : absolute).lexically_normal());
}

// The count is taken once, at the start; Get asks the application for its documents anew each
// time.
ItDocIterator::ItDocIterator() : m_count(GetTarvenApplication()->GetDocuments()->GetCount()) {}

tvapi::ITarvenDocumentPtr ItDocIterator::Get() const {
  return IsValid() ? GetTarvenApplication()->GetDocuments()->GetItem(m_index) : nullptr;
}

void SyFileObserver::Enable(bool on) {
  m_on = on;
  tvhost::LogEvent(std::string("file-observer on=") + (on ? "1" : "0"));
}

SyFileObserver& GetSyFileObserver() { return fileObserver(); }

// Sets the switch for the whole process, not for one filter.
void GrFilter::EnableUseLayerPrint(bool use) {
  useLayerPrint = use;
  tvhost::LogEvent(std::string("filter use-layer-print=") + (use ? "1" : "0"));
}

bool GrFilter::IsUseLayerPrint() { return useLayerPrint; }

// The host has no filter dialog to show: nobody confirms it.
bool RunFilterDialog(GrFilter&, tvapi::WindowHandle, bool) {
  // Logged so that the request can still be seen, as the filter is left unchanged.
  tvhost::LogEvent("filter-dialog");
  return false;
}
