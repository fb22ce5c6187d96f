// QVProxyClass: the class description a database keeps for each class of its
// class list (the DWG and DXF classes sections), with what those sections
// store per class beyond any runtime class: the entity flag (through the item
// class id), the was-a-proxy flag and the number of objects.
#pragma once

#include <QV/Base/RxClass.h>

class QVProxyClassImpl;

class QVProxyClass : public QVRxClass {
 public:
  // Item class ids: the DWG object types of proxy entities and objects.
  static constexpr unsigned short kEntityItemClassId = 498;
  static constexpr unsigned short kObjectItemClassId = 499;

  // An empty record: one object, was a proxy, not an entity.
  QVProxyClass();
  // Adopts `impl`.
  explicit QVProxyClass(QVProxyClassImpl* impl);
  ~QVProxyClass() override;

  // Names, proxy flags and versions of another class; the entity flag when
  // that class derives from the entity class. eInvalidInput (and a logged
  // line) for anything that is no class.
  QVDB::ErrorStatus copyFrom(const QVRxObject* source) override;
  // An object of the registered class of this name when there is one;
  // otherwise a proxy entity or proxy object (by the entity flag) whose
  // original class is this one, null while the proxy classes are not
  // registered. The caller owns the result.
  QVRxObject* create() const override;

  // 498 for entity classes, 499 for the others.
  unsigned short getItemClassId() const;
  // 498 makes the class an entity class; any other id an object class.
  void setItemClassId(unsigned short id);
  bool isAnEntity() const;
  void setAnEntity(bool entity);
  bool wasAProxy() const;
  void setWasAProxy(bool wasProxy);
  unsigned numObjects() const;
  void setNumObjects(unsigned count);

  void setName(const QVDB::String& name);
  void setDxfName(const QVDB::String& dxfName);
  void setAppName(const QVDB::String& appName);
  void setProxyFlags(unsigned flags);
  // Both kept as 16-bit numbers.
  void setClassVersion(int dwgVersion, int maintenance);

  // What the objects of the class may have done to them while they are
  // proxies: bits 0 to 7 of the proxy flags, and bit 15 for the proxies of
  // R13 files. Only the low 16 bits have a meaning: every single-bit setter
  // clears the bits above them.
  bool eraseAllowed() const;
  bool transformAllowed() const;
  bool colorChangeAllowed() const;
  bool layerChangeAllowed() const;
  bool linetypeChangeAllowed() const;
  bool linetypeScaleChangeAllowed() const;
  bool visibilityChangeAllowed() const;
  bool cloningAllowed() const;
  // Bits 0 to 6 all set.
  bool allOperationsExceptCloningAllowed() const;
  // The low byte is 0xFF.
  bool allOperationsAllowed() const;
  bool isR13FormatProxy() const;
  void setEraseAllowed(bool allowed);
  void setTransformAllowed(bool allowed);
  void setColorChangeAllowed(bool allowed);
  void setLayerChangeAllowed(bool allowed);
  void setLinetypeChangeAllowed(bool allowed);
  void setLinetypeScaleChangeAllowed(bool allowed);
  void setVisibilityChangeAllowed(bool allowed);
  void setCloningAllowed(bool allowed);
  void setR13FormatProxy(bool r13);
  // Bits 0 to 6 together; bits 7 to 15 kept.
  void setAllOperationsExceptCloningAllowed(bool allowed);
  // The low byte 0xFF or 0; bits 8 to 15 kept.
  void setAllOperationsAllowed(bool allowed);
  // The whole word 0.
  void setNoOperationsAllowed();

 private:
  QVProxyClassImpl* impl() const;
  bool flag(unsigned bit) const;
  void setFlag(unsigned bit, bool on);
};

// The item class id of any class: a class record's own, else 498 for the
// classes derived from the entity class and 499 for the others.
unsigned short getItemClassId(QVRxClass* cls);
