/*
 * Measures pages in millimetres and turns the result into print views, raster sizes and preview
 * rectangles. GetGab picks the extents, MakeView wraps them in a view at the export scale, and
 * IsFragmentEmpty builds such a view just to measure it. Raster sizes start from a given page
 * rectangle instead and add the pen width to it. The last two functions stand apart: one grows a
 * model's box by its exploded steps, the other centres a paper in a window.
 */
#include "Utils/Convert/PdfPageUtils.h"

#include <algorithm>
#include <cmath>

namespace PdfExportUtils {

GkRect GetGab(const Data::PdfInitStruct& str, const BMPOutProjection& winData, IfDocPreviewInfo* doc, int page) {
  // Extents already set on the projection win over those of the document.
  if (!winData.m_gab.IsEmpty())
    return winData.m_gab;
  if (!doc)
    return GkRect();
  if (doc->IsGraphic()) {
    doc->SetDirtyGabarit(true);
    return doc->CalcDocumentVisibleGab(page, str.filter, !str.cutByFormat);
  }
  return doc->GetDocumentGabarit(str.filter, page, winData.m_vp);
}

std::unique_ptr<PrView> MakeView(IDrawTool* drawTool, Data::PdfInitStruct& str, const BMPOutProjection& winData,
                                 int page) {
  IfDocPreviewInfo* doc = str.m_doc;
  if (!doc)
    return nullptr;
  const double margin =
      str.cutByFormat ? 0.0 : GetMaxWidthOfSystemOrDocumentPenEx(true, str.onlyThinLine, doc) * 0.001;
  // The export writes every layer, those not to be printed too.
  GrFilter::EnableUseLayerPrint(false);
  // Measured after the layer switch above, so the extents are taken with that setting in force.
  const GkRect gab = GetGab(str, winData, doc, page);
  std::list<std::unique_ptr<DocInfo>> docs;
  docs.push_back(std::make_unique<DocInfo>(doc, winData.m_vp, page, gab, str.extScale, std::wstring(), nullptr,
                                           doc->GetFirstPageNumber()));
  const double width = (gab.Width() + margin) * str.extScale;
  const double height = (gab.Height() + margin) * str.extScale;
  auto view = std::make_unique<PrView>(std::move(docs), str.colorType, str.onlyThinLine, width, height, true,
                                       drawTool);
  view->SetFilter(str.filter, false);
  if (!str.cutByFormat)
    view->UpdateGab();
  return view;
}

bool IsFragmentEmpty(Data::PdfInitStruct& str, TarvenDocument&, const BMPOutProjection& winData) {
  // Only documents of type 2 are tested; any other counts as not empty.
  if (!str.m_doc || str.m_doc->GetDocType() != 2)
    return false;
  auto view = MakeView(nullptr, str, winData, 0);
  if (!view)
    return true;
  const DocInfo* info = view->GetDocInfo(0);
  const GkRect gab = info && info->GetDoc() ? info->GetDoc()->CalcDocumentVisibleGab(0, str.filter, !str.cutByFormat)
                                            : GkRect();
  double w = 0, h = 0;
  view->GetPaperPageSize(w, h);
  // Inverted extents mean nothing was found. The paper must be zero both ways: a single horizontal
  // line of 50 by 0 still counts as content.
  return gab.left > gab.right || gab.bottom > gab.top || (w == 0 && h == 0);
}

std::pair<double, double> CalcRasterSize(const GkRect& page, bool onlyThinLine, double extScale, int extResolution,
                                         const IfDocPreviewInfo* doc) {
  const double pen = GetMaxWidthOfSystemOrDocumentPenEx(true, onlyThinLine, doc) * 0.001;
  // 25.4 mm make an inch. With no pen width, 210 mm at scale 1 and resolution 300 give about
  // 2480.3; the result is not rounded here.
  return {extResolution * (extScale * (page.Width() + pen)) / 25.4,
          extResolution * (extScale * (page.Height() + pen)) / 25.4};
}

std::pair<double, double> CalcRasterSize(const Data::PdfInitStruct& str) {
  return CalcRasterSize(str.docPage, str.onlyThinLine, str.extScale, str.extResolution, str.m_doc);
}

void checkAsmCube(D3Document& d3d, GkCube& res) {
  res = d3d.GetDocumentGabarit(false, false);
  const D3Assembly* top = d3d.IsAssembly() ? d3d.GetTopAssembly() : nullptr;
  const DismantleComponentsParameters* dismantle = top ? top->GetDismantleParameters() : nullptr;
  if (!dismantle)
    return;
  for (const DismantleComponentsParameters::Step& step : dismantle->Steps())
    for (const D3Component* component : step.components) {
      if (!component)
        continue;
      GkCube box = GetComponentGabarit(*component, GabaritOptions{3});
      if (box.IsEmpty())
        continue;
      // The step's own offset moves the box: x from 0 to 10 with dx 50 becomes 50 to 60, so the
      // result then spans at least 0 to 60.
      const GkCartPoint3D shift{step.dx, step.dy, step.dz};
      box.min = {box.min.x + shift.x, box.min.y + shift.y, box.min.z + shift.z};
      box.max = {box.max.x + shift.x, box.max.y + shift.y, box.max.z + shift.z};
      res.Include(box);
    }
}

LRect FitPaperIntoClient(const LRect& client, double paperWidth, double paperHeight) {
  const double cw = double(client.right - client.left), ch = double(client.bottom - client.top);
  LRect page = client;
  // A paper without size yields an empty rectangle at the client's corner and keeps the divisions
  // below from dividing by zero.
  if (paperWidth <= 0 || paperHeight <= 0)
    return LRect{client.left, client.top, client.left, client.top};
  // The smaller ratio makes both sides fit. An 800 x 600 client and a 210 x 297 paper give k of
  // about 2.02, hence 424.2 x 600, with left at 188 and right at 612 after rounding.
  const double k = std::min(cw / paperWidth, ch / paperHeight);
  const double w = paperWidth * k, h = paperHeight * k;
  const double left = client.left + (cw - w) / 2, top = client.top + (ch - h) / 2;
  page.left = std::lround(left);
  page.top = std::lround(top);
  page.right = std::lround(left + w);
  page.bottom = std::lround(top + h);
  return page;
}

}  // namespace PdfExportUtils
