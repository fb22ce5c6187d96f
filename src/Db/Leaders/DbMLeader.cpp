/*
 * Puts the multileader entity in front of its impl object, which answers the queries from its own
 * fields or from its current context. Explode runs as a draw: subExplode draws into a collecting
 * vectorizer, the call comes back to subWorldDraw, and the pieces end up in the collector.
 * subClose keeps the style's reactor list in step with the entity's life. setEnableAnnotationScale
 * moves the geometry between the default context and the records kept per scale. rxInit has to
 * register the class before desc() can find it.
 */
#include <QV/Db/DbMLeader.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/ClassQuery.h"
#include "Leaders/DbMLeaderImpl.h"

#include <cmath>
#include <memory>

namespace {

constexpr wchar_t kClassName[] = L"AcDbMLeader";
constexpr wchar_t kDxfName[] = L"MULTILEADER";
constexpr wchar_t kAppName[] = L"ACDB_MLEADER_CLASS";
constexpr wchar_t kSubclass[] = L"AcDbMLeader";
// Names the group of per-scale records within an object's context data manager.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";
constexpr int kClassVersion = 27;
constexpr int kMaintenanceVersion = 25;
constexpr int kProxyFlags = 1025;
// A scale no larger than this in size is not divided by.
constexpr double kNoScale = 1e-10;

QVDbMLeaderImpl* implOf(const QVDbMLeader* leader) { return QVDbMLeaderImpl::getImpl(leader); }

// The result may be the impl's default context or the record of a scale. Do not keep the pointer
// across setEnableAnnotationScale, which can remove those records.
QVDbMLeaderAnnotContextImpl* currentOf(const QVDbMLeader* leader) { return implOf(leader)->current(); }

}  // namespace

VectorizerForExplode::~VectorizerForExplode() = default;

QVDbMLeader::QVDbMLeader() : QVDbEntity(new QVDbMLeaderImpl) {}

