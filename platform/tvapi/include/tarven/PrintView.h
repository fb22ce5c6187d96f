// Tarven's page output: the host of an open document as page output sees it
// (type code, pages, extents), the print view that draws pages of a
// document onto a drawing tool in page pixels, the object options' pen
// modes, page lists, sheet sizes, unique names in a folder, the walk over
// open documents and the export device that page output drives.
#pragma once

#include <tarven/DrawTool.h>
#include <tarven/RasterOutput.h>
#include <tarven/TarvenDocument.h>

#include <tvapi/Documents.h>

#include <gmk/GkPlacement.h>
#include <gmk/GkRect.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The view projection of a document window; the host opens no windows, so
// every projection it hands around is null. A model's view carries its
// placement (the viewer's x and y axes in model coordinates) and a display
// mode with its flags.
class ViewProjection {
 public:
  GkPlacement3D placement;
  int displayMode = 0;
  unsigned flags = 0;
};

// What page output knows of an open document: made once per document (on
// first asking) and gone with it. A document's pages are its views, in the
// order they were made (at least one page: a document without a view has
// one empty page).
class IfDocPreviewInfo {
 public:
  virtual ~IfDocPreviewInfo() = default;
  // 1 sheet (drawing), 2 fragment, 3 parts list.
  virtual int GetDocType() const = 0;
  virtual std::wstring GetFileName() const = 0;
  // The pages as the document last laid them out (RecalcPages).
  virtual int GetPageCount() const = 0;
  // Lays the document's pages out anew, as a document that changed since
  // needs before its pages are counted.
  virtual void RecalcPages() {}
  // The extents page output works with, which the document keeps for its
  // page layout; GetExportGabarit answers them (empty until handed).
  virtual void SetExportGabarit(const GkRect&) {}
  virtual GkRect GetExportGabarit() const { return GkRect(); }
  virtual int GetFirstPageNumber() const = 0;
  // 0-based; set by the host's side (tvhost::SetCurrentPage).
  virtual int GetCurrentPage() const = 0;
  // Millimetres of the sheet: what the page draws, without pens.
  virtual GkRect GetDocumentGabarit(const GrFilter& filter, int page, const ViewProjection* vp) const = 0;
  // The same, only of visible objects; `withPens` grows it by half the widest pen.
  virtual GkRect CalcDocumentVisibleGab(int page, const GrFilter& filter, bool withPens) const = 0;
  virtual void SetDirtyGabarit(bool dirty) = 0;
  virtual bool IsGraphic() const = 0;
  virtual TarvenDocument& GetTarvenDocument() = 0;
  virtual tvapi::ITarvenDocumentPtr GetApiDocument() const = 0;
  // Draws the page's objects onto the tool: `toPixels` maps sheet
  // millimetres to page pixels, `scale` is pixels per millimetre of text.
  virtual void DrawPage(IDrawTool& tool, int page, const GkMatrix& toPixels, double scale,
                        OutColorType colorType, const GrFilter& filter) const = 0;
  // Tarven's paper pens while pages are output.
  virtual void setPaperPenMode(double scale, bool blackWhite, bool onlyThin) = 0;
  virtual void setScreenPenMode() = 0;
  virtual bool IsPaperPenMode() const = 0;
};

// The host of a document; null for null.
IfDocPreviewInfo* GetDocHost(const tvapi::ITarvenDocumentPtr& document);
// The host whose TarvenDocument this is, or null.
IfDocPreviewInfo* FindDocHost(const TarvenDocument* document);
// The active document's host and TarvenDocument; null without one.
IfDocPreviewInfo* GetActiveDocHost();
TarvenDocument* GetActiveTarvenDocument();
// The widest pen of the system or of the document, micrometres.
double GetMaxWidthOfSystemOrDocumentPenEx(bool withSystem, bool onlyThinLine,
                                          const IfDocPreviewInfo* doc);

// One document on a print view: the page, its extents and where it lies on
// the paper.
class DocInfo {
 public:
  DocInfo(IfDocPreviewInfo* doc, const ViewProjection* vp, int page, const GkRect& gab, double scale,
          const std::wstring& name, const GkRect* second, int firstPage);
  IfDocPreviewInfo* GetDoc() const { return m_doc; }
  int GetPage() const { return m_page; }
  const GkRect& GetGab() const { return m_gab; }
  void SetGab(const GkRect& gab) { m_gab = gab; }
  double GetScale() const { return m_scale; }
  // Places the extents' centre on the paper's centre.
  void CenterOnPaper(double paperWidth, double paperHeight);
  // Lower-left corner of the extents on the paper, millimetres.
  double OffsetX() const { return m_offsetX; }
  double OffsetY() const { return m_offsetY; }

 private:
  IfDocPreviewInfo* m_doc;
  int m_page;
  GkRect m_gab;
  double m_scale;
  double m_offsetX = 0, m_offsetY = 0;
};

// A page-layout view: documents placed on a paper, drawn onto a tool.
class PrView {
 public:
  PrView(std::list<std::unique_ptr<DocInfo>> docs, OutColorType colorType, bool onlyThinLine,
         double paperWidth, double paperHeight, bool fit, IDrawTool* tool);
  DocInfo* GetDocInfo(std::size_t index) const;
  void GetPaperPageSize(double& width, double& height) const;
  void SetPaperPageSize(double width, double height) {
    m_paperWidth = width;
    m_paperHeight = height;
  }
  OutColorType GetColorType() const { return m_colorType; }
  void SetFilter(const GrFilter& filter, bool redraw);
  // The documents' extents again, under the filter.
  void UpdateGab();
  void BindDrawTool(IDrawTool* tool, bool) { m_tool = tool; }
  IDrawTool* GetDrawTool() const { return m_tool; }
  // Draws the papers' documents onto the bound tool: a paper millimetre is
  // SyVariables' pixels per millimetre, `originY` pixels is the paper's
  // bottom edge.
  void Out(int band, const LRect* clip, double originX, double originY, int flags, bool all);

