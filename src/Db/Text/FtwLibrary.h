// FtwLibrary: one FreeType library, started with the object and done with it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace textmetrics {

class FtwLibrary {
 public:
  FtwLibrary();
  ~FtwLibrary();
  FtwLibrary(const FtwLibrary&) = delete;
  FtwLibrary& operator=(const FtwLibrary&) = delete;

  FT_Library handle() const { return m_library; }
  FT_Error error() const { return m_error; }
  bool IsValid() const { return m_library != nullptr && m_error == 0; }

 private:
  FT_Library m_library = nullptr;
  FT_Error m_error = 0;
};

}  // namespace textmetrics
