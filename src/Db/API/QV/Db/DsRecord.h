// The objects of the data-storage section as DXF and the XML dump see them:
// typed, named values (items) and records, which are a schema index with a
// row of items. The DWG section keeps record bytes without this model.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/SharedPtr.h>
#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>

#include <cstdint>

class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDxfFiler;
class QVRxClass;

// The common base of schemas and records.
class QvDsObject : public QVRxObject {
 public:
  QvDsObject() = default;
  ~QvDsObject() override;

  // Null while "DsObject" is not registered.
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDB::ErrorStatus DxfInFields(QVDbDxfFiler* filer) = 0;
  virtual QVDB::ErrorStatus DxfOutFields(QVDbDxfFiler* filer) const = 0;
  // Hands the loaded object over to its database's record set, which owns
  // it from then on; an object whose DXF groups were refused is dropped
  // (deleted) instead. Needs the database; without one nothing happens.
  virtual void EndLoading() = 0;
  virtual QVDB::ErrorStatus DxfXRecordInFields(QVDbDxfFiler* filer);
  virtual QVDB::ErrorStatus DxfXRecordOutFields(QVDbDxfFiler* filer) const;

  void setDb(QVDbDatabase* db) { m_db = db; }
  QVDbDatabase* database() const { return m_db; }
  // A DXF read found groups that it could not take and skipped the object.
  bool isRefused() const { return m_refused; }

  static QVRxClass* desc();
  // Throws runtime_error: the base is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

 protected:
  // Logs the skip once and marks the object.
  void refuse(const char* message);

  QVDbDatabase* m_db = nullptr;
  bool m_refused = false;
};

// A named value with its value type (DsType 1 to 15). Copies share the
// value's result buffer.
class QvDsItem {
 public:
  QvDsItem() = default;
  QvDsItem(const QVDB::String& name, std::uint8_t type, QVSharedPtr<resbuf> value);
  virtual ~QvDsItem();
  QvDsItem(const QvDsItem&) = default;
  QvDsItem& operator=(const QvDsItem&) = default;

  // The name from the next group and the type from the one after it,
  // whatever their codes; eBadDxfSequence when the object ends first.
  virtual QVDB::ErrorStatus DxfIn(QVDbDxfFiler* filer);
  // 2 name, 280 type.
  virtual QVDB::ErrorStatus DxfOut(QVDbDxfFiler* filer) const;
  // "Name" and "DsType" into the filer given.
  virtual void WriteXmlDump(IQVXmlDBFiler& filer) const;

  bool hasValue() const { return static_cast<bool>(m_value); }

  // Takes the next group of the object: false, nothing consumed, when the
  // object's groups end (the next group is a 0 group).
  static bool nextGroup(QVDbDxfFiler* filer, int& code);
  // Whether a result buffer of this code can hold a value of the type (a
  // text needs a text code, numbers need a code that owns nothing), so that
  // releasing the buffer frees what it holds and nothing else. With
  // `textHandles` a handle (type 10) may also be held as text.
  static bool codeFitsType(int code, std::uint8_t type, bool textHandles);
  // A new buffer of the code, held.
  static QVSharedPtr<resbuf> newValue(int code);
  // Logs that the item's value under the group code is refused and answers
  // eInvalidDxfCode.
  QVDB::ErrorStatus refuseValue(int code) const;
  // Logs that an object's groups end too early and answers eBadDxfSequence.
  static QVDB::ErrorStatus objectEndsEarly();
  // What a writer answers after its groups: the engine's DXF filers over a
  // file or an xrecord keep no status (a failed write throws), any other
  // filer its own.
  static QVDB::ErrorStatus writtenStatus(QVDbDxfFiler* filer);

  QVDB::String m_name;
  std::uint8_t m_type = 0;
  QVSharedPtr<resbuf> m_value;
};

// A record's column or a schema attribute's data.
class QvDsDataItem : public QvDsItem {
 public:
  using QvDsItem::QvDsItem;
  ~QvDsDataItem() override;

  // The item part, then the value; eInvalidDxfCode for a type or a group
  // that cannot carry the value (logged, the groups read stay read).
  QVDB::ErrorStatus DxfIn(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus DxfOut(QVDbDxfFiler* filer) const override;
  // A "DsDataItem" child with the item part and the value.
  void WriteXmlDump(IQVXmlDBFiler& filer) const override;

  QVDB::ErrorStatus DxfInValue(QVDbDxfFiler* filer);
  QVDB::ErrorStatus DxfOutValue(QVDbDxfFiler* filer) const;
  void WriteXmlOutValue(IQVXmlDBFiler& filer) const;
};

class QvDsRecord : public QvDsObject {
 public:
  QvDsRecord() = default;
  ~QvDsRecord() override;

  // A "DsRecord" child: "SchemaIndex" and the columns.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The schema index from the first group, then exactly two columns. A
  // column that cannot be read refuses the record: its columns are dropped
  // and EndLoading adds nothing.
  QVDB::ErrorStatus DxfInFields(QVDbDxfFiler* filer) override;
  // 90 schema index, then the columns.
  QVDB::ErrorStatus DxfOutFields(QVDbDxfFiler* filer) const override;
  // Joins the set's record objects; a record of the two built-in shapes
  // ("AcDbDs::ID" handle, then "ASM_Data" or "Thumbnail_Data" bytes) also
  // adds its bytes under its handle. Any other shape adds nothing (logged).
  void EndLoading() override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  std::int32_t m_schemaIndex = 0;
  QVArray<QvDsDataItem> m_columns;
};
