/*
 * Gives access to the values of a detail view style, files the style in a database's dictionary
 * and registers its runtime class. The values live in a QVDbDetailViewStyleImpl that data()
 * fetches; the plain setters store what they are given without a range check and return eOk.
 * Enumerated values are held there as 32-bit integers and cast on the way in and out. Two settings
 * are single bits of shared words and are changed through setBit(). rxInit() has to run before
 * desc(), and with it isA() and queryX(), can find the class.
 */
#include <QV/Db/DbDetailViewStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>

#include "Dictionaries/DbDetailViewStyleImpl.h"

#include <stdexcept>

namespace {

// rxInit() registers the class under this name and desc() looks it up by the same name, so both
// must go on sharing the constant.
constexpr wchar_t kClassName[] = L"AcDbDetailViewStyle";
constexpr wchar_t kDxfName[] = L"ACDBDETAILVIEWSTYLE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kDwgVersion = 25;
// Erase allowed, no proxy warning.
constexpr int kProxyFlags = 1025;

// The result is not const even for a const style, which lets getters and setters share this one
// helper.
QVDbDetailViewStyleImpl* data(const QVDbDetailViewStyle* style) { return QVDbDetailViewStyleImpl::getImpl(style); }

// Changes only the given bit and leaves the rest of the word alone. With word 3 and bit 2, off
// gives 3 & ~2 = 1, and on turns that 1 back into 1 | 2 = 3.
void setBit(std::int32_t& word, std::int32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

}  // namespace

QVDbDetailViewStyle::QVDbDetailViewStyle() : QVDbModelDocViewStyle(new QVDbDetailViewStyleImpl) {}

// The data object must be a QVDbDetailViewStyleImpl or derive from it, because getImpl() casts to
// that type without a check.
QVDbDetailViewStyle::QVDbDetailViewStyle(QVDbObjectImpl* impl) : QVDbModelDocViewStyle(impl) {}

QVDbDetailViewStyle::~QVDbDetailViewStyle() = default;

// Looks for the protocol in three places, nearest first: this class itself, an extension attached
// to its descriptor, then the base class, which repeats the search for its own level.
QVRxObject* QVDbDetailViewStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // While the class is not registered there is no descriptor to ask, and the query ends here
  // without trying the base class.
  if (own == nullptr)
    return nullptr;
  // The cast is needed because the method is const but hands out a pointer that is not.
  if (protocol == own)
    return const_cast<QVDbDetailViewStyle*>(this);
  // Extensions on this class come before the base class, so one attached here takes precedence
  // over an answer found further up.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbModelDocViewStyle::queryX(protocol);
}

QVRxClass* QVDbDetailViewStyle::isA() const { return desc(); }

// Files the style under the name in the database's detail view style dictionary and returns the
// resulting id. An empty name throws even for a style that is already in a database; a null
// database throws only for one that is not.
QVDbObjectId QVDbDetailViewStyle::postViewStyleToDb(QVDbDatabase* db, const QVDB::String& name) {
  // Without a database there is no dictionary to file into.
  if (name.isEmpty() || (db == nullptr && !isDBRO()))
    throw std::invalid_argument(QVDB::DbMessages::kViewStyleEmptyPostName);
  // A resident style keeps its id. Neither the name nor the database is used then, so calling
  // again with another name neither renames the style nor adds a second entry.
  if (isDBRO())
    return objectId();
  // The dictionary is opened for write because setAt() below adds to it. The cast yields null both
  // for an object of another class and for an object that could not be opened.
  auto* styles =
      dynamic_cast<QVDbDictionary*>(db->getDetailViewStyleDictionaryId(true).safeOpenObject(QVDB::kForWrite));
  // An entry of another kind under the dictionary's key takes no style.
  if (styles == nullptr)
    return QVDbObjectId();
  // A null id from the dictionary is passed on unchanged, so callers should test the result with
  // isNull().
  return styles->setAt(name.c_str(), this);
}

