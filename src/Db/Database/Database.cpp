/*
 * Puts the public database class in front of QVDbDatabaseImpl, which holds the state. Methods
 * fetch that object with getImpl and either forward the call, often with this added, or read and
 * write a field of its header through headerOf. The constructor sets up the stub, the back
 * pointers and the context manager before it optionally builds the default drawing. The detach
 * helper undoes the outside links, both in the destructor and when building the default drawing
 * throws. Getters with a wchar_t*& parameter hand over memory or a pointer, and who owns it
 * differs between them.
 */
#include <QV/Db/DbDatabase.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMLeaderStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Db/DimUtil.h>

#include "Database/DatabaseImpl.h"
#include "Leaders/DbMLeaderStyleImpl.h"

#include <cwchar>
#include <memory>

namespace {

// Const methods resolve to this overload and so get a read-only header. A getter that tried to
// write a setting would not compile.
const QVDbDatabaseHeader& headerOf(const QVDbDatabase* database) {
  return QVDbDatabaseImpl::getImpl(database)->header();
}

// Setters resolve to this overload and write straight into the stored header. Nothing is checked
// or announced on the way, so a setter that needs a range check or a follow-up step has to do it
// itself.
QVDbDatabaseHeader& headerOf(QVDbDatabase* database) { return QVDbDatabaseImpl::getImpl(database)->header(); }

// The text accessors hand out a copy that the caller frees with delete[].
wchar_t* newTextCopy(const QVDB::String& text) {
  // One element more than the length leaves room for the terminator: a text of 8 characters gets 9
  // elements. An empty text still gets an array of one element, so callers free the result in
  // every case.
  auto* copy = new wchar_t[text.length() + 1];
  // The count is in wchar_t, not in bytes, and takes the terminator along with the text.
  std::wmemcpy(copy, text.c_str(), text.length() + 1);
  return copy;
}

// What the end of a database undoes outside its implementation object.
void detach(QVDbDatabase* database) {
  // Shared by the destructor and the constructor's catch block. Both call it while the QVDbObject
  // base still exists, which getImpl needs.
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(database);
  // A pass still under way keeps no pointer to a database that is gone.
  if (QVDbFilerController* controller = impl->filerController())
    controller->SetDatabase(nullptr);
  // The stub goes back to the factory that made it in the constructor. The id still leads to the
  // stub here, so it is freed first and the id is cleared afterwards; the other way round the stub
  // could no longer be found, and without the clearing the id would refer to freed memory.
  impl->stubFactory()->freeStub(static_cast<QVDbStub*>(impl->objectId()));
  *impl->objectIdPtr() = QVDbObjectId();
  // Services outlive databases; none keeps this one as its working database.
  for (QVDbHostApplicationServices* services : {qvdbHostApplicationServices(), impl->cachedAppServices()})
    if (services != nullptr && services->workingDatabase() == database)
      services->setWorkingDatabase(nullptr);
}

}  // namespace

// With buildDefaultDrawing false the database ends up with its stub, back pointers and context
// collections, but without anything that initialize would add. Code that takes such a database has
// to expect that the usual tables and dictionaries may not be there yet.
QVDbDatabase::QVDbDatabase(bool buildDefaultDrawing, bool) : QVDbObject(new QVDbDatabaseImpl) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  // The factory comes first: the next statement asks the implementation for it to make this
  // database's own stub, and detach later returns the stub through it.
  impl->setStubFactory(g_StubFactoryFn());
  *impl->objectIdPtr() = impl->stubFactory()->createStub(this, QVDbHandle());
  // The back pointers are set before the collections are created and before initialize runs, since
  // both work on this database and may ask the implementation for it.
  impl->setDatabase(this);
  impl->summaryInfo().setDatabase(this);
  // The unique_ptr holds the manager until the implementation takes it over, so an exception while
  // the collections are attached does not leak it.
  auto manager = std::make_unique<QVDbObjectContextManager>();
  // Ownership hangs on the returned status. With eOk the collection stays with the manager; with
  // any other status it is deleted here, so the manager must not keep a pointer to a collection it
  // refused.
  const auto attach = [&](const wchar_t* name, QVDbObjectContextCollection* collection) {
    if (manager->registerContextCollection(name, collection) != QVDB::eOk)
      delete collection;
  };
  // The names are the keys the collections are registered under. Code that looks a collection up
  // has to use exactly the same text.
  attach(L"ACDB_ANNOTATIONSCALES", QVDbAnnotationScaleCollection::createObject(this));
  attach(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION", QVDbAnnotationScaleViewCollection::createObject(this));
  // Moving leaves the local pointer null, and attach captured it by reference. A further
  // collection therefore has to be attached above this line.
  impl->setContextManager(std::move(manager));
  if (!buildDefaultDrawing)
    return;
  try {
    // The default drawing is made with kEnglish in each case. A caller who wants other units sets
    // them afterwards, for instance with setInsunits and setMeasurement.
    initialize(QVDB::kEnglish);
  } catch (...) {
    // No destructor runs for a database that was never made.
    detach(this);
    // Passes on the original exception once the outside links are undone. The language then
    // destroys the QVDbObject base, which was already complete.
    throw;
  }
}

