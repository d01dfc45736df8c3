#pragma once
// The card driver's entries as a binding table.
#include "identification/vendor/ss_card_driver.h"
#include "platform/binding_table.h"

namespace vusk::identification {

class SsCardDriverTable : public platform::BindingTable {
public:
    Entry<iReadCardBas_fn> iReadCardBas{*this, "iReadCardBas"};
    Entry<iReadCardBas_HSM_Step1_fn> iReadCardBas_HSM_Step1{*this, "iReadCardBas_HSM_Step1"};
    Entry<iReadCardBas_HSM_Step2_fn> iReadCardBas_HSM_Step2{*this, "iReadCardBas_HSM_Step2"};
    Entry<iVerifyPIN_fn> iVerifyPIN{*this, "iVerifyPIN"};
    Entry<iChangePIN_fn> iChangePIN{*this, "iChangePIN"};
    Entry<iReadQRInfoBas_fn> iReadQRInfoBas{*this, "iReadQRInfoBas"};
};

}  // namespace vusk::identification
