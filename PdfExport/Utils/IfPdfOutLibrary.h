// The PDF output library: the plug-in's one gateway to the PDF writer. One
// object writes one PDF file; the caller draws in pixels of the page at the
// resolution given to AddPage, y growing downwards from the top-left corner.
#pragma once

#include <gmk/GkMatrix.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPoint.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkRect.h>
#include <tarven/FontParams.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class TarvenDocument;
class ViewProjection;

// Names of the exported document and of the PDF being written.
struct TAddPdfInfo {
  std::wstring sourceDocFileName;
  std::wstring outDocFileName;
};

// PDF/A conformance; the writer's levels, handed to it unchanged.
enum ePdfA_type : uint32_t {
  pdfA_Unused = 0,
  pdfA_1A = 1,
  pdfA_1B = 2,
  pdfA_2A = 3,
  pdfA_2B = 4,
  pdfA_2U = 5,
  pdfA_3A = 6,
  pdfA_3B = 7,
  pdfA_3U = 8,
};

// A colour word 0x00BBGGRR.
using COLORREF = uint32_t;

// Windows' bitmap header on this platform's type widths.
struct BITMAPINFOHEADER {
  int biSize = 0;
  int64_t biWidth = 0;
  int64_t biHeight = 0;
  short biPlanes = 1;
  short biBitCount = 32;
  int biCompression = 0;
  int biSizeImage = 0;
  int64_t biXPelsPerMeter = 0;
  int64_t biYPelsPerMeter = 0;
  int biClrUsed = 0;
  int biClrImportant = 0;
};
struct RGBQUAD {
  uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

class IfPdfOutLibrary {
 public:
  // One watermark string of the settings file, tokens replaced.
  struct TInitStringItem {
    std::wstring strValue_;
    bool onlyFirstPage_ = false;
    std::shared_ptr<GkPlacement> place_ = std::make_shared<GkPlacement>();
    uint32_t corner_ = 0;
    std::shared_ptr<tfont::FontParams> font_ = std::make_shared<tfont::FontParams>();
    COLORREF color_ = 0;
  };
  using StringItems = std::list<std::shared_ptr<TInitStringItem>>;

  virtual ~IfPdfOutLibrary() = default;
  virtual bool AddPage(double w, double h, int dpi) = 0;
  virtual bool SetTarvenAttribute(TarvenDocument* doc, ePdfA_type pdfAType) = 0;
  virtual bool SaveU(const wchar_t* fileName) = 0;
  // The same into a file already open, through a duplicate of the
  // descriptor (which stays the caller's).
  virtual bool SaveTo(int descriptor) = 0;
  // The system's error number of a save that failed writing the file (a
  // full disk); 0 after a save that wrote it or failed otherwise.
  virtual int SaveError() const { return 0; }
  virtual bool SetRGBStroke(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual bool SetRGBFill(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual bool SetLineWidth(int width) = 0;
  virtual bool SetDash(int penStyle) = 0;
  virtual bool LineTo(int64_t x, int64_t y, std::vector<GkRect>& rects) = 0;
  virtual bool MoveTo(int64_t x, int64_t y, int64_t* old_x = nullptr,
                      int64_t* old_y = nullptr) = 0;
  virtual bool Ellipse(int x, int y, int w2, int h2) = 0;
  virtual bool Rectangle(int left, int bottom, int width, int height) = 0;
  virtual bool OutText(const wchar_t* fontName, const wchar_t* nameReal, const wchar_t* pFaceName,
                       double fontHeight, bool italic, bool bold, double fontWidth, bool embed,
                       GkMatrix& m1, const wchar_t* str, int count) = 0;
  virtual bool FillPolygons(std::vector<std::vector<GkCartPoint>>& polygons, uint8_t r,
                            uint8_t g, uint8_t b) = 0;
  virtual bool Draw32bppImage(int nXOriginDest, int nYOriginDest, int nWidthDest,
                              int nHeightDest, const BITMAPINFO& bi, uint8_t* bits,
                              bool isClipping) = 0;
  // Embeds the U3D file (UTF-8 name) as a 3D annotation over the whole
  // current page with its named views; false for a null name.
  virtual bool DrawU3DImage(const ViewProjection* vp, double vpScaler, const GkCartPoint3D& vpShift,
                            const GkCube& cube, const char* filename, COLORREF bkColor) = 0;
  virtual StringItems GetStringsFromIni() = 0;
  // The subpaths as one path, filled by the even-odd rule and stroked in
  // the fill colour: its holes stay open and no edge joins two of its
  // contours. Prescaled in place, as FillPolygons does.
  virtual bool FillEvenOddPath(std::vector<std::vector<GkCartPoint>>& subpaths, uint8_t r, uint8_t g,
                               uint8_t b) = 0;

  // A new library for one PDF file; never null (a document that could not be
  // made shows in every later call).
  static IfPdfOutLibrary* Create(const TAddPdfInfo& addInfo);
};
