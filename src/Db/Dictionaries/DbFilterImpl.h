// QVDbFilterImpl: the part every filter files: in DXF the subclass marker
// "AcDbFilter" with nothing after it, in the XML dump its marker; DWG has no
// part of its own.
#pragma once

#include "Objects/DbObjectImpl.h"

class QVDbFilterImpl : public QVDbObjectImpl {
 public:
  QVDbFilterImpl() = default;
  ~QVDbFilterImpl() override;

  // A group inside the "AcDbFilter" part is an internal inconsistency.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // eOk whatever the object's part reports.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
