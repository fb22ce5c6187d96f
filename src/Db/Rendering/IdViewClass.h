// What the documentation-view classes share: their registration by name
// under one application name, and the class answers and viewport binding
// of their public classes, written once for all seven.
#pragma once

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"

namespace QVDB {
namespace IdView {

// The classes came with the R2007 format; objects of them may be erased
// where their application is missing. The application name says what the
// classes are, naming no provider.
inline constexpr wchar_t kAppName[] = L"AcIdViewObj";
inline constexpr int kClassVersion = 27;
inline constexpr int kMaintenanceVersion = 1;
inline constexpr int kProxyFlags = 1;

inline void registerClass(const wchar_t* name, QVRxClass* parent, QVPseudoConstructor make, const wchar_t* dxfName) {
  newQVRxClass(name, parent, make, kClassVersion, kMaintenanceVersion, kProxyFlags, dxfName, kAppName, 0);
}

}  // namespace IdView
}  // namespace QVDB

// The members every public class of the family defines alike: `Class`
// derives from `Base` over an implementation of `Impl`, registered as
// `name` under the class of `Parent` with the DXF name `dxfName`.
#define QV_ID_VIEW_CLASS(Class, Base, Impl, Parent, name, dxfName)                                       \
  Class::Class() : Base(new Impl) {}                                                                      \
  Class::Class(Impl* impl) : Base(impl) {}                                                               \
  Class::~Class() = default;                                                                              \
  QVRxObject* Class::queryX(const QVRxClass* protocol) const {                                            \
    return QVDB::queryOwnClass<Base>(this, protocol);                                                     \
  }                                                                                                       \
  QVRxClass* Class::isA() const { return desc(); }                                                        \
  QVDbObjectId Class::vportId() const { return static_cast<const Impl*>(QVDbObjectImpl::getImpl(this))->vportId(); } \
  void Class::setVportId(QVDbObjectId id) { static_cast<Impl*>(QVDbObjectImpl::getImpl(this))->setVportId(id); } \
  QVRxClass* Class::desc() { return dwgClassMapDesc(name); }                                              \
  QVRxObject* Class::pseudoConstructor() { return new Class; }                                            \
  void Class::rxInit() { QVDB::IdView::registerClass(name, Parent::desc(), &Class::pseudoConstructor, dxfName); } \
  void Class::rxInit(void (*)()) { rxInit(); }                                                            \
  void Class::rxUninit() { deleteQVRxClass(desc()); }
