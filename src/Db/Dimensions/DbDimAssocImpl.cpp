/*
 * Owns the point references of a dimension association, one per slot, and carries them through
 * DWG, DXF and XML. A filled slot is itself the association flag, so the flag word is derived from
 * the pointers and cannot drift from them. The writers put out that word and then the filled slots
 * in ascending order; the readers empty the slots and use the word to decide where each reference
 * belongs. In DXF a reference is spread over many groups, so that reader also tracks which one is
 * being filled.
 */
#include "Dimensions/DbDimAssocImpl.h"

#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbOSnapPointRef.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbDimAssoc";
constexpr wchar_t kXmlName[] = L"QvDbDimAssoc";
constexpr char kInvalidPointType[] = "Invalid point type";

// Serves the getters, which have no status to return; the setters report the same condition as
// eInvalidInput.
void checkIndex(int index) {
  if (index < 0 || index >= QVDbDimAssocImpl::kSlots)
    throw std::runtime_error(kInvalidPointType);
}

unsigned long long handleOf(const QVDbObjectId& id) { return static_cast<unsigned long long>(id.handle()); }

}  // namespace

QVDbDimAssocImpl::~QVDbDimAssocImpl() { clearSlots(); }

QVDbDimAssocImpl* QVDbDimAssocImpl::getImpl(const QVDbDimAssoc* assoc) {
  return dynamic_cast<QVDbDimAssocImpl*>(QVDbObjectImpl::getImpl(assoc));
}

// Resetting the pointers matters as much as deleting: the readers refill the slots afterwards, and
// the destructor runs this again.
void QVDbDimAssocImpl::clearSlots() {
  for (QVDbOSnapPointerRef*& ref : m_pointRefs) {
    delete ref;
    ref = nullptr;
  }
}

int QVDbDimAssocImpl::assocFlag() const {
  int flags = 0;
  for (int i = 0; i < kSlots; ++i)
    if (m_pointRefs[i] != nullptr)
      flags |= 1 << i;
  return flags;
}

bool QVDbDimAssocImpl::assocFlag(int index) const {
  checkIndex(index);
  return m_pointRefs[index] != nullptr;
}

QVDB::ErrorStatus QVDbDimAssocImpl::setAssocFlag(int index, bool value) {
  if (index < 0 || index >= kSlots)
    return QVDB::eInvalidInput;
  QVDbOSnapPointerRef*& slot = m_pointRefs[index];
  // Repeating a call changes nothing: an existing reference is kept on true, and an empty slot
  // stays empty on false.
  if (value && slot == nullptr) {
    slot = new QVDbOSnapPointerRef;
  } else if (!value && slot != nullptr) {
    // Pointers handed out earlier by pointRef for this slot are invalid from here on.
    delete slot;
    slot = nullptr;
  }
  return QVDB::eOk;
}

QVDbOSnapPointerRef* QVDbDimAssocImpl::pointRef(int index) const {
  checkIndex(index);
  return m_pointRefs[index];
}

