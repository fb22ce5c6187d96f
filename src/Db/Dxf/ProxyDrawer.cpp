#include "Dxf/ProxyDrawer.h"

#include <QV/Base/Hooks.h>

bool ProxyDrawer::worldDraw(QVGiWorldDraw*) { QV_NOT_IMPLEMENTED("ProxyDrawer::worldDraw"); }
