/*
 * Creates a Boundary with each object, so m_boundary is non-null after construction.
 */
#include <QV/Wrapper/OdGiClipBoundary.h>

OdGiClipBoundary::OdGiClipBoundary() : m_boundary(std::make_unique<Boundary>()) {}

OdGiClipBoundary::~OdGiClipBoundary() = default;
