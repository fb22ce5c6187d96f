// A splitter whose handle carries an arrow: a click on the handle collapses
// the last pane or brings it back at its former size; a drag works as usual.
#pragma once

#include <QSplitter>

class SplitterWithButton : public QSplitter {
  Q_OBJECT

 public:
  using QSplitter::QSplitter;

 protected:
  QSplitterHandle* createHandle() override;
};
