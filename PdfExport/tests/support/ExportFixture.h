// The export's test helpers: an output library that records what the drawing
// tool hands it, documents of the Tarven stand-in with pages of lines and
// texts, and a host started afresh in a folder of the test's own.
#pragma once

#include "Utils/IfPdfOutLibrary.h"
#include "Utils/PdfInitStruct.h"

#include "support/PdfwTestSupport.h"

#include <tarven/Gui.h>
#include <tarven/PrintView.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace exporttest {

struct Line {
  int64_t x0, y0, x1, y1;
  std::vector<GkRect> rects;
};

struct Text {
  wchar_t ch;
  double height;
  bool bold;
  GkMatrix matrix;
};

struct Image {
  int x, y, w, h;
  BITMAPINFO info;
  std::vector<uint8_t> pixels;
  bool clipping;
};

// Records every call; answers what a working library answers.
class RecordingPdfOut : public IfPdfOutLibrary {
 public:
  bool AddPage(double w, double h, int dpi) override {
    pages.push_back({w, h, double(dpi)});
    return true;
  }
  bool SetTarvenAttribute(TarvenDocument*, ePdfA_type) override { return true; }
  bool SaveU(const wchar_t* fileName) override {
    saved.push_back(fileName);
    // A writer that fails half way leaves a piece of the file behind; the
    // plug-in's writer raises its errors as exceptions.
    if (!saveAnswer || throwOnSave)
      pdfwtest::WriteFile(std::filesystem::path(fileName).string(), "%PDF-1.4 cut");
    if (throwOnSave)
      throw std::runtime_error("write failed");
    return saveAnswer;
  }
  bool SaveTo(int descriptor) override {
    saved.push_back(L"descriptor " + std::to_wstring(descriptor));
    // As SaveU: a failing writer leaves a piece behind.
    const std::string piece = "%PDF-1.4 cut";
    if ((!saveAnswer || throwOnSave) &&
        ::write(descriptor, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
      return false;
    if (throwOnSave)
      throw std::runtime_error("write failed");
    return saveAnswer;
  }
  bool SetRGBStroke(uint8_t r, uint8_t g, uint8_t b) override {
    stroke = {r, g, b};
    return true;
  }
  bool SetRGBFill(uint8_t r, uint8_t g, uint8_t b) override {
    fill = {r, g, b};
    return true;
  }
  bool SetLineWidth(int w) override {
    width = w;
    return true;
  }
  bool SetDash(int style) override {
    dash = style;
    return true;
  }
  bool LineTo(int64_t x, int64_t y, std::vector<GkRect>& rects) override {
    lines.push_back({curX, curY, x, y, rects});
    curX = x;
    curY = y;
    return true;
  }
  bool MoveTo(int64_t x, int64_t y, int64_t*, int64_t*) override {
    curX = x;
    curY = y;
    ++moves;
    return true;
  }
  bool Ellipse(int, int, int, int) override { return true; }
  bool Rectangle(int, int, int, int) override { return true; }
  bool OutText(const wchar_t*, const wchar_t*, const wchar_t*, double fontHeight, bool, bool bold, double, bool,
               GkMatrix& m1, const wchar_t* str, int count) override {
    if (str && count == 1)
      texts.push_back({str[0], fontHeight, bold, m1});
    return true;
  }
  bool FillPolygons(std::vector<std::vector<GkCartPoint>>& polygons, uint8_t r, uint8_t g, uint8_t b) override {
    fills.push_back(polygons);
    fillColors.push_back({r, g, b});
    evenOdd.push_back(false);
    return true;
  }
  bool FillEvenOddPath(std::vector<std::vector<GkCartPoint>>& subpaths, uint8_t r, uint8_t g, uint8_t b) override {
    fills.push_back(subpaths);
    fillColors.push_back({r, g, b});
    evenOdd.push_back(true);
    return true;
  }
  bool Draw32bppImage(int x, int y, int w, int h, const BITMAPINFO& bi, uint8_t* bits, bool clipping) override {
    const std::size_t size = std::size_t(bi.bmiHeader.biSizeImage);
    images.push_back({x, y, w, h, bi, std::vector<uint8_t>(bits, bits + size), clipping});
    return true;
  }
  bool DrawU3DImage(const ViewProjection* vp, double, const GkCartPoint3D&, const GkCube& cube, const char* filename,
                    COLORREF bkColor) override {
    u3dImages.push_back({vp, cube, filename ? filename : "", bkColor});
    return filename != nullptr;
  }
  StringItems GetStringsFromIni() override { return strings; }

  struct U3DImage {
    const ViewProjection* vp;
    GkCube cube;
    std::string file;
    COLORREF background;
  };
  std::vector<U3DImage> u3dImages;

  std::vector<std::vector<double>> pages;
  std::vector<std::wstring> saved;
  bool saveAnswer = true;
  bool throwOnSave = false;
  std::vector<int> stroke, fill;
  int width = -1, dash = -1;
  int64_t curX = 0, curY = 0;
  int moves = 0;
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<std::vector<std::vector<GkCartPoint>>> fills;
  std::vector<std::vector<int>> fillColors;
  // Per fill: one even-odd path of its polygons, or each polygon its own.
  std::vector<bool> evenOdd;
  std::vector<Image> images;
  StringItems strings;
};

// A presenter the host frees with its last reference; it has no progress
// dialog, so exports run silently.
class PresenterBase : public dialogs::IDialogsPresenter {
 public:
  long AddRef() override { return ++count; }
  long Release() override {
    const long left = --count;
    if (left == 0)
      delete this;
    return left;
  }
  dialogs::IProgressDlgPtr CreateProgressDlg(const dialogs::ProgressDialogParam&) override { return nullptr; }
  long count = 0;
};

// Keeps the dialog it opens, which runs the test's edits and then confirms
// or cancels.
template <class Dialog>
class ScriptedPresenter : public PresenterBase {
 public:
  template <class Param>
  Dialog* open(Param& param) {
    dialog = std::make_unique<Dialog>(param);
    dialog->edits = edits;
    dialog->confirm = confirm;
    return dialog.get();
  }
  std::unique_ptr<Dialog> dialog;
  std::function<void(Dialog&)> edits;
  bool confirm = true;
};

// A host just started, the stored export settings forgotten, in a folder of
// the test's own.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    PdfExportUtils::Data::_viewOptCopy.reset();
    PdfExportUtils::Data::PdfInitStruct::ClearData();
    _str() = PdfExportUtils::Data::PdfInitStruct();
    // Assignment keeps the target's PDF/A level.
    _str().formatPdfA = pdfA_Unused;
    _str().m_doc = nullptr;
    ::setenv("TVHOST_ROOT", dir_.file("root").c_str(), 1);
  }
  void TearDown() override {
    _str().m_doc = nullptr;
    tvhost::Reset();
    PdfExportUtils::Data::PdfInitStruct::ClearData();
    ::unsetenv("TVHOST_ROOT");
  }

