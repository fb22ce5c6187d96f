// QVDbHostApplicationServices: the engine's window to its host: the working
// database, the progress meter of loads and saves, the search for files that
// a drawing names, and the layout manager. One object is installed
// process-wide; most of the host operations are not implemented.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Db/DbHostApplicationProgressMeter.h>

#include <set>

class QVDbAuditInfo;
class QVDbDatabase;
class QVDbDatabaseImpl;
class QVDbGlobals;
class QVDbLayoutManager;
class QVDbPlotSettingsValidator;
class QVDbTransactionManager;
class QVDbUndoController;
class QVGeMatrix3d;
class QVGePoint2d;
class QVGePoint3d;
class QVRxObject;

// What kind of file a search looks for; the search does not use it.
enum FindFileHint : int {
  kDefault = 0,
  kFontFile = 1,
  kCompiledShapeFile = 2,
  kTrueTypeFontFile = 3,
  kEmbeddedImageFile = 4,
  kXRefDrawing = 5,
  kPatternFile = 6,
  kARXApplication = 7,
  kFontMapFile = 8,
  kUnderlayFile = 9,
};

class QVDbHostApplicationServices : public QVRxObject {
 public:
  // The number is not used.
  explicit QVDbHostApplicationServices(int unused = 1);
  // Leaves no object installed when this one is, and no database keeping it.
  ~QVDbHostApplicationServices() override;
  QVDbHostApplicationServices(const QVDbHostApplicationServices&) = delete;
  QVDbHostApplicationServices& operator=(const QVDbHostApplicationServices&) = delete;

  // Not implemented.
  virtual QVDB::ErrorStatus getRoamableRootFolder(const wchar_t*& folder);
  virtual QVDB::ErrorStatus getLocalRootFolder(const wchar_t*& folder);
  virtual QVDB::ErrorStatus getAllUsersRootFolder(QVDB::String& folder);
  virtual QVDB::ErrorStatus getGraphicsCacheFolder(QVDB::String& folder);
  virtual QVDB::ErrorStatus selectFile(int& status, QVDB::String& file, void* context, int hint,
                                       const wchar_t* title, const wchar_t* defaultExtension, int flags);
  virtual QVDB::ErrorStatus registerSelectFileCallback(const wchar_t* application, void* callback,
                                                       bool primary = false, bool primaryAll = false);
  virtual const wchar_t* primaryClientForSelectFileCallback(int hint);
  virtual QVDB::ErrorStatus getRegisteredSelectFileClients(void* clients);
  virtual QVDB::ErrorStatus mapFile(QVDB::String& mapped, const wchar_t* fileName, int context, int hint, int flags);
  virtual QVDB::ErrorStatus registerMapFileCallback(const wchar_t* application, void* callback,
                                                    bool primary = false);
  virtual const wchar_t* primaryClientForMapFileCallback();
  virtual QVDB::ErrorStatus setMapFlag(bool disable);
  virtual QVDB::ErrorStatus getRegisteredFileMapClients(void* clients);
  virtual QVDB::ErrorStatus registerMapFileNotification(const wchar_t* application, void* notification,
                                                        bool remove = false);
  virtual void fatalError(const wchar_t* format, ...);
  virtual void reportUnhandledArxException(const void* exception, const wchar_t* application);
  virtual bool userBreak(bool updateDisplay = false) const;
  virtual void displayChar(wchar_t c) const;
  virtual void displayString(const wchar_t* text, int count) const;
  virtual bool readyToDisplayMessages();
  virtual void enableMessageDisplay(bool enable);
  virtual bool doFullCRCCheck();
  virtual unsigned getTempPath(unsigned length, wchar_t* buffer);
  virtual const wchar_t* getEnv(const wchar_t* name);
  virtual void* newClipBoundaryRectangular();
  virtual void* newClipBoundaryPolygonal();
  virtual void* newClipBoundaryArray();
  virtual QVDbUndoController* defaultUndoController();
  virtual QVDbTransactionManager* workingTransactionManager();
  virtual QVDbGlobals* createWorkingGlobals();
  virtual const wchar_t* program();
  // The program's name: not implemented, through program().
  virtual const wchar_t* product();
  virtual const wchar_t* companyName();
  virtual const wchar_t* releaseMajorMinorString();
  virtual int releaseMajorVersion();
  virtual int releaseMinorVersion();
  virtual const wchar_t* versionString();
  virtual const wchar_t* getMachineRegistryProductRootKey();
  virtual const wchar_t* getUserRegistryProductRootKey();
  virtual const wchar_t* releaseMarketVersion();
  virtual bool supportsMultiRedo() const;
  virtual int getModelerFlavor() const;
  virtual void* acadInternalServices();
  virtual bool isURL(const wchar_t* text) const;
  virtual bool isRemoteFile(const wchar_t* url, wchar_t* localFile, unsigned length) const;
  virtual QVDB::ErrorStatus getRemoteFile(const wchar_t* url, wchar_t* localFile, unsigned length,
                                          bool ignoreCache = false) const;
  virtual QVDB::ErrorStatus putRemoteFile(const wchar_t* url, const wchar_t* localFile) const;
  virtual bool launchBrowserDialog(wchar_t* selected, unsigned length, const wchar_t* title,
                                   const wchar_t* name, const wchar_t* url, const wchar_t* filter,
                                   bool multiple) const;
  virtual void drawOleOwnerDrawItem(void* item, void* context, long left, long top, long right, long bottom);
  virtual void* getNewOleClientItem();
  virtual QVDB::ErrorStatus serializeOleItem(void* item, void* archive);
  virtual QVDB::ErrorStatus _entToWorldTransform(double normal[3], void* transform);
  virtual void terminateScript();
  virtual bool getSubstituteFont(wchar_t** fileName, const wchar_t* fontName, int charset, int pitchAndFamily);
  // The form above: not implemented.
  virtual bool getSubstituteFont(wchar_t** fileName, wchar_t* fontName, int charset, int pitchAndFamily);
  virtual void alert(const wchar_t* message) const;
  virtual const wchar_t* getAlternateFontName() const;
  virtual const wchar_t* getFontMapFileName() const;
  virtual bool cacheSymbolIndices() const;
  virtual QVDbPlotSettingsValidator* plotSettingsValidator() const;
  // Made through the registered class of QVDbLayoutManager on the first
  // request that finds one, then kept (and never deleted here); null while
  // the class is not registered.
  virtual QVDbLayoutManager* layoutManager() const;
  virtual bool getDefaultPlotCfgInfo(wchar_t* device, wchar_t* styleSheet);
  virtual void signingComplete(QVDB::ErrorStatus status, const wchar_t* message, bool result);
  virtual bool getPassword(const wchar_t* drawing, bool isXref, wchar_t* password, int length);
  virtual void usedPasswordFromCacheMsg(const wchar_t* drawing);
  virtual void missingCryptoProviderMsg();
  virtual const wchar_t* getColorBookLocation() const;
  virtual short getKeyState(int key) const;
  virtual bool requiredVersionNotAvailable(void* classes, QVDbDatabase* database) const;
  virtual bool notifyCorruptDrawingFoundOnOpen(void* drawing, QVDB::ErrorStatus status);

