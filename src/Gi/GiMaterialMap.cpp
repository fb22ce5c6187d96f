/*
 * Combines a texture, the kind of source it stands for, a blend factor and a mapper. Both
 * setTexture and setSourceFileName install a new texture object and set m_source with it so that
 * the two agree, while setSource changes the kind alone. Assigned maps share one texture object,
 * which works because a map replaces its texture and does not modify it.
 */
#include <QV/Gi/GiMaterialMap.h>

#include <QV/Base/Hooks.h>
#include <QV/Gi/GiGenericTexture.h>
#include <QV/Gi/GiImageFileTexture.h>
#include <QV/Gi/GiMarbleTexture.h>
#include <QV/Gi/GiWoodTexture.h>

#include <memory>

namespace {

// A copy of the texture and the source it stands for; null for no texture or
// one of no known class.
std::shared_ptr<QVGiMaterialTexture> copyTexture(const QVGiMaterialTexture* texture,
                                                 QVGiMaterialMap::Source& source) {
  // Holds for every outcome except an image file, including the null result at the end.
  source = QVGiMaterialMap::kProcedural;
  // A dynamic_cast of a null pointer yields null, so a missing texture falls through all four
  // tests without a check of its own.
  if (const auto* image = dynamic_cast<const QVGiImageFileTexture*>(texture)) {
    source = QVGiMaterialMap::kFile;
    return std::make_shared<QVGiImageFileTexture>(*image);
  }
  if (const auto* generic = dynamic_cast<const QVGiGenericTexture*>(texture))
    return std::make_shared<QVGiGenericTexture>(*generic);
  if (const auto* wood = dynamic_cast<const QVGiWoodTexture*>(texture))
    return std::make_shared<QVGiWoodTexture>(*wood);
  if (const auto* marble = dynamic_cast<const QVGiMarbleTexture*>(texture))
    return std::make_shared<QVGiMarbleTexture>(*marble);
  return nullptr;
}

}  // namespace

class QVGiMaterialMapImpl {
 public:
  virtual ~QVGiMaterialMapImpl() = default;

  // A new map has the source kFile but no texture yet, so sourceFileName gives an empty string.
  QVGiMaterialMap::Source m_source = QVGiMaterialMap::kFile;
  std::shared_ptr<QVGiMaterialTexture> m_texture;
  double m_blendFactor = 1.0;
  QVGiMapper m_mapper;
};

QVGiMaterialMap::QVGiMaterialMap() : m_impl(new QVGiMaterialMapImpl()) {}

QVGiMaterialMap::QVGiMaterialMap(const QVGiMaterialMap&) : QVRxObject(), m_impl(nullptr) {
  QV_NOT_IMPLEMENTED("QVGiMaterialMap");
}

QVGiMaterialMap& QVGiMaterialMap::operator=(const QVGiMaterialMap& other) {
  if (this != &other) {
    m_impl->m_source = other.m_impl->m_source;
    m_impl->m_blendFactor = other.m_impl->m_blendFactor;
    m_impl->m_mapper = other.m_impl->m_mapper;
    // Only the pointer is copied, so both maps refer to the same texture. Setting another one on
    // either map later leaves the other map as it was.
    m_impl->m_texture = other.m_impl->m_texture;
  }
  return *this;
}

QVGiMaterialMap::~QVGiMaterialMap() { delete m_impl; }

void QVGiMaterialMap::set(const QVGiMaterialMap&) { QV_NOT_IMPLEMENTED("set"); }
void QVGiMaterialMap::setSource(Source source) { m_impl->m_source = source; }

void QVGiMaterialMap::setSourceFileName(const wchar_t* fileName) {
  if (m_impl->m_source == kFile) {
    const auto* image = dynamic_cast<const QVGiImageFileTexture*>(m_impl->m_texture.get());
    if (image && image->sourceFileName() == fileName)
      return;
  }
  // The name goes into a new texture before the held one is released, so fileName may point into
  // the held texture's own string. Changing the held texture instead would also alter other maps
  // that share it.
  auto texture = std::make_shared<QVGiImageFileTexture>();
  texture->setSourceFileName(fileName);
  m_impl->m_source = kFile;
  m_impl->m_texture = std::move(texture);
}

// Passing null, or a texture of a class that copyTexture does not know, drops the held texture and
// leaves the source at kProcedural.
void QVGiMaterialMap::setTexture(const QVGiMaterialTexture* texture) {
  // Copy before letting the held texture go: the caller may hand over the held one.
  Source source = kProcedural;
  std::shared_ptr<QVGiMaterialTexture> copy = copyTexture(texture, source);
  m_impl->m_source = source;
  m_impl->m_texture = std::move(copy);
}

void QVGiMaterialMap::setBlendFactor(double factor) { m_impl->m_blendFactor = factor; }
void QVGiMaterialMap::setMapper(const QVGiMapper& mapper) { m_impl->m_mapper = mapper; }
QVGiMaterialMap::Source QVGiMaterialMap::source() const { return m_impl->m_source; }

// Both the source and the class of the texture must say image file; otherwise the result is an
// empty string, not null. A name taken from the texture belongs to it, so the pointer must not be
// kept once the texture is replaced.
const wchar_t* QVGiMaterialMap::sourceFileName() const {
  if (m_impl->m_source == kFile)
    if (const auto* image = dynamic_cast<const QVGiImageFileTexture*>(m_impl->m_texture.get()))
      return image->sourceFileName();
  return L"";
}

// Null when no texture is set. The map keeps ownership, and the pointer holds only while some map
// still refers to that texture.
const QVGiMaterialTexture* QVGiMaterialMap::texture() const { return m_impl->m_texture.get(); }
double QVGiMaterialMap::blendFactor() const { return m_impl->m_blendFactor; }
const QVGiMapper& QVGiMaterialMap::mapper() const { return m_impl->m_mapper; }
bool QVGiMaterialMap::operator==(const QVGiMaterialMap&) const { QV_NOT_IMPLEMENTED("operator=="); }
void QVGiMaterialMap::setFilter(Filter) { QV_NOT_IMPLEMENTED("setFilter"); }
QVGiMaterialMap::Filter QVGiMaterialMap::filter() const { QV_NOT_IMPLEMENTED("filter"); }
