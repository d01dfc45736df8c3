#pragma once
// The identity-card reader's entries as a binding table.
#include "identification/vendor/dcrf32.h"
#include "platform/binding_table.h"

namespace vusk::identification {

class Dcrf32Table : public platform::BindingTable {
public:
    Entry<dc_init_fn> dc_init{*this, "dc_init"};
    Entry<dc_exit_fn> dc_exit{*this, "dc_exit"};
    Entry<dc_find_i_d_fn> dc_find_i_d{*this, "dc_find_i_d"};
    Entry<dc_start_i_d_fn> dc_start_i_d{*this, "dc_start_i_d"};
    Entry<dc_i_d_query_fn> dc_i_d_query_name{*this, "dc_i_d_query_name"};
    Entry<dc_i_d_query_fn> dc_i_d_query_id_number{*this, "dc_i_d_query_id_number"};
    Entry<dc_i_d_query_fn> dc_i_d_query_sex{*this, "dc_i_d_query_sex"};
    Entry<dc_i_d_query_fn> dc_i_d_query_birth{*this, "dc_i_d_query_birth"};
    Entry<dc_i_d_query_fn> dc_i_d_query_address{*this, "dc_i_d_query_address"};
    Entry<dc_i_d_query_fn> dc_i_d_query_department{*this, "dc_i_d_query_department"};
    Entry<dc_i_d_query_fn> dc_i_d_query_expire_day{*this, "dc_i_d_query_expire_day"};
    Entry<dc_i_d_query_fn> dc_i_d_query_nation{*this, "dc_i_d_query_nation"};
    Entry<dc_i_d_query_photo_file_fn> dc_i_d_query_photo_file{*this, "dc_i_d_query_photo_file"};
    Entry<dc_end_i_d_fn> dc_end_i_d{*this, "dc_end_i_d"};
};

}  // namespace vusk::identification