// The body runs before the base class destructor, so detach can still reach the implementation
// object.
QVDbDatabase::~QVDbDatabase() { detach(this); }

void QVDbDatabase::WriteXmlDump(IQVXmlDBFiler&) {}

void QVDbDatabase::WriteXmlDump() { QVDbDatabaseImpl::getImpl(this)->WriteXml(); }

QVDB::ErrorStatus QVDbDatabase::audit(QVDbAuditInfo* info) { return QVDbDatabaseImpl::getImpl(this)->audit(info); }

void QVDbDatabase::SetXmlDump(QVDwgXmlDump* dump) { QVDbDatabaseImpl::getImpl(this)->SetXmlDump(dump); }

QVDwgXmlDump* QVDbDatabase::GetXmlDump() const { return QVDbDatabaseImpl::getImpl(this)->GetXmlDump(); }

// The implementation wants a non-const database, so the cast drops the const of this. The services
// it caches are looked at again in detach, which takes this database out of them.
QVDbHostApplicationServices* QVDbDatabase::appServices() const {
  return QVDbDatabaseImpl::getImpl(this)->appServices(const_cast<QVDbDatabase*>(this));
}

// The id is an output passed by reference. The database itself goes along as the last argument,
// because the implementation is a separate object from the one callers hold.
QVDB::ErrorStatus QVDbDatabase::addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner,
                                              QVDbHandle handle) {
  return QVDbDatabaseImpl::getImpl(this)->addAcDbObject(id, object, owner, handle, this);
}

void QVDbDatabase::addAcDbObject(QVDbObject*) { QV_NOT_IMPLEMENTED("addAcDbObject"); }

QVDB::ErrorStatus QVDbDatabase::getAcDbObjectId(QVDbObjectId& id, bool create, const QVDbHandle& handle,
                                                unsigned xrefId) {
  return QVDbDatabaseImpl::getImpl(this)->getAcDbObjectId(this, id, create, handle, xrefId);
}

