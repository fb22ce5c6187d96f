#include "Utils/Drawer/GrDrawPDF.h"

#include "Utils/Drawer/BitmapDrawerQt.h"
#include "Utils/Convert/PdfPageUtils.h"
#include "Utils/Convert/U3DScene.h"
#include "Utils/PdfExportUtils.h"
#include "res/PdfExportRes.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>
#include <tarven/SysVars.h>
#include <u3d/IFXCOM.h>
#include <tarven/D3Document.h>

#include <cmath>
#include <limits>

namespace {

// Why a save refused its target or could not put the file in its place.
std::string whyNot(const QVFileName::Replacement& replacement) {
  return QVFileName::whyNotSaved({replacement.refusal(), replacement.error()});
}

}  // namespace

namespace PdfDrawer {

namespace {
constexpr double kIntMax = 2147483647.0;
constexpr double kIntMin = -2147483648.0;
}  // namespace

int64_t PixelRound(double v) {
  if (v > kIntMax)
    return int64_t(kIntMax);
  if (v < kIntMin || std::isnan(v))
    return int64_t(kIntMin);
  return v > 0 ? int64_t(v + 0.5) : int64_t(v - 0.5);
}

int64_t RoundSaturated(double v) {
  const double r = std::round(v);
  if (r > kIntMax)
    return int64_t(kIntMax);
  if (r < kIntMin || std::isnan(r))
    return int64_t(kIntMin);
  return int64_t(r);
}

uint8_t GreyOf(uint8_t r, uint8_t g, uint8_t b) { return uint8_t((30 * r + 59 * g + 11 * b) / 100); }

}  // namespace PdfDrawer

// The process's locale is left alone: file names go to the file system's
// bytes whatever it is, and Tarven's numbers must keep their form.
GrDrawPDF::GrDrawPDF(PdfExportUtils::Data::PdfInitStruct& str, bool toPdf) : m_str(str), m_toPdf(toPdf) {}

GrDrawPDF::~GrDrawPDF() = default;

void GrDrawPDF::CreatePdfLibraryOut(const std::wstring& outputName) {
  if (m_pdf)
    return;
  TAddPdfInfo info;
  if (m_str.m_doc)
    info.sourceDocFileName = m_str.m_doc->GetFileName();
  info.outDocFileName = outputName;
  m_pdf.reset(IfPdfOutLibrary::Create(info));
  m_isFirstPage = true;
}

void GrDrawPDF::Init(double wMM, double hMM) {
  m_isSystemStringInited = false;
  m_mmToLp = m_str.extResolution / 25.4;
  if (m_str.pageDefinedFormat) {
    float w = 0, h = 0;
    if (m_str.pageSize.userFormat) {
      w = m_str.pageSize.width;
      h = m_str.pageSize.height;
    } else {
      StandardFormatSize(m_str.pageSize.isoId, m_str.pageSize.multiplicity, m_str.pageSize.horizontal, w, h);
    }
    wMM = w;
    hMM = h;
    m_str.docPage = GkRect(0, 0, w, h);
  }
  m_curWidth = PdfDrawer::RoundSaturated(wMM * m_mmToLp + 1);
  m_curHeight = PdfDrawer::RoundSaturated(hMM * m_mmToLp + 1);
  if (m_pdf) {
    if (TarvenDocument* document = GetActiveTarvenDocument())
      m_pdf->SetTarvenAttribute(document, m_str.formatPdfA);
    m_pdf->AddPage(double(m_curWidth), double(m_curHeight), m_str.extResolution);
  }
}

bool GrDrawPDF::SaveToFile(const std::wstring& outputName) {
  m_saveFailureShown = false;
  if (!m_toPdf) {
    // The bare U3D file is the output, written by the model's drawing.
    m_pdf.reset();
    return m_modelWritten;
  }
  if (!m_pdf)
    return false;
  std::unique_ptr<IfPdfOutLibrary> pdf = std::move(m_pdf);
  // As the engine saves a drawing: a new file beside the one the name leads
  // to replaces it whole, with its permissions, or is taken away; what is
  // no regular file, or a file the user may not write, stays as it was.
  // The new file is written through the descriptor it was made with: the
  // folder's other users may put anything under its name meanwhile.
  QVFileName::Replacement replacement(QVFileName::toPath(outputName));
  if (replacement.refusal() != QVFileName::Replacement::kNone) {
    ShowCannotCreate(whyNot(replacement));
    return false;
  }
  if (!pdf->SaveTo(replacement.descriptor())) {
    // A file that could not be written (a full disk) says why; any other
    // error of the writer is told by the caller.
    if (const int error = pdf->SaveError()) {
      PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48, QVFileName::errorText(error));
      m_saveFailureShown = true;
    }
    return false;
  }
  if (!replacement.commit()) {
    ShowCannotCreate(whyNot(replacement));
    return false;
  }
  return true;
}

void GrDrawPDF::ShowCannotCreate(const std::string& reason) {
  PdfExportUtils::LibMessage(PdfRes::ERR_P_FILENOCREATE, 48, reason);
  m_saveFailureShown = true;
}