  // Not implemented.
  void setDefaultUndoController(QVDbUndoController* controller);
  void setWorkingTransactionManager(QVDbTransactionManager* manager);
  QVDbGlobals* workingGlobals() const;
  void setWorkingGlobals(QVDbGlobals* globals);
  void* workingAppSysvars() const;
  void setWorkingAppSysvars(void* sysvars);
  int getSystemCodePage() const;
  void* acadInternalGetvar(const wchar_t* name);
  void* acadInternalSetvar(const wchar_t* name, void* value);
  bool isRemoteFile(const wchar_t* url, QVDB::String& localFile) const;
  QVDB::ErrorStatus getRemoteFile(const wchar_t* url, QVDB::String& localFile, bool ignoreCache = false) const;
  bool getPassword(const wchar_t* drawing, bool isXref, QVDB::String& password);
  void* getPasswordCache() const;
  // acadInternalServices(), which is not implemented.
  void* acadInternalServices2();

  QVDbDatabase* workingDatabase() const { return m_pWorkingDatabase; }
  // Not owned; cleared by whoever set it.
  void setWorkingDatabase(QVDbDatabase* database) { m_pWorkingDatabase = database; }
  // Not owned; null removes the meter.
  void setWorkingProgressMeter(QVDbHostApplicationProgressMeter* meter) { m_pProgressMeter = meter; }
  QVDbHostApplicationProgressMeter* workingProgressMeter() const { return m_pProgressMeter; }

  // The meter's operations; nothing without a meter.
  void start(const QVDB::String& displayString);
  void setDisplayTextId(ProgressMessageId id);
  void stop();
  void meterProgress();
  void setLimit(int limit);
  // setLimit, then setDisplayTextId.
  void startProgress(int limit, ProgressMessageId id);

  // Looks for a regular file: the name itself when it is absolute or lies
  // inside the current folder, else beside the database's file, as the name
  // with ".dwg" appended and as the name's last component. A name never
  // leads out of the folder it is looked up in, and devices, pipes and other
  // special files are never found. eOk with `found` set, eFileNotFound with
  // `found` unchanged, or the database's status when it has no file name.
  QVDB::ErrorStatus findFile(QVDB::String& found, const wchar_t* fileName, QVDbDatabase* database = nullptr,
                             FindFileHint hint = kDefault);

 private:
  friend class QVDbDatabaseImpl;

  QVDbDatabase* m_pWorkingDatabase = nullptr;
  QVDbHostApplicationProgressMeter* m_pProgressMeter = nullptr;
  mutable QVDbLayoutManager* m_pLayoutManager = nullptr;
  // Databases that keep a pointer to this object; told when it goes.
  std::set<QVDbDatabaseImpl*> m_cachingDatabases;
};

// Makes `services` the installed object (null allowed); the one installed
// before is neither deleted nor told. eOk.
QVDB::ErrorStatus qvdbSetHostApplicationServices(QVDbHostApplicationServices* services);
// The installed object, or null.
QVDbHostApplicationServices* qvdbHostApplicationServices();
// Installs a new default object when none is installed; eOk. The engine
// never deletes the default object.
QVDB::ErrorStatus qvdbInitializeDefaultHostAppServices();