// The name is assigned in either case, so only the status tells whether the database has a file
// name: with none it is an empty text, not null. Unlike getMenu this hands out the string's own
// pointer, which the caller must not free.
QVDB::ErrorStatus QVDbDatabase::getFilename(const wchar_t*& name) const {
  const QVDB::String& fileName = QVDbDatabaseImpl::getImpl(this)->fileName();
  name = fileName.c_str();
  return fileName.isEmpty() ? QVDB::eInvalidOpenState : QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabase::ReadFile(const wchar_t* fileName, int mode, bool flag, const wchar_t* password) {
  return QVDbDatabaseImpl::getImpl(this)->ReadFile(this, fileName, mode, flag, password);
}

QVDB::ErrorStatus QVDbDatabase::loadXref(QVDbBlockTableRecord* record, bool force) {
  return QVDbDatabaseImpl::getImpl(this)->loadXref(this, record, force);
}

// Save type and version travel as plain integers and reach the implementation unchanged; saveAs
// takes the version as an enumeration value instead.
QVDB::ErrorStatus QVDbDatabase::WriteFile(const wchar_t* fileName, int saveType, int version, const wchar_t* password) {
  return QVDbDatabaseImpl::getImpl(this)->WriteFile(this, fileName, saveType, version, password);
}

// The cast only serves to reach the implementation as non-const. The text is returned by value, so
// the caller may keep it after the database has gone.
std::string QVDbDatabase::saveFailure() const {
  return QVDbDatabaseImpl::getImpl(const_cast<QVDbDatabase*>(this))->saveFailure();
}

void QVDbDatabase::setFreedAfterSave(bool freed) { QVDbDatabaseImpl::getImpl(this)->setFreedAfterSave(freed); }

bool QVDbDatabase::freedAfterSave() const {
  return QVDbDatabaseImpl::getImpl(const_cast<QVDbDatabase*>(this))->freedAfterSave();
}

QVDB::ErrorStatus QVDbDatabase::saveAs(const wchar_t* fileName, bool flag, QVDB::AcDbDwgVersion version,
                                       const QVDB::SecurityParams* security) {
  return QVDbDatabaseImpl::getImpl(this)->saveAs(this, fileName, flag, version, security);
}

QVDB::ErrorStatus QVDbDatabase::dxfOut(const wchar_t* fileName, int precision, QVDB::AcDbDwgVersion version, bool) {
  return QVDbDatabaseImpl::getImpl(this)->dxfOut(this, fileName, precision, version);
}

// The short form passes false for the flag and 33 for the version, the number
// DatabaseConversion.cpp calls kCurrentVersion. qvdbDecomposeForSave treats a smaller target as an
// older version and adds the lasting objects at another point, so the two numbers have to be
// raised together.
QVDB::ErrorStatus QVDbDatabase::saveAs(const wchar_t* fileName, const QVDB::SecurityParams* security) {
  return QVDbDatabaseImpl::getImpl(this)->saveAs(this, fileName, false, static_cast<QVDB::AcDbDwgVersion>(33),
                                                 security);
}

QVDB::ErrorStatus QVDbDatabase::saveAs(QVDwgFileHandle*, const QVDB::SecurityParams*, bool) {
  QV_NOT_IMPLEMENTED("saveAs");
}

QVDB::AcDbDwgVersion QVDbDatabase::FileVersionFromString(const char* text) {
  return QVDbDatabaseImpl::FileVersionFromString(text);
}

FileRWManager* QVDbDatabase::fileManager() const { return QVDbDatabaseImpl::getImpl(this)->fileManager(); }

// The counts of a load are reported only for a database whose source was a DXF file. Zero
// therefore has two meanings: either no such record was met, or the drawing came from another kind
// of source.
unsigned QVDbDatabase::recordsReadWithoutFields() const {
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  return impl->sourceFileType() == QVDB::kDxf ? impl->dxfLoadCounts().withoutMarkers : 0;
}

unsigned QVDbDatabase::recordsNotRead() const {
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  return impl->sourceFileType() == QVDB::kDxf ? impl->dxfLoadCounts().failed : 0;
}

// Goes with recordsNotRead and applies the same source test, so a drawing that reports 0 for not
// being DXF also gives an empty text here.
std::string QVDbDatabase::recordsNotReadText(unsigned shown) const {
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  return impl->sourceFileType() == QVDB::kDxf ? impl->dxfLoadCounts().failedText(shown) : std::string();
}

unsigned QVDbDatabase::recordsReadWithoutXData() const {
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  return impl->sourceFileType() == QVDB::kDxf ? impl->dxfLoadCounts().withoutXData : 0;
}

// The source test matches the one in recordsReadWithoutXData. Change both together, or the count
// and the text could contradict each other.
std::string QVDbDatabase::recordsReadWithoutXDataText(unsigned shown) const {
  const QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  return impl->sourceFileType() == QVDB::kDxf ? impl->dxfLoadCounts().withoutXDataText(shown) : std::string();
}

QVDB::ErrorStatus QVDbDatabase::registerApp(const wchar_t* name) {
  return QVDbDatabaseImpl::getImpl(this)->registerApp(name);
}

QVDbObjectId QVDbDatabase::getNamedObjectsDictionaryId() const {
  return QVDbDatabaseImpl::getImpl(this)->getNamedObjectsDictionaryId();
}

// Goes through the other spelling instead of asking the implementation itself, so both names give
// the same id.
QVDbObjectId QVDbDatabase::namedObjectsDictionaryId() const { return getNamedObjectsDictionaryId(); }

// Both failures return eNotInitializedYet but leave the output different: with an invalid id the
// caller's pointer keeps its old value, while an id that does not open sets it to null. Callers
// have to test the status before they use the pointer.
QVDB::ErrorStatus QVDbDatabase::getNamedObjectsDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode) const {
  const QVDbObjectId id = getNamedObjectsDictionaryId();
  if (!id.isValid())
    return QVDB::eNotInitializedYet;
  dictionary = id.openObject<QVDbDictionary>(mode);
  return dictionary != nullptr ? QVDB::eOk : QVDB::eNotInitializedYet;
}

QVDbObjectId QVDbDatabase::regAppTableId() const { return QVDbDatabaseImpl::getImpl(this)->getRegAppTableId(); }

QVProxyClass* QVDbDatabase::addClass(QVProxyClass* cls, int number) {
  return QVDbDatabaseImpl::getImpl(this)->addClass(cls, number);
}

// Whatever controller is still set when the database ends gets a SetDatabase(nullptr) call from
// detach. A controller that is destroyed earlier has to be taken out with a null pointer first, or
// that call would reach a dead object.
void QVDbDatabase::setFilerController(QVDbFilerController* controller) {
  QVDbDatabaseImpl::getImpl(this)->setFilerController(controller);
}

QVDbFilerController* QVDbDatabase::filerController() const {
  return QVDbDatabaseImpl::getImpl(this)->filerController();
}

// The linear and angular unit settings are asked of the implementation's own methods, while most
// settings further down are read from header fields directly. A change to how these values are
// found belongs in the implementation.
short QVDbDatabase::lunits() const { return QVDbDatabaseImpl::getImpl(this)->lunits(); }

short QVDbDatabase::luprec() const { return QVDbDatabaseImpl::getImpl(this)->luprec(); }

short QVDbDatabase::aunits() const { return QVDbDatabaseImpl::getImpl(this)->aunits(); }

short QVDbDatabase::auprec() const { return QVDbDatabaseImpl::getImpl(this)->auprec(); }

