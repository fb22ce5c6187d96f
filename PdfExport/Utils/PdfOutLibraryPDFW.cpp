// The output library's document, pages, pens, simple primitives, clipped
// lines and saving.
#include "Utils/PdfOutLibraryPDFW.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace {

// Largest page side in pixels the writer's coordinates take without loss,
// and in points the file may declare.
constexpr double kMaxPagePixels = 32767;
// 14400 points are 200 inches at 72 points an inch.
constexpr float kMaxPagePoints = 14400;
// The writer's largest user unit.
constexpr int kMaxUserUnit = 32;
// Line widths closer than this to the current one are not written again.
constexpr float kLineWidthEps = 0.01f;
// Clip rectangles are enlarged so that lines on their edges stay whole.
constexpr double kClipEnlarge = 0.1;

// Page user units came with PDF 1.6. The version is only ever raised, and it has to be raised
// again for each new document.
void raiseVersion(PDFW_Doc pdf) {
  if (PDFW_Doc_Validate(pdf) && pdf->pdf_version < PDFW_VER_16)
    PDFW_Doc_RequireVersion(pdf, PDFW_VER_16);
}

}  // namespace

namespace PdfOutDetail {

// Both numbers are printed in hexadecimal, though only the first carries the prefix: 0x1017 and 0
// give "code: 0x1017 detail: 0".
std::string ErrorText(PDFW_STATUS error_no, PDFW_STATUS detail_no) {
  char text[96];
  std::snprintf(text, sizeof text, "pdfwlib error (code: 0x%lx detail: %lx).",
                static_cast<unsigned long>(error_no), static_cast<unsigned long>(detail_no));
  return text;
}

// Writer errors leave the call as exceptions, which is why the drawing methods catch them and call
// recover. Many calls also return a status, and a non-zero one is treated as a refusal.
void ErrorHandler(PDFW_STATUS error_no, PDFW_STATUS detail_no, void*) {
  throw std::runtime_error(ErrorText(error_no, detail_no));
}

}  // namespace PdfOutDetail

// The caller owns the new object. It is returned even when no document could be created; saving
// then fails.
IfPdfOutLibrary* IfPdfOutLibrary::Create(const TAddPdfInfo& addInfo) {
  return new PdfOutLibraryPDFW(addInfo);
}

// Writer errors do not leave the constructor. Without a document `pdf` stays null and the
// watermark strings are not read.
PdfOutLibraryPDFW::PdfOutLibraryPDFW(const TAddPdfInfo& addInfo) {
  try {
    pdf = PDFW_New(&PdfOutDetail::ErrorHandler, nullptr);
  } catch (const std::exception&) {
    pdf = nullptr;
  }
  if (!pdf)
    return;
  try {
    PDFW_UseUTFEncodings(pdf);
    raiseVersion(pdf);
    prescaler = 1;
    PDFW_SetCompressionMode(pdf, 15);
  } catch (const std::exception&) {
    recover();
  }
  clearCachedParams();
  curPenStyle = 0xFFFF;
  readWatermarks(addInfo);
}

PdfOutLibraryPDFW::~PdfOutLibraryPDFW() {
  // An exception leaving a destructor would end the program, so it stops here.
  try {
    PDFW_Free(pdf);
  } catch (const std::exception&) {
  }
  stringsFromIni.clear();
  loadedFonts.clear();
  cachedFonts.clear();
}

// Has to run before recover, which resets the error read here. Errors other than file errors leave
// saveError as it is.
void PdfOutLibraryPDFW::noteFileError(int lastError) {
  if (!PDFW_Doc_Validate(pdf))
    return;
  const PDFW_STATUS code = PDFW_GetError(pdf);
  if (code != PDFW_ERR_FILE_IO && code != PDFW_ERR_FILE_OPEN)
    return;
  // The detail is the system's error number where the writer has one (an
  // open, a close), else the stream's error mark: then the number the
  // failed write left.
  const int detail = static_cast<int>(PDFW_GetErrorDetail(pdf));
  // A detail of 13 is kept as it is; a detail of 1 with errno 28 gives 28; with errno 0 it gives
  // EIO. A file error is thus never reported as 0.
  saveError = detail > 1 ? detail : lastError != 0 ? lastError : EIO;
}

