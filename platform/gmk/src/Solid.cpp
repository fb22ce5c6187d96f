#include <gmk/GkSolid.h>

GkSolid::GkSolid(GkFaceShell* shell, void*) : m_shell(shell) {
  if (m_shell)
    m_shell->AddRef();
}

GkSolid::~GkSolid() {
  if (m_shell)
    m_shell->Release();
}
