// A line of page content composed in a buffer and written at once, shared
// by the content operators and the text operators.
#pragma once

#include "QV/PDFW/pdfw_pages.h"
#include "QV/PDFW/pdfw_utils.h"

#include <initializer_list>

namespace pdfw_content {

inline constexpr PDFW_UINT kLineBufSize = 512;

inline PDFW_PageAttr AttrOf(PDFW_Page page) {
  return static_cast<PDFW_PageAttr>(page->attr);
}

inline PDFW_STATUS WriteFailed(PDFW_Page page) {
  return PDFW_CheckError(page->error);
}

// A line of reals, or of other text, composed in a zeroed buffer.
class Line {
 public:
  Line() { PDFW_MemSet(buf_, 0, sizeof(buf_)); }
  Line& Real(PDFW_REAL value) {
    p_ = PDFW_FToA(p_, value, end());
    return Text(" ");
  }
  Line& Int(PDFW_INT32 value) {
    p_ = PDFW_IToA(p_, value, end());
    return Text(" ");
  }
  Line& Reals(std::initializer_list<PDFW_REAL> values) {
    for (PDFW_REAL v : values)
      Real(v);
    return *this;
  }
  Line& Text(const char* text) {
    p_ = PDFW_StrCpy(p_, text, end());
    return *this;
  }
  PDFW_STATUS WriteTo(PDFW_Page page) {
    const PDFW_STATUS ret = PDFW_Stream_Write(AttrOf(page)->stream, reinterpret_cast<PDFW_BYTE*>(buf_),
                                              static_cast<PDFW_UINT>(p_ - buf_));
    return ret == PDFW_OK ? PDFW_OK : WriteFailed(page);
  }

 private:
  char* end() { return buf_ + sizeof(buf_) - 1; }
  char buf_[kLineBufSize];
  char* p_ = buf_;
};

}  // namespace pdfw_content