double QVDbDatabase::angbase() const { return QVDbDatabaseImpl::getImpl(this)->angbase(); }

bool QVDbDatabase::angdir() const { return QVDbDatabaseImpl::getImpl(this)->angdir(); }

QVDB::code_page_id QVDbDatabase::getDWGCODEPAGE() const { return QVDbDatabaseImpl::getImpl(this)->dwgCodePage(); }

QVDbObjectId QVDbDatabase::colorDictionaryId(bool create) {
  return QVDbDatabaseImpl::getImpl(this)->colorDictionaryId(create);
}

QVDbObjectId QVDbDatabase::getPlotStyleNameDictionaryId(bool create) {
  return QVDbDatabaseImpl::getImpl(this)->plotStyleNameDictionaryId(create);
}

// Asks with create set to true, so this query can add the dictionary to the drawing. To look
// without changing anything, call getPlotStyleNameDictionaryId(false).
QVDbObjectId QVDbDatabase::plotStyleNameDictionaryId() { return getPlotStyleNameDictionaryId(true); }

// Without create the stored id is returned as it is, even when it is null or names an empty list.
// With create, a list that has at least one entry is kept untouched, and a missing or empty one is
// filled first. A list of 1 scale is thus returned unchanged, while a list of 0 scales goes
// through QVDbInitializeAnnotationScales.
QVDbObjectId QVDbDatabase::getScaleListDictionaryId(bool create) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  const QVDbObjectId found = impl->getScaleListDictionaryId();
  if (!create)
    return found;
  // An id that opens to nothing and a dictionary without entries are treated alike: neither offers
  // a scale to choose from.
  const auto* list = found.openObject<QVDbDictionary>();
  if (list != nullptr && list->numEntries() > 0)
    return found;
  QVDbInitializeAnnotationScales(this);
  // The id is read again, because the one fetched at the start may be null if the dictionary was
  // only made by the call above.
  return impl->getScaleListDictionaryId();
}

// The manager belongs to the implementation, which took it over in the constructor. Callers must
// not delete the returned pointer.
QVDbObjectContextManager* QVDbDatabase::objectContextManager() const {
  return QVDbDatabaseImpl::getImpl(this)->contextManager();
}

// Callers should be ready for null: qvdbDecomposeForSave records CANNOSCALE only when a scale
// comes back.
QVDbAnnotationScale* QVDbDatabase::cannoscale() { return QVDbDatabaseImpl::getImpl(this)->cannoscale(this); }

QVDbAnnotationScale* QVDbDatabase::getCANNOSCALE() { return cannoscale(); }

QVDB::ErrorStatus QVDbDatabase::setCannoscale(QVDbAnnotationScale* scale) {
  return QVDbDatabaseImpl::getImpl(this)->setCannoscale(this, scale);
}

// This getter and the similar ones below return a copy of one header field. Changing the result
// does not reach the drawing, and a value set in the header shows at the next call, as nothing is
// cached in between.
short QVDbDatabase::unitmode() const { return headerOf(this).m_UNITMODE; }

QVDB::UnitsValue QVDbDatabase::insunits() const { return headerOf(this).m_INSUNITS; }

QVDB::MeasurementValue QVDbDatabase::getMEASUREMENT() const { return headerOf(this).m_MEASUREMENT; }

bool QVDbDatabase::orthomode() const { return headerOf(this).m_ORTHOMODE; }

bool QVDbDatabase::regenmode() const { return headerOf(this).m_REGENMODE; }

bool QVDbDatabase::fillmode() const { return headerOf(this).m_FILLMODE; }

bool QVDbDatabase::qtextmode() const { return headerOf(this).m_QTEXTMODE; }

bool QVDbDatabase::mirrtext() const { return headerOf(this).m_MIRRTEXT; }

short QVDbDatabase::attmode() const { return headerOf(this).m_ATTMODE; }

bool QVDbDatabase::limcheck() const { return headerOf(this).m_LIMCHECK; }

bool QVDbDatabase::plimcheck() const { return headerOf(this).m_PLIMCHECK; }

bool QVDbDatabase::skpoly() const { return headerOf(this).m_SKPOLY; }

double QVDbDatabase::sketchinc() const { return headerOf(this).m_SKETCHINC; }

bool QVDbDatabase::usrtimer() const { return headerOf(this).m_USRTIMER; }

bool QVDbDatabase::worldview() const { return headerOf(this).m_WORLDVIEW; }

bool QVDbDatabase::visretain() const { return headerOf(this).m_VISRETAIN; }

bool QVDbDatabase::plinegen() const { return headerOf(this).m_PLINEGEN; }

bool QVDbDatabase::psltscale() const { return headerOf(this).m_PSLTSCALE; }

double QVDbDatabase::ltscale() const { return headerOf(this).m_LTSCALE; }

bool QVDbDatabase::tilemode() const { return headerOf(this).m_TILEMODE; }

