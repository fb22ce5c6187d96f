/*
 * Answers the engine's calls for progress, message texts and passwords, and wraps start-up,
 * reading and closing of drawings for the import. One services object stands behind the wrapper:
 * GetServices makes it on demand, FreeMemory drops it, and the next GetServices builds another
 * from what the wrapper remembers. Load comes before the first ReadFile, and a drawing that was
 * read goes back through CloseDB. The engine's working database is shared state: ReadFile points
 * it at the new drawing, while CloseDB, FreeMemory and a failed read clear it.
 */
#include "ImpHostAppServicesWraper.h"

#include "ACADRead/ImpMessages.h"
#include "ACADRead/ifc/IProgressManager.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/InitApp.h>
#include <QV/Gi/TtfDescriptor.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/OdInitialize.h>

#include <cwchar>
#include <iterator>

namespace {

// The engine's progress messages as the import shows them, ids 7 to 21.
constexpr unsigned kFirstMessage = 7;
// A text's place is its id minus 7, so id 18 takes element 11, the .dxf loading text. An entry
// inserted or removed in the middle shifts the ids of all that follow; the range check in
// formatMessage follows the array's size by itself.
constexpr const wchar_t* kMessages[] = {
    L"Сохранить как %ls ...",
    L"Проверка...",
    L"Предварительная загрузка .dwg файла формата R14",
    L"Загрузка идентификаторов...",
    L"Загрузка .dwg файла...",
    L"Загрузка из %s  ...",
    L"Восстановление .dwg файла...",
    L"Восстановление заголовка файла...",
    L"Восстановление объектов...",
    L"Загрузка образов из объектов...",
    L"Загрузка образа объекта",
    L"Загрузка .dxf файла...",
    L"Полный обход для разрешения заголовков",
    L"Отмена преобразования",
    L"Преобразование базы данных:",
};

// Read access, share deny-none and open-existing, as the facade's file
// creation takes them.
constexpr int kGenericRead = static_cast<int>(0x80000000u);
constexpr int kShareDenyNo = 0x40;
constexpr int kOpenExisting = 3;

// The cast is checked: a null wrapper or an engine object of another class gives null, and
// deleting null in CloseDB does nothing.
QVDbDatabase* engineOf(const OdDbDatabasePtr& db) {
  return db ? dynamic_cast<QVDbDatabase*>(db->engineObject()) : nullptr;
}

void setWorkingDatabase(QVDbDatabase* database) {
  if (QVDbHostApplicationServices* services = qvdbHostApplicationServices())
    services->setWorkingDatabase(database);
}

}  // namespace

// ------------------------------------------------------------ MyServices

bool MyServices::getPassword(const OdString&, bool, OdString&) { return false; }

// Both counters are doubles, so the division keeps its fraction: with a limit of 200 the 50th step
// gives 0.25.
void MyServices::meterProgress() {
  progress_current += 1;
  // Without a limit there is no fraction to show.
  if (m_pProgressDlg && progress_maximum > 0)
    m_pProgressDlg->SetProgressPercent(progress_current / progress_maximum);
}

void MyServices::setLimit(int max) { progress_maximum = max; }

// Only the count starts again; the limit stays as the last setLimit left it.
void MyServices::start(const QVDB::String& displayString) {
  progress_current = 0;
  if (m_pProgressDlg)
    m_pProgressDlg->SetPath(L"", displayString.c_str());
}

void MyServices::stop() {
  progress_current = progress_maximum;
  if (m_pProgressDlg)
    m_pProgressDlg->ResetCounter();
}

OdDbPageController* MyServices::newPageController() { return &m_pageController; }

OdString MyServices::formatMessage(unsigned id, va_list args) {
  va_list copy;
  // The address of args itself would not do: where va_list is an array type, a parameter of that
  // type decays to a pointer. The local copy is a real va_list, and it needs its own va_end.
  va_copy(copy, args);
  OdString text = formatMessage(id, &copy);
  va_end(copy);
  return text;
}

// With a null list the text comes back raw, its placeholders unfilled. The table ends at id 21, so
// 22 is the first id above it to go to the base class.
OdString MyServices::formatMessage(unsigned id, va_list* argList) {
  if (id < kFirstMessage || id >= kFirstMessage + std::size(kMessages)) {
    va_list none{};
    return RxSystemServicesImpl::formatMessage(id, none);
  }
  const wchar_t* text = kMessages[id - kFirstMessage];
  if (!argList)
    return OdString(text);
  OdString formatted;
  formatted.formatV(text, *argList);
  return formatted;
}

void MyServices::DestroyProgressDlg() {
  if (m_pProgressDlg)
    m_pProgressDlg->EndProgressDialog();
}

// ------------------------------------------------------------ the wrapper

ImpServiceWraper::ImpServiceWraper() { GetServices(); }

ImpServiceWraper::~ImpServiceWraper() = default;

// The font-mapping manager and the alignment flag are kept in the wrapper so that a rebuilt object
// gets them back. The progress dialog is not: after FreeMemory it has to be set again through
// SetProgressDlg.
MyServices* ImpServiceWraper::GetServices() {
  if (!m_serv) {
    m_serv = std::make_unique<MyServices>();
    m_serv->m_tfnManager = m_tfnManager;
    if (m_dxfTextAdjustAlignment)
      m_serv->setDxfTextAdjustAlignment(true);
  }
  return m_serv.get();
}

