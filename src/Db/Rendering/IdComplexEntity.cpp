#include <QV/Db/IdComplexEntity.h>

#include "Rendering/IdComplexEntityImpl.h"
#include "Rendering/IdViewClass.h"

QV_ID_VIEW_CLASS(QVIdComplexEntity, QVDbEntity, QVIdComplexEntityImpl, QVDbEntity, L"AcIdComplexEntity",
                 L"ACIDCOMPLEXENTITY")