// Reads the same field as tilemode, so the two spellings cannot disagree. The pairs for PDMODE and
// PDSIZE are built the same way.
bool QVDbDatabase::getTILEMODE() const { return headerOf(this).m_TILEMODE; }

short QVDbDatabase::maxactvp() const { return headerOf(this).m_MAXACTVP; }

short QVDbDatabase::treedepth() const { return headerOf(this).m_TREEDEPTH; }

bool QVDbDatabase::dispSilh() const { return headerOf(this).m_DISPSILH; }

double QVDbDatabase::facetres() const { return headerOf(this).m_FACETRES; }

unsigned short QVDbDatabase::isolines() const { return headerOf(this).m_ISOLINES; }

short QVDbDatabase::shadedge() const { return headerOf(this).m_SHADEDGE; }

short QVDbDatabase::shadedif() const { return headerOf(this).m_SHADEDIF; }

unsigned char QVDbDatabase::tracemode() const { return headerOf(this).m_TRACEMODE; }

short QVDbDatabase::pdmode() const { return headerOf(this).m_PDMODE; }

short QVDbDatabase::getPDMODE() const { return headerOf(this).m_PDMODE; }

double QVDbDatabase::pdsize() const { return headerOf(this).m_PDSIZE; }

double QVDbDatabase::getPDSIZE() const { return headerOf(this).m_PDSIZE; }

bool QVDbDatabase::splframe() const { return headerOf(this).m_SPLFRAME; }

short QVDbDatabase::splinetype() const { return headerOf(this).m_SPLINETYPE; }

short QVDbDatabase::splinesegs() const { return headerOf(this).m_SPLINESEGS; }

short QVDbDatabase::surftab1() const { return headerOf(this).m_SURFTAB1; }

short QVDbDatabase::surftab2() const { return headerOf(this).m_SURFTAB2; }

short QVDbDatabase::surftype() const { return headerOf(this).m_SURFTYPE; }

short QVDbDatabase::surfu() const { return headerOf(this).m_SURFU; }

short QVDbDatabase::surfv() const { return headerOf(this).m_SURFV; }

short QVDbDatabase::useri1() const { return headerOf(this).m_USERI1; }

short QVDbDatabase::useri2() const { return headerOf(this).m_USERI2; }

short QVDbDatabase::useri3() const { return headerOf(this).m_USERI3; }

short QVDbDatabase::useri4() const { return headerOf(this).m_USERI4; }

short QVDbDatabase::useri5() const { return headerOf(this).m_USERI5; }

double QVDbDatabase::userr1() const { return headerOf(this).m_USERR1; }

double QVDbDatabase::userr2() const { return headerOf(this).m_USERR2; }

double QVDbDatabase::userr3() const { return headerOf(this).m_USERR3; }

double QVDbDatabase::userr4() const { return headerOf(this).m_USERR4; }

double QVDbDatabase::userr5() const { return headerOf(this).m_USERR5; }

short QVDbDatabase::xclipframe() const { return headerOf(this).m_XCLIPFRAME; }

short QVDbDatabase::getWIPEOUTFRAME() const { return headerOf(this).m_WIPEOUTFRAME; }

// The id is handed out without being opened. Whether it still leads to a usable object is for the
// caller to find out when opening it.
QVDbObjectId QVDbDatabase::clayer() const { return headerOf(this).m_CLAYER; }

QVDbObjectId QVDbDatabase::celtype() const { return headerOf(this).m_CELTYPE; }

QVCmColor QVDbDatabase::cecolor() const { return headerOf(this).m_CECOLOR; }

double QVDbDatabase::celtscale() const { return headerOf(this).m_CELTSCALE; }

QVDbObjectId QVDbDatabase::cmaterial() const { return headerOf(this).m_CMATERIAL; }

double QVDbDatabase::thickness() const { return headerOf(this).m_THICKNESS; }

double QVDbDatabase::elevation() const { return headerOf(this).m_ELEVATION; }

double QVDbDatabase::pelevation() const { return headerOf(this).m_PELEVATION; }

double QVDbDatabase::plinewid() const { return headerOf(this).m_PLINEWID; }

double QVDbDatabase::tracewid() const { return headerOf(this).m_TRACEWID; }

double QVDbDatabase::filletrad() const { return headerOf(this).m_FILLETRAD; }

double QVDbDatabase::chamfera() const { return headerOf(this).m_CHAMFERA; }

double QVDbDatabase::chamferb() const { return headerOf(this).m_CHAMFERB; }

double QVDbDatabase::chamferc() const { return headerOf(this).m_CHAMFERC; }

double QVDbDatabase::chamferd() const { return headerOf(this).m_CHAMFERD; }

QVDbObjectId QVDbDatabase::textstyle() const { return headerOf(this).m_TEXTSTYLE; }

double QVDbDatabase::textsize() const { return headerOf(this).m_TEXTSIZE; }

