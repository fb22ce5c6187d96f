// The output library on the plug-in's PDF writer: pages in prescaled page
// pixels, pens and colours sent once, lines clipped to rectangles, text in
// TrueType fonts found through fontconfig, bitmaps, watermark strings and
// document attributes.
#pragma once

#include "Utils/IfPdfOutLibrary.h"

#include <QV/PDFW/pdfw.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One font file loaded into the document.
struct PdfLoadedFontDescr {
  std::wstring fontName;  // the styled name it was sought under
  const char* pdfwFontName = nullptr;
  std::wstring fontFile;
  int fontIndex = -1;
};

// One writer font by name, style and encoder.
struct PfdFontDescr {
  std::wstring m_fontName;
  bool m_italic = false;
  bool m_bold = false;
  PDFW_Font pdfwFont = nullptr;
  const char* encoderName = nullptr;
  virtual ~PfdFontDescr() = default;
};

class PdfOutLibraryPDFW : public IfPdfOutLibrary {
 public:
  explicit PdfOutLibraryPDFW(const TAddPdfInfo& addInfo);
  ~PdfOutLibraryPDFW() override;
  PdfOutLibraryPDFW(const PdfOutLibraryPDFW&) = delete;
  PdfOutLibraryPDFW& operator=(const PdfOutLibraryPDFW&) = delete;

  bool AddPage(double w, double h, int dpi) override;
  bool SetTarvenAttribute(TarvenDocument* doc, ePdfA_type pdfAType) override;
  bool SaveU(const wchar_t* fileName) override;
  bool SaveTo(int descriptor) override;
  int SaveError() const override { return saveError; }
  bool SetRGBStroke(uint8_t red, uint8_t green, uint8_t blue) override;
  bool SetRGBFill(uint8_t red, uint8_t green, uint8_t blue) override;
  bool SetLineWidth(int width) override;
  bool SetDash(int penStyle) override;
  bool LineTo(int64_t x, int64_t y, std::vector<GkRect>& rects) override;
  bool MoveTo(int64_t x, int64_t y, int64_t* old_x = nullptr, int64_t* old_y = nullptr) override;
  bool Ellipse(int x, int y, int w2, int h2) override;
  bool Rectangle(int left, int bottom, int width, int height) override;
  bool OutText(const wchar_t* fontName, const wchar_t* nameReal, const wchar_t* pFaceName,
               double fontHeight, bool italic, bool bold, double fontWidth, bool embed,
               GkMatrix& m1, const wchar_t* str, int count) override;
  bool FillPolygons(std::vector<std::vector<GkCartPoint>>& polygons, uint8_t r, uint8_t g,
                    uint8_t b) override;
  bool Draw32bppImage(int nXOriginDest, int nYOriginDest, int nWidthDest, int nHeightDest,
                      const BITMAPINFO& bi, uint8_t* bits, bool isClipping) override;
  bool DrawU3DImage(const ViewProjection* vp, double vpScaler, const GkCartPoint3D& vpShift, const GkCube& cube,
                    const char* filename, COLORREF bkColor) override;
  StringItems GetStringsFromIni() override;
  bool FillEvenOddPath(std::vector<std::vector<GkCartPoint>>& subpaths, uint8_t r, uint8_t g, uint8_t b) override;

  PDFW_Font FindFont(const std::wstring& fontName, bool italic, bool bold,
                     const char* encoderName, bool embed);
  const char* FindFontFileName(const std::wstring& fontName, bool italic, bool bold, bool embed);
  // `sizeFactor` makes up for a text size the writer would refuse.
  bool PutChar(const char* text, const GkMatrix& m1, double fontHeight, bool italic, bool bold,
               double fontWidth, double sizeFactor = 1);
  void SetDocAttribute(const std::wstring& txt, const std::wstring& typeName);
  void SetDocAttribute(const std::wstring& txt, PDFW_InfoType type);

  bool LineToInternal(int64_t x, int64_t y);
  bool MoveToInternal(int64_t x, int64_t y);
  void clearCachedParams();

  // For tests and the drawing tool: the writer's document and page, the
  // current point and the prescale factor of the page.
  PDFW_Doc Document() const { return pdf; }
  PDFW_Page Page() const { return page; }
  int64_t CurrentX() const { return curPosX; }
  int64_t CurrentY() const { return curPosY; }
  int Prescaler() const { return prescaler; }
  std::size_t LoadedFontCount() const { return loadedFonts.size(); }
  std::size_t CachedFontCount() const { return cachedFonts.size(); }
  // The PDF/A level the document claims (after the B-level mapping).
  PDFW_PDFAType ClaimedPdfA() const;

 private:
  template <class T>
  T PrescaleXY(T value) const {
    return prescaler > 1 ? value / prescaler : value;
  }
  // A caught writer error leaves the document usable for what follows.
  void recover();
  // Keeps the system's error number of a file the save could not write.
  void noteFileError(int lastError);
  // Writes the document with `write` and starts a new one; false when
  // there is none or the write fails.
  bool save(const std::function<PDFW_STATUS(PDFW_Doc)>& write);
  void newDocumentState();
  void readWatermarks(const TAddPdfInfo& addInfo);
  // Fills in the colour with the fill pens, the page's own colours and
  // round pens back afterwards; `draw` writes the paths.
  bool fillWith(uint8_t r, uint8_t g, uint8_t b, const std::function<void()>& draw);
  // The polygon prescaled in place and written as one closed subpath.
  void closedSubpath(std::vector<GkCartPoint>& polygon);

  PDFW_Doc pdf = nullptr;
  PDFW_Page page = nullptr;
  int saveError = 0;
  int64_t curPosX = -1000, curPosY = -1000;
  uint16_t fillRed = 0xFFFF, fillGreen = 0xFFFF, fillBlue = 0xFFFF;
  uint16_t strokeRed = 0xFFFF, strokeGreen = 0xFFFF, strokeBlue = 0xFFFF;
  int curPenStyle = 0xFFFF;
  int prescaler = 1;
  std::vector<std::unique_ptr<PdfLoadedFontDescr>> loadedFonts;
  std::vector<std::unique_ptr<PfdFontDescr>> cachedFonts;
  StringItems stringsFromIni;
  // PDF/A conformance and its output intent are written once per document.
  bool pdfaWritten = false;
};

namespace PdfOutDetail {
// The text of the writer error handler's exception.
std::string ErrorText(PDFW_STATUS error_no, PDFW_STATUS detail_no);
// The handler installed in every document: it throws std::runtime_error.
void ErrorHandler(PDFW_STATUS error_no, PDFW_STATUS detail_no, void* user_data);
// The code point written for `uc` in the font `fontName`; a character-set
// suffix (" CYR", " CE", ...) is cut from `fontName`, the caller's copy.
char32_t ConvertCharFromUnicode(std::wstring& fontName, char32_t uc);
}  // namespace PdfOutDetail
