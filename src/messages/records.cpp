// Compile-time checks of the field tables against the record layouts.
#include "messages/records.h"

namespace vusk::messages {

static_assert(fieldCount<TDataHead> == 6);
static_assert(fieldCount<TJ1OutHead> == 10);
static_assert(fieldCount<TJ2OutDetail> == 17);
static_assert(fieldCount<TI1OutDetail> == 17);
static_assert(fieldCount<TJ11InHead> == 17);
static_assert(fieldCount<TD1InHead> == 25);
static_assert(fieldCount<TE1InDetail> == 23);
static_assert(fieldCount<TF1InHead> == 19);
static_assert(fieldCount<TI1OutMsg> == 2 && fieldCount<TJ4OutMsg> == 1 && fieldCount<TJ4OutBean> == 2);

}  // namespace vusk::messages
