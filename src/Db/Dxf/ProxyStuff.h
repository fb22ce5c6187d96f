// QVProxyStuff: the data a proxy object or proxy entity keeps of an object
// whose class the database could not build: which class it really belongs
// to, the DWG version the data were saved with, the data as raw bits (the
// string data of 2007 and later records apart) and the object ids the data
// refer to with their reference kinds. It writes them back unchanged in
// DWG, DXF and the XML dump, and hands them to an object of the real class
// once that class is known. The proxy implementations derive from it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BitBinaryData.h>
#include <QV/Base/DbTypedId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/SaveFileType.h>

class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbEntityImpl;
class QVDbFiler;
class QVDbFilerController;
class QVDbObject;
class QVProxyStuff;
class QVRxClass;

// The groups of a DXF object of an unknown class, kept in the proxy's data
// bits (codes and values), string data (texts) and an id list of its own.
class ProxyDxfUnknownData {
 public:
  explicit ProxyDxfUnknownData(QVProxyStuff& owner) : m_owner(owner) {}

  // Records the groups up to the extended data or the end of the object,
  // then the zero code. A text or chunk longer than a 16-bit length holds
  // is refused: eStringTooLong, nothing kept.
  QVDB::ErrorStatus ReadData(QVDbDxfFiler& filer);
  // Replays the kept groups as DXF groups.
  void WriteData(QVDbDxfFiler& filer);
  // Replays the kept groups into a DWG record, each code as a short, ended
  // by a zero code; ids follow with the proxy's other ids.
  void WriteData(QVDbDwgFiler& filer);
  // One "ProxyDxfUnknownData" child per kept group.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  // Whether the owner's bits hold a whole kept group list, ended by its zero
  // code at their last bit; data of DXF form read from a DWG file do not.
  bool isGroupList();
  // DXF groups a DWG record of `version` holds as their replay (each value
  // in its own DWG form, texts inline) taken back into the kept form, when
  // the owner's bits are a whole replay that a record of the version would
  // write again as it stands: up to AC1018 a replay with texts, from AC1021
  // one without. False, the bits as they were, otherwise.
  bool takeReplay(QVDbFilerController* controller, int version);
  // Whether every kept group has an XML form (texts, chunks and ids).
  bool hasXmlForm();
  QVArray<QVDbTypedId>& ids() { return m_ids; }
  const QVArray<QVDbTypedId>& ids() const { return m_ids; }

 private:
  // Reading streams over the owner's bits and string data.
  void openForReading();
  // The kept form of the replay in `in`, into `bits` and `texts`; false when
  // the replay is no whole group list.
  static bool keptFromReplay(QVDwgStream& in, QVDwgStream& bits, QVDwgR21Stream& texts, unsigned& textCount);

  QVProxyStuff& m_owner;
  QVDwgStream m_data;
  QVDwgR21Stream m_strings;
  QVArray<QVDbTypedId> m_ids;
};

class QVProxyStuff {
 public:
  QVProxyStuff();
  QVProxyStuff(const QVProxyStuff&) = delete;
  QVProxyStuff& operator=(const QVProxyStuff&) = delete;
  virtual ~QVProxyStuff();

  // Null here; the proxy entity's implementation answers itself.
  virtual QVDbEntityImpl* getEntityImpl() const { return nullptr; }
  // Not implemented here; the proxy object's implementation answers its
  // database object.
  virtual QVDbObject* getObject() const;

  QVDB::AcDbDwgVersion dataVersion() const { return static_cast<QVDB::AcDbDwgVersion>(m_dataVersion); }
  void setDataVersion(QVDB::AcDbDwgVersion version) { m_dataVersion = static_cast<unsigned short>(version); }
  QVDB::MaintenanceReleaseVersion maintenanceVersion() const {
    return static_cast<QVDB::MaintenanceReleaseVersion>(m_maintenanceVersion);
  }
  void setMaintenanceVersion(int maintenance) { m_maintenanceVersion = maintenance; }

  // The class the object really belongs to: normally a class of the
  // drawing's class list, which outlives the proxy. Not owned.
  QVRxClass* originalClass() const { return m_pOriginalClass; }
  void setOriginalClass(QVRxClass* cls) { m_pOriginalClass = cls; }
  // No original class is known.
  bool cameAsProxy() const { return m_pOriginalClass == nullptr; }
  bool isAnEntity() const { return getEntityImpl() != nullptr; }
  // 498 when the original class is an entity class, else 499.
  unsigned short getItemClassId() const;
  static unsigned short getGroupCode(bool entity) { return entity ? 498 : 499; }

