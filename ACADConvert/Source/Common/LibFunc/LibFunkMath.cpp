#include "LibFunc/LibFunk.h"

#include <gmk/Math.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace LibFunc {
namespace {

wchar_t foldNarrow(wchar_t c) {
  const long code = static_cast<long>(c);
  return code >= -128 && code <= 255 ? static_cast<wchar_t>(std::tolower(static_cast<int>(code))) : c;
}

}  // namespace

double CosD(double x) { return std::cos(x * Math::DEGRAD); }
double SinD(double x) { return std::sin(x * Math::DEGRAD); }
double TanD(double x) { return std::tan(x * Math::DEGRAD); }

bool EqualPoints(double x1, double y1, double x2, double y2) {
  const double eps = Math::LengthEps.Get();
  return std::fabs(x1 - x2) <= eps && std::fabs(y1 - y2) <= eps;
}

void ToLower(std::wstring& text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

void ToUpper(std::wstring& text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

void ToChar(const std::wstring& text, char* out) { std::wcstombs(out, text.c_str(), text.size()); }

bool CompareWStrNCS(std::wstring_view lhs, std::wstring_view rhs) {
  if (lhs.size() != rhs.size())
    return false;
  for (std::size_t i = 0; i < lhs.size(); ++i)
    if (foldNarrow(lhs[i]) != foldNarrow(rhs[i]))
      return false;
  return true;
}

std::optional<int> StrToInt(const std::wstring& str) {
  const wchar_t* begin = str.c_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long value = std::wcstol(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    return std::nullopt;
  return static_cast<int>(value);
}

std::optional<unsigned int> StrToUint(const std::wstring& str) {
  const std::optional<int> value = StrToInt(str);
  if (!value)
    return std::nullopt;
  return static_cast<unsigned int>(*value);
}

bool GetPointFromArray(const std::vector<double>& points, unsigned i, double& x, double& y) {
  if (points.size() % 2 != 0 || i >= points.size() / 2)
    return false;
  x = points[2 * std::size_t(i)];
  y = points[2 * std::size_t(i) + 1];
  return true;
}

}  // namespace LibFunc
