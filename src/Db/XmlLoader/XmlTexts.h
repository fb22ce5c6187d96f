// What the text processors share with the attributes that embed a
// multi-line text: the multi-line text's own children and the single-line
// text part of attribute definitions and attributes.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <memory>

class QVDbMTextImpl;
class QVDbTextImpl;

namespace XmlProcessor {

// Sets what the child `name` of a multi-line text gives. The returned
// processor (for "ColumnsData") or null goes to the driver; `handled` tells
// whether the name was one of them.
std::unique_ptr<IBase> mtextChild(XmlfileSAXHandler* handler, QVDbMTextImpl& text, const char* name,
                                  int attributeCount, const char** attributes, bool& handled);

// The single-line text children every text kind reads alike: the points
// in the text's plane (the elevation is that of the later one), "Height",
// "Angle", "WidthFactor", "Text", the two modes, "Thickness", "Normal" and
// "GenerationFlags"; false for any other name.
bool textChild(XmlfileSAXHandler* handler, QVDbTextImpl& text, const char* name, int attributeCount,
               const char** attributes);

}  // namespace XmlProcessor
