// Local fragment definitions of blocks and their insertions.
#include "ACADRead/FragmentsCache.h"

#include "ACADRead/OpenForRead.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"

#include <QV/Ge/GeScale3d.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

#include <gmk/GkMatrix.h>
#include <gmk/Math.h>

#include <cmath>
#include <exception>

namespace {

// Compares identity, not content: both pointers are brought to the common base interface first, so
// that the raw addresses are comparable. Two empty pointers count as the same.
bool sameObject(const tvapi::IInsertionDefinitionPtr& a, const tvapi::IInsertionDefinitionPtr& b) {
  return tvapi::IAPIObjectPtr(a).get() == tvapi::IAPIObjectPtr(b).get();
}

}  // namespace

// Scales and angle match within Math::region, so rounding differences do not lead to a second
// definition. Signs count: scales 1 and -1 differ by 2, so a mirrored block gets a definition of
// its own.
bool CreateParms::operator==(const CreateParms& other) const {
  return blockId == other.blockId && std::fabs(sx - other.sx) < Math::region &&
         std::fabs(sy - other.sy) < Math::region && std::fabs(angle - other.angle) < Math::region;
}

// A scale near zero on either axis would flatten the block, so such a key is refused; negative
// scales pass.
bool CreateParms::IsValid() const {
  return blockId.isValid() && std::fabs(sx) > Math::region && std::fabs(sy) > Math::region;
}

FragmentParms& FragmentParms::operator=(const FragmentParms& other) {
  if (!sameObject(m_ptrFrg, other.m_ptrFrg))
    m_ptrFrg = other.m_ptrFrg;
  m_name = other.m_name;
  return *this;
}

// To be called before the first insertion: without the libtool taken from ifcGetData, Create
// refuses the block. A null ifcGetData leaves an earlier libtool in place.
void CFragmentsCache::Initialize(ACADIFC_GetData* ifcGetData, ACADIFC_AcadReading* acadReading) {
  m_ifcGetData = ifcGetData;
  m_acadReading = acadReading;
  if (ifcGetData)
    m_libtool = ifcGetData->GetLibtool();
}

void CFragmentsCache::Init() { m_cache.emplace_back(); }

void CFragmentsCache::Clear() {
  if (!m_cache.empty())
    m_cache.pop_back();
}

// Splits the reference into key and placement, then reuses a definition or makes one. TakeInto
// runs after Create has popped its own level, so the new definition lands in the level the
// reference belongs to.
tvapi::IAPIObjectPtr CFragmentsCache::CreateFrgInsert(const OdDbBlockReference& blockRef) {
  CLocalFragment frg;
  DefineFrg(blockRef, frg);
  if (!Find(frg.m_createParms, frg.m_frgParms)) {
    if (!Create(frg.m_createParms, frg.m_frgParms))
      return nullptr;
    TakeInto(frg);
  }
  return Insert(frg);
}

tvapi::IAPIObjectPtr CFragmentsCache::Insert(CLocalFragment& frg) {
  if (!frg.m_frgParms.m_ptrFrg)
    return nullptr;
  return tvapi::IAPIObjectPtr(LibFunc::LocalFragmentInsertion(frg.m_frgParms.m_ptrFrg, frg.m_insertParms.placement));
}

// Divides the reference's transform between definition and insertion. Outside any definition, on
// an unmirrored sheet and seen from the front, scale (2, 2) with rotation pi/2 gives key (1, 1,
// angle 0) and a placement of scale 2 at 90 degrees; scale (2, 3) gives key (2, 3, pi/2) and
// placement scale 1, since the placement has a single scale factor.
void CFragmentsCache::DefineFrg(const OdDbBlockReference& blockRef, CLocalFragment& frg) const {
  CreateParms& key = frg.m_createParms;
  LibFunc::PlacementProp& placement = frg.m_insertParms.placement;
  key.blockId = blockRef.blockTableRecord();
  const QVGeScale3d scale = blockRef.scaleFactors();
  const double sx = scale.sx, sy = scale.sy;
  bool nonUniform = std::fabs(std::fabs(sx) - std::fabs(sy)) > Math::region;
  key.sx = nonUniform ? std::fabs(sx) : 1.0;
  key.sy = nonUniform ? std::fabs(sy) : 1.0;
  const bool fromFront =
      m_acadReading && blockRef.normal().isCodirectionalTo(m_acadReading->ViewDirection(), QVGeContext::gTol);
  // Seen from the front, a negative x scale mirrors. Seen from behind, a positive one does, and a
  // negative one cancels the mirroring that the view brings.
  if ((sx < 0) == fromFront)
    key.sx = -key.sx;
  if (sy < 0)
    key.sy = -key.sy;
  if (m_insFr != 0 && m_libtool) {
    double alongX = 1.0, alongY = 1.0;
    m_libtool->ScaleWLT(alongX, true);
    m_libtool->ScaleWLT(alongY, false);
    nonUniform = nonUniform || std::fabs(alongX - alongY) > Math::region;
  }
  uint8_t flags = 0;
  if (m_libtool) {
    GkCartPoint3D base;
    m_libtool->ConvertPoint3D(blockRef.position(), base, true);
    placement.m_xBase = base.x;
    placement.m_yBase = base.y;
    GkMatrix3D current = m_libtool->CurrentMatrix();
    flags = current.Flags();
    // The mirror test below needs known flags, so an unknown set is replaced by what ResetFlag
    // returns.
    if (flags & GkMatrixFlags::kFlagsUnknown)
      flags = current.ResetFlag();
  }
  if (nonUniform) {
    key.angle = blockRef.rotation();
    placement.m_scale = 1.0;
  } else {
    placement.m_ang = blockRef.rotation() * Math::RADDEG;
    // Under a mirrored matrix rotation runs the other way, so 30 degrees goes in as -30.
    if (flags & GkMatrixFlags::kMirror)
      placement.m_ang = -placement.m_ang;
    placement.m_scale = std::fabs(sx);
  }
}

