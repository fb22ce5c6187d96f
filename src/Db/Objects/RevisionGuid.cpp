/*
 * Keeps a revision GUID together with a flag saying whether it is set, and moves the pair through
 * DWG, DXF and XML filers. The flag comes before the GUID in each format, so reading and writing
 * must keep that order. The GUID may hold a value while the flag is off.
 */
#include <QV/Db/RevisionGuid.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

QVRevisionGuid::QVRevisionGuid() : m_isSet(false) {}

QVRevisionGuid::QVRevisionGuid(const wchar_t*) : m_isSet(false) { QV_NOT_IMPLEMENTED("QVRevisionGuid"); }

// Switching on makes a new GUID each time, even if one was set already. Switching off clears the
// flag and leaves the old value in place.
void QVRevisionGuid::enable(bool on) {
  if (on)
    QVDbRevisionGuid::createGuid(m_guid);
  m_isSet = on;
}

void QVRevisionGuid::setGuid(QVRevisionGuid other, bool on) {
  m_guid = other.m_guid;
  m_isSet = on;
}

void QVRevisionGuid::setGuid(const QVDbRevisionGuid& guid, bool on) {
  m_guid = guid;
  m_isSet = on;
}

QVDB::ErrorStatus QVRevisionGuid::dwgIn(QVDbDwgFiler* filer) {
  m_isSet = filer->ReadBool();
  return m_guid.dwgIn(filer);
}

QVDB::ErrorStatus QVRevisionGuid::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteBool(m_isSet);
  return m_guid.dwgOut(filer);
}

QVDB::ErrorStatus QVRevisionGuid::DxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteBool(290, m_isSet);
  QVDB::String text;
  // The flag is already in the output by now, so a failed conversion leaves group 290 without its
  // group 2.
  if (m_guid.ascii(text) != QVDB::eOk)
    return QVDB::eSetFailed;
  filer->WriteString(2, text);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRevisionGuid::dxfIn(QVDbDxfFiler* filer) {
  // A group that is not ours belongs to whoever reads after us.
  if (filer->nextItem() == 290) {
    m_isSet = filer->ReadBool();
  } else {
    // A missing group resets its member, so nothing from an earlier read survives.
    m_isSet = false;
    filer->pushBackItem();
  }
  if (filer->nextItem() == 2) {
    m_guid = filer->ReadString();
  } else {
    m_guid = QVDbRevisionGuid();
    filer->pushBackItem();
  }
  return QVDB::eOk;
}

void QVRevisionGuid::WriteXmlDump(IQVXmlDBFiler& filer) const {
  bool isSet = m_isSet;
  filer.WriteBool(isSet, L"RevisionGuidIsSet", -1, false);
  QVDB::String text;
  // A GUID without a text form is left out of the dump, while the flag is still written.
  if (m_guid.ascii(text) == QVDB::eOk)
    filer.WriteString(std::wstring(text.c_str(), text.length()), L"RevisionGuid", -1, false);
}

QVDB::ErrorStatus QVRevisionGuid::DxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("DxfInFields"); }

void QVRevisionGuid::generateDifferent(const QVRevisionGuid&) { QV_NOT_IMPLEMENTED("generateDifferent"); }