void GrDrawPDF::GetColors(uint8_t& r, uint8_t& g, uint8_t& b, COLORREF color) const {
  r = uint8_t(color & 0xFF);
  g = uint8_t((color >> 8) & 0xFF);
  b = uint8_t((color >> 16) & 0xFF);
  if (m_str.grayScale)
    r = g = b = PdfDrawer::GreyOf(r, g, b);
}

void GrDrawPDF::SetPen() {
  if (!m_pdf)
    return;
  uint8_t r, g, b;
  GetColors(r, g, b, m_lineColor);
  m_pdf->SetRGBStroke(r, g, b);
  m_pdf->SetLineWidth(int(m_lineWidth));
  m_pdf->SetDash(m_lineDash);
}

void GrDrawPDF::GoUp(double x, double y) {
  InitSystemStrings();
  if (m_pdf)
    m_pdf->MoveTo(PdfDrawer::PixelRound(x), PdfDrawer::PixelRound(y));
}

void GrDrawPDF::GoDn(double x, double y) {
  SetPen();
  if (!m_pdf)
    return;
  std::vector<GkRect> rects = ClipRects();
  m_pdf->LineTo(PdfDrawer::PixelRound(x), PdfDrawer::PixelRound(y), rects);
}

void GrDrawPDF::DrawPolyline(const std::vector<GkCartPoint>& polyline, const tdrawtool::Pen& pen) {
  WantObjectPen(pen);
  for (std::size_t j = 0; j + 1 < polyline.size(); ++j) {
    GoUp(polyline[j].x, polyline[j].y);
    GoDn(polyline[j + 1].x, polyline[j + 1].y);
  }
}

void GrDrawPDF::SetDrawModeAndPen(enLogicOp mode, const tdrawtool::Pen& pen) {
  SetROP2(mode);
  if (pen.color != 0xFF000000u)
    m_lineColor = pen.color;
  m_lineWidth = pen.width;
  m_lineDash = pen.style;
}

std::unique_ptr<BitmapDrawer> GrDrawPDF::CreateBitmapDrawer() { return std::make_unique<BitmapDrawerQt>(*this); }

void GrDrawPDF::DrawModelToDC(TarvenDocument& doc, const ViewProjection* vp, const TRect&, const TRect&,
                              COLORREF bkColor, const std::wstring& outFile) {
  m_modelWritten = false;
  InitSystemStrings();
  auto* model = dynamic_cast<D3Document*>(&doc);
  if (!model)
    return;
  GkCube box;
  PdfExportUtils::checkAsmCube(*model, box);
  // A scene for the page waits in Tarven's temporary folder until the
  // document holds it; the name and the empty file that holds it go with it.
  const std::wstring temporary = m_toPdf ? GetUniqueFileName(GetSystemTempPath(), true) : std::wstring();
  struct Drop {
    const std::wstring& name;
    ~Drop() {
      if (name.empty())
        return;
      if (IOSFileExists(name) == 0)
        IOSDeleteFile(name);
      ReleaseUniqueFileName(name);
    }
  } drop{temporary};
  // The scene goes through the U3D runtime; without it nothing can be
  // written, and the user is told so instead of getting no file unasked.
  if (IFXCOMInitialize() < 0) {
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
    return;
  }
  try {
    if (m_toPdf)
      EmbedModel(*model, vp, box, bkColor, temporary);
    else
      WriteModel(*model, box, outFile);
  } catch (...) {
    IFXCOMUninitialize();
    throw;
  }
  IFXCOMUninitialize();
}

void GrDrawPDF::EmbedModel(const D3Document& model, const ViewProjection* vp, GkCube& box, COLORREF bkColor,
                           const std::wstring& temporary) {
  double scale = 1.0;
  GkCartPoint3D shift;
  if (CreateScene(temporary, model, box, scale, shift) != IFX_OK)
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
  else
    m_modelWritten =
        m_pdf && m_pdf->DrawU3DImage(vp, scale, shift, box, QVFileName::toPath(temporary).c_str(), bkColor);
}

void GrDrawPDF::WriteModel(const D3Document& model, GkCube& box, const std::wstring& outFile) {
  // Saved as a PDF is: the scene is written beside the file the name leads
  // to, on its file system, which one rename replaces.
  QVFileName::Replacement replacement(QVFileName::toPath(outFile));
  if (replacement.refusal() != QVFileName::Replacement::kNone) {
    ShowCannotCreate(whyNot(replacement));
    return;
  }
  // The U3D writer takes a name: the one of the new file's descriptor,
  // which leads to that file whatever the folder holds.
  const std::string written = replacement.descriptorName();
  if (written.empty()) {
    ShowCannotCreate(QVFileName::errorText(ENOENT));
    return;
  }
  double scale = 1.0;
  GkCartPoint3D shift;
  if (CreateScene(QVFileName::toWide(written), model, box, scale, shift) != IFX_OK)
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
  else if (!replacement.commit())
    ShowCannotCreate(whyNot(replacement));
  else
    m_modelWritten = true;
}
