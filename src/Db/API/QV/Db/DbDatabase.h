// QVDbDatabase: the drawing database, itself a database object. It keeps its
// state in its implementation object (QVDbDatabaseImpl), which also carries
// the database's own id, a stub with handle 0 made by the database's stub
// factory. The database owns every object added to it, their stubs and its
// class records.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbHardPointerId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/MeasurementValue.h>
#include <QV/Db/UnitsValue.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <string>

struct resbuf;
class FileRWManager;
class QVDwgFileHandle;
class IQVDbRWFileBuf;
class QVDbAnnotationScale;
class QVDbAuditInfo;
class QVDbBlockTable;
class QVDbBlockTableRecord;
class QVDbDictionary;
class QVDbDimStyleTable;
class QVDbLayerTable;
class QVDbLinetypeTable;
class QVDbRegAppTable;
class QVDbSymbolTable;
class QVDbTextStyleTable;
class QVDbUCSTable;
class QVDbFilerController;
class QVDbHostApplicationServices;
class QVDbObjectContextManager;
class QVDbViewTable;
class QVDbViewportTable;
class QVDwgXmlDump;
class QVProxyClass;
namespace QVDB {
class SecurityParams;
}

class QVDbDatabase : public QVDbObject {
 public:
  // With `buildDefaultDrawing` the database receives the default drawing
  // (initialize with the imperial defaults); without it the database stays
  // empty for a reader. The second switch is kept for the callers' sake.
  explicit QVDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  // Frees the database's own stub, then everything the database owns.
  ~QVDbDatabase() override;

  // Writes nothing: a whole database is dumped by WriteXmlDump().
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Writes the XML form of the whole drawing into the attached dump: the
  // root file's "Sections" (header, symbol tables, named objects, proxies,
  // classes, application and summary information, preview, data storage)
  // and every object into the section "AcDb:AcDbObjects", objects in handle
  // order so that two dumps of one drawing are alike; then, while the
  // engine option svgExport is on, the drawing of every layout into its own
  // file. Nothing without a dump; the dump's files are written when it is
  // closed, the drawings at once. A file of the dump that could not be
  // opened throws invalid_argument "xmlWriter is NULL.".
  void WriteXmlDump();
  // Hands the information to the audit of every object in the database, in
  // handle order; eNullPtr without information. The objects keep the counts.
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override;

  // The dump folder tree that the file readers and writers dump into; not
  // owned.
  void SetXmlDump(QVDwgXmlDump* dump);
  QVDwgXmlDump* GetXmlDump() const;

  // The host services this database first obtained: the installed ones, or
  // the default ones (installed then, with this database as their working
  // database) when none are installed. Forgotten when that object goes, so
  // that the next call obtains them again.
  QVDbHostApplicationServices* appServices() const;

