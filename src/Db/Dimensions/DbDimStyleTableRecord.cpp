/*
 * Gives callers access to one dimension style: its variables, its arrow blocks and its class
 * registration. The values live in the m_info of the record's Impl, and the getters and setters
 * for the plain variables are generated from the QV_DIM_VARIABLES list, reaching m_info through
 * infoOf. Arrow blocks set by name take another path: they go to the Impl, which turns the name
 * into an object id. arrowId combines several variables into the arrow that applies at one end.
 */
#include <QV/Db/DbDimStyleTableRecord.h>

#include <QV/Base/Alloc.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"

#include <cwchar>

namespace {

constexpr unsigned short kDwgType = 69;
constexpr wchar_t kClassName[] = L"AcDbDimStyleTableRecord";
constexpr wchar_t kDxfName[] = L"DIMSTYLE";

// Gives a writable reference even for a const record, so that the generated getters and setters
// can share it. The reference is valid only as long as the record's Impl.
QVDimensionInfo& infoOf(const QVDbDimStyleTableRecord* record) {
  return QVDbDimStyleTableRecordImpl::getImpl(record)->m_info;
}

// The caller receives the buffer and has to release it with the counterpart of QVAlloc, not with
// delete. A text of 3 characters takes 4 wchar_t, and an empty text still gives a buffer that
// holds just the terminator.
wchar_t* copyOf(const QVDB::String& text) {
  const std::size_t length = text.length();
  auto* copy = static_cast<wchar_t*>(QVAlloc((length + 1) * sizeof(wchar_t)));
  std::wmemcpy(copy, text.c_str(), length);
  // wmemcpy copied only the characters, so the terminator has to be set by hand.
  copy[length] = L'\0';
  return copy;
}

}  // namespace

QVDbDimStyleTableRecord::QVDbDimStyleTableRecord() : QVDbSymbolTableRecord(new QVDbDimStyleTableRecordImpl) {}

QVDbDimStyleTableRecord::QVDbDimStyleTableRecord(QVDbObjectImpl* impl) : QVDbSymbolTableRecord(impl) {}

QVDbDimStyleTableRecord::~QVDbDimStyleTableRecord() = default;

QVRxObject* QVDbDimStyleTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimStyleTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbDimStyleTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDimStyleTableRecord::subErase(bool) { QV_NOT_IMPLEMENTED("subErase"); }

// Each entry of the list becomes one getter: the entry named dimsah yields dimsah(), which returns
// m_dimsah. QVDimVarGet picks the return type for T. A variable added to the list therefore needs
// a matching m_ field in QVDimensionInfo, or this expansion does not compile.
#define QV_DIMSTYLE_GETTER(NAME, name, Name, T, code, imperial, metric) \
  QVDimVarGet<T>::type QVDbDimStyleTableRecord::name() const { return infoOf(this).m_##name; }
QV_DIM_VARIABLES(QV_DIMSTYLE_GETTER)
#undef QV_DIMSTYLE_GETTER

#define QV_DIMSTYLE_SETTER(NAME, name, Name, T, code, imperial, metric) \
  void QVDbDimStyleTableRecord::set##Name(T value) { infoOf(this).m_##name = value; }
QV_DIM_VARIABLES(QV_DIMSTYLE_SETTER)
#undef QV_DIMSTYLE_SETTER

void QVDbDimStyleTableRecord::setDimblk(const QVDB::String& name) {
  // The Impl raises the revision and looks the name up in the record's own database; the three
  // setters below work the same way.
  QVDbDimStyleTableRecordImpl::getImpl(this)->setDimblk(name);
}

void QVDbDimStyleTableRecord::setDimblk1(const QVDB::String& name) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->setDimblk1(name);
}

void QVDbDimStyleTableRecord::setDimblk2(const QVDB::String& name) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->setDimblk2(name);
}

void QVDbDimStyleTableRecord::setDimldrblk(const QVDB::String& name) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->setDimldrblk(name);
}

// A null name is treated as an empty one. The method is const, yet it changes the record, because
// getImpl returns a writable Impl. It returns eOk whether or not a block was found for the name.
QVDB::ErrorStatus QVDbDimStyleTableRecord::setDimblk(const wchar_t* name) const {
  QVDbDimStyleTableRecordImpl::getImpl(this)->setDimblk(QVDB::String(name != nullptr ? name : L""));
  return QVDB::eOk;
}

// With DIMSAH off both ends use DIMBLK. With it on, the end's own block counts and a null one
// falls back to DIMBLK: if DIMBLK1 is null and DIMBLK2 is set, the first arrow gets DIMBLK and the
// second gets DIMBLK2. A value of which that names neither end also ends at DIMBLK.
QVDbObjectId QVDbDimStyleTableRecord::arrowId(QVDB::DimArrowFlags which) const {
  if (!dimsah())
    return dimblk();
  QVDbObjectId own;
  if (which == QVDB::kFirstArrow)
    own = dimblk1();
  else if (which == QVDB::kSecondArrow)
    own = dimblk2();
  return own.isNull() ? dimblk() : own;
}

