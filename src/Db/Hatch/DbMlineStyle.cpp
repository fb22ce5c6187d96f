/*
 * Gives a multiline style its public interface over data held in a QVDbMlineStyleImpl: getters
 * read its fields and flag bits, while naming, adding and reading elements go through its methods.
 * The class descriptor is registered and looked up under one DWG type number, and run-time type
 * queries depend on that lookup, so registration has to come before them. The default style is
 * built through the same public calls, with two lines placed evenly about the axis.
 */
#include <QV/Db/DbMlineStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/SymbolUtilities.h>

#include "Hatch/DbMlineStyleImpl.h"

#include <memory>

namespace {

// The key shared by rxInit, desc and rxUninit; all three must use the same number to reach the
// same entry.
constexpr unsigned short kDwgType = 73;
constexpr wchar_t kDxfName[] = L"MLINESTYLE";
constexpr int kClassVersion = 19;
constexpr unsigned kClassFlags = 259;

// Takes a const style but returns a writable impl, so the const getters and the modifying methods
// can share it. The compiler will therefore not stop a const method from changing the data.
QVDbMlineStyleImpl* impl(const QVDbMlineStyle* style) { return QVDbMlineStyleImpl::getImpl(style); }

// True if at least one bit of the mask is set; the getters below pass one named flag each.
bool hasFlag(const QVDbMlineStyle* style, std::uint16_t flag) { return (impl(style)->m_flags & flag) != 0; }

}  // namespace

QVDbMlineStyle::QVDbMlineStyle() : QVDbObject(new QVDbMlineStyleImpl) {}

