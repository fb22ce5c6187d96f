/*
 * Registers each object by id in a process-wide, locked map from construction to destruction, so
 * that a stored id can be turned back into a live object. Release deletes the object when its
 * count reaches zero.
 */
#include <tarven3d/core/FakeModel.h>

#include <atomic>
#include <map>
#include <mutex>

namespace {

std::mutex& liveLock() {
  static std::mutex lock;
  return lock;
}

std::map<uint32_t, FakeModelObject*>& liveObjects() {
  static auto* objects = new std::map<uint32_t, FakeModelObject*>;
  return *objects;
}

}  // namespace

FakeModelObject::FakeModelObject(uint32_t id) : m_id(id) {
  std::lock_guard<std::mutex> hold(liveLock());
  liveObjects()[id] = this;
}

FakeModelObject::~FakeModelObject() {
  std::lock_guard<std::mutex> hold(liveLock());
  auto& objects = liveObjects();
  const auto at = objects.find(m_id);
  // A later object with the same id replaces the earlier entry, so the earlier one must not erase
  // it when it dies.
  if (at != objects.end() && at->second == this)
    objects.erase(at);
}

CountedPtr<FakeModelObject> FakeModelObject::Make(uint32_t id) { return CountedPtr<FakeModelObject>(new FakeModelObject(id)); }

FakeModelObject* FakeModelObject::Find(uint32_t id) {
  // Zero stands for no object. The pointer returned otherwise carries no added reference.
  if (id == 0)
    return nullptr;
  std::lock_guard<std::mutex> hold(liveLock());
  const auto at = liveObjects().find(id);
  return at == liveObjects().end() ? nullptr : at->second;
}

long FakeModelObject::LiveCount() {
  std::lock_guard<std::mutex> hold(liveLock());
  return long(liveObjects().size());
}

uint32_t FakeModelObject::Release() const {
  const uint32_t left = m_count.Drop();
  if (left == 0)
    delete this;
  return left;
}

void* FakeModelObject::QueryInterfaceCast(unsigned int id) const {
  if (id == 0)
    return static_cast<IfSomething*>(const_cast<FakeModelObject*>(this));
  const auto at = m_answers.find(id);
  return at == m_answers.end() ? nullptr : at->second;
}