QVDB::ErrorStatus QVDbDimAssocImpl::setPointRef(int index, QVDbOSnapPointerRef* ref) {
  if (index < 0 || index >= kSlots)
    return QVDB::eInvalidInput;
  // One reference in two slots would be destroyed twice.
  for (int i = 0; i < kSlots; ++i)
    if (i != index && ref != nullptr && m_pointRefs[i] == ref)
      return QVDB::eInvalidInput;
  // Setting the pointer a slot already holds must not delete it, or the slot would keep a dead
  // object. Passing null for a filled slot deletes its reference and leaves the slot empty.
  if (m_pointRefs[index] != ref)
    delete m_pointRefs[index];
  m_pointRefs[index] = ref;
  return QVDB::eOk;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbDimAssocImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Done only after the base has been read, so a failure there leaves the old references intact.
  clearSlots();
  // Tells which references follow, as the stream does not number them. With flags 5 the first one
  // goes to slot 0 and the second to slot 2.
  const int flags = filer->ReadInt32();
  m_transSpatial = filer->ReadBool();
  m_rotatedDimType = filer->ReadUInt8();
  m_dimId = filer->ReadSoftPointerId();
  for (int i = 0; i < kSlots; ++i) {
    if ((flags & (1 << i)) == 0)
      continue;
    // The slot owns the reference before it is read, so one that fails halfway is still freed by
    // clearSlots.
    m_pointRefs[i] = new QVDbOSnapPointerRef;
    const QVDB::ErrorStatus read = m_pointRefs[i]->dwgInFields(filer);
    if (read != QVDB::eOk)
      return read;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimAssocImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Goes out ahead of the references, because dwgInFields needs it to place them.
  filer->WriteInt32(assocFlag());
  filer->WriteBool(m_transSpatial);
  filer->WriteUInt8(m_rotatedDimType);
  filer->WriteSoftPointerId(m_dimId);
  for (const QVDbOSnapPointerRef* ref : m_pointRefs)
    if (ref != nullptr)
      ref->dwgOutFields(filer);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbDimAssocImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the section the call succeeds and the present references stay, as the slots are
  // cleared only afterwards.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  clearSlots();
  // The reference that receives data groups; null while none is open. lastSlot remembers the slot
  // filled last, so that the search for the next one moves only upward.
  QVDbOSnapPointerRef* current = nullptr;
  int lastSlot = -1;
  // Stays 0 until group 90 arrives, so a reference that came before it would find no slot and be
  // skipped.
  unsigned flags = 0;
  // Groups of a reference that was left out are skipped up to the next one.
  bool skipping = false;
  // Logs the problem with this object's handle; reading goes on with the next group.
  const auto warn = [this](const char* what) {
    Log::Get("core")->warn(QVDB::DbMessages::kDimAssocGroupsSkippedLog, handleOf(objectId()), what);
  };
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1: {
        const QVDB::String name = filer->ReadString();
        if (name != QVDbOSnapPointerRef::s_OSnapPointerRefStr) {
          warn("a reference of another class");
          current = nullptr;
          skipping = true;
          break;
        }
        // Group 75 has hung an empty reference on the current one, so this class name opens that
        // nested reference and uses no slot.
        if (current != nullptr && current->getLastPointerRef() != nullptr) {
          current = current->getLastPointerRef();
          break;
        }
        // Finds the next set flag above lastSlot. With flags 6, the first name passes slot 0 and
        // takes 1, the second takes 2, and a third runs to kSlots and is skipped with a warning.
        int slot = lastSlot + 1;
        while (slot < kSlots && (flags & (1u << slot)) == 0)
          ++slot;
        if (slot >= kSlots) {
          warn("a reference beyond the association flags");
          current = nullptr;
          skipping = true;
          break;
        }
        m_pointRefs[slot] = new QVDbOSnapPointerRef;
        current = m_pointRefs[slot];
        lastSlot = slot;
        skipping = false;
        break;
      }
      case 70:
        m_transSpatial = filer->ReadInt16() != 0;
        break;
      case 71:
        // Keeps the low byte: 258 becomes 2 and -1 becomes 255.
        m_rotatedDimType = static_cast<std::uint8_t>(filer->ReadInt16() & 0xFF);
        break;
      case 90:
        flags = filer->ReadUInt32();
        break;
      case 330:
        m_dimId = filer->ReadObjectId();
        break;
      default:
        // Data with no open reference is dropped. The warning is given once; setting skipping
        // silences it for the groups that follow.
        if (current == nullptr) {
          if (!skipping) {
            warn("a reference's data before its class name");
            skipping = true;
          }
          break;
        }
        switch (code) {
          case 10: {
            QVGePoint3d point;
            filer->ReadPoint3d(point);
            current->setPoint(point);
            break;
          }
          case 40:
            current->setNearSnapPointParam(filer->ReadDouble());
            break;
          case 72:
            current->setOSnapMode(static_cast<QVDbPointRef::OSnapMode>(filer->ReadInt16()));
            break;
          case 73:
            current->getMainEntity()->setSubentType(filer->ReadInt16());
            break;
          case 74:
            current->getIntersectEntity()->setSubentType(filer->ReadInt16());
            break;
          case 75:
            // The value is read before the chain is tested, so the group is consumed either way.
            // Zero means no nested reference, and an existing one is not replaced.
            if (filer->ReadInt16() != 0 && current->getLastPointerRef() == nullptr) {
              // The chain's end: the next group 1 fills it.
              QVDbOSnapPointerRef* end = current;
              while (end->getLastPointerRef() != nullptr)
                end = end->getLastPointerRef();
              end->setLastPointRef(new QVDbOSnapPointerRef);
            }
            break;
          case 91:
            current->getMainEntity()->setIndex(filer->ReadInt32());
            break;
          case 92:
            current->getIntersectEntity()->setIndex(filer->ReadInt32());
            break;
          case 301:
            // Groups 301, 302, 331 and 332 may repeat; each one appends, so the lists keep the
            // file's order.
            current->getMainEntity()->getXRefHandles().push_back(QVDbHandle(filer->ReadString()));
            break;
          case 302:
            current->getIntersectEntity()->getXRefHandles().push_back(QVDbHandle(filer->ReadString()));
            break;
          case 331:
            current->getMainEntity()->getObjectsIds().push_back(filer->ReadObjectId());
            break;
          case 332:
            current->getIntersectEntity()->getObjectsIds().push_back(filer->ReadObjectId());
            break;
          default:
            break;
        }
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimAssocImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteObjectId(330, m_dimId);
  // Has to precede the references, since dxfInFields places each of them by these flags.
  filer->WriteInt32(90, assocFlag());
  filer->WriteInt16(70, m_transSpatial ? 1 : 0);
  filer->WriteInt16(71, static_cast<short>(m_rotatedDimType));
  // Ascending slot order is what lets the reader match references to flag bits without a slot
  // number.
  for (const QVDbOSnapPointerRef* ref : m_pointRefs)
    if (ref != nullptr)
      ref->dxfOutFields(filer);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbDimAssocImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  std::int32_t flags = assocFlag();
  filer.WriteInt32(flags, L"AssociativityFlag", -1, false);
  bool transSpatial = m_transSpatial;
  filer.WriteBool(transSpatial, L"TransSpace", -1, false);
  std::uint8_t rotated = m_rotatedDimType;
  filer.WriteUInt8(rotated, L"RotatedDimType", -1, false);
  QVDbObjectId dimension = m_dimId;
  QVDB::WriteXmlDump(filer, dimension, L"DimensionId", -1);
  // Only filled slots are dumped; the bits of AssociativityFlag show which slots they are.
  for (QVDbOSnapPointerRef* ref : m_pointRefs)
    if (ref != nullptr)
      ref->WriteXmlDump(filer);
}
