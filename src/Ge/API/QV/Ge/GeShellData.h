// QVGeShellData: a triangle shell, as the solid hatch fill writes it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GePoint3dArray.h>

class QVGeShellData {
 public:
  QVGePoint3dArray m_vertices;
  // Every face is the count 3 followed by three vertex indices.
  QVArray<int> m_faces;
  // One byte per face edge, at 3 * face + k for the edge from the face's
  // vertex k to its vertex (k + 1) mod 3: 1 visible, 0 hidden.
  QVArray<unsigned char> m_edgeVisibility;
  // Per-vertex true colours; the hatch fill leaves them untouched.
  QVArray<QVCmEntityColor> m_colors;
};
