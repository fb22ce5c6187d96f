// ResBufHelper: typed access to result buffers and their chains. It holds no
// state. The getters and plain setters do not look at the code: the caller
// gives the node the right code first. Setters of owned values store a new
// value without freeing an old one: they are meant for nodes that hold none
// yet (fresh from newRb, or emptied with releaseCurRb).
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/SharedPtr.h>
#include <QV/Base/String.h>
#include <QV/Db/ResBuf.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>
#include <set>

class QVCmColor;
class QVDbDatabase;
class QVDbDate;
class QVDbDwgFiler;

class ResBufHelper {
 public:
  // Dates are held in the node's own 64-bit member under this code (a 64-bit
  // integer code), the Julian day in the high half and the milliseconds past
  // midnight in the low half: no separate cell to lose, and every filer and
  // copy knows how to carry a 64-bit integer.
  static constexpr int kDateCode = 160;

  // --- reading
  static bool getBool(const resbuf* rb);
  static signed char getInt8(const resbuf* rb);
  static short getInt16(const resbuf* rb);
  static int getInt32(const resbuf* rb);
  static std::int64_t getInt64(const resbuf* rb);
  static double getDouble(const resbuf* rb);
  static QVGePoint2d get2DPoint(const resbuf* rb);
  static QVGePoint3d get3DPoint(const resbuf* rb);
  // Parsed from the text for a code of type String, LayerName or Handle, else
  // the 64-bit number.
  static QVDbHandle getHandle(const resbuf* rb);
  // The id of that handle in `db`, none created: an unknown handle (or no
  // database) gives the null id.
  static QVDbObjectId getObjectId(const resbuf* rb, QVDbDatabase* db);
  // The owned value; null when the node holds none.
  static const QVDB::String* getString(const resbuf* rb);
  static QVDB::String* getString(resbuf* rb);
  static const QVDB::BinaryData* getBinaryData(const resbuf* rb);
  static QVDB::BinaryData* getBinaryData(resbuf* rb);
  static const QVCmColor* getColor(const resbuf* rb);
  static QVCmColor* getColor(resbuf* rb);
  // The 64-bit cell of a date: the node's own value.
  static const std::int64_t* getDateTime(const resbuf* rb);
  static std::int64_t* getDateTime(resbuf* rb);
  static int type(const resbuf* rb) { return rb->restype; }

  // --- writing; none changes the code
  static void setBool(resbuf* rb, bool value);
  static void setInt8(resbuf* rb, signed char value);
  static void setInt16(resbuf* rb, short value);
  static void setInt32(resbuf* rb, int value);
  static void setInt64(resbuf* rb, long value);
  static void setDouble(resbuf* rb, double value);
  static void set2DPoint(resbuf* rb, const QVGePoint2d& value);
  static void set3DPoint(resbuf* rb, const QVGePoint3d& value);
  // As text for a code of type String, LayerName or Handle, else as number.
  static void setHandle(resbuf* rb, QVDbHandle handle);
  // The id's handle, as setHandle stores it, for every code.
  static void setObjectId(resbuf* rb, const QVDbObjectId& id);
  static void setString(resbuf* rb, const QVDB::String& value);
  static void setString(resbuf* rb, QVDB::String&& value);
  // The node takes ownership.
  static void setString(resbuf* rb, QVDB::String* value);
  // A copy with its capacity equal to its size.
  static void setBinaryData(resbuf* rb, const QVDB::BinaryData& value);
  // Takes the storage over and leaves the argument empty.
  static void setBinaryData(resbuf* rb, QVDB::BinaryData&& value);
  // The node takes ownership.
  static void setBinaryData(resbuf* rb, QVDB::BinaryData* value);
  static void setColor(resbuf* rb, const QVCmColor& color);
  static void setDateTime(resbuf* rb, const QVDbDate& date);

  // --- typed access. setValue also sets the extended-data code of the type.
  // The instances are defined for the types of the engine's values only.
  template <class T>
  static T getValue(const resbuf* rb, QVDbDatabase* db);
  template <class T>
  static void setValue(resbuf* rb, T value);

