// The engine host services of the import, held by the settings object for
// its whole life: reading and closing drawings, the progress connection,
// message texts, the font-mapping manager and the facade's start-up and
// shut-down.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/ExSystemServices.h>
#include <QV/Wrapper/ExUnloadController.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbLayoutManager.h>
#include <QV/Wrapper/OdHatchPatternManager.h>

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <utility>

class IProgressManager;
namespace nsTFN {
class ITFNManager;
}

// The services the import gives the engine.
class MyServices : public virtual ExSystemServices, public virtual ExHostAppServices {
 public:
  MyServices() = default;
  ~MyServices() override = default;
  MyServices(const MyServices&) = delete;
  MyServices& operator=(const MyServices&) = delete;

  // No password is ever supplied.
  virtual bool getPassword(const OdString& name, bool isXref, OdString& password);
  void meterProgress() override;
  void setLimit(int max) override;
  void start(const QVDB::String& displayString) override;
  void stop() override;
  virtual OdDbPageController* newPageController();
  // Ids 7 to 21 are the import's own texts, filled from the arguments when
  // there are any; any other id is the facade's (not implemented).
  using ExHostAppServices::formatMessage;
  OdString formatMessage(unsigned id, va_list args) override;
  OdString formatMessage(unsigned id, va_list* argList);
  void DestroyProgressDlg();

  double progress_maximum = 0;
  double progress_current = 0;
  ExUnloadController m_pageController;
  IProgressManager* m_pProgressDlg = nullptr;
  nsTFN::ITFNManager* m_tfnManager = nullptr;
};

class ImpServiceWraper {
 public:
  ImpServiceWraper();
  ~ImpServiceWraper();
  ImpServiceWraper(const ImpServiceWraper&) = delete;
  ImpServiceWraper& operator=(const ImpServiceWraper&) = delete;

  // The drawing in a new engine database, owned by the caller until
  // CloseDB; a null database with the engine's status otherwise.
  std::pair<QVDB::ErrorStatus, OdDbDatabasePtr> ReadFile(const wchar_t* fileName);
  void CloseDB(OdDbDatabasePtr& pDb);
  // Not implemented by the facade: ends with its error.
  OdDbDatabasePtr RecoverFile(const wchar_t* fileName);
  OdDbLayoutManager* GetLayoutManager();
  OdHatchPatternManager* GetHatchPatternManager();
  // The file name goes into the caller's buffer of `capacity` characters
  // only when one is found and it fits with its terminator.
  void GetTtfFileNameByDescriptor(wchar_t* fileNameIn, const wchar_t* strFont,
                                  std::size_t capacity = kFontNameCapacity);
  void SetDxfTextAdjustAlignment();
  void SetProgressDlg(IProgressManager* pProgressDlg);
  void DestroyProgressDlg();

  // The facade's start-up with the services, and its shut-down; an error of
  // the start-up is not the import's.
  void Load();
  void Unload();
  // Not owned; null removes it.
  void SetTFNManager(nsTFN::ITFNManager* tfnManager);
  nsTFN::ITFNManager* GetTFNManager() const { return m_tfnManager; }
  // The services object, made when there is none.
  MyServices* GetServices();
  // After a conversion: the services object goes, and with it the facade's
  // pool that holds what it made, so that one import leaves nothing behind.
  void FreeMemory();

  static constexpr std::size_t kFontNameCapacity = 260;

 private:
  std::unique_ptr<MyServices> m_serv;
  nsTFN::ITFNManager* m_tfnManager = nullptr;
  bool m_dxfTextAdjustAlignment = false;
};
