// A solid of one face shell (held by one reference).
#pragma once

#include <gmk/GkSurfaces.h>

class GkSolid : public GkRefItem {
 public:
  // Takes one reference of the shell; the creator is the kernel's history, not kept.
  GkSolid(GkFaceShell* shell, void* creator);
  GkSolid(const GkSolid&) = delete;
  GkSolid& operator=(const GkSolid&) = delete;
  ~GkSolid() override;
  const GkFaceShell* GetShell() const { return m_shell; }

 private:
  GkFaceShell* m_shell;
};
