/*
 * Helpers of the import that keep no state between calls, apart from the file LU_WFILE holds:
 * undefined numbers, angles in degrees, numbers as text, searching and comparing strings, and the
 * questions before a target is replaced. For those questions LU_ConvertFileNameToDesired makes the
 * target's name, LU_ChevkExistedFileFoReWrite decides whether to ask, and LU_CombineTextWithFormat
 * puts the name into the question. A false from the checks means that the target must not be
 * written.
 */
#include "ACADRead/LUtils.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/Rdxfutil.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/FileName.h>
#include <tarven/MessageBox.h>
#include <tarven/Resources.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>

namespace {

constexpr double kUndef = -1e30;
constexpr double kUndefLimit = 1e29;
constexpr int kIntUndef = 2147483647;
// Beyond this many turns an angle is taken as damaged rather than reduced.
constexpr int kMaxAngleSteps = 10000;
constexpr double kAngleTolerance = 1e-4;
constexpr int kMaxDecimals = 12;
constexpr std::size_t kMinBuffer = 16;
// The largest magnitude that survives a cast to a signed 64-bit integer.
constexpr double kInt64Limit = 9.2e18;

constexpr unsigned kOutFileOpenId = 537;     // SR_OUT_FILE_OPEN
constexpr unsigned kExistRewriteId = 851;    // ST_DOCUMENT_EXIST_REWR
constexpr unsigned kOpenRewriteId = 852;     // ST_DOCUMENT_OPEN_REWR
constexpr unsigned kQuestionCaptionId = 853; // DLG_OPEN_TITLE
constexpr unsigned kAskExisting = 57;
constexpr unsigned kAskOpen = 58;

std::wstring resource(unsigned id) { return ItResId(id, ModuleInstance()).str(); }

// Half away from zero through a signed 64-bit integer, as dimension texts
// always rounded; false when the value does not fit one.
bool roundHalfAway(double x, double& out) {
  // 2.5 becomes 3 and -2.5 becomes -3, as the cast cuts toward zero. The test below is written as
  // a negated "less than" so that NaN is refused too; casting it would be undefined.
  const double shifted = x + (x < 0 ? -0.5 : 0.5);
  if (!(std::fabs(shifted) < kInt64Limit))
    return false;
  out = double(int64_t(shifted));
  return true;
}

// The question of a target already open in Tarven: yes closes it.
bool askToCloseOpenDocument(const std::wstring& filename) {
  std::wstring text;
  const std::wstring caption = resource(kQuestionCaptionId);
  // When the question cannot be put together, the answer counts as no and the document stays open.
  if (!LU_CombineTextWithFormat(resource(kOpenRewriteId), filename, text) || caption.empty())
    return false;
  if (SysMessageBox(text, caption, kAskOpen) != tvIdYes)
    return false;
  return LibCECoreFunc::CloseDocument(filename);
}

}  // namespace

double LU_GetUndef() { return kUndef; }

double& LU_SetUndef(double& v) {
  v = kUndef;
  return v;
}

int& LU_SetUndef(int& v) {
  v = kIntUndef;
  return v;
}

// Compares the magnitude with a limit below the mark itself, so a mark that went through a little
// arithmetic, or changed its sign, still counts as undefined. NaN does not.
bool LU_IsUndef(double v) { return std::fabs(v) > kUndefLimit; }
bool LU_IsUndef(int v) { return v == kIntUndef; }
int LU_GetIntUndef() { return kIntUndef; }

// Closes the file held before, even if the new name then proves empty. Mode 0 reads, any other
// writes. After a failure no file is held.
bool LU_WFILE::wopen(const std::wstring& lpszFilename, int fnOpenMode) {
  wclose();
  if (lpszFilename.empty())
    return false;
  xfile = std::make_unique<XFile>(lpszFilename, fnOpenMode != 0 ? XFile::modeWrite : XFile::modeRead);
  if (IOSGetLastError() != 0 || !xfile->IsOpen()) {
    wclose();
    return false;
  }
  return true;
}

void LU_WFILE::wclose() { xfile.reset(); }

void LU_PntAngleDist(double x, double y, double a, double d, double& xn, double& yn) {
  xn = x + d * LibFunc::CosD(a);
  yn = y + d * LibFunc::SinD(a);
}

// Adds or takes off whole turns: 370 gives 10 and -30 gives 330. An undefined angle comes back
// unchanged. One that needs 10000 turns or more, so 3600000 degrees and up, comes back as
// undefined; callers have to test for that.
double LU_NormalAngle(double a) {
  if (LU_IsUndef(a))
    return a;
  int steps = 0;
  while (a >= 360 && steps < kMaxAngleSteps) {
    a -= 360;
    ++steps;
  }
  while (a < 0 && steps < kMaxAngleSteps) {
    a += 360;
    ++steps;
  }
  return steps >= kMaxAngleSteps ? kUndef : a;
}

