// Terminators, text length, raster scale and plane geometry of LibCECoreFunc.
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/ApiCore.h>
#include <tarven/DrawTool.h>
#include <tarven/LtDocEditor2D.h>
#include <tarven/LtStrConvPtr.h>
#include <tarven/TarvenDocument.h>
#include <tarven/TeFormater.h>

#include <gmk/Math.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <memory>

namespace LibCECoreFunc {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Coordinate differences smaller than this count as zero, so a nearly horizontal or vertical
// direction in Angle falls exactly on the axis.
constexpr double kCoordinateTolerance = 1e-6;
constexpr double kNullVector = 1e-30;
constexpr double kNullAngle = 1e-15;
constexpr double kFullTurn = 6.283185307179586;
// Tarven's error of a reference that is no text.
constexpr int kNotATextError = 112;
// Tarven's raster path buffer, terminating zero included.
constexpr std::size_t kRasterPathBuffer = 260;

// One pair of a terminator style's number and the arrow kind it stands for.
struct TermRow {
  int number;
  ArrowEnum arrow;
};

// Dimension terminators tell inside from outside arrows: 51 is inside and 52 outside, while the
// leader table below gives the inside kind for both.
constexpr TermRow kDimensionTerminators[] = {
    {0, ae_point},          {51, ae_arrowInside},         {52, ae_arrowOutside},      {53, ae_notch},
    {71, ae_closedArrowInside}, {72, ae_closedArrowOutside}, {73, ae_openArrowInside}, {74, ae_openArrowOutside},
    {75, ae_rightAngleInside},  {76, ae_rightAngleOutside},  {77, ae_dot},             {78, ae_smallDot},
    {124, ae_leftNotch},
};

// Leader terminators 0 to 136; every number not named is without arrow.
constexpr std::size_t kLeaderTableSize = 137;

// The table is indexed directly by style number, so a number passed to put must lie in 0 to 136,
// as the access is unchecked, and each arrow kind must fit an unsigned char. Entries not named
// keep the initial 0, which therefore has to mean without arrow.
std::array<unsigned char, kLeaderTableSize> makeLeaderTable() {
  std::array<unsigned char, kLeaderTableSize> table{};
  auto put = [&table](std::initializer_list<int> numbers, ArrowEnum arrow) {
    for (int n : numbers)
      table[std::size_t(n)] = static_cast<unsigned char>(arrow);
  };
  put({0}, ae_point);
  put({51, 52, 79, 91, 97, 109, 125, 129, 133}, ae_arrowInside);
  put({53, 68, 82, 100, 112}, ae_notch);
  put({71, 72, 84, 92, 102, 114, 126, 130, 134}, ae_closedArrowInside);
  put({73, 74, 85, 93, 103, 115, 127, 131, 135}, ae_openArrowInside);
  put({75, 76, 86, 94, 104, 116, 128, 132, 136}, ae_rightAngleInside);
  put({77, 87, 95, 105, 117}, ae_dot);
  put({78, 88, 96, 106, 118}, ae_smallDot);
  put({70, 83, 101, 113, 124}, ae_leftNotch);
  put({54, 80, 98, 110}, ae_upHalfArrow);
  put({55, 81, 99, 111}, ae_downHalfArrow);
  put({89, 107, 119}, ae_triangle60);
  put({90, 108, 120}, ae_triangle90);
  return table;
}

}  // namespace

unsigned ConvertFromMdeSysDimTermId(WsStyleId t) {
  const int number = t.Number();
  // The numbers are sparse and the table is short, so it is searched in order; a number that is
  // not listed ends as without arrow.
  for (const TermRow& row : kDimensionTerminators)
    if (row.number == number)
      return row.arrow;
  return ae_withoutArrow;
}

unsigned ConvertLeaderTerminatorToLt(const WsStyleId& termId) {
  static const std::array<unsigned char, kLeaderTableSize> table = makeLeaderTable();
  // A negative number becomes a very large unsigned one, so the single comparison below rejects it
  // together with 137 and above.
  const std::size_t number = std::size_t(termId.Number());
  return number < table.size() ? table[number] : unsigned(ae_withoutArrow);
}

