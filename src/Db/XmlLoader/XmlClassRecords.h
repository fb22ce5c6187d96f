// The class records the XML form makes: those of proxies, made when the
// proxy ends, and those of the class list, which completes the proxies'.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <cstdint>
#include <memory>

class QVProxyClass;

namespace XmlProcessor {

// Files `record` in the database's class list under `number`; a number
// already taken, or one outside 0 to 32767, gives way to the next free one,
// so that the database owns every record it is handed. Null (and the
// record freed) only when no number is left.
QVProxyClass* fileClass(XmlfileSAXHandler* handler, std::unique_ptr<QVProxyClass> record, std::int64_t number);

// The number after the highest listed one, from 500 on.
std::int64_t nextFreeClassNumber(XmlfileSAXHandler* handler);

}  // namespace XmlProcessor
