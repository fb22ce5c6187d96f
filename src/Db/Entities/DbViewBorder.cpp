/*
 * Registers the view border class by name and creates its objects for the registry. rxInit()
 * passes the descriptor of QVDbEntity as the parent, so that class must be registered earlier;
 * desc() and everything built on it work only between rxInit() and rxUninit(). The size, placement
 * and scale queries end in the not-implemented macro.
 */
#include <QV/Db/DbViewBorder.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewBorder";
constexpr wchar_t kDxfName[] = L"DRAWINGVIEW";
constexpr wchar_t kAppName[] = L"AcModelDocObj";
constexpr int kClassVersion = 31;
constexpr int kMaintenanceVersion = 8;

}  // namespace

QVDbViewBorder::QVDbViewBorder() = default;

QVDbViewBorder::~QVDbViewBorder() = default;

QVRxObject* QVDbViewBorder::queryX(const QVRxClass* protocol) const {
  // The template argument names the same base that rxInit() registers as the parent; change both
  // together.
  return QVDB::queryOwnClass<QVDbEntity>(this, protocol);
}

QVRxClass* QVDbViewBorder::isA() const { return desc(); }

double QVDbViewBorder::height() const { QV_NOT_IMPLEMENTED("height"); }
QVGePoint3d QVDbViewBorder::insertionPoint() const { QV_NOT_IMPLEMENTED("insertionPoint"); }
bool QVDbViewBorder::isFirstAngleProjection() const { QV_NOT_IMPLEMENTED("isFirstAngleProjection"); }
double QVDbViewBorder::rotationAngle() const { QV_NOT_IMPLEMENTED("rotationAngle"); }
double QVDbViewBorder::scale() const { QV_NOT_IMPLEMENTED("scale"); }
unsigned QVDbViewBorder::shadedDPI() const { QV_NOT_IMPLEMENTED("shadedDPI"); }
QVDbObjectId QVDbViewBorder::viewportId() const { QV_NOT_IMPLEMENTED("viewportId"); }
double QVDbViewBorder::width() const { QV_NOT_IMPLEMENTED("width"); }

QVRxClass* QVDbViewBorder::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbViewBorder::pseudoConstructor() { return new QVDbViewBorder; }

void QVDbViewBorder::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbViewBorder::pseudoConstructor, kClassVersion, kMaintenanceVersion,
               0, kDxfName, kAppName, 0);
}

// The function pointer is ignored, so this overload registers exactly as the plain one does.
void QVDbViewBorder::rxInit(void (*)()) { rxInit(); }

void QVDbViewBorder::rxUninit() { deleteQVRxClass(desc()); }
