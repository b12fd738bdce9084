/*
 * Enters the transaction windows in the frame's procedure table, pairing a text name with a
 * parameterless lambda that calls the function of the same name. A window can be started by name
 * once registerTransactions has run. For the variants in variants.cpp the name equals their
 * procedure text, so a rename touches both places.
 */
#include "qm/frame/procedures.h"
#include "qm/trans/transactions.h"

namespace qm::trans {

void registerTransactions() {
    frame::Procedures& p = frame::procedures();
    p.add("ViewAddValue", [] { ViewAddValue(); });
    p.add("UpdValue", [] { UpdValue(); });
    p.add("ViewDisposal", [] { ViewDisposal(); });
    p.add("UpdDisposal", [] { UpdDisposal(); });
    p.add("ViewTransfer", [] { ViewTransfer(); });
    p.add("UpdTransfer", [] { UpdTransfer(); });
    p.add("ViewTransferLocation", [] { ViewTransferLocation(); });
    p.add("UpdTransferLoc", [] { UpdTransferLoc(); });
    p.add("ViewMaintenance", [] { ViewMaintenance(); });
    p.add("UpdContract", [] { UpdContract(); });
    p.add("ViewRepairs", [] { ViewRepairs(); });
    p.add("UpdRepairs", [] { UpdRepairs(); });
    p.add("ViewCustodian", [] { ViewCustodian(); });
    p.add("UpdCustodian", [] { UpdCustodian(); });
    p.add("ViewAssignment", [] { ViewAssignment(); });
    p.add("UpdAssignment", [] { UpdAssignment(); });
    p.add("ViewCapExBudget", [] { ViewCapExBudget(); });
}

}  // namespace qm::trans
