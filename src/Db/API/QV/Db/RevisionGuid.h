// QVRevisionGuid: a revision GUID together with the flag that says whether it
// is in use, as the modeler geometry of solids and surfaces files it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbRevisionGuid.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

class QVRevisionGuid {
 public:
  // The zero GUID, not set.
  QVRevisionGuid();
  // Not implemented.
  explicit QVRevisionGuid(const wchar_t* text);

  // On: a newly generated GUID, set. Off: not set; the GUID stays.
  void enable(bool on);
  void setGuid(QVRevisionGuid other, bool on);
  void setGuid(const QVDbRevisionGuid& guid, bool on);
  bool isSet() const { return m_isSet; }
  const QVDbRevisionGuid& guid() const { return m_guid; }

  // The flag as a bool, then the GUID as QVDbRevisionGuid files it.
  QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer) const;
  // Group 290 the flag, group 2 the text form; eSetFailed (after group 290)
  // when the text form is empty.
  QVDB::ErrorStatus DxfOutFields(QVDbDxfFiler* filer) const;
  // Groups 290 and 2 when they come next; a group of another code is left
  // for the caller. A text not in the braced form throws QVError with
  // eInvalidInput.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
  void WriteXmlDump(IQVXmlDBFiler& filer) const;

  // Not implemented.
  QVDB::ErrorStatus DxfInFields(QVDbDxfFiler* filer);
  void generateDifferent(const QVRevisionGuid& other);

 private:
  QVDbRevisionGuid m_guid;
  bool m_isSet;
};