void PdfOutLibraryPDFW::recover() {
  if (PDFW_Doc_Validate(pdf))
    PDFW_ResetError(pdf);
}

// 0xFFFF equals no 8-bit colour value, so the next SetRGBStroke and SetRGBFill are sent to the
// writer whatever they ask for. That is needed because a new page starts with its own graphics
// state.
void PdfOutLibraryPDFW::clearCachedParams() {
  fillRed = fillGreen = fillBlue = 0xFFFF;
  strokeRed = strokeGreen = strokeBlue = 0xFFFF;
  curPosX = curPosY = -1000;
}

// Sets the prescaler that the drawing methods divide by until the next page, and maps page pixels
// to points. On failure the whole document is given up, not just the page, so a later save returns
// false.
bool PdfOutLibraryPDFW::AddPage(double w, double h, int dpi) {
  clearCachedParams();
  prescaler = 1;
  if (w > kMaxPagePixels || h > kMaxPagePixels) {
    // Finds the smallest whole divisor that fits both sides. A width of 100000 gives 50000, then
    // 33333.3, then 25000, so k is 4.
    int k = 2;
    while (w / k > kMaxPagePixels || h / k > kMaxPagePixels)
      ++k;
    prescaler = k;
    w /= k;
    h /= k;
  }
  try {
    page = PDFW_AddPage(pdf);
    if (!page)
      throw std::runtime_error("no page");
    float s = 72.0f / static_cast<float>(dpi);
    // At 72 dpi a width of 20000 would make 20000 points, so s drops from 1 to 0.72. The height is
    // then tested with the reduced s, and as one scale serves both axes the proportions stay.
    if (s * w > kMaxPagePoints)
      s = kMaxPagePoints / static_cast<float>(w);
    if (s * h > kMaxPagePoints)
      s = kMaxPagePoints / static_cast<float>(h);
    // The product may pass the limit by a rounding step.
    const float width = std::min(s * static_cast<float>(w), kMaxPagePoints);
    const float height = std::min(s * static_cast<float>(h), kMaxPagePoints);
    // The matrix turns the y axis over: pixel (x, y) lands at (s * x, height - s * y), so y = 0 is
    // the top edge of the page.
    if (PDFW_Page_SetWidth(page, width) || PDFW_Page_SetHeight(page, height) ||
        PDFW_Page_Concat(page, s, 0, 0, -s, 0, height))
      throw std::runtime_error("page refused");
    // The user unit gives back the size the prescaler took away: with a prescaler of 4 one unit
    // counts as 4/72 inch. Beyond the largest unit the page comes out smaller.
    if (prescaler != 1 &&
        PDFW_Page_UserUnit(page, static_cast<PDFW_REAL>(std::min(prescaler, kMaxUserUnit))))
      throw std::runtime_error("user unit refused");
    // fillWith sets other ends and joins and goes back to exactly these, so the two places must
    // agree.
    if (PDFW_Page_SetLineCap(page, PDFW_ROUND_END) || PDFW_Page_SetLineJoin(page, PDFW_ROUND_JOIN))
      throw std::runtime_error("line style refused");
  } catch (const std::exception&) {
    try {
      PDFW_Free(pdf);
    } catch (const std::exception&) {
    }
    // With the document null, save refuses to write rather than leave out the missing page.
    pdf = nullptr;
    page = nullptr;
    return false;
  }
  return true;
}

bool PdfOutLibraryPDFW::SaveU(const wchar_t* fileName) {
  return save([fileName](PDFW_Doc doc) { return PDFW_SaveToFileU(doc, fileName); });
}

bool PdfOutLibraryPDFW::SaveTo(int descriptor) {
  return save([descriptor](PDFW_Doc doc) { return PDFW_SaveToFileFd(doc, descriptor); });
}

