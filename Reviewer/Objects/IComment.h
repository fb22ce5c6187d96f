// The review record of a mark: five comment slots, one per column of the
// review table, and the answer number; the table's cells and rows.
#pragma once

#include <tvapi/Properties.h>

#include <boost/property_tree/ptree.hpp>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace reviewer {

enum ColumnType {
  ctNum = 0,
  ctAddDate = 1,
  ctDescription = 2,
  ctResolveDate = 3,
  ctCheckbox = 4,
  ctLast = 5,
};

struct TableCell {
  int row = 0;
  ColumnType col = ctNum;
  tvapi::PropertyValue value;
};
using TableRow = std::array<TableCell, ctLast>;
using Table = std::vector<TableRow>;

// One slot: its column and its UTF-8 text.
class I_Comment {
 public:
  I_Comment(int id, const char* text);
  I_Comment(const I_Comment& other) = default;
  I_Comment& operator=(const I_Comment& other) = default;
  virtual ~I_Comment() = default;
  void Assign(const I_Comment& other) { *this = other; }

  const char* GetText() const { return m_text.c_str(); }
  int GetId() const { return m_id; }
  // Whether the text changed.
  bool SetText(const char* text);

 private:
  int32_t m_id;
  std::string m_text;
};

class CommentsContainer {
 public:
  // n empty slots with ids 0 to n - 1.
  explicit CommentsContainer(std::size_t n);
  CommentsContainer(const CommentsContainer& other);
  CommentsContainer& operator=(const CommentsContainer& other);
  virtual ~CommentsContainer();
  void Assign(const CommentsContainer& other);

  // The first slot of that id, or null.
  I_Comment* GetComment(int id);
  const I_Comment* GetComment(int id) const;
  const char* GetText(int id) const;
  // False, nothing changed, when there is no such slot or the text is the same.
  bool SetText(int id, const char* text);
  int Answer() const { return m_idAnswer; }
  void SetAnswer(int answer) { m_idAnswer = answer; }
  std::size_t Count() const { return m_container.size(); }

  // "Answer" and the texts of the slots between the first and the last as
  // "Comment.<id - 1>".
  void Save(boost::property_tree::ptree& tree) const;
  // What the tree holds replaces; what it lacks or cannot hold stays.
  void Read(const boost::property_tree::ptree& tree);

 private:
  void clear();

  int32_t m_idAnswer = 0;
  std::vector<I_Comment*> m_container;
};

// UTF-8 of every Unicode scalar value of the text; other characters are dropped.
std::string toUtf8(const std::wstring& text);

// The clock dates of the review are taken from; the system clock unless
// replaced. Gives the previous one.
using ReviewClock = std::chrono::system_clock::time_point (*)();
ReviewClock SetReviewClock(ReviewClock clock);
// The current local time as "%d.%m.%Y %H:%M".
std::string LocalTimeStamp();

}  // namespace reviewer
