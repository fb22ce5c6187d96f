/*
 * Keeps a colour, a factor and a method in an implementation object owned through m_impl, to which
 * the public setters and getters forward. Values travel from one object to another by assignment,
 * and the marble and wood textures depend on this for their colours.
 */
#include <QV/Gi/GiMaterialColor.h>

#include <QV/Base/Hooks.h>

class QVGiMaterialColorImpl {
 public:
  QVGiMaterialColorImpl() = default;
  // Not implemented, as on the public class.
  QVGiMaterialColorImpl(const QVGiMaterialColorImpl&) { QV_NOT_IMPLEMENTED("QVGiMaterialColorImpl"); }
  QVGiMaterialColorImpl& operator=(const QVGiMaterialColorImpl& other) = default;
  virtual ~QVGiMaterialColorImpl() = default;

  virtual void set(const QVGiMaterialColorImpl&) { QV_NOT_IMPLEMENTED("set"); }
  virtual void setMethod(QVGiMaterialColor::Method method) { m_method = method; }
  virtual void setFactor(double factor) { m_factor = factor; }
  virtual void setColor(const QVCmEntityColor& color) { m_color = color; }
  virtual QVGiMaterialColor::Method method() const { return m_method; }
  virtual double factor() const { return m_factor; }
  virtual const QVCmEntityColor& color() const { return m_color; }

 private:
  // A new object starts with kInherit, a factor of 1 and a colour built from three zeros.
  QVGiMaterialColor::Method m_method = QVGiMaterialColor::kInherit;
  double m_factor = 1.0;
  QVCmEntityColor m_color = QVCmEntityColor(0, 0, 0);
};

QVGiMaterialColor::QVGiMaterialColor() : m_impl(new QVGiMaterialColorImpl()) {}

QVGiMaterialColor::QVGiMaterialColor(const QVGiMaterialColor&) : QVRxObject(), m_impl(nullptr) {
  QV_NOT_IMPLEMENTED("QVGiMaterialColor");
}

// Copies the three values through the accessors while each object keeps its own implementation, so
// later changes to one do not reach the other. A value added to the implementation needs a line
// here, or assignment would drop it.
QVGiMaterialColor& QVGiMaterialColor::operator=(const QVGiMaterialColor& other) {
  if (this != &other) {
    setColor(other.color());
    setFactor(other.factor());
    setMethod(other.method());
  }
  return *this;
}

QVGiMaterialColor::~QVGiMaterialColor() { delete m_impl; }

void QVGiMaterialColor::set(const QVGiMaterialColor&) { QV_NOT_IMPLEMENTED("set"); }
void QVGiMaterialColor::setMethod(Method method) { m_impl->setMethod(method); }
void QVGiMaterialColor::setFactor(double factor) { m_impl->setFactor(factor); }
void QVGiMaterialColor::setColor(const QVCmEntityColor& color) { m_impl->setColor(color); }
// Writes the same field as setFactor, so whichever of the two ran last decides what factor
// returns.
void QVGiMaterialColor::setBlendFactor(double factor) { m_impl->setFactor(factor); }
QVGiMaterialColor::Method QVGiMaterialColor::method() const { return m_impl->method(); }
double QVGiMaterialColor::factor() const { return m_impl->factor(); }
const QVCmEntityColor& QVGiMaterialColor::color() const { return m_impl->color(); }
bool QVGiMaterialColor::operator==(const QVGiMaterialColor&) const { QV_NOT_IMPLEMENTED("operator=="); }
