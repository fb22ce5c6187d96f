// The engine host services of one export conversion.
#pragma once

#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/ExSystemServices.h>
#include <QV/Wrapper/OdDbDatabase.h>

#include <memory>

class ExpServices : public virtual ExSystemServices, public virtual ExHostAppServices {
 public:
  ExpServices() = default;
  ExpServices(const ExpServices&) = delete;
  ExpServices& operator=(const ExpServices&) = delete;
  // The export shows its own progress: the engine's meter shows nothing.
  void start(const QVDB::String&) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
  void setDisplayTextId(ProgressMessageId) override {}
};

class ExpServiceWraper {
 public:
  ExpServiceWraper();
  // Unloads and frees what the facade made, if not done yet.
  ~ExpServiceWraper();
  ExpServiceWraper(const ExpServiceWraper&) = delete;
  ExpServiceWraper& operator=(const ExpServiceWraper&) = delete;

  void Load();
  // A new drawing with the default content in metric units; the wrapper
  // frees it with the services.
  OdDbDatabasePtr CreateDatabase();
  // The engine shut down, the drawing and the facade's pool freed: an
  // export leaves nothing behind in Tarven.
  void Unload();

 private:
  std::unique_ptr<ExpServices> m_serv;
  OdDbDatabasePtr m_pDb;
  bool m_bLoaded = false;
};
