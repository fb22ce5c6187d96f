/*
 * Ties the OLE frame class to its DWG type number and DXF name, and answers geometry and item
 * queries from the implementation object. The lookups rely on rxInit having entered the class
 * under the type number, and rxUninit removes it. Nothing is cached here, so each query reads the
 * implementation's present corners or item.
 */
#include <QV/Db/DbOle2Frame.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Entities/DbOle2FrameImpl.h"

namespace {

// The key of the class entry: desc, rxInit and rxUninit must use the same number, or the lookup
// misses the registered class.
constexpr unsigned short kDwgType = 74;
constexpr wchar_t kDxfName[] = L"OLE2FRAME";
// What an application that does not know the class may do with it.
constexpr unsigned kProxyFlags = 0x8000;
constexpr unsigned kClassFlags = 259;

QVDbOle2FrameImpl* implOf(const QVDbOle2Frame* frame) { return QVDbOle2FrameImpl::getImpl(frame); }

}  // namespace

QVDbOle2Frame::QVDbOle2Frame() : QVDbOleFrame(new QVDbOle2FrameImpl) {}

QVDbOle2Frame::QVDbOle2Frame(QVDbObjectImpl* impl) : QVDbOleFrame(impl) {}

QVDbOle2Frame::~QVDbOle2Frame() = default;

QVRxObject* QVDbOle2Frame::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbOle2Frame*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbOleFrame::queryX(protocol);
}

QVRxClass* QVDbOle2Frame::isA() const { return desc(); }

void QVDbOle2Frame::getLocation(QVGePoint3d& point) const { implOf(this)->position(point); }

// Measured along the lower edge in space, so a rotated frame gives its true width and not its
// extent in x; wcsHeight does the same with the left edge.
double QVDbOle2Frame::wcsWidth() const {
  const QVDbOle2FrameImpl* frame = implOf(this);
  return frame->m_lowLeft.distanceTo(frame->m_lowRight);
}

double QVDbOle2Frame::wcsHeight() const {
  const QVDbOle2FrameImpl* frame = implOf(this);
  return frame->m_upLeft.distanceTo(frame->m_lowLeft);
}

const QVArray<char>* QVDbOle2Frame::itemHandler() const { return implOf(this)->itemHandler(); }

QVRxClass* QVDbOle2Frame::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbOle2Frame::pseudoConstructor() { return new QVDbOle2Frame; }

void QVDbOle2Frame::rxInit() {
  initEntry(kDwgType, QVDbOleFrame::desc(), &QVDbOle2Frame::pseudoConstructor, QVDB::String(L"AcDb") + L"Ole2Frame",
            kDxfName, QVDB::kDHL_1014, QVDB::kMRelease0, kProxyFlags, kClassFlags);
}

void QVDbOle2Frame::rxUninit() { uninitEntry(kDwgType); }
