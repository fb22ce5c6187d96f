#include <QV/Db/IdBlockReference.h>

#include "Rendering/IdBlockReferenceImpl.h"
#include "Rendering/IdViewClass.h"

QV_ID_VIEW_CLASS(QVIdBlockReference, QVDbBlockReference, QVIdBlockReferenceImpl, QVDbBlockReference,
                 L"AcIdBlockReference", L"ACIDBLOCKREFERENCE")
