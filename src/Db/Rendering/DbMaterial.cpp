/*
 * Gives materials their public interface over QVDbMaterialImpl, which holds the data, and ties the
 * class into the run-time class system. The name, ambient, diffuse and specular accessors work
 * directly on the members of that object, without checks on the values. Type queries go through
 * desc, which looks the class up by name, so rxInit has to run before them and rxUninit ends their
 * use. The calls generated by QV_NI, and name, lead to QV_NOT_IMPLEMENTED.
 */
#include <QV/Db/DbMaterial.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialMap.h>

#include "Rendering/DbMaterialImpl.h"

namespace {

// The key of the class: rxInit registers under it and desc looks it up again, so both must use
// this one constant.
constexpr wchar_t kClassName[] = L"AcDbMaterial";
constexpr wchar_t kDxfName[] = L"MATERIAL";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kMaintenanceVersion = 14;
// Erase allowed, cloning allowed, no proxy warning.
constexpr int kProxyFlags = 1153;

}  // namespace

// The data object is created here and handed to the base; the accessors reach it again through
// QVDbMaterialImpl::getImpl.
QVDbMaterial::QVDbMaterial() : QVDbObject(new QVDbMaterialImpl) {}

// Takes a data object made by the caller. It has to be a QVDbMaterialImpl or derived from it,
// because the accessors use its members.
QVDbMaterial::QVDbMaterial(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbMaterial::~QVDbMaterial() = default;

// Answers in a fixed order: the object itself for its own class, then an extension registered on
// the class for the protocol, then the base. An extension therefore wins over what the base would
// answer. While the class is unregistered the result is null and the base is not asked.
QVRxObject* QVDbMaterial::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMaterial*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbMaterial::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMaterial::setName(const QVDB::String& name) {
  // The material's own copy changes first, whatever happens to the dictionary afterwards.
  QVDbMaterialImpl::getImpl(this)->m_name = name;
  auto* owner = dynamic_cast<QVDbDictionary*>(ownerId().openObject(QVDB::kForWrite));
  // A null here means that the owner could not be opened or is not a dictionary. There is no key
  // to rename then, and setting the name alone counts as success.
  if (owner == nullptr)
    return QVDB::eOk;
  // The key is found by object id and not by the former name, so the entry is found even if key
  // and stored name differed.
  const QVDB::String key = owner->nameAt(objectId());
  // eInvalidKey means that the dictionary refused the new key; m_name already holds the new name
  // at that point.
  return owner->setName(key, name) ? QVDB::eOk : QVDB::eInvalidKey;
}

// Null becomes an empty name. The explicit QVDB::String also selects the other overload; passing
// the pointer on would call this one again.
QVDB::ErrorStatus QVDbMaterial::setName(const wchar_t* name) { return setName(QVDB::String(name ? name : L"")); }

const wchar_t* QVDbMaterial::name() const { QV_NOT_IMPLEMENTED("name"); }

void QVDbMaterial::setAmbient(const QVGiMaterialColor& color) { QVDbMaterialImpl::getImpl(this)->m_ambientColor = color; }

// Colour and map are replaced together; to change one of them, fetch both with diffuse and pass
// the other back.
void QVDbMaterial::setDiffuse(const QVGiMaterialColor& color, const QVGiMaterialMap& map) {
  QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(this);
  data->m_diffuseColor = color;
  data->m_diffuseWorkingMap = map;
}

void QVDbMaterial::diffuse(QVGiMaterialColor& color, QVGiMaterialMap& map) const {
  const QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(this);
  color = data->m_diffuseColor;
  map = data->m_diffuseWorkingMap;
}

// The gloss is stored as given, with no range applied, and specular returns it unchanged.
void QVDbMaterial::setSpecular(const QVGiMaterialColor& color, const QVGiMaterialMap& map, double gloss) {
  QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(this);
  data->m_specularColor = color;
  data->m_specularWorkingMap = map;
  data->m_specularGloss = gloss;
}

void QVDbMaterial::specular(QVGiMaterialColor& color, QVGiMaterialMap& map, double& gloss) const {
  const QVDbMaterialImpl* data = QVDbMaterialImpl::getImpl(this);
  color = data->m_specularColor;
  map = data->m_specularWorkingMap;
  gloss = data->m_specularGloss;
}

// The commas of a parameter list stand inside parentheses, so the preprocessor takes a whole
// signature as one argument: setOpacity(double, const QVGiMaterialMap&) does not split. A comma
// outside them, as in a template return type, would. NAME is a separate string and must be kept
// equal to the method by hand.
#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

QV_NI(QVDB::ErrorStatus QVDbMaterial::setDescription(const wchar_t*), "setDescription")
QV_NI(const wchar_t* QVDbMaterial::description() const, "description")
QV_NI(void QVDbMaterial::ambient(QVGiMaterialColor&) const, "ambient")
QV_NI(void QVDbMaterial::setReflection(const QVGiMaterialMap&), "setReflection")
QV_NI(void QVDbMaterial::reflection(QVGiMaterialMap&) const, "reflection")
QV_NI(void QVDbMaterial::setOpacity(double, const QVGiMaterialMap&), "setOpacity")
QV_NI(void QVDbMaterial::opacity(double&, QVGiMaterialMap&) const, "opacity")
QV_NI(void QVDbMaterial::setBump(const QVGiMaterialMap&), "setBump")
QV_NI(void QVDbMaterial::bump(QVGiMaterialMap&) const, "bump")
QV_NI(void QVDbMaterial::setRefraction(double, const QVGiMaterialMap&), "setRefraction")
QV_NI(void QVDbMaterial::refraction(double&, QVGiMaterialMap&) const, "refraction")
QV_NI(double QVDbMaterial::translucence() const, "translucence")
QV_NI(void QVDbMaterial::setTranslucence(double), "setTranslucence")
QV_NI(double QVDbMaterial::selfIllumination() const, "selfIllumination")
QV_NI(void QVDbMaterial::setSelfIllumination(double), "setSelfIllumination")
QV_NI(double QVDbMaterial::reflectivity() const, "reflectivity")
QV_NI(void QVDbMaterial::setReflectivity(double), "setReflectivity")
QV_NI(int QVDbMaterial::illuminationModel() const, "illuminationModel")
QV_NI(void QVDbMaterial::setIlluminationModel(int), "setIlluminationModel")
QV_NI(int QVDbMaterial::channelFlags() const, "channelFlags")
QV_NI(void QVDbMaterial::setChannelFlags(int), "setChannelFlags")
QV_NI(int QVDbMaterial::mode() const, "mode")
QV_NI(void QVDbMaterial::setMode(int), "setMode")
QV_NI(QVDB::ErrorStatus QVDbMaterial::dxfInFields(QVDbDxfFiler*), "dxfInFields")
QV_NI(double QVDbMaterial::colorBleedScale() const, "colorBleedScale")
QV_NI(void QVDbMaterial::setColorBleedScale(double), "setColorBleedScale")
QV_NI(double QVDbMaterial::indirectBumpScale() const, "indirectBumpScale")
QV_NI(void QVDbMaterial::setIndirectBumpScale(double), "setIndirectBumpScale")
QV_NI(double QVDbMaterial::reflectanceScale() const, "reflectanceScale")
QV_NI(void QVDbMaterial::setReflectanceScale(double), "setReflectanceScale")
QV_NI(double QVDbMaterial::transmittanceScale() const, "transmittanceScale")
QV_NI(void QVDbMaterial::setTransmittanceScale(double), "setTransmittanceScale")
QV_NI(bool QVDbMaterial::twoSided() const, "twoSided")
QV_NI(void QVDbMaterial::setTwoSided(bool), "setTwoSided")
QV_NI(int QVDbMaterial::luminanceMode() const, "luminanceMode")
QV_NI(void QVDbMaterial::setLuminanceMode(int), "setLuminanceMode")
QV_NI(double QVDbMaterial::luminance() const, "luminance")
QV_NI(void QVDbMaterial::setLuminance(double), "setLuminance")
QV_NI(double QVDbMaterial::shininess() const, "shininess")
QV_NI(void QVDbMaterial::setShininess(double), "setShininess")
QV_NI(void QVDbMaterial::normalMap(QVGiMaterialMap&, int&, double&) const, "normalMap")
QV_NI(void QVDbMaterial::setNormalMap(const QVGiMaterialMap&, int, double), "setNormalMap")
QV_NI(bool QVDbMaterial::isAnonymous() const, "isAnonymous")
QV_NI(void QVDbMaterial::setAnonymous(bool), "setAnonymous")
QV_NI(int QVDbMaterial::globalIllumination() const, "globalIllumination")
QV_NI(void QVDbMaterial::setGlobalIllumination(int), "setGlobalIllumination")
QV_NI(int QVDbMaterial::finalGather() const, "finalGather")
QV_NI(void QVDbMaterial::setFinalGather(int), "setFinalGather")
QV_NI(bool QVDbMaterial::isRenamable() const, "isRenamable")

#undef QV_NI

QVRxClass* QVDbMaterial::desc() { return dwgClassMapDesc(kClassName); }

// The factory that rxInit hands to the class registration, for creating a material from its class
// alone.
QVRxObject* QVDbMaterial::pseudoConstructor() { return new QVDbMaterial; }

// QVDbObject::desc() is passed as the parent, so the base class must be registered before this
// runs.
void QVDbMaterial::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbMaterial::pseudoConstructor, QVDB::kDHL_1015,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

// The function argument is ignored; both forms register in the same way.
void QVDbMaterial::rxInit(void (*)()) { rxInit(); }

// The class is found through its name, so this has to come after rxInit.
void QVDbMaterial::rxUninit() { deleteQVRxClass(desc()); }
