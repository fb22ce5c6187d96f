#include "Model/2D/Model2D.h"

#include "Objects/2D/Object2D.h"
#include "Objects/CircleObject.h"
#include "Objects/EllipseObject.h"
#include "Objects/RectCircleObject.h"
#include "Objects/RectObject.h"

namespace reviewer {

IObject* CreateObject2D(unsigned kind, SimpleName id) {
  switch (kind) {
    case CircleObject::kType:
      return new CircleObject(id, *new IndividualClass2D);
    case EllipseObject::kType:
      return new EllipseObject(id, *new IndividualClass2D);
    case RectObject::kType:
      return new RectObject(id, *new IndividualClass2D);
    case RectCircleObject::kType:
      return new RectCircleObject(id, *new IndividualClass2D);
    default:
      return nullptr;
  }
}

}  // namespace reviewer
