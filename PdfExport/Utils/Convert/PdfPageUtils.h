// Page computations shared by the pipeline, the dialogs and the drawing
// tool: page extents, page views at the export scale, the empty-fragment
// test, raster sizes, a model's extents and the fitting of a page into the preview.
#pragma once

#include "Utils/Convert/BMPOutProjection.h"
#include "Utils/PdfInitStruct.h"

#include <tarven/D3Document.h>
#include <tarven/PrintView.h>

#include <memory>
#include <utility>

namespace PdfExportUtils {

// Millimetres.
GkRect GetGab(const Data::PdfInitStruct& str, const BMPOutProjection& winData, IfDocPreviewInfo* doc, int page);
// Owned by the caller; null when the record has no document.
std::unique_ptr<PrView> MakeView(IDrawTool* drawTool, Data::PdfInitStruct& str, const BMPOutProjection& winData,
                                 int page);
bool IsFragmentEmpty(Data::PdfInitStruct& str, TarvenDocument& doc, const BMPOutProjection& winData);
// Width and height in pixels.
std::pair<double, double> CalcRasterSize(const GkRect& page, bool onlyThinLine, double extScale, int extResolution,
                                         const IfDocPreviewInfo* doc);
std::pair<double, double> CalcRasterSize(const Data::PdfInitStruct& str);

// The box that holds the model both assembled and in every step of its
// exploded view.
void checkAsmCube(D3Document& d3d, GkCube& res);

// Where a paper of w x h millimetres lies in a client area: scaled to fit,
// centred, corners rounded to whole pixels (left, top, right, bottom).
LRect FitPaperIntoClient(const LRect& client, double paperWidth, double paperHeight);

}  // namespace PdfExportUtils