// The pointer is overwritten without a look at its old value, so a buffer it held before must be
// released by the caller first. The new buffer belongs to the caller.
QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimpost(wchar_t*& text) const {
  text = copyOf(dimpost());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimapost(wchar_t*& text) const {
  text = copyOf(dimapost());
  return QVDB::eOk;
}

QVCmColor QVDbDimStyleTableRecord::getBgrndTxtColor() const { QV_NOT_IMPLEMENTED("getBgrndTxtColor"); }
void QVDbDimStyleTableRecord::setBgrndTxtColor(const QVCmColor&) { QV_NOT_IMPLEMENTED("setBgrndTxtColor"); }
bool QVDbDimStyleTableRecord::getExtLineFixLenEnable() const { QV_NOT_IMPLEMENTED("getExtLineFixLenEnable"); }
void QVDbDimStyleTableRecord::setExtLineFixLenEnable(bool) { QV_NOT_IMPLEMENTED("setExtLineFixLenEnable"); }
double QVDbDimStyleTableRecord::getExtLineFixLen() const { QV_NOT_IMPLEMENTED("getExtLineFixLen"); }
void QVDbDimStyleTableRecord::setExtLineFixLen(double) { QV_NOT_IMPLEMENTED("setExtLineFixLen"); }
int QVDbDimStyleTableRecord::getArcSymbolType() const { QV_NOT_IMPLEMENTED("getArcSymbolType"); }
void QVDbDimStyleTableRecord::setArcSymbolType(int) { QV_NOT_IMPLEMENTED("setArcSymbolType"); }
void QVDbDimStyleTableRecord::setJogAngle(double) { QV_NOT_IMPLEMENTED("setJogAngle"); }
QVDbObjectId QVDbDimStyleTableRecord::getDimLinetype() const { QV_NOT_IMPLEMENTED("getDimLinetype"); }
void QVDbDimStyleTableRecord::setDimLinetype(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setDimLinetype"); }
QVDbObjectId QVDbDimStyleTableRecord::getDimExt1Linetype() const { QV_NOT_IMPLEMENTED("getDimExt1Linetype"); }
void QVDbDimStyleTableRecord::setDimExt1Linetype(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setDimExt1Linetype"); }
QVDbObjectId QVDbDimStyleTableRecord::getDimExt2Linetype() const { QV_NOT_IMPLEMENTED("getDimExt2Linetype"); }
void QVDbDimStyleTableRecord::setDimExt2Linetype(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setDimExt2Linetype"); }
double QVDbDimStyleTableRecord::jogSymbolHeight() const { QV_NOT_IMPLEMENTED("jogSymbolHeight"); }
void QVDbDimStyleTableRecord::setJogSymbolHeight(double) { QV_NOT_IMPLEMENTED("setJogSymbolHeight"); }
void QVDbDimStyleTableRecord::setDIMBREAK(double) { QV_NOT_IMPLEMENTED("setDIMBREAK"); }
double QVDbDimStyleTableRecord::getDIMBREAK() const { QV_NOT_IMPLEMENTED("getDIMBREAK"); }
bool QVDbDimStyleTableRecord::isModifiedForRecompute() const { QV_NOT_IMPLEMENTED("isModifiedForRecompute"); }
int QVDbDimStyleTableRecord::dimfit() const { QV_NOT_IMPLEMENTED("dimfit"); }
int QVDbDimStyleTableRecord::dimunit() const { QV_NOT_IMPLEMENTED("dimunit"); }
void QVDbDimStyleTableRecord::setDimfit(int) { QV_NOT_IMPLEMENTED("setDimfit"); }
void QVDbDimStyleTableRecord::setDimunit(int) { QV_NOT_IMPLEMENTED("setDimunit"); }
QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimblk(wchar_t*&) const { QV_NOT_IMPLEMENTED("getDimblk"); }
QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimblk1(wchar_t*&) const { QV_NOT_IMPLEMENTED("getDimblk1"); }
QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimblk2(wchar_t*&) const { QV_NOT_IMPLEMENTED("getDimblk2"); }
QVDB::ErrorStatus QVDbDimStyleTableRecord::getDimblk1(QVDB::String&) const { QV_NOT_IMPLEMENTED("getDimblk1"); }

QVRxClass* QVDbDimStyleTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimStyleTableRecord::pseudoConstructor() { return new QVDbDimStyleTableRecord; }

// The base class's descriptor is fetched at this moment, so the base has to be registered before
// this class.
void QVDbDimStyleTableRecord::rxInit() {
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbDimStyleTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbDimStyleTableRecord::rxUninit() { uninitEntry(kDwgType); }