// The pool goes last, because the services object may still use what it holds while being
// destroyed; the working database is cleared before either.
void ImpServiceWraper::FreeMemory() {
  setWorkingDatabase(nullptr);
  m_serv.reset();
  wrpMemoryFree();
}

// Until the read succeeds both halves belong to local pointers, so a bad status or an exception
// destroys them, the wrapper before the engine database it refers to.
std::pair<QVDB::ErrorStatus, OdDbDatabasePtr> ImpServiceWraper::ReadFile(const wchar_t* fileName) {
  GetServices();
  auto engine = std::make_unique<QVDbDatabase>(false, false);
  auto wrapper = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(engine.get()));
  setWorkingDatabase(engine.get());
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = engine->ReadFile(fileName, 1, false, nullptr);
  } catch (...) {
    // The engine database dies as the exception leaves, so the working database must not go on
    // pointing at it.
    setWorkingDatabase(nullptr);
    throw;
  }
  if (status != QVDB::eOk) {
    setWorkingDatabase(nullptr);
    return {status, OdDbDatabasePtr()};
  }
  // The drawing reads, but what those records held is not in it: the
  // import says so, as nothing of theirs reaches the document.
  if (const unsigned withoutFields = engine->recordsReadWithoutFields())
    Log::Get(impmsg::kChannel)->warn(QVDB::DbMessages::dxfRecordsWithoutMarkersLog(withoutFields), withoutFields);
  if (const unsigned notRead = engine->recordsNotRead())
    Log::Get(impmsg::kChannel)->warn(QVDB::DbMessages::dxfRecordsNotReadLog(notRead), notRead,
                                     engine->recordsNotReadText(QVDbDatabase::kRecordsNotReadShown).c_str());
  if (const unsigned withoutXData = engine->recordsReadWithoutXData())
    Log::Get(impmsg::kChannel)->warn(QVDB::DbMessages::dxfRecordsWithoutXDataLog(withoutXData), withoutXData,
                                     engine->recordsReadWithoutXDataText(QVDbDatabase::kRecordsNotReadShown).c_str());
  // From here the caller owns both objects, and CloseDB is what deletes them.
  engine.release();
  return {QVDB::eOk, OdDbDatabasePtr(wrapper.release())};
}

void ImpServiceWraper::CloseDB(OdDbDatabasePtr& pDb) {
  if (!pDb)
    return;
  setWorkingDatabase(nullptr);
  // The engine database is reached through the wrapper, so it has to be deleted while the wrapper
  // still exists.
  delete engineOf(pDb);
  delete pDb.get();
  pDb = OdDbDatabasePtr();
}

OdDbDatabasePtr ImpServiceWraper::RecoverFile(const wchar_t* fileName) {
  MyServices* services = GetServices();
  auto stream = services->createFile(OdString(fileName), kGenericRead, kShareDenyNo, kOpenExisting);
  return services->recoverFile(stream.get(), OdString(fileName), OdString());
}

OdDbLayoutManager* ImpServiceWraper::GetLayoutManager() { return GetServices()->layoutManager(); }

OdHatchPatternManager* ImpServiceWraper::GetHatchPatternManager() { return GetServices()->patternManager(); }

void ImpServiceWraper::GetTtfFileNameByDescriptor(wchar_t* fileNameIn, const wchar_t* strFont,
                                                  std::size_t capacity) {
  if (!fileNameIn || !strFont || capacity == 0)
    return;
  QVTtfDescriptor descriptor;
  descriptor.flags = 0;
  descriptor.typeface = QVDB::String(strFont);
  OdString found;
  if (!GetServices()->ttfFileNameByDescriptor(descriptor, found) || found.isEmpty())
    return;
  // A name that does not fit is no name: a cut one would name another file.
  const std::size_t length = static_cast<std::size_t>(found.getLength());
  // The terminator counts too: a name of 9 characters needs a capacity of at least 10. On each
  // early return the caller's buffer is left untouched, so the caller should set it beforehand.
  if (length + 1 > capacity)
    return;
  std::wmemcpy(fileNameIn, found.c_str(), length);
  fileNameIn[length] = L'\0';
}

void ImpServiceWraper::SetDxfTextAdjustAlignment() {
  // Remembered as well as applied, so that it outlives FreeMemory.
  m_dxfTextAdjustAlignment = true;
  GetServices()->setDxfTextAdjustAlignment(true);
}

void ImpServiceWraper::SetProgressDlg(IProgressManager* pProgressDlg) { GetServices()->m_pProgressDlg = pProgressDlg; }

void ImpServiceWraper::DestroyProgressDlg() { GetServices()->DestroyProgressDlg(); }

void ImpServiceWraper::SetTFNManager(nsTFN::ITFNManager* tfnManager) {
  m_tfnManager = tfnManager;
  GetServices()->m_tfnManager = tfnManager;
}

void ImpServiceWraper::Load() {
  // The engine's classes are registered once per process, before any
  // drawing is read or any converter attached.
  initApp();
  // Only OdError is swallowed; any other exception goes on to the caller.
  try {
    odInitialize(GetServices());
  } catch (const OdError&) {
  }
}

void ImpServiceWraper::Unload() { odUninitialize(); }