  // On screen: the pixel rectangle the paper is fitted into, the colour
  // round the paper, and the pixel map the view caches its picture in
  // (none, 0 x 0, until one is set; the host keeps no picture).
  void SetViewArea(const LRect& area) { m_area = area; }
  const LRect& GetViewArea() const { return m_area; }
  COLORREF GetWorkAreaColor() const { return RGB(128, 128, 128); }
  void GetPixelMapSize(int& width, int& height) const {
    width = m_mapWidth;
    height = m_mapHeight;
  }
  void SetPixelMapSize(int width, int height) {
    m_mapWidth = width;
    m_mapHeight = height;
  }
  // Computes the cached picture for the view area again; the host caches
  // none, so there is nothing to compute.
  void Recalc() {}
  // Draws the papers' documents onto the bound tool, the paper filling the
  // view area's width.
  void PaintToGrDraw();

 private:
  void draw(double pixelsPerMm, double left, double bottom);

  std::list<std::unique_ptr<DocInfo>> m_docs;
  OutColorType m_colorType;
  double m_paperWidth, m_paperHeight;
  IDrawTool* m_tool;
  GrFilter m_filter;
  LRect m_area;
  int m_mapWidth = 0, m_mapHeight = 0;
};

// Tarven's object options: pens as on paper (scaled widths, black when
// asked) while pages are output, else as on screen.
class ObjsOpt {
 public:
  void SetPaperPenMode(float scale, bool blackWhite, bool onlyThin);
  void SetScreenPenMode();
  bool IsPaperPenMode() const { return m_paper; }
  float GetPaperScale() const { return m_scale; }

 private:
  bool m_paper = false;
  float m_scale = 1;
  bool m_blackWhite = false;
  bool m_onlyThin = false;
};
ObjsOpt& GetObjsOpt();

// The pages of a range text: "1-3,5" (1-based numbers and ranges, blanks
// allowed), or all pages, or the current one; `oddEven` keeps odd (1) or
// even (2) page numbers. 0-based pages into record.numPageArr, ascending;
// false, the list empty, for a text that names no page of the document.
bool FillPageArray(BMPInitStruct& record, int pageCount, int currentPage, int firstPage, bool all,
                   bool current, const std::wstring& range, int oddEven);
// FillPageArray over the record's own document, range choice and sequence.
bool MakePageArray(BMPInitStruct& record, IfDocPreviewInfo* doc, const std::wstring& range, bool all,
                   bool current);

// The size of an ISO format (0 A0 to 5 A5), its shorter side times the
// multiplicity, turned when horizontal; false for another id.
bool StandardFormatSize(int isoId, int multiplicity, bool horizontal, float& width, float& height);

// A new file name in the folder, held until ReleaseUniqueFileName; nothing
// is made (`makeFile` makes the file, empty).
std::wstring GetUniqueFileName(const std::wstring& folder, bool makeFile);
std::wstring GetSystemTempPath();
bool IsFileExist(const std::wstring& path);

// Tarven's key of a file name for comparing: the absolute, normal path.
struct FileNameCompareInfo {
  static std::wstring MakeName(const std::wstring& path, int flags);
};

// The open documents, in the order they were made or opened.
class ItDocIterator {
 public:
  ItDocIterator();
  bool IsValid() const { return m_index < m_count; }
  void Next() { ++m_index; }
  tvapi::ITarvenDocumentPtr Get() const;

 private:
  std::size_t m_index = 0;
  std::size_t m_count = 0;
};

// Tarven's watch over files on disk; paused while an export writes,
// logged "file-observer on=<0|1>".
class SyFileObserver {
 public:
  void Enable(bool on);
  bool IsEnabled() const { return m_on; }
  // How questions about missing files are answered: 0 the user is asked,
  // 1 each is skipped, any other value ignores all of them.
  int GetAnswerMode() const { return m_answerMode; }
  void SetAnswerMode(int mode) { m_answerMode = mode; }

 private:
  bool m_on = true;
  int m_answerMode = 0;
};
SyFileObserver& GetSyFileObserver();

namespace tarven {

struct PageParams {
  struct {
    double width = 0, height = 0;
  } sizeMm;
};

// A page-wise output device: start, pages, bands, end.
class IExportDevice {
 public:
  virtual ~IExportDevice() = default;
  virtual bool StartDoc() = 0;
  virtual void EndDoc() = 0;
  virtual bool StartPage(const PageParams& page) = 0;
  virtual void EndPage() = 0;
  virtual std::vector<LRect> GetBands() = 0;
  virtual bool StartBand(const LRect& band) = 0;
  virtual void EndBand() = 0;
  virtual std::size_t GetRenderedFilesCount() = 0;
  virtual std::vector<uint8_t> GetRawData(std::size_t fileIndex, bool isEnableCompression) = 0;
  virtual void SaveToDisk(const std::wstring& path, bool makePageName, bool checkFilename) = 0;
  virtual int GetDPI_X() = 0;
  virtual int GetDPI_Y() = 0;
};

}  // namespace tarven

namespace tvhost {
// The 0-based current page of a document's host.
void SetCurrentPage(const tvapi::ITarvenDocumentPtr& document, int page);
}  // namespace tvhost
