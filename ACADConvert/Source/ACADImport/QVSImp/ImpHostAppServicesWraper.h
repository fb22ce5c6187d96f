// The engine host services of the import, held by the settings object for
// its whole life: the connection to the font-mapping manager and the
// start-up and shut-down of the facade library.
#pragma once

#include <QV/Wrapper/ExSystemServices.h>

#include <memory>

namespace nsTFN {
class ITFNManager;
}

// The services the import gives the engine; the facade's system services
// for now.
class MyServices : public virtual ExSystemServices {};

class ImpServiceWraper {
 public:
  ImpServiceWraper();
  ~ImpServiceWraper();
  ImpServiceWraper(const ImpServiceWraper&) = delete;
  ImpServiceWraper& operator=(const ImpServiceWraper&) = delete;

  // The facade's start-up with the services, and its shut-down; an error of
  // the start-up is not the import's.
  void Load();
  void Unload();
  // Not owned; null removes it.
  void SetTFNManager(nsTFN::ITFNManager* tfnManager) { m_tfnManager = tfnManager; }
  nsTFN::ITFNManager* GetTFNManager() const { return m_tfnManager; }
  MyServices* GetServices() const { return m_serv.get(); }

 private:
  std::unique_ptr<MyServices> m_serv;
  nsTFN::ITFNManager* m_tfnManager = nullptr;
};
