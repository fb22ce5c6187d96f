/*
 * Keeps a name and a description and moves them through the DWG, DXF and XML forms and through
 * deep copies. Each reader and writer handles the object base first, then these two texts. The DWG
 * reader and the XML writer skip the base while m_readObjectHeader is cleared, which lets the same
 * code serve data embedded in another object.
 */
#include "Table/DbLinkedDataImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbLinkedData";
// Used in the XML dump alone; the DXF marker above is spelled differently, so the two are not
// interchangeable.
constexpr wchar_t kXmlName[] = L"QvDbLinkedData";

}  // namespace

QVDbLinkedDataImpl::~QVDbLinkedDataImpl() = default;

QVDbLinkedDataImpl* QVDbLinkedDataImpl::getImpl(const QVDbObject* object) {
  return dynamic_cast<QVDbLinkedDataImpl*>(QVDbObjectImpl::getImpl(object));
}

QVDB::ErrorStatus QVDbLinkedDataImpl::clear() {
  m_name.clear();
  m_description.clear();
  return QVDB::eOk;
}

bool QVDbLinkedDataImpl::isEmpty() const { return m_name.isEmpty() && m_description.isEmpty(); }

QVDB::ErrorStatus QVDbLinkedDataImpl::setName(const wchar_t* name) {
  // A null pointer is stored as empty text, so passing null erases the name and lets isEmpty
  // become true again.
  m_name = name != nullptr ? name : L"";
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedDataImpl::setDescription(const wchar_t* text) {
  m_description = text != nullptr ? text : L"";
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedDataImpl::dwgInFields(QVDbDwgFiler* filer) {
  // Embedded data carries no header, and reading one would consume the bytes of the name that
  // follows.
  if (m_readObjectHeader) {
    const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  // The strings carry no tags in this form, so the order has to match dwgOut: name, then
  // description.
  filer->ReadString(m_name);
  filer->ReadString(m_description);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbObjectImpl::dwgOutFields(filer);
  dwgOut(filer);
  return QVDB::eOk;
}

void QVDbLinkedDataImpl::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteString(m_name);
  filer->WriteString(m_description);
}

QVDB::ErrorStatus QVDbLinkedDataImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing marker is no error: the result is eOk and both texts keep the values they had.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        m_name = filer->ReadString();
        break;
      case 300:
        m_description = filer->ReadString();
        break;
      // Other group codes are passed over, so unknown items do not stop the reading.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedDataImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(1, m_name);
  filer->WriteString(300, m_description);
  return QVDB::eOk;
}

void QVDbLinkedDataImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  if (m_readObjectHeader)
    QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_name, L"Name", -1);
  QVDB::WriteXmlDump(filer, m_description, L"Description", -1);
}

void QVDbLinkedDataImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbObjectImpl::deepCopy(source);
  const auto* other = dynamic_cast<const QVDbLinkedDataImpl*>(source);
  // A source of another kind, or the object itself, ends here with only the base copied.
  if (other == nullptr || other == this)
    return;
  m_name = other->m_name;
  m_description = other->m_description;
}
