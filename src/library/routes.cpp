#include "library/routes.h"

#include "backend/handle_j10.h"
#include "core/handle_i2.h"
#include "core/handle_j4.h"
#include "identification/handle_j0.h"
#include "identification/handle_j1.h"
#include "identification/handle_j8.h"
#include "identification/treatment_query.h"
#include "identification/voucher_export.h"
#include "interceptor/handle_f1.h"
#include "invoice/handle_j9.h"

namespace vusk::library {

std::vector<core::Route> buildRoutes() {
    return {
        {.bizType = "J0", .handler = &identification::HandleJ0, .containsFailure = false, .writesReplyRecord = true,
         .writesRequestRecord = true},
        {.bizType = "J1",
         .handler = [](const core::Call& call, core::Services& services,
                       std::string& reply) { identification::HandleJ1(call, services, reply, false); },
         .containsFailure = false, .writesReplyRecord = true, .writesRequestRecord = true},
        {.bizType = "J21",
         .handler = [](const core::Call& call, core::Services& services,
                       std::string& reply) { identification::HandleJ1(call, services, reply, true); },
         .containsFailure = false, .writesReplyRecord = true, .writesRequestRecord = false},
        // J2 writes its request record and, even when it fails, its reply record.
        {.bizType = "J2", .handler = &identification::HandleJ2, .containsFailure = true,
         .writesReplyRecord = true, .writesRequestRecord = true},
        {.bizType = "J4", .handler = &core::HandleJ4, .containsFailure = false, .writesReplyRecord = true,
         .writesRequestRecord = false},
        // A failure J8 does not contain ends the dispatch without a reply record.
        {.bizType = "J8", .handler = &identification::HandleJ8, .containsFailure = false, .writesReplyRecord = true,
         .writesRequestRecord = false},
        // A failure J9 does not contain (an answer that is no JSON object, a failing
        // printer) ends the dispatch with the reply empty and no reply record.
        {.bizType = "J9", .handler = &invoice::HandleJ9, .containsFailure = false, .writesReplyRecord = true,
         .writesRequestRecord = false},
        // J11 writes its reply record even when it fails; the nested I2 writes none.
        {.bizType = "J11", .handler = &identification::HandleJ11, .containsFailure = true,
         .writesReplyRecord = true, .writesRequestRecord = false},
        {.bizType = "J10", .handler = &backend::HandleJ10, .containsFailure = false, .writesReplyRecord = true,
         .writesRequestRecord = false},
        {.bizType = "J100", .handler = &identification::HandleJ100, .containsFailure = true,
         .writesReplyRecord = true, .writesRequestRecord = false},
        // F1's interceptor answer is not the caller's business: the reply stays as it was.
        {.bizType = "F1", .handler = &interceptor::HandleF1, .containsFailure = false, .writesReplyRecord = false,
         .writesRequestRecord = false},
        // The back-end call writes I2's records itself, as transaction I1.
        {.bizType = "I2", .handler = &core::ForwardI2, .containsFailure = false, .writesReplyRecord = false,
         .writesRequestRecord = false},
    };
}

}  // namespace vusk::library
