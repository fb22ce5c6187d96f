// QVDwgProxyFiler: carries the kept data of a proxy between the proxy and an
// object of its real class in memory. The proxy writes its bits (and its
// text, kept apart from version 27 on) into the filer, and the object reads
// them back with its own dwgInFields as if from a file of the proxy's
// version. References travel as object ids in a list of their own, in the
// order written, not as handles in the bits.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbTypedId.h>
#include <QV/Db/DwgStream.h>

class QVDbDatabase;
class QVProxyStuff;

class QVDwgProxyFiler : public QVDwgStream {
 public:
  // Neither is owned. An empty reference list, read index 0, no text stream.
  QVDwgProxyFiler(QVDbDatabase* database, QVProxyStuff* proxy);
  // Deletes the text stream.
  ~QVDwgProxyFiler() override;

  QVDB::FilerType filerType() const override;
  // The version and maintenance release the proxy's data were saved with.
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;
  QVDbDatabase* database() const override;
  // TU through the text stream when there is one, else T in the database's
  // code page.
  void ReadString(QVDB::String& value) override;
  QVDB::String ReadString() override;
  void WriteString(const QVDB::String& value) override;
  // The next entry of the list, whatever kind it was written as; past the
  // end throws out_of_range "Out of range" and the index stays.
  QVDbObjectId ReadSoftOwnershipId() override;
  QVDbObjectId ReadHardOwnershipId() override;
  QVDbObjectId ReadHardPointerId() override;
  QVDbObjectId ReadSoftPointerId() override;
  // Append the id with its kind to the list; nothing goes into the bits.
  void WriteHardOwnershipId(const QVDbObjectId& id) override;
  void WriteSoftOwnershipId(const QVDbObjectId& id) override;
  void WriteHardPointerId(const QVDbObjectId& id) override;
  void WriteSoftPointerId(const QVDbObjectId& id) override;
  // Sets the data block's bit size to the written length, closes the bit
  // stream, and closes and deletes the text stream (setting the text
  // block's bit size when it was written).
  void Close() override;

  using QVDbFiler::DwgVersion;
  // The proxy's version; also its maintenance release when asked.
  QVDB::AcDbDwgVersion DwgVersion(QVDB::MaintenanceReleaseVersion* maintenance) const;

  // Reading `data`; text from `strings` when that holds at least a byte. The
  // reference list stays; the read index goes back to 0.
  using QVDwgStream::OpenR;
  void OpenR(QVDB::BitBinaryData* data, QVDB::BitBinaryData* strings);
  // Writing into `data` (and text into `strings` when given); the reference
  // list is emptied.
  using QVDwgStream::OpenW;
  void OpenW(QVDB::BitBinaryData* data, QVDB::BitBinaryData* strings);
  // The next entry's id and, when asked, its kind.
  void ReadObjectIdRef(QVDbObjectId& id, QVDB::ReferenceType* kind);

  const QVArray<QVDbTypedId>& references() const { return m_references; }

 private:
  const QVDbTypedId& nextReference();
  void dropStrStream();

  QVDbDatabase* m_pDb;
  QVProxyStuff* m_pProxy;
  QVArray<QVDbTypedId> m_references;
  int m_readIndex = 0;
  QVDwgR21Stream* m_pStrStream = nullptr;
  // The blocks of the open, whose bit sizes Close sets.
  QVDB::BitBinaryData* m_pData = nullptr;
  QVDB::BitBinaryData* m_pStrings = nullptr;
};