bool PdfOutLibraryPDFW::save(const std::function<PDFW_STATUS(PDFW_Doc)>& write) {
  // SaveError then speaks of this call alone; it stays 0 when there is no document.
  saveError = 0;
  // Without a document (creation or a page failed) there is nothing to save:
  // the caller must not take the export for written.
  if (!PDFW_Doc_Validate(pdf))
    return false;
  try {
    if (write(pdf) != 0) {
      // errno is read at once, before another call can change it, and the writer's error is noted
      // before recover clears it.
      noteFileError(errno);
      recover();
      return false;
    }
    // A written document is replaced by an empty one, so the object can be used for another
    // export. AddPage has to come before any further drawing.
    PDFW_FreeDocAll(pdf);
    PDFW_NewDoc(pdf);
    raiseVersion(pdf);
  } catch (const std::exception&) {
    noteFileError(errno);
    recover();
    return false;
  }
  // The page and the cached fonts belong to the freed document and must not be used again.
  // Clearing pdfaWritten lets the next document get its own conformance and output intent.
  page = nullptr;
  pdfaWritten = false;
  clearCachedParams();
  loadedFonts.clear();
  cachedFonts.clear();
  return true;
}

// The colour is remembered only after the writer took it, so a refused one is sent again next
// time. Components go from 0..255 to 0..1: 51 becomes 0.2.
bool PdfOutLibraryPDFW::SetRGBStroke(uint8_t red, uint8_t green, uint8_t blue) {
  if (red == strokeRed && green == strokeGreen && blue == strokeBlue)
    return true;
  try {
    if (PDFW_Page_SetRGBStroke(page, red / 255.0f, green / 255.0f, blue / 255.0f) != 0)
      return false;
  } catch (const std::exception&) {
    recover();
    return false;
  }
  strokeRed = red;
  strokeGreen = green;
  strokeBlue = blue;
  return true;
}

bool PdfOutLibraryPDFW::SetRGBFill(uint8_t red, uint8_t green, uint8_t blue) {
  if (red == fillRed && green == fillGreen && blue == fillBlue)
    return true;
  try {
    if (PDFW_Page_SetRGBFill(page, red / 255.0f, green / 255.0f, blue / 255.0f) != 0)
      return false;
  } catch (const std::exception&) {
    recover();
    return false;
  }
  fillRed = red;
  fillGreen = green;
  fillBlue = blue;
  return true;
}

// The width is divided as a float, unlike integer coordinates: 3 on a page with prescaler 2 gives
// 1.5. It is compared with the page's own width, not a remembered one, because fillWith leaves its
// width of 1.1 behind.
bool PdfOutLibraryPDFW::SetLineWidth(int width) {
  if (!page)
    return true;
  const float w = static_cast<float>(width) / static_cast<float>(std::max(prescaler, 1));
  try {
    if (std::fabs(w - PDFW_Page_GetLineWidth(page)) > kLineWidthEps)
      PDFW_Page_SetLineWidth(page, w);
  } catch (const std::exception&) {
    recover();
  }
  return true;
}

// Styles 0 to 4 are accepted; others return false and change nothing. Style 0 has no entries and
// passes a null pattern, a solid line. Style 3 takes four entries: 1 on, 5 off, 1 on, 1 off.
bool PdfOutLibraryPDFW::SetDash(int penStyle) {
  if (penStyle == curPenStyle)
    return true;
  static const PDFW_UINT16 kPatterns[5][6] = {
      {0}, {5, 5}, {1, 1}, {1, 5, 1, 1}, {1, 5, 1, 1, 1, 1}};
  static const PDFW_UINT kEntries[5] = {0, 2, 2, 4, 6};
  if (penStyle < 0 || penStyle > 4)
    return false;
  try {
    const PDFW_UINT n = kEntries[penStyle];
    if (PDFW_Page_SetDash(page, n ? kPatterns[penStyle] : nullptr, n, 0) != 0)
      return false;
  } catch (const std::exception&) {
    recover();
    return false;
  }
  curPenStyle = penStyle;
  return true;
}

