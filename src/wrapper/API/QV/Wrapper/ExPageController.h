// ExPageController: paging of objects, which the facade does not offer: the
// constructor throws once the object is built.
#pragma once

#include <QV/Wrapper/OdDbPageController.h>

class ExPageController : public OdDbPageController {
 public:
  ExPageController();
};
