// The dimension converters' shared part: the choice between a Tarven
// dimension, one whose text comes from the block the file stores, and the
// macro of that block; the nominal text and the texts of the block.
#include "ACADRead/acadObj2.h"

#include "ACADRead/LUtils.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/CnvTextStyle.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdError.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kUndefined = -1e30;

}  // namespace

void OdDbDimension_Dumper::Init() {
  m_textPos = aligned_with_line;
  m_blockDimId = OdDbObjectId();
  m_pntTextPosition = GkCartPoint3D();
  dimLine1Point = GkCartPoint3D();
  dimLine2Point = GkCartPoint3D();
  m_strDimText.clear();
  m_dTextHeight = kUndefined;
  m_bDimTextInBlock = false;
  m_bSwapArrows = false;
  m_measurement = -1.0;
  m_recomputeMeasurement = -1.0;
  m_treatMethod = tuning ? tuning->GetImportTypeObject(ot_dimensionObj) : imp_asObject;
}

tvapi::IDrawingObjectPtr OdDbDimension_Dumper::CreateTarvenDimension(const OdDbDimension&) {
  return tvapi::IDrawingObjectPtr();
}

tvapi::IAPIObjectPtr OdDbDimension_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  auto* dim = dynamic_cast<OdDbDimension*>(&ent);
  if (!dim || !tuning)
    return OdDbEntity_Dumper::SetToModel(ent, transform);
  tvapi::IAPIObjectPtr result;
  Init();
  // The wrapper is known once prepared.
  const bool prepared = PrepareSetToModel(ent, QVGeVector3d(0, 0, 1)) && libtool;
  // A facade answer ends this dimension's conversion, never the walk.
  try {
    if (prepared && !dim->isConstraintDynamic()) {
      record(ent, transform, false);
      dim->getDimstyleData(&m_dimStyle);
      m_treatMethod = tuning->GetImportTypeObject(ot_dimensionObj);
      if (m_treatMethod == imp_asMacro) {
        result = CreateDimensionMacro(*dim);
      } else {
        m_pntTextPosition = libtool->ConvertPoint3D(dim->textPosition(), true);
        m_strDimText = dim->dimensionText().c_str();
        m_measurement = dim->getMeasurement();
        m_blockDimId = dim->dimBlockId();
        m_treatMethod = DetermineTreatMethod(*dim);
        m_dim = CreateTarvenDimension(*dim);
        result = m_dim ? tvapi::IAPIObjectPtr(m_dim) : tvapi::IAPIObjectPtr();
        if (result && m_dim)
          m_dim->Update();
        else
          result = CreateDimensionMacro(*dim);
      }
    }
  } catch (const OdError&) {
    result = tvapi::IAPIObjectPtr();
  }
  m_treatMethod = tuning->GetImportTypeObject(ot_dimensionObj);
  EndSetToModel(result, ent, true);
  return result;
}

ImportObjType OdDbDimension_Dumper::DetermineTreatMethod(const OdDbDimension& dim) {
  ImportObjType method = tuning ? tuning->GetImportTypeObject(ot_dimensionObj) : imp_asObject;
  if (m_measurement == -1.0)
    m_recomputeMeasurement = RecomputeMeasurement(dim);
  const OdString post = dim.dimpost();
  const OdString apost = dim.dimapost();
  const bool tol = dim.dimtol();
  if (method != imp_asObject || !post.isEmpty() || !apost.isEmpty() || m_measurement != -1.0 ||
      !m_strDimText.empty() || tol || m_recomputeMeasurement == -1.0)
    return method;
  double value = m_recomputeMeasurement;
  if (dim.dimrnd() != 0.0) {
    const int places = static_cast<int>(dim.dimdec());
    value = nsMath::Round(value, places > 0 ? static_cast<unsigned>(places) : 0u);
  }
  std::wstring nominal;
  GetNominal(value, nominal, false, false);
  std::wstring blockText;
  if (GetTextFromDimBlock(blockText))
    method = blockText == nominal ? imp_asObject : imp_asCombined;
  return method;
}

double OdDbDimension_Dumper::RecomputeMeasurement(const OdDbDimension& dim) const {
  // The engine measures a copy from its points; the drawing stays as read.
  try {
    OdSmartPtr<OdDbObject> copy = dim.clone();
    // The copy belongs to no drawing: its engine object goes with it.
    const std::unique_ptr<QVRxObject> loose(copy.isNull() ? nullptr : copy->engineObject());
    auto* copyDim = dynamic_cast<OdDbDimension*>(copy.get());
    if (!copyDim)
      return -1.0;
    return copyDim->measurement();
  } catch (const OdError&) {
    return -1.0;
  }
}

