// QVDbLinkedDataImpl: the name and description of a table data object, and
// the two flags by which an embedded table content reads its parts.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbLinkedData;

class QVDbLinkedDataImpl : public QVDbObjectImpl {
 public:
  QVDbLinkedDataImpl() = default;
  ~QVDbLinkedDataImpl() override;

  static QVDbLinkedDataImpl* getImpl(const QVDbObject* object);

  QVDB::ErrorStatus clear();
  bool isEmpty() const;
  const wchar_t* name() const { return m_name.c_str(); }
  QVDB::ErrorStatus setName(const wchar_t* name);
  const wchar_t* description() const { return m_description.c_str(); }
  QVDB::ErrorStatus setDescription(const wchar_t* text);

  // Without the object header while m_readObjectHeader is cleared.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The embedded form: name and description, no object header.
  void dwgOut(QVDbDwgFiler* filer) const;
  // Without the "AcDbLinkedData" marker nothing of this part is read.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The object base always; name and description from another linked data.
  void deepCopy(const QVDbObjectImpl* source) override;

  // The derived readers read their base part first while it is set.
  bool m_readBasePart = true;
  // Cleared by a table on its embedded content, which has no header: its
  // DWG and XML forms then leave it out.
  bool m_readObjectHeader = true;
  QVDB::String m_name;
  QVDB::String m_description;
};