  bool originalDataFormatIsDxf() const { return m_bOriginalDataFormatIsDxf; }
  void setOriginalDataFormatIsDxf(bool dxf) { m_bOriginalDataFormatIsDxf = dxf; }
  // A DWG proxy record named the class by its number.
  bool classFromFile() const { return m_bClassFromFile; }
  void setClassFromFile(bool fromFile) { m_bClassFromFile = fromFile; }
  bool saveInOrigFormat() const { return m_bSaveInOrigFormat; }

  QVDB::BitBinaryData& binaryData() { return m_BinaryData; }
  const QVDB::BitBinaryData& binaryData() const { return m_BinaryData; }
  QVDB::BitBinaryData& stringData() { return m_StringData; }
  const QVDB::BitBinaryData& stringData() const { return m_StringData; }
  QVArray<QVDbTypedId>& ids() { return m_ids; }
  const QVArray<QVDbTypedId>& ids() const { return m_ids; }
  ProxyDxfUnknownData& unknownData() { return m_unknownData; }

  // --- DWG. A file filer reads and writes the proxy record; any other
  // filer's read is not implemented, and an undo filer's write neither.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  // The data bits to the end of the record's data, the string data, and
  // the ids of the rest of the handle stream; the filer must be an object
  // record stream.
  QVDB::ErrorStatus dwgInKeptData(QVDbDwgFiler* filer);
  // A record without a proxy header: the data take the filer's version and
  // are DWG data.
  QVDB::ErrorStatus dwgInWithoutHeader(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The kept data and ids alone, without the proxy header: what an object
  // of the original class writes after the common data.
  void dwgOutKeptData(QVDbDwgFiler* filer) const;

  // --- DXF
  // The groups of a proxy record after its subclass marker.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  // The remaining groups of an object of an unknown class, kept as they are.
  QVDB::ErrorStatus dxfInUnknownObjectFields(QVDbDxfFiler* filer);
  // What follows the base groups of a proxy: a proxy record when the filer
  // stands at one of the two markers, else the groups of an unknown object;
  // eNoClassId when the groups name no class.
  QVDB::ErrorStatus dxfInProxyOrUnknown(QVDbDxfFiler* filer, const wchar_t* marker, const wchar_t* oldMarker);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, bool entity) const;

  // --- XML dump
  void WriteXmlDump(IQVXmlDBFiler& filer, QVDbDatabase* database);

  // Decides whether the next DWG write uses the original class's own layout.
  void adjustProxyForSave(QVDbFiler* filer);
  // Whether a file of the form and version gives the data back as they are
  // labelled. An AC1014 DWG record has no version word and no format bit:
  // its read takes the data for DXF groups of the file's version. An R14
  // DXF record has no format group either: its read takes the data for DWG
  // bits of the file's version, and DXF groups come back empty.
  bool keptBy(QVDB::SaveFileType type, int version) const;
  // Whether a DWG file of the version, whose writing application has the
  // maintenance release given, gives back the release the data were saved
  // with: a record of the original class takes the file's, a record
  // before R2000 none at all.
  bool releaseKeptByDwg(int version, int writerMaintenance) const;
  // Whether a DXF file of the version, whose header gives the maintenance
  // release given, gives back the release the data were saved with: a
  // record before R2000 has no group for it, and its read takes the file's.
  bool releaseKeptByDxf(int version, int fileMaintenance) const;
  // The round-trip data another application left on the proxy, the string
  // data of old files and the objects the proxy owns; `owner` is the proxy.
  void convertOnLoad(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // Not implemented.
  QVRxClass* saveAsClass(QVRxClass* cls);

 private:
  // The first form with a file filer, the second with any other.
  QVDB::ErrorStatus dwgOutFileFields(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgOutOtherFields(QVDbDwgFiler* filer) const;
  void dwgOutIds(QVDbDwgFiler* filer) const;
  // The round-trip items of the application "ACAD" on `owner`; true when
  // they were found and taken off.
  bool restoreRoundTrip(QVDbObject* owner);

  mutable bool m_bSaveInOrigFormat = false;
  bool m_bOriginalDataFormatIsDxf = false;
  bool m_bClassFromFile = false;
  QVRxClass* m_pOriginalClass = nullptr;
  unsigned short m_dataVersion = 0;
  int m_maintenanceVersion = 0;
  QVDB::BitBinaryData m_BinaryData;
  QVDB::BitBinaryData m_StringData;
  QVArray<QVDbTypedId> m_ids;
  ProxyDxfUnknownData m_unknownData;
};

// Replaces `proxy` by an object of its original class when that class is
// registered; eOk while the class is still unknown (the proxy stays). The
// controller is not used.
QVDB::ErrorStatus turnToOriginalObject(QVDbObject* proxy, QVDbFilerController* controller);
