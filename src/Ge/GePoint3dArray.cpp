/*
 * Replaces the array's contents with a pointer range, checking the range before anything is
 * cleared.
 */
#include <QV/Ge/GePoint3dArray.h>

#include <QV/Ge/GeMessages.h>

#include <functional>
#include <stdexcept>

void QVGePoint3dArray::assign(const QVGePoint3d* first, const QVGePoint3d* last) {
  // std::less orders unrelated pointers consistently, which the plain operator does not promise. A
  // source inside this array is refused because clear would destroy it before the copy.
  const std::less<const QVGePoint3d*> before;
  if (!before(first, data()) && before(first, data() + size()))
    throw std::logic_error(QVGeMessages::kSubrangeFromSelf);
  if (before(last, first))
    throw std::logic_error(QVGeMessages::kInvalidInput);
  clear();
  for (const QVGePoint3d* p = first; p != last; ++p)
    push_back(*p);
}
