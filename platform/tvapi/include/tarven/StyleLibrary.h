// Tarven's style libraries: files of curve styles a document may take
// styles from.
#pragma once

#include <tarven/CurveStylesBank.h>
#include <tvapi/Library.h>

#include <map>
#include <string>

// A style of a library: its folder and its number there.
struct StylePath {
  int dir = 0;
  int id = 0;
};

class StyleLibrary {
 public:
  // Null when the library has no such style.
  const GrUserCurveStyle* FindStyle(const StylePath& path) const;

 private:
  friend StyleLibrary* OpenStyleLibrary(const std::wstring&, const std::wstring&, void*, bool, bool,
                                        tvapi::WindowHandle);
  std::map<int, GrUserCurveStyle> m_styles;
};

// Null when the file is not a library of that kind. Close what it gives.
StyleLibrary* OpenStyleLibrary(const std::wstring& path, const std::wstring& kind, void* callback,
                               bool readOnly, bool create, tvapi::WindowHandle parent);
void CloseStyleLibrary(StyleLibrary* library);