  // --- new nodes of the code holding the value, released with relRb
  static resbuf* newString(int code, const QVDB::String& value);
  static resbuf* newInt16(int code, short value);
  static resbuf* newDouble(int code, double value);

  // --- chains
  static resbuf* next(const resbuf* rb) { return rb->next; }
  static const resbuf* c_next(const resbuf* rb) { return rb->next; }
  // Returns `next`.
  static resbuf* setNext(resbuf* rb, resbuf* next);
  // The last node of the chain; null for null.
  static resbuf* findLast(resbuf* rb);
  // Links `chain` after `after`, its last node taking `after`'s former next;
  // returns `chain`.
  static resbuf* insert(resbuf* after, resbuf* chain);
  // The first node of the code; null when none.
  static resbuf* findResBufByType(resbuf* chain, int type);
  // The node before the first node after `head` of the code whose value
  // equals `value`; the last node when there is none. `head` itself is never
  // compared.
  template <class T>
  static resbuf* getResbufWhichPointToSearchedResbuf(resbuf* head, int type, T&& value);
  // Moves `rb` on and checks the code of the node it reaches: runtime_error
  // "Invalid Execution. Expected restype <type>, got <found>" otherwise, `rb`
  // then on the node that failed (at the end of the chain it stays where it
  // was and the found code reads "none").
  static void nextResBufWithCheck(resbuf*& rb, int type);
  // `src`'s code and value into `dst` (owned values copied); `next` stays.
  static void copyFrom(resbuf* dst, const resbuf* src);
  static void releaseRb(resbuf* chain);
  // Frees the node's owned value only; the node and its links stay.
  static void releaseCurRb(resbuf* rb);
  // A holder that releases the chain with its last copy.
  static QVSharedPtr<resbuf> getHolder(resbuf* chain);
  // One item in a DWG filer: its code as 16 bits, then its value.
  static void writeResBuf(QVDbDwgFiler* filer, const resbuf* rb);

  // Owns nodes for a scope, one by one (never along `next`): an owned chain
  // may be relinked or cut; nodes reachable but not registered are not
  // freed. A node that leaves the scope must be given up with release first.
  class resbufChainReleaser {
   public:
    // Frees a node's owned value, then the node.
    struct resbufDeleter {
      void operator()(resbuf* rb) const;
    };

    resbufChainReleaser() = default;
    explicit resbufChainReleaser(resbuf* chain) { set(chain); }
    resbufChainReleaser(const resbufChainReleaser&) = delete;
    resbufChainReleaser& operator=(const resbufChainReleaser&) = delete;
    ~resbufChainReleaser();

    // Takes every node reachable from `chain` (those owned already are
    // skipped); returns `chain`.
    resbuf* set(resbuf* chain);
    // Gives up, without freeing, every owned node reachable from `chain`.
    resbuf* release(resbuf* chain);
    // Frees every owned node outside `chain`, then takes `chain`.
    void reset(resbuf* chain = nullptr);

   private:
    std::set<resbuf*> m_nodes;
  };
};

class QVCmTransparency;
class QVDbHardPointerId;

