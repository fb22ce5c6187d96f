// What a block reference carried in the drawing, kept as user data of the
// Tarven object made for it: its layer and block name, its placement, the
// values of its dynamic-block parameters and its attributes' texts.
#pragma once

#include <QV/Wrapper/OdDbBlockReference.h>

#include <tvapi/tvapi.h>

namespace ACADDynamicBlockParser {

// Writes into the object's storages; nothing of the drawing changes. A
// facade that cannot answer the dynamic-block queries leaves the identity
// and the placement stored, and the remembered storages are always reset.
void ProcessBlock(OdDbBlockReference& blockRef, const tvapi::SmartPtr<tvapi::IAPIObject>& ptrMacro);

}  // namespace ACADDynamicBlockParser
