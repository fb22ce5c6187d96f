/*
 * Forwards nearly all iterator calls to the QVXDataIteratorImpl it owns, whose class decides the
 * string format. What it adds is the registration in the runtime class system and dxfInItem, which
 * turns one DXF group into one stored value. Setters work on the value at the current position and
 * stay there, while next, readItem, writeItem and the DXF and XML item calls move on. A caller of
 * the single setters therefore calls next after each, or the following setter replaces the value
 * just written.
 */
#include <QV/Db/XDataIterator.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/SymbolUtilities.h>

#include "Objects/XDataIteratorImpl.h"

#include <stdexcept>

namespace {

// The registry key: rxInit registers the class under it, and desc looks it up again on each call.
constexpr wchar_t kClassName[] = L"QVXDataIterator";

// A null handle answers both a missing database and a lookup that ends in logic_error, so
// dxfInItem still stores an item for a layer it cannot resolve.
QVDbHandle layerHandle(QVDbDatabase* db, const QVDB::String& name) {
  if (db == nullptr)
    return QVDbHandle();
  try {
    return QVSymbolUtilities::getLayerId(name, db).handle();
  } catch (const std::logic_error&) {
    return QVDbHandle();
  }
}

}  // namespace

// Starts with the pre-R2007 implementation, which needs init to give it a buffer before values are
// read or written.
QVXDataIterator::QVXDataIterator() : m_pImpl(new QVXDataIteratorImpl) {}

// Takes ownership: the destructor deletes `impl`, so it must come from new and belong to no other
// iterator.
QVXDataIterator::QVXDataIterator(QVXDataIteratorImpl* impl) : m_pImpl(impl) {}

QVXDataIterator::~QVXDataIterator() { delete m_pImpl; }

// Asks in a fixed order: the class itself, then an extension attached to the class, then the base.
// With no class descriptor the answer is null and the base is not asked.
QVRxObject* QVXDataIterator::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVXDataIterator*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVXDataIterator::isA() const { return desc(); }

// A successful read has already moved to the next value, so a loop over readItem must not call
// next as well.
resbuf* QVXDataIterator::readItem(QVRxObject* db) { return m_pImpl->readItem(db); }

void QVXDataIterator::writeItem(const resbuf* rb, QVRxObject* db) { m_pImpl->writeItem(rb, db); }

void QVXDataIterator::start() { m_pImpl->start(); }
void QVXDataIterator::next() { m_pImpl->next(); }
bool QVXDataIterator::done() const { return m_pImpl->done(); }
bool QVXDataIterator::atEndOfApp() const { return m_pImpl->atEndOfApp(); }
unsigned QVXDataIterator::position() const { return m_pImpl->position(); }
// Positions are byte offsets into the buffer, not value counts. A new one has to be the start of a
// value, because the group code is read from there.
void QVXDataIterator::setPosition(unsigned pos) { m_pImpl->setPosition(pos); }
int QVXDataIterator::curRestype() const { return m_pImpl->curRestype(); }

// The caller picks the getter that suits curRestype; the getters of QVXDataIteratorImpl do not
// compare the stored code with the type they read.
QVDB::String QVXDataIterator::getString() { return m_pImpl->getString(); }
bool QVXDataIterator::getBool() { return m_pImpl->getBool(); }
signed char QVXDataIterator::getInt8() { return m_pImpl->getInt8(); }
short QVXDataIterator::getInt16() { return m_pImpl->getInt16(); }
int QVXDataIterator::getInt32() { return m_pImpl->getInt32(); }
long QVXDataIterator::getInt64() { return m_pImpl->getInt64(); }
double QVXDataIterator::getDouble() { return m_pImpl->getDouble(); }
double QVXDataIterator::getAngle() { return m_pImpl->getAngle(); }
void QVXDataIterator::getPoint3d(QVGePoint3d& point) { m_pImpl->getPoint3d(point); }
QVDbHandle QVXDataIterator::getHandle() { return m_pImpl->getHandle(); }

