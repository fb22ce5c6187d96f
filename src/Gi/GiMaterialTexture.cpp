/*
 * Implements the image file, generic, marble and wood textures. The generic texture keeps its
 * definition directly; the other three own an implementation object through m_impl and forward
 * their setters and getters to it. Copying a texture clones its contents, and QVGiMaterialMap
 * builds its private copies with these copy constructors. Marble and wood contain material
 * colours, which pass on their values by assignment, so their implementations first
 * default-construct the fields and then assign them.
 */
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiImageFileTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiMaterialTexture.h>
#include <QV/Gi/GiWoodTexture.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/String.h>

// This base version compares identity: two separate textures with the same contents are not equal.
bool QVGiMaterialTexture::operator==(const QVGiMaterialTexture& other) const { return this == &other; }

// --- image file

class QVGiImageFileTextureImpl {
 public:
  virtual ~QVGiImageFileTextureImpl() = default;
  // Null is stored as an empty name, so the string is never assigned from a null pointer.
  virtual void setSourceFileName(const wchar_t* fileName) { m_fileName = fileName ? fileName : L""; }
  // The pointer leads into m_fileName and goes stale when the name changes or the texture is
  // destroyed.
  virtual const wchar_t* sourceFileName() const { return m_fileName.c_str(); }

 private:
  QVDB::String m_fileName;
};

QVGiImageFileTexture::QVGiImageFileTexture() : m_impl(new QVGiImageFileTextureImpl()) {}
// The base part is default-constructed and the file name comes over with the implementation, whose
// implicit copy constructor is enough here.
QVGiImageFileTexture::QVGiImageFileTexture(const QVGiImageFileTexture& other)
    : QVGiMaterialTexture(), m_impl(new QVGiImageFileTextureImpl(*other.m_impl)) {}
QVGiImageFileTexture& QVGiImageFileTexture::operator=(const QVGiImageFileTexture& other) {
  // The implementation is overwritten in place, so this texture keeps the object it allocated and
  // the two never own the same one.
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}
QVGiImageFileTexture::~QVGiImageFileTexture() { delete m_impl; }
bool QVGiImageFileTexture::operator==(const QVGiMaterialTexture&) const { QV_NOT_IMPLEMENTED("operator=="); }
void QVGiImageFileTexture::setSourceFileName(const wchar_t* fileName) { m_impl->setSourceFileName(fileName); }
const wchar_t* QVGiImageFileTexture::sourceFileName() const { return m_impl->sourceFileName(); }

// --- generic

QVGiGenericTexture::QVGiGenericTexture() = default;
QVGiGenericTexture::QVGiGenericTexture(const QVGiGenericTexture& other)
    : QVGiMaterialTexture(), m_definition(other.m_definition) {}
QVGiGenericTexture& QVGiGenericTexture::operator=(const QVGiGenericTexture& other) {
  m_definition = other.m_definition;
  return *this;
}
QVGiGenericTexture::~QVGiGenericTexture() = default;
bool QVGiGenericTexture::operator==(const QVGiMaterialTexture&) const { QV_NOT_IMPLEMENTED("operator=="); }
// The definition is assigned into the member, which definition then returns by reference; that
// reference shows later changes.
void QVGiGenericTexture::setDefinition(const QVGiVariant& definition) { m_definition = definition; }
const QVGiVariant& QVGiGenericTexture::definition() const { return m_definition; }
// Unlike the overload that returns a reference, this one allocates a copy which the caller owns
// and has to delete. The pointer passed in is overwritten without being freed, so it must not be
// the last one to a live object.
void QVGiGenericTexture::definition(QVGiVariant*& definition) const { definition = new QVGiVariant(m_definition); }

// --- marble

class QVGiMarbleTextureImpl {
 public:
  // Needed because the copy constructor declared below suppresses the implicit default
  // constructor, which QVGiMarbleTexture uses.
  QVGiMarbleTextureImpl() = default;
  // Colours copy by assignment: a material colour has no working copy constructor.
  QVGiMarbleTextureImpl(const QVGiMarbleTextureImpl& other) { *this = other; }
  // The copy constructor runs through here too, so a field left out would be lost in copies as
  // well as in assignments.
  QVGiMarbleTextureImpl& operator=(const QVGiMarbleTextureImpl& other) {
    // Each colour writes into its own implementation object, so the colours of the two textures
    // stay separate.
    m_stoneColor = other.m_stoneColor;
    m_veinColor = other.m_veinColor;
    m_veinSpacing = other.m_veinSpacing;
    m_veinWidth = other.m_veinWidth;
    return *this;
  }
  virtual ~QVGiMarbleTextureImpl() = default;

  // Takes over the values of the colour, so the caller's object need not outlive the call.
  virtual void setStoneColor(const QVGiMaterialColor& color) { m_stoneColor = color; }
  virtual const QVGiMaterialColor& stoneColor() const { return m_stoneColor; }
  virtual void setVeinColor(const QVGiMaterialColor& color) { m_veinColor = color; }
  virtual const QVGiMaterialColor& veinColor() const { return m_veinColor; }
  virtual void setVeinSpacing(double spacing) { m_veinSpacing = spacing; }
  virtual double veinSpacing() const { return m_veinSpacing; }
  virtual void setVeinWidth(double width) { m_veinWidth = width; }
  virtual double veinWidth() const { return m_veinWidth; }

 private:
  // Both colours are default-constructed before the body of the copy constructor runs, which gives
  // them the implementation objects that their assignment writes to.
  QVGiMaterialColor m_stoneColor;
  QVGiMaterialColor m_veinColor;
  // Spacing and width start at 0, and the setters store what they are given.
  double m_veinSpacing = 0.0;
  double m_veinWidth = 0.0;
};