QVDbObjectId QVDbDatabase::dimstyle() const { return headerOf(this).m_DIMSTYLE; }

short QVDbDatabase::cmljust() const { return headerOf(this).m_CMLJUST; }

double QVDbDatabase::cmlscale() const { return headerOf(this).m_CMLSCALE; }

// Can be null: a save tests the id before it records the style's name in the variable dictionary.
// The field is called CTABLESTYLE, and setCTABLESTYLE writes it.
QVDbObjectId QVDbDatabase::tablestyle() const { return headerOf(this).m_CTABLESTYLE; }

QVDbObjectId QVDbDatabase::getCMLEADERSTYLE() const { return headerOf(this).m_CMLEADERSTYLE; }

QVGePoint3d QVDbDatabase::insbase() const { return headerOf(this).m_INSBASE; }

// The stored corner is returned and no entity is visited. It is only as current as the last write
// to the header.
QVGePoint3d QVDbDatabase::extmin() const { return headerOf(this).m_EXTMIN; }

QVGePoint3d QVDbDatabase::extmax() const { return headerOf(this).m_EXTMAX; }

QVGePoint2d QVDbDatabase::limmin() const { return headerOf(this).m_LIMMIN; }

QVGePoint2d QVDbDatabase::limmax() const { return headerOf(this).m_LIMMAX; }

// The settings with a leading p have fields of their own. Writing insbase, the extents or the
// limits without the p leaves these as they were.
QVGePoint3d QVDbDatabase::pinsbase() const { return headerOf(this).m_PINSBASE; }

QVGePoint3d QVDbDatabase::pextmin() const { return headerOf(this).m_PEXTMIN; }

QVGePoint3d QVDbDatabase::pextmax() const { return headerOf(this).m_PEXTMAX; }

QVGePoint2d QVDbDatabase::plimmin() const { return headerOf(this).m_PLIMMIN; }

QVGePoint2d QVDbDatabase::plimmax() const { return headerOf(this).m_PLIMMAX; }

QVDbObjectId QVDbDatabase::ucsname() const { return headerOf(this).m_UCSNAME; }

QVGePoint3d QVDbDatabase::ucsorg() const { return headerOf(this).m_UCSORG; }

// The non-const overload returns a copy as well, not a reference, so assigning to its result does
// not move the origin. The same holds for ucsxdir and ucsydir.
QVGePoint3d QVDbDatabase::ucsorg() { return headerOf(this).m_UCSORG; }

QVGeVector3d QVDbDatabase::ucsxdir() const { return headerOf(this).m_UCSXDIR; }

QVGeVector3d QVDbDatabase::ucsxdir() { return headerOf(this).m_UCSXDIR; }

QVGeVector3d QVDbDatabase::ucsydir() const { return headerOf(this).m_UCSYDIR; }

QVGeVector3d QVDbDatabase::ucsydir() { return headerOf(this).m_UCSYDIR; }

QVDbObjectId QVDbDatabase::pucsname() const { return headerOf(this).m_PUCSNAME; }

QVGePoint3d QVDbDatabase::pucsorg() const { return headerOf(this).m_PUCSORG; }

QVGeVector3d QVDbDatabase::pucsxdir() const { return headerOf(this).m_PUCSXDIR; }

QVGeVector3d QVDbDatabase::pucsydir() const { return headerOf(this).m_PUCSYDIR; }

QVDbDate QVDbDatabase::tdcreate() const { return headerOf(this).m_TDCREATE; }

QVDbDate QVDbDatabase::tdupdate() const { return headerOf(this).m_TDUPDATE; }

QVDbDate QVDbDatabase::tdindwg() const { return headerOf(this).m_TDINDWG; }

QVDbDate QVDbDatabase::tdusrtimer() const { return headerOf(this).m_TDUSRTIMER; }

// The dimension settings from here on are the header's own values. They are not looked up in the
// record that dimstyle() names, so an edit to that record does not show here unless the header is
// updated too.
bool QVDbDatabase::dimaso() const { return headerOf(this).m_DIMASO; }

bool QVDbDatabase::dimsho() const { return headerOf(this).m_DIMSHO; }

bool QVDbDatabase::dimalt() const { return headerOf(this).m_DIMALT; }

unsigned short QVDbDatabase::dimaltd() const { return headerOf(this).m_DIMALTD; }

double QVDbDatabase::dimaltf() const { return headerOf(this).m_DIMALTF; }

short QVDbDatabase::dimalttd() const { return headerOf(this).m_DIMALTTD; }

unsigned char QVDbDatabase::dimalttz() const { return headerOf(this).m_DIMALTTZ; }

short QVDbDatabase::dimaltu() const { return headerOf(this).m_DIMALTU; }

unsigned char QVDbDatabase::dimaltz() const { return headerOf(this).m_DIMALTZ; }

double QVDbDatabase::dimasz() const { return headerOf(this).m_DIMASZ; }

