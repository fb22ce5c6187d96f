// The engine host services of the import, held by the settings object for
// its whole life: the connection to the font-mapping manager and the
// start-up and shut-down of the facade library.
#pragma once

namespace nsTFN {
class ITFNManager;
}

class ImpServiceWraper {
 public:
  ImpServiceWraper() = default;
  ImpServiceWraper(const ImpServiceWraper&) = delete;
  ImpServiceWraper& operator=(const ImpServiceWraper&) = delete;

  // The facade's start-up and shut-down.
  void Load();
  void Unload();
  // Not owned; null removes it.
  void SetTFNManager(nsTFN::ITFNManager* tfnManager) { m_tfnManager = tfnManager; }
  nsTFN::ITFNManager* GetTFNManager() const { return m_tfnManager; }

 private:
  nsTFN::ITFNManager* m_tfnManager = nullptr;
};
