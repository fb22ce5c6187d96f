/*
 * Chooses numbers for class records and files the records in the database's class list. A number
 * that is taken or out of range is replaced, and the database becomes the owner only when the
 * filing succeeds.
 */
#include "XmlLoader/XmlClassRecords.h"

#include "Database/DatabaseImpl.h"

#include <QV/Db/ProxyClass.h>

#include <limits>

namespace XmlProcessor {
namespace {

// DWG class numbers start here; lower ones belong to the fixed types.
constexpr std::int64_t kFirstClassNumber = 500;
constexpr std::int64_t kLastClassNumber = std::numeric_limits<short>::max();

bool taken(const XmlfileSAXHandler* handler, std::int64_t number) {
  return handler->db->classes().count(static_cast<short>(number)) != 0;
}

}  // namespace

std::int64_t nextFreeClassNumber(XmlfileSAXHandler* handler) {
  const auto& classes = handler->db->classes();
  if (classes.empty())
    return kFirstClassNumber;
  // A highest number of 503 gives 504, while 42 gives 500, the floor.
  const std::int64_t after = static_cast<std::int64_t>(classes.rbegin()->first) + 1;
  if (after <= kLastClassNumber)
    return after < kFirstClassNumber ? kFirstClassNumber : after;
  // The highest number is used: the first gap.
  for (std::int64_t number = kFirstClassNumber; number <= kLastClassNumber; ++number)
    if (!taken(handler, number))
      return number;
  for (std::int64_t number = 0; number < kFirstClassNumber; ++number)
    if (!taken(handler, number))
      return number;
  return -1;
}

QVProxyClass* fileClass(XmlfileSAXHandler* handler, std::unique_ptr<QVProxyClass> record, std::int64_t number) {
  // The range is tested before `taken`, which narrows the number to a short: 66036 would otherwise
  // be looked up as 500.
  if (number < 0 || number > kLastClassNumber || taken(handler, number)) {
    number = nextFreeClassNumber(handler);
    if (number < 0)
      return nullptr;
  }
  // A non-null result counts as a refusal, and the record is freed on return.
  if (handler->db->addClass(record.get(), static_cast<int>(number)) != nullptr)
    return nullptr;
  return record.release();
}

}  // namespace XmlProcessor
