#include <QV/Wrapper/OdDbMLeader.h>

#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbMText.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/WrapHelper.h>

#include "ExplodedPieces.h"
#include "WrapperDefinition.h"

#include <memory>

OD_DEFINE_STRICT(OdDbMLeader, QVDbMLeader)

namespace {

QVDbMLeader* engineOf(const OdDbMLeader* leader) { return facade::engineAs<QVDbMLeader>(leader->engineObject()); }

// The engine's indexes into the caller's array, new entries 0.
void copyIndexes(const QVArray<int>& engine, OdArray<int>& indexes) {
  indexes.resize(engine.size(), 0);
  for (unsigned i = 0; i < engine.size(); ++i)
    indexes[i] = engine[i];
}

}  // namespace

OdResult OdDbMLeader::subExplode(OdArray<OdSmartPtr<OdRxObject>>& pieces) const {
  QVArray<QVRxObject*> engine = facade::engineObjectsOf(pieces);
  const unsigned held = engine.size();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->subExplode(engine); });
  facade::adoptPieces(engine, held, pieces);
  return WrapHelper::ToOd(status);
}

bool OdDbMLeader::enableAnnotationScale() const { return engineOf(this)->enableAnnotationScale(); }
bool OdDbMLeader::enableDogleg() const { return engineOf(this)->enableDogleg(); }
double OdDbMLeader::doglegLength() const { return engineOf(this)->doglegLength(); }
OdDbMLeaderStyle::LeaderType OdDbMLeader::leaderLineType() const { return engineOf(this)->leaderLineType(); }
OdDbMLeaderStyle::TextAttachmentDirection OdDbMLeader::textAttachmentDirection() const {
  return engineOf(this)->textAttachmentDirection();
}
bool OdDbMLeader::enableFrameText() const { return engineOf(this)->enableFrameText(); }

OdDbMLeaderStyle::TextAttachmentType OdDbMLeader::textAttachmentType(
    OdDbMLeaderStyle::LeaderDirectionType direction) const {
  return facade::engineCall([&] { return engineOf(this)->textAttachmentType(direction); });
}

OdDbObjectId OdDbMLeader::MLeaderStyle() const { return WrapHelper::ToOd(engineOf(this)->MLeaderStyle()); }
OdDbObjectId OdDbMLeader::arrowSymbolId() const { return WrapHelper::ToOd(engineOf(this)->arrowSymbolId()); }

// The engine makes a new text for each call; the pool keeps it with its
// wrapper.
OdSmartPtr<OdDbMText> OdDbMLeader::mtext() const {
  std::unique_ptr<QVDbMText> text(facade::engineCall([&] { return engineOf(this)->mtext(); }));
  if (text == nullptr)
    return nullptr;
  if (Memory::_self == nullptr)
    throw OdError(eNoWrapperPool, QVWrapperMessages::kNoPool);
  QVDbMText* kept = Memory::store(text.release());
  return Memory::alloc<OdDbMText>(static_cast<QVRxObject*>(kept));
}

int OdDbMLeader::numVertices(int leaderLineIndex, int& count) const {
  return facade::engineCall([&] { return engineOf(this)->numVertices(leaderLineIndex, count); });
}
int OdDbMLeader::getVertex(int leaderLineIndex, int index, QVGePoint3d& point) const {
  return facade::engineCall([&] { return engineOf(this)->getVertex(leaderLineIndex, index, point); });
}
int OdDbMLeader::getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const {
  return facade::engineCall([&] { return engineOf(this)->getDoglegDirection(leaderIndex, direction); });
}

void OdDbMLeader::getLeaderIndexes(OdArray<int>& indexes) const {
  QVArray<int> engine;
  facade::engineCall([&] { return engineOf(this)->getLeaderIndexes(engine); });
  copyIndexes(engine, indexes);
}

void OdDbMLeader::getLeaderLineIndexes(int leaderIndex, OdArray<int>& indexes) const {
  QVArray<int> engine;
  facade::engineCall([&] { return engineOf(this)->getLeaderLineIndexes(leaderIndex, engine); });
  copyIndexes(engine, indexes);
}

double OdDbMLeader::arrowSize() const {
  return facade::engineCall([&] { return engineOf(this)->arrowSize(); });
}