// The former point is handed out before it is replaced, in prescaled units: after a move to 100 on
// a page with prescaler 2 it reads 50.
bool PdfOutLibraryPDFW::MoveTo(int64_t x, int64_t y, int64_t* old_x, int64_t* old_y) {
  x = PrescaleXY(x);
  y = PrescaleXY(y);
  if (old_x)
    *old_x = curPosX;
  if (old_y)
    *old_y = curPosY;
  return MoveToInternal(x, y);
}

// Only remembers the point, already prescaled. LineToInternal writes the real move when there is a
// segment to draw.
bool PdfOutLibraryPDFW::MoveToInternal(int64_t x, int64_t y) {
  curPosX = x;
  curPosY = y;
  return true;
}

// Expects prescaled coordinates. The current point advances before the writer is called, so it
// stands at the new end even when the segment is refused. Each segment is a path of its own.
bool PdfOutLibraryPDFW::LineToInternal(int64_t x, int64_t y) {
  const int64_t fromX = curPosX, fromY = curPosY;
  curPosX = x;
  curPosY = y;
  try {
    // An open segment is stroked as it stands: closing it would run back
    // over the line.
    if (PDFW_Page_MoveTo(page, static_cast<float>(fromX), static_cast<float>(fromY)) ||
        PDFW_Page_LineTo(page, static_cast<float>(x), static_cast<float>(y)) ||
        PDFW_Page_Stroke(page))
      return false;
  } catch (const std::exception&) {
    recover();
    return false;
  }
  return true;
}

// Each argument is divided as an integer, so 7 with prescaler 2 becomes 3. The path is stroked
// only if the writer accepted it.
bool PdfOutLibraryPDFW::Ellipse(int x, int y, int w2, int h2) {
  try {
    return PDFW_Page_Ellipse(page, static_cast<float>(PrescaleXY(x)),
                             static_cast<float>(PrescaleXY(y)), static_cast<float>(PrescaleXY(w2)),
                             static_cast<float>(PrescaleXY(h2))) == 0 &&
           PDFW_Page_ClosePathStroke(page) == 0;
  } catch (const std::exception&) {
    recover();
    return false;
  }
}

bool PdfOutLibraryPDFW::Rectangle(int left, int bottom, int width, int height) {
  try {
    return PDFW_Page_Rectangle(page, static_cast<float>(PrescaleXY(left)),
                               static_cast<float>(PrescaleXY(bottom)),
                               static_cast<float>(PrescaleXY(width)),
                               static_cast<float>(PrescaleXY(height))) == 0 &&
           PDFW_Page_ClosePathStroke(page) == 0;
  } catch (const std::exception&) {
    recover();
    return false;
  }
}

// Colours are read from the page and put back there directly, so the values remembered by
// SetRGBFill and SetRGBStroke still match afterwards. Stroking the outline 1.1 wide in the fill
// colour extends each shape by 0.55 units.
bool PdfOutLibraryPDFW::fillWith(uint8_t r, uint8_t g, uint8_t b, const std::function<void()>& draw) {
  try {
    const PDFW_RGBColor fill = PDFW_Page_GetRGBFill(page);
    const PDFW_RGBColor stroke = PDFW_Page_GetRGBStroke(page);
    PDFW_Page_SetRGBFill(page, r / 255.0f, g / 255.0f, b / 255.0f);
    PDFW_Page_SetRGBStroke(page, r / 255.0f, g / 255.0f, b / 255.0f);
    PDFW_Page_SetLineWidth(page, 1.1f);
    PDFW_Page_SetLineCap(page, PDFW_BUTT_END);
    PDFW_Page_SetLineJoin(page, PDFW_BEVEL_JOIN);
    draw();
    PDFW_Page_SetRGBFill(page, fill.r, fill.g, fill.b);
    PDFW_Page_SetRGBStroke(page, stroke.r, stroke.g, stroke.b);
    PDFW_Page_SetLineCap(page, PDFW_ROUND_END);
    PDFW_Page_SetLineJoin(page, PDFW_ROUND_JOIN);
  } catch (const std::exception&) {
    recover();
    return false;
  }
  return true;
}

