// QVDbRevisionGuid: a revision GUID with its braced text form
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" and its DWG filing.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/GUID.h>
#include <QV/Base/String.h>

class QVDbDwgFiler;
class QVDbDxfFiler;

class QVDbRevisionGuid {
 public:
  // The zero GUID.
  QVDbRevisionGuid();
  // Parsed as by operator=.
  explicit QVDbRevisionGuid(const QVDB::String& text);

  // The braced 8-4-4-4-12 text form; any other text throws QVError with
  // eInvalidInput and leaves the value as it was.
  QVDbRevisionGuid& operator=(const QVDB::String& text);

  // A newly generated GUID, passed through its text form into `out`.
  static void createGuid(QVDbRevisionGuid& out);

  // The text form; eSetFailed when it is empty.
  QVDB::ErrorStatus ascii(QVDB::String& out) const;

  const QVGUID& guid() const { return m_guid; }

  // The first part as a 32-bit, the next two as 16-bit and the last eight
  // bytes as 8-bit values. Always eOk.
  QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer) const;
  // Not implemented.
  QVDB::ErrorStatus dxfInRaw(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutRaw(QVDbDxfFiler* filer) const;

 private:
  QVGUID m_guid;
};
