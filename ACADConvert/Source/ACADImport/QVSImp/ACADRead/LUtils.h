// The import's small free functions: markers for undefined numbers, angles,
// numbers as dimension texts, string search and comparison, target-file
// checks with their questions to the user, and file names.
#pragma once

#include <tarven/Files.h>

#include <cstddef>
#include <memory>
#include <string>

double LU_GetUndef();
double& LU_SetUndef(double& v);
int& LU_SetUndef(int& v);
bool LU_IsUndef(double v);
bool LU_IsUndef(int v);
int LU_GetIntUndef();

// One file of Tarven's, open or not.
class LU_WFILE {
 public:
  LU_WFILE() = default;
  LU_WFILE(const LU_WFILE&) = delete;
  LU_WFILE& operator=(const LU_WFILE&) = delete;
  ~LU_WFILE() { wclose(); }

  // fnOpenMode not 0 writes (created or emptied), 0 reads.
  bool wopen(const std::wstring& lpszFilename, int fnOpenMode);
  void wclose();

  std::unique_ptr<XFile> xfile;
};

// The point d away from (x, y) in direction a (degrees).
void LU_PntAngleDist(double x, double y, double a, double d, double& xn, double& yn);
// Degrees into [0, 360); the undefined marker when the angle is too far out.
double LU_NormalAngle(double a);
// The signed turn from a1 to a2 in degrees, in [-180, 180].
double LU_AngleBetweenLines(double a1, double a2);
void LU_DoubleSwap(double& a, double& b);
// The number as text in str (size characters, terminator included); a text
// that does not fit is cut. countSymbol below 0 prints with format
// ("%-15.2f" when null), else with at most 12 decimals rounded half away from
// zero; trailing zeros go. False, with nothing written, without a buffer of
// more than 16 characters.
bool LU_ConvertDoubleToStr(double f, wchar_t* str, std::size_t size, const wchar_t* format,
                           bool substPointForComma, int countSymbol);
void LU_ToLowerString(std::wstring& str);
std::size_t LU_Search_Substring_In_String(const std::wstring& client, const std::wstring& seize,
                                          int numSymb, bool caseSensitive);
std::size_t Search_Substring_In_String(const std::wstring& str, const std::wstring& word,
                                       std::size_t pos, bool bCaseSensitive);
bool LU_IsEqString(const std::wstring& str1, const std::wstring& str2, bool caseSensitive);
// The extension replaced by ext (which carries its dot) and the name made full.
bool LU_ConvertFileNameToDesired(std::wstring& filename, const std::wstring& ext);
// The target opens for reading and writing; a file the test itself made is
// removed again. bNewFile is not used.
bool LU_CheckWriteAndReadAccess(const std::wstring& docFileName, bool bNewFile);
// A target open in Tarven may be closed when the user agrees.
bool LU_ChevkOpenFileFoReWrite(const std::wstring& filename);
// An existing writable target is overwritten only when the user agrees.
bool LU_ChevkExistedFileFoReWrite(const std::wstring& filename);
void ConvertOemToAnsi(wchar_t* text);
void ConvertOemToAnsi(std::wstring& text);

// A message format filled with one argument: its one placeholder (%s, %ls,
// %d, ...) takes the argument as text and "%%" gives "%". The argument is
// never read as a format. False for an empty format and for one with another
// directive or more than one placeholder.
bool LU_CombineTextWithFormat(const std::wstring& format, const std::wstring& argument,
                              std::wstring& out);
