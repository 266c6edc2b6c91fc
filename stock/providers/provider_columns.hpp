#pragma once
// The columns both provider lists show after their own first ones.
#include "platform/ui/browse.hpp"

namespace clinora::stock {

// Addresses, phones, fax, e-mail, commissions, class, representative and the
// card-withholding flag of the SVD: buffer.
void addProviderColumns(ui::BrowseClass& list);

}  // namespace clinora::stock