// Searches just the innermost level and takes the first match; frgParms stays untouched on a miss.
bool CFragmentsCache::Find(const CreateParms& createParms, FragmentParms& frgParms) const {
  if (m_cache.empty())
    return false;
  for (const CLocalFragment& frg : m_cache.back())
    if (frg.m_createParms == createParms) {
      frgParms = frg.m_frgParms;
      return true;
    }
  return false;
}

bool CFragmentsCache::Create(const CreateParms& createParms, FragmentParms& frgParms) {
  if (!createParms.IsValid() || !m_libtool)
    return false;
  // A block met again inside its own definition would be defined without end.
  if (m_defining.count(createParms.blockId) != 0)
    return false;
  OdDbObjectPtr blockObject = OpenForRead(createParms.blockId);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(blockObject.get());
  if (!block)
    return false;
  const OdString name = block->getName();
  tvapi::IInsertionDefinitionPtr definition = LibFunc::LocalFragmentDefinition(name.c_str());
  if (!definition)
    return false;
  tvapi::ITarvenDocumentPtr document{definition->GetDocument()};
  if (!document)
    return false;
  LibFunc::Doc2DDispatcher& dispatcher = LibFunc::Doc2DDispatcher::GetDocDisp();
  // From here on the members read go into the definition's document. The returns above come before
  // this switch and have nothing to undo; past this point ResetCurDoc has to be reached.
  dispatcher.AddCurDoc(document);
  OdDbDatabasePtr database = block->database();
  if (database && m_acadReading) {
    m_acadReading->InitTextStyle(*database);
    m_acadReading->SetToModelLayerTable();
    m_acadReading->InitTextStyle(*database);
  }
  OdDbObjectIteratorPtr it = block->newIterator(true, true, false);
  if (it) {
    CProgressManager* progress = CProgressManager::GetProgressManager();
    m_defining.insert(createParms.blockId);
    // The outermost definition sets the current matrix aside, so that the block is drawn in its
    // own coordinates; nested ones only raise the depth count.
    if (m_insFr++ == 0)
      m_libtool->SaveMtrAndDeleteIt();
    // A level for the blocks nested in this one; their definitions are dropped with it once the
    // members are read.
    m_cache.emplace_back();
    if (m_acadReading)
      m_acadReading->PushLineStyleTable();
    // The key's share of the transform goes into the definition's own geometry: the scales with
    // their signs, then the rotation if there is one.
    GkMatrix3D built;
    built.Scale(createParms.sx, createParms.sy, 1.0);
    if (createParms.angle != 0)
      built.Rotate(2, createParms.angle);
    m_libtool->AddMtrWLT(built);
    for (; !it->done(); it->step()) {
      const OdDbObjectId id = it->objectId();
      if (id.isValid() && m_acadReading) {
        OdDbObjectPtr member = OpenForRead(id);
        if (auto* entity = dynamic_cast<OdDbEntity*>(member.get())) {
          m_acadReading->ReadEntity(*entity, false, true, false);
          m_acadReading->MoveProgress();
        }
      }
      // Cancelling ends only the loop; the steps below still take back the matrix, the line style
      // table, the level and the recursion mark.
      if (progress && progress->IsCancel())
        break;
    }
    m_libtool->DelMtrWLT();
    if (m_acadReading)
      m_acadReading->PopLineStyleTable();
    m_cache.pop_back();
    if (--m_insFr == 0)
      m_libtool->RestoreMtrAfterSave();
    m_defining.erase(createParms.blockId);
  }
  dispatcher.DeletTmpObjs();
  const bool closed = LibFunc::CloseDocument(tvapi::IAPIObjectPtr(document), true);
  // The definition is handed out only when its document closed properly; otherwise frgParms stays
  // as it was and CreateFrgInsert caches nothing.
  if (closed) {
    frgParms.m_ptrFrg = definition;
    frgParms.m_name = name;
  }
  dispatcher.ResetCurDoc();
  return closed;
}

// Makes a level when none was pushed, so definitions are kept even without a call of Init.
void CFragmentsCache::TakeInto(const CLocalFragment& frg) {
  if (m_cache.empty())
    m_cache.emplace_back();
  m_cache.back().push_back(frg);
}
