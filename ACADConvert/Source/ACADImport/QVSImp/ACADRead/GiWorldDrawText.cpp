// The capture's texts: what an entity draws as text becomes a Tarven text
// through the text output store.
#include "ACADRead/GiWorldDrawDumper.h"

#include "ACADRead/Rdxfutil.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdGiTextStyle.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kStoreInterface = 6;
constexpr double kTwoPi = 2 * 3.14159265358979323846;

}  // namespace

// Gives the direction's angle in the XY plane in radians, counted counter-clockwise from the X
// axis and lifted out of the negative half that atan2 returns: (0, -1) gives -pi/2, which becomes
// 3*pi/2. A direction with no extent in X and Y, such as one along Z, gives 0.
double OdGiWorldGeometryDumper::TextAngle(const GkVector3D& direction) {
  if (std::fabs(direction.x) < 1e-30 && std::fabs(direction.y) < 1e-30)
    return 0;
  double angle = std::atan2(direction.y, direction.x);
  // Without this, noise such as -1e-16 would count as negative below and come out as a full turn
  // instead of 0.
  if (std::fabs(angle) < 1e-15)
    angle = 0;
  if (angle < 0)
    angle += kTwoPi;
  return angle;
}

bool OdGiWorldGeometryDumper::text(const QVGePoint3d& position, const QVGeVector3d& normal,
                                   const QVGeVector3d& direction, const wchar_t* msg, int, bool,
                                   const QVGiTextStyle* pTextStyle) {
  if (!msg || !*msg || !pTextStyle || !libtool)
    return true;
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings || settings->GetReadingTo3D())
    return true;
  ACADIFC_StorePrimitive* store = nullptr;
  if (!ifcGetData.QueryInterface(kStoreInterface, reinterpret_cast<void**>(&store)) || !store)
    return true;
  // Given back however the text's conversion ends: the store holds the reader.
  const std::unique_ptr<ACADIFC_StorePrimitive, void (*)(ACADIFC_StorePrimitive*)> held(
      store, [](ACADIFC_StorePrimitive* taken) { taken->ExtRelease(); });
  // The point is converted before the normal's transform is pushed, the direction after it; keep
  // that order. From the push on there is no early return, so popModelTransform matches it on each
  // normal path.
  const GkCartPoint3D point = libtool->ConvertPoint3D(position, subEntDump.m_transform);
  pushModelTransform(normal);
  const double angle = TextAngle(libtool->ConvertVector3D(direction, subEntDump.m_transform));
  tvapi::IDrawingTextPtr made = LibFunc::Text();
  const OdGiTextStyle style(*pTextStyle);
  OdString fontFileName;
  const tvapi::ITextPtr asText{made};
  // A null text never reaches the store. A text the store filled goes to the current layer, and
  // one it refused is handed over for deletion, so that no empty object stays behind.
  if (made && store->StoreSimpleText(asText, 1, subEntDump.m_rgbColor, point, angle, style, OdString(msg),
                                     fontFileName, tvapi::tvAlignDefault))
    acadReading.SetLayerForObject(tvapi::IAPIObjectPtr{made}, subEntDump.objLayerName_current);
  else if (made)
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr{made});
  popModelTransform();
  return true;
}

bool OdGiWorldGeometryDumper::text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double, double,
                                   double, const wchar_t*) {
  return true;
}
