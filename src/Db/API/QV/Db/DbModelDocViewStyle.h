// QVDbModelDocViewStyle: the common base of the styles of model-documentation
// views (section and detail views): a description, a "current" flag, a
// display name and a flags word. The style's name is its key in the owner
// dictionary; getName and setName always go through that dictionary.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>

class QVDbDatabase;

class QVDbModelDocViewStyle : public QVDbObject {
 public:
  // Stored and filed as signed 32-bit values; the engine gives them no
  // meaning.
  enum AttachmentPoint : int {
    kAboveView = 0,
    kBelowView = 1,
  };
  enum TextAlignment : int {
    kTextAlignmentLeft = 0,
    kTextAlignmentCenter = 1,
    kTextAlignmentRight = 2,
  };

  QVDbModelDocViewStyle();
  // Adopts `impl`; the derived styles pass theirs.
  explicit QVDbModelDocViewStyle(QVDbObjectImpl* impl);
  ~QVDbModelDocViewStyle() override = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The key under which the owner dictionary holds the style. logic_error
  // without an owner or when the owner is not a dictionary.
  QVDB::String getName() const override;
  // Renames the owner dictionary's entry. invalid_argument "name: setName"
  // for a name of 255 characters or more and for a key the dictionary
  // already holds (this style's own included); logic_error without an owner
  // or for an owner that is not a dictionary.
  virtual void setName(const QVDB::String& name);
  virtual QVDB::String description() const;
  // invalid_argument for a text of 255 characters or more, which is not
  // taken.
  virtual void setDescription(const QVDB::String& text);
  // Files the style into its kind's dictionary under `name`.
  virtual QVDbObjectId postViewStyleToDb(QVDbDatabase* db, const QVDB::String& name) = 0;

  static QVRxClass* desc();
  // Throws runtime_error: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
