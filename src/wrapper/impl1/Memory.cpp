/*
 * Keeps the one process-wide pool of wrapper and engine objects, from ensure() to free(), and
 * tells registered callbacks when it has gone.
 */
#include <QV/Wrapper/Memory.h>

#include <QV/Base/RxObject.h>

Memory* Memory::_self = nullptr;

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation finds the list ready.
std::vector<void (*)()>& forgetters() {
  static std::vector<void (*)()> list;
  return list;
}

}  // namespace

void Memory::ensure() {
  if (_self == nullptr)
    _self = new Memory;
}

Memory& Memory::current() {
  if (_self == nullptr)
    throw OdError(eNoWrapperPool, QVWrapperMessages::kNoPool);
  return *_self;
}

// Registering the same function twice has no effect, and registrations outlive the pool.
void Memory::onFree(void (*forget)()) {
  for (auto* known : forgetters())
    if (known == forget)
      return;
  forgetters().push_back(forget);
}

void Memory::free() {
  Memory* pool = _self;
  if (pool == nullptr)
    return;
  // Newest first: a later entry may refer to an earlier one.
  while (!pool->m_entries.empty())
    pool->m_entries.pop_back();
  delete pool;
  _self = nullptr;
  for (auto* forget : forgetters())
    forget();
}

void wrpMemoryInit() { Memory::ensure(); }

void wrpMemoryFree() { Memory::free(); }

QVRxObject* _wrpMemStore(QVRxObject* object) { return Memory::store(object); }
