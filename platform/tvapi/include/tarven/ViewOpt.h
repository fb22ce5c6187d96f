// Tarven's view options: the output settings it keeps from one run to the
// next. Assigning an entry stores it and marks it changed (Options.h).
#pragma once

#include <tarven/Options.h>
#include <tarven/RasterOutput.h>

#include <memory>

class ViewOpt {
 public:
  ItBOOLCfg cutByFormat{"cutByFormat", false};
  ItBOOLCfg embedFonts{"embedFonts", true};
  ItBOOLCfg grayScale{"grayScale", false};
  ItIntCfg resolution{"resolution", 300};
  ItDoubleCfg scale{"scale", 1.0};
  ItIntCfg colorType{"colorType", oct_ColorElm};
  ItBOOLCfg thinLines{"thinLines", false};
  ItBOOLCfg pagesInOneFile{"pagesInOneFile", true};
  // Quality in bits 0-7, PDF/A level in bits 8-15.
  ItIntCfg qualityPdfA{"qualityPdfA", 5};

  PageSize GetDataSheetFormat() const { return sheet_; }
  void SetDataSheetFormat(const PageSize& sheet);
  // The stored export filter, or null when none was stored.
  const GrFilter* GetFilter() const { return filter_.get(); }
  // A copy of `filter`; null removes it.
  void SetFilter(const GrFilter* filter);

  // Every entry back to Tarven's start, unchanged, without a filter.
  void Restore();

 private:
  PageSize sheet_;
  std::unique_ptr<GrFilter> filter_;
};

// The view options; `document` asks for those of the active document, which
// the host does not keep apart: both give the application's.
ViewOpt& GetViewOpt(bool document);
