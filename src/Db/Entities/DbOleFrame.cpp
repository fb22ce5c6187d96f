#include <QV/Db/DbOleFrame.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Entities/DbOleFrameImpl.h"

namespace {

constexpr unsigned short kDwgType = 43;
constexpr wchar_t kDxfName[] = L"OLEFRAME";
constexpr QVDB::AcDbDwgVersion kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

}  // namespace

QVDbOleFrame::QVDbOleFrame() : QVDbFrame(new QVDbOleFrameImpl) {}

QVDbOleFrame::QVDbOleFrame(QVDbObjectImpl* impl) : QVDbFrame(impl) {}

QVDbOleFrame::~QVDbOleFrame() = default;

QVRxObject* QVDbOleFrame::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbOleFrame*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbFrame::queryX(protocol);
}

QVRxClass* QVDbOleFrame::isA() const { return desc(); }

QVRxClass* QVDbOleFrame::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbOleFrame::pseudoConstructor() { return new QVDbOleFrame; }

void QVDbOleFrame::rxInit() {
  initEntry(kDwgType, QVDbFrame::desc(), &QVDbOleFrame::pseudoConstructor, QVDB::String(L"AcDb") + L"OleFrame",
            kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbOleFrame::rxUninit() { uninitEntry(kDwgType); }