  std::string file(const std::string& name) const { return dir_.file(name); }
  std::wstring wfile(const std::string& name) const { return std::filesystem::path(dir_.file(name)).wstring(); }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

  // A drawing (or fragment) with `pages` views; view p holds a frame of
  // w x h millimetres, a diagonal and the text "Page p+1".
  tvapi::ITarvenDocumentPtr document(int pages, double w = 100, double h = 50,
                                     tvapi::DocumentTypeEnum type = tvapi::tvDocumentDrawing, bool visible = true,
                                     bool withText = true) {
    tvapi::ITarvenDocumentPtr doc = GetTarvenApplication()->GetDocuments()->Add(type, visible);
    tvapi::IViewsPtr views = tvapi::ITarvenDocument2DPtr(doc)->GetViewsAndLayersManager()->GetViews();
    for (int p = 0; p < pages; ++p) {
      tvapi::IViewPtr view = p == 0 && views->GetCount() > 0 ? views->GetItem(0) : views->Add();
      tvapi::IDrawingContainerPtr container(view);
      auto line = [&](double x1, double y1, double x2, double y2) {
        tvapi::ILineSegmentPtr l = container->GetLineSegments()->Add();
        l->SetX1(x1);
        l->SetY1(y1);
        l->SetX2(x2);
        l->SetY2(y2);
        l->Update();
      };
      line(0, 0, w, 0);
      line(w, 0, w, h);
      line(w, h, 0, h);
      line(0, h, 0, 0);
      line(0, 0, w, h);
      if (!withText)
        continue;
      tvapi::IDrawingTextPtr text = container->GetDrawingTexts()->Add();
      text->SetX(5);
      text->SetY(5);
      text->SetText(L"Page " + std::to_wstring(p + 1));
      text->Update();
    }
    return doc;
  }

  // How many message boxes showed resource `id` of the plug-in.
  static int shown(int id) {
    // The host shows the resource's key beside its id.
    const std::string key = "text=\"PdfExport#" + std::to_string(id);
    int count = 0;
    for (const std::string& line : tvhost::Events()) {
      const std::size_t at = line.find(key);
      if (line.rfind("messagebox ", 0) == 0 && at != std::string::npos &&
          (line[at + key.size()] == '"' || line[at + key.size()] == ' '))
        ++count;
    }
    return count;
  }
  static int events(const std::string& start) {
    return int(std::count_if(tvhost::Events().begin(), tvhost::Events().end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
  }

  pdfwtest::TempDir dir_;
};

}  // namespace exporttest
