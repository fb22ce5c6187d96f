// The export's item tree: everything of a Tarven document that becomes
// drawing content is an item that begins, writes and ends into a block of
// the new drawing, and reaches the document's tables through the four
// containers.
#pragma once

#include "ExpParam/ExpLACParam.h"
#include "ExpParam/ExpSymbolsMapHolder.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <utility>
#include <vector>

class ExpSettingsBase;
class MdViewObj;
class MdAbstractView;

class IStyleContainer {
 public:
  enum dim_arrow_t {
    none = 0,
    inside = 1,
    outside = 2,
    ticktail = 3,
    auxdot = 4,
    closed_inside = 5,
    closed_outside = 6,
    open_inside = 7,
    open_outside = 8,
    rightangle_inside = 9,
    rightangle_outside = 10,
    dot = 11,
    smalldot = 12,
    // The block made from terminator 128.
    dimNotchTailLeft = 13,
  };
  virtual OdDbObjectId AddLineStyle(OdDbDatabasePtr& pDb, int curveStyleNumber) = 0;
  virtual bool AddTextStyle() = 0;
  virtual bool RemoveTextStyle() = 0;
  virtual OdDbObjectId getArrow(dim_arrow_t arrowId) = 0;

 protected:
  virtual ~IStyleContainer() = default;
};

class ILayerContainer {
 public:
  virtual OdDbObjectId GetLayer(const std::pair<int, int>& viewAndLayer, ExpLACParam::ObjLAC kind) = 0;
  virtual OdDbObjectId GetLayer(ExpLACParam::ObjLAC kind) = 0;

 protected:
  virtual ~ILayerContainer() = default;
};

class ISymbolContainer {
 public:
  virtual const ExpSymbolsMapHolder::map_t& GetSymbolMap() const = 0;
  virtual const ExpSymbolsMapHolder::map_ttf_t& GetSymbolMapTTF() const = 0;

 protected:
  virtual ~ISymbolContainer() = default;
};

class ISettingsContainer {
 public:
  virtual ExpSettingsBase* GetSettings() = 0;
  virtual const ExpSettingsBase* GetSettings() const = 0;

 protected:
  virtual ~ISettingsContainer() = default;
};

class ExpWritableItem {
 public:
  ExpWritableItem(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                  ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer)
      : m_pStyleContainer(pStyleContainer),
        m_pLayerContainer(pLayerContainer),
        m_pSymbolContainer(pSymbolContainer),
        m_pSettingsContainer(pSettingsContainer) {}
  ExpWritableItem(const ExpWritableItem&) = delete;
  ExpWritableItem& operator=(const ExpWritableItem&) = delete;
  virtual ~ExpWritableItem() = default;

  // Begin, write, end; a false step stops the item there.
  virtual bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock);
  virtual bool IsValid() const = 0;
  virtual bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) = 0;
  virtual bool EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) = 0;
  virtual bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) = 0;

 protected:
  IStyleContainer* m_pStyleContainer;
  ILayerContainer* m_pLayerContainer;
  ISymbolContainer* m_pSymbolContainer;
  ISettingsContainer* m_pSettingsContainer;
};

class ExpEntityItem {
 public:
  ExpEntityItem(bool inner, bool useViewBreaker) : m_bUseViewBreaker(useViewBreaker), m_bInner(inner) {}
  void SetUseViewBreaker(bool use) { m_bUseViewBreaker = use; }
  bool GetUseViewBreaker() const { return m_bUseViewBreaker; }

 protected:
  bool m_bUseViewBreaker;
  const bool m_bInner;
};

class ExpEntityItemBase : public ExpWritableItem, public ExpEntityItem {
 public:
  enum ExpobjState { st_none = 0, st_decompResult = 1, st_inViewWithBreak = 2 };

  ExpEntityItemBase(IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                    ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer, bool inner)
      : ExpWritableItem(pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer),
        ExpEntityItem(inner, true) {}