// Past the last value a setter appends; before it, the current value is replaced, its group code
// included, and the bytes behind it move if the size differs.
void QVXDataIterator::setString(int code, const QVDB::String& text) { m_pImpl->setString(code, text); }
void QVXDataIterator::setBool(int code, bool value) { m_pImpl->setBool(code, value); }
void QVXDataIterator::setInt8(int code, signed char value) { m_pImpl->setInt8(code, value); }
void QVXDataIterator::setInt16(int code, short value) { m_pImpl->setInt16(code, value); }
void QVXDataIterator::setInt32(int code, int value) { m_pImpl->setInt32(code, value); }
void QVXDataIterator::setInt64(int code, long value) { m_pImpl->setInt64(code, value); }
void QVXDataIterator::setDouble(int code, double value) { m_pImpl->setDouble(code, value); }
void QVXDataIterator::setAngle(int code, double value) { m_pImpl->setAngle(code, value); }
void QVXDataIterator::setPoint3d(int code, const QVGePoint3d& point) { m_pImpl->setPoint3d(code, point); }
void QVXDataIterator::setBinaryChunk(int code, const QVDB::BinaryData& bytes) { m_pImpl->setBinaryChunk(code, bytes); }
void QVXDataIterator::setHandle(int code, const QVDbHandle& handle) { m_pImpl->setHandle(code, handle); }

// False means that nothing was stored and the position is unchanged. The group code has been taken
// from the filer by then, so the caller cannot ask for it again with another nextItem.
bool QVXDataIterator::dxfInItem(QVDbDxfFiler* filer) {
  const int code = filer->nextItem();
  // Extended data uses group codes from 1000 up; a lower one belongs to what follows it.
  if (code < 1000)
    return false;
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
      m_pImpl->setString(code, filer->ReadString());
      break;
    case QVDxfCode::Bool:
      m_pImpl->setBool(code, filer->ReadBool());
      break;
    case QVDxfCode::Integer8:
      m_pImpl->setInt8(code, filer->ReadInt8());
      break;
    case QVDxfCode::Integer16:
      m_pImpl->setInt16(code, filer->ReadInt16());
      break;
    case QVDxfCode::Integer32:
      m_pImpl->setInt32(code, filer->ReadInt32());
      break;
    case QVDxfCode::Double:
      m_pImpl->setDouble(code, filer->ReadDouble());
      break;
    case QVDxfCode::Angle:
      m_pImpl->setAngle(code, filer->ReadAngle());
      break;
    case QVDxfCode::Point: {
      QVGePoint3d point;
      filer->ReadPoint3d(point);
      m_pImpl->setPoint3d(code, point);
      break;
    }
    case QVDxfCode::BinaryChunk: {
      QVDB::BinaryData bytes;
      filer->ReadBinaryChunk(bytes);
      m_pImpl->setBinaryChunk(code, bytes);
      break;
    }
    // DXF gives the layer's name, but the item keeps the handle of its record; dxfOutItem turns it
    // back into a name.
    case QVDxfCode::LayerName:
      m_pImpl->setHandle(code, layerHandle(filer->database(), filer->ReadString()));
      break;
    case QVDxfCode::Handle:
      m_pImpl->setHandle(code, filer->ReadHandle());
      break;
    case QVDxfCode::Integer64:
      m_pImpl->setInt64(code, filer->ReadInt64());
      break;
    default:
      // The logic_error of a type without a case becomes a plain false, so the caller can stop
      // reading without handling an exception.
      try {
        QV_FATAL();
      } catch (const std::logic_error&) {
        return false;
      }
  }
  // Steps past the value just written, so the next call appends behind it instead of replacing it.
  m_pImpl->next();
  return true;
}

bool QVXDataIterator::dxfOutItem(QVDbDxfFiler* filer) { return m_pImpl->dxfOutItem(filer); }

bool QVXDataIterator::xmlOutItem(IQVXmlDBFiler& filer, QVDbDatabase* db) { return m_pImpl->xmlOutItem(filer, db); }

void QVXDataIterator::seek(int, bool) { QV_NOT_IMPLEMENTED("seek"); }
void QVXDataIterator::seek(int, const wchar_t*, bool) { QV_NOT_IMPLEMENTED("seek"); }
void QVXDataIterator::getBinaryChunk(QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("getBinaryChunk"); }
void QVXDataIterator::cut(unsigned, unsigned) { QV_NOT_IMPLEMENTED("cut"); }

QVRxClass* QVXDataIterator::desc() { return dwgClassMapDesc(kClassName); }

// Creating an iterator through its class descriptor ends in this exception; iterators are made
// with the constructors above.
QVRxObject* QVXDataIterator::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kXDataIteratorPseudoConstructor);
}

// Has to run before desc, isA or queryX can find the class by its name.
void QVXDataIterator::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVXDataIterator::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVXDataIterator::rxUninit() { deleteQVRxClass(desc()); }