tvapi::IAPIObjectPtr OdDbDimension_Dumper::CreateDimensionMacro(const OdDbDimension& dim) {
  const OdDbObjectId blockId = dim.dimBlockId();
  if (!blockId.isValid())
    return tvapi::IAPIObjectPtr();
  OdDbObjectPtr object = blockId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return tvapi::IAPIObjectPtr();
  // The definition points of the block are not drawn.
  const bool bypass = OdDbPoint_Dumper::Bypass(true);
  tvapi::IAPIObjectPtr result;
  try {
    const QVGeMatrix3d placement =
        QVGeMatrix3d::translation(block->origin().asVector()) * dim.dimBlockTransform();
    result = CreateMacroFromBlock(*block, placement);
  } catch (...) {
    OdDbPoint_Dumper::Bypass(bypass);
    throw;
  }
  OdDbPoint_Dumper::Bypass(bypass);
  return result;
}

void OdDbDimension_Dumper::GetNominal(double dDimValue, std::wstring& strDimValue, bool, bool) const {
  wchar_t buffer[255] = {};
  const std::wstring format = ifcGetData ? ifcGetData->GetValDimensionFormat() : std::wstring(L"%-15.5f");
  const bool comma = m_dimStyle.dimdsep() == L',';
  const int digits = m_dimStyle.dimlim() ? m_dimStyle.dimtdec() : static_cast<int>(m_dimStyle.dimdec());
  strDimValue.clear();
  if (LU_ConvertDoubleToStr(dDimValue, buffer, 255, format.c_str(), comma, digits))
    strDimValue = buffer;
}

bool OdDbDimension_Dumper::GetTextFromDimBlock(std::wstring& text) const {
  if (!m_blockDimId.isValid())
    return false;
  OdDbObjectPtr object = m_blockDimId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return false;
  text.clear();
  bool found = false;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get())) {
      text += mtext->contents().c_str();
      found = true;
    } else if (auto* plain = dynamic_cast<OdDbText*>(entity.get())) {
      text += plain->textString().c_str();
      found = true;
    }
  }
  return found;
}

bool OdDbDimension_Dumper::GetTextFromImageDimBlock(std::wstring& nom, std::wstring& suffix) const {
  const bool found = GetTextFromDimBlock(nom);
  const std::size_t p = Search_Substring_In_String(nom, L"\\S", 0, true);
  if (p != std::wstring::npos && p < nom.size()) {
    suffix = nom.substr(p);
    nom.resize(p);
  }
  return found;
}

void OdDbDimension_Dumper::GetTextUnderFromImageDimBlock(std::wstring& txt, std::wstring& txtUnder) {
  const std::size_t x = txt.find(L"\\X");
  const std::size_t p = std::min(x, txt.find(L"\\P"));
  if (p == std::wstring::npos)
    return;
  txtUnder = txt.substr(p + 2);
  txt.resize(p);
}

bool OdDbDimension_Dumper::GetTextParmsFromImageDimBlock(double& textHeight, bool& italic, OdString& typeface) const {
  textHeight = kUndefined;
  if (!m_blockDimId.isValid())
    return false;
  OdDbObjectPtr object = m_blockDimId.openObject(OdDb::kForRead);
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  if (!block)
    return false;
  const bool cast = tuning && tuning->IsCastToT5Text();
  // A later text overwrites what an earlier one gave.
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it.isNull() && !it->done(); it->step()) {
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get())) {
      textHeight = cast && libtool ? libtool->GetTextStyleHeight(3) : mtext->textHeight();
      const OdDbObjectId styleId = mtext->textStyle();
      OdDbObjectPtr styleObject = styleId.isValid() ? styleId.openObject(OdDb::kForRead) : OdDbObjectPtr();
      if (auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get())) {
        bool bold = false, styleItalic = false;
        int charset = 0, pitch = 0;
        style->font(typeface, bold, styleItalic, charset, pitch);
        italic = style->obliquingAngle() > Math::AngleEps || styleItalic;
      }
    } else if (auto* text = dynamic_cast<OdDbText*>(entity.get())) {
      if (cast) {
        if (libtool)
          textHeight = libtool->GetTextStyleHeight(3);
        continue;
      }
      textHeight = text->height();
      italic = text->oblique() > 1e-6;
      const OdDbObjectId styleId = text->textStyle();
      OdDbObjectPtr styleObject = styleId.isValid() ? styleId.openObject(OdDb::kForRead) : OdDbObjectPtr();
      if (auto* style = dynamic_cast<OdDbTextStyleTableRecord*>(styleObject.get()))
        typeface = style->fileName();
    }
  }
  return std::fabs(textHeight) <= 1e29;
}

