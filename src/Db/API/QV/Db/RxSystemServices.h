// QVRxSystemServices: the few operating-system facts the engine needs that
// belong to no drawing: the times and size of a file, environment variables
// and the system code page. One QVRxSystemServicesImpl serves the whole
// process through qvrxSystemServices(); the field evaluators ask it for the
// dates and the size of a drawing's file.
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/GUID.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

#include <cstdint>

namespace QVDB {

// How getUserName spells the user's name.
enum UserNameFormat : int {
  kUserNameDefault = 0,
};

}  // namespace QVDB

class QVRxSystemServices : public QVRxObject {
 public:
  ~QVRxSystemServices() override = default;

  // Seconds since 1970-01-01 UTC of the file's last status change and last
  // modification, and its size in bytes; -1 when the path cannot be
  // converted or the file's status cannot be read. Symbolic links are
  // followed.
  virtual long getFileCTime(const QVDB::String& path) = 0;
  virtual long getFileMTime(const QVDB::String& path) = 0;
  virtual std::int64_t getFileSize(const QVDB::String& path) = 0;
  virtual QVDB::code_page_id systemCodePage() const = 0;
  // Not implemented.
  virtual QVDB::String createGuid();
  virtual QVGUID createQVGUID();
  // eOk with the variable's text, or eKeyNotFound with `value` unchanged
  // when it is not set.
  virtual QVDB::ErrorStatus getEnvVar(const QVDB::String& name, QVDB::String& value) = 0;
  virtual QVDB::ErrorStatus setEnvVar(const QVDB::String& name, const QVDB::String& value) = 0;
  // Not implemented.
  virtual QVDB::String getTemporaryPath() const;
  virtual QVDB::String getUserName(QVDB::UserNameFormat format);
  virtual QVDB::String getTempFileName();
};

class QVRxSystemServicesImpl : public QVRxSystemServices {
 public:
  QVRxSystemServicesImpl() = default;
  ~QVRxSystemServicesImpl() override = default;

  long getFileCTime(const QVDB::String& path) override;
  long getFileMTime(const QVDB::String& path) override;
  std::int64_t getFileSize(const QVDB::String& path) override;
  // 45 (UTF-8) unless changed.
  QVDB::code_page_id systemCodePage() const override;
  void setSystemCodePage(QVDB::code_page_id page);
  // The name and the text go through the locale's own encoding (code page
  // 46); an empty variable is eOk with an empty value.
  QVDB::ErrorStatus getEnvVar(const QVDB::String& name, QVDB::String& value) override;
  // Not implemented.
  QVDB::ErrorStatus setEnvVar(const QVDB::String& name, const QVDB::String& value) override;

 private:
  QVDB::code_page_id m_systemCodePage = QVDB::CODE_PAGE_UTF_8;
};

// The process's services: made on the first call, the same object on every
// later one, deleted when the process exits.
QVRxSystemServices* qvrxSystemServices();