// The polygon must not be empty. Its points are changed for the caller too, so passing the same
// polygon again on a prescaled page would divide it twice.
void PdfOutLibraryPDFW::closedSubpath(std::vector<GkCartPoint>& polygon) {
  for (GkCartPoint& p : polygon) {
    p.x = PrescaleXY(p.x);
    p.y = PrescaleXY(p.y);
  }
  PDFW_Page_MoveTo(page, static_cast<float>(polygon[0].x), static_cast<float>(polygon[0].y));
  for (std::size_t i = 1; i < polygon.size(); ++i)
    PDFW_Page_LineTo(page, static_cast<float>(polygon[i].x), static_cast<float>(polygon[i].y));
  PDFW_Page_ClosePath(page);
}

// Each polygon is painted by itself, so one lying inside another covers it and cuts no hole. An
// empty list succeeds without touching the page.
bool PdfOutLibraryPDFW::FillPolygons(std::vector<std::vector<GkCartPoint>>& polygons, uint8_t r,
                                     uint8_t g, uint8_t b) {
  if (polygons.empty())
    return true;
  return fillWith(r, g, b, [&] {
    for (std::vector<GkCartPoint>& polygon : polygons) {
      if (polygon.empty())
        continue;
      closedSubpath(polygon);
      PDFW_Page_FillStroke(page);
    }
  });
}

bool PdfOutLibraryPDFW::FillEvenOddPath(std::vector<std::vector<GkCartPoint>>& subpaths, uint8_t r, uint8_t g,
                                        uint8_t b) {
  // Without a single point there is no path to paint, so the pens are left alone as well.
  const bool any = std::any_of(subpaths.begin(), subpaths.end(),
                               [](const std::vector<GkCartPoint>& subpath) { return !subpath.empty(); });
  if (!any)
    return true;
  return fillWith(r, g, b, [&] {
    for (std::vector<GkCartPoint>& subpath : subpaths)
      if (!subpath.empty())
        closedSubpath(subpath);
    // One paint for all subpaths together: a point inside two nested outlines is counted twice and
    // stays empty, which makes the hole.
    PDFW_Page_EofillStroke(page);
  });
}