GkCartPoint OdDbDimension_Dumper::GetShelfPoint(const OdDbDimension& dim, const GkCartPoint3D& pntCenter,
                                                double width, double height) {
  GkCartPoint shelf(m_pntTextPosition.x, m_pntTextPosition.y);
  if (!libtool || m_dimStyle.dimtmove() == 1 || m_dimStyle.dimjust() != 0)
    return shelf;
  double gx = dim.dimgap(), gy = dim.dimgap();
  libtool->ScaleWLT(gx, true);
  libtool->ScaleWLT(gy, false);
  shelf.x = pntCenter.x < m_pntTextPosition.x ? m_pntTextPosition.x - (width / 2 + gx)
                                              : m_pntTextPosition.x + (width / 2 + gx);
  shelf.y = m_dimStyle.dimtoh() ? m_pntTextPosition.y - gy : m_pntTextPosition.y - (height / 2 + gy);
  return shelf;
}

void OdDbDimension_Dumper::CreateDeviation(std::wstring& devMax, std::wstring& devMin) const {
  if (!m_dimStyle.dimtol() && !m_dimStyle.dimlim())
    return;
  const std::wstring format = ifcGetData ? ifcGetData->GetDeviationFormat() : std::wstring(L"%-15.5f");
  wchar_t buffer[255] = {};
  if (LU_ConvertDoubleToStr(m_dimStyle.dimtp(), buffer, 255, format.c_str(), false, -1))
    devMax = buffer;
  if (LU_ConvertDoubleToStr(-m_dimStyle.dimtm(), buffer, 255, format.c_str(), false, -1))
    devMin = buffer;
}

void OdDbDimension_Dumper::SetSign(const OdDbDimension& dim, LU_DimensionType dimType, uint32_t& sign) const {
  sign = 0;
  if (m_treatMethod == imp_asCombined)
    return;
  if (dimType != lu_dt_radialDimension && dimType != lu_dt_diametralDimension)
    return;
  const std::wstring text = dim.dimensionText().c_str();
  if (!text.empty() && text != L"." && text.find(L"<>") == std::wstring::npos)
    return;
  OdDbObjectPtr object = dim.dimensionStyle().isValid() ? dim.dimensionStyle().openObject(OdDb::kForRead)
                                                        : OdDbObjectPtr();
  if (auto* own = dynamic_cast<OdDbDimStyleTableRecord*>(object.get())) {
    const std::wstring post = own->dimpost().c_str();
    const std::size_t lt = post.find(L'<');
    if (lt != std::wstring::npos && lt != 0)
      return;
  }
  sign = dimType == lu_dt_radialDimension ? 3u : 1u;
}

OdDbDimension_Dumper::text_position_t OdDbDimension_Dumper::GetTextPosition(bool, bool textOutside,
                                                                            bool bTextOnShelf) const {
  const bool horizontal = textOutside ? m_dimStyle.dimtoh() : m_dimStyle.dimtih();
  switch (m_dimStyle.dimtad()) {
    case 1:
      if (std::fabs(dimLine1Point.y - dimLine2Point.y) > Math::LengthEps && !bTextOnShelf && horizontal)
        return horizontal_breaking_line;
      return aligned_with_line;
    case 0: {
      const double tvp = m_dimStyle.dimtvp();
      if (tvp >= -0.5 && tvp <= 0.5)
        return horizontal ? horizontal_breaking_line : breaking_line;
      return aligned_with_line;
    }
    default:
      return aligned_with_line;
  }
}

OdDbDimension_Dumper::dim_style_t OdDbDimension_Dumper::GetDimensionStyle() const {
  if (m_dimStyle.dimtih() && m_dimStyle.dimtoh())
    return dsHorizontal;
  return m_dimStyle.dimtoh() ? dsISO : dsAligned;
}