double GetTextLengthFromReference(const tvapi::IDrawingTextPtr& ptrDrTexe) {
  if (!ptrDrTexe || !RL::IsRight(true) || !CECore::CheckDocEditor(1))
    return 0.0;
  auto* editor = dynamic_cast<LtDocEditor2D*>(GetCurrentDocEditor2D());
  TarvenDocument* document = editor ? editor->GetDocument() : nullptr;
  if (!document)
    return 0.0;
  TeEditContainers containers(document->GetLocalTextStyles(), document->GetTextStyles(),
                              document->GetAbstractFrgContainer(), nullptr, false);
  // The descriptor's type is tested before the cast; a missing descriptor, another type and a
  // failed cast all end in the same error.
  LtDescriptor* descriptor = GetObjectDescriptor(tvapi::IAPIObjectPtr(ptrDrTexe));
  auto* text = descriptor && descriptor->GetMdViewObjType() == ot_text
                   ? dynamic_cast<TaText*>(descriptor->GetMdViewObj())
                   : nullptr;
  if (!text) {
    RL::Error(kNotATextError, true);
    return 0.0;
  }
  auto formatter = std::make_unique<TeFormater>(text->GetTeText(), containers);
  formatter->SetNewCur(0, 0, true);
  formatter->LoadCurFont(false);
  // The editor points to the local formatter only during Format. The earlier one must be put back
  // before this function ends, or the editor would keep a pointer to a deleted object.
  TeFormater* previous = editor->GetActiveFormatter();
  editor->SetActiveFormatter(formatter.get());
  formatter->Format();
  editor->SetActiveFormatter(previous);
  const TeTextLine* first = formatter->GetLine(0);
  return first ? double(first->Gabarit().right - first->Gabarit().left) : 0.0;
}

double GetTextLength(const std::wstring& text, int style) {
  if (!CECore::CheckCommomCurDocument(true, ch_2D_Spc_3D_Txt))
    return 0.0;
  // The string is cut at its first zero character, so AB, a zero and CD are measured as AB.
  const std::wstring upToZero(text.c_str());
  return api_core::text::LtGetTextLength(upToZero, style, CECore::GetLtDocEditor());
}

int AddLibStyle(const WsStyleId& id) {
  // Ids below 0x4000 (16384) are system styles and come back unchanged: 16383 is returned as it
  // is, 16384 is converted.
  if (id.value < 0x4000)
    return id.value;
  return api_core::ConvertCurveStyle(id.value, true).Number();
}

double CalcRasterScale(const wchar_t* fileName, double w, double h) {
  if (!fileName)
    return 0.0;
  // A longer name would be cut to another file's name: refuse it.
  const std::size_t length = std::wcslen(fileName);
  // The buffer holds 260 characters with the terminating zero, so 259 is the longest name
  // accepted. The buffer starts filled with zeros, which ends the copied name.
  if (length >= kRasterPathBuffer)
    return 0.0;
  std::array<wchar_t, kRasterPathBuffer> buffer{};
  std::copy(fileName, fileName + length, buffer.begin());
  const LtStrConvPtr name(buffer.data());
  if (!RL::IsRight(true) || !CECore::CheckDocEditor(1))
    return 0.0;
  RasterOutput* raster = CreateRasterOutput();
  if (!raster)
    return 0.0;
  int error = 0;
  if (!raster->Load(name, error)) {
    // The raster output has to be released on each way out once it was created, a failed load
    // included.
    raster->Release();
    return 0.0;
  }
  double dpiX = raster->GetResolutionX();
  double dpiY = raster->GetResolutionY();
  // The default resolution is used only when both axes report 0; with one axis missing the test
  // below fails and the scale stays 0.
  if (dpiX == 0 && dpiY == 0)
    dpiX = dpiY = DefaultResolution();
  double scale = 0.0;
  // A resolution on one axis only cannot measure the other.
  if (dpiX > 0 && dpiY > 0 && raster->GetWidth() > 0 && raster->GetHeight() > 0) {
    // Pixels become millimetres through the resolution: 600 x 300 pixels at 300 dpi are 50.8 x
    // 25.4 mm. For a field of 101.6 x 101.6 the ratios are 2 and 4, and the smaller one, 2, keeps
    // the whole picture inside.
    const double widthMm = raster->GetWidth() * kMillimetresPerInch / dpiX;
    const double heightMm = raster->GetHeight() * kMillimetresPerInch / dpiY;
    scale = std::min(w / widthMm, h / heightMm);
  }
  raster->Release();
  return scale;
}

// From (0, 0) to (0, -5) atan2 gives a quarter turn below zero; adding the full turn makes it 270
// degrees. Points that coincide within the tolerance give 0.
double Angle(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  if (std::fabs(dx) < kCoordinateTolerance)
    dx = 0;
  if (std::fabs(dy) < kCoordinateTolerance)
    dy = 0;
  double a = 0;
  if (std::fabs(dx) >= kNullVector || std::fabs(dy) >= kNullVector) {
    a = std::atan2(dy, dx);
    if (std::fabs(a) < kNullAngle)
      a = 0;
    if (a < 0)
      a += kFullTurn;
  }
  const double eps = Math::AngleEps.Get();
  // An angle within the tolerance of a full turn becomes 0, so a direction just below the positive
  // X axis does not come out as almost 360.
  if (eps > std::fabs(a) || eps > std::fabs(a - kFullTurn)) {
    a = 0;
  } else {
    while (a > kFullTurn)
      a -= kFullTurn;
    while (a < 0)
      a += kFullTurn;
  }
  return a * Math::RADDEG;
}

// The library's hypot does not overflow on the squares of large coordinates, as a plain root of
// their sum could.
double DistancePntPnt(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

}  // namespace LibCECoreFunc
