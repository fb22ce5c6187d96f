// The drawing reader's two faces: the reading interface the converter and
// the entity converters drive, and the data interface they ask for styles,
// layers and fonts.
#pragma once

#include "ACADRead/ifc/IUnknow.h"

#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbObjectId.h>
#include <QV/Wrapper/OdString.h>

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <string>

class ImpServiceWraper;
class ACADIFC_Tuning;
struct LStylesAcadAndT5;
class SLWrapperLT;
class WsStyleDefinitionContainer;
struct TextStyle;
struct sLayout;
class OdDbViewport;
class CFragmentsCache;

// The parameters of one block reference being converted.
struct ParamByBlock {
  uint32_t rgbColor = 0xFFFFFFFF;
  uint32_t rgbColorByLayer = 0xFFFFFFFF;
  // Millimetres, never 0 or less.
  double lineWeight = 0.18;
  OdDbObjectId lineType;
  OdString blockLayerName;
  OdDbObjectId blockLayerId;
};

// A user hatch style a read made: its number and the lines it was given,
// kept under the document and what it was made of.
struct MadeHatchStyle {
  int32_t number = 0;
  std::vector<double> lines;
};
using MadeHatchStyles = std::map<std::string, MadeHatchStyle>;

class ACADIFC_AcadReading : public ACADIFC_Unknow {
 public:
  virtual bool ReadBlocks(OdDbDatabase& database) = 0;
  virtual bool ReadAcadFileTo2D(const std::wstring& input, const std::wstring& target, ACADIFC_Tuning& tuning,
                                WsStyleDefinitionContainer* styles, bool recover) = 0;
  virtual bool ReadAcadFileTo3D(const std::wstring& input, const std::wstring& target, bool recover) = 0;
  virtual tvapi::IAPIObjectPtr ReadEntity(const OdDbObjectId& id, bool necessarily, bool transform) = 0;
  virtual tvapi::IAPIObjectPtr ReadEntity(OdDbEntity& ent, bool necessarily, bool transform,
                                          bool intersectViewportBoundary) = 0;
  virtual void SetLayerForObject(const tvapi::IAPIObjectPtr& object, const OdString& layerName) = 0;
  // One record for every layout of the tab-ordered list that opens, all to
  // be read, numbered by their place in that list.
  virtual void GetLayouts(OdDbDatabase& database, std::vector<sLayout>& layouts) const = 0;
  // Whether the viewport converter should convert the viewport: on, with
  // extents clear of the origin and inside the current layout's extents.
  virtual bool IsValidViewport(const OdDbViewport& viewport) = 0;
  virtual double GetCurrentLayoutShift() = 0;
  virtual QVGeExtents3d& GetCurrentBlockForLayerExt() = 0;
  virtual bool IsCanceled() = 0;
  virtual void SetCanceled(bool cancel) = 0;
  virtual void MoveProgress() = 0;
  virtual void SetParamsByBlock(const OdDbEntity& reference) = 0;
  virtual void RestoreParamsByBlock() = 0;
  virtual void SetInsideBlock(bool inside) = 0;
  virtual bool IsInsideBlock() = 0;
  virtual ParamByBlock* GetParamByCurrentBlock() = 0;
  virtual OdString GetFirstOwnerBlocklayerName() = 0;
  virtual void AddDependObj(const OdDbObjectId& id) = 0;
  virtual void ResetLineTypes() = 0;
  virtual OdString GetFirstBlockLayerName() = 0;
  virtual QVGeVector3d ViewDirection() = 0;
  virtual void SetViewDirection(const QVGeVector3d& direction) = 0;
  virtual OdDbDatabasePtr ReadFile(const std::wstring& input, bool recover) = 0;
  virtual OdDbDatabasePtr ReadFile(tvapi::WindowHandle parent, const std::wstring& input, bool recover) = 0;
  virtual OdDbObjectId GetCurrentViewportId() const = 0;
  virtual OdDbObjectId SetCurrentViewportId(const OdDbObjectId& id) = 0;
  virtual void InitLayerTable(const OdDbDatabase& database) = 0;
  virtual void SetToModelLayerTable() const = 0;
  virtual void InitTextStyle(OdDbDatabase& database) = 0;
  virtual void PushLineStyleTable() = 0;
  // The line types of the drawing's layouts become the tuning's line-style
  // map.
  virtual void ScanLineTypes(OdDbDatabase* database, ACADIFC_Tuning& tuning) = 0;
  // The entity's converter's answer; false without one.
  virtual bool ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) = 0;
  virtual void PopLineStyleTable() = 0;
  // The cache of local fragments while blocks become fragment insertions;
  // null otherwise.
  virtual CFragmentsCache* GetFragmentsCache() { return nullptr; }

 protected:
  ~ACADIFC_AcadReading() = default;
};

class ACADIFC_GetData : public ACADIFC_Unknow {
 public:
  // The null style id while the line-style stack is empty.
  virtual WsStyleId GetId(const OdDbObjectId& lineType, int color, double lineTypeScale, double thickness,
                          bool& libtoolStyle) = 0;
  virtual int GetLayerNumber(const OdString& layerName) = 0;
  // The Tarven text style for the record, found or made; -1 when texts keep
  // Tarven's own styles or none can be made.
  virtual int GetNumTextStyle(const TextStyle& textStyle) = 0;
  virtual std::wstring GetTextFont() = 0;
  virtual std::wstring GetDimTextFont() = 0;
  virtual std::wstring GetToleranceTextFont() = 0;
  virtual SLWrapperLT* GetLibtool() = 0;
  virtual std::wstring GetDeviationFormat() = 0;
  virtual std::wstring GetValDimensionFormat() = 0;
  virtual uint32_t GetThinSysLineColor() const = 0;
  virtual double GetThinSysLinePaperWith() const = 0;
  virtual int GetThinSysLineScreenWith() const = 0;
  // The local fragment drawing shape `index` of the SHX file, made once per
  // file, shape and line style; empty when it cannot be had. filePath may
  // come back as the path actually used. A source without shape files has
  // none.
  virtual tvapi::IInsertionDefinitionPtr GetShapeFragmentByIndex(std::wstring& filePath, const WsStyleId& id,
                                                                 int index) {
    (void)filePath;
    (void)id;
    (void)index;
    return nullptr;
  }
  // The hatch styles this read made, so that hatches of one pattern share
  // one: a document holds only so many. Null where none are shared.
  virtual MadeHatchStyles* GetMadeHatchStyles() { return nullptr; }

 protected:
  ~ACADIFC_GetData() = default;
};

// Creates a reader over the services and hands out its reading interface
// with a count of 1; false with a null out.
bool CreateInterfaceReadACAD(ACADIFC_AcadReading** out, ImpServiceWraper& services);