QVDbObjectId QVDbDetailViewStyle::identifierStyleId() const { return data(this)->m_identifierStyleId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setIdentifierStyleId(const QVDbObjectId& value) {
  data(this)->m_identifierStyleId = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::identifierColor() const { return data(this)->m_identifierColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setIdentifierColor(const QVCmColor& value) {
  data(this)->m_identifierColor = value;
  return QVDB::eOk;
}

double QVDbDetailViewStyle::identifierHeight() const { return data(this)->m_identifierHeight; }
QVDB::ErrorStatus QVDbDetailViewStyle::setIdentifierHeight(double value) {
  data(this)->m_identifierHeight = value;
  return QVDB::eOk;
}

double QVDbDetailViewStyle::identifierOffset() const { return data(this)->m_identifierOffset; }
QVDB::ErrorStatus QVDbDetailViewStyle::setIdentifierOffset(double value) {
  data(this)->m_identifierOffset = value;
  return QVDB::eOk;
}

QVDbObjectId QVDbDetailViewStyle::arrowSymbolId() const { return data(this)->m_arrowSymbolId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setArrowSymbolId(const QVDbObjectId& value) {
  data(this)->m_arrowSymbolId = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::arrowSymbolColor() const { return data(this)->m_arrowSymbolColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setArrowSymbolColor(const QVCmColor& value) {
  data(this)->m_arrowSymbolColor = value;
  return QVDB::eOk;
}

double QVDbDetailViewStyle::arrowSymbolSize() const { return data(this)->m_arrowSymbolSize; }
QVDB::ErrorStatus QVDbDetailViewStyle::setArrowSymbolSize(double value) {
  data(this)->m_arrowSymbolSize = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::boundaryLineColor() const { return data(this)->m_boundaryLineColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setBoundaryLineColor(const QVCmColor& value) {
  data(this)->m_boundaryLineColor = value;
  return QVDB::eOk;
}

QVDbObjectId QVDbDetailViewStyle::boundaryLineTypeId() const { return data(this)->m_boundaryLineTypeId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setBoundaryLineTypeId(const QVDbObjectId& value) {
  data(this)->m_boundaryLineTypeId = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::connectionLineColor() const { return data(this)->m_connectionLineColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setConnectionLineColor(const QVCmColor& value) {
  data(this)->m_connectionLineColor = value;
  return QVDB::eOk;
}

QVDbObjectId QVDbDetailViewStyle::connectionLineTypeId() const { return data(this)->m_connectionLineTypeId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setConnectionLineTypeId(const QVDbObjectId& value) {
  data(this)->m_connectionLineTypeId = value;
  return QVDB::eOk;
}

QVDbObjectId QVDbDetailViewStyle::viewLabelTextStyleId() const { return data(this)->m_viewLabelTextStyleId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelTextStyleId(const QVDbObjectId& value) {
  data(this)->m_viewLabelTextStyleId = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::viewLabelTextColor() const { return data(this)->m_viewLabelTextColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelTextColor(const QVCmColor& value) {
  data(this)->m_viewLabelTextColor = value;
  return QVDB::eOk;
}

double QVDbDetailViewStyle::viewLabelTextHeight() const { return data(this)->m_viewLabelTextHeight; }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelTextHeight(double value) {
  data(this)->m_viewLabelTextHeight = value;
  return QVDB::eOk;
}

double QVDbDetailViewStyle::viewLabelOffset() const { return data(this)->m_viewLabelOffset; }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelOffset(double value) {
  data(this)->m_viewLabelOffset = value;
  return QVDB::eOk;
}

QVCmColor QVDbDetailViewStyle::borderLineColor() const { return data(this)->m_borderLineColor; }
QVDB::ErrorStatus QVDbDetailViewStyle::setBorderLineColor(const QVCmColor& value) {
  data(this)->m_borderLineColor = value;
  return QVDB::eOk;
}

QVDbObjectId QVDbDetailViewStyle::borderLineTypeId() const { return data(this)->m_borderLineTypeId; }
QVDB::ErrorStatus QVDbDetailViewStyle::setBorderLineTypeId(const QVDbObjectId& value) {
  data(this)->m_borderLineTypeId = value;
  return QVDB::eOk;
}

// Returns the whole placement word, the show-arrows bit included. A new style holds 3, so the
// result is the enumerator with value 3, not 1.
QVDbDetailViewStyle::IdentifierPlacement QVDbDetailViewStyle::identifierPlacement() const { return static_cast<QVDbDetailViewStyle::IdentifierPlacement>(data(this)->m_bitPlacement); }
// Replaces the whole placement word, and showArrows() reads its bit from that same word. To set
// both, call this first and setShowArrows() afterwards.
QVDB::ErrorStatus QVDbDetailViewStyle::setIdentifierPlacement(QVDbDetailViewStyle::IdentifierPlacement value) {
  data(this)->m_bitPlacement = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

// Line weights are kept as plain 32-bit integers, the form in which the DWG and DXF code reads and
// writes them. The cast accepts any number, so a value read from a file may match no named
// enumerator.
QVDB::LineWeight QVDbDetailViewStyle::boundaryLineWeight() const { return static_cast<QVDB::LineWeight>(data(this)->m_boundaryLineWeight); }
QVDB::ErrorStatus QVDbDetailViewStyle::setBoundaryLineWeight(QVDB::LineWeight value) {
  data(this)->m_boundaryLineWeight = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

QVDB::LineWeight QVDbDetailViewStyle::connectionLineWeight() const { return static_cast<QVDB::LineWeight>(data(this)->m_connectionLineWeight); }
QVDB::ErrorStatus QVDbDetailViewStyle::setConnectionLineWeight(QVDB::LineWeight value) {
  data(this)->m_connectionLineWeight = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

QVDB::LineWeight QVDbDetailViewStyle::borderLineWeight() const { return static_cast<QVDB::LineWeight>(data(this)->m_borderLineWeight); }
QVDB::ErrorStatus QVDbDetailViewStyle::setBorderLineWeight(QVDB::LineWeight value) {
  data(this)->m_borderLineWeight = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

// A new style holds 1 here, which comes back as the enumerator with that value.
QVDbModelDocViewStyle::AttachmentPoint QVDbDetailViewStyle::viewLabelAttachment() const { return static_cast<QVDbModelDocViewStyle::AttachmentPoint>(data(this)->m_viewLabelAttachment); }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelAttachment(QVDbModelDocViewStyle::AttachmentPoint value) {
  data(this)->m_viewLabelAttachment = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

QVDbModelDocViewStyle::TextAlignment QVDbDetailViewStyle::viewLabelAlignment() const { return static_cast<QVDbModelDocViewStyle::TextAlignment>(data(this)->m_viewLabelAlignment); }
QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelAlignment(QVDbModelDocViewStyle::TextAlignment value) {
  data(this)->m_viewLabelAlignment = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

// Held in 32 bits but filed as a single byte, so enumerator values have to fit in eight bits to
// survive saving.
QVDbDetailViewStyle::ModelEdge QVDbDetailViewStyle::modelEdge() const { return static_cast<QVDbDetailViewStyle::ModelEdge>(data(this)->m_modelEdge); }
QVDB::ErrorStatus QVDbDetailViewStyle::setModelEdge(QVDbDetailViewStyle::ModelEdge value) {
  data(this)->m_modelEdge = static_cast<std::int32_t>(value);
  return QVDB::eOk;
}

// The arrow setting has no field of its own: it is bit 2 of the placement word. The initial value
// 3 is binary 11, so a new style shows arrows.
bool QVDbDetailViewStyle::showArrows() const {
  return (data(this)->m_bitPlacement & QVDbDetailViewStyleImpl::kShowArrowsBit) != 0;
}

// Keeps the other placement bits: hiding arrows turns 3 into 1, and showing them again gives 3.
QVDB::ErrorStatus QVDbDetailViewStyle::setShowArrows(bool show) {
  setBit(data(this)->m_bitPlacement, QVDbDetailViewStyleImpl::kShowArrowsBit, show);
  return QVDB::eOk;
}

bool QVDbDetailViewStyle::showViewLabel() const {
  return (data(this)->m_bitFlags & QVDbDetailViewStyleImpl::en_ShowViewLabel) != 0;
}

// Touches only the label bit of the flags word. A new style holds 1 | 2 = 3; hiding the label
// leaves 1, so en_UnknownAlwaysOn stays set.
QVDB::ErrorStatus QVDbDetailViewStyle::setShowViewLabel(bool show) {
  setBit(data(this)->m_bitFlags, QVDbDetailViewStyleImpl::en_ShowViewLabel, show);
  return QVDB::eOk;
}

QVDB::String QVDbDetailViewStyle::viewLabelPattern() const { return data(this)->m_viewLabelPattern; }

// Pass null for the field. A non-null pointer goes to QV_FATAL() before the pattern is returned.
QVDB::String QVDbDetailViewStyle::getViewLabelPattern(QVDbField* field) const {
  if (field != nullptr)
    QV_FATAL();
  return data(this)->m_viewLabelPattern;
}

QVDB::ErrorStatus QVDbDetailViewStyle::setViewLabelPattern(const QVDB::String& pattern, const QVDbField* field) {
  QVDbDetailViewStyleImpl::setViewLabelPattern(this, data(this)->m_viewLabelPattern, pattern, field);
  return QVDB::eOk;
}

QVRxClass* QVDbDetailViewStyle::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDetailViewStyle::pseudoConstructor() { return new QVDbDetailViewStyle; }

// The parent's descriptor is an argument of the registration, so QVDbModelDocViewStyle has to be
// registered before this class.
void QVDbDetailViewStyle::rxInit() {
  newQVRxClass(kClassName, QVDbModelDocViewStyle::desc(), &QVDbDetailViewStyle::pseudoConstructor, kDwgVersion, 0,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The callback is ignored; both overloads register the same class.
void QVDbDetailViewStyle::rxInit(void (*)()) { rxInit(); }

// The descriptor is found by name first, so this belongs before any teardown of the class map
// itself.
void QVDbDetailViewStyle::rxUninit() { deleteQVRxClass(desc()); }