// `rects` are the clip rectangles in unscaled page pixels; none means no clipping. On a prescaled
// page they are divided in place, so the caller's values must not be reused for another line.
// However much is drawn, the current point ends at (x, y), so a polyline goes on from its true
// corner.
bool PdfOutLibraryPDFW::LineTo(int64_t x, int64_t y, std::vector<GkRect>& rects) {
  x = PrescaleXY(x);
  y = PrescaleXY(y);
  if (rects.empty()) {
    // The writer holds no coordinate beyond its largest real: a segment
    // reaching past it is cut there, keeping its direction, rather than
    // each end pinned coordinate by coordinate.
    const double limit = double(PDFW_LIMIT_MAX_REAL);
    const double x0 = double(curPosX), y0 = double(curPosY), dx = double(x) - x0, dy = double(y) - y0;
    if (std::max({std::fabs(x0), std::fabs(y0), std::fabs(double(x)), std::fabs(double(y))}) <= limit)
      return LineToInternal(x, y);
    double t0 = 0, t1 = 1;
    // One p and q for each side: left, right, bottom, top. The line meets a side at t = q / p; a
    // negative p means it enters there, a positive one that it leaves. From x0 = 0 with dx four
    // times the limit, the right side gives t1 = 0.25.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + limit, limit - x0, y0 + limit, limit - y0};
    for (int i = 0; i < 4; ++i) {
      // Parallel to this side: if the line lies outside, t1 = -1 makes the range empty, since t0
      // is never below 0.
      if (p[i] == 0) {
        if (q[i] < 0)
          t1 = -1;
      } else if (p[i] < 0) {
        t0 = std::max(t0, q[i] / p[i]);
      } else {
        t1 = std::min(t1, q[i] / p[i]);
      }
    }
    if (t0 < t1) {
      MoveToInternal(static_cast<int64_t>(x0 + dx * t0), static_cast<int64_t>(y0 + dy * t0));
      LineToInternal(static_cast<int64_t>(x0 + dx * t1), static_cast<int64_t>(y0 + dy * t1));
    }
    // The point remembered is the uncut end, so the next segment keeps its direction.
    MoveToInternal(x, y);
    return true;
  }

  const double x0 = static_cast<double>(curPosX), y0 = static_cast<double>(curPosY);
  const double x1 = static_cast<double>(x), y1 = static_cast<double>(y);
  const double dx = x1 - x0, dy = y1 - y0;
  // A segment of no length draws nothing and leaves the current point.
  if (dx == 0 && dy == 0)
    return true;
  // The segment's bounding box, with its corners in order whichever way the line runs.
  const GkRect box(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));

  // The pieces of the segment inside each rectangle, as parameter ranges
  // along it; their union is drawn, whatever shape the rectangles make.
  std::vector<std::pair<double, double>> pieces;
  for (GkRect& r : rects) {
    if (prescaler > 1) {
      r.left /= prescaler;
      r.bottom /= prescaler;
      r.right /= prescaler;
      r.top /= prescaler;
    }
    // Rectangles may come with swapped sides: left 10 and right 0 become -0.1 to 10.1. The margin
    // also gives a rectangle of no height some area.
    const GkRect e(std::min(r.left, r.right) - kClipEnlarge,
                   std::min(r.bottom, r.top) - kClipEnlarge,
                   std::max(r.left, r.right) + kClipEnlarge, std::max(r.bottom, r.top) + kClipEnlarge);
    // A segment wholly inside one rectangle needs no pieces, and the remaining rectangles cannot
    // add to it.
    if (e.Intersect(box) == rp_SecondInside)
      return LineToInternal(x, y);
    double t0 = 0, t1 = 1;
    bool inside = true;
    const double p[4] = {-dx, dx, -dy, dy};
    // For a line from (0, 0) to (100, 0) and a rectangle from 20 to 50 in x with y = 0 inside it,
    // t0 is 0.199 and t1 is 0.501; the piece is drawn from 19 to 50 once the fractions are
    // dropped.
    const double q[4] = {x0 - e.left, e.right - x0, y0 - e.bottom, e.top - y0};
    for (int i = 0; i < 4 && inside; ++i) {
      if (p[i] == 0) {
        inside = q[i] >= 0;
      } else {
        const double t = q[i] / p[i];
        if (p[i] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
      }
    }
    // Ranges of no length, where the line only touches a corner, are left out.
    if (inside && t0 < t1)
      pieces.emplace_back(t0, t1);
  }
  // Sorted by start, a piece can only overlap the last merged one. (0.1, 0.4), (0.3, 0.6) and
  // (0.8, 0.9) become (0.1, 0.6) and (0.8, 0.9), so no stretch is stroked twice.
  std::sort(pieces.begin(), pieces.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& piece : pieces) {
    if (!merged.empty() && piece.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, piece.second);
    else
      merged.push_back(piece);
  }
  for (const auto& [t0, t1] : merged) {
    // Both ends are computed from the saved x0 and y0, not from the current point, which these
    // calls move.
    MoveToInternal(static_cast<int64_t>(x0 + dx * t0), static_cast<int64_t>(y0 + dy * t0));
    LineToInternal(static_cast<int64_t>(x0 + dx * t1), static_cast<int64_t>(y0 + dy * t1));
  }
  MoveToInternal(x, y);
  return true;
}

// Returns a copy. The strings belong to the object, not to one document: save does not clear them.
IfPdfOutLibrary::StringItems PdfOutLibraryPDFW::GetStringsFromIni() { return stringsFromIni; }
