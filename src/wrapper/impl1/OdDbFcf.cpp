#include <QV/Wrapper/OdDbFcf.h>

#include <QV/Db/DbArc.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbText.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbSolid.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/WrapHelper.h>

#include "ExplodedPieces.h"
#include "WrapperDefinition.h"

OD_DEFINE_WRAPPING(OdDbFcf, QVDbFcf)

namespace {

QVDbFcf* engineOf(const OdDbFcf* frame) { return facade::engineAs<QVDbFcf>(frame->engineObject()); }

template <class Engine, class Wrapper>
bool wrapAs(QVRxObject* object, OdArray<OdSmartPtr<OdRxObject>>& pieces) {
  auto* engine = dynamic_cast<Engine*>(object);
  if (engine == nullptr)
    return false;
  pieces.push_back(OdSmartPtr<OdRxObject>(Memory::alloc<Wrapper>(static_cast<QVRxObject*>(engine))));
  return true;
}

}  // namespace

int OdDbFcf::explodeGeometry(OdArray<OdSmartPtr<OdRxObject>>& pieces) const {
  QVArray<QVRxObject*> engine = facade::engineObjectsOf(pieces);
  const unsigned held = engine.size();
  const QVDB::ErrorStatus status = facade::engineCall([&] { return engineOf(this)->explodeGeometry(engine); });
  // The pieces are the caller's: the pool takes them before any is wrapped.
  if (Memory::_self == nullptr) {
    for (unsigned i = held; i < engine.size(); ++i)
      delete engine[i];
    throw OdError(eNoWrapperPool, QVWrapperMessages::kNoPool);
  }
  for (unsigned i = held; i < engine.size(); ++i)
    if (engine[i] != nullptr)
      Memory::store(engine[i]);
  const OdResult result = WrapHelper::ToOd(status);
  for (unsigned i = held; i < engine.size(); ++i) {
    QVRxObject* piece = engine[i];
    const bool wrapped = wrapAs<QVDbLine, OdDbLine>(piece, pieces) || wrapAs<QVDbArc, OdDbArc>(piece, pieces) ||
                         wrapAs<QVDbText, OdDbText>(piece, pieces) || wrapAs<QVDbMText, OdDbMText>(piece, pieces) ||
                         wrapAs<QVDbSolid, OdDbSolid>(piece, pieces);
    if (!wrapped)
      facade::fail(eNotImplementedYet, QVWrapperMessages::kMustBeCasted);
  }
  return result;
}

QVGeVector3d OdDbFcf::normal() const { return engineOf(this)->normal(); }
OdString OdDbFcf::text(int line) const {
  return OdString(facade::engineCall([&] { return engineOf(this)->text(line); }));
}
QVGePoint3d OdDbFcf::location() const { return engineOf(this)->location(); }
QVGeVector3d OdDbFcf::direction() const { return engineOf(this)->direction(); }
double OdDbFcf::dimtxt() const { return engineOf(this)->dimtxt(); }
double OdDbFcf::dimscale() const { return engineOf(this)->dimscale(); }
OdDbObjectId OdDbFcf::dimtxsty() const { return WrapHelper::ToOd(engineOf(this)->dimtxsty()); }