// Gives the signed turn from a1 to a2: from 350 to 10 the difference is -340, which becomes 20.
// One turn at most is added or taken off, so the result stays within -180 to 180 only if the
// angles differ by no more than 540; normalise them first.
double LU_AngleBetweenLines(double a1, double a2) {
  double d = a2 - a1;
  if (std::fabs(d) < kAngleTolerance)
    d = 0;
  // Snaps to a half turn before the wrap below, which would otherwise make 180.00005 into
  // -179.99995 and flip the side.
  if (std::fabs(std::fabs(d) - 180) < kAngleTolerance)
    d = d > 0 ? 180 : -180;
  if (d > 180)
    d -= 360;
  else if (d < -180)
    d += 360;
  return d;
}

void LU_DoubleSwap(double& a, double& b) { std::swap(a, b); }

bool LU_ConvertDoubleToStr(double f, wchar_t* str, std::size_t size, const wchar_t* format,
                           bool substPointForComma, int countSymbol) {
  // Refuses a buffer of 16 characters or fewer and leaves it untouched.
  if (!str || size <= kMinBuffer)
    return false;
  // Printed into a text of our own first: the caller's holds size characters
  // only. With a point whatever the locale: the decimal separator is the
  // drawing's choice, made below.
  std::wstring text;
  // A negative count means the caller's format decides. The default one pads on the right to 15
  // characters, and the trimming below takes the spaces off.
  if (countSymbol < 0) {
    text = classicnumbers::Format(format ? format : L"%-15.2f", f);
  } else {
    const int decimals = std::min(countSymbol, kMaxDecimals);
    const double p = std::pow(10.0, decimals);
    // Large values (geo-referenced coordinates) do not fit the integer
    // rounding; they are printed as they are, rounded by the format itself.
    double v = f;
    double t = 0;
    double r = 0;
    // Rounds to ten decimals first, then to those asked for, with halves away from zero: 0.125
    // with two decimals goes through 12.5 to 13 and prints 0.13, where the format alone could give
    // 0.12. From about 9.2e8 on, f * 1e10 no longer fits and v stays f.
    if (roundHalfAway(f * 1e10, t) && roundHalfAway((t / 1e10) * p, r))
      v = r / p;
    text = classicnumbers::Format(L"%.*f", decimals, v);
  }
  const std::size_t first = text.find_first_not_of(L' ');
  text.erase(0, first == std::wstring::npos ? text.size() : first);
  const std::size_t point = text.find(L'.');
  // Zeros are cut only behind a point, so a plain 100 keeps its own. 12.50 becomes 12.5, or 12,5
  // with the comma; 100.00 loses its zeros and then the bare point.
  if (point != std::wstring::npos) {
    const std::size_t last = text.find_last_not_of(L"0 ");
    text.erase(last == std::wstring::npos ? 0 : last + 1);
    if (!text.empty() && text.back() == L'.')
      text.pop_back();
    else if (substPointForComma && point < text.size())
      text[point] = L',';
  } else {
    const std::size_t last = text.find_last_not_of(L' ');
    text.erase(last == std::wstring::npos ? 0 : last + 1);
  }
  // A text longer than the buffer is cut without notice, and the result is still true.
  const std::size_t n = std::min(text.size(), size - 1);
  text.copy(str, n);
  str[n] = L'\0';
  return true;
}

void LU_ToLowerString(std::wstring& str) {
  for (wchar_t& c : str)
    c = wchar_t(std::towlower(wint_t(c)));
  // Lowers 0xC0 to 0xDF where towlower left them alone because of the locale: 0xC4 becomes 0xE4.
  for (wchar_t& c : str) {
    const unsigned low = unsigned(c) & 0xFF;
    if (low >= 0xC0 && low <= 0xDF)
      c = wchar_t(low | 0x20);
  }
}

namespace {

// Returns an offset from the beginning of the text, not from start. An empty pattern finds
// nothing, unlike in std::wstring::find. The sizes are compared before the subtraction, which
// would wrap around for a pattern longer than the text.
std::size_t searchFrom(const std::wstring& text, const std::wstring& pattern, std::size_t start) {
  if (text.empty() || pattern.empty() || pattern.size() > text.size() ||
      start > text.size() - pattern.size())
    return std::wstring::npos;
  for (std::size_t i = start; i + pattern.size() <= text.size(); ++i)
    if (text.compare(i, pattern.size(), pattern) == 0)
      return i;
  return std::wstring::npos;
}

}  // namespace