// Uses the given impl in place of a newly created one.
QVDbMlineStyle::QVDbMlineStyle(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbMlineStyle::~QVDbMlineStyle() = default;

// Tries the class itself first, then an extension attached to its descriptor, then the base class.
// The null check is needed because the descriptor is used to find the extension.
QVRxObject* QVDbMlineStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMlineStyle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbMlineStyle::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMlineStyle::setName(const wchar_t*) { QV_NOT_IMPLEMENTED("setName"); }

QVDB::ErrorStatus QVDbMlineStyle::setName(const QVDB::String& name) { return impl(this)->setName(name); }

int QVDbMlineStyle::addElement(double offset, const QVCmColor& color, QVDbObjectId linetypeId, bool sorted) {
  return impl(this)->addElement(offset, color, linetypeId, sorted);
}

QVDB::String QVDbMlineStyle::name() const { return impl(this)->m_name; }

// The pointer refers to the impl's own string, so it must not be kept past a change of the
// description or the end of the style.
const wchar_t* QVDbMlineStyle::description() const { return impl(this)->m_description.c_str(); }

// The results come back through the three references; the index goes on to the impl without a
// check here.
QVDB::ErrorStatus QVDbMlineStyle::getElementAt(int index, double& offset, QVCmColor& color,
                                               QVDbObjectId& linetypeId) const {
  return impl(this)->getElementAt(index, offset, color, linetypeId);
}

// The full count; the drawing of a multiline keeps only its low 8 bits.
int QVDbMlineStyle::numElements() const { return static_cast<int>(impl(this)->m_segments.size()); }

bool QVDbMlineStyle::filled() const { return hasFlag(this, QVDbMlineStyleImpl::kFilled); }
bool QVDbMlineStyle::showMiters() const { return hasFlag(this, QVDbMlineStyleImpl::kShowMiters); }
bool QVDbMlineStyle::startSquareCap() const { return hasFlag(this, QVDbMlineStyleImpl::kStartSquareCap); }
bool QVDbMlineStyle::startInnerArcs() const { return hasFlag(this, QVDbMlineStyleImpl::kStartInnerArcs); }
bool QVDbMlineStyle::startRoundCap() const { return hasFlag(this, QVDbMlineStyleImpl::kStartRoundCap); }
bool QVDbMlineStyle::endSquareCap() const { return hasFlag(this, QVDbMlineStyleImpl::kEndSquareCap); }
bool QVDbMlineStyle::endInnerArcs() const { return hasFlag(this, QVDbMlineStyleImpl::kEndInnerArcs); }
bool QVDbMlineStyle::endRoundCap() const { return hasFlag(this, QVDbMlineStyleImpl::kEndRoundCap); }

QVCmColor QVDbMlineStyle::fillColor() const { return impl(this)->m_fillColor; }

// In radians, as the cap drawing uses it directly as a rotation and a sweep.
double QVDbMlineStyle::startAngle() const { return impl(this)->m_startAngle; }

double QVDbMlineStyle::endAngle() const { return impl(this)->m_endAngle; }

void QVDbMlineStyle::initMlineStyle() { QV_NOT_IMPLEMENTED("initMlineStyle"); }
QVDB::ErrorStatus QVDbMlineStyle::setStartSquareCap(bool) { QV_NOT_IMPLEMENTED("setStartSquareCap"); }
QVDB::ErrorStatus QVDbMlineStyle::setStartInnerArcs(bool) { QV_NOT_IMPLEMENTED("setStartInnerArcs"); }
QVDB::ErrorStatus QVDbMlineStyle::setStartRoundCap(bool) { QV_NOT_IMPLEMENTED("setStartRoundCap"); }
QVDB::ErrorStatus QVDbMlineStyle::setShowMiters(bool) { QV_NOT_IMPLEMENTED("setShowMiters"); }
QVDB::ErrorStatus QVDbMlineStyle::setDescription(const wchar_t*) { QV_NOT_IMPLEMENTED("setDescription"); }
QVDB::ErrorStatus QVDbMlineStyle::set(const QVDbMlineStyle&, bool) { QV_NOT_IMPLEMENTED("set"); }
QVDB::ErrorStatus QVDbMlineStyle::setElement(int, double, const QVCmColor&, QVDbObjectId) {
  QV_NOT_IMPLEMENTED("setElement");
}
QVDB::ErrorStatus QVDbMlineStyle::removeElementAt(int) { QV_NOT_IMPLEMENTED("removeElementAt"); }
QVDB::ErrorStatus QVDbMlineStyle::setFilled(bool) { QV_NOT_IMPLEMENTED("setFilled"); }
QVDB::ErrorStatus QVDbMlineStyle::setFillColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setFillColor"); }
QVDB::ErrorStatus QVDbMlineStyle::setEndAngle(double) { QV_NOT_IMPLEMENTED("setEndAngle"); }
QVDB::ErrorStatus QVDbMlineStyle::setEndInnerArcs(bool) { QV_NOT_IMPLEMENTED("setEndInnerArcs"); }
QVDB::ErrorStatus QVDbMlineStyle::setEndRoundCap(bool) { QV_NOT_IMPLEMENTED("setEndRoundCap"); }
QVDB::ErrorStatus QVDbMlineStyle::setEndSquareCap(bool) { QV_NOT_IMPLEMENTED("setEndSquareCap"); }

// Looked up on each call and not cached, so the answer follows rxInit and rxUninit.
QVRxClass* QVDbMlineStyle::desc() { return dwgClassMapDesc(kDwgType); }

// Returns a new object that the caller owns until it hands it on.
QVRxObject* QVDbMlineStyle::pseudoConstructor() { return new QVDbMlineStyle; }

// The base descriptor is fetched at this moment as the parent, so the base class has to be
// registered earlier. The class name is joined at run time to AcDbMlineStyle.
void QVDbMlineStyle::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbMlineStyle::pseudoConstructor, QVDB::String(L"AcDb") + L"MlineStyle",
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(kClassVersion), QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbMlineStyle::rxUninit() { uninitEntry(kDwgType); }

// The caller owns the returned style, which is not added to a database here. Until the release the
// unique_ptr frees it if a step throws.
QVDbMlineStyle* QVDbUtils::createDefaultMlineStyle(QVDbObjectId linetypeId) {
  std::unique_ptr<QVDbMlineStyle> style(static_cast<QVDbMlineStyle*>(QVDbMlineStyle::pseudoConstructor()));
  style->setName(QVSymbolUtilities::MLineStyleStandardName());
  QVCmColor byLayer;
  byLayer.setColorMethod(QVCmEntityColor::kByLayer);
  // Offsets 0.5 and -0.5 put the lines one unit apart, centred on the multiline's axis at scale 1.
  for (double offset : {0.5, -0.5})
    style->addElement(offset, byLayer, linetypeId, true);
  return style.release();
}