QVDbMLeader::QVDbMLeader(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbMLeader::~QVDbMLeader() = default;

QVRxObject* QVDbMLeader::queryX(const QVRxClass* protocol) const {
  // The base named here has to be the parent given in rxInit, or casts and the class registry
  // would disagree.
  return QVDB::queryOwnClass<QVDbEntity>(this, protocol);
}

QVRxClass* QVDbMLeader::isA() const { return desc(); }

// ============================================================ drawing

bool QVDbMLeader::subWorldDraw(QVGiWorldDraw* draw) {
  // Only the explode vectorizer, known by its type, gets a world draw. For other draws the false
  // below asks for the per-viewport call, subViewportDraw.
  auto* explode = dynamic_cast<VectorizerForExplode*>(draw);
  if (explode == nullptr)
    return false;
  QVDbMLeaderImpl* impl = implOf(this);
  // Annotative multileaders have no explode form.
  if (impl->m_annotative)
    return false;
  // Held over the draw and set again after it, so that the vectorizer leaves with the context it
  // came with, whatever the draw does to it.
  QVGiContext* context = draw->context();
  // The objects made by the draw go into the vectorizer's own collector, where subExplode picks
  // them up.
  impl->draw(this, draw, draw->geometry(), explode->m_collector);
  explode->setContext(context);
  return true;
}

void QVDbMLeader::subViewportDraw(QVGiViewportDraw* draw) {
  if (draw == nullptr)
    return;
  // Receives the objects that the shared draw routine makes. They are deleted only after it has
  // returned, as it may still be using them until then.
  QVArray<QVRxObject*> made;
  implOf(this)->draw(this, draw, draw->geometry(), made);
  // A display draw keeps nothing of what it drew.
  for (QVRxObject* object : made)
    delete object;
}

QVDB::ErrorStatus QVDbMLeader::subExplode(QVArray<QVRxObject*>& pieces) {
  // An annotative multileader draws nothing for explode: an empty result
  // would read as an entity that explodes to nothing.
  if (implOf(this)->m_annotative)
    return QVDB::eNotApplicable;
  // Drawing into this vectorizer leads back to subWorldDraw, which fills m_collector.
  VectorizerForExplode vectorizer;
  QVGiContextForDb context;
  // The context needs the entity's database before the draw starts, since what is drawn can ask
  // the context for it.
  context.setDatabase(database());
  vectorizer.setContext(&context);
  vectorizer.draw(this);
  // The array is replaced, not appended to, and the caller now owns the objects in it. The
  // collector is emptied so that the vectorizer holds no pointers to them any more.
  pieces = vectorizer.m_collector;
  vectorizer.m_collector.clear();
  return QVDB::eOk;
}

// ============================================================ filing

QVDB::ErrorStatus QVDbMLeader::dwgInFields(QVDbDwgFiler* filer) { return implOf(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbMLeader::dwgOutFields(QVDbDwgFiler* filer) const {
  implOf(this)->dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbMLeader::dxfInFields(QVDbDxfFiler* filer) {
  // The entity's common groups come first. If the data then ends, or the next part is not
  // AcDbMLeader, the read still succeeds and the multileader keeps the values it had.
  const QVDB::ErrorStatus status = QVDbEntity::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A second multileader part (older writers repeat it) is read over the
  // first.
  if (filer->atEOF() || !filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  QVDbMLeaderImpl* impl = implOf(this);
  const QVCmEntityColor word = impl->entityColorWord();
  // A colour word without a method, or with index 257, becomes ByLayer before the multileader's
  // own groups are read.
  if (word.colorMethod() == QVCmEntityColor::kNone || word.colorIndex() == 257) {
    QVCmEntityColor byLayer;
    byLayer.setColorMethod(QVCmEntityColor::kByLayer);
    impl->setEntityColorWord(byLayer);
  }
  return impl->dxfInFieldsEx(filer, nullptr);
}

QVDB::ErrorStatus QVDbMLeader::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntity::dxfOutFields(filer);
  // This is the marker dxfInFields looks for; without it the reader would stop after the common
  // part and still report success.
  filer->WriteSubclassMarker(kSubclass);
  implOf(this)->dxfOutFields(filer, nullptr);
  return QVDB::eOk;
}

// ============================================================ life

QVDB::ErrorStatus QVDbMLeader::subErase(bool) { QV_NOT_IMPLEMENTED("subErase"); }

void QVDbMLeader::objectClosed(const QVDbObjectId) { QV_NOT_IMPLEMENTED("objectClosed"); }

void QVDbMLeader::modified(const QVDbObject*) { QV_NOT_IMPLEMENTED("modified"); }

// On close the style's reactor list is changed only where the entity's state did: a new
// multileader is added, an erased one removed and an unerased one added again. While the database
// is loading, neither the reactors nor the break points are touched.
QVDB::ErrorStatus QVDbMLeader::subClose() {
  QVDbMLeaderImpl* impl = implOf(this);
  QVDbDatabase* db = database();
  // A multileader without a database counts as not loading.
  const bool loading = db != nullptr && QVDbDatabaseImpl::getImpl(db)->isDatabaseLoading();
  // New: made in this session, not read from a file nor handed over.
  const bool fresh = impl->flag(QVDbObjectImpl::kNewObject) && !impl->flag(QVDbObjectImpl::kHandOverKept);
  // Only an object with an id can be registered as a reactor. Without one the base class's close
  // is skipped as well, and the call just reports success.
  const bool resident = !objectId().isNull();
  if (!loading) {
    enum { kNothing, kAdd, kRemove } action = kNothing;
    if (fresh)
      action = kAdd;
    else if (impl->flag(QVDbObjectImpl::kEraseStatusToggled))
      action = isErased() ? kRemove : kAdd;
    if (action != kNothing && resident) {
      // Opened for write because the style's reactor list changes. An id that opens to nothing, or
      // to an object of another class, is passed over without an error.
      if (auto* style = dynamic_cast<QVDbMLeaderStyle*>(impl->m_leaderStyleId.openObject(QVDB::kForWrite))) {
        if (action == kAdd)
          style->addPersistentReactor(objectId());
        else
          style->removePersistentReactor(objectId());
      }
    }
    if (fresh && resident)
      recomputeBreakPoints();
  }
  return resident ? QVDbEntity::subClose() : QVDB::eOk;
}

// ============================================================ annotation scaling

QVDB::ErrorStatus QVDbMLeader::setEnableAnnotationScale(bool on) {
  QVDbMLeaderImpl* impl = implOf(this);
  // A repeated call must change nothing, or the database's count of annotative objects would move
  // twice for one multileader.
  if (impl->m_annotative == on)
    return QVDB::eOk;
  QVDbObjectContextDataManager* manager = impl->contextDataManager();
  // Null when the object has no manager or the manager has no group for scales yet; both branches
  // below allow for that.
  QVDbContextDataSubManager* scales = manager != nullptr ? manager->getSubManager(kScales) : nullptr;
  QVDbDatabase* db = database();
  if (!on) {
    // The geometry of the current scale becomes the multileader's own. The copy has to come before
    // removeAllContextData, since current may be one of the records removed there. When the
    // default context is already the current one, there is nothing to copy.
    QVDbMLeaderAnnotContextImpl* current = impl->current();
    if (current != &impl->m_defaultContext)
      impl->m_defaultContext.copyFrom(current);
    if (db != nullptr)
      QVDbDatabaseImpl::getImpl(db)->decreaseAnnotativeObjectCount();
    if (scales != nullptr)
      scales->removeAllContextData(true);
    impl->m_annotative = false;
    return QVDB::eOk;
  }
  // Without a manager there is no place for per-scale records, so only the count and the flag
  // change.
  if (manager != nullptr) {
    // Every check comes before any change: the switch is made whole or not
    // at all.
    const bool needsData = scales == nullptr || scales->getDataCount() == 0;
    QVDbAnnotationScale* scale = nullptr;
    if (needsData) {
      // The first record is made for the database's current annotation scale, so without a
      // database the switch fails here with nothing changed.
      if (db == nullptr)
        return QVDB::eNoDatabase;
      scale = db->getCANNOSCALE();
      if (scale != nullptr && !objectId().isNull())
        QV_NOT_IMPLEMENTED("setEnableAnnotationScale");
    }
    if (scales == nullptr)
      scales = QVDbMLeaderImpl::annotationScales(*manager);
    // A multileader that already has records keeps them as they are. If the database gives no
    // current scale, it becomes annotative without a first record.
    if (needsData && scale != nullptr) {
      // Only text content takes its overall scale from the annotation scale: 0.02 gives 1 / 0.02 =
      // 50. A scale that cannot be read counts as 1.0, and one near zero leaves the old value in
      // place. This comes before the copy below, so that the record gets the new value too.
      if (impl->m_defaultContext.m_contentType == QVDbMLeaderStyle::kMTextContent) {
        double f = 1.0;
        if (scale->getScale(f) != QVDB::eOk)
          f = 1.0;
        if (std::fabs(f) > kNoScale)
          impl->m_defaultContext.m_overallScale = 1.0 / f;
      }
      // The first record of the scale: a copy of the multileader's own.
      auto data = std::make_unique<QVDbMLeaderObjectContextData>();
      QVDbMLeaderObjectContextDataImpl* record = QVDbMLeaderObjectContextDataImpl::getImpl(data.get());
      record->copyFrom(&impl->m_defaultContext);
      // The record is tied to its scale before it is handed over, while this code still owns it.
      data->setContext(*scale);
      // release() gives up the ownership, so from here on the record belongs to the submanager.
      scales->addContextData(data.release());
      scales->setDefaultContext(*scale);
    }
  }
  // The counterpart of the decrease on switching off. Count and flag have to change together, or
  // the database's number of annotative objects drifts.
  if (db != nullptr)
    QVDbDatabaseImpl::getImpl(db)->increaseAnnotativeObjectCount();
  impl->m_annotative = true;
  return QVDB::eOk;
}

// ============================================================ queries

QVDbObjectId QVDbMLeader::arrowSymbolId(int leaderLineIndex) const { return implOf(this)->arrowSymbolId(leaderLineIndex); }
double QVDbMLeader::arrowSize() const { return implOf(this)->arrowSize(); }
double QVDbMLeader::blockRotation() const { return implOf(this)->blockRotation(); }
QVGeScale3d QVDbMLeader::blockScale() const { return implOf(this)->blockScale(); }
QVDB::ErrorStatus QVDbMLeader::getBlockPosition(QVGePoint3d& position) const {
  return implOf(this)->getBlockPosition(position);
}
QVDB::ErrorStatus QVDbMLeader::getConnectionPoint(QVGePoint3d& point) const {
  return implOf(this)->getConnectionPoint(point);
}
QVDB::ErrorStatus QVDbMLeader::getDoglegDirection(int leaderIndex, QVGeVector3d& direction) const {
  return implOf(this)->getDoglegDirection(leaderIndex, direction);
}
QVDB::ErrorStatus QVDbMLeader::getFirstVertex(int leaderLineIndex, QVGePoint3d& point) const {
  return implOf(this)->getFirstVertex(leaderLineIndex, point);
}
QVDB::ErrorStatus QVDbMLeader::getLastVertex(int leaderLineIndex, QVGePoint3d& point) const {
  return implOf(this)->getLastVertex(leaderLineIndex, point);
}
QVDB::ErrorStatus QVDbMLeader::getTextLocation(QVGePoint3d& point) const { return implOf(this)->getTextLocation(point); }
QVDB::ErrorStatus QVDbMLeader::getToleranceLocation(QVGePoint3d& point) const {
  return implOf(this)->getToleranceLocation(point);
}
QVDB::ErrorStatus QVDbMLeader::getVertex(int leaderLineIndex, int index, QVGePoint3d& point) const {
  return implOf(this)->getVertex(leaderLineIndex, index, point);
}
int QVDbMLeader::numLeaderLines() const { return implOf(this)->numLeaderLines(); }
QVDB::ErrorStatus QVDbMLeader::getLeaderIndexes(QVArray<int>& indexes) const {
  return implOf(this)->getLeaderIndexes(indexes);
}
// This overload covers the lines of the whole current context; the next one takes a leader index
// and narrows the list to that leader.
QVDB::ErrorStatus QVDbMLeader::getLeaderLineIndexes(QVArray<int>& indexes) const {
  return QVDbMLeaderImpl::getLeaderLineIndexes(currentOf(this), indexes);
}
QVDB::ErrorStatus QVDbMLeader::getLeaderLineIndexes(int leaderIndex, QVArray<int>& indexes) const {
  return QVDbMLeaderImpl::getLeaderLineIndexes(currentOf(this), leaderIndex, indexes);
}
QVDB::ErrorStatus QVDbMLeader::numVertices(int leaderLineIndex, int& count) const {
  return implOf(this)->numVertices(leaderLineIndex, count);
}
int QVDbMLeader::numLeaders() const {
  // The count is the number of indexes that came back. The status is not looked at, so a call that
  // fills in nothing gives 0.
  QVArray<int> indexes;
  getLeaderIndexes(indexes);
  return static_cast<int>(indexes.size());
}
double QVDbMLeader::doglegLength() const { return implOf(this)->doglegLength(); }
QVDbMText* QVDbMLeader::mtext() const { return implOf(this)->mtext(); }
QVDbMLeaderStyle::TextAttachmentType QVDbMLeader::textAttachmentType(
    QVDbMLeaderStyle::LeaderDirectionType direction) const {
  // The impl's value is cast to the public enum as it stands, here and in the queries below, so a
  // choice must have the same number on both sides.
  return static_cast<QVDbMLeaderStyle::TextAttachmentType>(implOf(this)->textAttachmentType(direction));
}
QVDbMLeaderStyle::TextAttachmentDirection QVDbMLeader::textAttachmentDirection() const {
  const QVDbMLeaderImpl* impl = implOf(this);
  const QVDbMLeaderAnnotContextImpl* context = impl->current();
  // The first leader root decides, and roots after it are not asked. The impl's own value serves
  // only while there are no roots.
  const short direction =
      context->m_leaderRoots.isEmpty() ? impl->m_attachmentDirection : context->m_leaderRoots[0].m_attachmentDirection;
  return static_cast<QVDbMLeaderStyle::TextAttachmentDirection>(direction);
}
QVDB::ErrorStatus QVDbMLeader::setExtendLeaderToText(bool on) { return implOf(this)->setExtendLeaderToText(on); }
bool QVDbMLeader::extendLeaderToText() const { return implOf(this)->extendLeaderToText(); }
bool QVDbMLeader::enableDogleg() const {
  // All three conditions must hold: a landing distance of -1, or an attachment direction other
  // than 0, turns the dogleg off whatever m_doglegEnabled says. The direction is the impl's own
  // here, not the first root's as in textAttachmentDirection.
  const QVDbMLeaderImpl* impl = implOf(this);
  // A NaN distance counts as below zero.
  return impl->m_landingDistance >= 0.0 && impl->m_attachmentDirection == 0 && impl->m_doglegEnabled;
}
// Taken from the plane of the current context, so the answer can differ from one annotation scale
// to another.
QVGeVector3d QVDbMLeader::normal() const { return currentOf(this)->m_plane.normal(); }
QVDbMLeaderStyle::ContentType QVDbMLeader::contentType() const {
  return static_cast<QVDbMLeaderStyle::ContentType>(implOf(this)->contentType());
}
QVDbMLeaderStyle::BlockConnectionType QVDbMLeader::blockConnectionType() const {
  return static_cast<QVDbMLeaderStyle::BlockConnectionType>(implOf(this)->blockConnectionType());
}
QVCmColor QVDbMLeader::blockColor() const { return implOf(this)->blockColor(); }
double QVDbMLeader::scale() const { return implOf(this)->scale(); }
// The same id that subClose opens to add or remove this multileader as a reactor.
QVDbObjectId QVDbMLeader::MLeaderStyle() const { return implOf(this)->m_leaderStyleId; }
// The arrowhead of the multileader as a whole; the overload with a line index leaves the choice
// for that line to the impl.
QVDbObjectId QVDbMLeader::arrowSymbolId() const { return implOf(this)->m_arrowHeadId; }
QVDbObjectId QVDbMLeader::leaderLineTypeId() const { return implOf(this)->m_leaderLineTypeId; }
QVDbMLeaderStyle::LeaderType QVDbMLeader::leaderLineType() const {
  return static_cast<QVDbMLeaderStyle::LeaderType>(implOf(this)->m_leaderLineType);
}
QVDB::LineWeight QVDbMLeader::leaderLineWeight() const {
  return static_cast<QVDB::LineWeight>(implOf(this)->m_leaderLineWeight);
}
bool QVDbMLeader::enableFrameText() const { return implOf(this)->m_textFrameEnabled; }
bool QVDbMLeader::enableAnnotationScale() const { return implOf(this)->m_annotative; }
QVDbObjectContextManager* QVDbMLeader::getContextDataManager() const {
  // This is the database's manager of contexts, not the object's own data manager that
  // setEnableAnnotationScale gets from the impl. It is null for a multileader outside a database,
  // so callers have to check it.
  QVDbDatabase* db = database();
  return db != nullptr ? db->objectContextManager() : nullptr;
}

// Looks at the current context alone, for breaks on the leader roots as well as on their lines.
// subClose calls it for a new multileader that has an id.
QVDB::ErrorStatus QVDbMLeader::recomputeBreakPoints() {
  // Nothing to recompute until a line has breaks.
  for (const ML_LeaderRoot& root : currentOf(this)->m_leaderRoots) {
    if (!root.m_breakStartPoints.isEmpty())
      QV_NOT_IMPLEMENTED("recomputeBreakPoints");
    for (const ML_Leader& line : root.m_leaders)
      if (!line.m_breaks.isEmpty())
        QV_NOT_IMPLEMENTED("recomputeBreakPoints");
  }
  return QVDB::eOk;
}

// ============================================================ not implemented

QVDB::ErrorStatus QVDbMLeader::addFirstVertex(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("addFirstVertex"); }
QVDB::ErrorStatus QVDbMLeader::addLastVertex(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("addLastVertex"); }
QVDB::ErrorStatus QVDbMLeader::addLeaderLine(int, int&) { QV_NOT_IMPLEMENTED("addLeaderLine"); }
QVDB::ErrorStatus QVDbMLeader::setArrowSymbolId(int, const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setArrowSymbolId"); }
QVDbObjectId QVDbMLeader::blockContentId() const { QV_NOT_IMPLEMENTED("blockContentId"); }
QVDB::ErrorStatus QVDbMLeader::connectionPoint(const QVGeVector3d&, QVGePoint3d&) const {
  QV_NOT_IMPLEMENTED("connectionPoint");
}
QVDB::ErrorStatus QVDbMLeader::getArrowSize(int, double&) const { QV_NOT_IMPLEMENTED("getArrowSize"); }
QVDB::ErrorStatus QVDbMLeader::getArrowSymbolId(int, QVDbObjectId&) const { QV_NOT_IMPLEMENTED("getArrowSymbolId"); }
QVDB::ErrorStatus QVDbMLeader::getBlockAttributeValue(const QVDbObjectId&, QVDB::String&) const {
  QV_NOT_IMPLEMENTED("getBlockAttributeValue");
}
QVDB::ErrorStatus QVDbMLeader::getBlockAttributeValue(const QVDbObjectId&, QVDbAttribute*&) const {
  QV_NOT_IMPLEMENTED("getBlockAttributeValue");
}
QVDB::ErrorStatus QVDbMLeader::getContentGeomExtents(QVGeExtents3d&) const {
  QV_NOT_IMPLEMENTED("getContentGeomExtents");
}
QVDB::ErrorStatus QVDbMLeader::getLeaderIndex(int, int&) const { QV_NOT_IMPLEMENTED("getLeaderIndex"); }
QVDB::ErrorStatus QVDbMLeader::getLeaderLineTypeId(int, QVDbObjectId&) const {
  QV_NOT_IMPLEMENTED("getLeaderLineTypeId");
}
QVDB::ErrorStatus QVDbMLeader::setArrowSize(double) { QV_NOT_IMPLEMENTED("setArrowSize"); }
QVDB::ErrorStatus QVDbMLeader::setArrowSize(int, double) { QV_NOT_IMPLEMENTED("setArrowSize"); }
QVDB::ErrorStatus QVDbMLeader::setBlockAttributeValue(const QVDbObjectId&, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("setBlockAttributeValue");
}
QVDB::ErrorStatus QVDbMLeader::setBlockContentId(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setBlockContentId"); }
QVDB::ErrorStatus QVDbMLeader::setBlockPosition(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setBlockPosition"); }
QVDB::ErrorStatus QVDbMLeader::setBlockRotation(double) { QV_NOT_IMPLEMENTED("setBlockRotation"); }
QVDB::ErrorStatus QVDbMLeader::setBlockScale(const QVGeScale3d&) { QV_NOT_IMPLEMENTED("setBlockScale"); }
QVDB::ErrorStatus QVDbMLeader::getLeaderLineWeight(int, QVDB::LineWeight&) const {
  QV_NOT_IMPLEMENTED("getLeaderLineWeight");
}
QVDB::ErrorStatus QVDbMLeader::getOverridedMLeaderStyle(QVDbMLeaderStyle&) {
  QV_NOT_IMPLEMENTED("getOverridedMLeaderStyle");
}
double QVDbMLeader::landingGap() const { QV_NOT_IMPLEMENTED("landingGap"); }
QVCmColor QVDbMLeader::leaderLineColor() const { QV_NOT_IMPLEMENTED("leaderLineColor"); }
QVDB::ErrorStatus QVDbMLeader::removeLeaderLine(int) { QV_NOT_IMPLEMENTED("removeLeaderLine"); }
QVDB::ErrorStatus QVDbMLeader::removeLeaderLineRefAssoc(int) const { QV_NOT_IMPLEMENTED("removeLeaderLineRefAssoc"); }
QVDB::ErrorStatus QVDbMLeader::setBlockConnectionType(QVDbMLeaderStyle::BlockConnectionType) {
  QV_NOT_IMPLEMENTED("setBlockConnectionType");
}
QVDB::ErrorStatus QVDbMLeader::plane(QVGePlane&) const { QV_NOT_IMPLEMENTED("plane"); }
QVDbObjectId QVDbMLeader::postMLeaderToDb(QVDbDatabase*) { QV_NOT_IMPLEMENTED("postMLeaderToDb"); }
QVDB::ErrorStatus QVDbMLeader::removeFirstVertex(int) { QV_NOT_IMPLEMENTED("removeFirstVertex"); }
QVDB::ErrorStatus QVDbMLeader::removeLastVertex(int) { QV_NOT_IMPLEMENTED("removeLastVertex"); }
QVDB::ErrorStatus QVDbMLeader::setEnableDogleg(bool) { QV_NOT_IMPLEMENTED("setEnableDogleg"); }
QVDB::ErrorStatus QVDbMLeader::setEnableFrameText(bool) { QV_NOT_IMPLEMENTED("setEnableFrameText"); }
QVDB::ErrorStatus QVDbMLeader::setEnableLanding(bool) { QV_NOT_IMPLEMENTED("setEnableLanding"); }
QVDB::ErrorStatus QVDbMLeader::setFirstVertex(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setFirstVertex"); }
QVDB::ErrorStatus QVDbMLeader::setLandingGap(double) { QV_NOT_IMPLEMENTED("setLandingGap"); }
QVDB::ErrorStatus QVDbMLeader::setMText(const QVDbMText*) { QV_NOT_IMPLEMENTED("setMText"); }
QVDB::ErrorStatus QVDbMLeader::setPlane(const QVGePlane&) { QV_NOT_IMPLEMENTED("setPlane"); }
QVDB::ErrorStatus QVDbMLeader::setScale(double) { QV_NOT_IMPLEMENTED("setScale"); }
QVDB::ErrorStatus QVDbMLeader::setTextAlignmentType(QVDbMLeaderStyle::TextAlignmentType) {
  QV_NOT_IMPLEMENTED("setTextAlignmentType");
}
QVDB::ErrorStatus QVDbMLeader::setTextAngleType(QVDbMLeaderStyle::TextAngleType) {
  QV_NOT_IMPLEMENTED("setTextAngleType");
}
QVDB::ErrorStatus QVDbMLeader::setTextAttachmentDirection(QVDbMLeaderStyle::TextAttachmentDirection) {
  QV_NOT_IMPLEMENTED("setTextAttachmentDirection");
}
QVDB::ErrorStatus QVDbMLeader::setTextAttachmentType(QVDbMLeaderStyle::TextAttachmentType) {
  QV_NOT_IMPLEMENTED("setTextAttachmentType");
}
QVDB::ErrorStatus QVDbMLeader::setTextAttachmentType(QVDbMLeaderStyle::TextAttachmentType,
                                                     QVDbMLeaderStyle::LeaderDirectionType) {
  QV_NOT_IMPLEMENTED("setTextAttachmentType");
}
QVDB::ErrorStatus QVDbMLeader::setTextColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setTextColor"); }
QVDB::ErrorStatus QVDbMLeader::setToleranceLocation(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setToleranceLocation"); }
QVDbMLeaderStyle::TextAlignmentType QVDbMLeader::textAlignmentType() const { QV_NOT_IMPLEMENTED("textAlignmentType"); }
QVDbMLeaderStyle::TextAngleType QVDbMLeader::textAngleType() const { QV_NOT_IMPLEMENTED("textAngleType"); }
QVCmColor QVDbMLeader::textColor() const { QV_NOT_IMPLEMENTED("textColor"); }
QVDB::ErrorStatus QVDbMLeader::updateContentScale() { QV_NOT_IMPLEMENTED("updateContentScale"); }
QVDB::ErrorStatus QVDbMLeader::updateLeaderLinePosition() { QV_NOT_IMPLEMENTED("updateLeaderLinePosition"); }
QVDB::ErrorStatus QVDbMLeader::setLeaderLineColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setLeaderLineColor"); }
QVDB::ErrorStatus QVDbMLeader::setLeaderLineWeight(QVDB::LineWeight) { QV_NOT_IMPLEMENTED("setLeaderLineWeight"); }
QVDB::ErrorStatus QVDbMLeader::setLeaderLineType(QVDbMLeaderStyle::LeaderType) {
  QV_NOT_IMPLEMENTED("setLeaderLineType");
}
QVDB::ErrorStatus QVDbMLeader::getLeaderLineColor(int, QVCmColor&) const { QV_NOT_IMPLEMENTED("getLeaderLineColor"); }

// ============================================================ class

QVRxClass* QVDbMLeader::desc() { return dwgClassMapDesc(kClassName); }

// Handed to the class registry in rxInit, so that an empty multileader can be made from its class
// alone and then filled by a filer.
QVRxObject* QVDbMLeader::pseudoConstructor() { return new QVDbMLeader; }

void QVDbMLeader::rxInit() {
  // QVDbEntity has to be registered before this runs, because its descriptor is passed as the
  // parent. The class goes in under kClassName, which desc() looks up, while its DXF name is
  // MULTILEADER; the two must not be swapped.
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbMLeader::pseudoConstructor, kClassVersion, kMaintenanceVersion,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The function passed in is ignored; the class is registered just as by the overload without
// arguments.
void QVDbMLeader::rxInit(void (*)()) { rxInit(); }

// Deletes the descriptor that rxInit made, so it belongs after the last use of desc() and isA().
void QVDbMLeader::rxUninit() { deleteQVRxClass(desc()); }
