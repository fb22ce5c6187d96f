/*
 * Keeps a status, a detail code and a handler in one record and reports failures through it.
 * PDFW_SetError only stores, PDFW_RaiseError stores and then calls the handler, and
 * PDFW_CheckError calls it for a code stored earlier. A reset clears the codes but leaves the
 * handler attached.
 */
#include "QV/PDFW/pdfw_error.h"

void PDFW_Error_Init(PDFW_Error error, void* user_data) {
  if (!error)
    return;
  error->error_no = 0;
  error->detail_no = 0;
  error->error_fn = nullptr;
  error->user_data = user_data;
}

PDFW_STATUS PDFW_Error_GetCode(PDFW_Error error) {
  return error ? error->error_no : 0;
}

PDFW_STATUS PDFW_Error_GetDetailCode(PDFW_Error error) {
  return error ? error->detail_no : 0;
}

// The handler and user_data travel with the codes, so dst afterwards reports to the same handler
// as src.
void PDFW_CopyError(PDFW_Error dst, PDFW_Error src) {
  if (dst && src)
    *dst = *src;
}

PDFW_STATUS PDFW_SetError(PDFW_Error error, PDFW_STATUS error_no, PDFW_STATUS detail_no) {
  if (error) {
    error->error_no = error_no;
    error->detail_no = detail_no;
  }
  return error_no;
}

PDFW_STATUS PDFW_RaiseError(PDFW_Error error, PDFW_STATUS error_no, PDFW_STATUS detail_no) {
  PDFW_SetError(error, error_no, detail_no);
  if (error_no == 0)
    return 0;
  if (!error || !error->error_fn)
    return error_no;
  // The handler may leave by an exception; when it returns, the record says
  // what happened (a handler that reset it turns the raise into success).
  error->error_fn(error_no, detail_no, error->user_data);
  return error->error_no;
}

PDFW_STATUS PDFW_CheckError(PDFW_Error error) {
  if (!error || error->error_no == 0)
    return 0;
  if (!error->error_fn)
    return error->error_no;
  error->error_fn(error->error_no, error->detail_no, error->user_data);
  return error->error_no;
}

void PDFW_Error_Reset(PDFW_Error error) {
  if (!error)
    return;
  error->error_no = 0;
  error->detail_no = 0;
}