double QVDbDatabase::dimcen() const { return headerOf(this).m_DIMCEN; }

QVCmColor QVDbDatabase::dimclrd() const { return headerOf(this).m_DIMCLRD; }

QVCmColor QVDbDatabase::dimclre() const { return headerOf(this).m_DIMCLRE; }

QVCmColor QVDbDatabase::dimclrt() const { return headerOf(this).m_DIMCLRT; }

short QVDbDatabase::dimdec() const { return headerOf(this).m_DIMDEC; }

double QVDbDatabase::dimdle() const { return headerOf(this).m_DIMDLE; }

double QVDbDatabase::dimdli() const { return headerOf(this).m_DIMDLI; }

double QVDbDatabase::dimexe() const { return headerOf(this).m_DIMEXE; }

double QVDbDatabase::dimexo() const { return headerOf(this).m_DIMEXO; }

double QVDbDatabase::dimgap() const { return headerOf(this).m_DIMGAP; }

unsigned short QVDbDatabase::dimjust() const { return headerOf(this).m_DIMJUST; }

double QVDbDatabase::dimlfac() const { return headerOf(this).m_DIMLFAC; }

bool QVDbDatabase::dimlim() const { return headerOf(this).m_DIMLIM; }

double QVDbDatabase::dimrnd() const { return headerOf(this).m_DIMRND; }

bool QVDbDatabase::dimsah() const { return headerOf(this).m_DIMSAH; }

double QVDbDatabase::dimscale() const { return headerOf(this).m_DIMSCALE; }

bool QVDbDatabase::dimsd1() const { return headerOf(this).m_DIMSD1; }

bool QVDbDatabase::dimsd2() const { return headerOf(this).m_DIMSD2; }

bool QVDbDatabase::dimse1() const { return headerOf(this).m_DIMSE1; }

bool QVDbDatabase::dimse2() const { return headerOf(this).m_DIMSE2; }

bool QVDbDatabase::dimsoxd() const { return headerOf(this).m_DIMSOXD; }

short QVDbDatabase::dimtad() const { return headerOf(this).m_DIMTAD; }

short QVDbDatabase::dimtdec() const { return headerOf(this).m_DIMTDEC; }

double QVDbDatabase::dimtfac() const { return headerOf(this).m_DIMTFAC; }

bool QVDbDatabase::dimtih() const { return headerOf(this).m_DIMTIH; }

bool QVDbDatabase::dimtix() const { return headerOf(this).m_DIMTIX; }

double QVDbDatabase::dimtm() const { return headerOf(this).m_DIMTM; }

bool QVDbDatabase::dimtofl() const { return headerOf(this).m_DIMTOFL; }

bool QVDbDatabase::dimtoh() const { return headerOf(this).m_DIMTOH; }

bool QVDbDatabase::dimtol() const { return headerOf(this).m_DIMTOL; }

unsigned char QVDbDatabase::dimtolj() const { return headerOf(this).m_DIMTOLJ; }

double QVDbDatabase::dimtp() const { return headerOf(this).m_DIMTP; }

double QVDbDatabase::dimtsz() const { return headerOf(this).m_DIMTSZ; }

double QVDbDatabase::dimtvp() const { return headerOf(this).m_DIMTVP; }

QVDbHardPointerId QVDbDatabase::dimtxsty() const { return headerOf(this).m_DIMTXSTY; }

double QVDbDatabase::dimtxt() const { return headerOf(this).m_DIMTXT; }

unsigned char QVDbDatabase::dimtzin() const { return headerOf(this).m_DIMTZIN; }

unsigned char QVDbDatabase::dimzin() const { return headerOf(this).m_DIMZIN; }

// Only the header field changes: no geometry is rescaled and the value is not checked, which is
// why the status is eOk in each case.
QVDB::ErrorStatus QVDbDatabase::setInsunits(QVDB::UnitsValue units) {
  headerOf(this).m_INSUNITS = units;
  return QVDB::eOk;
}

// Independent of setInsunits: each writes its own field, so a caller who wants both to agree has
// to set both.
QVDB::ErrorStatus QVDbDatabase::setMeasurement(QVDB::MeasurementValue measurement) {
  headerOf(this).m_MEASUREMENT = measurement;
  return QVDB::eOk;
}

void QVDbDatabase::setWipeoutframe(short value) { headerOf(this).m_WIPEOUTFRAME = value; }

// The value lasts until setCMLEADERSTYLE is called with a style that opens, which overwrites it.
// With a style of scale 2, setting 5 here and then the style gives 2; setting the style first and
// then 5 gives 5.
void QVDbDatabase::setMLEADERSCALE(double scale) { headerOf(this).m_MLEADERSCALE = scale; }

// Stores the id alone. Unlike setCMLEADERSTYLE it opens no style and carries no other setting
// along.
void QVDbDatabase::setCTABLESTYLE(QVDbObjectId id) { headerOf(this).m_CTABLESTYLE = id; }

