#pragma once
// The windows of the asset transactions and custody.
//
//   * ViewAddValue / UpdValue: additions of book and tax value, posted into
//     the asset.
//   * ViewDisposal / UpdDisposal: disposals with their accounting and tax
//     figures, posted into the asset and its capital-allowance records.
//   * ViewTransfer / UpdTransfer: transfers of units to a new asset number,
//     posted by splitting the asset and its history.
//   * ViewTransferLocation / UpdTransferLoc: moves to another location.
//   * ViewMaintenance / UpdContract, ViewRepairs / UpdRepairs: maintenance
//     contracts and repairs kept per asset.
//   * ViewCustodian / UpdCustodian: the custodians, picked by the
//     assignment form.
//   * ViewAssignment / UpdAssignment: equipment assigned to custodians, one
//     open assignment per asset.
//   * ViewCapExBudget: the categories' budget figures, edited in place, with
//     their totals.
//
// The postings themselves are in qm/trans/posting.h. Each procedure runs on
// the calling thread of the window runtime and takes its request from
// WindowRequest; the lookups (asset pickers, code tables) are called by name
// through the main program's procedure register.
namespace qm::trans {

// Registers every procedure of this library by name in frame::procedures().
void registerTransactions();

void ViewAddValue();
void UpdValue();
void ViewDisposal();
void UpdDisposal();
void ViewTransfer();
void UpdTransfer();
void ViewTransferLocation();
void UpdTransferLoc();
void ViewMaintenance();
void UpdContract();
void ViewRepairs();
void UpdRepairs();
void ViewCustodian();
void UpdCustodian();
void ViewAssignment();
void UpdAssignment();
void ViewCapExBudget();

}  // namespace qm::trans
