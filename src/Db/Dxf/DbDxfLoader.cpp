#include <QV/Db/DbDxfLoader.h>

QVDbDxfLoader::~QVDbDxfLoader() {
  for (DelayedLoader* loader : m_delayedLoaders)
    delete loader;
}

void QVDbDxfLoader::addDelayedLoader(DelayedLoader* loader) {
  if (loader != nullptr)
    m_delayedLoaders.push_back(loader);
}

void QVDbDxfLoader::applyDelayedActions() {
  // Only the loaders held now: one parked while these run waits, so that a
  // loader that parks another cannot keep the pass going.
  const size_t count = m_delayedLoaders.size();
  for (size_t i = 0; i < count; ++i)
    m_delayedLoaders[i]->run();
}
