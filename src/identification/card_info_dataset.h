#pragma once
// CardInfoDataSet: the one-row client dataset of the J0 reply, whose XML data
// packet hosts load into their own datasets.
#include <optional>
#include <string>

#include "messages/client_dataset.h"
#include "messages/records.h"

namespace vusk::identification {

// Closes the dataset, drops its field definitions and defines the 46 fields.
void DefineCardInfoDataSet(messages::ClientDataSet& dataset);

// Appends the J0 row for a J1 reply. `token` is RENPAG3 (null leaves it unset).
void appendCardInfoRow(messages::ClientDataSet& dataset, const messages::TJ1OutBean& reply,
                       const std::optional<std::string>& token);

}  // namespace vusk::identification
