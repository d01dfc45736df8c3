#pragma once
// The voucher library's one entry as a binding table.
#include "identification/vendor/nation_ec_code.h"
#include "platform/binding_table.h"

namespace vusk::identification {

class NationEcCodeTable : public platform::BindingTable {
public:
    Entry<NationEcTrans_fn> NationEcTrans{*this, "NationEcTrans"};
};

}  // namespace vusk::identification
