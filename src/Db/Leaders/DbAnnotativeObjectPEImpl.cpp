/*
 * Switches annotation scaling on and off, for multileaders and for objects that keep context data
 * per annotation scale. The multileader's extension rewrites overall scales from the database's
 * current scale. The generic one adds or removes context data through the object's
 * QVDbObjectContextPE and adjusts the database's count of annotative objects.
 */
#include "Leaders/DbAnnotativeObjectPEImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMLeader.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbObjectContextPE.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Leaders/DbMLeaderImpl.h"
#include "Objects/DbObjectImpl.h"

#include <cmath>

namespace {

constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";
// A factor of this size or smaller counts as zero and is not inverted.
constexpr double kNoScale = 1e-10;

// The factor of CANNOSCALE; `fallback` when the scale reports none.
double currentFactor(QVDbDatabase* db, double fallback) {
  QVDbAnnotationScale* scale = db->getCANNOSCALE();
  double f = fallback;
  // The fallback is set again here, whatever a failing getScale left in f.
  if (scale == nullptr || scale->getScale(f) != QVDB::eOk)
    f = fallback;
  return f;
}

}  // namespace

QVDbAnnotativeMLeaderPEImpl& QVDbAnnotativeMLeaderPEImpl::instance() {
  static QVDbAnnotativeMLeaderPEImpl extension;
  return extension;
}

bool QVDbAnnotativeMLeaderPEImpl::annotative(QVDbObject* object) const {
  auto* leader = dynamic_cast<QVDbMLeader*>(object);
  return leader != nullptr && leader->enableAnnotationScale();
}

QVDB::ErrorStatus QVDbAnnotativeMLeaderPEImpl::setAnnotative(QVDbObject* object, bool on) {
  auto* leader = dynamic_cast<QVDbMLeader*>(object);
  if (leader == nullptr)
    return QVDB::eInvalidInput;
  const bool was = annotative(object);
  // This test comes before the database check, so a multileader already in the wanted state gives
  // eOk even outside a database.
  if (on == was) {
    if (!on)
      leader->setEnableAnnotationScale(false);
    return QVDB::eOk;
  }
  QVDbDatabase* db = leader->database();
  if (db == nullptr)
    return QVDB::eNoDatabase;
  QVDbMLeaderImpl* impl = QVDbMLeaderImpl::getImpl(leader);
  // Without a scale factor the multileader keeps its size (1.0).
  const double f = currentFactor(db, 1.0);
  // The overall scale is the inverse of the factor: 0.02 gives 50, and a factor of zero gives 1.0
  // instead of a division by zero.
  const double inverse = std::fabs(f) > kNoScale ? 1.0 / f : 1.0;
  if (!on) {
    // Off sets the multileader's own scale as well as the current context's; on leaves m_scale
    // alone.
    impl->m_scale = inverse;
    impl->current()->m_overallScale = inverse;
  } else {
    impl->current()->m_overallScale = inverse;
  }
  leader->setEnableAnnotationScale(on);
  return QVDB::eOk;
}

QVDbAnnotativeObjectPEImpl& QVDbAnnotativeObjectPEImpl::instance() {
  static QVDbAnnotativeObjectPEImpl extension;
  return extension;
}

bool QVDbAnnotativeObjectPEImpl::annotative(QVDbObject*) const { QV_NOT_IMPLEMENTED("annotative"); }

QVDB::ErrorStatus QVDbAnnotativeObjectPEImpl::setAnnotative(QVDbObject* object, bool on) {
  if (object == nullptr)
    return QVDB::eInvalidInput;
  // Tested before the database, so a block reference gives eNotApplicable wherever it lives.
  if (dynamic_cast<QVDbBlockReference*>(object) != nullptr)
    return QVDB::eNotApplicable;
  QVDbDatabase* db = object->database();
  if (db == nullptr)
    return QVDB::eNoDatabase;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  QVDbObjectContextDataManager* manager = impl != nullptr ? impl->contextDataManager() : nullptr;
  QVRxClass* interfaceClass = QVDbObjectContextInterface::desc();
  auto* contexts = interfaceClass != nullptr ? dynamic_cast<QVDbObjectContextPE*>(object->queryX(interfaceClass))
                                             : nullptr;
  // The last check before the first write: the xdata, the contexts and the count change only after
  // it.
  if (manager == nullptr || contexts == nullptr)
    return QVDB::eInvalidInput;
  QVDbContextDataSubManager* scales = QVDbMLeaderImpl::annotationScales(*manager);
  qvdbSetAnnoXData(object, on);
  QVDbAnnotationScale* scale = db->getCANNOSCALE();
  if (on) {
    // Context data already present is kept; the current scale is added just to an empty store.
    if (scales->getDataCount() == 0 && scale != nullptr)
      contexts->addContext(object, *scale);
    QVDbDatabaseImpl::getImpl(db)->increaseAnnotativeObjectCount();
    return QVDB::eOk;
  }
  // The current scale's values have to reach the object before removeAllContextData below, which
  // would take them away.
  if (scale != nullptr)
    if (QVDbObjectContextData* data = contexts->getContextData(object, *scale))
      impl->copyFromContextData(object, data, contexts->getDefaultContextData(object, kScales));
  scales->removeAllContextData(true);
  QVDbDatabaseImpl::getImpl(db)->decreaseAnnotativeObjectCount();
  return QVDB::eOk;
}
