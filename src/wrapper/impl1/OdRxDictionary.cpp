#include <QV/Wrapper/OdRxDictionary.h>

#include <QV/Base/RxDictionary.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdRxDictionary, QVRxDictionary)
