// QVDbDxfLoader: the controller of a DXF load. Readers of records that name
// objects not read yet park a DelayedLoader with it; the loader runs each one
// once after the whole drawing has been read.
#pragma once

#include <QV/Db/DbFilerController.h>

#include <vector>

class QVDbObject;

// A deferred assignment, such as a layer's linetype given by name.
class DelayedLoader {
 public:
  virtual ~DelayedLoader() = default;
  // True when the assignment was made.
  virtual bool run() = 0;
};

class QVDbDxfLoader : public QVDbFilerController {
 public:
  QVDbDxfLoader() = default;
  // Deletes the loaders it holds.
  ~QVDbDxfLoader() override;

  // Takes ownership; null is ignored.
  void addDelayedLoader(DelayedLoader* loader);
  // Runs every loader once, in the order they were added; the results are
  // not looked at.
  void applyDelayedActions();
  size_t delayedLoaderCount() const { return m_delayedLoaders.size(); }

  // The object whose groups are being read, null between objects; the
  // objects its ownership ids name become its own.
  QVDbObject* objectBeingLoading() const { return m_pObjectBeingLoaded; }
  void setObjectBeingLoading(QVDbObject* object) { m_pObjectBeingLoaded = object; }

 private:
  std::vector<DelayedLoader*> m_delayedLoaders;
  QVDbObject* m_pObjectBeingLoaded = nullptr;
};
