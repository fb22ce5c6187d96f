/*
 * Registers the arc-aligned text entity in the class registry and gives each new entity an
 * implementation object, which holds the data and does the filing. rxInit enters the class by
 * name, under the parent descriptor that exists at that moment. desc looks the class up by that
 * name again, and isA, queryX and rxUninit all go through desc.
 */
#include <QV/Db/DbArcAlignedText.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Blocks/DbArcAlignedTextImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbArcAlignedText";
constexpr wchar_t kDxfName[] = L"ARCALIGNEDTEXT";
// The add-on's name, its product and a contact; the contact is a neutral
// placeholder.
constexpr wchar_t kAppName[] = L"ATEXT|AutoCAD Express Tool|contact@example.invalid";
constexpr int kClassVersion = 21;

}  // namespace

QVDbArcAlignedText::QVDbArcAlignedText() : QVDbEntity(new QVDbArcAlignedTextImpl) {}

QVDbArcAlignedText::QVDbArcAlignedText(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbArcAlignedText::~QVDbArcAlignedText() = default;

// The object itself answers for its own class, then an extension held by the class, then the base.
// Without a descriptor the answer is null, even for a protocol the base would answer.
QVRxObject* QVDbArcAlignedText::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbArcAlignedText*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbArcAlignedText::isA() const { return desc(); }

QVRxClass* QVDbArcAlignedText::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbArcAlignedText::pseudoConstructor() { return new QVDbArcAlignedText; }

void QVDbArcAlignedText::rxInit() {
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbArcAlignedText::pseudoConstructor, kClassVersion, 0, 0,
               kDxfName, kAppName, 0);
}

void QVDbArcAlignedText::rxInit(void (*)()) { rxInit(); }

void QVDbArcAlignedText::rxUninit() {
  if (QVRxClass* cls = desc())
    deleteQVRxClass(cls);
}
