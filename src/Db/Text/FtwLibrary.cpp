#include "Text/FtwLibrary.h"

namespace textmetrics {

FtwLibrary::FtwLibrary() {
  m_error = FT_Init_FreeType(&m_library);
  if (m_error != 0)
    m_library = nullptr;
}

FtwLibrary::~FtwLibrary() {
  if (m_library != nullptr)
    FT_Done_FreeType(m_library);
}

}  // namespace textmetrics
