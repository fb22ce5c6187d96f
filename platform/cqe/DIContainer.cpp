/*
 * Keeps one maker per interface and name: registrations enter through Add, and Make runs the maker
 * with this container, so the dependencies a factory resolves come back through Make.
 */
#include <di/DIContainer.h>

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace di {

namespace {

std::string Describe(const DIContainer::Key& key) {
  int status = 0;
  char* readable = abi::__cxa_demangle(key.type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && readable ? readable : key.type.name();
  // __cxa_demangle allocates its result with malloc, so it must go to free, which also accepts the
  // null of a failed call.
  std::free(readable);
  return text + " named \"" + key.name + "\"";
}

}  // namespace

DIContainer::DIContainer() = default;
DIContainer::~DIContainer() = default;

void DIContainer::Add(const Key& key, Maker maker) {
  if (!m_makers.emplace(key, std::move(maker)).second)
    throw std::logic_error("di::DIContainer: already registered: " + Describe(key));
  // Reached only when the key was new, so m_order holds each key once.
  m_order.push_back(key);
}

std::shared_ptr<void> DIContainer::Make(const Key& key) {
  auto found = m_makers.find(key);
  if (found == m_makers.end())
    throw std::out_of_range("di::DIContainer: nothing registered for " + Describe(key));
  return found->second(*this);
}

bool DIContainer::Contains(const Key& key) const { return m_makers.count(key) != 0; }

}  // namespace di
