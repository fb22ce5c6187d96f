#include <QV/Wrapper/OdDbOleFrame.h>

#include <QV/Db/DbOleFrame.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbOleFrame, QVDbOleFrame)

OdDbOleFrame::OdDbOleFrame() : OdDbFrame(static_cast<QVRxObject*>(new QVDbOleFrame)) {}
