// Blocks as local fragments of the target document: one definition per
// block and key (the scale and rotation it holds), inserted as often as it
// is referenced. Levels: a definition under way sees only what was defined
// inside it.
#pragma once

#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdString.h>

#include <tvapi/tvapi.h>

#include <set>
#include <vector>

class ACADIFC_AcadReading;
class ACADIFC_GetData;
class OdDbBlockReference;
class SLWrapperLT;

// The key of a definition.
struct CreateParms {
  OdDbObjectId blockId;
  // With mirroring signs.
  double sx = 1.0;
  double sy = 1.0;
  // Radians; 0 unless the scale is non-uniform.
  double angle = 0.0;

  bool operator==(const CreateParms& other) const;
  bool IsValid() const;
};

struct InsertParms {
  LibFunc::PlacementProp placement;
};

// A made definition and its name.
struct FragmentParms {
  FragmentParms() = default;
  FragmentParms(const FragmentParms& other) = default;
  // Keeps the held definition when both hold the same one.
  FragmentParms& operator=(const FragmentParms& other);

  tvapi::IInsertionDefinitionPtr m_ptrFrg;
  OdString m_name;
};

struct CLocalFragment {
  CreateParms m_createParms;
  InsertParms m_insertParms;
  FragmentParms m_frgParms;
};

class CFragmentsCache {
 public:
  CFragmentsCache() = default;
  CFragmentsCache(const CFragmentsCache&) = delete;
  CFragmentsCache& operator=(const CFragmentsCache&) = delete;

  void Initialize(ACADIFC_GetData* ifcGetData, ACADIFC_AcadReading* acadReading);
  // Pushes the outermost level.
  void Init();
  // Pops the innermost level.
  void Clear();

  // The insertion made for the reference; empty when its block cannot be
  // defined (and then nothing is cached).
  tvapi::IAPIObjectPtr CreateFrgInsert(const OdDbBlockReference& blockRef);
  tvapi::IAPIObjectPtr Insert(CLocalFragment& frg);
  void DefineFrg(const OdDbBlockReference& blockRef, CLocalFragment& frg) const;
  bool Find(const CreateParms& createParms, FragmentParms& frgParms) const;
  // False also for a block already being defined: a block that holds
  // itself, directly or not, is defined once, without its own insertion.
  bool Create(const CreateParms& createParms, FragmentParms& frgParms);
  void TakeInto(const CLocalFragment& frg);

  std::size_t Levels() const { return m_cache.size(); }
  // The definitions of the innermost level, in the order made.
  const std::vector<CLocalFragment>* Innermost() const { return m_cache.empty() ? nullptr : &m_cache.back(); }

 private:
  std::vector<std::vector<CLocalFragment>> m_cache;
  ACADIFC_GetData* m_ifcGetData = nullptr;
  ACADIFC_AcadReading* m_acadReading = nullptr;
  SLWrapperLT* m_libtool = nullptr;
  unsigned m_insFr = 0;
  // The blocks whose definitions are under way.
  std::set<OdDbObjectId> m_defining;
};
