/*
 * Records the push and the pop of a clip boundary as drawing primitives and dumps them as XML. The
 * push assigns the boundary into its own member on construction, and the dump reads that member.
 * The pop adds nothing to its element.
 */
#include <QV/Gi/GiClipBoundary.h>

#include "GiDumpHelpers.h"

using QVGiDump::generalNumber;

namespace {

// Widens byte by byte, which holds for ASCII text such as formatted numbers but would not decode
// UTF-8.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring tripleText(double x, double y, double z) {
  return wide(generalNumber(x) + ' ' + generalNumber(y) + ' ' + generalNumber(z));
}

}  // namespace

QVGiPushClipBoundary::QVGiPushClipBoundary(std::uint64_t owner, const QVGiClipBoundary* boundary)
    : QVGiPrimitiveBase(owner) {
  // With a null boundary, m_boundary keeps its default state and the dump writes that.
  if (boundary)
    m_boundary = *boundary;
}

QVGiPushClipBoundary::~QVGiPushClipBoundary() = default;

void QVGiPushClipBoundary::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"PushClipBoundary");
  if (!filer)
    return;
  const QVGiClipBoundary& b = m_boundary;
  // Each point adds "x y;", so two points read "x y;x y;" and an empty list still writes an empty
  // string.
  std::string points;
  for (const QVGePoint2d& p : b.m_Points)
    points += generalNumber(p.x) + ' ' + generalNumber(p.y) + ';';
  filer->WriteString(tripleText(b.m_vNormal.x, b.m_vNormal.y, b.m_vNormal.z), L"Normal", QVGiDump::kNoCode, false);
  filer->WriteString(tripleText(b.m_ptPoint.x, b.m_ptPoint.y, b.m_ptPoint.z), L"Point", QVGiDump::kNoCode, false);
  filer->WriteString(wide(points), L"Points", QVGiDump::kNoCode, false);
  filer->WriteString(QVGiDump::matrixText(b.m_xToClipSpace.entry), L"ToClipSpace", QVGiDump::kNoCode, false);
  filer->WriteString(QVGiDump::matrixText(b.m_xInverseBlockRefXForm.entry), L"InverseBlockRefXForm",
                     QVGiDump::kNoCode, false);
}

void QVGiPopClipBoundary::WriteXmlDump(IQVXmlDBFiler& parent) { beginElement(parent, L"PopClipBoundary"); }
