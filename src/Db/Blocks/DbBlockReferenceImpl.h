// The annotation-scale lookups of block references and layers: an object
// that carries annotation scaling names its scale in the xrecord
// "ASDK_XREC_ANNO_SCALE_INFO" of its extension dictionary.
#pragma once

#include <QV/Base/DbObjectId.h>

// The scale id the object's scale xrecord names first, or null; `second`,
// when given, receives the id that follows it. An object whose xrecord names
// no scale is taken out of the erased state.
QVDbObjectId qvdbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
QVDbObjectId qvDbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