  virtual void SetExpObjState(ExpobjState state) { m_objState = state; }
  ExpobjState GetExpObjState() const { return m_objState; }

 protected:
  ExpobjState m_objState = st_none;
};

template <class T>
class ExpHolder {
 public:
  ExpHolder() = default;
  explicit ExpHolder(T obj) : m_obj(std::move(obj)) {}
  ~ExpHolder() { m_obj = T(); }
  const T& Object() const { return m_obj; }

 protected:
  T m_obj;
};

// An item with children: a view's objects, or a document's views.
class ExpComplexItem : public ExpWritableItem, public ExpHolder<tvapi::ITarvenAPIObjectPtr> {
 public:
  ExpComplexItem(const tvapi::ITarvenAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                 ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                 ISettingsContainer* pSettingsContainer);
  ~ExpComplexItem() override;

  bool IsValid() const override { return bool(m_obj); }
  virtual tvapi::IAPIObjectPtr MoveIterator();
  virtual tvapi::IAPIObjectPtr ResetIterator();

 protected:
  void Init();

  std::vector<tvapi::ITarvenAPIObjectPtr> m_items;
  std::vector<tvapi::ITarvenAPIObjectPtr>::iterator m_iter;
  // Past the end or at a null entry: MoveIterator keeps answering null.
  bool m_bIterEnded = true;
};

// A colour imposed on an item: undefined, by block, or 0x00BBGGRR.
struct ExpColor {
  explicit ExpColor(bool byBlock) : m_bUndef(!byBlock), m_bByBlock(byBlock) {}
  explicit ExpColor(int color) : m_crColor(uint32_t(color)) {}

  uint32_t m_crColor = 0;
  bool m_bUndef = false;
  bool m_bByBlock = false;
};

namespace ExpObjectTool {
enum coord_t { view_coord = 0, sheet_coord = 1, parent_coord = 2 };

// The coordinate kind a decomposition is asked in.
tvapi::tvDrawingObjectParamTypeEnum ParamTypeOf(coord_t parentType);
tvapi::IDrawingGroupPtr DecomposeObj(const tvapi::ITarvenAPIObjectPtr& obj, int level, double arrow,
                                      coord_t parentType);
std::pair<int, int> GetObjectViewLayerPair(const tvapi::IDrawingObjectPtr& obj);
std::pair<int, int> GetObjectViewLayerPair(const MdViewObj* obj);
}  // namespace ExpObjectTool

MdViewObj* TarvenObject_castBase(const tvapi::ITarvenAPIObjectPtr& obj);
// The host's own object of that kind behind an API object, or null.
template <class T>
T* TarvenObject_cast(const tvapi::ITarvenAPIObjectPtr& obj) {
  return dynamic_cast<T*>(TarvenObject_castBase(obj));
}
MdAbstractView* GetObjectViewBase(const tvapi::ITarvenAPIObjectPtr& obj);

// Switches a drawing object's parameters to sheet coordinates (or the kind
// given) while it is written, and back to its old kind afterwards.
class TVAPIPtrCSWarper {
 public:
  explicit TVAPIPtrCSWarper(const tvapi::IAPIObjectPtr& obj);
  TVAPIPtrCSWarper(const tvapi::IAPIObjectPtr& obj, tvapi::tvDrawingObjectParamTypeEnum paramType);
  ~TVAPIPtrCSWarper();
  TVAPIPtrCSWarper(const TVAPIPtrCSWarper&) = delete;
  TVAPIPtrCSWarper& operator=(const TVAPIPtrCSWarper&) = delete;

 private:
  tvapi::tvDrawingObjectParamTypeEnum m_paramTypeOld = tvapi::tvLocalCSAllParam;
  const tvapi::tvDrawingObjectParamTypeEnum m_paramType;
  tvapi::IDrawingObjectPtr m_ptrDrObj;
};