std::size_t LU_Search_Substring_In_String(const std::wstring& client, const std::wstring& seize,
                                          int numSymb, bool caseSensitive) {
  if (numSymb < 0)
    return std::wstring::npos;
  if (caseSensitive)
    return searchFrom(client, seize, std::size_t(numSymb));
  // Copies are lowered one character for one, so the offset found holds for the caller's string as
  // well.
  std::wstring text = client;
  std::wstring pattern = seize;
  LU_ToLowerString(text);
  LU_ToLowerString(pattern);
  return searchFrom(text, pattern, std::size_t(numSymb));
}

std::size_t Search_Substring_In_String(const std::wstring& str, const std::wstring& word,
                                       std::size_t pos, bool bCaseSensitive) {
  if (bCaseSensitive)
    return searchFrom(str, word, pos);
  std::wstring text = str;
  std::wstring pattern = word;
  // Lowers with LibFunc::ToLower, not with LU_ToLowerString as the search above does, so the two
  // need not agree on each letter.
  LibFunc::ToLower(text);
  LibFunc::ToLower(pattern);
  return searchFrom(text, pattern, pos);
}

bool LU_IsEqString(const std::wstring& str1, const std::wstring& str2, bool caseSensitive) {
  if (str1.empty() && str2.empty())
    return true;
  if (str1.size() != str2.size())
    return false;
  return caseSensitive ? str1 == str2 : LibFunc::CompareWStrNCS(str1, str2);
}

bool LU_ConvertFileNameToDesired(std::wstring& filename, const std::wstring& ext) {
  if (filename.empty() || ext.empty())
    return false;
  // A dot counts only behind the last slash: "/in/plan.dwg" with ".frw" becomes "/in/plan.frw",
  // while "/in.v2/plan" keeps its name, as that dot belongs to the folder.
  const std::size_t dot = filename.rfind(L'.');
  const std::size_t slash = filename.rfind(L'/');
  if (dot != std::wstring::npos && (slash == std::wstring::npos || slash < dot))
    filename.replace(dot, std::wstring::npos, ext);
  // A copy, so that FullFileName does not read from the string it writes to.
  const std::wstring name = filename;
  LibCECoreFunc::FullFileName(name, filename);
  return true;
}

bool LU_CheckWriteAndReadAccess(const std::wstring& docFileName, bool) {
  if (docFileName.empty())
    return false;
  // Asked of the save target that will write the model, which makes and
  // removes nothing: opening the name would follow a link to a file it
  // then removed, or wait on a FIFO.
  const QVFileName::Saved savable = QVFileName::savable(QVFileName::toPath(docFileName));
  if (!savable.written()) {
    // The reason on the box's second line.
    RU_ErrorDXF(kOutFileOpenId, QVFileName::toWide(QVFileName::whyNotSaved(savable)), -1);
    return false;
  }
  return true;
}

bool LU_ChevkOpenFileFoReWrite(const std::wstring& filename) {
  if (!IsOpen(filename))
    return true;
  return askToCloseOpenDocument(filename);
}

// True means go on. A target that cannot be found, or that neither owner nor group may write,
// raises no question here. One open in Tarven gets the question about closing instead of the one
// about replacing, so the user is asked once.
bool LU_ChevkExistedFileFoReWrite(const std::wstring& filename) {
  struct stat status {};
  const std::filesystem::path narrow = QVFileName::toPath(filename);
  if (narrow.empty() || ::stat(narrow.c_str(), &status) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP)) == 0)
    return true;
  if (IsOpen(filename))
    return askToCloseOpenDocument(filename);
  std::wstring text;
  const std::wstring caption = resource(kQuestionCaptionId);
  if (!LU_CombineTextWithFormat(resource(kExistRewriteId), filename, text) || caption.empty())
    return false;
  return SysMessageBox(text, caption, kAskExisting) == tvIdYes;
}

void ConvertOemToAnsi(wchar_t*) {}
void ConvertOemToAnsi(std::wstring&) {}

// Puts the argument in place of the single placeholder: "Replace %s?" with "a.frw" gives "Replace
// a.frw?", and %% gives one percent sign. A second placeholder or another conversion returns false
// and leaves out as it was. The format never reaches printf, so percent signs in a file name are
// copied as they are. A format without a placeholder succeeds and drops the argument.
bool LU_CombineTextWithFormat(const std::wstring& format, const std::wstring& argument,
                              std::wstring& out) {
  if (format.empty())
    return false;
  std::wstring text;
  bool used = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') {
      text += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == L'%') {
      text += L'%';
      ++i;
      continue;
    }
    // One placeholder: %s, %ls, %S, %d, %i, %u, nothing else.
    std::size_t j = i + 1;
    if (j < format.size() && format[j] == L'l')
      ++j;
    if (used || j >= format.size() || std::wstring(L"sSdiu").find(format[j]) == std::wstring::npos)
      return false;
    text += argument;
    used = true;
    i = j;
  }
  out = std::move(text);
  return true;
}
