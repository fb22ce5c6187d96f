// The processor of "QvDbProxyObjects", the objects of classes the engine
// keeps as proxies. They are not read yet and are skipped.
#pragma once

#include "XmlLoader/XmlProcessor.h"

namespace XmlProcessor {

class DbProxyObjects : public Base {};

}  // namespace XmlProcessor
