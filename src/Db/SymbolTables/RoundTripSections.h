// Sections of the round-trip xrecord "ACAD_XREC_ROUNDTRIP" of an object's
// extension dictionary: each opened by a group 102 holding its name and
// running up to the next group 102 or the chain's end.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>

#include <initializer_list>
#include <vector>

class QVDbObject;
class QVDbXrecord;

namespace QVDB {
namespace RoundTrip {

// The group code that opens a section.
inline constexpr int kSectionCode = 102;

// The item is a group 102 holding exactly `name`.
bool opensSection(const resbuf* rb, const wchar_t* name);
// The integer an item holds, whatever integer or bool type its code has; 0
// for an item of another type.
long integerValue(const resbuf* rb);
// Unlinks the items from the one after `before` (the chain's first when
// null) up to, not including, `end` and releases them.
void dropItems(ResBufChain& chain, resbuf* before, const resbuf* end);

// Unlinks the first section of the name from `chain` and returns it (null
// when there is none); `chain` keeps the rest.
ResBufChain cutSection(ResBufChain& chain, const wchar_t* name);
// The round-trip xrecord of the object, opened for write; null without one.
QVDbXrecord* findXrecord(const QVDbObject* object);
// Drops any earlier section of the name and adds `section` (taken over) in
// front of the other sections or after them, so that repeated saves keep
// one section of each name.
void replaceSection(QVDbObject* object, const wchar_t* name, resbuf* section, bool atFront);
// Drops every earlier section of the names and appends `sections` (taken
// over, null for none); an xrecord is made only when there is something to
// append, and one left empty goes as storeRest says.
void replaceSections(QVDbObject* object, std::initializer_list<const wchar_t*> names, resbuf* sections);
// The same for names a save makes (keyed by a record, say).
void replaceSections(QVDbObject* object, const std::vector<QVDB::String>& names, resbuf* sections);

// A chain built item by item and freed unless taken: the sections a save
// keeps in the round-trip xrecord, or a group of extended data.
class SectionChain {
 public:
  SectionChain() = default;
  ~SectionChain();
  SectionChain(const SectionChain&) = delete;
  SectionChain& operator=(const SectionChain&) = delete;
  // The chain, which becomes the caller's.
  resbuf* take();
  // A value of `code` in the round-trip section `name`.
  resbuf* add(const wchar_t* name, int code);
  // A plain item at the end.
  resbuf* append(int code);

 private:
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

// Stores what is left of the xrecord's chain after a section was read;
// nothing left erases the xrecord and its entry and releases an empty
// extension dictionary.
void storeRest(QVDbObject* object, QVDbXrecord* xrecord, resbuf* rest);

}  // namespace RoundTrip
}  // namespace QVDB
