// QVDbObjectContextDataImpl and QVDbAnnotScaleObjectContextDataImpl: the
// fields every context data record shares and the common beginning of
// their DWG, DXF and XML forms. A kind overrides the three virtual filing
// steps and adds its non-virtual DXF steps, which its public class calls
// from base to kind.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/RxObject.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbAnnotScaleObjectContextData;
class QVDbDxfFiler;
class QVDbObjectContext;
class QVDbObjectContextData;
class QVDbScale;

class QVRxClass;

namespace QVDB {

// The id a context's unique identifier stands for (the address of its
// scale's stub).
inline QVDbObjectId idOfContext(std::int64_t identifier) {
  return QVDbObjectId(reinterpret_cast<QVDbStub*>(static_cast<std::intptr_t>(identifier)));
}

// Registers a context data kind as every kind is: DWG version 27,
// maintenance 0, proxy flags 1153, application "ObjectDBX Classes".
void registerContextDataClass(const wchar_t* name, QVRxClass* parent, const wchar_t* dxfName,
                              QVRxObject* (*pseudoConstructor)());

// The groups every kind writes before its own: the object's part, the root
// level (when the object's part went well) and the scale level, whose status
// is the answer.
QVDB::ErrorStatus dxfOutCommonLevels(const QVDbAnnotScaleObjectContextData* data, QVDbDxfFiler* filer);

// A count a kind read from DWG: eOk when it is not negative and the bits
// left hold that many items of at least `bitsEach` bits; else, after a log
// line naming `what`, eDwgObjectImproperlyRead.
QVDB::ErrorStatus checkDwgCount(const QVDbObjectImpl& object, const QVDbDwgFiler* filer, long long count,
                                std::uint64_t bitsEach, const char* what);

// The dump's subclass marker of a level: the class's XML name, `xmlName`
// while the class is not registered.
void writeContextMarker(IQVXmlDBFiler& filer, QVRxClass* cls, const wchar_t* xmlName);

}  // namespace QVDB

class QVDbObjectContextDataImpl : public QVDbObjectImpl {
 public:
  static constexpr short kDefaultVersion = 3;

  QVDbObjectContextDataImpl();
  ~QVDbObjectContextDataImpl() override;

  static QVDbObjectContextDataImpl* getImpl(const QVDbObjectContextData* data);

  // The object's part, then the same pass as dwgInContextData.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The object's part, then dwgOutContextData.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The object's groups, then the public object's levels.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The object's properties, the marker, then xmlOutContextData.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The whole record: the object's part, then the fields from the version on.
  virtual QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer);
  // The fields from the version on (the object's part is written before).
  virtual QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const;
  virtual void xmlOutContextData(IQVXmlDBFiler& filer);
  // Not implemented.
  virtual void decomposeForSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);

  // Groups 70 and 290 up to the next class boundary, in any order; others
  // skipped.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  // Stores the version the filer gets (see getOutVersion) and writes the
  // level.
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;
  // 4 above version 27, else the version, at most 3.
  short getOutVersion(const QVDbFiler* filer) const;

  // The DXF writer stores the version it writes, also through a const
  // object.
  mutable short m_version = kDefaultVersion;
  // Carried and copied; filed only by filers other than the file filers.
  bool m_inMemory = true;
  bool m_isDefault = false;
  // Borrowed from the database's context collection.
  QVDbObjectContext* m_pContext = nullptr;
};

class QVDbAnnotScaleObjectContextDataImpl : public QVDbObjectContextDataImpl {
 public:
  QVDbAnnotScaleObjectContextDataImpl();
  ~QVDbAnnotScaleObjectContextDataImpl() override;

  static QVDbAnnotScaleObjectContextDataImpl* getImpl(const QVDbAnnotScaleObjectContextData* data);

  // The object's conversion, then the context of the scale's name, null when
  // the collection has none; nothing more when the scale is no SCALE.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;

  // Group 340 next, else eBadDxfSequence with nothing stored.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;
  // The object's part and the common fields, for kinds that write their
  // record through it.
  QVDB::ErrorStatus dwgOutContextDataEx(QVDbDwgFiler* filer) const;
  // The object's properties and the common fields, without the marker of
  // the root level.
  void xmlOutContextDataEx(IQVXmlDBFiler& filer);

  // The SCALE the id opens as; null when it does not.
  QVDbScale* openScale() const;
  // The context of the SCALE's name in "ACDB_ANNOTATIONSCALES"; null when
  // there is none.
  QVDbObjectContext* contextOfScale(const QVDbScale* scale) const;

  QVDbObjectId m_scaleId;
};
