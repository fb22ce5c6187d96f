/*
 * Keeps the settings of a mapper, namely projection, tiling in two directions, auto transform and
 * a matrix, in an implementation object that each mapper owns. Copy construction clones that
 * object, whereas assignment goes through set and overwrites the existing one. Mappers therefore
 * never share settings, and equality compares values.
 */
#include <QV/Gi/GiMapper.h>

class QVGiMapperImpl {
 public:
  virtual ~QVGiMapperImpl() = default;

  // The implicit assignment operator copies all the fields, so a new field is carried along
  // without a change here.
  virtual void set(const QVGiMapperImpl& other) { *this = other; }
  virtual void setProjection(QVGiMapper::Projection projection) { m_projection = projection; }
  virtual void setAutoTransform(QVGiMapper::AutoTransform autoTransform) { m_autoTransform = autoTransform; }
  virtual void setTransform(const QVGeMatrix3d& transform) { m_transform = transform; }

  // A new mapper applies no auto transform, projects flat, tiles both ways and uses the identity
  // matrix.
  QVGiMapper::AutoTransform m_autoTransform = QVGiMapper::kNone;
  QVGiMapper::Projection m_projection = QVGiMapper::kPlanar;
  QVGiMapper::Tiling m_uTiling = QVGiMapper::kTile;
  QVGiMapper::Tiling m_vTiling = QVGiMapper::kTile;
  QVGeMatrix3d m_transform = QVGeMatrix3d::kIdentity;
};

QVGiMapper::QVGiMapper() : m_impl(new QVGiMapperImpl()) {}
QVGiMapper::QVGiMapper(const QVGiMapper& other) : m_impl(new QVGiMapperImpl(*other.m_impl)) {}

QVGiMapper& QVGiMapper::operator=(const QVGiMapper& other) {
  set(other);
  return *this;
}

QVGiMapper::~QVGiMapper() { delete m_impl; }

void QVGiMapper::set(const QVGiMapper& other) {
  if (this != &other)
    m_impl->set(*other.m_impl);
}
void QVGiMapper::setProjection(Projection projection) { m_impl->setProjection(projection); }
void QVGiMapper::setAutoTransform(AutoTransform autoTransform) { m_impl->setAutoTransform(autoTransform); }
void QVGiMapper::setTransform(const QVGeMatrix3d& transform) { m_impl->setTransform(transform); }
void QVGiMapper::setUTiling(Tiling tiling) { m_impl->m_uTiling = tiling; }
void QVGiMapper::setVTiling(Tiling tiling) { m_impl->m_vTiling = tiling; }
QVGiMapper::Projection QVGiMapper::projection() const { return m_impl->m_projection; }
QVGiMapper::Tiling QVGiMapper::uTiling() const { return m_impl->m_uTiling; }
QVGiMapper::Tiling QVGiMapper::vTiling() const { return m_impl->m_vTiling; }
QVGiMapper::AutoTransform QVGiMapper::autoTransform() const { return m_impl->m_autoTransform; }
// The reference leads into m_impl, so a later setTransform shows through it.
const QVGeMatrix3d& QVGiMapper::transform() const { return m_impl->m_transform; }

// Covers each field of the implementation by name. A field added there must be added here as well,
// or mappers that differ in it would compare equal.
bool QVGiMapper::operator==(const QVGiMapper& other) const {
  return projection() == other.projection() && uTiling() == other.uTiling() && vTiling() == other.vTiling() &&
         autoTransform() == other.autoTransform() && transform() == other.transform();
}