// Making a leader style current also takes over its scale, so that the header's MLEADERSCALE
// follows the style.
void QVDbDatabase::setCMLEADERSTYLE(QVDbObjectId id) {
  QVDbDatabaseHeader& header = headerOf(this);
  header.m_CMLEADERSTYLE = id;
  // An id that does not open as a leader style, such as a null id, is stored all the same, and the
  // scale keeps its previous value.
  if (auto* style = id.openObject<QVDbMLeaderStyle>())
    header.m_MLEADERSCALE = QVDbMLeaderStyleImpl::getImpl(style)->m_scale;
}

// Handed to the implementation rather than written to a header field here. No failure is passed
// back: the status is eOk for any number.
QVDB::ErrorStatus QVDbDatabase::setDimunit(int dimunit) {
  QVDbDatabaseImpl::getImpl(this)->setDimunit(dimunit);
  return QVDB::eOk;
}

bool QVDbDatabase::blipmode() const { QV_NOT_IMPLEMENTED("blipmode"); }

short QVDbDatabase::saveproxygraphics() const { QV_NOT_IMPLEMENTED("saveproxygraphics"); }

bool QVDbDatabase::delUsedObj() const { QV_NOT_IMPLEMENTED("delUsedObj"); }

bool QVDbDatabase::plineEllipse() const { QV_NOT_IMPLEMENTED("plineEllipse"); }

bool QVDbDatabase::attreq() const { QV_NOT_IMPLEMENTED("attreq"); }

bool QVDbDatabase::attdia() const { QV_NOT_IMPLEMENTED("attdia"); }

short QVDbDatabase::dragmode() const { QV_NOT_IMPLEMENTED("dragmode"); }

short QVDbDatabase::coords() const { QV_NOT_IMPLEMENTED("coords"); }

short QVDbDatabase::pickstyle() const { QV_NOT_IMPLEMENTED("pickstyle"); }

// The caller owns the new array. The pointer's former value is overwritten without being freed, so
// it must not be the only one to memory still in use.
QVDB::ErrorStatus QVDbDatabase::getMenu(wchar_t*& menu) const {
  menu = newTextCopy(headerOf(this).m_MENU);
  return QVDB::eOk;
}

// Assigns to the caller's own string, which leaves nothing to free. Prefer it where the caller
// does not need a raw array.
QVDB::ErrorStatus QVDbDatabase::getMenu(QVDB::String& menu) const {
  menu = headerOf(this).m_MENU;
  return QVDB::eOk;
}

// Reading the seed uses up no handle; two calls in a row give the same value as long as the header
// is not changed.
QVDbHandle QVDbDatabase::handseed() const { return headerOf(this).m_HANDSEED; }

QVDbObjectId QVDbDatabase::cmlstyleID() const { return headerOf(this).m_CMLSTYLE; }

int QVDbDatabase::dimunit() const { QV_NOT_IMPLEMENTED("dimunit"); }

// The array is new on each call and also exists for an empty text, so a caller in a loop has to
// free each one. getDimapost works the same way.
QVDB::ErrorStatus QVDbDatabase::getDimpost(wchar_t*& text) const {
  text = newTextCopy(headerOf(this).m_DIMPOST);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabase::getDimapost(wchar_t*& text) const {
  text = newTextCopy(headerOf(this).m_DIMAPOST);
  return QVDB::eOk;
}

// The name is not a single stored text: arrowName gets both the arrow field and the name kept
// beside it. Code that changes one of them has to think of the other. The copy is finished within
// this statement, so even a temporary result of arrowName lives long enough.
QVDB::ErrorStatus QVDbDatabase::getDimblk(wchar_t*& name) const {
  name = newTextCopy(QVDimUtil::arrowName(headerOf(this).m_DIMBLK, headerOf(this).m_DIMBLKName));
  return QVDB::eOk;
}

// Uses its own pair of fields whatever dimsah() says, and does not fall back to DIMBLK here. A
// caller who wants the arrow really drawn has to make that choice.
QVDB::ErrorStatus QVDbDatabase::getDimblk1(wchar_t*& name) const {
  name = newTextCopy(QVDimUtil::arrowName(headerOf(this).m_DIMBLK1, headerOf(this).m_DIMBLK1Name));
  return QVDB::eOk;
}

// Mirrors getDimblk1 with the second pair. Both arguments have to come from the same pair, or the
// name would be built from two different arrows.
QVDB::ErrorStatus QVDbDatabase::getDimblk2(wchar_t*& name) const {
  name = newTextCopy(QVDimUtil::arrowName(headerOf(this).m_DIMBLK2, headerOf(this).m_DIMBLK2Name));
  return QVDB::eOk;
}

// The header keeps one update date, which TDUUPDATE answers too.
QVDbDate QVDbDatabase::tduupdate() const { return headerOf(this).m_TDUPDATE; }