QVGiMarbleTexture::QVGiMarbleTexture() : m_impl(new QVGiMarbleTextureImpl()) {}
// Dereferencing other.m_impl hands the work to the implementation's copy constructor, and with it
// to its field by field assignment.
QVGiMarbleTexture::QVGiMarbleTexture(const QVGiMarbleTexture& other)
    : QVGiMaterialTexture(), m_impl(new QVGiMarbleTextureImpl(*other.m_impl)) {}
QVGiMarbleTexture& QVGiMarbleTexture::operator=(const QVGiMarbleTexture& other) {
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}
QVGiMarbleTexture::~QVGiMarbleTexture() { delete m_impl; }
bool QVGiMarbleTexture::operator==(const QVGiMaterialTexture&) const { QV_NOT_IMPLEMENTED("operator=="); }
void QVGiMarbleTexture::setStoneColor(const QVGiMaterialColor& color) { m_impl->setStoneColor(color); }
// The reference leads into m_impl: it shows later calls of setStoneColor and ends with the
// texture.
const QVGiMaterialColor& QVGiMarbleTexture::stoneColor() const { return m_impl->stoneColor(); }
void QVGiMarbleTexture::setVeinColor(const QVGiMaterialColor& color) { m_impl->setVeinColor(color); }
const QVGiMaterialColor& QVGiMarbleTexture::veinColor() const { return m_impl->veinColor(); }
void QVGiMarbleTexture::setVeinSpacing(double spacing) { m_impl->setVeinSpacing(spacing); }
double QVGiMarbleTexture::veinSpacing() const { return m_impl->veinSpacing(); }
void QVGiMarbleTexture::setVeinWidth(double width) { m_impl->setVeinWidth(width); }
double QVGiMarbleTexture::veinWidth() const { return m_impl->veinWidth(); }

// --- wood

class QVGiWoodTextureImpl {
 public:
  QVGiWoodTextureImpl() = default;
  // Like the marble version, this assigns the colours instead of copy-constructing them. The
  // members already hold their defaults when the assignment begins.
  QVGiWoodTextureImpl(const QVGiWoodTextureImpl& other) { *this = other; }
  // Serves both copying and assignment, so each new field must be listed here.
  QVGiWoodTextureImpl& operator=(const QVGiWoodTextureImpl& other) {
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    m_radialNoise = other.m_radialNoise;
    m_axialNoise = other.m_axialNoise;
    m_grainThickness = other.m_grainThickness;
    return *this;
  }
  virtual ~QVGiWoodTextureImpl() = default;

  virtual void setColor1(const QVGiMaterialColor& color) { m_color1 = color; }
  virtual const QVGiMaterialColor& color1() const { return m_color1; }
  virtual void setColor2(const QVGiMaterialColor& color) { m_color2 = color; }
  virtual const QVGiMaterialColor& color2() const { return m_color2; }
  virtual void setRadialNoise(double noise) { m_radialNoise = noise; }
  virtual double radialNoise() const { return m_radialNoise; }
  virtual void setAxialNoise(double noise) { m_axialNoise = noise; }
  virtual double axialNoise() const { return m_axialNoise; }
  virtual void setGrainThickness(double thickness) { m_grainThickness = thickness; }
  virtual double grainThickness() const { return m_grainThickness; }

 private:
  QVGiMaterialColor m_color1;
  QVGiMaterialColor m_color2;
  // Noise and thickness are 0 until set, while the two colours begin with the defaults of
  // QVGiMaterialColor.
  double m_radialNoise = 0.0;
  double m_axialNoise = 0.0;
  double m_grainThickness = 0.0;
};

QVGiWoodTexture::QVGiWoodTexture() : m_impl(new QVGiWoodTextureImpl()) {}
QVGiWoodTexture::QVGiWoodTexture(const QVGiWoodTexture& other)
    : QVGiMaterialTexture(), m_impl(new QVGiWoodTextureImpl(*other.m_impl)) {}
QVGiWoodTexture& QVGiWoodTexture::operator=(const QVGiWoodTexture& other) {
  // Skips self-assignment; otherwise the five values are copied into the implementation this
  // texture already owns.
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}
// The implementation belongs to this texture alone, since construction and copying each allocate a
// new one, so it can be deleted here.
QVGiWoodTexture::~QVGiWoodTexture() { delete m_impl; }
bool QVGiWoodTexture::operator==(const QVGiMaterialTexture&) const { QV_NOT_IMPLEMENTED("operator=="); }
void QVGiWoodTexture::setColor1(const QVGiMaterialColor& color) { m_impl->setColor1(color); }
// Refers to the stored colour and not to a copy, so it changes with the next setColor1 and must
// not outlive the texture.
const QVGiMaterialColor& QVGiWoodTexture::color1() const { return m_impl->color1(); }
void QVGiWoodTexture::setColor2(const QVGiMaterialColor& color) { m_impl->setColor2(color); }
const QVGiMaterialColor& QVGiWoodTexture::color2() const { return m_impl->color2(); }
void QVGiWoodTexture::setRadialNoise(double noise) { m_impl->setRadialNoise(noise); }
double QVGiWoodTexture::radialNoise() const { return m_impl->radialNoise(); }
void QVGiWoodTexture::setAxialNoise(double noise) { m_impl->setAxialNoise(noise); }
double QVGiWoodTexture::axialNoise() const { return m_impl->axialNoise(); }
void QVGiWoodTexture::setGrainThickness(double thickness) { m_impl->setGrainThickness(thickness); }
double QVGiWoodTexture::grainThickness() const { return m_impl->grainThickness(); }
