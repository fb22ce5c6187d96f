// QVDbFaceRecordImpl: the four signed vertex numbers of a polyface mesh's
// face, filed alike in every DWG version.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbFaceRecord;

class QVDbFaceRecordImpl : public QVDbEntityImpl {
 public:
  static constexpr unsigned short kIndexCount = 4;

  QVDbFaceRecordImpl();
  ~QVDbFaceRecordImpl() override;

  static QVDbFaceRecordImpl* getImpl(const QVDbFaceRecord* record);

  // A failure of the common data is answered before the numbers are read or
  // written.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // With extended data the current colour is set again, so that a named
  // colour finds its colour object.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  // eInvalidFaceVertexIndex above 3, the answer unchanged.
  QVDB::ErrorStatus getVertexAt(unsigned short index, short& vertex) const;
  QVDB::ErrorStatus isEdgeVisibleAt(unsigned short index, bool& visible) const;
  // For the loaders and tests; eInvalidFaceVertexIndex above 3.
  QVDB::ErrorStatus setVertexAt(unsigned short index, short vertex);

 private:
  short m_vertices[kIndexCount] = {0, 0, 0, 0};
};