template <> bool ResBufHelper::getValue<bool>(const resbuf*, QVDbDatabase*);
template <> signed char ResBufHelper::getValue<signed char>(const resbuf*, QVDbDatabase*);
template <> short ResBufHelper::getValue<short>(const resbuf*, QVDbDatabase*);
template <> int ResBufHelper::getValue<int>(const resbuf*, QVDbDatabase*);
template <> long ResBufHelper::getValue<long>(const resbuf*, QVDbDatabase*);
template <> unsigned char ResBufHelper::getValue<unsigned char>(const resbuf*, QVDbDatabase*);
template <> unsigned short ResBufHelper::getValue<unsigned short>(const resbuf*, QVDbDatabase*);
template <> unsigned int ResBufHelper::getValue<unsigned int>(const resbuf*, QVDbDatabase*);
template <> unsigned long ResBufHelper::getValue<unsigned long>(const resbuf*, QVDbDatabase*);
template <> double ResBufHelper::getValue<double>(const resbuf*, QVDbDatabase*);
template <> QVDbHandle ResBufHelper::getValue<QVDbHandle>(const resbuf*, QVDbDatabase*);
template <> QVGePoint3d ResBufHelper::getValue<QVGePoint3d>(const resbuf*, QVDbDatabase*);
template <> QVGePoint2d ResBufHelper::getValue<QVGePoint2d>(const resbuf*, QVDbDatabase*);
template <> QVDbObjectId ResBufHelper::getValue<QVDbObjectId>(const resbuf*, QVDbDatabase*);
template <> QVDbHardPointerId ResBufHelper::getValue<QVDbHardPointerId>(const resbuf*, QVDbDatabase*);
// A node without a string gives the empty string.
template <> QVDB::String ResBufHelper::getValue<QVDB::String>(const resbuf*, QVDbDatabase*);
template <> const QVDB::String& ResBufHelper::getValue<const QVDB::String&>(const resbuf*, QVDbDatabase*);
template <> const QVDB::BinaryData& ResBufHelper::getValue<const QVDB::BinaryData&>(const resbuf*, QVDbDatabase*);
// 5011: the owned colour; an Integer16 or Integer32 code: the low 16 bits as
// an index (0 outside 0..257); any other code: logic_error.
template <> QVCmColor ResBufHelper::getValue<QVCmColor>(const resbuf*, QVDbDatabase*);
template <> QVDbDate ResBufHelper::getValue<QVDbDate>(const resbuf*, QVDbDatabase*);
// Not implemented.
template <> QVCmTransparency ResBufHelper::getValue<QVCmTransparency>(const resbuf*, QVDbDatabase*);

template <> void ResBufHelper::setValue<bool>(resbuf*, bool);
template <> void ResBufHelper::setValue<signed char>(resbuf*, signed char);
template <> void ResBufHelper::setValue<short>(resbuf*, short);
template <> void ResBufHelper::setValue<int>(resbuf*, int);
template <> void ResBufHelper::setValue<unsigned char>(resbuf*, unsigned char);
template <> void ResBufHelper::setValue<unsigned short>(resbuf*, unsigned short);
template <> void ResBufHelper::setValue<unsigned int>(resbuf*, unsigned int);
template <> void ResBufHelper::setValue<double>(resbuf*, double);
template <> void ResBufHelper::setValue<QVDbHandle>(resbuf*, QVDbHandle);
template <> void ResBufHelper::setValue<QVDbObjectId>(resbuf*, QVDbObjectId);
template <> void ResBufHelper::setValue<QVDbHardPointerId>(resbuf*, QVDbHardPointerId);
template <> void ResBufHelper::setValue<QVDB::String>(resbuf*, QVDB::String);
template <> void ResBufHelper::setValue<QVDB::BinaryData>(resbuf*, QVDB::BinaryData);
template <> void ResBufHelper::setValue<QVCmColor>(resbuf*, QVCmColor);
// The code kDateCode, the date in the node's 64-bit member.
template <> void ResBufHelper::setValue<QVDbDate>(resbuf*, QVDbDate);
// Not implemented.
template <> void ResBufHelper::setValue<long>(resbuf*, long);
template <> void ResBufHelper::setValue<unsigned long>(resbuf*, unsigned long);
template <> void ResBufHelper::setValue<QVGePoint3d>(resbuf*, QVGePoint3d);
template <> void ResBufHelper::setValue<QVGePoint2d>(resbuf*, QVGePoint2d);
template <> void ResBufHelper::setValue<QVCmTransparency>(resbuf*, QVCmTransparency);

template <>
resbuf* ResBufHelper::getResbufWhichPointToSearchedResbuf<QVDB::String>(resbuf* head, int type,
                                                                         QVDB::String&& value);
