// The multi-line text in DXF.
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/SymbolUtilities.h>

#include "Text/DbMTextImpl.h"

namespace {

constexpr wchar_t kSubclass[] = L"AcDbMText";
// Longer contents go in pieces of this many characters.
constexpr unsigned long kPieceLength = 250;
constexpr int kFirstDefinedHeight = 26;
constexpr int kFirstLineSpacing = 22;

}  // namespace

QVDB::ErrorStatus QVDbMTextImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = TextStyleRef<QVDbEntityImpl>::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  dxfOutFieldsBase(filer);
  return QVDB::eOk;
}

void QVDbMTextImpl::dxfOutFieldsBase(QVDbDxfFiler* filer) const {
  filer->WritePoint3d(10, m_renderer.Location);
  filer->WriteDouble(40, m_renderer.Height);
  filer->WriteDouble(41, m_renderer.RefRectWidth);
  if (filer->versionFrom(kFirstDefinedHeight) || filer->filerType() == QVDB::kBagFiler)
    filer->WriteDouble(46, m_renderer.RefRectHeight);
  filer->WriteInt16(71, static_cast<short>(m_renderer.AttachPt));
  filer->WriteInt16(72, static_cast<short>(m_renderer.DrawDir));

  // Full pieces as 3, the rest as 1; contents of whole pieces still end
  // with an (empty) 1, which readers expect.
  const QVDB::String& contents = m_renderer.Contents;
  unsigned long at = 0;
  while (contents.length() - at >= kPieceLength) {
    filer->WriteString(3, contents.substr(at, kPieceLength));
    at += kPieceLength;
  }
  filer->WriteString(1, contents.substr(at));

  // The drawing's standard style is the one of that name in its table.
  const QVDB::String style = QVSymbolUtilities::getSymbolName(textStyleId());
  if (filer->includesDefaultValues() || database() == nullptr || !QVSymbolUtilities::isTextStyleStandardName(style))
    filer->WriteString(7, style);
  filer->WriteVector3dOpt(210, m_normal, QVGeVector3d(0.0, 0.0, 1.0));
  filer->WriteVector3dOpt(11, m_renderer.XDir, QVGeVector3d(1.0, 0.0, 0.0));
  if (filer->versionFrom(kFirstLineSpacing)) {
    filer->WriteInt16(73, m_renderer.LineSpacingStyle);
    filer->WriteDouble(44, m_renderer.LineSpacingFactor);
  }
}
