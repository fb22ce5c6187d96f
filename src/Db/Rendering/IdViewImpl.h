// QVIdViewImpl<T>: an entity implementation of kind T bound to the
// paper-space viewport in which a documentation view shows it. The binding
// travels in DWG behind the kind's own data; DXF carries the kind's groups
// alone, so a DXF save warns that it loses the binding. In paper space the
// entity draws as its kind does; elsewhere only its viewport's drawing
// shows it. Exploding it yields nothing.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

class QVGiWorldDraw;
class QVRxObject;

template <class T>
class QVIdViewImpl : public T {
 public:
  QVIdViewImpl() = default;
  ~QVIdViewImpl() override = default;

  QVDbObjectId vportId() const { return m_vportId; }
  void setVportId(const QVDbObjectId& id) { m_vportId = id; }

  // A kind's data that failed to read are not read on.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override {
    const QVDB::ErrorStatus status = T::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
    m_vportId = filer->ReadSoftPointerId();
    return QVDB::eOk;
  }

  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override {
    const QVDB::ErrorStatus status = T::dwgOutFields(filer);
    if (status != QVDB::eOk)
      return status;
    filer->WriteSoftPointerId(m_vportId);
    return QVDB::eOk;
  }

  // Behind the kind's items, under the object base's marker.
  void WriteXmlDump(IQVXmlDBFiler& filer) override {
    T::WriteXmlDump(filer);
    writeVportId(filer, L"QvDbObject");
  }

  bool subWorldDraw(QVGiWorldDraw* draw) override {
    if (isInPaperSpace())
      return T::subWorldDraw(draw);
    return false;
  }

  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>&) override { return QVDB::eOk; }

  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override {
    if (type != QVDB::kDwg)
      Log::Get("core")->warn("%s", QVDB::DbMessages::kDxfGeometryLostLog);
    T::convertOnSave(object, type, version);
  }

 protected:
  // Owned by the drawing's paper-space block; an entity outside a database
  // belongs to no sheet.
  bool isInPaperSpace() const {
    const QVDbDatabase* db = this->database();
    return db != nullptr && this->ownerId() == db->getPaperSpaceId();
  }

  bool isShownIn(const QVDbObjectId& viewport) const { return viewport == m_vportId; }

  void writeVportId(IQVXmlDBFiler& filer, const wchar_t* marker) const {
    filer.WriteSubclassMarker(marker, L"SubclassMarker", 100, false);
    std::uint64_t handle = m_vportId.isNull() ? 0 : static_cast<std::uint64_t>(m_vportId.handle());
    filer.WriteDbHandle(handle, L"ViewportId", -1, false);
  }

 private:
  QVDbObjectId m_vportId;
};