  // Adds `object` to the database under `handle` (the next free handle when
  // it is null) with `owner`; the database then owns it. eAmbiguousInput for
  // a null object or one already in this database, eInvalidInput for one of
  // another database; a handle in use throws logic_error "Handle already
  // exists.".
  QVDB::ErrorStatus addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner = QVDbObjectId(),
                                  QVDbHandle handle = QVDbHandle());
  // Not implemented.
  void addAcDbObject(QVDbObject* object);
  // The id of a non-null handle (null when the database has none for it,
  // unless `create` adds an empty stub); eOk. A null handle leaves the id
  // and, with `create`, answers eInvalidInput. The last number is not used.
  QVDB::ErrorStatus getAcDbObjectId(QVDbObjectId& id, bool create, const QVDbHandle& handle, unsigned xrefId = 0);

  // The file the database was last read from or saved to: eInvalidOpenState
  // while it has none.
  QVDB::ErrorStatus getFilename(const wchar_t*& name) const;

  // Reads a drawing file into this database. A file that starts with "AC"
  // is DWG, read by the file manager of its version: eInvalidDwgVersion for
  // an unknown version text and for AC1013 and older, eNotImplementedYet for
  // a version no manager reads yet, else the manager's status. The int and
  // the bool have no effect; the password is not used. A file that cannot be
  // opened throws logic_error "Can't open file. " and the name, a damaged
  // one the reader's error. Any other file named *.dxf (in any case) goes to
  // the DXF reader, whose failures end in a DXF status (eBadDxfFile,
  // eUnknownDxfFileFormat, ...); *.xml is not read yet; every other file is
  // refused with eUnsupportedFileFormat.
  QVDB::ErrorStatus ReadFile(const wchar_t* fileName, int mode = 0, bool flag = false,
                             const wchar_t* password = nullptr);
  // Of the last DXF read: the records read without their fields, as they
  // hold them before any subclass marker (logged as a warning); 0 after any
  // other read.
  unsigned recordsReadWithoutFields() const;
  // Of the last DXF read: the records that failed to read (each logged as
  // an error), and the first `shown` of them as "LINE 1A (reason)" joined
  // by "; "; 0 and empty after any other read.
  unsigned recordsNotRead() const;
  std::string recordsNotReadText(unsigned shown) const;
  // Of the last DXF read: the records kept with their fields without the
  // extended data of an application that failed to read (each logged as a
  // warning), and the first `shown` of them as recordsNotReadText gives
  // them, the reason led by the application; 0 and empty after any other
  // read.
  unsigned recordsReadWithoutXData() const;
  std::string recordsReadWithoutXDataText(unsigned shown) const;
  // How many of them a read's warning names.
  static constexpr unsigned kRecordsNotReadShown = 3;
  // The version code of a DWG file's six-character version text; 32766 for
  // any other text.
  static QVDB::AcDbDwgVersion FileVersionFromString(const char* text);
  // Reads the drawing of the external-reference block `record` into a new
  // database that the record then owns. The record's path is looked up
  // through the installed host services (only regular files are found);
  // while the file is read the new database is their working database, and
  // afterwards, however the read ends, the one that was. eNullObjectPointer,
  // eInvalidContext for a record that has its drawing already,
  // eNotInitializedYet without host services, eFileNotFound; eOk without a
  // load for an overlay inside a drawing that is an external reference
  // itself, unless `force`. Otherwise the read's status: a drawing that
  // does not read (anything but eOk and eDwgNeedsRecovery) is dropped, and
  // one whose read throws is dropped before the exception goes on.
  QVDB::ErrorStatus loadXref(QVDbBlockTableRecord* record, bool force = false);
  // Writes the drawing, audited with fixes, as a DWG file of `version`
  // through the file manager of that version; the manager's status. The
  // file is written beside `fileName` and replaces it only when complete: a
  // save that fails or throws leaves a file already there as it was, and
  // the last-saved-as version as it was. eInvalidDwgVersion for a version
  // no DWG file has (AC1013 and older, unknown codes), eNotImplementedYet
  // without a manager. A drawing whose security settings ask for a password
  // or a signature, or a `password` given, is refused with
  // eSecErrorWritingFile: the writer adds no protection. Refusals touch
  // nothing. The save type is not used. Nothing the engine throws leaves a
  // save: it is logged with the file's name and returned as a status
  // (eFileAccessErr for an output that cannot be created,
  // eNotImplementedYet for a form not written yet, the status an engine
  // error carries, else eFileInternalErr). Afterwards the database has no
  // file manager.
  QVDB::ErrorStatus WriteFile(const wchar_t* fileName, int saveType, int version, const wchar_t* password = nullptr);
  // Why the last WriteFile, saveAs or dxfOut failed, as the engine logged
  // it (the system's reason among it, "No space left on device"); empty
  // after a save that wrote.
  std::string saveFailure() const;
  // A drawing its maker frees once it is written (an export's): its saves
  // put nothing back, so they keep no image of the drawing to put it back
  // from, and it stays as the save's conversion left it. Off by default.
  void setFreedAfterSave(bool freed);
  bool freedAfterSave() const;
  // WriteFile of `version`; the bool is not used. Security settings that
  // ask for protection are refused as those of the drawing.
  QVDB::ErrorStatus saveAs(const wchar_t* fileName, bool, QVDB::AcDbDwgVersion version,
                           const QVDB::SecurityParams* security);
  // Always AC1032.
  QVDB::ErrorStatus saveAs(const wchar_t* fileName, const QVDB::SecurityParams* security);
  // Not implemented: saving into an open file handle.
  QVDB::ErrorStatus saveAs(QVDwgFileHandle* handle, const QVDB::SecurityParams* security, bool);
  // Writes the drawing as an ASCII DXF file of `version` (AC1014 to AC1032),
  // doubles with `precision` decimal places (0 to 16), after an audit that
  // fixes what it finds. eInvalidDwgVersion, nothing written, for another
  // version. What fails inside ends in a status as for WriteFile. The
  // thumbnail switch is not used.
  using QVDbObject::dxfOut;
  QVDB::ErrorStatus dxfOut(const wchar_t* fileName, int precision = 16, QVDB::AcDbDwgVersion version = QVDB::kDHL_1032,
                           bool saveThumbnail = false);
  // Debugging aids. Every object as a DXF file of its own, named by its
  // class and handle, into the DXF folder of the attached XML dump; nothing
  // without a dump or when it cannot make the folder.
  void WriteDxfDump();
  // The DXF of the object of `handle` into the buffer; nothing for an
  // unknown handle.
  void WriteObjectsDumpTest(const QVDbHandle& handle, IQVDbRWFileBuf* buffer);
  // Every object that can be loaded, in handle order.
  QVArray<QVDbObject*> GetObjects();
  // The DWG file manager of the last read, which the database keeps; null
  // when there is none.
  FileRWManager* fileManager() const;

  // Adds a record of the name to the registered-application table unless
  // one is there: eNullExtents for a null name, and the status of the
  // failed open when the table cannot be opened for write.
  QVDB::ErrorStatus registerApp(const wchar_t* name);

  // Builds the default drawing: the nine symbol tables, the named-objects
  // dictionary with its standard dictionaries, the standard records, the
  // model and paper space blocks with the layouts "Model", "Layout1" and
  // "Layout2", visual styles, materials, scales, the table and multileader
  // styles and the sun, with the defaults of the measurement. A database
  // being read gets the reduced set a reader needs.
  void initialize(QVDB::MeasurementValue measurement = QVDB::kEnglish);

  // The versions of the drawing: 32766 (maintenance 126) until a file is
  // read or the default drawing is built (33, 55).
  QVDB::AcDbDwgVersion lastSavedAsVersion() const;
  QVDB::MaintenanceReleaseVersion lastSavedAsMaintenanceVersion() const;
  QVDB::AcDbDwgVersion originalFileVersion() const;
  QVDB::MaintenanceReleaseVersion originalFileMaintenanceVersion() const;
  // Not implemented.
  QVDB::AcDbDwgVersion originalFileSavedByVersion() const;
  QVDB::MaintenanceReleaseVersion originalFileSavedByMaintenanceVersion() const;

  // The ids of the root dictionary and the registered-application table,
  // null while the database holds no drawing.
  QVDbObjectId getNamedObjectsDictionaryId() const;
  QVDbObjectId namedObjectsDictionaryId() const;
  // The root dictionary opened in `mode` into `dictionary`: eOk when it
  // holds one, else eNotInitializedYet (`dictionary` untouched when the id
  // is not valid, null when it names another kind of object).
  QVDB::ErrorStatus getNamedObjectsDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode) const;
  QVDbObjectId regAppTableId() const;

  // --- the symbol tables and their standard records. The table ids are the
  // stored ones. The standard records are cached and looked up again while
  // the cached id is null or erased; a table that does not open throws
  // logic_error "File needs recovery.".
  QVDbObjectId layerTableId() const;
  QVDbObjectId linetypeTableId() const;
  QVDbObjectId textStyleTableId() const;
  QVDbObjectId UCSTableId() const;
  QVDbObjectId viewTableId() const;
  QVDbObjectId viewportTableId() const;
  QVDbObjectId getViewportTableId() const;
  QVDbObjectId blockTableId() const;
  QVDbObjectId getBlockTableId() const;
  QVDbObjectId getLayerTableId() const;
  QVDbObjectId getTextStyleTableId() const;
  QVDbObjectId getLinetypeTableId() const;
  QVDbObjectId dimStyleTableId() const;
  // The tables opened in `mode` into `table`, as getViewTable.
  QVDB::ErrorStatus getBlockTable(QVDbBlockTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getLayerTable(QVDbLayerTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getTextStyleTable(QVDbTextStyleTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getLinetypeTable(QVDbLinetypeTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getUCSTable(QVDbUCSTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getRegAppTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getDimStyleTable(QVDbDimStyleTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbBlockTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbLayerTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbTextStyleTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbLinetypeTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbViewTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbUCSTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbViewportTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getSymbolTable(QVDbDimStyleTable*& table, QVDB::OpenMode mode) const;
  // Not implemented: the untyped forms.
  QVDB::ErrorStatus getBlockTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getLayerTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getTextStyleTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getLinetypeTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getViewTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getUCSTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getViewportTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getRegAppTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getDimStyleTable(QVDbSymbolTable*& table, QVDB::OpenMode mode) const;
  // The table opened in `mode` into `table`: eOk when it holds one, else
  // eNotInitializedYet (`table` untouched when the id is not valid, null
  // when it names another kind of object).
  QVDB::ErrorStatus getViewTable(QVDbViewTable*& table, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getViewportTable(QVDbViewportTable*& table, QVDB::OpenMode mode) const;
  // The linetype table's own ByLayer and ByBlock records.
  QVDbObjectId getLinetypeByLayerId() const;
  QVDbObjectId getLinetypeByBlockId() const;
  // The live linetype "Continuous"; null when the table has none.
  QVDbObjectId getLinetypeContinuousId() const;
  QVDbObjectId byLayerLinetype() const;
  QVDbObjectId byBlockLinetype() const;
  QVDbObjectId continuousLinetype() const;
  // The live layer "0"; null when the table has none.
  QVDbObjectId layerZero() const;
  // The first record of the dimension style (text style) table, in the
  // table's order, erased ones passed over: the standard style is found by
  // place, not by name. Null for an empty or missing table.
  QVDbObjectId getDimStyleStandardId() const;
  QVDbObjectId getTextStyleStandardId() const;
  // The layer "Defpoints". Without `create` a missing layer gives null and
  // nothing is made; with it the layer is added. A null answer is not cached.
  QVDbObjectId getLayerDefpointsId(bool create);
  // The standard materials "Global", "ByLayer" and "ByBlock", made in
  // "ACAD_MATERIAL" when missing.
  QVDbObjectId globalMaterial() const;
  QVDbObjectId byLayerMaterial() const;
  QVDbObjectId byBlockMaterial() const;

  // Files `cls` under the 16-bit `number` (-1: the next number, the map's
  // size); the database then owns it. A number taken already keeps its class,
  // which is returned; otherwise the result is null.
  QVProxyClass* addClass(QVProxyClass* cls, int number);

  // --- system variables by name (see QV/Db/SysVarInfo.h). The name is
  // compared exactly ("angbase" is not ANGBASE).
  // A new node with the variable's value for this database; null for an
  // unknown name. The caller releases the node with relRb.
  resbuf* getSysVar(const QVDB::String& name) const;
  // Sets the variable from the node, which stays the caller's. An unknown
  // name or a read-only variable does nothing; a null node, a node whose
  // code is of another kind than the variable's, or an object of another
  // class than the variable's throws invalid_argument and changes nothing.
  void setSysVar(const QVDB::String& name, const resbuf* value);

  // The filer controller of a pass under way, or null.
  void setFilerController(QVDbFilerController* controller);
  QVDbFilerController* filerController() const;

  // --- the drawing units and the code page of 8-bit text
  short lunits() const;
  short luprec() const;
  short aunits() const;
  short auprec() const;
  // Radians.
  double angbase() const;
  bool angdir() const;
  QVDB::code_page_id getDWGCODEPAGE() const;

  // --- header values. Each getter returns the stored value (null ids
  // included); the setters store what they are given, unchecked.
  // units, modes and display
  short unitmode() const;
  QVDB::UnitsValue insunits() const;
  QVDB::MeasurementValue getMEASUREMENT() const;
  bool orthomode() const;
  bool regenmode() const;
  bool fillmode() const;
  bool qtextmode() const;
  bool mirrtext() const;
  short attmode() const;
  bool limcheck() const;
  bool plimcheck() const;
  bool skpoly() const;
  double sketchinc() const;
  bool usrtimer() const;
  bool worldview() const;
  bool visretain() const;
  bool plinegen() const;
  bool psltscale() const;
  double ltscale() const;
  bool tilemode() const;
  bool getTILEMODE() const;
  short maxactvp() const;
  short treedepth() const;
  bool dispSilh() const;
  double facetres() const;
  unsigned short isolines() const;
  short shadedge() const;
  short shadedif() const;
  unsigned char tracemode() const;
  short pdmode() const;
  short getPDMODE() const;
  double pdsize() const;
  double getPDSIZE() const;
  bool splframe() const;
  short splinetype() const;
  short splinesegs() const;
  short surftab1() const;
  short surftab2() const;
  short surftype() const;
  short surfu() const;
  short surfv() const;
  short useri1() const;
  short useri2() const;
  short useri3() const;
  short useri4() const;
  short useri5() const;
  double userr1() const;
  double userr2() const;
  double userr3() const;
  double userr4() const;
  double userr5() const;
  short xclipframe() const;
  short getWIPEOUTFRAME() const;
  // current entity properties, styles and text
  QVDbObjectId clayer() const;
  QVDbObjectId celtype() const;
  QVCmColor cecolor() const;
  double celtscale() const;
  QVDbObjectId cmaterial() const;
  double thickness() const;
  double elevation() const;
  double pelevation() const;
  double plinewid() const;
  double tracewid() const;
  double filletrad() const;
  double chamfera() const;
  double chamferb() const;
  double chamferc() const;
  double chamferd() const;
  QVDbObjectId textstyle() const;
  double textsize() const;
  QVDbObjectId dimstyle() const;
  short cmljust() const;
  double cmlscale() const;
  QVDbObjectId tablestyle() const;
  QVDbObjectId getCMLEADERSTYLE() const;
  // insertion base, extents and limits
  QVGePoint3d insbase() const;
  QVGePoint3d extmin() const;
  QVGePoint3d extmax() const;
  QVGePoint2d limmin() const;
  QVGePoint2d limmax() const;
  QVGePoint3d pinsbase() const;
  QVGePoint3d pextmin() const;
  QVGePoint3d pextmax() const;
  QVGePoint2d plimmin() const;
  QVGePoint2d plimmax() const;
  // user coordinate systems
  QVDbObjectId ucsname() const;
  QVGePoint3d ucsorg() const;
  QVGePoint3d ucsorg();
  QVGeVector3d ucsxdir() const;
  QVGeVector3d ucsxdir();
  QVGeVector3d ucsydir() const;
  QVGeVector3d ucsydir();
  QVDbObjectId pucsname() const;
  QVGePoint3d pucsorg() const;
  QVGeVector3d pucsxdir() const;
  QVGeVector3d pucsydir() const;
  // dates
  QVDbDate tdcreate() const;
  QVDbDate tdupdate() const;
  QVDbDate tdindwg() const;
  QVDbDate tdusrtimer() const;
  // dimensioning
  bool dimaso() const;
  bool dimsho() const;
  bool dimalt() const;
  unsigned short dimaltd() const;
  double dimaltf() const;
  short dimalttd() const;
  unsigned char dimalttz() const;
  short dimaltu() const;
  unsigned char dimaltz() const;
  double dimasz() const;
  double dimcen() const;
  QVCmColor dimclrd() const;
  QVCmColor dimclre() const;
  QVCmColor dimclrt() const;
  short dimdec() const;
  double dimdle() const;
  double dimdli() const;
  double dimexe() const;
  double dimexo() const;
  double dimgap() const;
  unsigned short dimjust() const;
  double dimlfac() const;
  bool dimlim() const;
  double dimrnd() const;
  bool dimsah() const;
  double dimscale() const;
  bool dimsd1() const;
  bool dimsd2() const;
  bool dimse1() const;
  bool dimse2() const;
  bool dimsoxd() const;
  short dimtad() const;
  short dimtdec() const;
  double dimtfac() const;
  bool dimtih() const;
  bool dimtix() const;
  double dimtm() const;
  bool dimtofl() const;
  bool dimtoh() const;
  bool dimtol() const;
  unsigned char dimtolj() const;
  double dimtp() const;
  double dimtsz() const;
  double dimtvp() const;
  QVDbHardPointerId dimtxsty() const;
  double dimtxt() const;
  unsigned char dimtzin() const;
  unsigned char dimzin() const;

  QVDB::ErrorStatus setInsunits(QVDB::UnitsValue units);
  QVDB::ErrorStatus setMeasurement(QVDB::MeasurementValue measurement);
  void setWipeoutframe(short value);
  void setMLEADERSCALE(double scale);
  void setCTABLESTYLE(QVDbObjectId id);
  // Stores the style; MLEADERSCALE takes the style's scale when it opens as
  // a multileader style.
  void setCMLEADERSTYLE(QVDbObjectId id);
  // Sets DIMFRAC and DIMLUNIT from a DIMUNIT value; eOk.
  QVDB::ErrorStatus setDimunit(int dimunit);

  // Not implemented (some of them have no value in the header at all).
  bool blipmode() const;
  short saveproxygraphics() const;
  bool delUsedObj() const;
  bool plineEllipse() const;
  bool attreq() const;
  bool attdia() const;
  short dragmode() const;
  short coords() const;
  short pickstyle() const;
  // The text getters of wchar_t*& give a copy the caller frees with delete[];
  // the arrowhead names are the blocks' names without a leading "_".
  QVDB::ErrorStatus getMenu(wchar_t*& menu) const;
  QVDB::ErrorStatus getMenu(QVDB::String& menu) const;
  QVDbHandle handseed() const;
  QVDbObjectId cmlstyleID() const;
  int dimunit() const;
  QVDB::ErrorStatus getDimpost(wchar_t*& text) const;
  QVDB::ErrorStatus getDimapost(wchar_t*& text) const;
  QVDB::ErrorStatus getDimblk(wchar_t*& name) const;
  QVDB::ErrorStatus getDimblk1(wchar_t*& name) const;
  QVDB::ErrorStatus getDimblk2(wchar_t*& name) const;
  QVDbDate tduupdate() const;

  // The colour dictionary "ACAD_COLOR" of the named-objects dictionary,
  // null when there is none; with `create` a missing one is added. A
  // drawing without a named-objects dictionary throws logic_error "File
  // needs recovery.".
  QVDbObjectId colorDictionaryId(bool create = true);
  // The plot-style name dictionary "ACAD_PLOTSTYLENAME"; with `create` a
  // missing one is added as a dictionary with default holding the
  // placeholder "Normal", its default. Null when absent and not made, and
  // when the named-objects dictionary does not open.
  QVDbObjectId getPlotStyleNameDictionaryId(bool create);
  // getPlotStyleNameDictionaryId(true).
  QVDbObjectId plotStyleNameDictionaryId();

  // The named dictionaries, cached and looked up again while the cached id
  // is null or erased; with `create` a missing one is added to the
  // named-objects dictionary. A drawing without a named-objects dictionary
  // throws logic_error "File needs recovery.".
  QVDbObjectId getTableStyleDictionaryId(bool create = true);
  QVDbObjectId MLeaderStyleDictionaryId(bool create = true);
  QVDbObjectId getDetailViewStyleDictionaryId(bool create = true);
  QVDbObjectId getSectionViewStyleDictionaryId(bool create = true);
  // A new "ACAD_VISUALSTYLE" holds the default visual styles.
  QVDbObjectId visualStyleDictionaryId(bool create = true);
  // A new "ACAD_MLINESTYLE" holds the default style "Standard".
  QVDbObjectId mLStyleDictionaryId();
  // Never made; a drawing without one logs "No ACAD_GROUP dictionary, file
  // is broken or it is R12" on channel "core".
  QVDbObjectId groupDictionaryId();
  // The cached "ACAD_LAYOUT"; not implemented while none is cached.
  QVDbObjectId layoutDictionaryId() const;
  // "ACAD_LAYOUT" found or made as getLayoutDictionaryId(true), opened in
  // `mode`: eOk when `dictionary` holds it, else eNotInitializedYet.
  QVDB::ErrorStatus getLayoutDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  // The entry "ACAD_SECTION_MANAGER" of the named-objects dictionary; never
  // made.
  QVDbObjectId getSectionManager() const;
  // Not implemented.
  QVDB::ErrorStatus getGroupDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getMLStyleDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getPlotStyleNameDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getMaterialDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getVisualStyleDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getColorDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getScaleListDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDB::ErrorStatus getPlotSettingsDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode);
  QVDbObjectId materialDictionaryId() const;
  QVDbObjectId scaleListDictionaryId() const;
  QVDbObjectId plotSettingsDictionaryId() const;

  // The scale-list dictionary "ACAD_SCALELIST" of the named-objects
  // dictionary, null when there is none. With `create`, a missing or empty
  // list is made and filled with the default scales.
  QVDbObjectId getScaleListDictionaryId(bool create = true);

  // The registry of context collections, with the two annotation-scale
  // collections the database makes at construction.
  QVDbObjectContextManager* objectContextManager() const;
  // The current annotation scale, a context of "ACDB_ANNOTATIONSCALES":
  // once resolved it stays that collection's current context; else, after
  // the collections are filled from the scale list (made when missing), the
  // one named by the variable CANNOSCALE, else "1:1"; null when neither is
  // held or the database holds no drawing. An empty collection at that point
  // is an internal inconsistency.
  QVDbAnnotationScale* cannoscale();
  QVDbAnnotationScale* getCANNOSCALE();
  // Makes the collection's scale of the name of `scale` current: eOk;
  // eKeyNotFound (nothing changed) when the collection holds no scale of
  // that name, eNullObjectPointer for a null scale, eNotApplicable when the
  // name cannot be read.
  QVDB::ErrorStatus setCannoscale(QVDbAnnotationScale* scale);

  // --- layouts and their blocks: the block table's model space block
  // (cached) and paper space block; the ones the header names while the
  // block table does not open.
  QVDbObjectId getModelSpaceId() const;
  QVDbObjectId getPaperSpaceId() const;
  // The layout dictionary "ACAD_LAYOUT" of the named-objects dictionary,
  // cached; with `create` a missing one is made. logic_error "File needs
  // recovery." when it is not cached and there is no named-objects
  // dictionary.
  QVDbObjectId getLayoutDictionaryId(bool create);
  // The layout of the name in the layout dictionary (made when missing);
  // null when there is none.
  virtual QVDbObjectId findLayoutNamed(const QVDB::String& name) const;
  // The name as findActiveLayout(allowModel) of `db` (this database for
  // null) gives it, cut to 255 characters, in a buffer of the calling thread
  // that the next call on the thread overwrites.
  virtual const wchar_t* findActiveLayout(bool allowModel, const QVDbDatabase* db) const;
  // The name under which the layout dictionary holds the layout of the
  // active block (with `allowModel`) or of the paper space block; empty when
  // there is none.
  virtual QVDB::String findActiveLayout(bool allowModel) const;
  // Not implemented.
  virtual QVDbObjectId getActiveLayoutBTRId(const QVDbDatabase* db) const;
  // The model space block with TILEMODE on, else the paper space block.
  virtual QVDbObjectId getActiveLayoutBTRId() const;
  // The layout of the active block; null when there is none.
  QVDbObjectId currentLayoutId() const;
  // eOk for the current layout, which stays; eSetFailed for any other id,
  // the null id included: the current layout is not switched.
  QVDB::ErrorStatus setCurrentLayout(QVDbObjectId layoutId);
  // Not implemented.
  QVDB::ErrorStatus createLayout(const wchar_t* name, QVDbObjectId& layoutId, QVDbObjectId* blockId = nullptr);
  QVDbObjectId paperSpaceVportId() const;
  QVDbObjectId currentSpaceId() const;

  // --- other operations
  // Replaces the preview by a copy; eOk.
  QVDB::ErrorStatus setThumbnailImage(const QVDB::QVThumbnailImage& image);
  // Does nothing: EXTMIN and EXTMAX are not recomputed. eOk.
  QVDB::ErrorStatus updateExt(bool exact = false);
  // Not implemented.
  QVDB::ErrorStatus thumbnailBitmap(QVDB::BinaryData& bitmap) const;
  QVDB::ErrorStatus setThumbnailBitmap(QVDB::BinaryData& bitmap);
  QVDB::String classDxfName(const QVRxClass* cls) const;
  bool hasClass(const QVRxClass* cls) const;
  QVDB::ErrorStatus reclaimMemoryFromErasedObjects(const QVDbObjectIdArray& ids);
};

// A view or viewport record of the database uses the visual style.
bool doesVisualStyleHaveReferences(const QVDbDatabase* database, const QVDbObjectId& style);
