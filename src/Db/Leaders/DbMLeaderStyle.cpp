#include <QV/Db/DbMLeaderStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTypedOpen.h>

#include "Leaders/DbMLeaderStyleImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbMLeaderStyle";
constexpr wchar_t kDxfName[] = L"MLEADERSTYLE";
constexpr wchar_t kAppName[] = L"ACDB_MLEADERSTYLE_CLASS";
constexpr int kClassVersion = 27;
constexpr int kMaintenanceVersion = 25;
constexpr int kProxyFlags = 4095;
// The left attachment the database's defaults give.
constexpr short kDefaultLeftAttachment = 1;

QVDbMLeaderStyleImpl* impl(const QVDbMLeaderStyle* style) { return QVDbMLeaderStyleImpl::getImpl(style); }

QVCmColor byBlock() {
  QVCmColor color;
  color.setColorMethod(QVCmEntityColor::kByBlock);
  return color;
}

}  // namespace

QVDbMLeaderStyle::QVDbMLeaderStyle() : QVDbObject(new QVDbMLeaderStyleImpl) {}

QVDbMLeaderStyle::QVDbMLeaderStyle(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbMLeaderStyle::~QVDbMLeaderStyle() = default;

QVRxObject* QVDbMLeaderStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMLeaderStyle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbMLeaderStyle::isA() const { return desc(); }

QVDbObjectId QVDbMLeaderStyle::postMLeaderStyleToDb(QVDbDatabase* db, const QVDB::String& name) {
  if (name.isEmpty())
    custom_fatal(__FILE__, __LINE__, "postMLeaderStyleToDb");
  if (isDBRO() || db == nullptr)
    return QVDbObjectId();
  auto* dictionary = db->MLeaderStyleDictionaryId(true).safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  return dictionary->setAt(name.c_str(), this);
}

void QVDbMLeaderStyle::setDatabaseDefaults(QVDbDatabase* db) {
  if (db == nullptr)
    db = database();
  if (db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kMLeaderStyleNoDatabase);
  QVDbMLeaderStyleImpl* data = impl(this);
  // A style not yet in a drawing keeps the sizes it was made with.
  data->init(db->getMEASUREMENT(), !isDBRO());
  data->m_textStyleId = db->getTextStyleStandardId();
  data->m_leaderLineTypeId = db->getLinetypeByBlockId();
  data->m_leftAttachment = kDefaultLeftAttachment;
  data->m_leaderLineColor = byBlock();
  data->m_textColor = byBlock();
}

QVCmColor QVDbMLeaderStyle::textColor() const { return impl(this)->m_textColor; }
QVCmColor QVDbMLeaderStyle::blockColor() const { return impl(this)->m_blockColor; }
double QVDbMLeaderStyle::blockRotation() const { return impl(this)->m_blockRotation; }
QVGeScale3d QVDbMLeaderStyle::blockScale() const { return impl(this)->m_blockScale; }
QVDbObjectId QVDbMLeaderStyle::leaderLineTypeId() const { return impl(this)->m_leaderLineTypeId; }
QVDB::LineWeight QVDbMLeaderStyle::leaderLineWeight() const { return impl(this)->m_leaderLineWeight; }
QVCmColor QVDbMLeaderStyle::leaderLineColor() const { return impl(this)->m_leaderLineColor; }

unsigned QVDbMLeaderStyle::bitFlags() const { QV_NOT_IMPLEMENTED("bitFlags"); }
const wchar_t* QVDbMLeaderStyle::description() const { QV_NOT_IMPLEMENTED("description"); }
QVDB::ErrorStatus QVDbMLeaderStyle::getName(QVDB::String&) const { QV_NOT_IMPLEMENTED("getName"); }
QVDB::ErrorStatus QVDbMLeaderStyle::setDescription(const wchar_t*) { QV_NOT_IMPLEMENTED("setDescription"); }
QVDB::ErrorStatus QVDbMLeaderStyle::setName(const wchar_t*) { QV_NOT_IMPLEMENTED("setName"); }

#define QV_NI_GET(T, N) \
  T QVDbMLeaderStyle::N() const { QV_NOT_IMPLEMENTED(#N); }
#define QV_NI_SET(N, P) \
  QVDB::ErrorStatus QVDbMLeaderStyle::N(P) { QV_NOT_IMPLEMENTED(#N); }

QV_NI_GET(double, alignSpace)
QV_NI_GET(bool, annotative)
QV_NI_GET(double, arrowSize)
QV_NI_GET(QVDbObjectId, arrowSymbolId)
QV_NI_GET(QVDbMLeaderStyle::BlockConnectionType, blockConnectionType)
QV_NI_GET(QVDbObjectId, blockId)
QV_NI_GET(double, breakSize)
QV_NI_GET(QVDbMLeaderStyle::ContentType, contentType)
QV_NI_GET(QVDB::String, defaultMText)
QV_NI_GET(double, doglegLength)
QV_NI_GET(QVDbMLeaderStyle::DrawLeaderOrderType, drawLeaderOrderType)
QV_NI_GET(QVDbMLeaderStyle::DrawMLeaderOrderType, drawMLeaderOrderType)
QV_NI_GET(bool, enableDogleg)
QV_NI_GET(bool, enableFrameText)
QV_NI_GET(bool, enableLanding)
QV_NI_GET(bool, extendLeaderToText)
QV_NI_GET(QVDbMLeaderStyle::SegmentAngleType, firstSegmentAngleConstraint)
QV_NI_GET(bool, isRenamable)
QV_NI_GET(double, landingGap)
QV_NI_GET(QVDbMLeaderStyle::LeaderType, leaderLineType)
QV_NI_GET(int, maxLeaderSegmentsPoints)
QV_NI_GET(bool, overwritePropChanged)
QV_NI_GET(double, scale)
QV_NI_GET(QVDbMLeaderStyle::SegmentAngleType, secondSegmentAngleConstraint)
QV_NI_GET(bool, textAlignAlwaysLeft)
QV_NI_GET(QVDbMLeaderStyle::TextAlignmentType, textAlignmentType)
QV_NI_GET(QVDbMLeaderStyle::TextAngleType, textAngleType)
QV_NI_GET(QVDbMLeaderStyle::TextAttachmentDirection, textAttachmentDirection)
QV_NI_GET(double, textHeight)
QV_NI_GET(QVDbObjectId, textStyleId)
QV_NI_SET(setAlignSpace, double)
QV_NI_SET(setAnnotative, bool)
QV_NI_SET(setArrowSize, double)
QV_NI_SET(setArrowSymbolId, QVDbObjectId)
QV_NI_SET(setArrowSymbolId, const wchar_t*)
QV_NI_SET(setBlockColor, const QVCmColor&)
QV_NI_SET(setBlockConnectionType, BlockConnectionType)
QV_NI_SET(setBlockId, QVDbObjectId)
QV_NI_SET(setBlockId, const wchar_t*)
QV_NI_SET(setBreakSize, double)
QV_NI_SET(setContentType, ContentType)
QV_NI_SET(setDefaultMText, const QVDB::String&)
QV_NI_SET(setDoglegLength, double)
QV_NI_SET(setDrawLeaderOrderType, DrawLeaderOrderType)
QV_NI_SET(setDrawMLeaderOrderType, DrawMLeaderOrderType)
QV_NI_SET(setEnableBlockRotation, bool)
QV_NI_SET(setEnableDogleg, bool)
QV_NI_SET(setEnableFrameText, bool)
QV_NI_SET(setEnableLanding, bool)
QV_NI_SET(setExtendLeaderToText, bool)
QV_NI_SET(setFirstSegmentAngleConstraint, SegmentAngleType)
QV_NI_SET(setLandingGap, double)
QV_NI_SET(setLeaderLineColor, const QVCmColor&)
QV_NI_SET(setLeaderLineType, LeaderType)
QV_NI_SET(setLeaderLineTypeId, QVDbObjectId)
QV_NI_SET(setLeaderLineWeight, QVDB::LineWeight)
QV_NI_SET(setMaxLeaderSegmentsPoints, int)
QV_NI_SET(setScale, double)
QV_NI_SET(setSecondSegmentAngleConstraint, SegmentAngleType)
QV_NI_SET(setTextAlignAlwaysLeft, bool)
QV_NI_SET(setTextAlignmentType, TextAlignmentType)
QV_NI_SET(setTextAngleType, TextAngleType)
QV_NI_SET(setTextAttachmentDirection, TextAttachmentDirection)
QV_NI_SET(setTextColor, const QVCmColor&)
QV_NI_SET(setTextHeight, double)
QV_NI_SET(setTextStyleId, QVDbObjectId)

#undef QV_NI_GET
#undef QV_NI_SET

QVDB::ErrorStatus QVDbMLeaderStyle::postMLeaderStyleToDb(QVDbDatabase*, const wchar_t*, QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("postMLeaderStyleToDb");
}

QVDB::ErrorStatus QVDbMLeaderStyle::setTextAttachmentType(TextAttachmentType, LeaderDirectionType) {
  QV_NOT_IMPLEMENTED("setTextAttachmentType");
}

QVDbMLeaderStyle::TextAttachmentType QVDbMLeaderStyle::textAttachmentType(LeaderDirectionType) const {
  QV_NOT_IMPLEMENTED("textAttachmentType");
}

QVRxClass* QVDbMLeaderStyle::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbMLeaderStyle::pseudoConstructor() { return new QVDbMLeaderStyle; }

void QVDbMLeaderStyle::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbMLeaderStyle::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbMLeaderStyle::rxInit(void (*)()) { rxInit(); }

void QVDbMLeaderStyle::rxUninit() { deleteQVRxClass(desc()); }
