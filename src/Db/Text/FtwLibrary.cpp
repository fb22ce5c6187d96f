/*
 * Ties a FreeType library to an object's lifetime; a failed start leaves a null handle, which the
 * destructor skips.
 */
#include "Text/FtwLibrary.h"

#include "Text/FreeTypeCalls.h"

namespace textmetrics {

FtwLibrary::FtwLibrary() {
  m_error = ft::Init_FreeType(&m_library);
  if (m_error != 0)
    m_library = nullptr;
}

FtwLibrary::~FtwLibrary() {
  if (m_library != nullptr)
    ft::Done_FreeType(m_library);
}

}  // namespace textmetrics
