#include <QV/Db/DbCommonDxfFiler.h>

#include <QV/Base/DbStub.h>
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/RWStream.h>

QVDB::FilerType QVDbCommonDxfFiler::filerType() const { return QVDB::kFileFiler; }

long QVDbCommonDxfFiler::tell() const {
  QVDbFilerController* owner = controller();
  QVDbRWStream* stream = owner != nullptr ? owner->stream() : nullptr;
  return stream != nullptr ? stream->Tell() : 0;
}

std::uint64_t QVDbCommonDxfFiler::CurrentLine() const { return 0; }

void QVDbCommonDxfFiler::SetCurrentLine(std::uint64_t) {}

QVDbObjectId QVDbCommonDxfFiler::IdLoaded(int type, const QVDbObjectId& id) {
  if (type != QVDxfCode::SoftOwnershipId && type != QVDxfCode::HardOwnershipId && type != QVDxfCode::HardPointerId)
    return id;
  auto* loader = dynamic_cast<QVDbDxfLoader*>(controller());
  if (loader == nullptr || id.isNull())
    return id;
  // A hard pointer marks what it names as a DWG read does: the repairs after
  // reading keep what is referred to (a table's anonymous block among them).
  if (type == QVDxfCode::HardPointerId) {
    loader->addReference(id, QVDB::kHardPointerRef);
    return id;
  }
  QVDbStub* stub = static_cast<QVDbStub*>(id);
  QVDbStub* ownerStub = loader->objectBeingLoading();
  if (stub->Owner() == nullptr && ownerStub != nullptr && ownerStub != stub)
    stub->SetOwner(ownerStub);
  id.openObject(QVDB::kForRead);
  return id;
}
