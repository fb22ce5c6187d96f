// QVDbObjLoader: the delayed loader a stub runs when its object is first
// asked for; the DWG reader attaches one to every object it leaves on disk.
#pragma once

class QVDbObject;

class QVDbObjLoader {
 public:
  virtual ~QVDbObjLoader() = default;
  // Reads the object's data into the bound object; the stub ignores the
  // result.
  virtual QVDbObject* Load() = 0;
  // The stub is done with the loader; a loader that lives elsewhere leaves
  // this empty.
  virtual void release() { delete this; }
};
