// The view an export passes along: Tarven's view projection of the document
// window (not owned; null for a document opened from its file) and extents
// that are empty when the document's own are to be taken.
#pragma once

#include <tarven/PrintView.h>

#include <gmk/GkRect.h>

struct BMPOutProjection {
  const ViewProjection* m_vp = nullptr;
  GkRect m_gab{1e300, 1e300, -1e300, -1e300};
};
