#include <QV/Wrapper/OdDbFrame.h>

#include <QV/Db/DbFrame.h>

OdDbFrame::OdDbFrame() : OdDbEntity(new QVDbFrame) {}
